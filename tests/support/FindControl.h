// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

// The screens keep their controls to themselves; a test finds one as a screen reader or a
// person would tell it apart, by its stable object name: "okButton", or "answerBoxes(3)" for
// one of a row of alike controls. A control that is missing or of another kind fails the test
// that asks for it with a message naming it.
inline QString indexedControlName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

template <class Control>
Control* control(const QWidget* screen, const QString& name) {
    Control* found = screen == nullptr ? nullptr : screen->findChild<Control*>(name);
    if (found == nullptr) qWarning("no control named %s", qPrintable(name));
    return found;
}

template <class Control>
Control* control(const QWidget* screen, const char* name) {
    return control<Control>(screen, QLatin1String(name));
}

template <class Control>
Control* control(const QWidget* screen, const char* name, int index) {
    return control<Control>(screen, indexedControlName(name, index));
}

// A row of alike controls, "name(0)" to "name(count - 1)", in order.
template <class Control>
QList<Control*> controls(const QWidget* screen, const char* name, int count) {
    QList<Control*> found;
    for (int index = 0; index < count; ++index) found << control<Control>(screen, name, index);
    return found;
}

// The cells of row 1..10 of a ranking table on a screen, in the order of the table's arrays:
// name, minutes, seconds, score, "分", "秒", "点", place.
inline QList<QWidget*> rankingRowCells(const QWidget* screen, int row) {
    QList<QWidget*> cells;
    for (const char* array : {"names", "minutes", "seconds", "scores", "minuteUnits", "secondUnits",
                              "pointUnits", "places"}) {
        cells << control<QWidget>(screen, array, row);
    }
    return cells;
}
