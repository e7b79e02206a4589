#include "Clipboard.h"

#include "Win32ClipboardWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace velmora::platform {

void copySecretText(const QString &text)
{
    // Windows knows its history markers by their registered names, which Qt's clipboard does
    // not give them: the system clipboard is written directly, text and markers at once.
    // (Other platforms, such as the offscreen one of the tests, keep Qt's own clipboard.)
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        copySecretTextToWindowsClipboard(reinterpret_cast<const wchar_t *>(text.utf16()),
                                         static_cast<std::size_t>(text.size()));
        return;
    }
    auto *data = new QMimeData;
    // Plain text only: a rich-text copy would carry the passwords a second time, as HTML.
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace velmora::platform
