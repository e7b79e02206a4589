#include "WindowStyle.h"

#include <QApplication>

namespace velmora::platform {

// The native style of Windows 10, on Windows 11 too, where Qt would pick its newer style with
// other sizes and spacing: the window keeps the layout it was drawn for. Under dark mode it
// keeps its light palette, so every caption stays dark on light.
void useWindowStyle()
{
    QApplication::setStyle(QStringLiteral("windowsvista"));
}

} // namespace velmora::platform
