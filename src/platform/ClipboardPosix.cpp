#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace velmora::platform {

void copySecretText(const QString &text)
{
    auto *data = new QMimeData;
    // Plain text only: a rich-text copy would carry the passwords a second time, as HTML.
    data->setText(text);
    // Honoured by KDE's Klipper and other history managers on X11 and Wayland.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace velmora::platform
