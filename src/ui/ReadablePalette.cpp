#include "ReadablePalette.h"

#include <QtMath>

#include <algorithm>
#include <initializer_list>

namespace velmora::ui {

namespace {

constexpr double kReadable = 4.5;

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : qPow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

void keepReadable(QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole text,
                  std::initializer_list<QPalette::ColorRole> behindRoles)
{
    QList<QColor> behind;
    for (QPalette::ColorRole role : behindRoles)
        behind << palette.color(group, role);
    const auto worst = [&behind](const QColor &colour) {
        double lowest = 21.0;
        for (const QColor &background : behind)
            lowest = std::min(lowest, contrastRatio(colour, background));
        return lowest;
    };
    if (worst(palette.color(group, text)) >= kReadable)
        return;
    const QColor black(Qt::black), white(Qt::white);
    palette.setColor(group, text, worst(black) >= worst(white) ? black : white);
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QPalette readablePalette(const QPalette &system)
{
    QPalette palette = system;
    // A light theme keeps the white the window was laid out on. A dark or high-contrast one is
    // followed whole: a white window would glare on a dark desktop, and a high-contrast user
    // chose those colours to read by.
    if (luminance(system.color(QPalette::Active, QPalette::Window)) >
        luminance(system.color(QPalette::Active, QPalette::WindowText)))
        palette.setColor(QPalette::Window, Qt::white);

    // What each text is drawn on: captions on the window, tool buttons and menu titles on the
    // window until the pointer raises them, the list's rows on its base, a selected row on the
    // highlight. Disabled text is left as the theme greys it.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        keepReadable(palette, group, QPalette::WindowText, {QPalette::Window});
        keepReadable(palette, group, QPalette::ButtonText, {QPalette::Window, QPalette::Button});
        keepReadable(palette, group, QPalette::Text, {QPalette::Base});
        keepReadable(palette, group, QPalette::HighlightedText, {QPalette::Highlight});
    }
    return palette;
}

} // namespace velmora::ui
