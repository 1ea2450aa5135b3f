#pragma once

#include <QString>

namespace qv {

// The places where the game shows a picture: the four answer pictures of a
// question (top left, top right, bottom left, bottom right) and the one big
// picture of the learn activities.
enum class Spot { Answer0, Answer1, Answer2, Answer3, Learn };

inline Spot answerSpot(int index) {
    return static_cast<Spot>(index);
}

// What the game asks of the window that shows it. The window tells the game
// of clicks, keys and pictures that have arrived (Game's own calls); the game
// tells the window what to show here, and nothing else.
class GameView {
public:
    // The background picture in the file at path. One that cannot be loaded
    // leaves the background shown before.
    virtual void showBackground(const QString& path) = 0;
    // How fast the transition effects of the learn picture and of the
    // answer pictures run.
    virtual void setEffectSpeeds(int learn, int answers) = 0;
    // The transition effect that brings the next picture in at spot.
    virtual void setEffect(Spot spot, int effectnumber) = 0;
    // Armed, a picture comes in by its effect and the window then calls
    // Game::transitionFinished; disarmed, it shows at once and says nothing.
    virtual void setArmed(Spot spot, bool armed) = 0;
    // Shows the picture file at path at spot, named for a screen reader.
    // False when it cannot be loaded: the spot stays as it was, and no
    // transition follows.
    virtual bool showPicture(Spot spot, const QString& path, const QString& name) = 0;
    // An empty, nameless picture at spot.
    virtual void clearPicture(Spot spot) = 0;
    virtual void setVisible(Spot spot, bool visible) = 0;
    // Whether the four answer pictures take clicks and keys.
    virtual void setAnswersEnabled(bool enabled) = 0;
    // The question's pictures are about to be taken away, and then are all
    // in and taking answers: the window's keyboard focus follows them.
    virtual void questionClosing() = 0;
    virtual void questionOpened() = 0;

protected:
    ~GameView() = default;
};

}  // namespace qv
