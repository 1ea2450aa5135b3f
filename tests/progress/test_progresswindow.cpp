// The program's windows pass the game's first answers to the keeper: clicks
// on the game window's pictures end up in the book, whenever the keeper was
// given to the windows.
#include <QTemporaryDir>
#include <QTest>

#include "game/game.h"
#include "pictures/transitionpicture.h"
#include "progress/progresskeeper.h"
#include "support/gamerig.h"
#include "ui/forms.h"

using namespace qv;
using qvtest::GameRig;

class TestProgressWindow : public QObject {
    Q_OBJECT

private slots:
    void clicksReachTheBook_data() {
        QTest::addColumn<bool>("beforeTheGame");
        QTest::newRow("keeper given before the game is made") << true;
        QTest::newRow("keeper given once the game plays") << false;
    }
    void clicksReachTheBook() {
        QFETCH(bool, beforeTheGame);
        QTemporaryDir dir;
        GameRig rig(GameRig::withoutMusic({}), GameRig::Library::Fixture);
        rig.program.random.useGenerator(9);
        ProgressKeeper keeper(rig.program.clock, ProgressFile(dir.filePath("progress.json")));
        if (beforeTheGame)
            rig.program.forms->keepProgress(keeper);
        Game& game = rig.open("playcolors");
        if (!beforeTheGame) {
            // Given twice, it still counts each answer once.
            rig.program.forms->keepProgress(keeper);
            rig.program.forms->keepProgress(keeper);
        }
        rig.program.clock.advance(8000);
        QVERIFY(rig.answers()[0]->isEnabled());

        const QString asked = game.rightcolor;
        const int wrong = (game.rightpicture + 1) % 4;
        const QString picked = game.picturecolors[size_t(wrong)];
        QTest::mouseClick(rig.answers()[wrong], Qt::LeftButton);
        rig.program.clock.advance(8000);
        // Right at the second try: not a first answer.
        QTest::mouseClick(rig.answers()[game.rightpicture], Qt::LeftButton);

        QCOMPARE(keeper.book().allTime(true), (QMap<QString, Tally>{{asked, Tally{1, 0}}}));
        QCOMPARE(keeper.book().topMixUps(5), (QList<MixUp>{{true, asked, picked, 1}}));
    }
};

QTEST_MAIN(TestProgressWindow)
#include "test_progresswindow.moc"
