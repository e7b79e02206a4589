#include "FolderAccess.h"

#include <QFile>

#include <unistd.h>

namespace velmora::platform {

bool canCreateFilesIn(const QString &folder)
{
    // The kernel's own answer for this process: modes, access lists, the immutable flag and
    // read-only mounts, with no file made to find out.
    const QByteArray path = QFile::encodeName(folder);
    return !path.isEmpty() && ::access(path.constData(), W_OK | X_OK) == 0;
}

} // namespace velmora::platform
