#pragma once

#include "PolicyPlan.h"

namespace velmora {

// Passphrases: words from the built-in list or --wordlist, in --case, joined by --separator,
// as many as --words gives or --bits needs.
PolicyPlan planPassphrase(const PolicyOptions &policy);

} // namespace velmora
