// The backgrounds behind the activities, and when they change.
#include <limits>

#include "app/module1.h"
#include "catalogue/random.h"
#include "catalogue/tables.h"
#include "game.h"

namespace qv {

void Game::getbackgrounpicture() {
    random_.seedFromClock();
    pick.randomnumber = static_cast<qint16>(random_.draw(kBackgroundCount));
    // A missing or broken background leaves the one shown before.
    view_->showBackground(
        mediaPath(QStringLiteral("\\backgrounds\\back%1.jpg").arg(pick.randomnumber)));
}

void Game::checkbackground() {
    qint16& count = module1_.backgroundcount;
    if (count == module1_.settings.backchange) {
        getbackgrounpicture();
        count = 1;
    } else if (count < std::numeric_limits<qint16>::max()) {
        // The count is 16 bits wide: at the top it stays, and the background
        // no longer changes in this run.
        ++count;
    }
}

}  // namespace qv
