// Start-up: the first-run screen, its OK step, ordinary starts and failures.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "game/game.h"
#include "program/startprogram.h"
#include "support/testprogram.h"
#include "ui/about/aboutform.h"
#include "ui/firstpaint.h"
#include "ui/mainform/mainform.h"
#include "ui/picturebutton.h"
#include "ui/selectform/selectform.h"

using namespace qv;
using qvtest::TestProgram;

namespace {

// The texts the first-run OK should leave in the store, one for each key of kSettingKeys and in
// that order; the list comparison passes only if kSettingKeys yields exactly these twelve in the
// same order. "\\shapes\\" is the C++ spelling of the stored text \shapes\.
const QStringList kDefaultsInOrder = {"True", "True",  "5",  "\\shapes\\", "True", "False",
                                      "1",    "timer", "10", "False",      "True", "10"};

// Reads back the stored text of every key in kSettingKeys order, turning each Latin-1 key name
// into a QString, so a whole store can be checked against kDefaultsInOrder in one comparison.
QStringList storedInOrder(const TestProgram& program) {
    QStringList texts;
    for (const auto& key : kSettingKeys)
        texts << program.storedText(QString::fromLatin1(key.key));
    return texts;
}

// Counts its paints, and what had been painted when the work after the first
// paint ran.
class PaintCounter : public QWidget {
public:
    // Public so a test can read it directly; it starts at zero for each new widget.
    int paints = 0;

protected:
    // Nothing is drawn and the base handler is not called. The override only counts how many paint
    // events arrived.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

// Each slot builds its own TestProgram, so a store written or a form shown in one test never
// reaches the next.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // With nothing stored, the start must stop at the about box and load nothing. Settings equal
    // to a default-constructed Settings show that no stored value was read.
    void firstRunShowsTheAboutBoxAndWritesNothing() {
        TestProgram program;
        startprogram(*program.forms);
        Aboutform& about = program.forms->about();
        QVERIFY(about.isVisible());
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        // Sizes, rectangles and texts are pinned exactly, so moving or rewording any of these
        // controls breaks this test.
        QCOMPARE(about.size(), QSize(540, 539));
        QCOMPARE(about.okaybut->geometry(), QRect(208, 384, 131, 68));
        QCOMPARE(about.okaybut->toolTip(), QStringLiteral("Closes about box"));
        QCOMPARE(about.SSPanel1->text(), QStringLiteral("Version 1.0a"));
        QCOMPARE(about.registerpanel->text(), QStringLiteral("Click Here To Donate Money"));
        QVERIFY(about.registerpanel->font().bold() && about.registerpanel->font().underline());
        QCOMPARE(about.Text->font().pointSize(), 12);
        QVERIFY(!program.forms->select().isVisible());
        QCOMPARE(program.storedText("runonce"), QStringLiteral("<missing>"));
        QCOMPARE(program.module1.settings, Settings());
    }

    void firstRunOkStoresDefaultsThanksAndOpensTheSelectionScreen() {
        TestProgram program;
        startprogram(*program.forms);
        Aboutform& about = program.forms->about();
        // The OK click is what writes the defaults. Before it, the store is untouched, as the test
        // above checks.
        QTest::mouseClick(about.okaybut, Qt::LeftButton);

        QCOMPARE(storedInOrder(program), kDefaultsInOrder);
        QVERIFY(!about.isVisible());
        // The box hides itself, not its button: isVisibleTo reports the button as shown within the
        // box, so the box can be shown again later with a working OK.
        QVERIFY(about.okaybut->isVisibleTo(&about));
        QVERIFY(program.forms->select().isVisible());
        // The thanks sound plays on the player named playdonate from the program's sounds folder.
        QCOMPARE(program.audio.filesPlayed("playdonate"),
                 QStringList{QStringLiteral(QUORVEL_PROGRAM_DIR "/sounds/thanks.wav")});
        // Still playing right after the click, so the click returned without waiting for the sound
        // to end.
        QVERIFY(program.audio.isPlaying(QStringLiteral("playdonate")));
        // No end code was recorded, so the program keeps running into the selection screen.
        QVERIFY(program.desktop.endedWith.isEmpty());
    }

    void secondStartOpensTheSelectionScreenDirectly() {
        TestProgram program;
        // Stored defaults make this an ordinary start. Backchange 5 below is the third entry of
        // kDefaultsInOrder, read back through the load.
        program.storeDefaults();
        startprogram(*program.forms);
        QVERIFY(program.forms->select().isVisible());
        QCOMPARE(program.forms->select().windowTitle(),
                 QStringLiteral("Quorvel Learning Selection"));
        QVERIFY(!program.forms->about().isVisible());
        QCOMPARE(program.module1.settings.backchange, qint16(5));
        QCOMPARE(program.module1.settings.shapedirectory, QStringLiteral("\\shapes\\"));
        QVERIFY(program.audio.filesPlayed("playdonate").isEmpty());
    }

    // Only a stored runonce other than False skips the about box. Here OK leaves False in place
    // (checked below), so every later start shows the box again.
    void storedFalseRunonceTakesTheFirstRunPathEveryTime() {
        TestProgram program;
        program.storeDefaults();
        program.storeText("runonce", "False");
        startprogram(*program.forms);
        QVERIFY(program.forms->about().isVisible());
        QTest::mouseClick(program.forms->about().okaybut, Qt::LeftButton);
        QCOMPARE(program.storedText("runonce"), QStringLiteral("False"));
        QVERIFY(program.forms->select().isVisible());
    }

    // Each row stores a text that cannot be converted to its key's type, with the rest of the
    // store left valid.
    void conversionFailureAtStartEndsWithAReport_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("backchange") << "backchange"
                                    << "abc";
        QTest::newRow("runonce") << "runonce"
                                 << "sometimes";
    }
    void conversionFailureAtStartEndsWithAReport() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        TestProgram program;
        program.storeDefaults();
        program.storeText(key, text);
        // startprogramOrReport returns false on failure. The program then ends with code 1 and
        // exactly one report naming the key, the text in double quotes and the store's file.
        QVERIFY(!startprogramOrReport(*program.forms));
        QCOMPARE(program.desktop.endedWith, QList<int>{1});
        QCOMPARE(program.desktop.errors.size(), 1);
        const QString report = program.desktop.errors.first();
        QVERIFY2(report.contains(key), qPrintable(report));
        QVERIFY2(report.contains(QLatin1Char('"') + text + QLatin1Char('"')), qPrintable(report));
        QVERIFY2(report.contains(program.store.fileFor(kApplicationName)), qPrintable(report));
        QVERIFY(!program.forms->select().isVisible());
    }

    // A store that cannot be read ends the start with a report naming its
    // file, and the file is left exactly as it was, to be mended by hand.
    void aDamagedStoreIsReportedAndKept_data() {
        QTest::addColumn<QByteArray>("content");  // "<folder>": the file is a folder
        QTest::addColumn<QString>("named");       // what the report names besides the file
        QTest::newRow("unreadable") << QByteArray("<folder>") << "cannot be read";
        // The explicit length of 16 keeps the embedded zero bytes, which the plain const char*
        // constructor would stop at.
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 16)
                                 << "damaged";
        QTest::newRow("cut in a key")
            << QByteArray("[colors]\nrunonce=True\nchangebackground=True\nback") << "damaged";
        // Cut just after the equals sign, the report must name the key backchange, not the word
        // damaged.
        QTest::newRow("cut in a value")
            << QByteArray("[colors]\nrunonce=True\nchangebackground=True\nbackchange=")
            << "backchange";
        QTest::newRow("cut in a header") << QByteArray("[colors]\nrunonce=True\n[col") << "damaged";
    }
    void aDamagedStoreIsReportedAndKept() {
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        TestProgram program;
        const QString file = program.store.fileFor(kApplicationName);
        // Makes the parent folder first, so the store's own path can be made into a folder or
        // written as a file.
        QDir().mkpath(QFileInfo(file).path());
        if (content == "<folder>") {
            // A folder at the file's path is what makes the store unreadable in the first row.
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        QVERIFY(!startprogramOrReport(*program.forms));
        QCOMPARE(program.desktop.endedWith, QList<int>{1});
        QCOMPARE(program.desktop.errors.size(), 1);
        const QString report = program.desktop.errors.first();
        QVERIFY2(report.contains(file) && report.contains(named), qPrintable(report));
        QVERIFY(!program.forms->select().isVisible());
        QVERIFY(!program.forms->about().isVisible());
        // The failed start must not touch the path: the folder is still a folder, and a file still
        // holds exactly the bytes written.
        if (content == "<folder>") {
            QVERIFY(QFileInfo(file).isDir());
        } else {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), content);
        }
    }

    // A section without keys holds nothing to lose: it is a first run.
    void aSectionWithoutKeysIsAFirstRun() {
        TestProgram program;
        const QString file = program.store.fileFor(kApplicationName);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Only a section header and no keys, which the start must treat like an empty store.
        out.write("[colors]\n");
        out.close();
        QVERIFY(startprogramOrReport(*program.forms));
        QVERIFY(program.forms->about().isVisible());
        QTest::mouseClick(program.forms->about().okaybut, Qt::LeftButton);
        QCOMPARE(storedInOrder(program), kDefaultsInOrder);
    }

    void closingTheFirstRunScreenEndsTheProgramAndWritesNothing() {
        TestProgram program;
        startprogram(*program.forms);
        // Closing the box instead of pressing OK ends the program with code 0, and runonce stays
        // unwritten.
        program.forms->about().close();
        QCOMPARE(program.desktop.endedWith, QList<int>{0});
        QCOMPARE(program.storedText("runonce"), QStringLiteral("<missing>"));
    }

    void donationLinkOpensThePageAndTheBoxStays() {
        TestProgram program;
        // The donation address is this site followed by /donations.htm, opened with the about box
        // as its owner.
        program.platform.website = QStringLiteral("http://www.maker.test");
        startprogram(*program.forms);
        Aboutform& about = program.forms->about();
        QVERIFY(about.registerpanel->isVisible());
        QTest::mouseClick(about.registerpanel, Qt::LeftButton);
        QCOMPARE(program.desktop.opened.size(), 1);
        QCOMPARE(program.desktop.opened.first().owner, &about);
        QCOMPARE(program.desktop.opened.first().address,
                 QStringLiteral("http://www.maker.test/donations.htm"));
        // The link opens the page without closing the box, and a later OK still stores the full
        // defaults.
        QVERIFY(about.isVisible());
        QTest::mouseClick(about.okaybut, Qt::LeftButton);
        QCOMPARE(storedInOrder(program), kDefaultsInOrder);
    }

    // Without a web site the box offers no donation line.
    void noWebSiteNoDonationLine() {
        // The TestProgram leaves the web site unset here, which hides registerpanel while the rest
        // of the box shows.
        TestProgram program;
        startprogram(*program.forms);
        Aboutform& about = program.forms->about();
        QVERIFY(about.isVisible());
        QVERIFY(!about.registerpanel->isVisible());
    }

    // The sound device and the icons wait for the first window's paint.
    void workAfterTheFirstPaintWaitsForIt() {
        PaintCounter window;
        window.resize(200, 100);
        int runs = 0;
        int paintsAtRun = -1;
        // The second argument is a wait in milliseconds after which the work runs even without a
        // paint, as the next test shows with 50.
        afterFirstWindowPainted(
            [&] {
                ++runs;
                paintsAtRun = window.paints;
            },
            60'000);
        // No window shown during 200 ms, so the work must not have run yet.
        QTest::qWait(200);
        QCOMPARE(runs, 0);
        window.show();
        // QTRY_COMPARE keeps processing events until the paint has come and the work has run.
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsAtRun >= 1);
        // Later windows and paints do not run it again.
        PaintCounter second;
        second.show();
        window.update();
        // Waits until the second window has really painted, then a further 100 ms, so a second run
        // would have had time to happen.
        QTRY_VERIFY(second.paints >= 1);
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    void workAfterTheFirstPaintRunsWhenNoWindowComes() {
        int runs = 0;
        // No window is ever shown: after 50 ms the work runs anyway, and only once.
        afterFirstWindowPainted([&] { ++runs; }, 50);
        QTRY_COMPARE(runs, 1);
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    // The yellow ring round the box's white centre shows whole: clear of the
    // window's edges (a scaled screen rounds the client area down), and no
    // letter of the title crosses it.
    void theAboutBoxShowsItsRingWhole() {
        TestProgram program;
        Aboutform& about = program.forms->about();
        about.showAsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A pixel counts as ring within 14 of each channel of the yellow, so smoothed edge pixels
        // are still found.
        const auto isRing = [](QRgb pixel) {
            return qAbs(qRed(pixel) - 255) <= 14 && qAbs(qGreen(pixel) - 230) <= 14 &&
                   qAbs(qBlue(pixel) - 80) <= 14;
        };
        // Joining a one-pixel rectangle for every ring pixel gives the smallest rectangle holding
        // them all. An empty QRect joined with the first one becomes that pixel.
        QRect ring;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (isRing(shown.pixel(x, y)))
                    ring |= QRect(x, y, 1, 1);
            }
        }
        // A ring wider than half the image shows that the ring itself was found, not a few stray
        // yellow pixels.
        QVERIFY(ring.width() > shown.width() / 2);
        // The ring must stay at least 4 pixels clear of each edge of the grabbed client area.
        const int margin = 4;
        QVERIFY2(
            shown.rect().marginsRemoved(QMargins(margin, margin, margin, margin)).contains(ring),
            qPrintable(QStringLiteral("ring %1,%2 to %3,%4 in %5 x %6")
                           .arg(ring.left())
                           .arg(ring.top())
                           .arg(ring.right())
                           .arg(ring.bottom())
                           .arg(shown.width())
                           .arg(shown.height())));
        // Along the middle of its band, every point is the ring's yellow.
        const QPointF centre = QRectF(ring).center();
        // (width + height) / 4 is the mean of the half-width and half-height, that is the outer
        // radius; 4 less lands inside the band. A 400 by 400 ring gives 196 pixels from the
        // centre.
        const double middle = (ring.width() + ring.height()) / 4.0 - 4;
        QStringList crossed;
        // 720 steps of pi/360 are a quarter degree each, a full turn. Every point that is not
        // yellow is listed in the failure message.
        for (int step = 0; step < 720; ++step) {
            const double angle = step * M_PI / 360;
            const QPoint at =
                (centre + middle * QPointF(std::cos(angle), std::sin(angle))).toPoint();
            if (!isRing(shown.pixel(at)))
                crossed << QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
        }
        QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(' ')));
    }

    void aboutFromTheGameNeitherReadsNorWritesTheStore() {
        TestProgram program;
        program.storeDefaults();
        startprogram(*program.forms);
        // Changed after the start: if showing the box from the game reloaded the store, backchange
        // would become 25.
        program.storeText("backchange", "25");  // would be read by a load
        Aboutform& about = program.forms->about();
        about.show();
        QTest::mouseClick(about.okaybut, Qt::LeftButton);
        QVERIFY(!about.isVisible());
        // Backchange still 5 and the stored 25 left alone show the box neither loads nor saves,
        // and it plays no thanks sound.
        QCOMPARE(program.module1.settings.backchange, qint16(5));
        QCOMPARE(program.storedText("backchange"), QStringLiteral("25"));
        QVERIFY(program.audio.filesPlayed("playdonate").isEmpty());
    }
};

// QTEST_MAIN makes the application object and runs each private slot in turn, with each _data slot
// filling the rows of its test.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
