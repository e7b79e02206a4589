#pragma once

#include "FileDescriptor.h"

#include <optional>
#include <string>

#include <sys/stat.h>

namespace velmora::files {

// Where a path leads: the folder that holds its last name, held open, and that name.
struct PathEnd
{
    Descriptor folder;
    std::string name;
    // The one look at what the last name stands for, taken through the descriptor that pins
    // it; empty when nothing is there.
    std::optional<struct statx> target;
};

// Walks `path` to the folder of its last name, following links only where no one else could
// have put them. Throws OutputFileError (Stage::Create) when the path cannot be walked, names
// a folder, or passes a link planted by another user.
PathEnd walkToLastName(const std::string &path);

} // namespace velmora::files
