#pragma once

class QWidget;

namespace qv {

// What a window asks of whatever opens the program's windows. A window that
// needs another window asks here, so that no window knows another's class.
class WindowRequests {
public:
    // File > New: the selection screen over owner, until a choice is made or
    // it is closed; selectedmode then holds the activity to start.
    virtual void chooseActivity(QWidget* owner) = 0;
    // About over owner.
    virtual void showAbout(QWidget* owner) = 0;
    // The parents' view of the answers over owner (Help > Progress…).
    virtual void showProgress(QWidget* owner) = 0;
    // The options dialog over owner. Afterwards the settings record holds
    // what OKAY stored or, when the dialog was closed otherwise, what the
    // store holds.
    virtual void editOptions(QWidget* owner) = 0;
    // The first run's OKAY: the defaults go into the store.
    virtual void storeFirstRunSettings() = 0;
    // Where a start leads once the settings are there.
    virtual void openChoice() = 0;
    // The About box opened from the game window was closed by OKAY.
    virtual void backToGame() = 0;
    // The game window is on screen: the backdrop behind the window the
    // program started with goes.
    virtual void gameShown() = 0;

protected:
    ~WindowRequests() = default;
};

}  // namespace qv
