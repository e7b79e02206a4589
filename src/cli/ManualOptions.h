#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

// The OPTIONS section of velmora-cli(1) in scdoc, written from the option table.
std::string manualOptions();

// `page` (scdoc) with its line "%OPTIONS%" replaced by manualOptions(); throws
// std::invalid_argument when the page has no such line.
std::string withManualOptions(std::string_view page);

} // namespace velmora::cli
