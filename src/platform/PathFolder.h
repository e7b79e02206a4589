#pragma once

#include <QString>

namespace velmora::platform {

// The folder part of a path, up to and including its last separator ("/home/ann/pw.txt" gives
// "/home/ann/"); empty when the path names no folder.
QString folderOf(const QString &path);

// The folder that holds the running program, with a trailing separator like folderOf().
QString programFolder();

} // namespace velmora::platform
