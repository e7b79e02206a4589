#pragma once

namespace velmora::files {

// Windows: replaces the access list of the open file behind the C runtime descriptor `fd` with
// one that lets only the file's owner in, inheriting nothing from the folder. True when that
// is done, or when the file system keeps no access lists at all (FAT), so there is nothing to
// narrow; false, with the system's error set, otherwise. Elsewhere a file's mode is set where
// it is created, and this does nothing.
bool restrictToOwner(int fd);

} // namespace velmora::files
