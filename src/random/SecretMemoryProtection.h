#pragma once

namespace velmora {

// Tells the handler set with SecretMemory::onMissingProtection, once in the life of the process,
// that the protection `what` was refused, with the system's reason for `error` (an errno).
void tellMissingProtection(const char *what, int error);

} // namespace velmora
