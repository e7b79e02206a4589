#include "OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// How the target is reached. The path is walked one name at a time with openat(O_PATH |
// O_NOFOLLOW), so that the kernel never follows a link for us: openat2's RESOLVE_ flags can
// refuse every link or only the magic ones, but none applies the rule for links in shared
// folders, which must hold here even where fs.protected_symlinks is off. A link is read from the
// descriptor that pins it, checked against that rule, and its text walked in turn. Every later
// call names the file relative to the folder's descriptor, so a folder renamed or swapped for a
// link meanwhile changes nothing.

namespace velmora::files {

namespace {

// As the system counts links in one lookup.
constexpr int kMaxLinks = 40;

using Stage = OutputFileError::Stage;

[[noreturn]] void fail(Stage stage, const std::string &context, int error)
{
    throw OutputFileError(stage, context, static_cast<unsigned long>(error));
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor(Descriptor &&other) noexcept : m_fd(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = other.release();
        }
        return *this;
    }
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The names of `path` in reverse order, so that the next one to walk is at the back.
std::vector<std::string> namesOf(const std::string &path)
{
    std::vector<std::string> names;
    std::size_t end = path.size();
    while (end > 0) {
        const auto slash = path.find_last_of('/', end - 1);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (end > start)
            names.emplace_back(path, start, end - start);
        if (slash == std::string::npos)
            break;
        end = slash;
    }
    return names;
}

Descriptor openRoot(bool absolute)
{
    Descriptor root(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0)
        fail(Stage::Create, "cannot open the folder", errno);
    return root;
}

// The kernel's rule for links in shared folders (fs.protected_symlinks): in a folder that
// everyone may write to and that has the sticky bit, only a link of our own or of the folder's
// owner is followed.
bool mayFollow(const struct stat &link, int folder)
{
    struct stat status = {};
    if (::fstat(folder, &status) != 0)
        return false;
    const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

std::string linkText(int link, const struct stat &status)
{
    std::vector<char> text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
    const ssize_t size = ::readlinkat(link, "", text.data(), text.size());
    if (size < 0)
        fail(Stage::Create, "cannot read a link", errno);
    if (static_cast<std::size_t>(size) >= text.size())
        fail(Stage::Create, "cannot read a link", ENAMETOOLONG);
    return {text.data(), static_cast<std::size_t>(size)};
}

std::string randomName()
{
    std::random_device seed;
    char name[40];
    // Two eight-digit hex numbers and the prefix always fit.
    (void)std::snprintf(name, sizeof name, ".velmora-%08x%08x", seed(), seed());
    return name;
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
    mode_t mode = 0600;

    ~State()
    {
        file.reset();
        if (!temporary.empty())
            ::unlinkat(folder.get(), temporary.c_str(), 0);
    }

    // Walks the path to the folder of its last name, following links only under the kernel's
    // rule, and returns the one look at that last name (errno ENOENT: nothing there).
    bool find(struct stat &target)
    {
        if (path.empty())
            fail(Stage::Create, {}, ENOENT);
        std::vector<std::string> pending = namesOf(path);
        // "dir/", "dir/." and "dir/.." name folders.
        if (path.back() == '/' || pending.empty() || pending.front() == "." ||
            pending.front() == "..")
            fail(Stage::Create, {}, EISDIR);
        folder = openRoot(path.front() == '/');
        int links = 0;
        while (!pending.empty()) {
            const std::string next = std::move(pending.back());
            pending.pop_back();
            if (next == ".")
                continue;
            const bool last = pending.empty();
            Descriptor entry(::openat(folder.get(), next.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (entry.get() < 0) {
                if (last && errno == ENOENT) {
                    name = next;
                    return false;
                }
                fail(Stage::Create, {}, errno);
            }
            struct stat status = {};
            if (::fstat(entry.get(), &status) != 0)
                fail(Stage::Create, {}, errno);
            if (S_ISLNK(status.st_mode)) {
                if (!mayFollow(status, folder.get()))
                    throw OutputFileError(Stage::Create, Refusal::PlantedLink);
                if (++links > kMaxLinks)
                    fail(Stage::Create, {}, ELOOP);
                const std::string text = linkText(entry.get(), status);
                if (text.empty())
                    fail(Stage::Create, {}, ENOENT);
                std::vector<std::string> more = namesOf(text);
                // A link to "dir/" or "." in the last place names a folder.
                if (last && (text.back() == '/' || more.empty() || more.front() == "." ||
                             more.front() == ".."))
                    fail(Stage::Create, {}, EISDIR);
                pending.insert(pending.end(), more.begin(), more.end());
                if (text.front() == '/')
                    folder = openRoot(true);
                continue;
            }
            if (last) {
                name = next;
                target = status;
                return true;
            }
            if (!S_ISDIR(status.st_mode))
                fail(Stage::Create, {}, ENOTDIR);
            folder = std::move(entry);
        }
        fail(Stage::Create, {}, EISDIR);
    }

    // Whether the existing file may be replaced, and which mode its successor gets.
    void judge(const struct stat &target)
    {
        if (S_ISDIR(target.st_mode))
            fail(Stage::Create, {}, EISDIR);
        if (!S_ISREG(target.st_mode))
            throw OutputFileError(Stage::Create, Refusal::NotRegularFile);
        if (target.st_uid != ::geteuid())
            throw OutputFileError(Stage::Create, Refusal::OtherOwner);
        // A file marked read-only is not ours to replace, though the folder would let a rename
        // do it: the user said so when marking it. Root included.
        if ((target.st_mode & S_IWUSR) == 0)
            fail(Stage::Create, "cannot replace the file", EACCES);
        // An immutable file (chattr +i) cannot be renamed over; say so before writing.
        if (::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 &&
            errno != ENOENT)
            fail(Stage::Create, "cannot replace the file", errno);
        replacing = true;
        // A second name may be another user's hard link to a file of ours (where
        // fs.protected_hardlinks is off): its mode says nothing of who should read this one.
        if (target.st_nlink == 1)
            mode = target.st_mode & 07777;
    }

    void create()
    {
        // Owner-only from its first instant, whatever the umask; with no name, nobody else can
        // reach it at all.
        file = Descriptor(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (file.get() >= 0)
            return;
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
    m_state->path = path;
    struct stat target = {};
    if (m_state->find(target))
        m_state->judge(target);
    m_state->create();
}

OutputFile::~OutputFile() = default;

int OutputFile::fd() const
{
    return m_state->file.get();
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
    // Set while the file is still unnamed or owner-only: no one sees it wider before it is whole.
    if (state.mode != 0600 && ::fchmod(fd(), state.mode) != 0)
        fail(Stage::Write, "cannot keep the file's mode", errno);
    if (!state.temporary.empty()) {
        // A network file system may report a failed write only now.
        if (::close(state.file.release()) != 0)
            fail(Stage::Write, "cannot write", errno);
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
    state.file.reset();
    const Descriptor synced(::openat(state.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.get() >= 0)
        ::fsync(synced.get());
}

} // namespace velmora::files
