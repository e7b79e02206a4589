#include "FileKindIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMutexLocker>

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
        QIcon themed = themedIcon(typeByName(info));
        if (!themed.isNull())
            return themed;
    }
    return icon(File);
}

QIcon FileKindIconProvider::themedIcon(const QMimeType &type) const
{
    QMutexLocker lock(&mutex_);
    const QString theme = QIcon::themeName();
    if (theme != theme_) {
        themed_.clear();
        theme_ = theme;
    }
    if (const auto known = themed_.constFind(type.name()); known != themed_.constEnd())
        return *known;
    QIcon themed = QIcon::fromTheme(type.iconName());
    if (themed.isNull())
        themed = QIcon::fromTheme(type.genericIconName());
    themed_.insert(type.name(), themed);
    return themed;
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
