// The game window's menus: New, Exit, Options and the Help menu, with the
// dialogs they open over the window and the game's pause around them.
#include <QApplication>
#include <QCloseEvent>

#include <exception>

#include "app/logging.h"
#include "game/game.h"
#include "links/desktop.h"
#include "links/visiturl.h"
#include "mainform.h"
#include "ui/platform.h"
#include "ui/startoptions.h"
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

void mainform::newmenu_click() {
    game_.leaveFor(Game::Dialog::New);
    requests_.chooseActivity(this);
    repaint();
    game_.backFromNew();
}

void mainform::aboutmenu_click() {
    game_.leaveFor(Game::Dialog::About);
    requests_.showAbout(this);
    repaint();
    game_.backFromAbout();
}

void mainform::progressmenu_click() {
    game_.leaveFor(Game::Dialog::Progress);
    requests_.showProgress(this);
    repaint();
    game_.backFromProgress();
}

void mainform::optionsmenu_click() {
    skippingFailure("stopping the game", [&] { game_.leaveFor(Game::Dialog::Options); });
    // The record comes back as OKAY stored it, or as the store holds it.
    skippingFailure("the options dialog", [&] { requests_.editOptions(this); });
    skippingFailure("painting the window", [&] {
        repaint();
        QApplication::processEvents();
    });
    skippingFailure("switching the music", [&] { game_.switchMusic(); });
    skippingFailure("restarting the activity", [&] { game_.userselection(); });
}

void mainform::eitmenu_click() {
    game_.endMusic();
    platform_.desktop.endProgram(0);
}

void mainform::closeEvent(QCloseEvent* event) {
    // Locked, the window stays whatever the desktop asks (its close button,
    // Alt+F4 through the window manager); a parent leaves by ToddlerLock.
    if (options_.locked) {
        event->ignore();
        return;
    }
    event->accept();
    eitmenu_click();
}

void mainform::abounmenu_click() {
    visiturl(platform_.desktop, this, helpPageAddress(platform_.programFolder));
}

void mainform::webmenu_click() {
    visiturl(platform_.desktop, this, platform_.website);
}

void mainform::donatemenu_click() {
    visiturl(platform_.desktop, this, donationPageAddress(platform_.website));
}

}  // namespace qv
