/*
 * Plays a GameTable's game on its virtual clock in quarter-second steps and acts only while the
 * view has answers enabled. A question counts as new once the view has recorded more opened
 * questions than the child has answered. Its first answer is chosen and tallied at that point.
 * Later clicks on the same question go to the right picture.
 */
#include "confusingchild.h"

namespace qvtest {

namespace {

QString confusedWith(const QString& colour) {
    if (colour == QLatin1String("red"))
        return QStringLiteral("orange");
    if (colour == QLatin1String("orange"))
        return QStringLiteral("red");
    return {};
}

}  // namespace

bool ConfusingChild::answer(int questions) {
    qv::Game& game = table_.game;
    // Two hours of virtual time, in milliseconds.
    const qint64 giveUpAt = table_.clock.nowMs() + 2 * 3'600'000;
    while (questions > 0) {
        if (table_.clock.nowMs() > giveUpAt)
            return false;
        table_.clock.advance(250);
        if (!table_.view.answersEnabled)
            continue;
        int pick = game.rightpicture;
        const bool first = table_.view.opened.size() > answeredUpTo_;
        if (first) {
            const QString question = game.rightcolor;
            for (int k = 0; k < 4; ++k) {
                // A shown picture in the confused colour replaces the right one as the first
                // answer, and the tally then records the mix-up under (asked, picked).
                if (game.picturecolors[size_t(k)] == confusedWith(question))
                    pick = k;
            }
            qv::Tally& tally = asked[question];
            ++tally.asked;
            if (pick == game.rightpicture)
                ++tally.right;
            else
                ++mixUps[{question, game.picturecolors[size_t(pick)]}];
            answeredUpTo_ = table_.view.opened.size();
            --questions;
        }
        game.answerClicked(pick);
    }
    return true;
}

}  // namespace qvtest
