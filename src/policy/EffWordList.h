#pragma once

#include <string_view>

namespace velmora {

// The EFF large word list (7,776 words, CC-BY-3.0), generated from Debian's diceware package
// at build time: the words in the list's order, each followed by a line feed.
std::string_view effLargeWordList();

} // namespace velmora
