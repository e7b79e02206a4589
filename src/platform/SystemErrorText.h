#pragma once

#include <QString>

namespace velmora::platform {

// The operating system's own words for the failure of the file call just made: strerror's on
// Linux (from errno), FormatMessage's on Windows (from GetLastError). Empty when the system
// recorded no failure.
QString lastSystemErrorText();

// The system's words for writing to a folder as if it were a file: "Is a directory" on Linux,
// "Access is denied." on Windows, which is what its file calls answer.
QString isFolderErrorText();

// The system's words for a file that may not be written: "Permission denied" on Linux,
// "Access is denied." on Windows.
QString accessDeniedText();

// Clears what lastSystemErrorText() reads, before the call it should explain.
void clearLastSystemError();

} // namespace velmora::platform
