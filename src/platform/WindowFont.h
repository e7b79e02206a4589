#pragma once

#include <QFont>

namespace velmora::platform {

// Tahoma at 11 pixels (8 point at 96 dpi) where the system has it, otherwise the nearest
// sans-serif face at the same size.
QFont windowFont();

} // namespace velmora::platform
