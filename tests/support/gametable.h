#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

#include "app/module1.h"
#include "game/game.h"
#include "recordingaudio.h"
#include "scriptedrandom.h"
#include "virtualclock.h"

namespace qvtest {

// What a window shows at one spot.
struct Shown {
    bool visible = false;
    bool armed = false;
    QString path;
    QString name;
    // Counts every change, so that an arrival planned for a picture that has
    // been replaced or taken away since does not come.
    int serial = 0;
};

// A view that shows nothing. An armed picture arrives (Game::transitionFinished)
// a fixed time after it was given, as the window's transition effect does;
// files named in missing cannot be loaded.
class RecordingView final : public qv::GameView {
public:
    static constexpr qint64 kArrivalMs = 700;

    RecordingView(qv::Game& game, VirtualClock& clock) : game_(game), clock_(clock) {}

    void showBackground(const QString& path) override { background = path; }
    void setEffectSpeeds(int, int) override {}
    void setEffect(qv::Spot, int) override {}
    void setArmed(qv::Spot spot, bool armed) override;
    bool showPicture(qv::Spot spot, const QString& path, const QString& name) override;
    void clearPicture(qv::Spot spot) override;
    void setVisible(qv::Spot spot, bool visible) override { at(spot).visible = visible; }
    void setAnswersEnabled(bool enabled) override { answersEnabled = enabled; }
    void questionClosing() override {}
    // The question asked, each time one opens.
    void questionOpened() override { opened << game_.lastquestion; }

    Shown& at(qv::Spot spot) { return spots[static_cast<size_t>(spot)]; }

    std::array<Shown, 5> spots;
    QString background;
    bool answersEnabled = false;
    QStringList opened;
    QSet<QString> missing;

private:
    qv::Game& game_;
    VirtualClock& clock_;
};

// The settings the game runs on at its table: the defaults with the music off.
qv::Settings tableSettings();

// The game with no window: on the virtual clock, the recording audio and
// scripted draws (seeded with seed), shown on a RecordingView, started on mode
// as the window's first showing starts it.
struct GameTable {
    GameTable(const QString& mode, quint64 seed, const qv::Settings& settings = tableSettings());
    // The base names of the sounds player played, in order.
    QStringList heard(const QString& player) const;

    VirtualClock clock;
    RecordingAudio audio{clock};
    ScriptedRandom random;
    qv::Module1 module1;
    qv::Game game;
    RecordingView view{game, clock};
};

}  // namespace qvtest
