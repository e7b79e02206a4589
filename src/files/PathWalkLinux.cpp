#include "PathWalk.h"

#include "OutputFile.h"

#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>

// The path is walked one name at a time with openat(O_PATH | O_NOFOLLOW), so that the kernel
// never follows a link for us: openat2's RESOLVE_ flags can refuse every link or only the magic
// ones, but none applies the rule for links in shared folders, which must hold here even where
// fs.protected_symlinks is off. A link is read from the descriptor that pins it, checked
// against that rule, and its text walked in turn. Every later call names the file relative to
// the folder's descriptor, so a folder renamed or swapped for a link meanwhile changes nothing.

namespace velmora::files {

namespace {

// As the system counts links in one lookup.
constexpr int kMaxLinks = 40;

using Stage = OutputFileError::Stage;

[[noreturn]] void refuseWalk(int error, const std::string &context = {})
{
    throw OutputFileError(Stage::Create, context, static_cast<unsigned long>(error));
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
        refuseWalk(errno, "cannot open the folder");
    return root;
}

// A link is followed only where no one else could have put it: it is our own or root's, or
// the folder's owner made it in a folder that no one else may write to. This is the kernel's
// rule for sticky shared folders (fs.protected_symlinks) carried over to every folder another
// user can write to, sticky or not: a group's folder, a folder open to all, or a shared folder
// that the other user owns.
bool mayFollow(const struct stat &link, int folder)
{
    if (link.st_uid == ::geteuid() || link.st_uid == 0)
        return true;
    struct stat status = {};
    if (::fstat(folder, &status) != 0)
        return false;
    return link.st_uid == status.st_uid && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string linkText(int link, const struct stat &status)
{
    std::vector<char> text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
    const ssize_t size = ::readlinkat(link, "", text.data(), text.size());
    if (size < 0)
        refuseWalk(errno, "cannot read a link");
    if (static_cast<std::size_t>(size) >= text.size())
        refuseWalk(ENAMETOOLONG, "cannot read a link");
    return {text.data(), static_cast<std::size_t>(size)};
}

} // namespace

PathEnd walkToLastName(const std::string &path)
{
    if (path.empty())
        refuseWalk(ENOENT);
    std::vector<std::string> pending = namesOf(path);
    // "dir/", "dir/." and "dir/.." name folders.
    if (path.back() == '/' || pending.empty() || pending.front() == "." || pending.front() == "..")
        refuseWalk(EISDIR);
    PathEnd end;
    end.folder = openRoot(path.front() == '/');
    int links = 0;
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        if (next == ".")
            continue;
        const bool last = pending.empty();
        Descriptor entry(::openat(end.folder.get(), next.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (entry.get() < 0) {
            if (last && errno == ENOENT) {
                end.name = next;
                return end;
            }
            refuseWalk(errno);
        }
        struct stat status = {};
        if (::fstat(entry.get(), &status) != 0)
            refuseWalk(errno);
        if (S_ISLNK(status.st_mode)) {
            if (!mayFollow(status, end.folder.get()))
                throw OutputFileError(Stage::Create, Refusal::PlantedLink);
            if (++links > kMaxLinks)
                refuseWalk(ELOOP);
            const std::string text = linkText(entry.get(), status);
            if (text.empty())
                refuseWalk(ENOENT);
            std::vector<std::string> more = namesOf(text);
            // A link to "dir/" or "." in the last place names a folder.
            if (last &&
                (text.back() == '/' || more.empty() || more.front() == "." || more.front() == ".."))
                refuseWalk(EISDIR);
            pending.insert(pending.end(), more.begin(), more.end());
            if (text.front() == '/')
                end.folder = openRoot(true);
            continue;
        }
        if (last) {
            end.name = next;
            struct statx target = {};
            if (::statx(entry.get(), "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS,
                        &target) != 0)
                refuseWalk(errno);
            end.target = target;
            return end;
        }
        if (!S_ISDIR(status.st_mode))
            refuseWalk(ENOTDIR);
        end.folder = std::move(entry);
    }
    refuseWalk(EISDIR);
}

} // namespace velmora::files
