#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "audiobackend.h"

namespace qv {

class Clock;

// An invisible multimedia player with a voice of its own. Every call cuts off
// what the player was doing, and a sound that is cut off never raises done.
// A file that cannot be played is skipped: a warning on the sound log
// (category "quorvel.sound") names it, nothing plays and done is not raised.
class SoundPlayer final : public QObject {
    Q_OBJECT
public:
    SoundPlayer(AudioBackend& backend, Clock& clock, const QString& name,
                QObject* parent = nullptr);
    ~SoundPlayer() override;

    QString name() const { return name_; }

    // Plays this WAV from its start and returns at once.
    void play(const QString& path);

    // Plays this WAV from its start and returns only when it has ended,
    // holding the game meanwhile (holdUntilEnd).
    void playToEnd(const QString& path);

    // Opens this MIDI tune, rewinds it and plays it; returns at once while
    // the tune plays on. A tune that cannot be opened leaves the player
    // holding the tune it held before, which then plays again from its start.
    void playTune(const QString& path);

    // Stops the player and releases what it holds.
    void close();

    // Holds the game (Clock::holdUntil) until the sound this player is playing
    // has ended; returns at once when it plays nothing. The hold is bounded by
    // the sound's length plus a margin, so a lost end cannot hang the program.
    void holdUntilEnd();

    // The longest a wait may last beyond the length of the sound.
    static constexpr qint64 kWaitMarginMs = 2000;
    // The bound of a wait when the length of the sound is unknown.
    static constexpr qint64 kUnknownLengthWaitMs = 10 * 60 * 1000;

signals:
    // A sound or tune this player started has come to its natural end. It
    // comes as a window event of its own, after the call that started it has
    // returned; notifyCode is always 1.
    void done(int notifyCode);

private:
    void tell(const char* what, const QString& path = QString(), const char* how = "") const;
    void cutOff();
    bool startWave(const QString& path);
    void postDone();
    void onBackendFinished(AudioBackend::PlayerId player);

    // Held weakly: a backend torn down first leaves its players mute, not dangling.
    QPointer<AudioBackend> backend_;
    Clock& clock_;
    QString name_;
    AudioBackend::PlayerId id_;
    // Raise done at the natural end of the sound now playing.
    bool doneAtEnd_ = false;
    // Counts calls, so that a wait notices when it has been superseded.
    quint64 callSerial_ = 0;
};

}  // namespace qv
