#pragma once

#include <array>
#include <string_view>

namespace velmora {

// How the words of a passphrase are written. Only the letters a to z change case.
enum class WordCase {
    Lower,
    Upper,
    // A capital first letter.
    Title,
    // Each word, independently, in lower case or with a capital first letter.
    Random,
};

struct WordCaseName
{
    std::string_view name;
    WordCase value;
};

inline constexpr std::array kWordCaseNames{
    WordCaseName{"lower", WordCase::Lower},
    WordCaseName{"upper", WordCase::Upper},
    WordCaseName{"title", WordCase::Title},
    WordCaseName{"random", WordCase::Random},
};

} // namespace velmora
