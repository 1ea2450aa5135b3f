/*
 * Plays as a child on a GameRig, driven by a seeded random source, and collects everything that
 * went wrong as text in problems. step covers ordinary play: time passes, the current question is
 * checked, then an answer or learn click, a menu command or a relayout is made. stepAtTheLock
 * drives a full-screen window with raw key taps, combinations, palms, near misses and clicks, then
 * checks that the window stayed locked. Held keys go through holdFor, so virtual time moves in 33
 * ms slices with repeats after half a second. Dialogs are answered from whenDialogOpens callbacks
 * queued before the menu command that opens them.
 */
#include "scriptedchild.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/game.h"
#include "gamerig.h"
#include "pictures/transitionpicture.h"
#include "testprogram.h"
#include "timing/timer.h"
#include "ui/about/aboutform.h"
#include "ui/mainform/mainform.h"
#include "ui/picturebutton.h"
#include "ui/selectform/selectform.h"
#include "windowkeyboard.h"
#include "windowwatch.h"

namespace qvtest {

namespace {

// The keys of a keyboard, by rows as they lie (a US layout), for palms.
struct KeyAt {
    Qt::Key key;
    double row;
    double column;
};

// Built once on first use. Each row call numbers columns from start in steps of one, so the Menu
// and arrow keys sit on row 5 from column 8, and Up to Delete on row 4 from column 12, to the
// right of the main block.
const std::vector<KeyAt>& keyboardKeys() {
    static const std::vector<KeyAt> keys = [] {
        std::vector<KeyAt> all;
        auto row = [&all](double r, double start, std::initializer_list<Qt::Key> keys) {
            double c = start;
            for (Qt::Key key : keys)
                all.push_back({key, r, c++});
        };
        row(0, 0,
            {Qt::Key_Escape, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6,
             Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12});
        row(1, 0,
            {Qt::Key_QuoteLeft, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6,
             Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0, Qt::Key_Minus, Qt::Key_Equal,
             Qt::Key_Backspace});
        row(2, 0,
            {Qt::Key_Tab, Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R, Qt::Key_T, Qt::Key_Y,
             Qt::Key_U, Qt::Key_I, Qt::Key_O, Qt::Key_P, Qt::Key_BracketLeft,
             Qt::Key_BracketRight});
        row(3, 0,
            {Qt::Key_CapsLock, Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_F, Qt::Key_G, Qt::Key_H,
             Qt::Key_J, Qt::Key_K, Qt::Key_L, Qt::Key_Semicolon, Qt::Key_Apostrophe,
             Qt::Key_Return});
        row(4, 0,
            {Qt::Key_Shift, Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_B, Qt::Key_N,
             Qt::Key_M, Qt::Key_Comma, Qt::Key_Period, Qt::Key_Slash});
        row(5, 0, {Qt::Key_Control, Qt::Key_Meta, Qt::Key_Alt, Qt::Key_Space});
        row(5, 8, {Qt::Key_Menu, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right});
        row(4, 12, {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Delete});
        return all;
    }();
    return keys;
}

// Only visible top-level widgets count, so a hidden window with the same name is not returned.
QWidget* openWindowNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

}  // namespace

ScriptedChild::ScriptedChild(GameRig& rig, quint32 seed)
    : rig_(rig), program_(rig.program), game_(rig.game()), window_(rig.window()), random_(seed) {
    // Counts learn pictures only in learn modes, and flags one whose colour or shape is empty.
    QObject::connect(game_.Timer1, &qv::Timer::tick, &game_, [this] {
        if (!program_.module1.selectedmode.startsWith(QLatin1String("learn")))
            return;
        ++learnPictures_;
        if (game_.pick.currentcolor.isEmpty() || game_.pick.currentshape.isEmpty())
            problems << QStringLiteral("a learn picture without a colour or a shape");
    });
}

ScriptedChild::~ScriptedChild() {
    // Disconnecting with the game as receiver drops the handler connected in the constructor,
    // whose context object is the game, so it cannot run on a destroyed child.
    game_.Timer1->disconnect(&game_);
}

// A built question has four different answers and asks for one of them,
// never for the one asked just before.
void ScriptedChild::checkQuestion() {
    // Only play modes are checked, and each question only once: a repeat of lastquestion is
    // skipped until another question comes or a menu command clears previousQuestion_.
    const QString& mode = program_.module1.selectedmode;
    if (!mode.startsWith(QLatin1String("play")) || game_.lastquestion.isEmpty() ||
        game_.lastquestion == previousQuestion_)
        return;
    const bool colours = mode == QLatin1String("playcolors");
    // playcolors compares the picture colours; any other play mode compares the shapes.
    const auto& distinct = colours ? game_.picturecolors : game_.pictureshapes;
    if (QSet<QString>(distinct.begin(), distinct.end()).size() != 4)
        problems << QStringLiteral("a question with two answers alike");
    if (distinct[size_t(game_.rightpicture)] != game_.lastquestion)
        problems << QStringLiteral("a question whose answer is not among the pictures");
    previousQuestion_ = game_.lastquestion;
    ++questions_;
}

void ScriptedChild::step() {
    const qint64 before = program_.clock.nowMs();
    // A random wait of up to four seconds lets timers, transitions and questions move on before
    // the action.
    program_.clock.advance(upTo(4000));
    checkQuestion();
    // Of the draws 0 to 99, the thresholds give 45 answer clicks, 30 learn-picture clicks with a
    // letter key, 7 New, 6 About, 8 Options and 4 relayouts.
    const int action = upTo(100);
    if (action < 45) {
        const std::array<qv::TransitionPicture*, 4> answers = rig_.answers();
        QTest::mouseClick(answers[size_t(upTo(4))], Qt::LeftButton);
    } else if (action < 75) {
        QTest::mouseClick(rig_.learnPicture(), Qt::LeftButton);
        // Key codes for A to Z are consecutive in Qt, so an offset below 26 gives a letter.
        QTest::keyClick(&window_, Qt::Key(Qt::Key_A + upTo(26)));
    } else if (action < 82) {
        useNew();
    } else if (action < 88) {
        useAbout();
    } else if (action < 96) {
        useOptions();
    } else {
        game_.windowLaidOut();
    }
    // Every wait is bounded: no single action holds the game for long.
    const qint64 took = program_.clock.nowMs() - before;
    // Sixty seconds of virtual time is the limit for one action, dialogs included.
    if (took > 60'000)
        problems << QStringLiteral("one action held the game for %1 ms").arg(took);
    if (!program_.desktop.endedWith.isEmpty() || !program_.desktop.errors.isEmpty())
        problems << QStringLiteral("the program ended or reported a failure");
    // The recording only matters to tests that read it; keep it small.
    if (program_.audio.entries().size() > 2000)
        program_.audio.clear();
}

void ScriptedChild::stepAtTheLock() {
    // The keyboard, the window watch and the mode the lock must keep are all taken on the first
    // call.
    if (!keys_) {
        keys_ = std::make_unique<WindowKeyboard>(window_.windowHandle());
        watch_ = std::make_unique<WindowWatch>(QList<QWidget*>{&window_});
        lockedMode_ = program_.module1.selectedmode;
    }
    program_.clock.advance(upTo(3000));
    checkQuestion();
    const int action = upTo(100);
    const qint64 actionStart = program_.clock.nowMs();
    // Cleared per action so that a report lists only this action's key events.
    keys_->log.clear();
    if (action < 30)
        tapKeys();
    else if (action < 50)
        pressCombination();
    else if (action < 65)
        palm();
    else if (action < 72)
        nearMiss();
    else if (action < 97)
        clickAnywhere();
    else
        window_.windowHandle()->close();  // the window manager's close (its button, Alt+F4)
    keys_->releaseAll();
    // Checked after the keys are let go, so effects of the releases count toward this action.
    checkStillLocked();
    // problems is never emptied here, so once anything is recorded, every later step appends its
    // own action description too.
    if (!problems.isEmpty())
        problems << QStringLiteral("the action (%1) from %2 ms: %3")
                        .arg(action)
                        .arg(actionStart)
                        .arg(keys_->log.join(' '));
    if (program_.audio.entries().size() > 2000)
        program_.audio.clear();
}

// Lets time pass with the keys down, the last one repeating as a held key does.
void ScriptedChild::holdFor(int ms) {
    // Repeats come every 33 ms, about thirty a second, once the hold passes half a second.
    constexpr int kRepeatMs = 33;
    static const QList<Qt::Key> kModifiers{Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt,
                                           Qt::Key_Meta};
    const QList<Qt::Key>& down = keys_->down();
    // Only a non-modifier last key repeats; held modifiers alone produce no repeats.
    const bool repeats = !down.isEmpty() && !kModifiers.contains(down.constLast());
    // Some X servers' repeats reach the program as plain let-goes and presses.
    const bool marked = chance(0.5);
    for (int held = 0; held < ms; held += kRepeatMs) {
        // The last slice is shorter: for ms 100 the clock advances 33, 33, 33 and then 1.
        program_.clock.advance(std::min(kRepeatMs, ms - held));
        // held is the time before this slice, so the first repeat follows the slice starting at
        // 528 ms, that is 561 ms into the hold.
        if (!repeats || held < 500 || keys_->down().isEmpty())
            continue;
        if (marked)
            keys_->repeat(keys_->down().constLast());
        else
            keys_->unmarkedRepeat(keys_->down().constLast());
    }
}

void ScriptedChild::tapKeys() {
    const auto& keys = keyboardKeys();
    // One to eight taps. A tap held up to three seconds, long enough to repeat, comes at chance
    // 0.2; the rest last under 150 ms.
    const int taps = 1 + upTo(8);
    for (int k = 0; k < taps; ++k) {
        const Qt::Key key = keys[size_t(upTo(int(keys.size())))].key;
        keys_->press(key);
        holdFor(chance(0.2) ? upTo(3000) : upTo(150));
        keys_->release(key);
        program_.clock.advance(upTo(300));
    }
}

void ScriptedChild::pressCombination() {
    // The ways out a child finds first, and then anything with modifiers.
    static const QList<QList<Qt::Key>> kKnown = {
        {Qt::Key_Alt, Qt::Key_F4},
        {Qt::Key_Control, Qt::Key_E},
        {Qt::Key_Control, Qt::Key_N},
        {Qt::Key_Control, Qt::Key_O},
        {Qt::Key_Control, Qt::Key_A},
        {Qt::Key_Control, Qt::Key_W},
        {Qt::Key_Control, Qt::Key_R},
        {Qt::Key_Control, Qt::Key_Q},
        {Qt::Key_Alt, Qt::Key_F},
        {Qt::Key_Alt, Qt::Key_O},
        {Qt::Key_Alt, Qt::Key_H},
        {Qt::Key_Alt, Qt::Key_Tab},
        {Qt::Key_Alt, Qt::Key_Space},
        {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Delete},
        {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Backspace},
        {Qt::Key_Control, Qt::Key_Shift, Qt::Key_E},
        {Qt::Key_Control, Qt::Key_Shift, Qt::Key_W},
        {Qt::Key_Meta},
        {Qt::Key_Meta, Qt::Key_D},
        {Qt::Key_F11},
        {Qt::Key_Escape},
        {Qt::Key_F10},
        {Qt::Key_Menu},
    };
    QList<Qt::Key> keys;
    // Half the time a known shortcut is used. Otherwise each modifier goes in at chance 0.4, plus
    // one key from the whole board, which may itself be a modifier.
    if (chance(0.5)) {
        keys = kKnown[upTo(int(kKnown.size()))];
    } else {
        const Qt::Key modifiers[] = {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta};
        for (Qt::Key modifier : modifiers)
            if (chance(0.4))
                keys << modifier;
        const auto& all = keyboardKeys();
        keys << all[size_t(upTo(int(all.size())))].key;
    }
    for (Qt::Key key : keys) {
        keys_->press(key);
        program_.clock.advance(upTo(200));
    }
    holdFor(upTo(2500));
    // Let go in any order.
    while (!keys_->down().isEmpty())
        keys_->release(keys_->down()[upTo(int(keys_->down().size()))]);
}

void ScriptedChild::palm() {
    // A hand or an arm on the keyboard: every key under it, those at its
    // edge now and then.
    const auto& all = keyboardKeys();
    // Palm centre between rows 0 and 5.99 and columns 0 and 14.99, with a radius of 0.8 to 1.99
    // key widths.
    const double row = upTo(600) / 100.0;
    const double column = upTo(1500) / 100.0;
    const double radius = 0.8 + upTo(120) / 100.0;
    QList<Qt::Key> under;
    for (const KeyAt& k : all) {
        // A column difference counts 0.8 of a row difference, so the palm reaches further along a
        // row than across rows.
        const double distance = std::hypot(k.row - row, (k.column - column) * 0.8);
        // Keys within 0.6 of the radius are always pressed, and those out to the radius seven
        // times in ten. For example, with radius 1.5, keys within 0.9 are always pressed and keys
        // from 0.9 to 1.5 by chance.
        if (distance <= radius * 0.6 || (distance <= radius && chance(0.7)))
            under << k.key;
    }
    // The covered keys go down in random order, up to 60 ms apart.
    std::shuffle(under.begin(), under.end(), random_);
    for (Qt::Key key : under) {
        keys_->press(key);
        program_.clock.advance(upTo(60));
    }
    holdFor(200 + upTo(3000));
    while (!keys_->down().isEmpty())
        keys_->release(keys_->down()[upTo(int(keys_->down().size()))]);
}

void ScriptedChild::nearMiss() {
    // The parent's own keys, as a child copies them: let go too soon, or
    // with another key pressed on the way.
    QList<Qt::Key> three{Qt::Key_Control, Qt::Key_Shift, Qt::Key_Q};
    // The three keys go down in random order, each after the first up to 150 ms later.
    std::shuffle(three.begin(), three.end(), random_);
    for (Qt::Key key : three) {
        if (key != three.constFirst())
            program_.clock.advance(upTo(150));
        keys_->press(key);
    }
    // The time counts from the third key.
    if (chance(0.5)) {
        // Either the three are held for under 1990 ms, or for under 1900 ms before another key
        // breaks in and holding goes on for up to four more seconds.
        holdFor(upTo(1990));
    } else {
        holdFor(upTo(1900));
        const auto& all = keyboardKeys();
        const Qt::Key other = all[size_t(upTo(int(all.size())))].key;
        // A drawn key outside the three is clicked while they are down; if it is one of the three,
        // that key is let go instead.
        if (!three.contains(other))
            keys_->click(other);
        else
            keys_->release(other);
        holdFor(upTo(4000));
    }
    while (!keys_->down().isEmpty())
        keys_->release(keys_->down()[upTo(int(keys_->down().size()))]);
}

void ScriptedChild::clickAnywhere() {
    QWindow* window = window_.windowHandle();
    // The default target is anywhere in the window. One draw in five then moves it to the
    // top-right corner, within 40 by 30 pixels. Otherwise, six in ten go to the centre of a
    // visible answer picture, mapped into window coordinates because the click goes to the
    // QWindow.
    QPoint where(upTo(window_.width()), upTo(window_.height()));
    const std::array<qv::TransitionPicture*, 4> answers = rig_.answers();
    qv::TransitionPicture* aim = answers[size_t(upTo(4))];
    if (chance(0.2))  // the corner where a close button would be
        where = QPoint(window_.width() - 1 - upTo(40), upTo(30));
    else if (chance(0.6) && aim->isVisible())  // a picture, the game's own invitation
        where = aim->mapTo(&window_, aim->rect().center());
    // Three in five clicks use the left button, one the right and one the middle.
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                       Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = buttons[upTo(5)];
    if (chance(0.15))
        QTest::mouseDClick(window, button, keys_->modifiers(), where);
    else
        QTest::mouseClick(window, button, keys_->modifiers(), where);
}

void ScriptedChild::checkStillLocked() {
    if (!program_.desktop.endedWith.isEmpty())
        problems << QStringLiteral("the program ended");
    if (!program_.desktop.errors.isEmpty())
        problems << QStringLiteral("a failure was reported");
    if (!program_.desktop.opened.isEmpty())
        problems << QStringLiteral("something opened in the browser: %1")
                        .arg(program_.desktop.opened.constFirst().address);
    if (!watch_->opened.isEmpty())
        problems << QStringLiteral("a window opened: %1").arg(watch_->opened.join(", "));
    // The lock holds only while the window stays visible and full screen, the menu bar stays
    // hidden and the activity stays the one seen at the first lock step.
    if (!window_.isVisible() || !window_.isFullScreen())
        problems << QStringLiteral("the game window left full screen");
    if (window_.menuBar()->isVisible())
        problems << QStringLiteral("the menus showed");
    if (program_.module1.selectedmode != lockedMode_)
        problems << QStringLiteral("the activity changed to %1").arg(program_.module1.selectedmode);
}

void ScriptedChild::useNew() {
    static const char* const kButtons[] = {"lcbut", "lsbut", "playcbut", "playshapes"};
    // Four times in five a selection button is clicked; otherwise the screen is closed with no
    // choice.
    const bool choose = chance(0.8);
    const char* button = kButtons[upTo(4)];
    whenDialogOpens([this, choose, button] {
        qv::selectform& screen = program_.forms->select();
        if (choose)
            QTest::mouseClick(screen.findChild<qv::PictureButton*>(button), Qt::LeftButton);
        else
            screen.close();
    });
    rig_.useMenu("newmenu");
    // Cleared after any dialog, so the next question is checked even if it matches the last one.
    previousQuestion_.clear();
}

void ScriptedChild::useAbout() {
    whenDialogOpens([this] { program_.forms->about().okaybut->click(); });
    rig_.useMenu("aboutmenu");
    previousQuestion_.clear();
}

void ScriptedChild::useOptions() {
    // Values 0 to 2 pick one of the three okay buttons below.
    const int okay = upTo(4);  // 3: the close command, which stores nothing
    // One draw picks the list, its item, the check box and the radio button by remainders. For
    // example, pick 7 with 3 lists of 5 items gives list 1 and item 2.
    const int pick = upTo(1000);
    whenDialogOpens([this, okay, pick] {
        QWidget* dialog = openWindowNamed(QStringLiteral("options"));
        if (!dialog) {
            problems << QStringLiteral("the options dialog did not open");
            return;
        }
        // A list item, a check box and a radio button are changed every time, whichever way the
        // dialog is then left.
        const auto lists = dialog->findChildren<QComboBox*>();
        QComboBox* list = lists[pick % lists.size()];
        list->setCurrentIndex(pick % list->count());
        const auto boxes = dialog->findChildren<QCheckBox*>();
        boxes[pick % boxes.size()]->click();
        const auto buttons = dialog->findChildren<QRadioButton*>();
        buttons[pick % buttons.size()]->click();
        if (okay == 3) {
            dialog->close();
            return;
        }
        const char* const kOkays[] = {"okaybutglobal", "okayclose2", "okayclose3"};
        dialog->findChild<QAbstractButton*>(kOkays[okay])->click();
    });
    rig_.useMenu("optionsmenu");
    previousQuestion_.clear();
}

}  // namespace qvtest
