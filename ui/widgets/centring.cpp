#include "ui/widgets/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quenlith::ui {
namespace {

// The frame of the last window the window manager framed: the best guess for the next one,
// since one manager dresses all of our windows alike.
QMargins& lastFrameSeen() {
    static QMargins margins;
    return margins;
}

QMargins knownFrame(QWidget* window) {
    QWindow* handle = window->windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    return margins.isNull() ? lastFrameSeen() : margins;
}

void moveToCentre(QWidget* window, const QMargins& frame) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // A top-level window's position is that of its frame.
    window->move(centredPosition(window->size().grownBy(frame), screen->availableGeometry(), window->layoutDirection()));
}

// Waits, from the window's next showing, for the window manager's frame to become known
// (it arrives with the first exposure after mapping) and centres the window once more if
// the frame is not the one it was centred with. Gives up after a while: a window whose
// frame never comes (no window manager) stays where it is, and one the user has moved
// by then is left alone.
class FrameWatcher : public QObject {
public:
    FrameWatcher(QWidget* window, const QMargins& assumed) : QObject(window), window_(window), assumed_(assumed) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) watchHandle();
        if (watched == handle_ && event->type() == QEvent::Expose) recentreOnceFramed();
        return false;
    }

private:
    static constexpr int PatienceMs = 2000;

    void watchHandle() {
        if (handle_ || !window_->windowHandle()) return;
        handle_ = window_->windowHandle();
        handle_->installEventFilter(this);
        QTimer::singleShot(PatienceMs, this, [this] { deleteLater(); });
    }

    void recentreOnceFramed() {
        const QMargins frame = handle_->frameMargins();
        if (frame.isNull()) return;
        lastFrameSeen() = frame;
        if (frame != assumed_) moveToCentre(window_, frame);
        deleteLater();
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    QMargins assumed_;
};

}  // namespace

QPoint centredPosition(const QSize& framed, const QRect& available, Qt::LayoutDirection direction) {
    QRect placed(QPoint(0, 0), framed);
    placed.moveCenter(available.center());
    // Too tall: the title bar stays on the screen. Too wide: the side the window's text
    // starts on stays.
    if (framed.height() > available.height()) placed.moveTop(available.top());
    if (framed.width() > available.width()) {
        if (direction == Qt::RightToLeft)
            placed.moveRight(available.right());
        else
            placed.moveLeft(available.left());
    }
    return placed.topLeft();
}

void centreOnScreen(QWidget* window) {
    const QMargins frame = knownFrame(window);
    moveToCentre(window, frame);
    if (!window->isVisible()) new FrameWatcher(window, frame);
}

}  // namespace quenlith::ui
