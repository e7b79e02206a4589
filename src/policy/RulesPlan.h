#pragma once

#include "PolicyPlan.h"

namespace velmora {

// Passwords that meet a site's rules (--rules), narrowed by --exclude, --no-lookalikes and
// --max-repeat, at -L or at a length the rules allow.
PolicyPlan planRules(const PolicyOptions &policy, int length);

} // namespace velmora
