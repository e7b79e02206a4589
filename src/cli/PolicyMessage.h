#pragma once

#include "CliOptions.h"
#include "policy/PolicyError.h"

#include <string>

namespace velmora::cli {

// The policy's refusal in one line for the user, naming velmora-cli's options.
std::string policyMessage(const PolicyError &error, const CliOptions &options);

} // namespace velmora::cli
