#include "OutputFile.h"

#include "FileDescriptor.h"
#include "PathWalk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::files {

namespace {

using Stage = OutputFileError::Stage;

[[noreturn]] void fail(Stage stage, const std::string &context, int error)
{
    throw OutputFileError(stage, context, static_cast<unsigned long>(error));
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::string_view kTemporaryPrefix = ".velmora-";
constexpr std::size_t kTemporaryDigits = 16;

std::string randomName()
{
    std::random_device seed;
    char name[40];
    // Two eight-digit hex numbers and the prefix always fit.
    (void)std::snprintf(name, sizeof name, "%s%08x%08x", kTemporaryPrefix.data(), seed(), seed());
    return name;
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits ||
        name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return false;
    for (const char digit : name.substr(kTemporaryPrefix.size())) {
        if ((digit < '0' || digit > '9') && (digit < 'a' || digit > 'f'))
            return false;
    }
    return true;
}

// When this run first saved: a file of ours under a temporary name that is older is left from a
// run that was killed.
const struct timespec &runStart()
{
    static const struct timespec start = [] {
        struct timespec now = {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return now;
    }();
    return start;
}

bool olderThanRun(const struct stat &status)
{
    const struct timespec &start = runStart();
    return status.st_mtim.tv_sec < start.tv_sec ||
           (status.st_mtim.tv_sec == start.tv_sec && status.st_mtim.tv_nsec < start.tv_nsec);
}

// Removes what killed runs of ours left in the folder under a temporary name: only our own
// regular files with a single name, older than this run, that no live run holds locked (each run
// locks its file for as long as it writes). Anything that cannot be read is left alone.
void removeLeftovers(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const struct dirent *entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const Descriptor file(::openat(listing, entry->d_name,
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status = {};
        if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid() || status.st_nlink != 1 || !olderThanRun(status) ||
            ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(listing, entry->d_name, 0);
    }
    ::closedir(entries);
}

} // namespace

std::string systemErrorText(unsigned long code)
{
    return std::strerror(static_cast<int>(code));
}

struct OutputFile::State
{
    std::string path;
    // The folder that holds the target, and the target's name in it.
    Descriptor folder;
    std::string name;
    Descriptor file;
    // The file's name while it is written, where it cannot be made without one.
    std::string temporary;
    bool replacing = false;
    bool ownerOnly = true;
    // The mode and group the file gets once it has its final name.
    mode_t mode = 0600;
    gid_t group = static_cast<gid_t>(-1);

    ~State()
    {
        file.reset();
        if (!temporary.empty())
            ::unlinkat(folder.get(), temporary.c_str(), 0);
    }

    // Whether the existing file may be replaced, and which mode and group its successor gets,
    // from the one look at it (statx through the descriptor that pins it).
    void judge(const struct statx &target)
    {
        if (S_ISDIR(target.stx_mode))
            fail(Stage::Create, {}, EISDIR);
        if (!S_ISREG(target.stx_mode))
            throw OutputFileError(Stage::Create, Refusal::NotRegularFile);
        if (target.stx_uid != ::geteuid())
            throw OutputFileError(Stage::Create, Refusal::OtherOwner);
        // A file marked read-only is not ours to replace, though the folder would let a rename
        // do it: the user said so when marking it. Root included.
        if ((target.stx_mode & S_IWUSR) == 0)
            fail(Stage::Create, "cannot replace the file", EACCES);
        // An immutable or append-only file (chattr +i, +a) cannot be renamed over; say so
        // before writing.
        if (target.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND))
            fail(Stage::Create, "cannot replace the file", EPERM);
        replacing = true;
        // A second name may be another user's hard link to a file of ours (where
        // fs.protected_hardlinks is off): its mode says nothing of who should read this one.
        if (target.stx_nlink == 1) {
            mode = target.stx_mode & 07777;
            group = target.stx_gid;
        }
    }

    // The kept mode, once the file has its final name: its group's and others' rights only if
    // it has the old file's group, which it may not have by itself (a folder with the set-group-ID
    // bit gives its own). It is given that group where we belong to it; otherwise those rights
    // are dropped, so the file never reaches anyone the old one did not.
    void keepMode()
    {
        if (mode == 0600)
            return;
        mode_t kept = mode;
        struct stat status = {};
        if (::fstat(file.get(), &status) != 0)
            fail(Stage::Write, "cannot keep the file's mode", errno);
        if (status.st_gid != group && ::fchown(file.get(), static_cast<uid_t>(-1), group) != 0)
            kept &= ~static_cast<mode_t>(S_ISGID | S_IRWXG | S_IRWXO);
        if (::fchmod(file.get(), kept) != 0)
            fail(Stage::Write, "cannot keep the file's mode", errno);
    }

    void create()
    {
        // Owner-only from its first instant, whatever the umask; with no name, nobody else can
        // reach it at all.
        file = Descriptor(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (file.get() >= 0) {
            lock();
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            fail(Stage::Create, "cannot create a file in " + folderOf(path), errno);
        for (int attempt = 0; attempt < 100 && file.get() < 0; ++attempt) {
            const std::string candidate = randomName();
            file = Descriptor(::openat(folder.get(), candidate.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (file.get() >= 0)
                temporary = candidate;
            else if (errno != EEXIST)
                fail(Stage::Create, "cannot create a file in " + folderOf(path), errno);
        }
        if (file.get() < 0)
            fail(Stage::Create, "cannot create a file in " + folderOf(path), EEXIST);
        lock();
    }

    // Held while the file exists, so that another run's removeLeftovers() leaves it alone
    // whatever name it has meanwhile. A file system without locks has no live run to tell apart
    // from a killed one but by age.
    void lock() { (void)::flock(file.get(), LOCK_EX | LOCK_NB); }

    // A file system without permissions (vfat, exFAT) shows the mode of its mount instead of
    // the one the file was made with.
    void checkOwnerOnly()
    {
        struct stat status = {};
        ownerOnly =
            ::fstat(file.get(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    }

    // Gives the unnamed file the name `as`: false with errno EEXIST when the name is taken.
    bool link(const std::string &as)
    {
        // AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH; /proc's name of the descriptor does not.
        if (::linkat(file.get(), "", folder.get(), as.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        char self[64];
        (void)std::snprintf(self, sizeof self, "/proc/self/fd/%d", file.get());
        if (::linkat(AT_FDCWD, self, folder.get(), as.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        fail(Stage::Write, "cannot name the file", errno);
    }

    void replace(const std::string &from)
    {
        // Another user's file put in the target's place meanwhile, in a sticky folder, makes
        // this fail; one of ours is replaced whole, and a link is replaced, not written through.
        if (::renameat(folder.get(), from.c_str(), folder.get(), name.c_str()) != 0) {
            const int error = errno;
            ::unlinkat(folder.get(), from.c_str(), 0);
            if (from == temporary)
                temporary.clear();
            fail(Stage::Write, "cannot replace the file", error);
        }
        if (from == temporary)
            temporary.clear();
    }
};

OutputFile::OutputFile(const std::string &path) : m_state(std::make_unique<State>())
{
    (void)runStart();
    m_state->path = path;
    PathEnd end = walkToLastName(path);
    m_state->folder = std::move(end.folder);
    m_state->name = std::move(end.name);
    if (end.target)
        m_state->judge(*end.target);
    removeLeftovers(m_state->folder.get());
    m_state->create();
    m_state->checkOwnerOnly();
}

OutputFile::~OutputFile() = default;

int OutputFile::fd() const
{
    return m_state->file.get();
}

bool OutputFile::ownerOnly() const
{
    return m_state->ownerOnly;
}

void OutputFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(Stage::Write, "cannot write", written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::commit()
{
    State &state = *m_state;
    // Some file systems cannot sync at all; that is no sign the bytes are lost.
    if (::fsync(fd()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        fail(Stage::Write, "cannot write", errno);
    if (!state.temporary.empty()) {
        // A network file system may report a failed write only when the file is closed: a
        // second descriptor stays open for the kept mode.
        Descriptor written(::dup(fd()));
        if (written.get() < 0 || ::close(state.file.release()) != 0)
            fail(Stage::Write, "cannot write", errno);
        state.file = std::move(written);
        state.replace(state.temporary);
    } else if (!state.replacing) {
        // Named in one step, where nothing was: never under a temporary name that a killed run
        // would leave behind. A file that appeared there meanwhile is not replaced.
        if (!state.link(state.name))
            fail(Stage::Write, "cannot create the file", EEXIST);
    } else {
        // No call names an unnamed file over an existing one: it gets a temporary name, which
        // only a run killed between these two calls would leave behind.
        std::string temporary;
        for (int attempt = 0; attempt < 100 && temporary.empty(); ++attempt) {
            const std::string candidate = randomName();
            if (state.link(candidate))
                temporary = candidate;
        }
        if (temporary.empty())
            fail(Stage::Write, "cannot name the file", EEXIST);
        state.replace(temporary);
    }
    // Only now, through the descriptor, and never before: no name of the file, not even a
    // temporary one that a killed run leaves behind, lets anyone but the owner read it before.
    state.keepMode();
    state.file.reset();
    const Descriptor synced(::openat(state.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.get() >= 0)
        ::fsync(synced.get());
}

} // namespace velmora::files
