// The game window as the game's view: what the game shows, where.
#include "mainform.h"
#include "pictures/pictureloader.h"
#include "pictures/transitionpicture.h"
#include "stretchpicture.h"

namespace qv {

// pictureAt indexes this array by a spot's numeric value, so the order here has to follow the
// answer spots' order.
std::array<TransitionPicture*, 4> mainform::answerPictures() const {
    return {image0, Image1, image2, image3};
}

// The learn spot has its own picture; every other spot is cast and used as an index into the four
// answer pictures.
TransitionPicture* mainform::pictureAt(Spot spot) const {
    if (spot == Spot::Learn)
        return Learnimage;
    return answerPictures()[static_cast<size_t>(spot)];
}

// A path that does not load leaves the current background as it is.
void mainform::showBackground(const QString& path) {
    if (const auto picture = loadPicture(path))
        mainimage->setPicture(*picture);
}

// The learn picture and the four answer pictures take separate speeds.
void mainform::setEffectSpeeds(int learn, int answers) {
    Learnimage->setEffectSpeed(learn);
    for (TransitionPicture* picture : answerPictures())
        picture->setEffectSpeed(answers);
}

void mainform::setEffect(Spot spot, int effectnumber) {
    pictureAt(spot)->setEffectNumber(effectnumber);
}

void mainform::setArmed(Spot spot, bool armed) {
    pictureAt(spot)->setArmed(armed);
}

// If the picture fails to load, returns false and leaves the spot unchanged; otherwise shows it
// under the given name.
bool mainform::showPicture(Spot spot, const QString& path, const QString& name) {
    const auto picture = loadPicture(path);
    if (!picture)
        return false;
    showNamed(pictureAt(spot), *picture, name);
    return true;
}

// An empty image together with an empty name.
void mainform::clearPicture(Spot spot) {
    showNamed(pictureAt(spot), QImage(), QString());
}

void mainform::setVisible(Spot spot, bool visible) {
    pictureAt(spot)->setVisible(visible);
}

// Only the four answers; the learn picture is not touched.
void mainform::setAnswersEnabled(bool enabled) {
    for (TransitionPicture* picture : answerPictures())
        picture->setEnabled(enabled);
}

void mainform::showNamed(TransitionPicture* picture, const QImage& image, const QString& name) {
    picture->setPicture(image);
    // A screen reader hears of a new name; the same name again is no news.
    if (picture->accessibleName() != name)
        picture->setAccessibleName(name);
}

}  // namespace qv
