// The play activities: asking the question and judging the answers.
#include "app/module1.h"
#include "catalogue/random.h"
#include "catalogue/tables.h"
#include "game.h"
#include "sound/soundplayer.h"
#include "timing/clock.h"
#include "timing/timer.h"

namespace qv {

void Game::answerClicked(int index) {
    pickedpicture = static_cast<qint16>(index);
    if (module1_.selectedmode == QLatin1String("playcolors"))
        checkcolorcorrect();
    else
        checkshapecorrect();
}

void Game::checkcolorcorrect() {
    judgeAnswer(true);
}

void Game::checkshapecorrect() {
    judgeAnswer(false);
}

void Game::judgeAnswer(bool colours) {
    if (!firstAnswerGiven_) {
        firstAnswerGiven_ = true;
        const size_t picked = static_cast<size_t>(pickedpicture);
        emit firstAnswer(colours, colours ? rightcolor : rightshape,
                         colours ? picturecolors[picked] : pictureshapes[picked]);
    }
    const bool repeat = module1_.settings.repeatquestion;
    if (repeat)
        playgametimer->setEnabled(false);

    if (pickedpicture == rightpicture) {
        const Spot clicked = answerSpot(rightpicture);
        const int reward = random_.draw(kRewardCount);
        // The reward comes at once, without a transition; a missing one
        // leaves the picture as it was.
        view_->setArmed(clicked, false);
        view_->showPicture(clicked, mediaPath(QStringLiteral("\\backgrounds\\c%1.jpg").arg(reward)),
                           QStringLiteral("reward picture"));
        // Paint the reward now; a click already queued is handled here too.
        clock_.letEventsRun();
        // The praise is heard to its end while the reward shows. Building the
        // next question clears all four pictures as its first step, so without
        // this wait the reward would be on screen for a single frame, and the
        // next question's effect sounds would talk over the praise.
        answerplay->playToEnd(
            mediaPath(QStringLiteral("\\sounds\\a%1.wav").arg(random_.draw(kPraiseCount))));
        if (colours)
            playcolors();
        else
            playshapes();
        return;
    }

    // The lead-in and then the name of what was clicked are each heard to
    // their end, so that the question asked again never talks over them.
    answerplay->playToEnd(mediaPath(colours ? QStringLiteral("\\sounds\\thatis.wav")
                                            : QStringLiteral("\\sounds\\thisisa.wav")));
    const size_t picked = static_cast<size_t>(pickedpicture);
    answerplay->playToEnd(mediaPath(QStringLiteral("\\sounds\\") +
                                    (colours ? picturecolors[picked] : pictureshapes[picked]) +
                                    QStringLiteral(".wav")));
    playgametimer_tick();
    if (repeat)
        playgametimer->setEnabled(true);
    // The question asked again belongs to the answer: the game is held until
    // it has been heard, so that a child clicking on meanwhile neither talks
    // over it nor piles up answers. The next repetition still counts from here.
    soundplayer->holdUntilEnd();
}

void Game::playgametimer_tick() {
    const QString& mode = module1_.selectedmode;
    const bool colours = mode == QLatin1String("playcolors");
    if (!colours && mode != QLatin1String("playshapes"))
        return;
    soundplayer->play(mediaPath(QStringLiteral("\\sounds\\sel") +
                                (colours ? rightcolor : rightshape) + QStringLiteral(".wav")));
    if (!module1_.settings.repeatquestion)
        playgametimer->setEnabled(false);
    playgametimer->setInterval(15000);
}

}  // namespace qv
