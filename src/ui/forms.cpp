#include "forms.h"

#include <QApplication>

#include <exception>

#include "about/aboutform.h"
#include "accessibility.h"
#include "app/logging.h"
#include "app/module1.h"
#include "backdrop.h"
#include "game/game.h"
#include "links/desktop.h"
#include "mainform/mainform.h"
#include "options/options.h"
#include "platform.h"
#include "progress/progresskeeper.h"
#include "progressform/progressform.h"
#include "selectform/selectform.h"
#include "toddlerlock.h"

namespace qv {

Forms::Forms(Platform& platform, Module1& module1, StartOptions options)
    : platform_(platform), module1_(module1), options_(std::move(options)) {
    // Before any window exists, so that a screen reader meets each one as
    // what it is from the start.
    installAccessibility();
    if (options_.locked)
        lock_ = std::make_unique<ToddlerLock>(
            platform_.clock, [this] { leave(); },
            [this](QWidget* over, const QString& why) {
                // The parent is still at the keys when the locked window opens.
                platform_.desktop.showNotice(over ? over : QApplication::activeWindow(),
                                             QStringLiteral("Quorvel Learning"),
                                             ToddlerLock::notHeldNotice(why));
            });
}

Forms::~Forms() {
    lock_.reset();
    // The game window goes first: it may still refer to the others; the game
    // after it, which it shows.
    gameWindow_.reset();
    game_.reset();
    select_.reset();
    about_.reset();
    backdrop_.reset();
}

Aboutform& Forms::about() {
    if (!about_)
        about_ = std::make_unique<Aboutform>(platform_, module1_.settings, *this, locked());
    return *about_;
}

selectform& Forms::select() {
    if (!select_) {
        select_ = std::make_unique<selectform>(platform_, locked());
        QObject::connect(select_.get(), &selectform::activityChosen,
                         [this](const QString& mode) { activityChosen(mode); });
        QObject::connect(select_.get(), &selectform::activityFocused,
                         [this](const QString& mode) { setSelectedmode(mode); });
        QObject::connect(select_.get(), &selectform::progressAsked,
                         [this] { showProgress(select_.get()); });
    }
    return *select_;
}

Game& Forms::game() {
    if (!game_) {
        game_ = std::make_unique<Game>(platform_.clock, platform_.random, platform_.audio,
                                       platform_.programFolder, module1_);
        if (progress_)
            keepProgress(*progress_);
    }
    return *game_;
}

void Forms::keepProgress(ProgressKeeper& keeper) {
    progress_ = &keeper;
    if (game_)
        QObject::connect(game_.get(), &Game::firstAnswer, &keeper, &ProgressKeeper::answered,
                         Qt::UniqueConnection);
}

void Forms::leave() {
    if (game_)
        game_->endMusic();
    platform_.desktop.endProgram(0);
}

mainform& Forms::gameWindow() {
    if (!gameWindow_) {
        gameWindow_ = std::make_unique<mainform>(platform_, game(), *this, options_);
        // The game window watches the keys too (its key preview, its input
        // gate); the lock must see them first.
        if (lock_)
            lock_->watchFirst();
    }
    return *gameWindow_;
}

void Forms::showFirstRunScreen() {
    showBackdropBehind(about());
    about().showAsWindow();
}

void Forms::openChoice() {
    if (!options_.activity.isEmpty()) {
        setSelectedmode(options_.activity);
        gameWindow().showAsWindow();
        return;
    }
    showBackdropBehind(select());
    select().showAsWindow();
}

void Forms::showBackdropBehind(QWidget& window) {
    if (!options_.fillsScreen())
        return;
    if (!backdrop_)
        backdrop_ = std::make_unique<Backdrop>(platform_.desktop, locked());
    backdrop_->showBehind(window);
}

void Forms::gameShown() {
    if (backdrop_)
        backdrop_->leave();
}

void Forms::setSelectedmode(const QString& mode) {
    module1_.selectedmode = mode;
}

void Forms::activityChosen(const QString& mode) {
    setSelectedmode(mode);
    // Over the game window, the game window starts the activity itself once
    // the selection screen has returned.
    if (!choosingFromGame_)
        gameWindow().showAsWindow();
}

void Forms::chooseActivity(QWidget* owner) {
    choosingFromGame_ = true;
    select().showAsDialog(owner);
    choosingFromGame_ = false;
}

void Forms::showAbout(QWidget* owner) {
    about().showAsDialog(owner);
}

void Forms::backToGame() {
    if (gameWindow_)
        gameWindow_->show();
}

bool Forms::keepSettings(const Settings& record) {
    try {
        savesettings(record, platform_.store);
    } catch (const std::exception& failure) {
        platform_.desktop.showFatalError(
            QStringLiteral("Quorvel Learning"),
            QStringLiteral("Quorvel Learning cannot save its settings.\n\n%1")
                .arg(QString::fromStdString(failure.what())));
        platform_.desktop.endProgram(1);
        return false;
    }
    module1_.settings = record;
    return true;
}

void Forms::readSettingsBack() {
    try {
        loadsettings(module1_.settings, platform_.store);
    } catch (const std::exception& failure) {
        qCWarning(lcProgram,
                  "After the options dialog, reading the settings back failed and was skipped: %s",
                  failure.what());
    }
}

void Forms::showProgress(QWidget* owner) {
    if (locked() || !progress_)
        return;
    // Made afresh each time: it shows the answers as they are now.
    progressform window(*progress_, platform_.programFolder, module1_.settings.shapedirectory);
    window.showAsDialog(owner);
}

void Forms::editOptions(QWidget* owner) {
    bool kept = false;
    options dialog(module1_.settings, [this, &kept](const Settings& record) {
        kept = keepSettings(record);
        return kept;
    });
    dialog.showAsDialog(owner);
    if (kept) {
        if (gameWindow_)
            gameWindow_->showAsWindow();
        return;
    }
    // Closed without OKAY: the record is what the store holds, which may
    // have been changed while the dialog was open.
    readSettingsBack();
}

void Forms::storeFirstRunSettings() {
    // A failing step is skipped, said on the program's log, and the next runs.
    try {
        loadsettings(module1_.settings, platform_.store);
    } catch (const std::exception& failure) {
        qCWarning(lcProgram, "The first run's settings could not be read, skipped: %s",
                  failure.what());
    }
    try {
        savesettings(module1_.settings, platform_.store);
    } catch (const std::exception& failure) {
        qCWarning(lcProgram, "The first run's settings could not be stored, skipped: %s",
                  failure.what());
    }
}

}  // namespace qv
