// The activity flow: loading, starting and restarting an activity, the
// activity timer, key presses and the dialogs over the window.
#include "game.h"

#include "app/module1.h"
#include "catalogue/mediapaths.h"
#include "catalogue/random.h"
#include "catalogue/tables.h"
#include "sound/soundplayer.h"
#include "timing/clock.h"
#include "timing/timer.h"

namespace qv {

namespace {

struct ActivityStart {
    const char* mode;
    const char* introduction;
    bool learn;
};

constexpr ActivityStart kActivities[] = {
    {"learncolors", "\\sounds\\letsgocolors.wav", true},
    {"learnshapes", "\\sounds\\letsgoshapes.wav", true},
    {"playcolors", "\\sounds\\letsplaycolor.wav", false},
    {"playshapes", "\\sounds\\letsplayshape.wav", false},
};

// Shown nowhere: the game before a window is attached and after it is gone.
class NoView final : public GameView {
public:
    void showBackground(const QString&) override {}
    void setEffectSpeeds(int, int) override {}
    void setEffect(Spot, int) override {}
    void setArmed(Spot, bool) override {}
    bool showPicture(Spot, const QString&, const QString&) override { return false; }
    void clearPicture(Spot) override {}
    void setVisible(Spot, bool) override {}
    void setAnswersEnabled(bool) override {}
    void questionClosing() override {}
    void questionOpened() override {}
};

NoView noView;

constexpr std::array<Spot, 4> kAnswerSpots{Spot::Answer0, Spot::Answer1, Spot::Answer2,
                                           Spot::Answer3};

}  // namespace

Game::Game(Clock& clock, Random& random, AudioBackend& audio, QString programFolder,
           Module1& module1, QObject* parent)
    : QObject(parent),
      clock_(clock),
      random_(random),
      programFolder_(std::move(programFolder)),
      module1_(module1),
      view_(&noView) {
    soundplayer = new SoundPlayer(audio, clock, QStringLiteral("mainform.soundplayer"), this);
    answerplay = new SoundPlayer(audio, clock, QStringLiteral("answerplay"), this);
    playbackmusiccontrol =
        new SoundPlayer(audio, clock, QStringLiteral("playbackmusiccontrol"), this);
    Timer1 = new Timer(clock, this);
    Timer1->setInterval(3000);
    playgametimer = new Timer(clock, this);
    playgametimer->setInterval(1000);
    connect(Timer1, &Timer::tick, this, &Game::Timer1_tick);
    connect(playgametimer, &Timer::tick, this, &Game::playgametimer_tick);
    connect(playbackmusiccontrol, &SoundPlayer::done, this, &Game::playbackmusiccontrol_done);
}

Game::~Game() = default;

void Game::attach(GameView& view) {
    view_ = &view;
}

void Game::detach() {
    view_ = &noView;
}

QString Game::mediaPath(const QString& relative) const {
    return nativeMediaPath(programFolder_, relative);
}

void Game::Form_Load() {
    getbackgrounpicture();
    mmcsetup();
    userselection();
    // The first layout after this starts the music, after the background
    // and the introduction.
    loadStepDone_ = true;
}

void Game::mmcsetup() {
    // Nothing to set up: each call to a player says what it plays and how.
}

void Game::userselection() {
    timesshown = 0;
    module1_.backgroundcount = 0;
    lastquestion.clear();
    rightshape.clear();
    rightcolor.clear();
    const Settings& settings = module1_.settings;
    view_->setEffectSpeeds(settings.fxspeed, settings.fxplayspeed);

    const QString& mode = module1_.selectedmode;
    for (const ActivityStart& activity : kActivities) {
        if (mode != QLatin1String(activity.mode))
            continue;
        soundplayer->play(mediaPath(QString::fromLatin1(activity.introduction)));
        if (activity.learn) {
            if (mode == QLatin1String("learncolors"))
                pick.colorcounter = static_cast<qint16>(random_.draw(int(kColorNames.size())));
            else
                pick.shapecounter = static_cast<qint16>(random_.draw(int(kShapeStems.size())));
            view_->setVisible(Spot::Learn, true);
            Timer1->setEnabled(true);
            Timer1->setInterval(3000);
        } else {
            for (Spot spot : kAnswerSpots)
                view_->setVisible(spot, true);
            // The very first question of the window waits for the introduction;
            // later starts build their first question at once.
            Timer1->setInterval(playstarted ? 1 : 5000);
            Timer1->setEnabled(true);
            playstarted = true;
        }
        return;
    }
}

void Game::Timer1_tick() {
    // Each activity's step disables Timer1 itself, so every enabling yields one step.
    const QString& mode = module1_.selectedmode;
    if (mode == QLatin1String("learncolors"))
        learncollorssub();
    else if (mode == QLatin1String("learnshapes"))
        learnshapessub();
    else if (mode == QLatin1String("playcolors"))
        playcolors();
    else if (mode == QLatin1String("playshapes"))
        playshapes();
}

void Game::Form_KeyPress() {
    if (module1_.settings.howtochangepictures == QLatin1String("keyboard"))
        Timer1->setEnabled(true);
}

bool Game::keysAnswer() const {
    return module1_.settings.howtochangepictures != QLatin1String("keyboard");
}

void Game::hideAndClearPictures() {
    // The question, if any, is gone: nothing answers it any more.
    firstAnswerGiven_ = true;
    view_->questionClosing();
    for (Spot spot : {Spot::Answer0, Spot::Answer1, Spot::Answer2, Spot::Answer3, Spot::Learn})
        view_->setVisible(spot, false);
    for (Spot spot : {Spot::Learn, Spot::Answer0, Spot::Answer1, Spot::Answer2, Spot::Answer3}) {
        view_->setArmed(spot, false);
        view_->clearPicture(spot);
    }
    // Empty answer pictures take no clicks until a question has been built.
    view_->setAnswersEnabled(false);
}

void Game::leaveFor(Dialog dialog) {
    Timer1->setEnabled(false);
    if (dialog != Dialog::About)
        playgametimer->setEnabled(false);
    if (dialog == Dialog::Options)
        musicBeforeOptions_ = module1_.settings.playmusic;
    hideAndClearPictures();
}

void Game::backFromNew() {
    getbackgrounpicture();
    clock_.letEventsRun();
    userselection();
}

void Game::backFromAbout() {
    // The background stays.
    clock_.letEventsRun();
    userselection();
}

void Game::transitionFinished(Spot spot) {
    if (spot == Spot::Learn)
        learnPictureArrived();
    else
        answerArrived(static_cast<int>(spot), true);
}

}  // namespace qv
