#pragma once

#include <QFont>
#include <QString>

namespace layout {

// The Japanese gothic face every text uses: "ＭＳ ゴシック" where present, else
// IPAGothic, else another Japanese gothic face the system offers. Chosen once.
QString japaneseFontFamily();

// The design font at a size in points, in pixels for the given layout factor.
QFont designFont(double points, bool bold, double factor = 1.0);

}  // namespace layout
