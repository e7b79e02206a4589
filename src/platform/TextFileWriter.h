#pragma once

#include <QString>

#include <string_view>

namespace velmora::platform {

// The window's save: replaces the file at `path` with `bytes` through files::OutputFile, all or
// nothing and under its rules (owner-only from the start, no planted link, no file of another
// user followed or replaced). Returns an empty string on success, otherwise a message that
// names the file and the system's reason.
[[nodiscard]] QString writeTextFile(const QString &path, std::string_view bytes);

} // namespace velmora::platform
