/*
 * Builds the About box from a built-in background picture, a picture OK button and three labels at
 * fixed places, with a sound player for the thanks sound. settings_.runonce decides what OK does:
 * when it is false, OK stores the settings, plays the thanks sound and asks for the choice screen;
 * when it is true, OK hides the box and returns to the game. closeEvent and keyPressEvent keep a
 * locked or first-run screen from closing unasked. eventFilter turns a left click on the donation
 * label into registerpanel_click.
 */
#include "aboutform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "app/settings.h"
#include "catalogue/mediapaths.h"
#include "links/desktop.h"
#include "links/visiturl.h"
#include "sound/soundplayer.h"
#include "ui/accessibility.h"
#include "ui/builtinpicture.h"
#include "ui/focusframe.h"
#include "ui/fonts.h"
#include "ui/picturebutton.h"
#include "ui/platform.h"
#include "ui/toplevelwindows.h"
#include "ui/windowrequests.h"

namespace qv {

namespace {

// Each text panel is a transparent label that never takes the focus, placed at an absolute
// rectangle; callers set its font and alignment afterwards.
QLabel* textPanel(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

}  // namespace

Aboutform::Aboutform(Platform& platform, const Settings& settings, WindowRequests& requests,
                     bool locked)
    : QWidget(nullptr),
      platform_(platform),
      settings_(settings),
      requests_(requests),
      locked_(locked) {
    setObjectName(QStringLiteral("Aboutform"));
    setWindowTitle(QStringLiteral("About"));
    useFixedWindowFrame(*this);
    setAccessibleRole(*this, QAccessible::Dialog);
    // No icon of its own.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));
    setFixedSize(540, 539);

    auto* background = new QLabel(this);
    background->setPixmap(QPixmap::fromImage(builtInPicture(QStringLiteral("aboutback"))));
    background->setGeometry(0, 0, 540, 540);
    markDecorative(*background);

    okaybut = new PictureButton(this);
    okaybut->setObjectName(QStringLiteral("okaybut"));
    okaybut->setGeometry(208, 384, 131, 68);
    okaybut->setPicture(builtInPicture(QStringLiteral("aboutokay")));
    okaybut->setToolTip(QStringLiteral("Closes about box"));
    okaybut->setAccessibleName(QStringLiteral("Okay"));
    connect(okaybut, &PictureButton::clicked, this, &Aboutform::okaybut_click);

    SSPanel1 =
        textPanel(this, QRect(177, 164, 176, 19), QStringLiteral("Version " QUORVEL_VERSION));
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setAlignment(Qt::AlignCenter);

    Text =
        textPanel(this, QRect(73, 212, 398, 120),
                  QStringLiteral("This program will help kids learn their colors and shapes. This "
                                 "program is free and everything is enabled with no nag screens "
                                 ",but donations are greatly accepted."));
    Text->setObjectName(QStringLiteral("Text"));
    Text->setFont(sansSerif(12));
    Text->setWordWrap(true);
    Text->setAlignment(Qt::AlignCenter);

    registerpanel =
        textPanel(this, QRect(152, 464, 241, 17), QStringLiteral("Click Here To Donate Money"));
    registerpanel->setObjectName(QStringLiteral("registerpanel"));
    QFont link = sansSerif(12, true);
    link.setUnderline(true);
    registerpanel->setFont(narrowedToFit(link, registerpanel->text(), registerpanel->width()));
    registerpanel->setAlignment(Qt::AlignCenter);
    registerpanel->setStyleSheet(QStringLiteral("color: blue;"));
    registerpanel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so its mouse events come through this form's eventFilter.
    registerpanel->installEventFilter(this);
    // No web site, no donation page to open; nor a browser for a locked child.
    registerpanel->setVisible(!platform_.website.isEmpty() && !locked_);

    // It is parented to the form, so Qt deletes the player with it.
    playdonate =
        new SoundPlayer(platform_.audio, platform_.clock, QStringLiteral("playdonate"), this);

    // okaybut is the only control that takes the focus.
    setFocusProxy(okaybut);
    new FocusFrame(this);
}

Aboutform::~Aboutform() {
    // Cuts okaybut's connections to this form first, so that no click reaches okaybut_click while
    // the form is being destroyed.
    okaybut->disconnect(this);
    hide();
}

void Aboutform::showAsWindow() {
    show();
    centerOnScreen(*this);
    okaybut->setFocus();
}

void Aboutform::showAsDialog(QWidget* owner) {
    // The focus is set before showModal, which returns only once the box is hidden or closed.
    okaybut->setFocus();
    showModal(*this, owner);
}

void Aboutform::okaybut_click() {
    // When runonce is false, this is the first-run screen, whose OK stores the settings and opens
    // the choice.
    if (settings_.runonce) {
        // Opened from the game window: it goes on.
        hide();
        requests_.backToGame();
        return;
    }
    requests_.storeFirstRunSettings();
    // Hiding the button and letting the waiting events run repaints the box without it before the
    // sound starts.
    okaybut->hide();
    QApplication::processEvents();
    // play returns at once, so the thanks sound goes on while the box hides and the choice opens.
    playdonate->play(
        nativeMediaPath(platform_.programFolder, QStringLiteral("\\sounds\\thanks.wav")));
    hide();
    // The button is shown again, so the box is whole if it is shown later.
    okaybut->show();
    requests_.openChoice();
}

void Aboutform::registerpanel_click() {
    // This is reached only while the label is visible, which needs a non-empty website and an
    // unlocked form.
    visiturl(platform_.desktop, this, donationPageAddress(platform_.website));
}

void Aboutform::keyPressEvent(QKeyEvent* event) {
    // Escape closes the game window's About dialog, as its close button does.
    // The first-run screen stays: closing it would end the program unasked.
    if (event->key() == Qt::Key_Escape && isModal()) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Aboutform::closeEvent(QCloseEvent* event) {
    // Locked, the first-run screen is left by its OK only.
    if (locked_) {
        event->ignore();
        return;
    }
    event->accept();
    // The first-run screen is the only window: closing it without OK ends the
    // program and leaves the store untouched, so the next start asks again.
    if (!settings_.runonce && !isModal())
        platform_.desktop.endProgram(0);
}

bool Aboutform::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the donation label is taken here. Returning true keeps it from
    // the label, and every other event goes on as usual.
    if (watched == registerpanel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        registerpanel_click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qv
