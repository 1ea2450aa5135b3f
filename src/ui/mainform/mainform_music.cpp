// Background music: random tunes, one after another, behind every activity.
#include "app/module1.h"
#include "catalogue/random.h"
#include "catalogue/tables.h"
#include "mainform.h"
#include "sound/soundplayer.h"
#include "ui/platform.h"

namespace qv {

void mainform::playmusicsub() {
    Random& random = platform_.random;
    random.seedFromClock();
    const int tune = random.draw(kTuneCount);
    // The end of the tune raises done, which draws the next one; the tune
    // itself plays on while the window goes on.
    playbackmusiccontrol->playTune(mediaPath(QStringLiteral("\\sounds\\%1.mid").arg(tune)));
}

void mainform::playbackmusiccontrol_done(int) {
    if (module1_.settings.playmusic)
        playmusicsub();
}

void mainform::SSResizer1_resize() {
    // The toolkit lays a window out before it shows it; the music begins
    // after the load step has drawn the background and started the activity.
    if (!loadStepDone_)
        return;
    if (!musicstarted && module1_.settings.playmusic) {
        playmusicsub();
        musicstarted = true;
    }
    emit laidOut();
}

}  // namespace qv
