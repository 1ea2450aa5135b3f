#pragma once

#include <QObject>
#include <QString>

#include <array>

#include "catalogue/pickers.h"
#include "gameview.h"

namespace qv {

class AudioBackend;
class Clock;
class Random;
class SoundPlayer;
class Timer;
struct Module1;

// The activities without their window: learning colours and shapes one big
// picture at a time, and the play games' questions, answers, praise and
// rewards, with the backgrounds and the music behind them. It runs on the
// clock, the random source and the sound back end it is given, shows what it
// has to show through a GameView, and is told by the window of clicks, keys
// and pictures that have arrived.
//
// The work is split by job: the activity flow (game.cpp), the backgrounds,
// learning (learn.cpp), building a question (question.cpp), judging the
// answers (answers.cpp) and the music.
//
// Waiting. Two steps wait in the middle: an answer's spoken feedback and the
// praise are heard to their end before the game goes on (SoundPlayer's
// playToEnd, that is Clock::holdUntil), and a reward is painted, with a click
// already queued taken, before the praise (Clock::letEventsRun). Both keep
// the exact order in which a child hears and sees the game, and the waits
// stay inside the clock and this library: the window never waits. Turning
// the activities into steps resumed by the clock would move every later step
// of an answer into a callback for the sake of two waits, with the same order
// and timing; the nested wait reads simpler here.
class Game final : public QObject {
    Q_OBJECT
public:
    Game(Clock& clock, Random& random, AudioBackend& audio, QString programFolder, Module1& module1,
         QObject* parent = nullptr);
    ~Game() override;

    // The window that shows the game; until one is attached (and after it
    // is detached) nothing is shown.
    void attach(GameView& view);
    void detach();

    // The window's first showing: a background, the players, the activity.
    void Form_Load();
    void mmcsetup();
    // Starts the activity selectedmode names from its beginning.
    void userselection();
    void Timer1_tick();
    // Any key in the window.
    void Form_KeyPress();
    // Whether the keys answer a question: with the timer they do; with
    // "keyboard" every key asks for the next picture or question instead.
    bool keysAnswer() const;

    // A dialog opens over the window: the game stops and its pictures go.
    // About leaves the question timer as it is: a question may still be
    // asked while the box is open. Progress is a parent's window: nothing is
    // asked while it is open.
    enum class Dialog { New, About, Options, Progress };
    void leaveFor(Dialog dialog);
    // Back from a dialog: the activity starts again (after New on a new
    // background; after About and Progress on the same one).
    void backFromNew();
    void backFromAbout();
    void backFromProgress() { backFromAbout(); }
    // After the options dialog: the music follows the new settings.
    void switchMusic();
    // Exit, the window closing: the music stops.
    void endMusic();
    // The window has been laid out: the first layout after the load step
    // starts the music.
    void windowLaidOut();

    // Backgrounds.
    void getbackgrounpicture();
    void checkbackground();

    // Learn colours and learn shapes.
    void learncollorssub();
    void learnshapessub();

    // Play colours and play shapes: building a question, judging an answer,
    // asking the question.
    void playcolors();
    void playshapes();
    void answerClicked(int index);
    void checkcolorcorrect();
    void checkshapecorrect();
    void playgametimer_tick();

    // The picture at spot has come in by its effect.
    void transitionFinished(Spot spot);

    // Background music.
    void playmusicsub();
    void playbackmusiccontrol_done(int notifyCode);

    // The players and timers, named as the activities know them.
    SoundPlayer* soundplayer = nullptr;
    SoundPlayer* answerplay = nullptr;
    SoundPlayer* playbackmusiccontrol = nullptr;
    Timer* Timer1 = nullptr;
    Timer* playgametimer = nullptr;

    // The activities' variables; none is saved.
    qint16 timesshown = 0;
    PickerState pick;  // colorcounter, shapecounter, currentcolor, currentshape, randomnumber
    qint16 effectnumber = 0;
    bool playstarted = false;
    QString rightcolor;
    QString rightshape;
    QString lastquestion;
    std::array<QString, 4> pictureshapes;
    std::array<QString, 4> picturecolors;
    qint16 rightpicture = 0;
    qint16 pickedpicture = 0;
    bool musicstarted = false;

signals:
    // A play question's first answer: the item asked and the one picked (the
    // answer was right when they are the same). Raised once per question,
    // before the answer is judged; a question rebuilt unanswered has none.
    void firstAnswer(bool colours, const QString& asked, const QString& picked);

private:
    QString mediaPath(const QString& relative) const;
    void hideAndClearPictures();
    void learnStep(bool teachColours);
    void learnPictureArrived();
    QString shapePicturePath(const QString& stem, const QString& colour) const;
    void buildQuestion(bool askColours);
    void bringInAnswer(int index);
    void answerArrived(int index, bool arrived);
    void playEffectSound();
    void judgeAnswer(bool colours);

    Clock& clock_;
    Random& random_;
    const QString programFolder_;
    Module1& module1_;
    GameView* view_;
    // The load step has run: layouts before it start no music.
    bool loadStepDone_ = false;
    // Whether the music played when the options dialog opened.
    bool musicBeforeOptions_ = false;
    // The question on show has had its first answer (or none is open yet).
    bool firstAnswerGiven_ = true;
};

}  // namespace qv
