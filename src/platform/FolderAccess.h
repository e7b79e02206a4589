#pragma once

#include <QString>

namespace velmora::platform {

// True when this process may create a file in `folder` as things stand: its permissions, a
// read-only or locked folder and a read-only file system all count. Nothing is left behind.
bool canCreateFilesIn(const QString &folder);

} // namespace velmora::platform
