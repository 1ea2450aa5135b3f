// The activities on their own, with no window and no widget: the game on the
// virtual clock, the recording audio and scripted draws, shown on a view that
// only remembers what it was asked to show.
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <array>
#include <random>

#include "app/module1.h"
#include "catalogue/tables.h"
#include "game/game.h"
#include "support/gametable.h"
#include "timing/timer.h"

using namespace qv;
using qvtest::GameTable;
using qvtest::RecordingView;
using qvtest::Shown;

namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

class TestGame : public QObject {
    Q_OBJECT

private slots:
    // No window, no widget: the activities run on a core application alone.
    void runsWithoutWidgets() { QVERIFY(!QCoreApplication::instance()->inherits("QApplication")); }

    // A child at the play activities for an hour of virtual time: clicks on
    // the pictures (only while they take clicks, as the window lets them),
    // keys, New, About and Options opened and closed. At every step the
    // question on show is whole and the sounds follow the answers.
    void aChildPlaysForAnHour_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("play colours") << "playcolors" << quint64(11);
        QTest::newRow("play shapes") << "playshapes" << quint64(12);
    }
    void aChildPlaysForAnHour() {
        QFETCH(QString, mode);
        QFETCH(quint64, seed);
        GameTable table(mode, seed);
        Game& game = table.game;
        RecordingView& view = table.view;
        const bool colours = mode == QLatin1String("playcolors");
        std::mt19937 child(seed);
        const auto upTo = [&child](int n) {
            return std::uniform_int_distribution<>(0, n - 1)(child);
        };

        int rightAnswers = 0;
        int wrongAnswers = 0;
        while (table.clock.nowMs() < 3'600'000) {
            table.clock.advance(upTo(3000));
            if (view.answersEnabled) {
                // The question on show: four different answers, the one asked
                // among them.
                const auto& distinct = colours ? game.picturecolors : game.pictureshapes;
                QCOMPARE(QSet<QString>(distinct.begin(), distinct.end()).size(), 4);
                QCOMPARE(distinct[size_t(game.rightpicture)], game.lastquestion);
                QCOMPARE(colours ? game.rightcolor : game.rightshape, game.lastquestion);
                for (int k = 0; k < 4; ++k) {
                    const Shown& shown = view.at(answerSpot(k));
                    QVERIFY(shown.visible);
                    QCOMPARE(shown.name, pictureWords(game.picturecolors[size_t(k)],
                                                      game.pictureshapes[size_t(k)]));
                    QCOMPARE(fileName(shown.path), game.pictureshapes[size_t(k)] +
                                                       game.picturecolors[size_t(k)] + ".jpg");
                }
                QVERIFY(!view.at(Spot::Learn).visible);
            }

            const int action = upTo(100);
            if (action < 60 && view.answersEnabled) {
                const int picked = upTo(4);
                const bool right = picked == game.rightpicture;
                const QString pickedName = colours ? game.picturecolors[size_t(picked)]
                                                   : game.pictureshapes[size_t(picked)];
                table.audio.clear();
                game.answerClicked(picked);
                const QStringList feedback = table.heard("answerplay");
                if (right) {
                    ++rightAnswers;
                    QCOMPARE(feedback.size(), 1);
                    QVERIFY2(feedback[0].startsWith('a'), qPrintable(feedback[0]));
                    // The next question is on its way: its pictures cleared,
                    // the first one coming in, none taking clicks yet.
                    QVERIFY(!view.answersEnabled);
                } else {
                    ++wrongAnswers;
                    QCOMPARE(feedback, QStringList({colours ? "thatis" : "thisisa", pickedName}));
                    // The question is asked again after the feedback.
                    QCOMPARE(table.heard("mainform.soundplayer").last(), "sel" + game.lastquestion);
                }
            } else if (action < 75) {
                game.Form_KeyPress();
            } else if (action < 80) {
                const Game::Dialog dialog = std::array{Game::Dialog::New, Game::Dialog::About,
                                                       Game::Dialog::Options}[size_t(upTo(3))];
                game.leaveFor(dialog);
                // While the dialog is open nothing is shown and nothing is asked.
                QVERIFY(!view.answersEnabled);
                for (const Shown& shown : view.spots)
                    QVERIFY(!shown.visible && shown.path.isEmpty());
                QVERIFY(!game.Timer1->enabled());
                table.clock.advance(upTo(5000));
                if (dialog == Game::Dialog::New)
                    game.backFromNew();
                else if (dialog == Game::Dialog::About)
                    game.backFromAbout();
                else
                    game.switchMusic(), game.userselection();
                // The activity starts afresh: its first question may be any.
                view.opened << QString();
            }
        }
        // No question was the one asked just before it.
        for (qsizetype k = 1; k < view.opened.size(); ++k) {
            if (!view.opened[k - 1].isEmpty() && !view.opened[k].isEmpty())
                QVERIFY2(view.opened[k] != view.opened[k - 1], qPrintable(view.opened[k]));
        }
        // The hour went on: questions asked, answers of both kinds judged.
        const qsizetype questions = view.opened.size() - view.opened.count(QString());
        QVERIFY2(questions > 100, qPrintable(QString::number(questions)));
        QVERIFY(rightAnswers > 50);
        QVERIFY(wrongAnswers > 50);
    }

    // Learning: each picture is named once it has arrived, and the next one
    // comes 3 s later; the colours (shapes) follow their table.
    void learningNamesEachPictureInTurn_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("learn colours") << "learncolors";
        QTest::newRow("learn shapes") << "learnshapes";
    }
    void learningNamesEachPictureInTurn() {
        QFETCH(QString, mode);
        GameTable table(mode, 5);
        Game& game = table.game;
        const bool colours = mode == QLatin1String("learncolors");
        const int first = colours ? game.pick.colorcounter : game.pick.shapecounter;
        QStringList taught;
        QObject::connect(game.Timer1, &Timer::tick, &game, [&] {
            taught << (colours ? game.pick.currentcolor : game.pick.currentshape);
        });
        table.clock.advance(3000 + 30 * 3700);
        QVERIFY(taught.size() >= 25);
        const int size = colours ? int(kColorNames.size()) : int(kShapeStems.size());
        for (int n = 0; n < taught.size(); ++n) {
            const QString expected = colours ? kColorNames[size_t((first + n) % size)]
                                             : kShapeStems[size_t((first + n) % size)];
            QCOMPARE(taught[n], expected);
        }
        // Every picture was named, after its arrival: the name follows the
        // picture's file, and the names heard are the pictures' in order.
        const Shown& learn = table.view.at(Spot::Learn);
        QVERIFY(learn.visible);
        QCOMPARE(learn.name, pictureWords(game.pick.currentcolor, game.pick.currentshape));
        QStringList names = table.heard("mainform.soundplayer");
        names.removeFirst();  // the introduction
        QCOMPARE(names.mid(0, taught.size() - 1), taught.mid(0, taught.size() - 1));
    }

    // A picture that cannot be loaded is given up: the question is still
    // built and opened, one effect sound fewer; the missing learn picture
    // stops learning until the activity starts again.
    void aPictureThatCannotBeLoadedIsGivenUp() {
        GameTable table(QStringLiteral("playcolors"), 3);
        Game& game = table.game;
        // Every circle and every square, so that each question misses some.
        for (const QString& colour : kColorNames)
            table.view.missing << "cir" + colour + ".jpg"
                               << "squ" + colour + ".jpg";
        for (int question = 0; question < 20; ++question) {
            table.audio.clear();
            game.playcolors();
            table.clock.advance(4 * RecordingView::kArrivalMs);
            const int missing = int(
                std::count_if(game.pictureshapes.begin(), game.pictureshapes.end(),
                              [](const QString& stem) { return stem == "cir" || stem == "squ"; }));
            QStringList effects =
                table.heard("mainform.soundplayer").filter(QRegularExpression("^e\\d"));
            if (missing > 0 && game.pictureshapes[0] != "cir" && game.pictureshapes[0] != "squ") {
                QVERIFY(table.view.answersEnabled);
                QCOMPARE(effects.size(), 4 - missing);
            } else if (missing == 0) {
                QVERIFY(table.view.answersEnabled);
                QCOMPARE(effects.size(), 4);
            } else {
                // Without the first picture the chain never starts.
                QVERIFY(!table.view.answersEnabled);
                QVERIFY(effects.isEmpty());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestGame)
#include "test_game.moc"
