#include "OutputFile.h"

#include "OwnerOnlyAccess.h"
#include "SaveTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velmora::files {

namespace {

std::string folderOf(const std::string &path)
{
#if defined(_WIN32)
    const auto slash = path.find_last_of("/\\");
#else
    const auto slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

[[noreturn]] void fail(const std::string &what, int error)
{
    throw OutputFileError(what + ": " + std::strerror(error));
}

#if defined(_WIN32)
int closeFile(int fd)
{
    return ::_close(fd);
}
#else
int closeFile(int fd)
{
    return ::close(fd);
}
#endif

// Whether the user marked the file read-only: on Windows its read-only attribute, elsewhere
// its owner's write permission (the file is the user's own by now), for root as well.
bool markedReadOnly(const std::string &path, const struct stat &status)
{
#if defined(_WIN32)
    (void)status;
    return ::_access(path.c_str(), 2) != 0 && errno == EACCES;
#else
    (void)path;
    return (status.st_mode & S_IWUSR) == 0;
#endif
}

} // namespace

OutputFile::OutputFile(const std::string &path) : m_target(path)
{
    const SaveTarget resolved = resolveSaveTarget(path);
    if (resolved.refusal != Refusal::None)
        throw OutputFileError(std::string(refusalText(resolved.refusal)));
    m_target = resolved.path;
    struct stat status = {};
    if (::stat(m_target.c_str(), &status) == 0) {
        // A pipe or a device renamed over would become an ordinary file holding the passwords.
        if (!S_ISREG(status.st_mode))
            throw OutputFileError(S_ISDIR(status.st_mode) ? std::strerror(EISDIR)
                                                          : "It is not a regular file");
        // A file marked read-only is not ours to replace, though the folder would let a rename
        // do it: the user said so when marking it.
        if (markedReadOnly(m_target, status))
            fail("cannot replace the file", EACCES);
        m_replacing = true;
        m_mode = status.st_mode & 07777;
    }

    const std::string folder = folderOf(m_target);
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        char name[32];
        (void)std::snprintf(name, sizeof name, "/.velmora-cli-%08x", seed());
        m_temporary = folder + name;
#if defined(_WIN32)
        m_fd = ::_open(m_temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                       _S_IREAD | _S_IWRITE);
#else
        // Owner-only from its creation, whatever the umask: others never see the passwords.
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
#endif
        if (m_fd < 0 && errno != EEXIST)
            fail("cannot create a file in " + folder, errno);
    }
    if (m_fd < 0)
        fail("cannot create a file in " + folder, EEXIST);
    // Windows: a new file takes its folder's access list; it is narrowed while still empty.
    if (!m_replacing && !restrictToOwner(m_fd)) {
        const int error = errno;
        closeFile(m_fd);
        m_fd = -1;
        // The failure that led here is the one to report; a temporary file that cannot be
        // removed either stays behind under its hidden name.
        (void)std::remove(m_temporary.c_str());
        fail("cannot make the file its owner's alone", error);
    }
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0) {
        closeFile(m_fd);
        (void)std::remove(m_temporary.c_str());
    }
}

void OutputFile::commit()
{
    const auto undo = [this](const std::string &what, int error) {
        closeFile(m_fd);
        m_fd = -1;
        (void)std::remove(m_temporary.c_str());
        fail(what, error);
    };
#if defined(_WIN32)
    if (::_commit(m_fd) != 0)
        undo("cannot write", errno);
#else
    // Some file systems cannot sync at all; that is no sign the bytes are lost.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        undo("cannot write", errno);
    if (m_replacing && ::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0)
        undo("cannot keep the file's mode", errno);
#endif
    if (closeFile(m_fd) != 0)
        undo("cannot write", errno);
    m_fd = -1;
#if defined(_WIN32)
    if (!::MoveFileExA(m_temporary.c_str(), m_target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        (void)std::remove(m_temporary.c_str());
        fail("cannot replace the file", EACCES);
    }
#else
    // rename() never follows a link: one put in the target's place meanwhile is replaced, not
    // written through.
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        (void)std::remove(m_temporary.c_str());
        fail("cannot replace the file", error);
    }
    const int folder = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#endif
}

} // namespace velmora::files
