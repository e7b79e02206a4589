#include "FolderAccess.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <QRandomGenerator>

#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velmora::platform {

#ifdef _WIN32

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

#else

bool canCreateFilesIn(const QString &folder)
{
    // The kernel's own answer for this process: modes, access lists, the immutable flag and
    // read-only mounts, with no file made to find out.
    const QByteArray path = QFile::encodeName(folder);
    return !path.isEmpty() && ::access(path.constData(), W_OK | X_OK) == 0;
}

#endif

} // namespace velmora::platform
