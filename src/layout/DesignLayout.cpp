/*
 * Records each control's design rectangle and font and turns them into pixel geometry at the
 * current factor, so setFactor can rescale the window and every control at once. Controls enter
 * through add and move through place or moveTo, and each of these stores the entry before applying
 * it. The window is sized either to a client area or to an outer size. In the outer case a
 * FrameWatcher refits it on show and move, because the window system's frame, which is subtracted,
 * is known only then.
 */
#include "layout/DesignLayout.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "layout/Fonts.h"

namespace layout {

namespace {

// Fits an outer-sized window again when its frame may have become known.
class FrameWatcher : public QObject {
  public:
    FrameWatcher(QWidget* window, std::function<void()> refit)
        : QObject(window), refit_(std::move(refit)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event goes on unchanged; the refit only rides along with show and move.
        if (event->type() == QEvent::Show || event->type() == QEvent::Move) refit_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> refit_;
};

// The window's frame in pixels; none until the window system has one.
QSize frameExtent(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    // Before the window has a native handle the frame counts as 0x0, so the client area briefly
    // takes the whole outer size until the watcher refits.
    if (handle == nullptr) return {};
    const QMargins frame = handle->frameMargins();
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

}  // namespace

// The watcher's lambda captures this, so it is deleted here and cannot run after the layout is
// gone; QPointer gives null if the window already deleted it.
DesignLayout::~DesignLayout() { delete frameWatcher_.data(); }

void DesignLayout::add(QWidget* control, TwipRect rect, double fontPoints, bool bold) {
    Entry entry{rect, fontPoints, bold};
    entries_.insert(control, entry);
    apply(control, entry);
}

void DesignLayout::setClientArea(QWidget* window, int widthTwips, int heightTwips) {
    window_ = window;
    clientWidth_ = widthTwips;
    clientHeight_ = heightTwips;
    outerSized_ = false;
    applyWindow();
}

void DesignLayout::setOuterSize(int widthTwips, int heightTwips) {
    outerSized_ = true;
    outerWidth_ = widthTwips;
    outerHeight_ = heightTwips;
    watchFrame();
    applyWindow();
}

void DesignLayout::watchFrame() {
    // At most one watcher per layout; with no window set yet, setOuterSize installs none.
    if (window_ == nullptr || !frameWatcher_.isNull()) return;
    frameWatcher_ = new FrameWatcher(window_, [this] {
        if (outerSized_) applyWindow();
    });
}

void DesignLayout::setFactor(double factor) {
    factor_ = factor;
    applyWindow();
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) apply(it.key(), it.value());
}

void DesignLayout::place(QWidget* control, TwipRect rect) {
    // operator[] adds a default entry for an unknown control, so place also registers it, with no
    // font.
    Entry& entry = entries_[control];
    entry.rect = rect;
    apply(control, entry);
}

void DesignLayout::moveTo(QWidget* control, int left, int top) {
    // An unknown control starts from an all-zero rectangle, so after the move it keeps its own
    // size.
    TwipRect rect = designRect(control);
    rect.left = left;
    rect.top = top;
    place(control, rect);
}

void DesignLayout::refresh(QWidget* control) {
    auto it = entries_.constFind(control);
    if (it != entries_.cend()) apply(control, it.value());
}

TwipRect DesignLayout::designRect(const QWidget* control) const {
    // value() yields a default, all-zero Entry for an unknown control; the cast only matches the
    // hash's non-const key type.
    return entries_.value(const_cast<QWidget*>(control)).rect;
}

QRect DesignLayout::pixelRect(TwipRect rect) const {
    return {px(rect.left, factor_), px(rect.top, factor_), px(rect.width, factor_),
            px(rect.height, factor_)};
}

void DesignLayout::apply(QWidget* control, const Entry& entry) const {
    // The font is set before sizeHint is read, so a control sized by its text is measured at the
    // new font.
    if (entry.fontPoints > 0) control->setFont(designFont(entry.fontPoints, entry.bold, factor_));
    const QRect target = pixelRect(entry.rect);
    const QSize own = control->sizeHint();
    // Example: a width of 0 takes the sizeHint width; a width of 1500 twips at factor 1.25 takes
    // 125 pixels.
    const int width = entry.rect.width > 0 ? target.width() : own.width();
    const int height = entry.rect.height > 0 ? target.height() : own.height();
    control->setGeometry(target.x(), target.y(), width, height);
}

void DesignLayout::applyWindow() const {
    if (window_ == nullptr) return;
    if (!outerSized_) {
        window_->setFixedSize(px(clientWidth_, factor_), px(clientHeight_, factor_));
        return;
    }
    // The frame belongs to the desktop and does not grow with the factor.
    const QSize frame = frameExtent(window_);
    // Example: an outer width of 12000 twips at factor 1 is 800 pixels; with 8 pixels of frame
    // across, the client area is 792 wide.
    window_->setFixedSize(px(outerWidth_, factor_) - frame.width(),
                          px(outerHeight_, factor_) - frame.height());
}

}  // namespace layout
