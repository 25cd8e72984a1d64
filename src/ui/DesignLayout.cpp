// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DesignLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <functional>

#include "fonts/Fonts.h"
#include "ui/FittingLabel.h"
#include "ui/ScreenFit.h"
#include "ui/TextFit.h"

namespace ui {

namespace {

// The frame of the last window the window manager framed. A window's own
// frame is known only once it is on screen; until then it most likely gets
// the same frame as the program's other windows.
QMargins lastKnownFrame;

}  // namespace

QMargins currentFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr) return {};
    const QMargins frame = handle->frameMargins();
    if (!frame.isNull()) lastKnownFrame = frame;
    return frame;
}

QScreen* screenInUse() {
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
    if (const QWidget* active = QApplication::activeWindow()) {
        if (QScreen* screen = active->screen()) return screen;
    }
    return QGuiApplication::primaryScreen();
}

namespace {

// Fits the window to the desktop when it is shown, and again once the window
// manager has put its frame around it (the frame changes the room left).
class WindowWatcher : public QObject {
  public:
    WindowWatcher(QWidget* window, std::function<void(bool)> fit)
        : QObject(window), window_(window), fit_(std::move(fit)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                // Centred the first time; later only kept on the desktop, so a
                // screen shown again stays where it was left.
                frame_ = currentFrame(window_);
                fit_(!shownBefore_);
                shownBefore_ = true;
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
            case QEvent::WindowActivate: {
                // The window manager frames the window after it is shown and
                // tells no event of its own; the first paint or activation
                // comes after it. The fit runs after the event, not inside a paint.
                const QMargins frame = currentFrame(window_);
                if (frame != frame_) {
                    frame_ = frame;
                    QMetaObject::invokeMethod(
                        this, [this] { fit_(true); }, Qt::QueuedConnection);
                }
                break;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
    std::function<void(bool)> fit_;
    QMargins frame_;
    bool shownBefore_ = false;
};

// Fonts are whole pixels and rectangles too, each rounded on its own: at a
// factor other than the design's a font can round up while its control
// rounds down, and a text that just fitted is cut ("…画面になりま"). Before a
// text control is painted its text is fitted: in the designed font where it
// fits, else in the largest smaller size that does. Painting is the one
// moment that sees every change of text, size and factor.
class TextFitter : public QObject {
    static constexpr const char* kFittedProperty = "poratta_fittedTextFont";

  public:
    explicit TextFitter(std::function<std::optional<QFont>(const QWidget*)> designed)
        : designed_(std::move(designed)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* control = static_cast<QWidget*>(watched);
            const std::optional<QFont> designed = designed_(control);
            // A font the screen gave the control itself is the screen's to keep.
            const QFont current = control->font();
            const QVariant lastFitted = control->property(kFittedProperty);
            if (designed && (current == *designed ||
                             (lastFitted.isValid() && current == lastFitted.value<QFont>()))) {
                const QFont fitted = fittedTextFont(control, *designed);
                // Setting the font it already has would paint again for nothing.
                if (fitted != current) {
                    control->setProperty(kFittedProperty, fitted);
                    control->setFont(fitted);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<std::optional<QFont>(const QWidget*)> designed_;
};

QHash<const QWidget*, DesignLayout*>& layoutsByWindow() {
    static QHash<const QWidget*, DesignLayout*> layouts;
    return layouts;
}

}  // namespace

DesignLayout::~DesignLayout() {
    delete windowWatcher_.data();
    delete textFitter_.data();
    if (window_ != nullptr && layoutsByWindow().value(window_) == this) {
        layoutsByWindow().remove(window_);
    }
}

DesignLayout* DesignLayout::ofWindow(const QWidget* window) {
    return layoutsByWindow().value(window, nullptr);
}

void DesignLayout::add(QWidget* control, fonts::TwipRect rect, double fontPoints, bool bold) {
    Entry entry{rect, fontPoints, bold, {}, false};
    entries_.insert(control, entry);
    apply(control, entry);
    watchText(control);
}

void DesignLayout::watchText(QWidget* control) {
    // A fitting label already draws its text smaller where it must.
    if (qobject_cast<FittingLabel*>(control) != nullptr) return;
    if (textFitter_.isNull()) {
        textFitter_ = new TextFitter([this](const QWidget* c) { return designedFont(c); });
    }
    control->installEventFilter(textFitter_);
}

std::optional<QFont> DesignLayout::designedFont(const QWidget* control) const {
    const auto it = entries_.constFind(const_cast<QWidget*>(control));
    if (it == entries_.cend() || it->fontPoints <= 0) return std::nullopt;
    return fonts::designFont(it->fontPoints, it->bold, shownFactor());
}

void DesignLayout::showAtFactor(double shown) {
    if (factor_ <= 0 || shown <= 0) return;
    fitScale_ = shown / factor_;
    applyAll();
}

void DesignLayout::setClientArea(QWidget* window, int widthTwips, int heightTwips) {
    window_ = window;
    layoutsByWindow().insert(window, this);
    clientWidth_ = widthTwips;
    clientHeight_ = heightTwips;
    outerSized_ = false;
    windowFontPixels_ = window->font().pixelSize();
    watchWindow();
    applyWindow();
}

void DesignLayout::setOuterSize(int widthTwips, int heightTwips) {
    outerSized_ = true;
    outerWidth_ = widthTwips;
    outerHeight_ = heightTwips;
    applyWindow();
    if (window_ != nullptr && window_->isVisible()) fitToDesktop(false);
}

void DesignLayout::watchWindow() {
    if (window_ == nullptr || !windowWatcher_.isNull()) return;
    windowWatcher_ = new WindowWatcher(window_, [this](bool centre) { fitToDesktop(centre); });
}

void DesignLayout::setFactor(double factor) {
    factor_ = factor;
    applyAll();
    if (window_ != nullptr && window_->isVisible()) fitToDesktop(false);
}

void DesignLayout::setPicture(QLabel* image, const QPixmap& picture) {
    setControlPicture(image, picture);
}

void DesignLayout::setPicture(QAbstractButton* button, const QPixmap& picture) {
    setControlPicture(button, picture);
}

void DesignLayout::setControlPicture(QWidget* control, const QPixmap& picture) {
    auto it = entries_.find(control);
    if (it == entries_.end()) {
        applyPicture(control, picture);
        return;
    }
    it->picture = picture;
    it->hasPicture = true;
    apply(control, *it);
}

void DesignLayout::place(QWidget* control, fonts::TwipRect rect) {
    Entry& entry = entries_[control];
    entry.rect = rect;
    apply(control, entry);
}

void DesignLayout::moveTo(QWidget* control, int left, int top) {
    fonts::TwipRect rect = designRect(control);
    rect.left = left;
    rect.top = top;
    place(control, rect);
}

fonts::TwipRect DesignLayout::designRect(const QWidget* control) const {
    return entries_.value(const_cast<QWidget*>(control)).rect;
}

QRect DesignLayout::pixelRect(fonts::TwipRect rect) const {
    const double f = shownFactor();
    return {fonts::px(rect.left, f), fonts::px(rect.top, f), fonts::px(rect.width, f),
            fonts::px(rect.height, f)};
}

void DesignLayout::fitToDesktop(bool centre) {
    if (window_ == nullptr) return;
    QScreen* screen = centre || window_->screen() == nullptr ? screenInUse() : window_->screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = currentFrame(window_);
    fittedFrame_ = frame.isNull() ? lastKnownFrame : frame;
    const WindowDesign design{
        outerSized_ ? QSize(outerWidth_, outerHeight_) : QSize(clientWidth_, clientHeight_),
        outerSized_, factor_};
    const WindowFit fit = fitWindow(design, fittedFrame_, available);
    const double scale = fit.factor / factor_;
    if (scale != fitScale_) {
        fitScale_ = scale;
        applyAll();
    } else {
        applyWindow();
    }
    const QRect where(window_->frameGeometry().topLeft(), fit.frame.size());
    if (centre || !available.contains(where)) {
        // Placed by its client area: before the window manager has framed the
        // window, Qt takes its frame as none and would put the frame's corner
        // where the client's belongs, or the other way round.
        const QPoint client = fit.frame.topLeft() + QPoint(fittedFrame_.left(), fittedFrame_.top());
        window_->setGeometry(QRect(client, window_->size()));
    }
}

void DesignLayout::apply(QWidget* control, const Entry& entry) const {
    if (entry.fontPoints > 0) {
        control->setFont(fonts::designFont(entry.fontPoints, entry.bold, shownFactor()));
    }
    if (entry.hasPicture) applyPicture(control, entry.picture);
    QRect target = pixelRect(entry.rect);
    // A control's own size is asked only where the design leaves it open: working it out lays
    // out the control's text, which a start-up with dozens of controls would pay for nothing.
    if (entry.rect.width <= 0 || entry.rect.height <= 0) {
        const QSize own = control->sizeHint();
        if (entry.rect.width <= 0) target.setWidth(own.width());
        if (entry.rect.height <= 0) target.setHeight(own.height());
    }
    control->setGeometry(target);
}

void DesignLayout::applyPicture(QWidget* control, const QPixmap& picture) const {
    // Pictures keep their own size in both layouts; only a window made smaller
    // for the desktop makes them smaller, smoothly, with everything else.
    QPixmap shown = picture;
    if (!picture.isNull() && fitScale_ != 1.0) {
        const QSize size(std::max(1, static_cast<int>(std::lround(picture.width() * fitScale_))),
                         std::max(1, static_cast<int>(std::lround(picture.height() * fitScale_))));
        shown = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(picture.devicePixelRatio());
    }
    if (auto* image = qobject_cast<QLabel*>(control)) {
        if (shown.isNull()) {
            image->clear();
        } else {
            image->setPixmap(shown);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setIcon(shown.isNull() ? QIcon() : QIcon(shown));
        button->setIconSize(shown.deviceIndependentSize().toSize());
    }
}

void DesignLayout::applyWindow() const {
    if (window_ == nullptr) return;
    if (windowFontPixels_ > 0) {
        // The controls without a font of their own follow the window's.
        QFont font = window_->font();
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(windowFontPixels_ * fitScale_))));
        window_->setFont(font);
    }
    const double f = shownFactor();
    if (!outerSized_) {
        window_->setFixedSize(fonts::px(clientWidth_, f), fonts::px(clientHeight_, f));
        return;
    }
    // The frame belongs to the desktop and does not grow with the factor.
    const QMargins frame = fittedFrame_.isNull() ? currentFrame(window_) : fittedFrame_;
    window_->setFixedSize(fonts::px(outerWidth_, f) - frame.left() - frame.right(),
                          fonts::px(outerHeight_, f) - frame.top() - frame.bottom());
}

void DesignLayout::applyAll() {
    applyWindow();
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) apply(it.key(), it.value());
}

}  // namespace ui
