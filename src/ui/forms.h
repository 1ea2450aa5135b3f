#pragma once

#include <memory>

#include <QString>

#include "startoptions.h"
#include "windowrequests.h"

class QWidget;

namespace qv {

struct Module1;
struct Platform;
struct Settings;
class Aboutform;
class Backdrop;
class Game;
class ProgressKeeper;
class selectform;
class mainform;
class ToddlerLock;

// The program's windows. Each is created the first time it is needed and
// lives until the program ends; hidden windows keep their state. The windows
// do not know each other: what one asks of another comes here
// (WindowRequests), and what a window hands back (the chosen activity, a new
// settings record) is taken up here. selectedmode and the settings record
// are written here only, apart from the start-up read of the store.
class Forms final : public WindowRequests {
public:
    Forms(Platform& platform, Module1& module1, StartOptions options = {});
    ~Forms();

    Aboutform& about();
    selectform& select();
    // The activities, and the window that shows them; made together.
    Game& game();
    mainform& gameWindow();
    bool gameCreated() const { return game_ != nullptr; }

    // The game's first answers go to keeper from now on.
    void keepProgress(ProgressKeeper& keeper);

    Platform& platform() { return platform_; }
    Module1& module1() { return module1_; }

    const StartOptions& startOptions() const { return options_; }
    // A child can neither leave nor change anything (see ToddlerLock).
    bool locked() const { return options_.locked; }
    // The lock's watch of the keys, while locked.
    ToddlerLock* toddlerLock() const { return lock_.get(); }

    // The very first run's About box, as the first-run screen.
    void showFirstRunScreen();
    // Stores record and makes it the settings of the run. When the store
    // cannot be written the program says so and ends, as it does when it
    // cannot read the store at start; false then.
    bool keepSettings(const Settings& record);

    // WindowRequests
    void chooseActivity(QWidget* owner) override;
    void showAbout(QWidget* owner) override;
    void editOptions(QWidget* owner) override;
    // Nothing while locked or when no answers are kept for this run.
    void showProgress(QWidget* owner) override;
    void storeFirstRunSettings() override;
    // The game window on the activity the command line named, or else the
    // selection screen.
    void openChoice() override;
    void backToGame() override;
    void gameShown() override;

private:
    // Leaving by the lock ends the program as Exit does.
    void leave();
    // The one writer of the chosen activity.
    void setSelectedmode(const QString& mode);
    void activityChosen(const QString& mode);
    // The store read again into the record; a store that cannot be read is
    // said on the log and the record keeps what it could read.
    void readSettingsBack();

    // Fills the screen behind window, when the program is to fill it.
    void showBackdropBehind(QWidget& window);

    Platform& platform_;
    Module1& module1_;
    const StartOptions options_;
    std::unique_ptr<Aboutform> about_;
    std::unique_ptr<selectform> select_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<mainform> gameWindow_;
    std::unique_ptr<Backdrop> backdrop_;
    std::unique_ptr<ToddlerLock> lock_;
    ProgressKeeper* progress_ = nullptr;
    // The selection screen is open over the game window (File > New): a
    // choice goes back to the game window, which starts it itself.
    bool choosingFromGame_ = false;
};

}  // namespace qv
