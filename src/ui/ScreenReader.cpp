// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QList>
#include <QWidget>

#include "ui/ScreenWindow.h"

namespace ui {

namespace screenreader {

namespace {

const char* const kHiddenProperty = "screenReaderHidden";

// A control the reader should pass over: it says nothing and is never shown to the reader.
class HiddenControl : public QAccessibleWidget {
  public:
    explicit HiddenControl(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

// A screen: a window named by its caption, whose children leave the hidden controls out, so that
// walking the screen meets each readable control once.
class ScreenWindowInterface : public QAccessibleWidget {
  public:
    explicit ScreenWindowInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(readable().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = readable();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(readable().indexOf(qobject_cast<QWidget*>(child->object())));
    }

  private:
    QList<QWidget*> readable() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Focus frames are drawn over a control and are not controls themselves.
            if (child == nullptr || child->isWindow() || qobject_cast<QFocusFrame*>(child) ||
                isHidden(child)) {
                continue;
            }
            children.append(child);
        }
        return children;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once per class of the object's ancestry; answer only for its own class.
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    if (isHidden(widget)) return new HiddenControl(widget);
    if (dynamic_cast<ScreenWindow*>(widget) != nullptr) {
        return new ScreenWindowInterface(widget);
    }
    return nullptr;
}

}  // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

void hide(QWidget* control) { control->setProperty(kHiddenProperty, true); }

bool isHidden(const QWidget* control) { return control->property(kHiddenProperty).toBool(); }

}  // namespace screenreader

}  // namespace ui
