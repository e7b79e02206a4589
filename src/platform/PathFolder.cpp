#include "PathFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace velmora::platform {

QString folderOf(const QString &path)
{
    const QString portable = QDir::fromNativeSeparators(path);
    return portable.left(portable.lastIndexOf(QLatin1Char('/')) + 1);
}

QString programFolder()
{
    return folderOf(QCoreApplication::applicationFilePath());
}

} // namespace velmora::platform
