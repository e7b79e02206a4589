#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#ifdef Q_OS_WIN
#include "WindowsClipboard.h"
#endif

namespace velmora::platform {

void copySecretText(const QString &text)
{
#ifdef Q_OS_WIN
    // Windows knows its history markers by their registered names, which Qt's clipboard does
    // not give them: the system clipboard is written directly, text and markers at once.
    // (Other platforms, such as the offscreen one of the tests, keep Qt's own clipboard.)
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        copySecretTextToWindowsClipboard(reinterpret_cast<const wchar_t *>(text.utf16()),
                                         static_cast<std::size_t>(text.size()));
        return;
    }
#endif
    auto *data = new QMimeData;
    // Plain text only: a rich-text copy would carry the passwords a second time, as HTML.
    data->setText(text);
#ifndef Q_OS_WIN
    // Honoured by KDE's Klipper and other history managers on X11 and Wayland.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
#endif
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace velmora::platform
