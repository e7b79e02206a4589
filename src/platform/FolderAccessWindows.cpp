#include "FolderAccess.h"

#include <QDir>
#include <QRandomGenerator>

#include <windows.h>

namespace velmora::platform {

bool canCreateFilesIn(const QString &folder)
{
    // A folder's access list, the user's groups, inherited rights and the read-only volume all
    // decide, and only the system can weigh them together: ask it by creating a file that the
    // system removes again as its handle closes.
    const QString probe = QDir::toNativeSeparators(QDir(folder).absoluteFilePath(
        QStringLiteral(".velmora-%1.tmp")
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
    const HANDLE file = CreateFileW(
        reinterpret_cast<const wchar_t *>(probe.utf16()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace velmora::platform
