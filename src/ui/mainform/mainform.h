#pragma once

#include <QMainWindow>
#include <QString>

#include <array>

#include "game/gameview.h"

class QAction;
class QKeyEvent;
class QMenu;

namespace qv {

class Game;
class InputGate;
class Resizer;
class StretchPicture;
class TransitionPicture;
class WindowRequests;
struct Platform;
struct StartOptions;

// The game window: the background, the four answer pictures and the learn
// picture, the menus, and the keys. It shows the game (a GameView) and tells
// it of clicks, keys and pictures that have arrived; the activities
// themselves are the game's. The window is split by job over several files:
// its controls and the view (mainform.cpp, _view), the menus and the dialogs
// they open (_menus), and the keys (_keys).
class mainform final : public QMainWindow, private GameView {
    Q_OBJECT
public:
    // requests: the other windows (New, About, Options) and the backdrop.
    mainform(Platform& platform, Game& game, WindowRequests& requests, const StartOptions& options);
    ~mainform() override;

    // Shows the window maximised, so a child gets big pictures, or full
    // screen when the command line asked for it; restoring it brings back its
    // design size. The first showing runs the game's load step.
    void showAsWindow();

    // The client area at design size, in pixels (9570 x 7245 twips at 15 twips a pixel).
    static constexpr QSize kDesignClientPixels{638, 483};

signals:
    // Raised after the resizer has laid the window out, from the load step on.
    void laidOut();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void lockDown();
    QSize restoredSize() const;
    void connectControls();
    void disconnectControls();
    void toggleFullScreen();
    void SSResizer1_resize();

    // The menus (mainform_menus.cpp).
    void newmenu_click();
    void aboutmenu_click();
    void progressmenu_click();
    void eitmenu_click();
    void optionsmenu_click();
    void abounmenu_click();
    void webmenu_click();
    void donatemenu_click();

    // GameView (mainform_view.cpp).
    void showBackground(const QString& path) override;
    void setEffectSpeeds(int learn, int answers) override;
    void setEffect(Spot spot, int effectnumber) override;
    void setArmed(Spot spot, bool armed) override;
    bool showPicture(Spot spot, const QString& path, const QString& name) override;
    void clearPicture(Spot spot) override;
    void setVisible(Spot spot, bool visible) override;
    void setAnswersEnabled(bool enabled) override;
    void questionClosing() override;
    void questionOpened() override;
    TransitionPicture* pictureAt(Spot spot) const;
    std::array<TransitionPicture*, 4> answerPictures() const;
    // What a picture shows, and its name for a screen reader, change together.
    static void showNamed(TransitionPicture* picture, const QImage& image, const QString& name);

    // The keys' share of a question (mainform_keys.cpp): which picture has
    // the focus, moving it, answering with a picture, putting the focus
    // aside while the pictures are away and giving it back to where it was
    // when the next question opens. True when key answered the question or
    // moved the focus between its pictures.
    bool answerKey(const QKeyEvent& key);
    bool questionOpen() const;
    int focusedAnswer() const;
    void moveAnswerFocus(int key);
    void answerWith(int index);

    // Controls.
    StretchPicture* mainimage = nullptr;
    TransitionPicture* Learnimage = nullptr;
    TransitionPicture* image0 = nullptr;
    TransitionPicture* Image1 = nullptr;
    TransitionPicture* image2 = nullptr;
    TransitionPicture* image3 = nullptr;
    Resizer* SSResizer1 = nullptr;

    QMenu* filemenu = nullptr;
    QAction* newmenu = nullptr;
    QAction* space = nullptr;
    QAction* eitmenu = nullptr;
    QAction* optionsmenu = nullptr;
    QMenu* Helpmenu = nullptr;
    QAction* abounmenu = nullptr;
    QAction* webmenu = nullptr;
    QAction* spacer2 = nullptr;
    QAction* donatemenu = nullptr;
    QAction* aboutmenu = nullptr;
    QAction* spacer3 = nullptr;
    QAction* progressmenu = nullptr;
    // F11, in no menu.
    QAction* fullScreenAction = nullptr;

    Platform& platform_;
    Game& game_;
    WindowRequests& requests_;
    const StartOptions& options_;
    InputGate* inputGate_ = nullptr;
    // The answer picture that had the keyboard focus when the last open
    // question was taken away; -1 when none had it.
    int answerFocus_ = -1;
    bool loaded_ = false;
    // The load step has run; layouts before it are not announced.
    bool loadStepDone_ = false;
};

}  // namespace qv
