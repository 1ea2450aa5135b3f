/*
 * Sets up the game window on a TestProgram's fakes and gives tests handles into it. The game and
 * window come from the program's forms, and pictures, menus and actions are found by object name.
 * Menu commands are triggered and their queued delivery is run at once. A rig made with
 * Library::Fixture owns its fixture library and points the program at that folder; otherwise it
 * uses the build's media folder or a folder the test gives. The audio log is read back as timed
 * base names, and BackgroundModel replays the background count so a test can compare against it.
 */
#include "gamerig.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <QAction>
#include <QMenu>

#include "game/game.h"
#include "pictures/transitionpicture.h"
#include "ui/mainform/mainform.h"
#include "ui/mainform/stretchpicture.h"

namespace qvtest {

// A zero-time single shot fires at the next event processing, which for a modal dialog opened
// right after this call is inside the dialog's own loop.
void whenDialogOpens(std::function<void()> fn) {
    QTimer::singleShot(0, qApp, [fn = std::move(fn)] { fn(); });
}

// fixture_ is declared before program, so it is built first and its path is ready when program is
// constructed.
GameRig::GameRig(const Settings& settings, Library library)
    : fixture_(library == Library::Fixture ? std::make_unique<FixtureLibrary>() : nullptr),
      program(fixture_ ? fixture_->path() : QStringLiteral(QUORVEL_PROGRAM_DIR)) {
    program.useSettings(settings);
}

GameRig::GameRig(const Settings& settings, const QString& folder) : program(folder) {
    program.useSettings(settings);
}

GameRig::~GameRig() = default;

GameRig::Settings GameRig::withoutMusic(Settings settings) {
    settings.insert(QStringLiteral("playmusic"), QStringLiteral("False"));
    return settings;
}

qv::Game& GameRig::game() {
    return program.forms->game();
}

qv::mainform& GameRig::window() {
    return program.forms->gameWindow();
}

qv::Game& GameRig::open(const QString& mode) {
    program.module1.selectedmode = mode;
    window().showAsWindow();
    return game();
}

namespace {

template <typename T>
T* named(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    // A control that cannot be found ends the run here instead of handing a null pointer to the
    // test.
    if (!found)
        qFatal("The game window has no %s", name);
    return found;
}

}  // namespace

std::array<qv::TransitionPicture*, 4> GameRig::answers() {
    qv::mainform& w = window();
    return {named<qv::TransitionPicture>(w, "image0"), named<qv::TransitionPicture>(w, "Image1"),
            named<qv::TransitionPicture>(w, "image2"), named<qv::TransitionPicture>(w, "image3")};
}

qv::TransitionPicture* GameRig::learnPicture() {
    return named<qv::TransitionPicture>(window(), "Learnimage");
}

qv::StretchPicture* GameRig::background() {
    return named<qv::StretchPicture>(window(), "mainimage");
}

QMenu* GameRig::menu(const char* name) {
    return named<QMenu>(window(), name);
}

QAction* GameRig::action(const char* name) {
    return named<QAction>(window(), name);
}

void GameRig::useMenu(const char* name) {
    action(name)->trigger();
    // The window takes the command once the menu has closed (a queued call):
    // deliver that call, and only that, now.
    QCoreApplication::sendPostedEvents(&window(), QEvent::MetaCall);
}

QStringList GameRig::heard(const QString& player) const {
    QStringList result;
    for (const auto& e : program.audio.entriesFor(player)) {
        const QString name = QFileInfo(e.path).completeBaseName();
        if (name.startsWith(QLatin1String("letsgo")) || name.startsWith(QLatin1String("letsplay")))
            continue;
        result << QStringLiteral("%1 %2%3").arg(e.timeMs).arg(name, e.ok ? "" : "!");
    }
    return result;
}

QString GameRig::file(const QString& relative) const {
    return program.platform.programFolder + '/' + relative;
}

FixtureLibrary& GameRig::fixture() {
    if (!fixture_)
        qFatal("GameRig::fixture(): this rig runs on another library");
    return *fixture_;
}

void BackgroundModel::step() {
    // With backchange 5, steps give counts 1 to 5; the sixth step finds count equal to backchange,
    // resets it to 1 and adds a seeding.
    if (count_ == backchange_) {
        count_ = 1;
        ++seedings_;
    } else {
        ++count_;
    }
}

}  // namespace qvtest
