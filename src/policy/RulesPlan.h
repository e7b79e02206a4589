#pragma once

#include "PolicyPlan.h"

namespace velmora {

// Passwords that meet a site's rules, narrowed by the excluded characters, the lookalikes and
// a repeat limit, at the length given or at one the rules allow.
PolicyPlan planRules(const PolicyOptions &policy, int length);

} // namespace velmora
