#include "soundwake.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>

#include "inputgate.h"
#include "sound/audiobackend.h"

namespace qv {

SoundWake::SoundWake(AudioBackend& audio, QObject* parent, std::function<bool()> musicOn)
    : QObject(parent), audio_(audio), musicOn_(std::move(musicOn)) {
    QCoreApplication::instance()->installEventFilter(this);
}

SoundWake::~SoundWake() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SoundWake::eventFilter(QObject* /*watched*/, QEvent* event) {
    // The pointer moving reaches the window before any widget, whether a
    // widget tracks it or not.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter ||
        InputGate::isUserInput(*event)) {
        audio_.expectSound();
        if (musicOn_ && musicOn_())
            audio_.expectMusic();
    }
    return false;
}

}  // namespace qv
