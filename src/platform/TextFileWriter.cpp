#include "TextFileWriter.h"

#include "files/OwnerOnlyAccess.h"
#include "files/SaveTarget.h"

#include "SystemErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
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
// reason ("Unknown error"); the system's own words are clearer where it still holds them.
QString reason(const QSaveFile &file)
{
    const QString system = lastSystemErrorText();
    return system.isEmpty() ? file.errorString() : system;
}

#if defined(Q_OS_UNIX)
// Where the system cannot make an unnamed temporary file (network file systems, some FUSE
// mounts), QSaveFile makes a named one beside the target and narrows its permissions only
// after creating it; for that moment, other users could open it and read the passwords
// written next. While this lives, every file the process creates is its owner's alone from
// the start. The mask is the process's, but nothing else here creates files meanwhile.
class OwnerOnlyFromCreation
{
public:
    OwnerOnlyFromCreation() : m_saved(::umask(S_IRWXG | S_IRWXO)) {}
    ~OwnerOnlyFromCreation() { ::umask(m_saved); }
    OwnerOnlyFromCreation(const OwnerOnlyFromCreation &) = delete;
    OwnerOnlyFromCreation &operator=(const OwnerOnlyFromCreation &) = delete;

private:
    mode_t m_saved;
};
#endif

bool syncToDisk(QSaveFile &file)
{
#if defined(Q_OS_UNIX)
    errno = 0;
    if (::fsync(file.handle()) == 0)
        return true;
    // Some file systems cannot sync at all; that is no sign the bytes are lost.
    return errno == EINVAL || errno == EROFS || errno == ENOTSUP;
#elif defined(Q_OS_WIN)
    SetLastError(ERROR_SUCCESS);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
#else
    Q_UNUSED(file);
    return true;
#endif
}

QString refusal(files::Refusal why)
{
    const std::string_view text = files::refusalText(why);
    return QCoreApplication::translate("TextFileWriter", std::string(text).c_str());
}

} // namespace

QString writeTextFile(const QString &path, std::string_view bytes)
{
    // QSaveFile follows links itself, in our own process, where the kernel's rule against links
    // planted in shared folders never applies: the rule is checked here, and QSaveFile is given
    // the file at the end of the links.
    const std::string encoded = QFile::encodeName(path).toStdString();
    const files::SaveTarget resolved = files::resolveSaveTarget(encoded);
    if (resolved.refusal != files::Refusal::None)
        return cannotCreate(path, refusal(resolved.refusal));
    // The path as the user gave it where no link was followed: the round trip through the
    // system's 8-bit encoding need not keep every name.
    const QString targetPath = resolved.path == encoded
                                   ? path
                                   : QFile::decodeName(QByteArray::fromStdString(resolved.path));
    const QFileInfo target(targetPath);
    if (target.isDir())
        return cannotCreate(path, isFolderErrorText());
    // A named pipe, a device or a socket (or a link to one) would be renamed over and become
    // an ordinary file holding the passwords: refuse it and leave it as it is.
    if (target.exists() && !target.isFile())
        return cannotCreate(
            path, QCoreApplication::translate("TextFileWriter", "It is not a regular file"));
    const bool replacing = target.exists();
    // A file the user marked read-only is left alone, though renaming over it would work (and
    // the system would let root write it anyway).
    if (replacing && !(target.permissions() & QFileDevice::WriteOwner))
        return cannotCreate(path, accessDeniedText());
    QSaveFile file(targetPath);
    clearLastSystemError();
    bool opened = false;
    {
#if defined(Q_OS_UNIX)
        const OwnerOnlyFromCreation ownerOnly;
#endif
        opened = file.open(QIODevice::WriteOnly);
    }
    if (!opened)
        return cannotCreate(path, reason(file));
    // A link put in the file's place since it was checked would have been followed by open().
    const files::SaveTarget again = files::resolveSaveTarget(resolved.path);
    if (again.refusal != files::Refusal::None || again.path != resolved.path) {
        file.cancelWriting();
        return cannotCreate(path, refusal(again.refusal == files::Refusal::None
                                              ? files::Refusal::PlantedLink
                                              : again.refusal));
    }
    // A new file on Windows takes its folder's inherited access list: it is narrowed to its
    // owner here, while it is still empty.
    clearLastSystemError();
    if (!replacing && (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
                       !files::restrictToOwner(file.handle())))
        return cannotCreate(path, reason(file));

    const auto size = static_cast<qint64>(bytes.size());
    // commit() alone is not enough: Qt 6.4 can report success after a failed buffered write
    // and put a cut file in place of the old one, and it ignores a failed sync to disk, where a
    // network file system or a quota may only then report that the bytes did not fit. Push
    // every byte out and check first.
    clearLastSystemError();
    if (file.write(bytes.data(), size) != size || !file.flush() ||
        file.error() != QFileDevice::NoError || !syncToDisk(file)) {
        const QString why = reason(file);
        file.cancelWriting();
        return cannotWrite(path, why);
    }
    clearLastSystemError();
    if (!file.commit())
        return cannotWrite(path, reason(file));
    return {};
}

} // namespace velmora::platform
