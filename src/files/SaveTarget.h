#pragma once

#include <string>
#include <string_view>

namespace velmora::files {

// Why a file may not be written to, whatever the user's rights to it.
enum class Refusal {
    None,
    // A link the kernel itself would not follow (fs.protected_symlinks): in a folder that
    // everyone may write to and that has the sticky bit, owned neither by us nor by the folder's
    // owner. Another user may have planted it to catch what we write.
    PlantedLink,
    // An existing file of another user: writing into it hands them what we write.
    OtherOwner,
    // More links in a row than the system itself would follow.
    TooManyLinks,
};

struct SaveTarget
{
    // The file to write: `path` with its links followed, so that the last name is no link.
    std::string path;
    Refusal refusal = Refusal::None;
};

// Where a save to `path` would write, following the links of its last name one by one under
// the kernel's own rule for shared folders. Nothing at the end of the links is no refusal: the
// file is then made. (Windows has no shared sticky folders, and making links there needs a
// right that users do not hold by default; there the path is returned as it is.)
SaveTarget resolveSaveTarget(const std::string &path);

// The refusal in words, for a message that already names the file.
std::string_view refusalText(Refusal refusal);

} // namespace velmora::files
