// The Options menu: the options dialog, then the game takes up the new
// settings and starts the activity again.
#include <QApplication>

#include <exception>

#include "app/logging.h"
#include "app/module1.h"
#include "mainform.h"
#include "sound/soundplayer.h"
#include "timing/timer.h"
#include "ui/windowrequests.h"

namespace qv {

namespace {

// Whatever goes wrong in one step, the game window goes on to the next: a
// store that cannot be read back must not end the program from here. What
// failed is said on the program's log.
template <typename Step>
void skippingFailure(const char* what, Step&& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        qCWarning(lcProgram, "After the options dialog, %s failed and was skipped: %s", what,
                  failure.what());
    }
}

}  // namespace

void mainform::optionsmenu_click() {
    const bool musicBefore = module1_.settings.playmusic;
    skippingFailure("stopping the timers", [&] {
        Timer1->setEnabled(false);
        playgametimer->setEnabled(false);
    });
    skippingFailure("taking the pictures away", [&] { hideAndClearPictures(); });
    // The record comes back as OKAY stored it, or as the store holds it.
    skippingFailure("the options dialog", [&] { requests_.editOptions(this); });
    skippingFailure("painting the window", [&] {
        repaint();
        QApplication::processEvents();
    });
    skippingFailure("switching the music", [&] {
        const bool music = module1_.settings.playmusic;
        if (music == musicBefore)
            return;
        if (music) {
            playmusicsub();
        } else {
            // Without notify, closing raises no done event that would start another tune.
            playbackmusiccontrol->setNotify(false);
            playbackmusiccontrol->setCommand(QStringLiteral("close"));
        }
    });
    skippingFailure("restarting the activity", [&] { userselection(); });
}

}  // namespace qv
