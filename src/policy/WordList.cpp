#include "WordList.h"

#include "EffWordList.h"
#include "PolicyError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace velmora {

WordList WordList::builtIn()
{
    WordList list;
    for (std::string_view word : effLargeWordList())
        list.m_words.emplace_back(word);
    return list;
}

WordList WordList::fromFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PolicyError("cannot read the word list " + path + ": " + std::strerror(errno));
    WordList list;
    std::unordered_map<std::string, std::size_t> lineOf;
    std::string line;
    for (std::size_t number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        const std::string where = path + " line " + std::to_string(number);
        if (line.empty())
            throw PolicyError("word list " + where + " is empty");
        const auto [found, added] = lineOf.try_emplace(line, number);
        if (!added)
            throw PolicyError("word list " + where + " repeats \"" + line + "\" from line " +
                              std::to_string(found->second));
        list.m_words.push_back(line);
    }
    if (file.bad())
        throw PolicyError("cannot read the word list " + path + ": " + std::strerror(errno));
    if (list.m_words.empty())
        throw PolicyError("the word list " + path + " has no words");
    return list;
}

WordList WordList::withoutAnyOf(std::string_view separator) const
{
    WordList kept;
    for (const std::string &word : m_words)
        if (word.find_first_of(separator) == std::string::npos)
            kept.m_words.push_back(word);
    return kept;
}

} // namespace velmora
