// The Options menu: the options dialog, then a restart of the activity.
#include <QApplication>

#include <exception>

#include "app/logging.h"
#include "app/module1.h"
#include "mainform.h"
#include "sound/soundplayer.h"
#include "timing/timer.h"
#include "ui/options/options.h"
#include "ui/platform.h"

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
    skippingFailure("the options dialog", [&] {
        options dialog(forms_);
        dialog.showAsDialog(this);
    });
    skippingFailure("painting the window", [&] {
        repaint();
        QApplication::processEvents();
    });
    skippingFailure("reading the settings back",
                    [&] { loadsettings(module1_.settings, platform_.store); });
    skippingFailure("switching the music", [&] {
        const bool music = module1_.settings.playmusic;
        if (music == musicBefore)
            return;
        if (music) {
            playmusicsub();
        } else {
            // Closing raises no done event, so no other tune starts.
            playbackmusiccontrol->close();
        }
    });
    skippingFailure("restarting the activity", [&] { userselection(); });
}

}  // namespace qv
