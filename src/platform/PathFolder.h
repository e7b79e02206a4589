#pragma once

#include <QString>

namespace velmora::platform {

// The folder part of a path, up to and including its last separator ("/home/ann/pw.txt" gives
// "/home/ann/"); empty when the path names no folder.
QString folderOf(const QString &path);

// The folder that holds the running program, with a trailing separator like folderOf().
QString programFolder();

// Where the first save of a run opens: the program's folder when the user can create files
// there, as with a program unpacked into a folder of the user's own. An installed program's
// folder is the system's, so the save opens in the user's Documents folder instead (the home
// folder where there is none).
QString firstSaveFolder();

} // namespace velmora::platform
