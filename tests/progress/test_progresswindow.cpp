// The parents' view of the answers: what the window shows after a child has
// played, read as a screen reader reads it; the parent's choices in it; where
// it is offered (not while locked); and that the game's clicks reach the book
// and none of it reaches the settings.
#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/tables.h"
#include "game/game.h"
#include "pictures/transitionpicture.h"
#include "progress/progresskeeper.h"
#include "support/confusingchild.h"
#include "support/gamerig.h"
#include "timing/timer.h"
#include "ui/forms.h"
#include "ui/mainform/mainform.h"
#include "ui/progressform/progressform.h"
#include "ui/selectform/selectform.h"

using namespace qv;
using qvtest::GameRig;
using qvtest::GameTable;

namespace {

QByteArray readAll(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QString times(int count) {
    return count == 1 ? QStringLiteral("1 time") : QStringLiteral("%1 times").arg(count);
}

// What a screen reader reads for the four counting cells of a colour's row.
QStringList spokenRow(const QString& colour, const Tally& recent, const Tally& ever) {
    QStringList cells;
    for (const auto& [tally, when] : {std::pair{recent, QStringLiteral("in the last 7 days")},
                                      std::pair{ever, QStringLiteral("over all time")}}) {
        cells << QStringLiteral("%1: asked %2 %3").arg(colour, times(tally.asked), when);
        cells << (tally.asked == 0 ? QStringLiteral("%1: not asked %2").arg(colour, when)
                                   : QStringLiteral("%1: %2 % right at the first try %3")
                                         .arg(colour)
                                         .arg(qRound(100.0 * tally.right / tally.asked))
                                         .arg(when));
    }
    return cells;
}

Tally minus(const Tally& a, const Tally& b) {
    return {a.asked - b.asked, a.right - b.right};
}

// The colour game at its table, its first answers kept in a file of its own,
// and a child to play it.
struct ColourGame {
    explicit ColourGame(quint64 seed) : table(QStringLiteral("playcolors"), seed) {
        QObject::connect(&table.game, &Game::firstAnswer, &keeper, &ProgressKeeper::answered);
    }
    QTemporaryDir dir;
    GameTable table;
    ProgressKeeper keeper{table.clock, ProgressFile(dir.filePath("progress.json"))};
    qvtest::ConfusingChild child{table};
};

// The one progress window on screen, if any.
progressform* shownProgressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<progressform*>(window); form && form->isVisible())
            return form;
    }
    return nullptr;
}

}  // namespace

class TestProgressWindow : public QObject {
    Q_OBJECT

private slots:
    // A child who takes orange for red plays twenty questions, and ten days
    // later thirty more. The window shows its counts per colour for the last
    // seven days (the thirty) and for all time (the fifty), cell by cell as a
    // screen reader reads them, and its mix-ups first among the mix-ups.
    void tablesShowWhatTheChildDid() {
        ColourGame played(31);
        GameTable& table = played.table;
        ProgressKeeper& keeper = played.keeper;
        qvtest::ConfusingChild& child = played.child;
        QVERIFY(child.answer(20));
        const QMap<QString, Tally> earlier = child.asked;
        table.game.leaveFor(Game::Dialog::New);
        table.clock.advance(10 * 24 * 3'600'000LL);
        table.game.backFromNew();
        QVERIFY(child.answer(30));
        const int orangeForRed = child.mixUps.value({"red", "orange"});
        const int redForOrange = child.mixUps.value({"orange", "red"});
        QVERIFY2(orangeForRed + redForOrange >= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(orangeForRed).arg(redForOrange)));
        if (const QByteArray out = qgetenv("QUORVEL_PROGRESS_SESSION_OUT"); !out.isEmpty()) {
            // For a look at the window in the real program.
            keeper.save();
            QFile::remove(QString::fromLocal8Bit(out));
            QVERIFY(QFile::copy(keeper.file().path(), QString::fromLocal8Bit(out)));
        }

        progressform window(keeper, QStringLiteral(QUORVEL_PROGRAM_DIR),
                            table.module1.settings.shapedirectory);
        auto* colours = window.findChild<QTableWidget*>(QStringLiteral("colourtable"));
        QVERIFY(colours);
        QAccessibleInterface* tableSeen = QAccessible::queryAccessibleInterface(colours);
        QCOMPARE(tableSeen->role(), QAccessible::Table);
        QCOMPARE(tableSeen->text(QAccessible::Name), QStringLiteral("Colors"));
        QAccessibleTableInterface* cells = tableSeen->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 11);
        QCOMPARE(cells->columnCount(), 5);
        QStringList headers;
        for (int column = 0; column < 5; ++column)
            headers << cells->columnDescription(column).simplified();
        QCOMPARE(headers, QStringList({"Color", "Asked last 7 days", "Right first try last 7 days",
                                       "Asked all time", "Right first try all time"}));

        int askedRecently = 0;
        int askedEver = 0;
        for (int row = 0; row < 11; ++row) {
            const QString colour = kColorNames[size_t(row)];
            QAccessibleInterface* name = cells->cellAt(row, 0);
            QCOMPARE(name->text(QAccessible::Name), colour.at(0).toUpper() + colour.mid(1));
            QVERIFY2(!colours->item(row, 0)->icon().isNull(), qPrintable(colour));
            const Tally ever = child.asked.value(colour);
            const Tally recent = minus(ever, earlier.value(colour));
            QStringList spoken;
            for (int column = 1; column < 5; ++column)
                spoken << cells->cellAt(row, column)->text(QAccessible::Name);
            QCOMPARE(spoken, spokenRow(colour, recent, ever));
            askedRecently += recent.asked;
            askedEver += ever.asked;
        }
        QCOMPARE(askedRecently, 30);
        QCOMPARE(askedEver, 50);

        // The shapes were never asked.
        auto* shapes = window.findChild<QTableWidget*>(QStringLiteral("shapetable"));
        QAccessibleTableInterface* shapeCells =
            QAccessible::queryAccessibleInterface(shapes)->tableInterface();
        QCOMPARE(shapeCells->rowCount(), 10);
        QCOMPARE(shapeCells->cellAt(9, 0)->text(QAccessible::Name), QStringLiteral("Triangle"));
        QCOMPARE(shapeCells->cellAt(9, 4)->text(QAccessible::Name),
                 QStringLiteral("triangle: not asked over all time"));
        QCOMPARE(shapes->item(9, 4)->text(), QStringLiteral("–"));

        QStringList expectedMixUps;
        for (const auto& [pair, count] :
             {std::pair{QStringLiteral("red taken for orange"), redForOrange},
              std::pair{QStringLiteral("orange taken for red"), orangeForRed}})
            if (count > 0)
                expectedMixUps << pair + ": " + times(count);
        if (orangeForRed > redForOrange)
            std::reverse(expectedMixUps.begin(), expectedMixUps.end());
        const QString mixUps = window.findChild<QLabel*>(QStringLiteral("mixups"))->text();
        QCOMPARE(mixUps.split('\n'), expectedMixUps);
    }

    // "Keep track of answers" and "Forget all answers", each written to the
    // progress file at once; forgetting asks first, and keeps the choice.
    void parentsChoices() {
        ColourGame played(32);
        GameTable& table = played.table;
        ProgressKeeper& keeper = played.keeper;
        qvtest::ConfusingChild& child = played.child;
        QVERIFY(child.answer(12));
        keeper.save();
        const ProgressBook before = keeper.book();

        progressform window(keeper, QStringLiteral(QUORVEL_PROGRAM_DIR),
                            table.module1.settings.shapedirectory);
        window.show();
        auto* keep = window.findChild<QCheckBox*>(QStringLiteral("keeptrackcheck"));
        QVERIFY(keep->isChecked());
        keep->click();
        QVERIFY(!keeper.book().keepTrack());
        QVERIFY(!ProgressFile(keeper.file().path()).load().keepTrack());
        // Not kept now: the next questions leave the book as it is.
        QVERIFY(child.answer(3));
        QCOMPARE(keeper.book().allTime(true), before.allTime(true));

        auto* forget = window.findChild<QPushButton*>(QStringLiteral("forgetbut"));
        auto* confirm = window.findChild<QMessageBox*>(QStringLiteral("forgetconfirm"));
        forget->click();
        QTRY_VERIFY(confirm->isVisible());
        QCOMPARE(confirm->defaultButton()->objectName(), QStringLiteral("forgetno"));
        confirm->findChild<QPushButton*>(QStringLiteral("forgetno"))->click();
        QTRY_VERIFY(!confirm->isVisible());
        QCOMPARE(keeper.book().allTime(true), before.allTime(true));

        forget->click();
        QTRY_VERIFY(confirm->isVisible());
        confirm->findChild<QPushButton*>(QStringLiteral("forgetyes"))->click();
        QTRY_VERIFY(!confirm->isVisible());
        QVERIFY(keeper.book().allTime(true).isEmpty());
        const ProgressBook onDisk = ProgressFile(keeper.file().path()).load();
        QVERIFY(onDisk.days().empty());
        QVERIFY(!onDisk.keepTrack());
        auto* colours = window.findChild<QTableWidget*>(QStringLiteral("colourtable"));
        for (int row = 0; row < colours->rowCount(); ++row) {
            QCOMPARE(colours->item(row, 3)->text(), QStringLiteral("0"));
            QCOMPARE(colours->item(row, 4)->text(), QStringLiteral("–"));
        }
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("mixups"))->text(),
                 QStringLiteral("No mix-ups so far."));
        QVERIFY(!keep->isChecked());
    }

    // Offered in both windows with a menu bar, pausing the game while it is
    // open; never while locked, neither listed nor by its shortcut. Nothing
    // of it touches the settings file.
    // The keys of a dialog: Return presses the button with the focus, or
    // else Close; Escape closes.
    void keysOfADialog_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("asksToForget");
        QTest::newRow("Return in the colours")
            << "colourtable" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Enter on Keep track")
            << "keeptrackcheck" << int(Qt::Key_Enter) << true << false;
        QTest::newRow("Return on Forget") << "forgetbut" << int(Qt::Key_Return) << false << true;
        QTest::newRow("Return on Close") << "closebut" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Escape on Forget") << "forgetbut" << int(Qt::Key_Escape) << true << false;
    }
    void keysOfADialog() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(bool, asksToForget);
        ColourGame played(9);
        QVERIFY(played.child.answer(5));
        const ProgressBook before = played.keeper.book();
        progressform window(played.keeper, QStringLiteral(QUORVEL_PROGRAM_DIR),
                            played.table.module1.settings.shapedirectory);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* focused = window.findChild<QWidget*>(focus);
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());

        QTest::keyClick(focused, Qt::Key(key));
        QTRY_COMPARE(!window.isVisible(), closes);
        auto* confirm = window.findChild<QMessageBox*>(QStringLiteral("forgetconfirm"));
        QTRY_COMPARE(confirm->isVisible(), asksToForget);
        // Nothing is forgotten, and keep-track stays, without the parent's word.
        QVERIFY(played.keeper.book() == before);
        QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("keeptrackcheck"))->isChecked());
    }

    // The window fits what room the screen leaves: whole tables where they
    // fit; tables that scroll up and down, and only up and down, when the
    // window would be too tall; sideways too when it would also be too wide.
    void fitsTheRoom_data() {
        QTest::addColumn<QSize>("tooLargeBy");
        QTest::addColumn<bool>("tooShort");
        QTest::addColumn<bool>("tooNarrow");
        QTest::newRow("room to spare") << QSize(-100, -100) << false << false;
        QTest::newRow("too short") << QSize(-60, 150) << true << false;
        QTest::newRow("too short and too narrow") << QSize(200, 150) << true << true;
    }
    void fitsTheRoom() {
        QFETCH(QSize, tooLargeBy);
        QFETCH(bool, tooShort);
        QFETCH(bool, tooNarrow);
        ColourGame played(7);
        QVERIFY(played.child.answer(12));
        progressform window(played.keeper, QStringLiteral(QUORVEL_PROGRAM_DIR),
                            played.table.module1.settings.shapedirectory);
        window.fitTables(QSize());
        const QSize whole = window.size();
        const QSize room = whole - tooLargeBy;
        window.fitTables(room);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY2(window.width() <= room.width() && window.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(room.width())
                                .arg(room.height())));
        if (!tooShort && !tooNarrow)
            QCOMPARE(window.size(), whole);
        for (const char* name : {"colourtable", "shapetable"}) {
            auto* table = window.findChild<QTableWidget*>(QLatin1String(name));
            QCOMPARE(table->verticalScrollBar()->maximum() > 0, tooShort);
            QCOMPARE(table->horizontalScrollBar()->maximum() > 0, tooNarrow);
        }
    }

    void offeredToParentsOnly_data() {
        QTest::addColumn<bool>("game");
        QTest::addColumn<bool>("locked");
        for (bool game : {true, false})
            for (bool locked : {false, true})
                QTest::addRow("%s%s", game ? "game window" : "selection screen",
                              locked ? ", locked" : "")
                    << game << locked;
    }
    void offeredToParentsOnly() {
        QFETCH(bool, game);
        QFETCH(bool, locked);
        GameRig rig(GameRig::withoutMusic({}), GameRig::Library::Fixture);
        rig.program.startWith(StartOptions{QString(), false, locked});
        const QByteArray settings = readAll(rig.program.store.fileFor(kApplicationName));
        QVERIFY(!settings.isEmpty());
        QAction* item = nullptr;
        if (game) {
            rig.open("playcolors");
            rig.program.clock.advance(8000);
            item = rig.action("progressmenu");
            QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
            QVERIFY(rig.menu("Helpmenu")->actions().contains(item));
        } else {
            rig.program.forms->select().showAsWindow();
            item = rig.program.forms->select().Progressmnu;
            QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
            QVERIFY(rig.program.forms->select().menuBar()->actions().contains(item));
        }
        QCOMPARE(item->isVisible(), !locked);
        QCOMPARE(item->isEnabled(), !locked);
        if (locked) {
            // Even asked for directly, the lock shows nothing.
            rig.program.forms->showProgress(nullptr);
            QCOMPARE(shownProgressWindow(), nullptr);
            return;
        }

        bool shown = false;
        bool gamePaused = false;
        const auto useTheWindow = [&] {
            progressform* window = shownProgressWindow();
            shown = window != nullptr;
            gamePaused = !rig.game().Timer1->enabled() && !rig.game().playgametimer->enabled() &&
                         !rig.answers()[0]->isVisible();
            if (!window)
                return;
            // The parent's choices write the progress file, not the settings.
            window->findChild<QCheckBox*>(QStringLiteral("keeptrackcheck"))->click();
            window->findChild<QPushButton*>(QStringLiteral("forgetbut"))->click();
            window->findChild<QMessageBox*>(QStringLiteral("forgetconfirm"))
                ->findChild<QPushButton*>(QStringLiteral("forgetyes"))
                ->click();
            window->close();
        };
        if (game) {
            qvtest::whenDialogOpens(useTheWindow);
            rig.useMenu("progressmenu");
            QVERIFY(gamePaused);
            // Back: the activity starts again.
            rig.program.clock.advance(8000);
            QVERIFY(rig.answers()[0]->isVisible());
        } else {
            // The item's command is queued: the window opens after it.
            item->trigger();
            qvtest::whenDialogOpens(useTheWindow);
            QTRY_VERIFY(shown);
        }
        QVERIFY(shown);
        QCOMPARE(shownProgressWindow(), nullptr);
        QVERIFY(!rig.program.progress.book().keepTrack());
        QVERIFY(!ProgressFile(rig.program.progress.file().path()).load().keepTrack());
        QCOMPARE(readAll(rig.program.store.fileFor(kApplicationName)), settings);
    }

    // The game's first answers reach the keeper whenever it was given.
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
