/*
 * Installs a filter, owned by the window, that runs on each Show event. It shrinks the window when
 * its frame exceeds its screen's free area, then moves it so the frame lies inside that area.
 */
#include "app/OnScreen.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

class OnScreenKeeper final : public QObject {
public:
    explicit OnScreenKeeper(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        const QScreen* screen = window_->screen();
        if (screen == nullptr) return;
        const QRect free = screen->availableGeometry();
        // The frame (title bar, borders) counts, where the window system tells it.
        const QRect frame = window_->frameGeometry();
        const int extraW = frame.width() - window_->width();
        const int extraH = frame.height() - window_->height();
        // The frame's extra size is subtracted: a 40 px title bar on 1040 px of free height limits
        // the inner height to 1000.
        if (frame.width() > free.width() || frame.height() > free.height())
            window_->resize(std::min(window_->width(), free.width() - extraW),
                            std::min(window_->height(), free.height() - extraH));
        // pos() and move() give the window's outer top-left corner.
        const QPoint at = window_->pos();
        const QSize outer = window_->frameGeometry().size();
        // The upper bound never drops below the left or top edge. A window still too big is pinned
        // there, and clamp gets a valid range.
        const int x = std::clamp(at.x(), free.left(), std::max(free.left(), free.right() + 1 - outer.width()));
        const int y = std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height()));
        if (x != at.x() || y != at.y()) window_->move(x, y);
    }

    QWidget* window_;
};

}  // namespace

void keepOnScreen(QWidget* window) { window->installEventFilter(new OnScreenKeeper(window)); }
