// The selection screen: highlighting, sounds, the choice and the Help menu.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "game/game.h"
#include "pictures/pictureloader.h"
#include "program/startprogram.h"
#include "support/picturematch.h"
#include "support/testprogram.h"
#include "ui/builtinpicture.h"
#include "ui/mainform/mainform.h"
#include "ui/picturebutton.h"
#include "ui/selectform/selectform.h"

using namespace qv;
using qvtest::TestProgram;

namespace {

// The real program folder. Pictures the tests expect are read from here, even when the program
// under test runs on a copy of it.
const QString kLibrary = QStringLiteral(QUORVEL_PROGRAM_DIR);

// A picture of the library as a button shows it: the button pictures have the
// built-in ones' pixels, and the same size on the screen.
QImage libraryPicture(const QString& name) {
    // Reads the picture from the real library's backgrounds folder.
    QImage picture = *loadPicture(kLibrary + QStringLiteral("/backgrounds/") + name);
    // With the built-in pictures' pixel ratio, the library picture takes up the same size on the
    // screen as the built-in one it replaces.
    picture.setDevicePixelRatio(kBuiltInPictureScale);
    return picture;
}

void pointerEnters(QWidget* w) {
    // The point (5, 5) lies inside every button. Sending the event directly runs the button's
    // enter handling at once, without moving the real pointer, so the next line already sees the
    // highlight.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &enter);
}

void pointerLeaves(QWidget* w) {
    // A bare Leave event is all the button's leave handling needs.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

// A program folder with the selection pictures and sound, less what a test leaves out.
QString fixtureLibrary(const QTemporaryDir& dir, const QStringList& leaveOut) {
    // QFile::copy does not create folders, so the backgrounds folder must exist first.
    QDir().mkpath(dir.filePath("backgrounds"));
    // Four lit pictures (y) and four plain ones (w), one of each for every button in tab order,
    // plus the sound played on each highlight.
    for (const char* name : {"lcy.jpg", "lsy.jpg", "pcy.jpg", "psy.jpg", "lcw.jpg", "lsw.jpg",
                             "pcw.jpg", "psw.jpg", "select.wav"}) {
        const QString file = QString::fromLatin1(name);
        // A left-out file is simply absent from the folder, so the program finds it missing.
        if (leaveOut.contains(file))
            continue;
        // Copies come from the real library, so libraryPicture still matches what the program
        // loads from this folder.
        QFile::copy(kLibrary + "/backgrounds/" + file, dir.filePath("backgrounds/" + file));
    }
    // The caller's QTemporaryDir owns the folder and must outlive the program that uses this path.
    return dir.path();
}

// What a button shows on a screen of the given pixel ratio.
QImage shownBy(PictureButton* button, qreal ratio) {
    // The shot is the button's size in device pixels, for example 208 x 50 at ratio 2 gives 416 x
    // 100.
    QImage shot(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, render paints in the button's own coordinates at the screen's scale.
    shot.setDevicePixelRatio(ratio);
    // A white fill makes any part the button leaves unpainted the same in every shot.
    shot.fill(Qt::white);
    // Paints the whole button, children included, into the image without needing it on the screen.
    button->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return shot;
}

// Eight rows for tests that share them: each of the four buttons at ratios 1 and 2, named like
// "lcbut at 2".
void addButtonsAtTwoScales() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<qreal>("ratio");
    // Object names, as findChild looks the buttons up.
    for (const char* button : {"lcbut", "lsbut", "playcbut", "playshapes"}) {
        for (qreal ratio : {1.0, 2.0})
            QTest::addRow("%s at %g", button, ratio) << QString::fromLatin1(button) << ratio;
    }
}

}  // namespace

class TestSelectform : public QObject {
    Q_OBJECT

    static selectform& openScreen(TestProgram& program) {
        // Defaults are stored before the program starts, so it reads known settings.
        program.storeDefaults();
        startprogram(*program.forms);
        selectform& screen = program.forms->select();
        // lcbut's focus highlight and its sound come only when the window turns active. A timeout
        // only warns, and the test's own checks then fail.
        if (!QTest::qWaitForWindowActive(&screen))
            qWarning("selection screen not active");
        return screen;
    }

private slots:
    void layoutAndTexts() {
        TestProgram program;
        selectform& screen = openScreen(program);
        QCOMPARE(screen.centralWidget()->size(), QSize(306, 400));
        QCOMPARE(screen.lcbut->geometry(), QRect(50, 98, 208, 50));
        QCOMPARE(screen.lsbut->geometry(), QRect(50, 153, 208, 50));
        // playcbut sits two pixels left of the other three buttons.
        QCOMPARE(screen.playcbut->geometry(), QRect(48, 240, 208, 50));
        QCOMPARE(screen.playshapes->geometry(), QRect(50, 300, 208, 50));
        QCOMPARE(screen.lcbut->toolTip(),
                 QStringLiteral("Click this button to learn about different colors."));
        QCOMPARE(screen.playshapes->toolTip(), QString());
        QCOMPARE(screen.Helpmnu->text(), QStringLiteral("Help"));
        // Help is a plain action with no submenu: triggering it opens the help page directly.
        QVERIFY(screen.Helpmnu->menu() == nullptr);
    }

    void openingHighlightsTheFirstButtonWithOneSound() {
        TestProgram program;
        selectform& screen = openScreen(program);
        QVERIFY(screen.lcbut->hasFocus());
        QCOMPARE(screen.lcbut->picture(), libraryPicture("lcy.jpg"));
        QCOMPARE(program.audio.filesPlayed("selectform.soundplayer"),
                 QStringList{kLibrary + "/backgrounds/select.wav"});
        // yellowcleared stays false until the pointer visits another button.
        QVERIFY(!screen.yellowcleared);
    }

    // The window system may report a pointer resting on a button before the
    // window is active; the focus highlight of lcbut still comes first.
    void restingPointerWaitsForTheFocusHighlight_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("leavesFirst");
        QTest::addColumn<QString>("lcbutShows");
        QTest::addColumn<int>("sounds");
        // Focus lights lcbut with the first sound. The pending pointer highlight then lights lsbut
        // with the second sound, and that turns lcbut plain.
        QTest::newRow("resting on lsbut") << "lsbut" << false << "lcw.jpg" << 2;
        QTest::newRow("resting on playshapes") << "playshapes" << false << "lcw.jpg" << 2;
        // Focus and pointer both light lcbut, one sound each.
        QTest::newRow("resting on lcbut") << "lcbut" << false << "lcy.jpg" << 2;
        // The pointer has gone before activation, so only the focus highlight and its one sound
        // remain.
        QTest::newRow("passing over lsbut") << "lsbut" << true << "lcy.jpg" << 1;
    }
    void restingPointerWaitsForTheFocusHighlight() {
        QFETCH(QString, button);
        QFETCH(bool, leavesFirst);
        QFETCH(QString, lcbutShows);
        QFETCH(int, sounds);
        TestProgram program;
        program.storeDefaults();
        startprogram(*program.forms);
        selectform& screen = program.forms->select();
        auto* resting = screen.findChild<PictureButton*>(button);
        // Taken before any event, to check that a button the pointer merely passed over is back to
        // its built-in picture.
        const QImage builtIn = resting->picture();
        QVERIFY2(!screen.lcbut->hasFocus(), "the focus must arrive after the pointer here");
        pointerEnters(resting);
        if (leavesFirst)
            pointerLeaves(resting);
        // Only now does the focus arrive, after the pointer events above.
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        QVERIFY(screen.lcbut->hasFocus());
        QCOMPARE(screen.lcbut->picture(), libraryPicture(lcbutShows));
        const QStringList lit = {"lcy.jpg", "lsy.jpg", "pcy.jpg", "psy.jpg"};
        const QList<PictureButton*> buttons = {screen.lcbut, screen.lsbut, screen.playcbut,
                                               screen.playshapes};
        const int index = int(buttons.indexOf(resting));
        if (resting != screen.lcbut)
            QCOMPARE(resting->picture(), leavesFirst ? builtIn : libraryPicture(lit[index]));
        QCOMPARE(program.audio.filesPlayed("selectform.soundplayer").size(), sounds);
        // A resting pointer does not choose a play activity.
        QCOMPARE(program.module1.selectedmode, QString());
    }

    void pointerVisitsAndTestyellow() {
        TestProgram program;
        selectform& screen = openScreen(program);
        // Drops the opening sound, so the counts below start at zero.
        program.audio.clear();

        pointerEnters(screen.lsbut);
        // The first visit to another button sets yellowcleared and turns lcbut plain.
        QVERIFY(screen.yellowcleared);
        QCOMPARE(screen.lcbut->picture(), libraryPicture("lcw.jpg"));
        QCOMPARE(screen.lsbut->picture(), libraryPicture("lsy.jpg"));
        QCOMPARE(program.audio.filesPlayed("selectform.soundplayer").size(), 1);
        pointerLeaves(screen.lsbut);
        QCOMPARE(screen.lsbut->picture(), libraryPicture("lsw.jpg"));

        // Later visits to other buttons no longer touch lcbut.
        screen.lcbut->setPicture(QImage());
        // lcbut's picture was emptied, so any change this visit made to it would show.
        pointerEnters(screen.playcbut);
        QVERIFY(screen.lcbut->picture().isNull());
        // The pointer entering a play button does not choose it.
        QCOMPARE(program.module1.selectedmode, QString());

        // lcbut lights up and goes plain under the pointer though it keeps the focus.
        pointerEnters(screen.lcbut);
        QCOMPARE(screen.lcbut->picture(), libraryPicture("lcy.jpg"));
        pointerLeaves(screen.lcbut);
        QCOMPARE(screen.lcbut->picture(), libraryPicture("lcw.jpg"));
        QVERIFY(screen.lcbut->hasFocus());
    }

    void focusOnAPlayButtonChoosesIt_data() {
        // The number of Tab presses from lcbut. Tab order runs lcbut, lsbut, playcbut, playshapes,
        // so one press lands on lsbut, which chooses no mode.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lsbut leaves it alone") << 1 << QString();
        QTest::newRow("playcbut") << 2 << "playcolors";
        QTest::newRow("playshapes") << 3 << "playshapes";
    }
    void focusOnAPlayButtonChoosesIt() {
        QFETCH(int, tabs);
        QFETCH(QString, expected);
        TestProgram program;
        selectform& screen = openScreen(program);
        program.audio.clear();
        // Each press overwrites this with the widget focused just before it, so it ends as the
        // button the last Tab left.
        QWidget* before = screen.lcbut;
        for (int i = 0; i < tabs; ++i) {
            before = QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(program.module1.selectedmode, expected);
        auto* focused = qobject_cast<PictureButton*>(QApplication::focusWidget());
        QVERIFY(focused);
        // The button left behind is plain again; the new one lit with a sound.
        const QStringList plain = {"lcw.jpg", "lsw.jpg", "pcw.jpg", "psw.jpg"};
        const QStringList lit = {"lcy.jpg", "lsy.jpg", "pcy.jpg", "psy.jpg"};
        // For example, two tabs leave lsbut showing lsw.jpg and light playcbut with pcy.jpg. Each
        // focus change plays one sound, so two sounds in all.
        QCOMPARE(qobject_cast<PictureButton*>(before)->picture(), libraryPicture(plain[tabs - 1]));
        QCOMPARE(focused->picture(), libraryPicture(lit[tabs]));
        QCOMPARE(program.audio.filesPlayed("selectform.soundplayer").size(), tabs);
    }

    // Once the pointer or the focus has passed, a button shows the library's
    // plain picture: on a plain screen and at 200 % it looks as it did at first.
    void plainPictureLooksLikeTheFirstShowing_data() { addButtonsAtTwoScales(); }
    void plainPictureLooksLikeTheFirstShowing() {
        QFETCH(QString, button);
        QFETCH(qreal, ratio);
        TestProgram program;
        program.storeDefaults();
        startprogram(*program.forms);
        selectform& screen = program.forms->select();
        auto* shown = screen.findChild<PictureButton*>(button);
        // Shot before activation, while the button still shows its built-in picture.
        QVERIFY2(!shown->hasFocus(), "the first showing is looked at before the focus arrives");
        const QImage first = shownBy(shown, ratio);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // lcbut loses its highlight by losing the focus. The others lose it when the pointer
        // leaves.
        if (shown == screen.lcbut) {
            screen.lsbut->setFocus();
        } else {
            pointerEnters(shown);
            pointerLeaves(shown);
        }
        QVERIFY(!shown->hasFocus());
        const QImage plain = shownBy(shown, ratio);
        QVERIFY(plain != first);  // the library's picture, not the built-in one
        // The helper returns text describing any difference it finds between the two images. An
        // empty result means they match.
        const QString mismatch = qvtest::jpegMismatch(first, plain);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // At 200 % a button shows every pixel of its built-in picture, one for one;
    // on a plain screen the picture is scaled down to its size there, smoothly.
    void builtInPictureIsShownAtItsSize_data() { addButtonsAtTwoScales(); }
    void builtInPictureIsShownAtItsSize() {
        QFETCH(QString, button);
        QFETCH(qreal, ratio);
        TestProgram program;
        program.storeDefaults();
        startprogram(*program.forms);
        selectform& screen = program.forms->select();
        auto* shown = screen.findChild<PictureButton*>(button);
        QVERIFY(!shown->hasFocus());
        // Looked up by the button's object name.
        const QImage picture = qv::builtInPicture(button);
        // Stored at ratio 2, its pixels are twice its size in the button.
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        // Centred in the 208 x 50 button: 3 in from its top left corner.
        const QRect face(QPoint(3, 3) * ratio, picture.deviceIndependentSize().toSize() * ratio);
        // Both sides are converted to RGB32, so only colour channels are compared.
        const QImage seen = shownBy(shown, ratio).copy(face).convertToFormat(QImage::Format_RGB32);
        const QImage expected = (ratio == 2.0 ? picture
                                              : picture.scaled(face.size(), Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation))
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(seen.size(), expected.size());
        // The largest difference in any one colour channel over all pixels.
        int worst = 0;
        for (int y = 0; y < seen.height(); ++y) {
            for (int x = 0; x < seen.width(); ++x) {
                const QRgb a = seen.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // One for one it is exact; scaled down, two ways of averaging differ a little.
        QVERIFY2(worst <= (ratio == 2.0 ? 0 : 24), qPrintable(QString("differs by %1").arg(worst)));
    }

    void clickChoosesHidesAndStartsTheGame_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("introduction");
        // The last column is the introduction sound the game window plays for that activity.
        QTest::newRow("learn colours") << "lcbut"
                                       << "learncolors"
                                       << "letsgocolors.wav";
        QTest::newRow("learn shapes") << "lsbut"
                                      << "learnshapes"
                                      << "letsgoshapes.wav";
        QTest::newRow("play colours") << "playcbut"
                                      << "playcolors"
                                      << "letsplaycolor.wav";
        QTest::newRow("play shapes") << "playshapes"
                                     << "playshapes"
                                     << "letsplayshape.wav";
    }
    void clickChoosesHidesAndStartsTheGame() {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(QString, introduction);
        TestProgram program;
        selectform& screen = openScreen(program);
        QTest::mouseClick(screen.findChild<PictureButton*>(button), Qt::LeftButton);
        QCOMPARE(program.module1.selectedmode, mode);
        // Choosing hides the selection screen and opens the game window in its place.
        QVERIFY(!screen.isVisible());
        QVERIFY(program.forms->gameCreated());
        QVERIFY(program.forms->gameWindow().isVisible());
        QCOMPARE(program.audio.filesPlayed("mainform.soundplayer"),
                 QStringList{kLibrary + "/sounds/" + introduction});
    }

    void missingPicturesKeepTheButtonAsItWas() {
        QTemporaryDir dir;
        // lsbut loses its plain picture and playshapes its lit one.
        TestProgram program(fixtureLibrary(dir, {"lsw.jpg", "psy.jpg"}));
        selectform& screen = openScreen(program);
        program.audio.clear();

        pointerEnters(screen.lsbut);
        const QImage lit = screen.lsbut->picture();
        QCOMPARE(lit, libraryPicture("lsy.jpg"));
        // No plain picture: leaving keeps the lit one and the program goes on.
        pointerLeaves(screen.lsbut);
        QCOMPARE(screen.lsbut->picture(), lit);
        // An empty list means the program was not ended.
        QVERIFY(program.desktop.endedWith.isEmpty());

        // No highlight picture: the button keeps its picture, the sound still plays.
        const QImage before = screen.playshapes->picture();
        pointerEnters(screen.playshapes);
        QCOMPARE(screen.playshapes->picture(), before);
        // One sound for lsbut and one for playshapes, though playshapes has no lit picture.
        QCOMPARE(program.audio.filesPlayed("selectform.soundplayer").size(), 2);
    }

    void helpOpensThePageWithoutTheGameWindow() {
        QTemporaryDir dir;
        // The blanks must reach the help address unchanged, as the comparison below checks.
        const QString folder = dir.filePath("a folder with blanks");
        QDir().mkpath(folder);
        // The folder is empty: only the address handed to the desktop is checked, not whether the
        // page exists.
        TestProgram program(folder);
        selectform& screen = openScreen(program);
        screen.Helpmnu->trigger();
        QCOMPARE(program.desktop.opened.size(), 1);
        QCOMPARE(program.desktop.opened.first().owner, &screen);
        QCOMPARE(program.desktop.opened.first().address, folder + "/help/colorhelp.htm");
        // Help from the selection screen never creates the game window.
        QVERIFY(!program.forms->gameCreated());
    }

    void closingTheScreenEndsTheProgram() {
        TestProgram program;
        selectform& screen = openScreen(program);
        screen.close();
        // Closing ends the program once, with exit code 0.
        QCOMPARE(program.desktop.endedWith, QList<int>{0});
    }
};

// Creates the application and runs every private slot, each data row separately.
QTEST_MAIN(TestSelectform)
#include "test_selectform.moc"
