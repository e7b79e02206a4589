#pragma once

#include <span>
#include <string_view>

namespace velmora {

// The EFF large word list (7,776 words, CC-BY-3.0), generated from Debian's diceware package
// at build time.
std::span<const std::string_view> effLargeWordList();

} // namespace velmora
