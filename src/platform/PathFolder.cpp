/*
 * Works out folders from paths and picks the one where the first save opens, trying the program's
 * folder, then Documents, then home.
 */
#include "PathFolder.h"

#include "FolderAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace velmora::platform {

QString folderOf(const QString &path)
{
    const QString portable = QDir::fromNativeSeparators(path);
    // With no separator lastIndexOf() gives -1, so left(0) returns an empty string;
    // "/home/ann/pw.txt" gives 9 and keeps 10 characters.
    return portable.left(portable.lastIndexOf(QLatin1Char('/')) + 1);
}

QString programFolder()
{
    return folderOf(QCoreApplication::applicationFilePath());
}

QString firstSaveFolder()
{
    QString program = programFolder();
    if (canCreateFilesIn(program))
        return program;
    // The system may name a Documents folder that was never created, hence the exists() test.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

} // namespace velmora::platform
