/*
 * Follows the links at the end of a path by hand and decides whether the file they lead to may be
 * written. Each round looks at the current path without following it, then either returns a
 * verdict or replaces the path with the link's text and goes round again. The checks work on paths
 * and hold nothing open, so the result describes only the moment of the look. On Windows the path
 * comes back untouched.
 */
#include "SaveTarget.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace velmora::files {

namespace {

#if !defined(_WIN32)

// As the system counts links in one lookup.
constexpr int kMaxLinks = 40;

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool followedByKernelRule(const struct stat &link, const std::string &folder)
{
    struct stat status = {};
    if (::stat(folder.c_str(), &status) != 0)
        return true; // the lookup itself fails next
    // Both bits must be set: a folder of mode 1777 is shared, while one of 0777 or 0755 is not and
    // its links are followed.
    const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
    const uid_t self = ::geteuid();
    return !shared || link.st_uid == self || link.st_uid == status.st_uid;
}

#endif

} // namespace

SaveTarget resolveSaveTarget(const std::string &path)
{
#if defined(_WIN32)
    return {path, Refusal::None};
#else
    std::string current = path;
    // The 41 rounds allow 40 links plus a look at what the last one leads to; a 41st link ends in
    // TooManyLinks.
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status = {};
        if (::lstat(current.c_str(), &status) != 0)
            return {current, Refusal::None};
        if (!S_ISLNK(status.st_mode)) {
            // Folders, pipes and devices are the writer's to refuse, in its own words.
            if (S_ISREG(status.st_mode) && status.st_uid != ::geteuid())
                return {current, Refusal::OtherOwner};
            return {current, Refusal::None};
        }
        const std::string folder = folderOf(current);
        if (!followedByKernelRule(status, folder))
            return {current, Refusal::PlantedLink};
        // The spare byte reveals a cut-off text: for a size of 11 the buffer holds 12, and a
        // result of 12 means the link has grown. A reported size of 0 gets 256 bytes.
        std::vector<char> target(
            static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t size = ::readlink(current.c_str(), target.data(), target.size());
        if (size < 0 || static_cast<std::size_t>(size) >= target.size())
            return {current, Refusal::None}; // replaced meanwhile: the writer's own checks follow
        const std::string next(target.data(), static_cast<std::size_t>(size));
        if (next.front() == '/') {
            current = next;
        } else {
            // Relative text counts from the link's own folder: "a/b" holding "c" becomes "a/c".
            current = folder;
            current += '/';
            current += next;
        }
    }
    return {current, Refusal::TooManyLinks};
#endif
}

std::string_view refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::PlantedLink:
        return "It is a link that another user put in a shared folder";
    case Refusal::OtherOwner:
        return "It belongs to another user";
    case Refusal::TooManyLinks:
        return "Too many levels of symbolic links";
    }
    return {};
}

} // namespace velmora::files
