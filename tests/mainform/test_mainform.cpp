// The game window: starting activities, New, About, Exit, keys, backgrounds,
// links and the proportional layout.
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QTimer>
#include <cmath>
#include <memory>

#include "catalogue/tables.h"
#include "game/game.h"
#include "pictures/pictureloader.h"
#include "pictures/transitionpicture.h"
#include "sound/soundplayer.h"
#include "support/gamerig.h"
#include "timing/timer.h"
#include "ui/about/aboutform.h"
#include "ui/builtinpicture.h"
#include "ui/mainform/mainform.h"
#include "ui/mainform/stretchpicture.h"
#include "ui/picturebutton.h"
#include "ui/selectform/selectform.h"

using namespace qv;
using qvtest::GameRig;
using qvtest::TestProgram;
using qvtest::whenDialogOpens;

namespace {

// Folder the tests read sounds and pictures from, taken from a build definition; expected sound
// paths and the reloaded button picture are built from it.
const QString kLibrary = QStringLiteral(QUORVEL_PROGRAM_DIR);

// Collects the learn picture and the four answer pictures that are visible within the game window,
// in that fixed order; the tests compare against lists in the same order. isVisibleTo asks
// relative to the window, so a hidden or unexposed window still gives an answer.
QList<TransitionPicture*> visiblePictures(GameRig& rig) {
    QList<TransitionPicture*> shown;
    const auto answers = rig.answers();
    for (TransitionPicture* p :
         {rig.learnPicture(), answers[0], answers[1], answers[2], answers[3]})
        if (p->isVisibleTo(&rig.window()))
            shown << p;
    return shown;
}

}  // namespace

class TestMainform : public QObject {
    Q_OBJECT

private slots:
    // Opening an activity titles the window, maximises it and builds three top menus; each File
    // and Help entry is flattened to "caption shortcut", or "-" for a separator, so one list
    // comparison checks captions, order, separators and keys together.
    void windowMenusAndShortcuts() {
        GameRig rig;
        rig.open("learncolors");
        QCOMPARE(rig.window().windowTitle(), QStringLiteral("Learn Colors and Shapes"));
        QVERIFY(rig.window().isMaximized());
        const QList<QAction*> top = rig.window().menuBar()->actions();
        QCOMPARE(top.size(), 3);
        QCOMPARE(top[0]->text(), QStringLiteral("&File"));
        QCOMPARE(top[1]->text(), QStringLiteral("&Options"));
        QCOMPARE(top[2]->text(), QStringLiteral("&Help"));
        QStringList file, help;
        // Menus are found by object name, so "filemenu" and "Helpmenu" must match the names
        // exactly as the window sets them.
        for (QAction* a : rig.menu("filemenu")->actions())
            file << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
        for (QAction* a : rig.menu("Helpmenu")->actions())
            help << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
        QCOMPARE(file, QStringList({"&New Ctrl+N", "-", "E&xit Ctrl+E"}));
        QCOMPARE(help, QStringList({"&Contents Ctrl+O", "&Web Site Ctrl+W", "-", "&Donate Ctrl+R",
                                    "&About Ctrl+A", "-", "&Progress… Ctrl+P"}));
    }

    // The line along the bottom of the menu bar runs unbroken under the
    // captions on a scaled screen, in both windows with a menu bar.
    void menuBarLineIsUnbroken_data() {
        QTest::addColumn<bool>("game");
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
            QTest::addRow("game window at %.2f", ratio) << true << ratio;
            QTest::addRow("selection screen at %.2f", ratio) << false << ratio;
        }
    }
    // Renders the menu bar into an image at the given device pixel ratio, so drawing happens as on
    // a scaled screen without needing such a screen.
    void menuBarLineIsUnbroken() {
        QFETCH(bool, game);
        QFETCH(qreal, ratio);
        GameRig rig;
        // The selection screen is the default; the game row replaces it with the game window after
        // opening an activity.
        QMainWindow* window = &rig.program.forms->select();
        if (game) {
            rig.open("learncolors");
            window = &rig.window();
        } else
            rig.program.forms->select().showAsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QMenuBar* bar = window->menuBar();
        // The image is sized in device pixels: a 600 by 22 bar at 1.5 gives a 900 by 33 image.
        QImage image((QSizeF(bar->size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        bar->render(&image);
        // Every one of the bottom rows is one colour from end to end.
        for (int y = image.height() - int(std::ceil(2 * ratio)); y < image.height(); ++y) {
            // Each pixel is compared with the first one in its row, so any gap or change of shade
            // under a caption fails and reports where.
            for (int x = 1; x < image.width(); ++x)
                QVERIFY2(image.pixel(x, y) == image.pixel(0, y),
                         qPrintable(QStringLiteral("row %1 changes at %2 of %3")
                                        .arg(y)
                                        .arg(x)
                                        .arg(image.width())));
        }
    }

    // Each row gives the mode string, the spoken introduction, whether it is a learn activity, and
    // the expected Timer1 interval; an unknown mode has no introduction and keeps the 3000
    // interval.
    void userselectionStartsEachMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("introduction");
        QTest::addColumn<bool>("learn");
        QTest::addColumn<int>("interval");
        QTest::newRow("learn colours") << "learncolors"
                                       << "letsgocolors.wav" << true << 3000;
        QTest::newRow("learn shapes") << "learnshapes"
                                      << "letsgoshapes.wav" << true << 3000;
        QTest::newRow("play colours") << "playcolors"
                                      << "letsplaycolor.wav" << false << 5000;
        QTest::newRow("play shapes") << "playshapes"
                                     << "letsplayshape.wav" << false << 5000;
        QTest::newRow("no activity") << "something else"
                                     << "" << false << 3000;
    }
    // Starting a mode plays its introduction, sets and starts Timer1, resets the background
    // counter and shows either the learn picture or the four answers; an unknown mode starts
    // nothing.
    void userselectionStartsEachMode() {
        QFETCH(QString, mode);
        QFETCH(QString, introduction);
        QFETCH(bool, learn);
        QFETCH(int, interval);
        GameRig rig;
        TestProgram& program = rig.program;
        // The load step draws a background first, then userselection the start place.
        program.random.scriptDraw(2, kBackgroundCount);
        // The start place is drawn from 10 for shapes and 11 otherwise; the 7 is later read back
        // as the colour or shape counter.
        program.random.scriptDraw(7, mode == "learnshapes" ? 10 : 11);
        // Set to a non-zero value so the check below shows that starting resets it to 0.
        program.module1.backgroundcount = 9;
        Game& game = rig.open(mode);

        const QStringList spoken = program.audio.filesPlayed("mainform.soundplayer");
        QCOMPARE(spoken, introduction.isEmpty()
                             ? QStringList()
                             : QStringList{kLibrary + "/sounds/" + introduction});
        QCOMPARE(game.Timer1->interval(), interval);
        // Timer1 only runs when an activity actually started, which is also when an introduction
        // was played.
        QCOMPARE(game.Timer1->enabled(), !introduction.isEmpty());
        // playstarted is set only for the two play modes.
        QCOMPARE(game.playstarted, !introduction.isEmpty() && !learn);
        QCOMPARE(program.module1.backgroundcount, qint16(0));
        const QList<TransitionPicture*> shown = visiblePictures(rig);
        if (introduction.isEmpty())
            QVERIFY(shown.isEmpty());
        else if (learn)
            QCOMPARE(shown, QList<TransitionPicture*>{rig.learnPicture()});
        else
            QCOMPARE(shown, (QList<TransitionPicture*>{rig.answers()[0], rig.answers()[1],
                                                       rig.answers()[2], rig.answers()[3]}));
        if (mode == "learncolors")
            QCOMPARE(game.pick.colorcounter, qint16(7));
        if (mode == "learnshapes")
            QCOMPARE(game.pick.shapecounter, qint16(7));
        // Both the learn picture and the last answer use transition speed 10 whatever the mode.
        QCOMPARE(rig.learnPicture()->effectSpeed(), 10);
        QCOMPARE(rig.answers()[3]->effectSpeed(), 10);
        // The background holds a full 1920 by 1080 picture regardless of the window size.
        QCOMPARE(rig.background()->picture().size(), QSize(1920, 1080));
    }

    // Each row is the first activity, the selection-screen button clicked under New, and the mode
    // and Timer1 interval expected afterwards; choosing the same play mode again gives interval 1,
    // so it starts at once.
    void newWithTheSameOrAnotherChoice_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("interval");
        QTest::newRow("play again starts at once") << "playcolors"
                                                   << "playcbut"
                                                   << "playcolors" << 1;
        QTest::newRow("learn to play shapes") << "learncolors"
                                              << "playshapes"
                                              << "playshapes" << 5000;
        QTest::newRow("play to learn shapes") << "playshapes"
                                              << "lsbut"
                                              << "learnshapes" << 3000;
    }
    void newWithTheSameOrAnotherChoice() {
        QFETCH(QString, first);
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(int, interval);
        GameRig rig;
        TestProgram& program = rig.program;
        Game& game = rig.open(first);
        // Advances the test clock and sets running state so the checks can see New stop timers and
        // reset timesshown.
        program.clock.advance(100);
        game.playgametimer->setEnabled(true);
        game.timesshown = 4;
        // Seedings count background draws; New must add exactly one.
        const int seedingsBefore = program.random.seedings;
        program.audio.clear();

        selectform& screen = program.forms->select();
        // The checks inside run while the New box is up, before useMenu returns, so they see the
        // state between stopping the old activity and starting the new one.
        whenDialogOpens([&]() {
            QVERIFY(screen.isVisible());
            QVERIFY(screen.isModal());
            // Everything of the old activity is stopped and cleared meanwhile.
            QVERIFY(!game.Timer1->enabled());
            QVERIFY(!game.playgametimer->enabled());
            QVERIFY(visiblePictures(rig).isEmpty());
            QTest::mouseClick(screen.findChild<PictureButton*>(button), Qt::LeftButton);
        });
        rig.useMenu("newmenu");

        QCOMPARE(program.module1.selectedmode, mode);
        QVERIFY(!screen.isVisible());
        QCOMPARE(program.random.seedings, seedingsBefore + 1);  // a new background
        QCOMPARE(game.Timer1->interval(), interval);
        QVERIFY(game.Timer1->enabled());
        QCOMPARE(game.timesshown, qint16(0));
        // The learn picture is emptied by New, even when the new mode is a play mode.
        QVERIFY(rig.learnPicture()->picture().isNull());
    }

    // Closing the New box without a click keeps whatever button was chosen, here by tabbing, and
    // restarts that activity instead of ending the program.
    void closingTheNewDialogRestartsTheCurrentChoice() {
        GameRig rig;
        TestProgram& program = rig.program;
        rig.open("learncolors");
        selectform& screen = program.forms->select();
        whenDialogOpens([&]() {
            QVERIFY(QTest::qWaitForWindowActive(&screen));
            // Tabbing onto a play button chooses it without a click.
            QTest::keyClick(screen.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(screen.focusWidget(), Qt::Key_Tab);
            screen.close();
        });
        rig.useMenu("newmenu");
        QCOMPARE(program.module1.selectedmode, QStringLiteral("playcolors"));
        // An empty endedWith means the program was not ended by the close.
        QVERIFY(program.desktop.endedWith.isEmpty());
        // Four visible pictures are the answers of the play colours start.
        QCOMPARE(visiblePictures(rig).size(), 4);
    }

    // About must leave the question timer as it was, so the test runs with it both on and off.
    void aboutKeepsTheBackgroundAndTheQuestionTimer_data() {
        QTest::addColumn<bool>("questionTimerRunning");
        QTest::newRow("question timer running") << true;
        QTest::newRow("question timer stopped") << false;
    }
    void aboutKeepsTheBackgroundAndTheQuestionTimer() {
        QFETCH(bool, questionTimerRunning);
        GameRig rig;
        TestProgram& program = rig.program;
        Game& game = rig.open("playshapes");
        game.playgametimer->setEnabled(questionTimerRunning);
        // Non-zero beforehand so the zero checked below is the restart resetting it.
        program.module1.backgroundcount = 3;
        // The background is saved so it can be compared after About; unchanged seedings show no
        // new draw was made either.
        const QImage background = rig.background()->picture();
        const int seedingsBefore = program.random.seedings;
        Aboutform& about = program.forms->about();
        whenDialogOpens([&]() {
            QVERIFY(about.isVisible());
            QCOMPARE(game.playgametimer->enabled(), questionTimerRunning);
            // Clicks the About box's OK button while it is modal; the timer state is checked
            // first, while the box is still open.
            QTest::mouseClick(about.okaybut, Qt::LeftButton);
        });
        rig.useMenu("aboutmenu");
        QCOMPARE(program.random.seedings, seedingsBefore);
        QCOMPARE(rig.background()->picture(), background);
        QCOMPARE(game.playgametimer->enabled(), questionTimerRunning);
        QCOMPARE(program.module1.backgroundcount, qint16(0));
        QCOMPARE(game.Timer1->interval(), 1);  // the second play start of this window
        // Closing About restarts the activity but plays nothing on the donation sound player.
        QVERIFY(program.audio.filesPlayed("playdonate").isEmpty());
    }

    void exitAndClosingStopTheMusicAndEnd_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }
    // Both Exit and the window's close box must close the music player and end the program with
    // code 0.
    void exitAndClosingStopTheMusicAndEnd() {
        QFETCH(bool, byMenu);
        GameRig rig;
        TestProgram& program = rig.program;
        rig.open("learnshapes");
        if (byMenu)
            rig.useMenu("eitmenu");
        else
            rig.window().close();
        // Only the first word of the last command to the music player is checked, so any arguments
        // after "close" are allowed.
        QCOMPARE(program.audio.commandsFor("playbackmusiccontrol").last().section(' ', 0, 0),
                 QStringLiteral("close"));
        QCOMPARE(program.desktop.endedWith, QList<int>{0});
    }

    // Only the exact lowercase "keyboard" counts; the comparison is case-sensitive, as the third
    // row shows.
    void keyPressEnablesTheTimerOnlyInKeyboardMode_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("keyboard") << "keyboard" << true;
        QTest::newRow("timer") << "timer" << false;
        QTest::newRow("Keyboard in capitals is not keyboard") << "Keyboard" << false;
    }
    void keyPressEnablesTheTimerOnlyInKeyboardMode() {
        QFETCH(QString, how);
        QFETCH(bool, enabled);
        GameRig rig;
        TestProgram& program = rig.program;
        Game& game = rig.open("playcolors");
        program.module1.settings.howtochangepictures = how;
        // Timer1 is turned off first so that a press that enables it is visible.
        game.Timer1->setEnabled(false);
        // Sends the key to the focused widget when there is one, else to the window, so it arrives
        // where a user's key would.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &rig.window();
        QTest::keyClick(target, Qt::Key_Space);
        QCOMPARE(game.Timer1->enabled(), enabled);
    }

    // (backchange, counted steps) -> which steps change the background
    void backgroundCount_data() {
        QTest::addColumn<int>("backchange");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<int>>("changesAt");
        QTest::newRow("default 5") << 5 << 16 << QList<int>{6, 11, 16};
        QTest::newRow("every picture but the first") << 1 << 4 << QList<int>{2, 3, 4};
        QTest::newRow("0: the first step only") << 0 << 6 << QList<int>{1};
    }
    void backgroundCount() {
        QFETCH(int, backchange);
        QFETCH(int, steps);
        QFETCH(QList<int>, changesAt);
        GameRig rig;
        TestProgram& program = rig.program;
        Game& game = rig.open("learncolors");
        // Set after opening, so only the checkbackground calls below use it.
        program.module1.settings.backchange = static_cast<qint16>(backchange);
        // The model the long runs of test_learn and test_play check against.
        qvtest::BackgroundModel model(backchange, program.random.seedings);
        QList<int> changed;
        for (int step = 1; step <= steps; ++step) {
            const int before = program.random.seedings;
            game.checkbackground();
            // A step is recorded as a change when it raised the seedings count, meaning a new
            // background was drawn.
            if (program.random.seedings != before)
                changed << step;
            model.step();
            QCOMPARE(int(program.module1.backgroundcount), model.count());
            QCOMPARE(program.random.seedings, model.seedings());
        }
        QCOMPARE(changed, changesAt);
    }

    // backgroundcount is a 16-bit counter: from 32766 two calls reach 32767 and stay there rather
    // than wrap to a negative number.
    void backgroundCountStopsAtItsTop() {
        GameRig rig;
        TestProgram& program = rig.program;
        Game& game = rig.open("learncolors");
        program.module1.settings.backchange = 0;
        program.module1.backgroundcount = 32766;
        game.checkbackground();
        game.checkbackground();
        QCOMPARE(program.module1.backgroundcount, qint16(32767));
    }

    // The temporary library holds only back3.jpg, so draw 3 loads a picture and draw 5 names a
    // missing file.
    void backgroundDrawAndMissingFile() {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("backgrounds"));
        QFile::copy(kLibrary + "/backgrounds/back3.jpg", dir.filePath("backgrounds/back3.jpg"));
        GameRig rig({}, dir.path());
        TestProgram& program = rig.program;
        program.random.scriptDraw(3, kBackgroundCount);
        Game& game = rig.open("learncolors");
        QCOMPARE(game.pick.randomnumber, qint16(3));
        const QImage shown = rig.background()->picture();
        QVERIFY(!shown.isNull());
        // back5.jpg is missing: the background stays as it was.
        program.random.scriptDraw(5, kBackgroundCount);
        game.getbackgrounpicture();
        // The drawn number is still stored when the file is missing; only the picture stays
        // unchanged.
        QCOMPARE(game.pick.randomnumber, qint16(5));
        QCOMPARE(rig.background()->picture(), shown);
    }

    // A program folder with a space in its name checks that the help page path is passed through
    // as is.
    void helpMenuAddresses() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("my programs/quorvel learning");
        QDir().mkpath(folder);
        GameRig rig({}, folder);
        TestProgram& program = rig.program;
        program.platform.website = QStringLiteral("http://www.maker.test");
        Game& game = rig.open("learncolors");
        QVERIFY(rig.action("webmenu")->isVisible() && rig.action("donatemenu")->isVisible());
        // The help action opens the colour help page from the program folder, web and donate open
        // site addresses, all owned by the game window.
        rig.action("abounmenu")->trigger();
        rig.action("webmenu")->trigger();
        rig.action("donatemenu")->trigger();
        // Donate is triggered twice and the expected list has two entries, so repeated opens are
        // not merged.
        rig.action("donatemenu")->trigger();
        QStringList addresses;
        for (const auto& o : program.desktop.opened) {
            QCOMPARE(o.owner, &rig.window());
            addresses << o.address;
        }
        const QString site = program.platform.website;
        QCOMPARE(addresses, QStringList({folder + "/help/colorhelp.htm", site,
                                         site + "/donations.htm", site + "/donations.htm"}));
        // The activity goes on untouched.
        QVERIFY(game.Timer1->enabled());
    }

    // A build without a web site offers neither it nor the donation page,
    // by menu or by shortcut; the help page still opens.
    void noWebSiteNoWebMenus() {
        // The default rig sets no web site, so web and donate are hidden while help stays.
        GameRig rig;
        TestProgram& program = rig.program;
        rig.open("learncolors");
        QVERIFY(!rig.action("webmenu")->isVisible());
        QVERIFY(!rig.action("donatemenu")->isVisible());
        QVERIFY(rig.action("abounmenu")->isVisible());
        // Shortcuts only reach an active window, so the test waits for activation before pressing
        // keys.
        rig.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.window()));
        // Ctrl+W and Ctrl+R must open nothing; Ctrl+O must open the help page, so exactly one
        // address is expected.
        QTest::keyClick(&rig.window(), Qt::Key_W, Qt::ControlModifier);
        QTest::keyClick(&rig.window(), Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(&rig.window(), Qt::Key_O, Qt::ControlModifier);
        QStringList addresses;
        for (const auto& o : program.desktop.opened)
            addresses << o.address;
        QCOMPARE(addresses, QStringList{program.platform.programFolder + "/help/colorhelp.htm"});
    }

    // Restoring from maximised gives a central area of exactly 638 by 483 under the menu bar, and
    // a window that tall plus the menu height.
    void restoredWindowHasTheDesignClientArea() {
        GameRig rig;
        rig.open("learncolors");
        QVERIFY(rig.window().isMaximized());
        rig.window().showNormal();
        // showNormal takes effect asynchronously on some platforms, so the test waits for the
        // state change.
        QVERIFY(QTest::qWaitFor([&]() { return !rig.window().isMaximized(); }));
        const int menuHeight = rig.window().menuBar()->height();
        QVERIFY(menuHeight > 0);
        QCOMPARE(rig.window().centralWidget()->geometry(), QRect(0, menuHeight, 638, 483));
        QCOMPARE(rig.window().geometry().size(), QSize(638, 483 + menuHeight));
    }

    void modalBoxesOpenCentredOverTheGameWindow_data() {
        QTest::addColumn<bool>("about");
        QTest::newRow("About") << true;
        QTest::newRow("New") << false;
    }
    void modalBoxesOpenCentredOverTheGameWindow() {
        QFETCH(bool, about);
        GameRig rig;
        TestProgram& program = rig.program;
        rig.open("learncolors");
        rig.window().showNormal();
        // Away from the middle of the screen, where a box would be by chance.
        rig.window().move(rig.window().screen()->availableGeometry().topLeft() + QPoint(40, 25));
        QVERIFY(QTest::qWaitFor([&]() { return rig.window().pos().x() >= 40; }));
        QWidget* box = about ? static_cast<QWidget*>(&program.forms->about())
                             : static_cast<QWidget*>(&program.forms->select());
        QRect shownAt;
        whenDialogOpens([&]() {
            shownAt = box->frameGeometry();
            box->close();
        });
        about ? rig.useMenu("aboutmenu") : rig.useMenu("newmenu");
        QVERIFY(!shownAt.isNull());
        // Frame centres are compared, so the box counts as centred over the whole game window
        // including its title bar; at most one pixel off in total is allowed.
        const QPoint off = shownAt.center() - rig.window().frameGeometry().center();
        QVERIFY2(
            off.manhattanLength() <= 1,
            qPrintable(
                QString("the box's centre is %1, %2 off the window's").arg(off.x()).arg(off.y())));
    }

    // A box the desktop minimises on its own is still open: the game waits
    // on, the box comes back rather than block the game unseen, and once it
    // is closed the game window takes input again.
    void aMinimisedBoxComesBack_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("About") << "about";
        QTest::newRow("New") << "new";
        QTest::newRow("Options") << "options";
    }
    void aMinimisedBoxComesBack() {
        QFETCH(QString, box);
        GameRig rig;
        rig.open("learncolors");
        struct Seen {
            bool cameBack = false;
            bool closed = false;
        };
        // Shared: a wait that ended too early leaves the check to run later.
        auto seen = std::make_shared<Seen>();
        whenDialogOpens([seen]() {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            // Minimises the dialog from code, as a desktop might do, then checks 300 ms later
            // whether it came back.
            dialog->showMinimized();
            // With the dialog as the context object, the timer is dropped if the dialog is
            // destroyed first, so the lambda never touches a deleted widget.
            QTimer::singleShot(300, dialog, [seen, dialog] {
                seen->cameBack = dialog->isVisible() && !dialog->isMinimized();
                dialog->close();
                seen->closed = true;
            });
        });
        if (box == QLatin1String("about"))
            rig.useMenu("aboutmenu");
        else if (box == QLatin1String("new"))
            rig.useMenu("newmenu");
        else
            rig.useMenu("optionsmenu");
        // If useMenu returned before the timer closed the box, the wait for the dialog did not
        // last while it was minimised.
        QVERIFY2(seen->closed, "the box's wait ended when it was minimised");
        QVERIFY(seen->cameBack);
        // Afterwards no modal box may remain, so the game window takes input again.
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Showing the selection screen again resets each button to its built-in picture, except the
    // focused one, which lights up.
    void reloadedSelectionScreenStartsFromItsBuiltInPictures() {
        GameRig rig;
        TestProgram& program = rig.program;
        rig.open("learncolors");
        selectform& screen = program.forms->select();
        QList<QImage> builtIn;
        // Saves the built-in pictures of all four buttons before any interaction changes them.
        for (PictureButton* b : {screen.lcbut, screen.lsbut, screen.playcbut, screen.playshapes})
            builtIn << b->picture();
        whenDialogOpens([&]() {
            QVERIFY(QTest::qWaitForWindowActive(&screen));
            // The child leaves lit and plain pictures from the library behind.
            QTest::keyClick(screen.focusWidget(), Qt::Key_Tab);
            // A synthetic enter event makes playshapes react as if hovered, without moving the
            // real mouse.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(screen.playshapes, &enter);
            screen.close();
        });
        rig.useMenu("newmenu");
        // After the first showing, the tabbed button and the hovered button both carry library
        // pictures, not the built-in ones.
        QVERIFY(screen.lsbut->picture() != builtIn[1]);
        QVERIFY(screen.playshapes->picture() != builtIn[3]);

        QList<QImage> reloaded;
        whenDialogOpens([&]() {
            QVERIFY(QTest::qWaitForWindowActive(&screen));
            for (PictureButton* b :
                 {screen.lcbut, screen.lsbut, screen.playcbut, screen.playshapes})
                reloaded << b->picture();
            screen.close();
        });
        rig.useMenu("newmenu");
        QCOMPARE(reloaded.size(), 4);
        // lcbut has the focus again and lights up; the others are as at the first showing.
        QImage lit = *loadPicture(kLibrary + "/backgrounds/lcy.jpg");
        // Loaded pictures are shown at the built-in scale, so the device pixel ratio must match
        // for the images to compare equal.
        lit.setDevicePixelRatio(kBuiltInPictureScale);  // shown at the built-in pictures' size
        QCOMPARE(reloaded[0], lit);
        QCOMPARE(reloaded[1], builtIn[1]);
        QCOMPARE(reloaded[2], builtIn[2]);
        QCOMPARE(reloaded[3], builtIn[3]);
    }

    // Checks the design size, a wide size and a size taller than wide, so x and y scale
    // independently.
    void layoutStaysProportional_data() {
        QTest::addColumn<QSize>("client");
        QTest::newRow("design size") << QSize(638, 483);
        QTest::newRow("full HD") << QSize(1920, 1040);
        QTest::newRow("tall and narrow") << QSize(500, 900);
    }
    void layoutStaysProportional() {
        QFETCH(QSize, client);
        GameRig rig;
        rig.open("playcolors");
        rig.window().showNormal();
        // The restored window already has the design size: start every row
        // from another size, so that each is a real change.
        rig.window().centralWidget()->resize(client / 2);
        QSignalSpy laidOut(&rig.window(), &mainform::laidOut);
        rig.window().centralWidget()->resize(client);
        QVERIFY(laidOut.count() >= 1);
        // Design units are scaled per axis: at 638 by 483, sx is 638/9570 and sy is 483/7245, both
        // 1/15, so an answer at 1200, 600 lands at 80, 40.
        const double sx = client.width() / 9570.0, sy = client.height() / 7245.0;
        const auto expect = [&](QWidget* w, int l, int t, int wd, int h) {
            const QRect g = w->geometry();
            // Position may be off by one pixel and size by 1.5 to allow for rounding; a failure
            // names the widget.
            QVERIFY2(qAbs(g.left() - l * sx) <= 1 && qAbs(g.top() - t * sy) <= 1 &&
                         qAbs(g.width() - wd * sx) <= 1.5 && qAbs(g.height() - h * sy) <= 1.5,
                     qPrintable(w->objectName()));
        };
        // The background starts above the top edge and is larger than the design area, so it
        // covers the whole client area.
        expect(rig.background(), 0, -105, 9600, 7425);
        expect(rig.learnPicture(), 1620, 735, 6345, 5640);
        expect(rig.answers()[0], 1200, 600, 3585, 3000);
        expect(rig.answers()[1], 4800, 600, 3585, 3000);
        expect(rig.answers()[2], 1200, 3600, 3585, 3000);
        expect(rig.answers()[3], 4800, 3600, 3585, 3000);
    }

    // The spy is attached before the activity opens, so the first layout of the window must
    // already emit laidOut.
    void firstLayoutRaisesTheNotification() {
        GameRig rig;
        QSignalSpy laidOut(&rig.window(), &mainform::laidOut);
        rig.open("learncolors");
        QVERIFY(laidOut.count() >= 1);
    }
};

QTEST_MAIN(TestMainform)
#include "test_mainform.moc"
