/*
 * Passes addresses to Qt's desktop services and drops the success flag.
 */
#include "WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace velmora::platform {

void openWebAddress(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}

} // namespace velmora::platform
