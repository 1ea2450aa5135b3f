// The real backend on SDL's silent "dummy" driver, which plays at the pace of
// a real device: these tests take a few seconds of real time by nature.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "sound/musicducking.h"
#include "sound/musicsynth.h"
#include "sound/sdlaudiobackend.h"
#include "sound/sounddevice.h"
#include "sound/soundfiles.h"
#include "sound/soundplayer.h"
#include "support/soundlog.h"
#include "timing/eventloopclock.h"
#include "ui/soundwake.h"

using qv::EventLoopClock;
using qv::MusicSynth;
using qv::SdlAudioBackend;
using qv::SoundPlayer;

namespace {

constexpr int kWaveMs = 1500;
constexpr int kMidiMs = 1000;
constexpr int kShortMidiMs = 600;
constexpr int kMidiTimeoutMs = kMidiMs + 10'000;
// The audio thread falls asleep within this time once nothing sounds.
constexpr int kSleepTimeoutMs = qv::SoundDevice::kQuietBeforeSleepMs + 3000;
// The device is closed within this time once nothing sounds.
constexpr int kCloseTimeoutMs = SdlAudioBackend::kQuietBeforeCloseMs + 3000;
// A done that was wrongly kept would come within this time of the sound's end.
constexpr int kQuietPeriodMs = 700;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// SDL's "disk" driver for one scope: everything the mixer plays is written
// to a file, at the pace of a real device. Time the audio thread sleeps
// leaves nothing in the file.
class DiskOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kWindowFrames = kRate / 200;  // 5 ms

    explicit DiskOutput(const QString& path)
        : path_(path),
          driver_("SDL_AUDIODRIVER", "disk"),
          file_("SDL_DISKAUDIOFILE", path.toUtf8()) {}

    // Whether each 5 ms of what was played, interleaved 16-bit stereo, is
    // heard: its level is above -60 dBFS.
    QList<bool> heardWindows() const {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = file.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
        const qsizetype frames = raw.size() / 4;
        QList<bool> heard;
        for (qsizetype start = 0; start + kWindowFrames <= frames; start += kWindowFrames) {
            double sum = 0;
            for (qsizetype i = start * 2; i < (start + kWindowFrames) * 2; ++i)
                sum += double(samples[i]) * samples[i];
            heard.append(std::sqrt(sum / (kWindowFrames * 2)) / 32768.0 > 0.001);
        }
        return heard;
    }

private:
    QString path_;
    ScopedEnv driver_;
    ScopedEnv file_;
};

// The first window heard from, the number heard, and the longest run of
// windows not heard between the first heard and the last one.
struct Heard {
    qsizetype first = -1;
    qsizetype count = 0;
    qsizetype longestGap = 0;
};

Heard heardIn(const QList<bool>& windows) {
    Heard heard;
    qsizetype gap = 0;
    for (qsizetype w = 0; w < windows.size(); ++w) {
        if (!windows[w]) {
            ++gap;
            continue;
        }
        if (heard.first < 0)
            heard.first = w;
        else
            heard.longestGap = std::max(heard.longestGap, gap);
        gap = 0;
        ++heard.count;
    }
    return heard;
}

}  // namespace

class SdlAudioBackendTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("SDL_AUDIODRIVER", "dummy");
        QVERIFY(dir_.isValid());
        wave_ = dir_.filePath("tone.wav");
        shortWave_ = dir_.filePath("short.wav");
        midi_ = dir_.filePath("tune.mid");
        QVERIFY(qvtest::writeSineWave(wave_, kWaveMs));
        QVERIFY(qvtest::writeSineWave(shortWave_, 300, 44100, 2));
        QVERIFY(qvtest::writeMidiNote(midi_, kMidiMs));
        shortMidi_ = dir_.filePath("short.mid");
        QVERIFY(qvtest::writeMidiNote(shortMidi_, kShortMidiMs));
        QFile text(dir_.filePath("text.wav"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a sound");
        text.close();
    }

    void init() {
        backend_ = std::make_unique<SdlAudioBackend>();
        QVERIFY(backend_->isAvailable());
        QCOMPARE(backend_->driverName(), QStringLiteral("dummy"));
    }

    void cleanup() { backend_.reset(); }

    void aSoundHeardToItsEndLastsAboutItsLength() {
        SoundPlayer player(*backend_, clock_, "soundplayer");
        QSignalSpy done(&player, &SoundPlayer::done);

        QElapsedTimer elapsed;
        elapsed.start();
        player.playToEnd(wave_);
        const qint64 waited = elapsed.elapsed();

        QVERIFY2(waited >= kWaveMs * 7 / 10, qPrintable(QString::number(waited)));
        QVERIFY2(waited <= kWaveMs + 2000, qPrintable(QString::number(waited)));
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), 1);
    }

    void aSoundReturnsAtOnceAndGivesOneDone() {
        SoundPlayer player(*backend_, clock_, "answerplay");
        QSignalSpy done(&player, &SoundPlayer::done);
        player.play(shortWave_);
        QVERIFY(backend_->isPlaying(0));
        QCOMPARE(done.count(), 0);
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), 1);
    }

    // SDL reports the halt of a sound as its end, and may report it after the
    // next sound has started: neither report may pass for the end of the sound
    // that plays now.
    void aSoundCutOffGivesNoDone_data() {
        QTest::addColumn<QString>("cutBy");
        QTest::newRow("another sound") << "sound";
        QTest::newRow("close") << "close";
    }

    void aSoundCutOffGivesNoDone() {
        QFETCH(QString, cutBy);
        SoundPlayer player(*backend_, clock_, "answerplay");
        QSignalSpy done(&player, &SoundPlayer::done);
        player.play(wave_);
        QTest::qWait(100);

        QElapsedTimer sinceCut;
        sinceCut.start();
        if (cutBy == "sound")
            player.play(wave_);
        else
            player.close();
        if (cutBy == "sound") {
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaveMs + 3000);
            QVERIFY2(sinceCut.elapsed() >= kWaveMs * 7 / 10,
                     qPrintable(QString::number(sinceCut.elapsed())));
        } else {
            QTest::qWait(kWaveMs);
        }
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), cutBy == "sound" ? 1 : 0);
    }

    void playersOverlap() {
        SoundPlayer first(*backend_, clock_, "soundplayer");
        SoundPlayer second(*backend_, clock_, "answerplay");
        QSignalSpy firstDone(&first, &SoundPlayer::done);
        first.play(wave_);
        second.playToEnd(shortWave_);
        // The second waited for its own end while the first played on.
        QCOMPARE(firstDone.count(), 0);
        QTRY_COMPARE(firstDone.count(), 1);
    }

    // The player still holds the tune after its end: a next tune that cannot
    // be opened plays it again from the top, for its whole length.
    void aTuneGivesOneDoneAtItsEnd() {
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        QSignalSpy done(&music, &SoundPlayer::done);
        const QString missing = dir_.filePath("missing.mid");
        for (int round = 1; round <= 2; ++round) {
            QElapsedTimer elapsed;
            elapsed.start();
            if (round == 1) {
                music.playTune(midi_);
            } else {
                qvtest::expectSkipped(missing);
                music.playTune(missing);
            }
            QCOMPARE(done.count(), round - 1);
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), round, kMidiTimeoutMs);
            QVERIFY2(elapsed.elapsed() >= kMidiMs * 7 / 10,
                     qPrintable(QString::number(elapsed.elapsed())));
        }
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), 2);
        music.close();
    }

    // FluidSynth would let the tune run on for about two seconds after its
    // last note; it ends at the note's end, and the next tune may load while
    // the release rings out. Where it ended is counted in audio frames, so the
    // machine's speed does not matter.
    void aTuneEndsSoonAfterItsLastNote() {
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        QSignalSpy done(&music, &SoundPlayer::done);
        music.playTune(midi_);
        QCOMPARE(backend_->lengthMs(0), qint64(kMidiMs));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kMidiTimeoutMs);
        const qint64 endedAt = backend_->lastTuneEndMs();
        QVERIFY2(endedAt >= kMidiMs && endedAt <= kMidiMs + 30,
                 qPrintable(QString::number(endedAt)));
        QVERIFY(!backend_->isPlaying(0));
        // FluidSynth's own, later report of the end gives no second done.
        QTest::qWait(2500);
        QCOMPARE(done.count(), 1);
    }

    // A tune replaced or closed right after it has started gives no done;
    // its successor gives exactly one.
    void aTuneCutOffGivesNoDone_data() {
        QTest::addColumn<QString>("cutBy");
        QTest::newRow("another tune") << "tune";
        QTest::newRow("close") << "close";
    }
    void aTuneCutOffGivesNoDone() {
        QFETCH(QString, cutBy);
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        QSignalSpy done(&music, &SoundPlayer::done);
        music.playTune(midi_);
        QVERIFY(backend_->isPlaying(0));
        if (cutBy == "tune") {
            music.playTune(midi_);
            QVERIFY(backend_->isPlaying(0));
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kMidiTimeoutMs);
        } else {
            music.close();
            QVERIFY(!backend_->isPlaying(0));
            QTest::qWait(kMidiMs + kQuietPeriodMs);
        }
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), cutBy == "tune" ? 1 : 0);
    }

    // While a voice sounds the music is lowered in the synthesizer itself,
    // then brought back.
    void theMusicGivesWayToAVoice() {
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        SoundPlayer voice(*backend_, clock_, "soundplayer");
        // The synthesizer is made ready when the first tune is opened; the
        // tune plays on throughout.
        const QString longMidi = dir_.filePath("under.mid");
        QVERIFY(qvtest::writeMidiNote(longMidi, kWaveMs + 8000));
        music.playTune(longMidi);
        const auto gainAt = [](double level) {
            return float(std::lround(level * MusicSynth::kFullVolume) * MusicSynth::kFullGain /
                         MusicSynth::kFullVolume);
        };
        QTRY_COMPARE(float(backend_->musicGain()), gainAt(qv::MusicDucking::kFullLevel));
        voice.play(wave_);
        QTRY_COMPARE(backend_->musicLevel(), qv::MusicDucking::kUnderVoiceLevel);
        QTRY_COMPARE(float(backend_->musicGain()), gainAt(qv::MusicDucking::kUnderVoiceLevel));
        QVERIFY(backend_->isPlaying(1));
        QTRY_COMPARE_WITH_TIMEOUT(backend_->musicLevel(), qv::MusicDucking::kFullLevel,
                                  kWaveMs + 3000);
        QVERIFY(!backend_->isPlaying(1));
        QTRY_COMPARE(float(backend_->musicGain()), gainAt(qv::MusicDucking::kFullLevel));
    }

    // The device is opened on a thread of its own; a sound asked for before
    // it is open plays once it is, to its end, with its done.
    void aSoundAskedForWhileTheDeviceOpensStillPlays() {
        backend_.reset();
        SdlAudioBackend backend;
        SoundPlayer player(backend, clock_, "selectform.soundplayer");
        QSignalSpy done(&player, &SoundPlayer::done);
        // A missing file fails at once, whether the device is open yet or not.
        const SdlAudioBackend::PlayerId other = backend.createPlayer("other");
        QVERIFY(!backend.playWave(other, dir_.filePath("missing.wav")));
        player.play(shortWave_);
        QVERIFY(backend.isPlaying(0));
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(backend.isAvailable());
        QVERIFY(!backend.isPlaying(0));
    }

    // The program opens the device after its first window is painted; a
    // sound asked for before then waits for it.
    void aSoundAskedForBeforeTheDeviceIsOpenedWaitsForIt_data() {
        QTest::addColumn<bool>("playable");
        QTest::newRow("a sound") << true;
        // It looks playable while the device opens, and is skipped once it is
        // open: the sound log says so, and no done comes.
        QTest::newRow("a file that is no sound") << false;
    }

    void aSoundAskedForBeforeTheDeviceIsOpenedWaitsForIt() {
        QFETCH(bool, playable);
        backend_.reset();
        const QString file = playable ? shortWave_ : dir_.filePath("text.wav");
        SdlAudioBackend backend(nullptr, "dummy", qv::kSdlMixerLibraryName,
                                SdlAudioBackend::Opening::WhenAsked);
        SoundPlayer player(backend, clock_, "selectform.soundplayer");
        QSignalSpy done(&player, &SoundPlayer::done);
        player.play(file);
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), 0);
        QVERIFY(backend.isPlaying(0));
        if (!playable)
            qvtest::expectSkipped(file);
        backend.openDevice();
        QTRY_VERIFY(!backend.isPlaying(0));
        QTRY_COMPARE(done.count(), playable ? 1 : 0);
        if (!playable) {
            QTest::qWait(kQuietPeriodMs);
            QCOMPARE(done.count(), 0);
        }
    }

    // A backend never asked to open leaves the device to the next one.
    void aBackendNeverOpenedLeavesTheDeviceFree() {
        backend_.reset();
        {
            SdlAudioBackend unused(nullptr, "dummy", qv::kSdlMixerLibraryName,
                                   SdlAudioBackend::Opening::WhenAsked);
        }
        SdlAudioBackend backend;
        QVERIFY(backend.isAvailable());
    }

    void closingTheMusicStopsItForGood() {
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        QSignalSpy done(&music, &SoundPlayer::done);
        music.playTune(midi_);
        QTest::qWait(200);
        music.close();
        QTest::qWait(kMidiMs + kQuietPeriodMs);
        QCOMPARE(done.count(), 0);
        // Released: a next tune that cannot be opened finds nothing held to play.
        const QString missing = dir_.filePath("missing.mid");
        qvtest::expectSkipped(missing);
        music.playTune(missing);
        QVERIFY(!backend_->isPlaying(0));
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), 0);
    }

    void missingFilesDoNothing_data() {
        QTest::addColumn<bool>("tune");
        QTest::newRow("sound heard to its end") << false;
        QTest::newRow("tune, then close") << true;
    }

    void missingFilesDoNothing() {
        QFETCH(bool, tune);
        SoundPlayer player(*backend_, clock_, "soundplayer");
        QSignalSpy done(&player, &SoundPlayer::done);
        const QString missing = dir_.filePath(tune ? "missing.mid" : "missing.wav");
        qvtest::expectSkipped(missing);
        if (tune) {
            player.playTune(missing);
            player.close();
        } else {
            player.playToEnd(missing);
        }
        QVERIFY(!backend_->isPlaying(0));
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), 0);
    }

    void aBrokenMidiFileFailsAndTheStreamStaysUsable() {
        const QString broken = dir_.filePath("broken.mid");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MThd this is not a tune");
        file.close();

        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        QSignalSpy done(&music, &SoundPlayer::done);
        qvtest::expectSkipped(broken);
        music.playTune(broken);
        QVERIFY(!backend_->isPlaying(0));
        music.playTune(midi_);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kMidiTimeoutMs);
    }

    void withoutASoundDeviceTheDummyDriverTakesOver() {
        backend_.reset();
        const ScopedEnv env("SDL_AUDIODRIVER", "nosuchdevice");
        SdlAudioBackend backend;
        QVERIFY(backend.isAvailable());
        QCOMPARE(backend.driverName(), QStringLiteral("dummy"));

        SoundPlayer player(backend, clock_, "soundplayer");
        QSignalSpy done(&player, &SoundPlayer::done);
        player.play(shortWave_);
        QTRY_COMPARE(done.count(), 1);
    }

    void withNoAudioAtAllEverySoundIsSkipped_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QByteArray>("fallback");
        QTest::addColumn<QByteArray>("library");
        QTest::newRow("no device, no fallback")
            << QByteArray("nosuchdevice") << QByteArray("nosuchfallback")
            << QByteArray(qv::kSdlMixerLibraryName);
        QTest::newRow("no SDL2_mixer") << QByteArray("dummy") << QByteArray("dummy")
                                       << QByteArray("libQuorvelNoSuchMixer.so.0");
    }

    void withNoAudioAtAllEverySoundIsSkipped() {
        QFETCH(QByteArray, driver);
        QFETCH(QByteArray, fallback);
        QFETCH(QByteArray, library);
        backend_.reset();
        const ScopedEnv env("SDL_AUDIODRIVER", driver);
        SdlAudioBackend backend(nullptr, fallback.constData(), library.constData());
        QVERIFY(!backend.isAvailable());
        QVERIFY(backend.driverName().isEmpty());

        SoundPlayer wave(backend, clock_, "soundplayer");
        SoundPlayer music(backend, clock_, "playbackmusiccontrol");
        QSignalSpy done(&wave, &SoundPlayer::done);
        QSignalSpy musicDone(&music, &SoundPlayer::done);
        qvtest::expectSkipped(wave_);
        wave.playToEnd(wave_);
        QVERIFY(!backend.isPlaying(0));
        qvtest::expectSkipped(midi_);
        music.playTune(midi_);
        QVERIFY(!backend.isPlaying(1));
        QTest::qWait(kQuietPeriodMs);
        QCOMPARE(done.count(), 0);
        QCOMPARE(musicDone.count(), 0);
    }

    void aSecondBackendStaysSilentWhileTheFirstLives() {
        SdlAudioBackend second;
        QVERIFY(!second.isAvailable());
        SoundPlayer player(second, clock_, "soundplayer");
        qvtest::expectSkipped(shortWave_);
        player.play(shortWave_);
        // The first one still works.
        SoundPlayer other(*backend_, clock_, "answerplay");
        QSignalSpy done(&other, &SoundPlayer::done);
        other.play(shortWave_);
        QTRY_COMPARE(done.count(), 1);
    }

    // One synthesizer plays every tune. Each starts on the done of the one
    // before, as the game window starts them, and plays from its top for its
    // whole length (counted in frames), heard throughout, with one done.
    void tunesFollowOneAnotherOnOneSynthesizer_data() {
        QTest::addColumn<QList<int>>("lengths");
        QTest::newRow("other tunes") << QList<int>{kMidiMs, kShortMidiMs, kMidiMs};
        QTest::newRow("the same tune again") << QList<int>{kShortMidiMs, kShortMidiMs};
    }

    void tunesFollowOneAnotherOnOneSynthesizer() {
        QFETCH(QList<int>, lengths);
        backend_.reset();
        const DiskOutput output(dir_.filePath("tunes.raw"));
        auto backend = std::make_unique<SdlAudioBackend>();
        QCOMPARE(backend->driverName(), QStringLiteral("disk"));
        QList<qint64> endedAt;
        {
            SoundPlayer music(*backend, clock_, "playbackmusiccontrol");
            const auto start = [&](int length) {
                music.playTune(length == kMidiMs ? midi_ : shortMidi_);
            };
            connect(&music, &SoundPlayer::done, this, [&] {
                endedAt.append(backend->lastTuneEndMs());
                if (endedAt.size() < lengths.size())
                    start(lengths[endedAt.size()]);
            });
            start(lengths[0]);
            QTRY_COMPARE_WITH_TIMEOUT(endedAt.size(), lengths.size(),
                                      lengths.size() * kMidiTimeoutMs);
            QTest::qWait(kQuietPeriodMs);
            QCOMPARE(endedAt.size(), lengths.size());
        }
        backend.reset();

        for (int i = 0; i < lengths.size(); ++i)
            QVERIFY2(endedAt[i] >= lengths[i] && endedAt[i] <= lengths[i] + 30,
                     qPrintable(QString("tune %1 ended at %2 ms").arg(i).arg(endedAt[i])));
        // A tune that played silently would leave a quiet stretch as long as it.
        const Heard heard = heardIn(output.heardWindows());
        QVERIFY(heard.first >= 0);
        QVERIFY2(heard.longestGap * 5 < kShortMidiMs / 2,
                 qPrintable(QString("quiet for %1 ms").arg(heard.longestGap * 5)));
        const int total = std::accumulate(lengths.begin(), lengths.end(), 0);
        QVERIFY2(heard.count * 5 >= total, qPrintable(QString::number(heard.count * 5)));
    }

    // SDL's audio thread sleeps once nothing has sounded for a while, and
    // never while a sound or a tune plays.
    void theDeviceSleepsOnlyWhileNothingSounds() {
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        SoundPlayer voice(*backend_, clock_, "soundplayer");
        QSignalSpy musicDone(&music, &SoundPlayer::done);
        QSignalSpy voiceDone(&voice, &SoundPlayer::done);
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceAsleep(), kSleepTimeoutMs);

        music.playTune(midi_);
        voice.play(wave_);
        QElapsedTimer elapsed;
        elapsed.start();
        while (musicDone.count() + voiceDone.count() < 2 && elapsed.elapsed() < kMidiTimeoutMs) {
            QVERIFY(!backend_->deviceAsleep());
            QTest::qWait(10);
        }
        QCOMPARE(musicDone.count(), 1);
        QCOMPARE(voiceDone.count(), 1);
        // The tune's release and fade, then the quiet: asleep again.
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceAsleep(), kSleepTimeoutMs);
    }

    // The audio thread sleeps holding SDL's audio lock: every command must
    // wake it, or the program would hang on its next sound. Each works as on
    // a device that never slept, and lets the device sleep again.
    // After a longer quiet the device is closed, so that the sound server can
    // suspend its sink; every command works on it as on an open one.
    void everyCallWakesTheSleepingDevice_data() {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("dones");
        QTest::addColumn<bool>("closed");
        for (const bool closed : {false, true}) {
            const auto row = [closed](const char* name) {
                return &QTest::newRow(
                    qPrintable(QString("%1, device %2").arg(name, closed ? "closed" : "asleep")));
            };
            *row("sound") << QStringList{"play"} << 1 << closed;
            *row("tune") << QStringList{"playTune"} << 1 << closed;
            // Rewinds and plays the tune that has ended.
            *row("a tune that cannot be opened") << QStringList{"playTune missing"} << 1 << closed;
            *row("tune, close") << QStringList{"playTune", "close"} << 0 << closed;
            *row("close") << QStringList{"close"} << 0 << closed;
            *row("a new player") << QStringList{"new player"} << 0 << closed;
        }
    }

    void everyCallWakesTheSleepingDevice() {
        QFETCH(QStringList, calls);
        QFETCH(int, dones);
        QFETCH(bool, closed);
        SoundPlayer player(*backend_, clock_, "soundplayer");
        QSignalSpy done(&player, &SoundPlayer::done);
        const QString missing = dir_.filePath("missing.mid");
        if (calls.first() == "playTune missing") {
            // A tune that has played to its end.
            player.playTune(shortMidi_);
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kMidiTimeoutMs);
            done.clear();
        }
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceAsleep(), kSleepTimeoutMs);
        if (closed)
            QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceClosed(), kCloseTimeoutMs);
        std::unique_ptr<SoundPlayer> other;
        for (const QString& call : calls) {
            if (call == "new player") {
                // A new mixer channel.
                other = std::make_unique<SoundPlayer>(*backend_, clock_, "answerplay");
            } else if (call == "play") {
                player.play(shortWave_);
            } else if (call == "playTune") {
                player.playTune(shortMidi_);
            } else if (call == "playTune missing") {
                qvtest::expectSkipped(missing);
                player.playTune(missing);
            } else {
                player.close();
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), dones, kMidiTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceAsleep(), kSleepTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceClosed(), kCloseTimeoutMs);
        QCOMPARE(done.count(), dones);
    }

    // The device is never closed while a sound or a tune plays, nor while a
    // tune waits for the synthesizer.
    void theDeviceClosesOnlyWhenNothingSounds() {
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        SoundPlayer voice(*backend_, clock_, "soundplayer");
        QSignalSpy musicDone(&music, &SoundPlayer::done);
        QSignalSpy voiceDone(&voice, &SoundPlayer::done);
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceClosed(), kCloseTimeoutMs);
        // A tune a little longer than the quiet before closing, from a closed device.
        const QString longMidi = dir_.filePath("long.mid");
        QVERIFY(qvtest::writeMidiNote(longMidi, SdlAudioBackend::kQuietBeforeCloseMs + 500));
        music.playTune(longMidi);
        QVERIFY(!backend_->deviceClosed());
        QElapsedTimer elapsed;
        elapsed.start();
        while (musicDone.count() < 1 && elapsed.elapsed() < kMidiTimeoutMs + 5000) {
            QVERIFY(!backend_->deviceClosed());
            QTest::qWait(20);
        }
        QCOMPARE(musicDone.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceClosed(), kCloseTimeoutMs);
        voice.play(shortWave_);
        QVERIFY(!backend_->deviceClosed());
        QTRY_COMPARE(voiceDone.count(), 1);
    }

    // The user at the controls has the device ready before a click asks for a
    // sound: the pointer moving over a window opens a closed device, input
    // that goes on keeps it open, and once it stops the device closes again.
    void inputHasTheDeviceReady_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("pointer") << "pointer";
        QTest::newRow("key") << "key";
    }
    void inputHasTheDeviceReady() {
        QFETCH(QString, input);
        QWidget window;
        window.resize(200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        qv::SoundWake wake(*backend_, nullptr);
        int step = 0;
        const auto give = [&] {
            ++step;
            if (input == QLatin1String("pointer"))
                QTest::mouseMove(window.windowHandle(), QPoint(20 + step % 100, 40));
            else
                QTest::keyClick(&window, Qt::Key_Shift);
        };
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceClosed(), kCloseTimeoutMs);
        give();
        QVERIFY(!backend_->deviceClosed());
        // Longer than the quiet before closing, with input every 300 ms.
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < SdlAudioBackend::kQuietBeforeCloseMs + 1500) {
            QTest::qWait(300);
            QVERIFY(!backend_->deviceClosed());
            give();
        }
        QTRY_VERIFY_WITH_TIMEOUT(backend_->deviceClosed(), kCloseTimeoutMs);
    }

    // With the music on, the first pointer move builds the synthesizer
    // before any tune is asked for, so that the first tune need not wait for
    // it; with the music off, input builds nothing.
    void inputWithTheMusicOnReadiesTheSynthesizer_data() {
        QTest::addColumn<bool>("musicOn");
        QTest::newRow("music on") << true;
        QTest::newRow("music off") << false;
    }
    void inputWithTheMusicOnReadiesTheSynthesizer() {
        QFETCH(bool, musicOn);
        QWidget window;
        window.resize(200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        qv::SoundWake wake(*backend_, nullptr, [musicOn] { return musicOn; });
        QCOMPARE(backend_->musicGain(), -1.0);
        QTest::mouseMove(window.windowHandle(), QPoint(20, 40));
        if (musicOn) {
            QTRY_VERIFY_WITH_TIMEOUT(backend_->musicGain() >= 0, kMidiTimeoutMs);
            // The first tune then finds it ready.
            SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
            music.playTune(midi_);
            QVERIFY(backend_->musicGain() >= 0);
            QVERIFY(backend_->isPlaying(0));
        } else {
            QTest::qWait(1000);
            QCOMPARE(backend_->musicGain(), -1.0);
        }
    }

    // The synthesizer and its sound font (some 19 MiB) are not loaded for
    // sounds: only the first tune asked for builds them.
    void theSynthesizerIsBuiltForTheFirstTuneOnly() {
        backend_.reset();
        qv::SoundDevice device("dummy", qv::kSdlMixerLibraryName);
        QVERIFY(device.waitOpened());
        QCOMPARE(device.synth(), nullptr);
        int loaded = 0;
        device.startLoadingSynth([&loaded] { ++loaded; });
        QVERIFY(device.synth() != nullptr);
        QCOMPARE(loaded, 1);
        device.close();
    }

    // The UI thread does not wait while the synthesizer is built: the first
    // tune counts as playing at once, starts when it is ready, and is heard
    // to its end with one done.
    void theFirstTuneDoesNotWaitForTheSynthesizer() {
        SoundPlayer music(*backend_, clock_, "playbackmusiccontrol");
        QSignalSpy done(&music, &SoundPlayer::done);
        music.playTune(midi_);
        // Not yet handed to the UI thread, which has not waited for it.
        QCOMPARE(backend_->musicGain(), -1.0);
        QVERIFY(backend_->isPlaying(0));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kMidiTimeoutMs);
        const qint64 endedAt = backend_->lastTuneEndMs();
        QVERIFY2(endedAt >= kMidiMs && endedAt <= kMidiMs + 30,
                 qPrintable(QString::number(endedAt)));
    }

    // A sound asked for while the device sleeps, or after it was closed, is
    // heard whole, once. (Opened again, the disk driver starts its file anew.)
    void aSoundAfterSleepIsHeardWhole_data() {
        QTest::addColumn<bool>("closed");
        QTest::newRow("asleep") << false;
        QTest::newRow("closed") << true;
    }

    void aSoundAfterSleepIsHeardWhole() {
        QFETCH(bool, closed);
        backend_.reset();
        const DiskOutput output(dir_.filePath("sound.raw"));
        {
            SdlAudioBackend backend;
            QCOMPARE(backend.driverName(), QStringLiteral("disk"));
            SoundPlayer player(backend, clock_, "soundplayer");
            QSignalSpy done(&player, &SoundPlayer::done);
            QTRY_VERIFY_WITH_TIMEOUT(backend.deviceAsleep(), kSleepTimeoutMs);
            if (closed)
                QTRY_VERIFY_WITH_TIMEOUT(backend.deviceClosed(), kCloseTimeoutMs);
            player.play(shortWave_);
            QTRY_COMPARE(done.count(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(backend.deviceAsleep(), kSleepTimeoutMs);
        }
        const Heard heard = heardIn(output.heardWindows());
        // 300 ms: 60 windows, give or take the one each end falls in.
        QVERIFY2(heard.count >= 59 && heard.count <= 61, qPrintable(QString::number(heard.count)));
        QCOMPARE(heard.longestGap, 0);
    }

private:
    QTemporaryDir dir_;
    QString wave_;
    QString shortWave_;
    QString midi_;
    QString shortMidi_;
    EventLoopClock clock_;
    std::unique_ptr<SdlAudioBackend> backend_;
};

QTEST_MAIN(SdlAudioBackendTest)
#include "test_sdlaudiobackend.moc"
