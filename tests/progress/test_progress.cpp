// What is kept of the child's answers for a parent: the first answers the
// game reports, the counts per day and item, their file (whole, atomic, set
// aside when damaged) and its size after a year; and that none of it touches
// the settings.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <random>

#include "app/module1.h"
#include "app/settingsstore.h"
#include "catalogue/tables.h"
#include "game/game.h"
#include "progress/progressfile.h"
#include "progress/progressjson.h"
#include "progress/progresskeeper.h"
#include "support/gametable.h"
#include "support/programprocess.h"
#include "twobooks.h"

using namespace qv;
using qvtest::GameTable;
using qvtest::VirtualClock;

namespace {

// The program's warnings while one lives, as "category: text".
class CapturedWarnings {
public:
    CapturedWarnings() : previous_(qInstallMessageHandler(&CapturedWarnings::take)) {
        active_ = this;
    }
    ~CapturedWarnings() {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    QStringList lines;

private:
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && active_)
            active_->lines << QString::fromLatin1(context.category) + ": " + text;
    }
    static inline CapturedWarnings* active_ = nullptr;
    QtMessageHandler previous_;
};

QDate localDate(qint64 wallClockMs) {
    return QDateTime::fromMSecsSinceEpoch(wallClockMs).date();
}

// "blue 2/1, red 1/1": asked, then right at the first try.
QString describe(const QMap<QString, Tally>& tallies) {
    QStringList parts;
    for (auto it = tallies.cbegin(); it != tallies.cend(); ++it)
        parts << QStringLiteral("%1 %2/%3").arg(it.key()).arg(it->asked).arg(it->right);
    return parts.join(", ");
}

// "c red>blue 2, s sta>tri 1"
QString describe(const QList<MixUp>& mixUps) {
    QStringList parts;
    for (const MixUp& m : mixUps)
        parts << QStringLiteral("%1 %2>%3 %4")
                     .arg(m.colours ? 'c' : 's')
                     .arg(m.asked, m.picked)
                     .arg(m.count);
    return parts.join(", ");
}

QByteArray readAll(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return QDir().mkpath(QFileInfo(path).path()) && out.open(QIODevice::WriteOnly) &&
           out.write(bytes) == bytes.size();
}

// A progress file of one day, 2026-12-11, written as day.
QByteArray oneDay(const QByteArray& day) {
    return R"({"format":1,"keepTrack":true,"days":{"2026-12-11":)" + day + "}}";
}

QStringList setAsideBeside(const QString& path) {
    return QFileInfo(path).dir().entryList({QFileInfo(path).fileName() + ".damaged-*"},
                                           QDir::Files | QDir::Dirs);
}

}  // namespace

class TestProgress : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    QString dataHome_;
    QString settingsFile_;
    QByteArray settingsBytes_;

    QString progressPath() const { return ProgressFile::forCurrentUser().path(); }

private slots:
    // The user's folders are the test's own, with a settings file in place,
    // which nothing here may touch.
    void initTestCase() {
        QVERIFY(home_.isValid());
        dataHome_ = home_.filePath("data");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath("config")));
        SettingsStore store = SettingsStore::forCurrentUser();
        Settings settings;
        loadsettings(settings, store);
        savesettings(settings, store);
        settingsFile_ = store.fileFor(kApplicationName);
        settingsBytes_ = readAll(settingsFile_);
        QVERIFY(!settingsBytes_.isEmpty());
    }
    void init() { QDir(dataHome_).removeRecursively(); }

    void fileIsAmongTheUsersData() {
        QCOMPARE(progressPath(), dataHome_ + "/quorvellearning/progress.json");
    }

    // Counting in the book: per item and day, mix-ups apart, unknown names
    // kept out. Each answer is "day kind asked picked", days counted from
    // 2026-06-10 ("none": no valid date); the last two days are days 2 and 3.
    void bookCounts_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("allColours");
        QTest::addColumn<QString>("allShapes");
        QTest::addColumn<QString>("lastTwoDaysColours");
        QTest::addColumn<QString>("mixUps");
        QTest::newRow("nothing") << QStringList() << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("one right") << QStringList{"3 c red red"} << "red 1/1"
                                   << ""
                                   << "red 1/1"
                                   << "";
        QTest::newRow("one wrong") << QStringList{"3 c red blue"} << "red 1/0"
                                   << ""
                                   << "red 1/0"
                                   << "c red>blue 1";
        QTest::newRow("unknown names kept out")
            << QStringList{"3 c red sta", "3 s circle cir", "3 c mauve red", "3 s sta red",
                           "none c red red"}
            << ""
            << ""
            << ""
            << "";
        QTest::newRow("shapes apart from colours")
            << QStringList{"3 s sta tri", "3 c red red", "3 s tri tri"} << "red 1/1"
            << "sta 1/0, tri 1/1"
            << "red 1/1"
            << "s sta>tri 1";
        QTest::newRow("days outside the window")
            << QStringList{"0 c red red", "1 c red blue", "2 c blue blue", "3 c blue red",
                           "4 c blue blue"}
            << "blue 3/2, red 2/1"
            << ""
            << "blue 2/1"
            << "c blue>red 1, c red>blue 1";
        QTest::newRow("mix-ups most frequent first, at most three")
            << QStringList{"3 c red blue", "3 c green red", "2 c red blue", "0 s sta tri",
                           "1 s oval cir", "1 s oval cir",  "1 s oval cir"}
            << "green 1/0, red 2/0"
            << "oval 3/0, sta 1/0"
            << "green 1/0, red 2/0"
            << "s oval>cir 3, c red>blue 2, s sta>tri 1";
    }
    void bookCounts() {
        QFETCH(QStringList, answers);
        QFETCH(QString, allColours);
        QFETCH(QString, allShapes);
        QFETCH(QString, lastTwoDaysColours);
        QFETCH(QString, mixUps);
        const QDate first(2026, 6, 10);
        ProgressBook book;
        for (const QString& answer : answers) {
            const QStringList parts = answer.split(' ');
            const QDate day = parts[0] == "none" ? QDate() : first.addDays(parts[0].toInt());
            const bool recorded = book.record(day, parts[1] == "c", parts[2], parts[3]);
            QCOMPARE(recorded, day.isValid() && ProgressBook::knows(parts[1] == "c", parts[2]) &&
                                   ProgressBook::knows(parts[1] == "c", parts[3]));
        }
        QCOMPARE(describe(book.allTime(true)), allColours);
        QCOMPARE(describe(book.allTime(false)), allShapes);
        QCOMPARE(describe(book.lastDays(true, first.addDays(3), 2)), lastTwoDaysColours);
        QCOMPARE(describe(book.topMixUps(3)), mixUps);
        // Written and read back, the book is the same.
        const auto back = progressFromJson(progressToJson(book));
        QVERIFY(back);
        QVERIFY(*back == book);
    }

    void forgettingKeepsTheChoice() {
        ProgressBook book;
        book.setKeepTrack(false);
        book.record(QDate(2026, 1, 1), true, "red", "blue");
        book.forget();
        QVERIFY(book.days().empty());
        QVERIFY(book.topMixUps(5).isEmpty());
        QVERIFY(!book.keepTrack());
        QVERIFY(ProgressBook().keepTrack());
    }

    // The file a parent can read: one line per day.
    void fileFormat() {
        ProgressBook book;
        book.record(QDate(2026, 12, 11), true, "red", "red");
        book.record(QDate(2026, 12, 11), true, "red", "blue");
        book.record(QDate(2026, 12, 12), false, "sta", "sta");
        book.record(QDate(2026, 12, 12), true, "green", "green");
        QCOMPARE(progressToJson(book),
                 QByteArray("{\n"
                            " \"format\": 1,\n"
                            " \"keepTrack\": true,\n"
                            " \"days\": {\n"
                            "  \"2026-12-11\": {\"colours\":{\"red\":[2,1,{\"blue\":1}]}},\n"
                            "  \"2026-12-12\": {\"colours\":{\"green\":[1,1]},"
                            "\"shapes\":{\"sta\":[1,1]}}\n"
                            " }\n"
                            "}\n"));
        book.forget();
        book.setKeepTrack(false);
        QCOMPARE(progressToJson(book),
                 QByteArray("{\n \"format\": 1,\n \"keepTrack\": false,\n \"days\": {}\n}\n"));
    }

    // A child at the play activities with no window, on the virtual clock,
    // through an evening and the next one: each question's first answer is
    // counted on its day; later clicks on the same question, questions
    // rebuilt unanswered (keys with "keyboard", New) and the learn
    // activities are not.
    void firstAnswersAreCountedPerItemAndDay_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("changePictures");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("play colours, timer") << "playcolors"
                                             << "timer" << quint64(21);
        QTest::newRow("play shapes, timer") << "playshapes"
                                            << "timer" << quint64(22);
        QTest::newRow("play colours, keyboard") << "playcolors"
                                                << "keyboard" << quint64(23);
        QTest::newRow("play shapes, keyboard") << "playshapes"
                                               << "keyboard" << quint64(24);
        QTest::newRow("learn colours") << "learncolors"
                                       << "timer" << quint64(25);
        QTest::newRow("learn shapes") << "learnshapes"
                                      << "keyboard" << quint64(26);
    }
    void firstAnswersAreCountedPerItemAndDay() {
        QFETCH(QString, mode);
        QFETCH(QString, changePictures);
        QFETCH(quint64, seed);
        Settings settings = qvtest::tableSettings();
        settings.howtochangepictures = changePictures;
        GameTable table(mode, seed, settings);
        Game& game = table.game;
        qvtest::RecordingView& view = table.view;
        VirtualClock& clock = table.clock;
        const bool colours = mode == QLatin1String("playcolors");
        const bool playing = colours || mode == QLatin1String("playshapes");

        ProgressKeeper keeper(clock, ProgressFile::forCurrentUser());
        QObject::connect(&game, &Game::firstAnswer, &keeper, &ProgressKeeper::answered);
        // What the game had done when it reported an answer.
        qint64 reportedAt = -1;
        qsizetype answerSoundsWhenReported = -1;
        QObject::connect(&game, &Game::firstAnswer, [&] {
            reportedAt = clock.nowMs();
            answerSoundsWhenReported = table.audio.entriesFor("answerplay").size();
        });
        QSignalSpy reports(&game, &Game::firstAnswer);

        std::mt19937 child(seed);
        const auto upTo = [&child](int n) {
            return std::uniform_int_distribution<>(0, n - 1)(child);
        };
        ProgressBook expected;
        // Questions opened so far; those up to answeredUpTo have had their first answer.
        qsizetype answeredUpTo = 0;
        int laterClicks = 0;
        const auto playUntil = [&](qint64 endMs) {
            while (clock.nowMs() < endMs) {
                clock.advance(upTo(3000));
                const int action = upTo(100);
                if (action < 60 && view.answersEnabled) {
                    const int picked = upTo(4);
                    const QString pickedName = colours ? game.picturecolors[size_t(picked)]
                                                       : game.pictureshapes[size_t(picked)];
                    const bool first = view.opened.size() > answeredUpTo;
                    const qint64 clickedAt = clock.nowMs();
                    const qsizetype soundsBefore = table.audio.entriesFor("answerplay").size();
                    const qsizetype reportsBefore = reports.size();
                    if (first) {
                        expected.record(localDate(clock.wallClockMs()), colours, game.lastquestion,
                                        pickedName);
                        answeredUpTo = view.opened.size();
                    } else {
                        ++laterClicks;
                    }
                    game.answerClicked(picked);
                    QCOMPARE(reports.size(), reportsBefore + (first ? 1 : 0));
                    if (first) {
                        // Reported before the answer was judged: no time had
                        // passed and no feedback had been played.
                        QCOMPARE(reportedAt, clickedAt);
                        QCOMPARE(answerSoundsWhenReported, soundsBefore);
                    }
                } else if (action < 85) {
                    game.Form_KeyPress();
                } else if (action < 88) {
                    game.leaveFor(Game::Dialog::New);
                    clock.advance(upTo(5000));
                    game.backFromNew();
                }
            }
        };
        // Two evenings of three hours, twenty hours apart: whatever the time
        // zone, they span two dates at least.
        playUntil(3 * 3'600'000);
        clock.advance(20 * 3'600'000);
        playUntil(26 * 3'600'000);
        keeper.save();

        QVERIFY(keeper.book() == expected);
        if (!playing) {
            QCOMPARE(reports.size(), 0);
            QVERIFY(expected.days().empty());
            // Nothing to keep: no file is made.
            QVERIFY(!QFile::exists(progressPath()));
            return;
        }
        QVERIFY2(expected.days().size() >= 2, qPrintable(progressToJson(expected)));
        int firstAnswers = 0;
        for (const Tally& tally : expected.allTime(colours))
            firstAnswers += tally.asked;
        QCOMPARE(reports.size(), firstAnswers);
        QVERIFY2(firstAnswers > 200, qPrintable(QString::number(firstAnswers)));
        QVERIFY2(laterClicks > 50, qPrintable(QString::number(laterClicks)));
        // Some questions went unanswered: rebuilt by a key or by New.
        QVERIFY(view.opened.size() > firstAnswers);
        QVERIFY(expected.allTime(!colours).isEmpty());
        QVERIFY(!expected.topMixUps(1).isEmpty());
        // On disk, the same.
        QVERIFY(ProgressFile::forCurrentUser().load() == expected);
    }

    // While a child plays the book is written a minute after the first answer
    // not yet on disk, on the clock the game runs on, not at every answer.
    void savesAtMostOnceAMinute() {
        VirtualClock clock;
        const QString path = progressPath();
        ProgressKeeper keeper(clock, ProgressFile(path));
        const auto onDisk = [&path] {
            return ProgressFile(path).load().allTime(true).value("red").asked;
        };
        keeper.answered(true, "red", "red");
        clock.advance(ProgressKeeper::kSaveDelayMs - 1);
        QVERIFY(!QFile::exists(path));
        clock.advance(1);
        QCOMPARE(onDisk(), 1);
        keeper.answered(true, "red", "blue");
        clock.advance(ProgressKeeper::kSaveDelayMs / 2);
        keeper.answered(true, "red", "red");
        QCOMPARE(onDisk(), 1);
        clock.advance(ProgressKeeper::kSaveDelayMs / 2);
        QCOMPARE(onDisk(), 3);
        // Nothing new: nothing is written.
        QVERIFY(QFile::remove(path));
        clock.advance(10 * ProgressKeeper::kSaveDelayMs);
        keeper.save();
        QVERIFY(!QFile::exists(path));
        // The program ending writes at once.
        keeper.answered(true, "red", "red");
        keeper.save();
        QCOMPARE(onDisk(), 4);
        QCOMPARE(clock.pendingCount(), 0);
        // Not keeping track: the choice is written, the answers are not kept.
        keeper.setKeepTrack(false);
        QVERIFY(!ProgressFile(path).load().keepTrack());
        keeper.answered(true, "red", "red");
        clock.advance(ProgressKeeper::kSaveDelayMs);
        keeper.save();
        QCOMPARE(onDisk(), 4);
        keeper.forget();
        QCOMPARE(onDisk(), 0);
    }

    // A file that cannot be read as progress is moved aside, as it was, and
    // the book starts afresh with one warning; the next save makes a good file.
    void damagedFileIsSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folder");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not JSON") << QByteArray("red=3\n") << false;
        QTest::newRow("cut short") << QByteArray(
                                          "{\n \"format\": 1,\n \"keepTrack\": true,\n "
                                          "\"days\": {\n  \"2026-12-11\": {\"colours\":{")
                                   << false;
        QTest::newRow("bytes that are no text") << QByteArray("\xff\xfe\0\x80{}", 6) << false;
        QTest::newRow("a list") << QByteArray("[1, 2]") << false;
        QTest::newRow("another format")
            << QByteArray(R"({"format": 2, "keepTrack": true, "days": {}})") << false;
        QTest::newRow("keepTrack not a choice")
            << QByteArray(R"({"format": 1, "keepTrack": "yes", "days": {}})") << false;
        QTest::newRow("not a date")
            << QByteArray(R"({"format": 1, "keepTrack": true, "days": {"2026-13-40": {}}})")
            << false;
        QTest::newRow("unknown colour") << oneDay(R"({"colours":{"mauve":[1,1]}})") << false;
        QTest::newRow("shape among colours") << oneDay(R"({"colours":{"sta":[1,1]}})") << false;
        QTest::newRow("negative count") << oneDay(R"({"shapes":{"sta":[-1,0]}})") << false;
        QTest::newRow("more right than asked") << oneDay(R"({"shapes":{"sta":[1,2]}})") << false;
        QTest::newRow("mix-up not a count")
            << oneDay(R"({"shapes":{"sta":[1,0,{"tri":0.5}]}})") << false;
        QTest::newRow("mixed up with itself")
            << oneDay(R"({"shapes":{"sta":[1,0,{"sta":1}]}})") << false;
        QTest::newRow("more mix-ups than wrong answers")
            << oneDay(R"({"shapes":{"sta":[3,1,{"tri":1,"cir":2}]}})") << false;
        QTest::newRow("too long an entry")
            << oneDay(R"({"shapes":{"sta":[3,1,{"tri":1},4]}})") << false;
        QTest::newRow("unknown entry")
            << QByteArray(R"({"format":1,"keepTrack":true,"days":{},"child":"Ann"})") << false;
        QTest::newRow("a folder in its place") << QByteArray() << true;
    }
    void damagedFileIsSetAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folder);
        const QString path = progressPath();
        if (folder)
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(writeAll(path, bytes));

        CapturedWarnings warnings;
        VirtualClock clock;
        ProgressKeeper keeper(clock, ProgressFile(path));
        QVERIFY(keeper.book() == ProgressBook());
        QCOMPARE(warnings.lines.size(), 1);
        const QStringList aside = setAsideBeside(path);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(warnings.lines[0].startsWith("quorvel: ") && warnings.lines[0].contains(path) &&
                     warnings.lines[0].contains(aside[0]),
                 qPrintable(warnings.lines[0]));
        QVERIFY(!QFileInfo::exists(path));
        const QString asidePath = QFileInfo(path).dir().filePath(aside[0]);
        QCOMPARE(QFileInfo(asidePath).isDir(), folder);
        if (!folder)
            QCOMPARE(readAll(asidePath), bytes);

        keeper.answered(false, "sta", "tri");
        keeper.save();
        QCOMPARE(ProgressFile(path).load().allTime(false).value("sta"), (Tally{1, 0}));
        QCOMPARE(warnings.lines.size(), 1);
    }

    // A folder that cannot be written is a warning, and the answers stay in
    // memory to be written later.
    void unwritableFolderIsAWarning() {
        QVERIFY(writeAll(dataHome_ + "/quorvellearning", "a file where the folder should be"));
        CapturedWarnings warnings;
        VirtualClock clock;
        ProgressKeeper keeper(clock, ProgressFile::forCurrentUser());
        keeper.answered(true, "red", "red");
        clock.advance(ProgressKeeper::kSaveDelayMs);
        keeper.save();
        QCOMPARE(warnings.lines.size(), 2);
        QVERIFY2(warnings.lines[0].startsWith("quorvel: ") &&
                     warnings.lines[0].contains("could not be written"),
                 qPrintable(warnings.lines[0]));
        QCOMPARE(keeper.book().allTime(true).value("red"), (Tally{1, 1}));
        // Once the folder can be made, the next save writes what was kept.
        QVERIFY(QFile::remove(dataHome_ + "/quorvellearning"));
        keeper.save();
        QCOMPARE(ProgressFile::forCurrentUser().load().allTime(true).value("red"), (Tally{1, 1}));
    }

    // A program killed in the middle of saving leaves the earlier book or
    // the new one, whole.
    void killedWhileSavingLeavesOneWholeBook() {
        QTemporaryDir dir;
        const QString path = dir.filePath("progress.json");
        const int days = 400;
        const auto [first, second] = twoBooks(days);
        QVERIFY(ProgressFile(path).save(first));
        QRandomGenerator random(7);
        QSet<int> seen;
        const int kKills = qEnvironmentVariableIntValue("QV_KILLS") ?: 200;
        for (int kill = 0; kill < kKills || (seen.size() < 2 && kill < 10 * kKills); ++kill) {
            QProcess writer;
            writer.start(PROGRESS_WRITER, {path, QString::number(days)});
            QVERIFY(writer.waitForReadyRead(10'000));
            QTest::qSleep(random.bounded(30));
            writer.kill();
            QVERIFY(writer.waitForFinished(10'000));
            QString why;
            const auto book = progressFromJson(readAll(path), &why);
            QVERIFY2(book, qPrintable(why));
            QVERIFY(*book == first || *book == second);
            seen << (*book == first ? 1 : 2);
        }
        // Both books were caught on disk, so the kills did land mid-run.
        QCOMPARE(seen.size(), 2);
    }

    // A year of play, forty questions a day, stays a small file.
    void aYearStaysSmall() {
        ProgressBook book;
        std::mt19937 child(365);
        const QDate first(2026, 1, 1);
        for (int day = 0; day < 365; ++day) {
            for (int question = 0; question < 40; ++question) {
                const bool colours = question % 2;
                const auto& names = colours
                                        ? QList<QString>(kColorNames.begin(), kColorNames.end())
                                        : QList<QString>(kShapeStems.begin(), kShapeStems.end());
                const auto pick = [&] {
                    return names[std::uniform_int_distribution<qsizetype>(0,
                                                                          names.size() - 1)(child)];
                };
                const QString asked = pick();
                // Right more often as the year goes on.
                const bool right = std::uniform_int_distribution<>(0, 364)(child) < 120 + day / 2;
                QVERIFY(book.record(first.addDays(day), colours, asked, right ? asked : pick()));
            }
        }
        const QString path = progressPath();
        QVERIFY(ProgressFile(path).save(book));
        const qint64 size = QFileInfo(path).size();
        qInfo("A year of play, 365 days of 40 questions: %lld bytes (%.1f KiB)", size,
              size / 1024.0);
        QVERIFY2(size < 200 * 1024, qPrintable(QString::number(size)));
        QVERIFY(ProgressFile(path).load() == book);
    }

    // The real program: a damaged file is set aside at start with its
    // warning, and SIGTERM ends it through its event loop (where the book is
    // saved), as a normal end; locked too, where no window may close.
    void programSetsAsideAndEndsOnTermination_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("playing") << QStringList{"--activity", "playcolors"};
        QTest::newRow("locked") << QStringList{"--lock", "--activity", "playshapes"};
    }
    void programSetsAsideAndEndsOnTermination() {
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        QVERIFY(qvtest::writeStoreIn(home.path(), qvtest::kStoredDefaults));
        const QString path = home.filePath(".local/share/quorvellearning/progress.json");
        QVERIFY(writeAll(path, "not progress"));
        QProcess program;
        program.setProcessEnvironment(qvtest::programEnvironment(home.path()));
        program.start(QStringLiteral(QUORVEL_PROGRAM_DIR "/quorvellearning"), arguments);
        QVERIFY(program.waitForStarted());
        // Until the program takes SIGTERM itself, as its status says.
        const QString status = QStringLiteral("/proc/%1/status").arg(program.processId());
        const auto catchesTerm = [&status] {
            for (const QByteArray& line : readAll(status).split('\n')) {
                if (line.startsWith("SigCgt:"))
                    return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
            }
            return 0ULL;
        };
        QTRY_VERIFY_WITH_TIMEOUT(catchesTerm(), 20'000);
        program.terminate();
        QVERIFY(program.waitForFinished(20'000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains("progress starts afresh"), qPrintable(errors));
        QCOMPARE(setAsideBeside(path).size(), 1);
        QCOMPARE(readAll(qvtest::storeFileIn(home.path())), qvtest::kStoredDefaults);
    }

    // None of the above touched the settings file.
    void cleanupTestCase() {
        QCOMPARE(readAll(settingsFile_), settingsBytes_);
        QCOMPARE(QFileInfo(settingsFile_).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(settingsFile_).fileName()});
    }
};

QTEST_GUILESS_MAIN(TestProgress)
#include "test_progress.moc"
