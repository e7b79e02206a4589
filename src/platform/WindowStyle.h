#pragma once

namespace velmora::platform {

// Chooses the widget style the window was laid out for, before it is made. Called once, after
// the application object exists.
void useWindowStyle();

} // namespace velmora::platform
