#include "WindowStyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>

namespace velmora::platform {

namespace {

// Windows' native style takes a group box's title colour from the visual style, whatever the
// palette: under a dark or high-contrast palette that can be dark on dark. The title is drawn
// in the palette's text colour instead, which is what the visual style gives under a light one.
class PaletteGroupTitles : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_GroupBox_TextLabelColor && option) {
            const auto group =
                option->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
            return int(option->palette.color(group, QPalette::WindowText).rgba());
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

// The native style of Windows 10, on Windows 11 too, where Qt would pick its newer style with
// other sizes and spacing: the window keeps the layout it was drawn for. Under dark mode it
// keeps its light palette, so every caption stays dark on light.
void useWindowStyle()
{
    QApplication::setStyle(new PaletteGroupTitles(QStringLiteral("windowsvista")));
}

} // namespace velmora::platform
