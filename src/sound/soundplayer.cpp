#include "soundplayer.h"

#include <QFileInfo>
#include <QPointer>

#include "soundlog.h"
#include "timing/clock.h"

namespace qv {

// What every player is told to do, for listening to the program with numbers:
// QT_LOGGING_RULES="quorvel.sound.debug=true" prints each call with its file.
// A skipped file is a warning, printed whatever the rules.
Q_LOGGING_CATEGORY(lcSound, "quorvel.sound", QtWarningMsg)

SoundPlayer::SoundPlayer(AudioBackend& backend, Clock& clock, const QString& name, QObject* parent)
    : QObject(parent),
      backend_(&backend),
      clock_(clock),
      name_(name),
      id_(backend.createPlayer(name)) {
    connect(&backend, &AudioBackend::finished, this, &SoundPlayer::onBackendFinished);
}

SoundPlayer::~SoundPlayer() {
    if (backend_)
        backend_->destroyPlayer(id_);
}

void SoundPlayer::play(const QString& path) {
    tell("sound", path);
    startWave(path);
}

void SoundPlayer::playToEnd(const QString& path) {
    tell("sound", path, " (heard to its end)");
    if (startWave(path))
        holdUntilEnd();
}

void SoundPlayer::playTune(const QString& path) {
    tell("tune", path);
    cutOff();
    if (!backend_)
        return;
    // Open, rewind ("prev"), play. The three steps go on past a failure: a
    // tune that cannot be opened leaves the one held before, rewound and
    // played again, and a player that holds none plays nothing.
    const bool opened = backend_->openMusic(id_, path);
    backend_->rewindMusic(id_);
    doneAtEnd_ = backend_->playMusic(id_);
    if (!opened)
        qCWarning(lcSound, "%s skipped the tune %s: it could not be opened%s", qPrintable(name_),
                  qPrintable(path), doneAtEnd_ ? "; the tune before plays again" : "");
    else if (!doneAtEnd_)
        qCWarning(lcSound, "%s skipped the tune %s: it could not be played", qPrintable(name_),
                  qPrintable(path));
}

void SoundPlayer::close() {
    tell("close");
    cutOff();
    if (backend_)
        backend_->close(id_);
}

void SoundPlayer::tell(const char* what, const QString& path, const char* how) const {
    qCDebug(lcSound, "%s %s %s%s", qPrintable(name_), what, qPrintable(QFileInfo(path).fileName()),
            how);
}

void SoundPlayer::cutOff() {
    // Whatever this player was doing is cut off, so its end must not raise done.
    ++callSerial_;
    doneAtEnd_ = false;
}

bool SoundPlayer::startWave(const QString& path) {
    cutOff();
    if (!backend_)
        return false;
    if (!backend_->playWave(id_, path)) {
        qCWarning(lcSound, "%s skipped the sound %s: it could not be played", qPrintable(name_),
                  qPrintable(path));
        return false;
    }
    doneAtEnd_ = true;
    return true;
}

void SoundPlayer::holdUntilEnd() {
    if (!backend_ || !backend_->isPlaying(id_))
        return;
    const quint64 serial = callSerial_;
    const qint64 length = backend_->lengthMs(id_);
    // A finite bound even for an end that never comes (a stalled device).
    const qint64 bound =
        length >= 0 ? length + qMax(kWaitMarginMs, length / 2) : kUnknownLengthWaitMs;
    // Events run while we wait; one of them may give this player another
    // call, or even delete it.
    const QPointer<SoundPlayer> self(this);
    clock_.holdUntil(
        [&self, serial] {
            return self.isNull() || self->callSerial_ != serial || !self->backend_ ||
                   !self->backend_->isPlaying(self->id_);
        },
        bound);
}

void SoundPlayer::postDone() {
    // A window event: it waits while another player's sound is waited on.
    clock_.post([self = QPointer<SoundPlayer>(this)] {
        if (self)
            emit self->done(1);
    });
}

void SoundPlayer::onBackendFinished(AudioBackend::PlayerId player) {
    if (player != id_ || !doneAtEnd_)
        return;
    doneAtEnd_ = false;
    postDone();
}

}  // namespace qv
