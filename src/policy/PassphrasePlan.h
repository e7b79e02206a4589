#pragma once

#include "PolicyPlan.h"

namespace velmora {

// Passphrases: words from the built-in list or a given one, in the case asked for, joined by
// the separator, as many as asked for or as the bits asked for need.
PolicyPlan planPassphrase(const PolicyOptions &policy);

} // namespace velmora
