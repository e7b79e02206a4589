#pragma once

#include <QColor>
#include <QPalette>

namespace velmora::ui {

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on
// white); text needs 4.5 to be readable at the window's size (level AA).
double contrastRatio(const QColor &a, const QColor &b);

// The window's palette under the desktop's `system` palette. Under a light theme the window is
// white, as it was laid out; under a dark or high-contrast one it takes the user's colours. In
// both, any text colour that would fall below 4.5 : 1 against what is drawn behind it becomes
// black or white, whichever reads better there.
QPalette readablePalette(const QPalette &system);

} // namespace velmora::ui
