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
#ifdef Q_OS_WIN
    // Windows' clipboard history and cloud sync skip content that carries this format.
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\""
                                 "ExcludeClipboardContentFromMonitorProcessing\""),
                  QByteArray(4, '\0'));
#endif
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace velmora::platform
