// A preload library for tests: the system seems to have no unnamed temporary files (O_TMPFILE
// fails as on a network file system), and while VELMORA_CREATION_LOG names a file, every file
// created (O_CREAT | O_EXCL) is logged there with the mode it had at its first moment:
// "600 /path/to/file".
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using OpenAt = int (*)(int, const char *, int, ...);

int realOpenAt(const char *name, int dir, const char *path, int flags, mode_t mode)
{
    static auto next = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, name));
    return next(dir, path, flags, mode);
}

void logCreation(int fd, int dir, const char *path)
{
    const char *log = std::getenv("VELMORA_CREATION_LOG");
    struct stat status = {};
    if (!log || fstat(fd, &status) != 0)
        return;
    // A name relative to a folder's descriptor is logged under that folder's path.
    char full[4096] = {};
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", dir);
    const ssize_t folder = path[0] == '/'    ? -1
                           : dir == AT_FDCWD ? (getcwd(full, sizeof full) ? 0 : -1)
                                             : readlink(link, full, sizeof full - 1);
    if (folder < 0)
        std::snprintf(full, sizeof full, "%s", path);
    else
        std::snprintf(full + std::strlen(full), sizeof full - std::strlen(full), "/%s", path);
    char line[4200];
    const int length = std::snprintf(line, sizeof line, "%o %s\n",
                                     static_cast<unsigned>(status.st_mode & 07777), full);
    const int out = realOpenAt("openat", AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (out >= 0) {
        if (write(out, line, static_cast<size_t>(length)) < 0) {
        }
        close(out);
    }
}

int openAt(const char *name, int dir, const char *path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int saved = errno;
    const int fd = realOpenAt(name, dir, path, flags, mode);
    if (fd >= 0 && (flags & O_CREAT) && (flags & O_EXCL)) {
        logCreation(fd, dir, path);
        errno = saved;
    }
    return fd;
}

mode_t modeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

extern "C" {

// Looked up by the test to see that this library is loaded.
__attribute__((visibility("default"))) int velmora_hides_unnamed_temporary_files = 1;

__attribute__((visibility("default"))) int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat", AT_FDCWD, path, flags, mode);
}

__attribute__((visibility("default"))) int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat64", AT_FDCWD, path, flags, mode);
}

__attribute__((visibility("default"))) int openat(int dir, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat", dir, path, flags, mode);
}

__attribute__((visibility("default"))) int openat64(int dir, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat64", dir, path, flags, mode);
}
}
