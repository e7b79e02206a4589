#pragma once

#include <QString>

#include <string_view>

namespace velmora::platform {

// Replaces the file at `path` with `bytes`, all or nothing: the bytes go to a temporary file
// beside it that takes the file's place only once everything is on disk, so a failure leaves
// an earlier file as it was and no temporary file behind. A file this creates is readable and
// writable by its owner only; a replaced file keeps its permissions.
// Returns an empty string on success, otherwise a message that names the file and the system's
// reason.
[[nodiscard]] QString writeTextFile(const QString &path, std::string_view bytes);

} // namespace velmora::platform
