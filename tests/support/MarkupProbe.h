// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QString>

// Text that a label would take for markup: an image of the folder (pure red,
// a colour no screen uses), bold and a larger font. Shown as plain text it
// is only its own characters.
struct MarkupProbe {
    explicit MarkupProbe(const QString& folder)
        : picturePath(QDir(folder).filePath(QStringLiteral("red.png"))) {
        QImage red(48, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(picturePath);
    }

    // Short enough for a name line; no comma, which would end a name.
    QString imageTag() const {
        return QStringLiteral("<img src=\"%1\" width=\"48\" height=\"48\">").arg(picturePath);
    }
    static QString boldTag() { return QStringLiteral("<b>big</b><font size=\"7\">X</font>"); }

    // Whether the label, as drawn, shows the probe's picture anywhere.
    static bool showsThePicture(QLabel* label) {
        const QImage shown = label->grab().toImage();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 230 && c.green() < 40 && c.blue() < 40) return true;
            }
        }
        return false;
    }

    QString picturePath;
};
