#include "TextFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace velmora::platform {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString cannotCreate(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("TextFileWriter", "Cannot create file \"%1\". %2")
        .arg(nativePath(path), reason);
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("TextFileWriter", "Cannot write file \"%1\". %2")
        .arg(nativePath(path), reason);
}

// QSaveFile often words a failure itself ("Existing file ... is not writable") or loses the
// reason ("Unknown error"); the system's own words are clearer where errno still holds them.
QString reason(const QSaveFile &file, int code)
{
    return code != 0 ? qt_error_string(code) : file.errorString();
}

bool syncToDisk(QSaveFile &file)
{
#if defined(Q_OS_UNIX)
    errno = 0;
    if (::fsync(file.handle()) == 0)
        return true;
    // Some file systems cannot sync at all; that is no sign the bytes are lost.
    return errno == EINVAL || errno == EROFS || errno == ENOTSUP;
#else
    Q_UNUSED(file);
    return true;
#endif
}

} // namespace

QString writeTextFile(const QString &path, std::string_view bytes)
{
    const QFileInfo target(path);
    if (target.isDir())
        return cannotCreate(path, qt_error_string(EISDIR));
    const bool replacing = target.exists();
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return cannotCreate(path, reason(file, errno));
    errno = 0;
    if (!replacing && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return cannotCreate(path, reason(file, errno));

    const auto size = static_cast<qint64>(bytes.size());
    // commit() alone is not enough: Qt 6.4 can report success after a failed buffered write
    // and put a cut file in place of the old one, and it ignores a failed sync to disk, where a
    // network file system or a quota may only then report that the bytes did not fit. Push
    // every byte out and check first.
    errno = 0;
    if (file.write(bytes.data(), size) != size || !file.flush() ||
        file.error() != QFileDevice::NoError || !syncToDisk(file)) {
        const QString why = reason(file, errno);
        file.cancelWriting();
        return cannotWrite(path, why);
    }
    errno = 0;
    if (!file.commit())
        return cannotWrite(path, reason(file, errno));
    return {};
}

} // namespace velmora::platform
