#pragma once

class QUrl;

namespace velmora::platform {

// Hands the address to the desktop's default browser and does not wait for it. Whether the
// desktop managed to open it is not reported.
void openWebAddress(const QUrl &address);

} // namespace velmora::platform
