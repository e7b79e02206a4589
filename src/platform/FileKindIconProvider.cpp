#include "FileKindIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace velmora::platform {

namespace {

// By the name's extension only: asked for a file's type with its contents, the database reads
// them.
QMimeType typeByName(const QFileInfo &info)
{
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

QIcon FileKindIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    // The platform's file icons are left out as well: on Windows they come from the shell,
    // which opens programs and shortcuts to find theirs.
    if (info.isFile()) {
        const QMimeType type = typeByName(info);
        QIcon themed = QIcon::fromTheme(type.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(type.genericIconName());
        if (!themed.isNull())
            return themed;
    }
    return icon(File);
}

QString FileKindIconProvider::type(const QFileInfo &info) const
{
    if (info.isFile() && !info.isRoot()) {
        const QMimeType type = typeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }
    // Folders, drives, pipes, devices and broken links: Qt names these from the kind alone.
    return QFileIconProvider::type(info);
}

} // namespace velmora::platform
