#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

// The file's bytes, or "(unreadable)".
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Runs chattr with `flag` ("+i" locks, "-i" unlocks) on `path`; false where the file system
// has no such flag.
inline bool chattr(const char *flag, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("chattr"), {QString::fromLatin1(flag), path});
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
