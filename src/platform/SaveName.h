#pragma once

#include <QString>

#include <string>

namespace velmora::platform {

// A file name chosen in the window, as the save takes it, and the system's words back, each as
// the system spells them.

// The name's bytes for the save: UTF-8 on Windows, whatever the process's code page; the file
// system's own encoding elsewhere.
std::string saveName(const QString &path);
// Whether `bytes`, saveName(path), name the very file the user chose. On Linux a name's bytes
// that are not UTF-8 reach the window as U+FFFD, which would be saved as that character's own
// three bytes: another name, perhaps another user's folder. Qt keeps no copy of the bytes, so
// such a name is refused (a name that truly holds U+FFFD with it).
bool keepsWholeName(const QString &path, const std::string &bytes);
// A reason the save gives in the system's words, in the encoding that saveName() uses.
QString systemText(const std::string &text);

} // namespace velmora::platform
