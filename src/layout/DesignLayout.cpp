#include "layout/DesignLayout.h"

#include <QWidget>

#include "layout/Fonts.h"

namespace layout {

void DesignLayout::add(QWidget* control, TwipRect rect, double fontPoints, bool bold) {
    Entry entry{rect, fontPoints, bold};
    entries_.insert(control, entry);
    apply(control, entry);
}

void DesignLayout::setClientArea(QWidget* window, int widthTwips, int heightTwips) {
    window_ = window;
    clientWidth_ = widthTwips;
    clientHeight_ = heightTwips;
    applyWindow();
}

void DesignLayout::setFactor(double factor) {
    factor_ = factor;
    applyWindow();
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) apply(it.key(), it.value());
}

void DesignLayout::place(QWidget* control, TwipRect rect) {
    Entry& entry = entries_[control];
    entry.rect = rect;
    apply(control, entry);
}

void DesignLayout::moveTo(QWidget* control, int left, int top) {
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
    return entries_.value(const_cast<QWidget*>(control)).rect;
}

double DesignLayout::designFontPoints(const QWidget* control) const {
    return entries_.value(const_cast<QWidget*>(control)).fontPoints;
}

QRect DesignLayout::pixelRect(TwipRect rect) const {
    return {px(rect.left, factor_), px(rect.top, factor_), px(rect.width, factor_),
            px(rect.height, factor_)};
}

void DesignLayout::apply(QWidget* control, const Entry& entry) const {
    if (entry.fontPoints > 0) control->setFont(designFont(entry.fontPoints, entry.bold, factor_));
    const QRect target = pixelRect(entry.rect);
    const QSize own = control->sizeHint();
    const int width = entry.rect.width > 0 ? target.width() : own.width();
    const int height = entry.rect.height > 0 ? target.height() : own.height();
    control->setGeometry(target.x(), target.y(), width, height);
}

void DesignLayout::applyWindow() const {
    if (window_ == nullptr) return;
    window_->setFixedSize(px(clientWidth_, factor_), px(clientHeight_, factor_));
}

}  // namespace layout
