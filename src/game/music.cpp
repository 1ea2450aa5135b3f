// Background music: random tunes, one after another, behind every activity.
#include "app/module1.h"
#include "catalogue/random.h"
#include "catalogue/tables.h"
#include "game.h"
#include "sound/soundplayer.h"

namespace qv {

void Game::playmusicsub() {
    random_.seedFromClock();
    const int tune = random_.draw(kTuneCount);
    // The end of the tune raises done, which draws the next one; the tune
    // itself plays on while the window goes on.
    playbackmusiccontrol->playTune(mediaPath(QStringLiteral("\\sounds\\%1.mid").arg(tune)));
}

void Game::playbackmusiccontrol_done(int) {
    if (module1_.settings.playmusic)
        playmusicsub();
}

void Game::windowLaidOut() {
    // The toolkit lays a window out before it shows it; the music begins
    // after the load step has drawn the background and started the activity.
    if (!loadStepDone_ || musicstarted || !module1_.settings.playmusic)
        return;
    playmusicsub();
    musicstarted = true;
}

void Game::switchMusic() {
    const bool music = module1_.settings.playmusic;
    if (music == musicBeforeOptions_)
        return;
    if (music) {
        playmusicsub();
    } else {
        // Closing raises no done event, so no other tune starts.
        playbackmusiccontrol->close();
    }
}

void Game::endMusic() {
    playbackmusiccontrol->close();
}

}  // namespace qv
