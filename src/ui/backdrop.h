#pragma once

#include <QPointer>
#include <QWidget>

namespace qv {

class Desktop;

// A plain window that fills the screen behind the small window the program
// starts with (the selection screen, the first-run screen) when it is asked
// to fill the screen. The desktop, its panels and other programs stay out of
// a locked child's reach while choosing, and the program looks the same from
// its first screen on. The game window, full screen itself, needs none.
class Backdrop final : public QWidget {
public:
    // locked: a child can neither close it nor click through it to leave.
    Backdrop(Desktop& desktop, bool locked);

    // Fills the screen and makes front its dialog, kept above it. Call
    // before front is shown.
    void showBehind(QWidget& front);
    // Hides the backdrop, and front is a window of its own again.
    void leave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Desktop& desktop_;
    const bool locked_;
    QPointer<QWidget> front_;
};

}  // namespace qv
