// The sound player's contract, heard through the recording backend in virtual
// time: when a call returns, which done events come, what plays, and what the
// sound log says of a file that cannot be played.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "sound/soundfiles.h"
#include "sound/soundplayer.h"
#include "support/recordingaudio.h"
#include "support/soundlog.h"
#include "support/virtualclock.h"
#include "timing/timer.h"

using qv::SoundPlayer;
using qvtest::expectSkipped;
using qvtest::RecordingAudio;
using qvtest::VirtualClock;

namespace {

constexpr qint64 kTuneMs = 60'000;  // the recording backend's default

// One player on the recording backend, with its done events counted.
struct Rig {
    VirtualClock clock;
    RecordingAudio audio{clock};
    SoundPlayer player{audio, clock, "soundplayer"};
    QSignalSpy done{&player, &SoundPlayer::done};
};

// Gives the player one call named in a table of cases.
void call(SoundPlayer& player, const QString& name, const QString& file = QString()) {
    if (name == "play")
        player.play(file);
    else if (name == "playToEnd")
        player.playToEnd(file);
    else if (name == "playTune")
        player.playTune(file);
    else if (name == "close")
        player.close();
    else if (name == "holdUntilEnd")
        player.holdUntilEnd();
    else
        QFAIL(qPrintable("no such call: " + name));
}

// A device that never reports an end, as a stalled sound card would.
class StalledAudio final : public qv::AudioBackend {
public:
    explicit StalledAudio(qint64 lengthMs) : lengthMs_(lengthMs) {}
    PlayerId createPlayer(const QString&) override { return 0; }
    void destroyPlayer(PlayerId) override {}
    bool playWave(PlayerId, const QString&) override { return true; }
    bool openMusic(PlayerId, const QString&) override { return true; }
    bool rewindMusic(PlayerId) override { return true; }
    bool playMusic(PlayerId) override { return true; }
    void close(PlayerId) override {}
    bool isPlaying(PlayerId) const override { return true; }
    qint64 lengthMs(PlayerId) const override { return lengthMs_; }

private:
    qint64 lengthMs_;
};

// Every message of the sound log while it lives, kept from the output.
class SoundLogCapture {
public:
    struct Message {
        QtMsgType type;
        QString text;
    };

    SoundLogCapture() {
        current_ = this;
        previous_ = qInstallMessageHandler(&SoundLogCapture::handle);
    }
    ~SoundLogCapture() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    SoundLogCapture(const SoundLogCapture&) = delete;
    SoundLogCapture& operator=(const SoundLogCapture&) = delete;

    const QList<Message>& messages() const { return messages_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (QByteArray(context.category) == "quorvel.sound")
            current_->messages_.append({type, text});
        else
            current_->previous_(type, context, text);
    }

    static inline SoundLogCapture* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    QList<Message> messages_;
};

}  // namespace

class SoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        for (int ms : {40, 480, 500, 1200}) {
            QVERIFY(qvtest::writeSineWave(wave(ms), ms));
        }
        QVERIFY(qvtest::writeMidiNote(tune(0), 1000));
        QVERIFY(qvtest::writeMidiNote(tune(1), 1000));
        QVERIFY(qvtest::writeMidiNote(tune(2), 1000));
        QFile text(dir_.filePath("text.wav"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a sound");
        text.close();
        QVERIFY(QFile::copy(dir_.filePath("text.wav"), dir_.filePath("text.mid")));
    }

    // Only playToEnd and holdUntilEnd hold the game, until the sound has ended.
    void callsReturnWhenTheyPromise_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<qint64>("returnsAtMs");
        QTest::addColumn<bool>("playingAfter");
        QTest::newRow("playToEnd")
            << wave(1200) << QStringList{"playToEnd"} << qint64{1200} << false;
        QTest::newRow("playToEnd, short sound")
            << wave(40) << QStringList{"playToEnd"} << qint64{40} << false;
        QTest::newRow("holdUntilEnd of a tune")
            << tune(0) << QStringList{"playTune", "holdUntilEnd"} << kTuneMs << false;
        QTest::newRow("holdUntilEnd of a sound")
            << wave(500) << QStringList{"play", "holdUntilEnd"} << qint64{500} << false;
        QTest::newRow("holdUntilEnd with nothing playing")
            << QString() << QStringList{"holdUntilEnd"} << qint64{0} << false;
        QTest::newRow("play holds nothing")
            << wave(1200) << QStringList{"play"} << qint64{0} << true;
        QTest::newRow("playTune holds nothing")
            << tune(0) << QStringList{"playTune"} << qint64{0} << true;
    }

    void callsReturnWhenTheyPromise() {
        QFETCH(QString, file);
        QFETCH(QStringList, calls);
        QFETCH(qint64, returnsAtMs);
        QFETCH(bool, playingAfter);
        Rig rig;
        // A timer that falls due meanwhile is held: it ticks after the wait.
        qint64 tickedAt = -1;
        rig.clock.callAfter(20, [&] { tickedAt = rig.clock.nowMs(); });

        for (const QString& name : calls)
            call(rig.player, name, file);

        QCOMPARE(rig.clock.nowMs(), returnsAtMs);
        QCOMPARE(rig.audio.isPlaying("soundplayer"), playingAfter);
        QCOMPARE(tickedAt, qint64{-1});
        rig.clock.advance(20);
        QCOMPARE(tickedAt, qMax(returnsAtMs, qint64{20}));
    }

    // A sound heard to its end holds the game: a timer tick, another player's
    // done event and a transition's end that fall due inside the wait run
    // after it, in their order; one cancelled meanwhile never runs.
    void windowEventsWaitForTheEndOfAWaitedSound() {
        Rig rig;
        qv::Timer timer(rig.clock);
        timer.setInterval(1000);
        timer.setEnabled(true);
        QStringList order;
        QObject::connect(&timer, &qv::Timer::tick, [&] {
            order << QString("tick %1").arg(rig.clock.nowMs());
            timer.setEnabled(false);
        });
        SoundPlayer other(rig.audio, rig.clock, "other");
        QObject::connect(&other, &SoundPlayer::done,
                         [&] { order << QString("done %1").arg(rig.clock.nowMs()); });
        const auto cancelled = rig.clock.callAfter(1100, [&] { order << "cancelled"; });
        rig.clock.callAfter(1150, [&] { order << QString("event %1").arg(rig.clock.nowMs()); });

        rig.clock.advance(800);
        other.play(wave(40));  // ends at 840, inside the wait below
        rig.clock.callAfter(
            100, [&] { rig.clock.cancel(cancelled); }, qv::Clock::WhileHeld::Run);
        rig.player.playToEnd(wave(480));

        QCOMPARE(rig.clock.nowMs(), qint64{1280});
        QVERIFY(order.isEmpty());
        rig.clock.advance(0);
        QCOMPARE(order, QStringList({"done 1280", "tick 1280", "event 1280"}));
        rig.clock.advance(5000);
        QCOMPARE(order.size(), 3);
    }

    // Whatever happens to the player while it waits, the wait ends then.
    void aWaitEndsWhenThePlayerIsInterrupted_data() {
        QTest::addColumn<QString>("interruption");
        QTest::newRow("close") << "close";
        QTest::newRow("another sound") << "play";
        QTest::newRow("a tune") << "playTune";
        QTest::newRow("player deleted") << "delete";
    }

    void aWaitEndsWhenThePlayerIsInterrupted() {
        QFETCH(QString, interruption);
        VirtualClock clock;
        RecordingAudio audio(clock);
        auto* player = new SoundPlayer(audio, clock, "answerplay");
        // Background work (painting, the back end's news) still runs in a wait.
        clock.callAfter(
            300,
            [&] {
                if (interruption == "delete") {
                    delete player;
                    return;
                }
                call(*player, interruption, interruption == "playTune" ? tune(0) : wave(40));
            },
            qv::Clock::WhileHeld::Run);
        player->playToEnd(wave(1200));
        QCOMPARE(clock.nowMs(), qint64{300});
        if (interruption != "delete")
            delete player;
    }

    void aStalledDeviceCannotHoldTheWaitForever_data() {
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<qint64>("atMostMs");
        QTest::newRow("short sound") << qint64{1000} << qint64{5000};
        QTest::newRow("long tune") << qint64{120'000} << qint64{300'000};
        QTest::newRow("unknown length") << qint64{-1} << qint64{15 * 60'000};
    }

    void aStalledDeviceCannotHoldTheWaitForever() {
        QFETCH(qint64, lengthMs);
        QFETCH(qint64, atMostMs);
        VirtualClock clock;
        StalledAudio audio(lengthMs);
        SoundPlayer player(audio, clock, "soundplayer");
        player.playToEnd(wave(1200));
        QVERIFY2(clock.nowMs() >= lengthMs && clock.nowMs() <= atMostMs,
                 qPrintable(QString::number(clock.nowMs())));
    }

    // Done comes once, at the natural end, as an event of its own after the
    // call has returned: after the wait of a sound heard to its end, too.
    void doneComesOnceAtTheEnd_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("endMs");
        QTest::newRow("sound") << "play" << wave(1200) << qint64{1200};
        QTest::newRow("sound heard to its end") << "playToEnd" << wave(1200) << qint64{1200};
        QTest::newRow("tune") << "playTune" << tune(0) << kTuneMs;
    }

    void doneComesOnceAtTheEnd() {
        QFETCH(QString, how);
        QFETCH(QString, file);
        QFETCH(qint64, endMs);
        Rig rig;
        call(rig.player, how, file);
        QCOMPARE(rig.done.count(), 0);
        if (rig.clock.nowMs() < endMs) {
            rig.clock.advance(endMs - 1);
            QCOMPARE(rig.done.count(), 0);
        }
        rig.clock.advance(endMs - rig.clock.nowMs());
        QCOMPARE(rig.done.count(), 1);
        rig.clock.advance(10 * endMs);
        QCOMPARE(rig.done.count(), 1);
    }

    // A sound after one heard to its end does not wait: the hold belongs to
    // playToEnd alone. Its own done comes at its own end.
    void aPlayAfterPlayToEndDoesNotWait() {
        Rig rig;
        rig.player.playToEnd(wave(1200));
        QCOMPARE(rig.clock.nowMs(), qint64{1200});
        rig.clock.advance(0);
        QCOMPARE(rig.done.count(), 1);

        rig.player.play(wave(500));
        QCOMPARE(rig.clock.nowMs(), qint64{1200});
        QVERIFY(rig.audio.isPlaying("soundplayer"));
        rig.clock.advance(499);
        QCOMPARE(rig.done.count(), 1);
        rig.clock.advance(1);
        QCOMPARE(rig.done.count(), 2);
    }

    // A sound or tune cut off by the next call gives no done, whatever the
    // call; close never raises one, even on a player that plays nothing. What
    // the next call starts gives its own done at its own end.
    void aSoundThatIsCutOffGivesNoDone_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<QString>("cutBy");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<qint64>>("doneAtMs");
        QTest::newRow("another sound")
            << "play" << wave(1200) << "play" << wave(40) << QList<qint64>{340};
        QTest::newRow("a sound that cannot play")
            << "play" << wave(1200) << "play" << missing("a.wav") << QList<qint64>{};
        QTest::newRow("a sound closed")
            << "play" << wave(1200) << "close" << QString() << QList<qint64>{};
        QTest::newRow("tune closed")
            << "playTune" << tune(0) << "close" << QString() << QList<qint64>{};
        QTest::newRow("another tune")
            << "playTune" << tune(0) << "playTune" << tune(1) << QList<qint64>{300 + kTuneMs};
        // The tune held is rewound and plays again.
        QTest::newRow("a tune that cannot be opened")
            << "playTune" << tune(0) << "playTune" << missing("1.mid")
            << QList<qint64>{300 + kTuneMs};
        QTest::newRow("nothing playing, closed")
            << QString() << QString() << "close" << QString() << QList<qint64>{};
    }

    void aSoundThatIsCutOffGivesNoDone() {
        QFETCH(QString, start);
        QFETCH(QString, startFile);
        QFETCH(QString, cutBy);
        QFETCH(QString, file);
        QFETCH(QList<qint64>, doneAtMs);
        Rig rig;
        QList<qint64> doneAt;
        connect(&rig.player, &SoundPlayer::done, this, [&] { doneAt << rig.clock.nowMs(); });
        if (!start.isEmpty())
            call(rig.player, start, startFile);
        rig.clock.advance(300);
        if (file.contains("/gone/"))
            expectSkipped(file);
        call(rig.player, cutBy, file);
        rig.clock.advance(3 * kTuneMs);
        QCOMPARE(doneAt, doneAtMs);
    }

    // A file that cannot be played is skipped: nothing plays, nothing holds
    // the game, no done comes, and the sound log warns with the file's path.
    void aMissingOrBrokenFileIsSkipped_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("file");
        QTest::newRow("missing wave") << "play" << missing("a.wav");
        QTest::newRow("missing wave heard to its end") << "playToEnd" << missing("a.wav");
        QTest::newRow("not a wave") << "playToEnd" << dir_.filePath("text.wav");
        QTest::newRow("missing tune") << "playTune" << missing("0.mid");
        QTest::newRow("not a tune") << "playTune" << dir_.filePath("text.mid");
    }

    void aMissingOrBrokenFileIsSkipped() {
        QFETCH(QString, how);
        QFETCH(QString, file);
        Rig rig;
        QList<SoundLogCapture::Message> said;
        {
            const SoundLogCapture log;
            call(rig.player, how, file);
            said = log.messages();
        }
        QCOMPARE(rig.clock.nowMs(), qint64{0});
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].type, QtWarningMsg);
        QVERIFY2(said[0].text.startsWith("soundplayer skipped ") && said[0].text.contains(file),
                 qPrintable(said[0].text));
        QVERIFY(!rig.audio.isPlaying("soundplayer"));
        rig.clock.advance(3 * kTuneMs);
        QCOMPARE(rig.done.count(), 0);
        QVERIFY(rig.audio.filesPlayed("soundplayer").isEmpty());
    }

    // A tune that cannot be opened leaves the tune held, which is rewound and
    // played again, to its end, with its done.
    void aFailedOpenReplaysTheTuneHeld() {
        Rig rig;
        rig.player.playTune(tune(0));
        rig.clock.advance(kTuneMs);
        QCOMPARE(rig.done.count(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(" skipped the tune .*5\\.mid: it "
                                                              "could not be opened; the tune "
                                                              "before plays again$"));
        rig.player.playTune(missing("5.mid"));
        rig.clock.advance(kTuneMs);
        QCOMPARE(rig.done.count(), 2);
        QCOMPARE(rig.audio.filesPlayed("soundplayer"), QStringList({tune(0), tune(0)}));
        QCOMPARE(rig.audio.commandsFor("soundplayer").mid(3),
                 QStringList({"open! " + missing("5.mid"), "prev " + tune(0), "play " + tune(0)}));
    }

    // The music loop of the game window: each done starts the next tune, until
    // the music is switched off by closing the player.
    void tunesFollowOneAnotherUntilSwitchedOff() {
        Rig rig;
        bool musicOn = true;
        int next = 1;
        connect(&rig.player, &SoundPlayer::done, &rig.player, [&] {
            if (musicOn)
                rig.player.playTune(tune(next++ % 3));
        });
        rig.player.playTune(tune(0));
        rig.clock.advance(3 * kTuneMs);
        QCOMPARE(rig.audio.filesPlayed("soundplayer"),
                 QStringList({tune(0), tune(1), tune(2), tune(0)}));
        QList<qint64> playedAt;
        for (const auto& entry : rig.audio.entriesFor("soundplayer")) {
            if (entry.command == "play")
                playedAt.append(entry.timeMs);
        }
        QCOMPARE(playedAt, QList<qint64>({0, kTuneMs, 2 * kTuneMs, 3 * kTuneMs}));

        rig.clock.advance(kTuneMs / 2);
        musicOn = false;
        rig.player.close();
        const auto entriesWhenClosed = rig.audio.entries().size();
        rig.clock.advance(3 * kTuneMs);
        QCOMPARE(rig.audio.entries().size(), entriesWhenClosed);
        QVERIFY(!rig.audio.isPlaying("soundplayer"));
        QCOMPARE(rig.done.count(), 3);
    }

    // At the end of the program the backend may go before the windows' players.
    void aPlayerOutlivingItsBackendIsMute() {
        VirtualClock clock;
        auto audio = std::make_unique<RecordingAudio>(clock);
        SoundPlayer player(*audio, clock, "soundplayer");
        QSignalSpy done(&player, &SoundPlayer::done);
        audio.reset();
        player.playToEnd(wave(500));
        player.playTune(tune(0));
        player.holdUntilEnd();
        player.close();
        QCOMPARE(clock.nowMs(), qint64{0});
        clock.advance(kTuneMs);
        QCOMPARE(done.count(), 0);
    }

    void playersOverlap() {
        VirtualClock clock;
        RecordingAudio audio(clock);
        SoundPlayer question(audio, clock, "soundplayer");
        SoundPlayer answer(audio, clock, "answerplay");
        QSignalSpy questionDone(&question, &SoundPlayer::done);
        question.play(wave(1200));
        clock.advance(200);

        answer.playToEnd(wave(500));

        QCOMPARE(clock.nowMs(), qint64{700});
        QVERIFY(audio.isPlaying("soundplayer"));
        QCOMPARE(questionDone.count(), 0);
        clock.advance(500);
        QCOMPARE(questionDone.count(), 1);
        QCOMPARE(audio.filesPlayed("soundplayer"), QStringList{wave(1200)});
        QCOMPARE(audio.filesPlayed("answerplay"), QStringList{wave(500)});
    }

private:
    QString wave(int ms) const { return dir_.filePath(QStringLiteral("tone%1.wav").arg(ms)); }
    QString tune(int n) const { return dir_.filePath(QStringLiteral("%1.mid").arg(n)); }
    QString missing(const QString& name) const { return dir_.filePath("gone/" + name); }

    QTemporaryDir dir_;
};

QTEST_MAIN(SoundPlayerTest)
#include "test_soundplayer.moc"
