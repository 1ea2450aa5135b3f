/*
 * Runs the game with no window. RecordingView keeps what each spot would show and, for armed
 * spots, schedules the arrival callback on the virtual clock. A per-spot serial cancels pending
 * arrivals whenever the spot is re-armed, shown again or cleared. GameTable seeds the scripted
 * random, attaches the view, then runs the load and the first layout in that order.
 */
#include "gametable.h"

#include <QFileInfo>

namespace qvtest {

using qv::Spot;

void RecordingView::setArmed(Spot spot, bool armed) {
    at(spot).armed = armed;
    ++at(spot).serial;
}

bool RecordingView::showPicture(Spot spot, const QString& path, const QString& name) {
    // A file named in missing counts as a failed load and leaves the spot and its serial
    // untouched.
    if (missing.contains(QFileInfo(path).fileName()))
        return false;
    Shown& shown = at(spot);
    shown.path = path;
    shown.name = name;
    const int serial = ++shown.serial;
    if (shown.armed) {
        // The serial captured here turns the callback into a no-op if the spot was changed or
        // disarmed during the 700 ms.
        clock_.callAfter(kArrivalMs, [this, spot, serial] {
            if (at(spot).serial == serial && at(spot).armed)
                game_.transitionFinished(spot);
        });
    }
    return true;
}

void RecordingView::clearPicture(Spot spot) {
    at(spot).path.clear();
    at(spot).name.clear();
    ++at(spot).serial;
}

qv::Settings tableSettings() {
    qv::Settings s;
    s.runonce = true;
    s.changebackground = true;
    s.backchange = 5;
    s.shapedirectory = QStringLiteral("\\shapes\\");
    s.playmusic = false;
    s.howmanytimes = 1;
    s.howtochangepictures = QStringLiteral("timer");
    s.fxspeed = 10;
    s.repeatquestion = true;
    s.fxplayspeed = 10;
    return s;
}

GameTable::GameTable(const QString& mode, quint64 seed, const qv::Settings& settings)
    : game(clock, random, audio, QStringLiteral(QUORVEL_PROGRAM_DIR), module1) {
    module1.settings = settings;
    module1.selectedmode = mode;
    random.useGenerator(seed);
    game.attach(view);
    game.Form_Load();
    game.windowLaidOut();
}

QStringList GameTable::heard(const QString& player) const {
    QStringList names;
    for (const auto& entry : audio.entriesFor(player))
        names << QFileInfo(entry.path).completeBaseName();
    return names;
}

}  // namespace qvtest
