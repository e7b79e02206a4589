#include "WindowStyle.h"

namespace velmora::platform {

// Elsewhere the desktop's own style is kept: the user chose it.
void useWindowStyle() {}

} // namespace velmora::platform
