/*
 * Builds word lists from the built-in text or from a file, and derives new ones by filtering or
 * changing case. File data passes from blocks to lines to the checks in read(), which throws at
 * the first fault, so a partly read list is never returned. Words are compared byte by byte, so
 * "Polish" and "polish" are two words until inCase() merges them. The derived lists keep the order
 * of their source and leave it unchanged. Only read() insists on two words; a derived list can be
 * smaller, even empty.
 */
#include "WordList.h"

#include "EffWordList.h"
#include "PolicyError.h"
#include "process/BinaryStreams.h"
#include "Quoted.h"
#include "TextCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace velmora {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "11111<TAB>abacus" gives "abacus"; a line without a leading number is the word itself.
std::string_view wordOf(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    // Digits alone ("2024") or digits running into other text ("4ever") are a word, not a number
    // before one.
    if (at == 0 || at == line.size() || !isBlank(line[at]))
        return line;
    // For "11111" and a trailing space this leaves an empty view, which read() refuses.
    while (at < line.size() && isBlank(line[at]))
        ++at;
    return line.substr(at);
}

// Returns the end of a message that read() starts with the list and line, or an empty string for a
// sound word.
std::string whatIsWrong(std::string_view word)
{
    const std::optional<TextFlawAt> flaw = firstFlaw(word);
    if (!flaw)
        return {};
    switch (flaw->flaw) {
    case TextFlaw::NotUtf8:
        return "is not UTF-8 text";
    case TextFlaw::WhiteSpace:
        return "holds white space: give one word a line, alone or after its number";
    case TextFlaw::LineBreak:
        // read() has already taken one CR off the end, so a CR found here stands inside the line
        // or was doubled.
        if (word[flaw->offset] == '\r')
            return "holds a CR that does not end it: lines must end in LF or CR LF";
        [[fallthrough]];
    case TextFlaw::Control:
        // firstFlaw() counts a tab as a control character, but the user is told of white space.
        return word[flaw->offset] == '\t'
                   ? "holds white space: give one word a line, alone or after its number"
                   : "holds a control character";
    }
    return {};
}

// Bytes of multi-byte UTF-8 characters are 0x80 or above, so they pass through unchanged, whatever
// the locale.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string inLower(std::string word)
{
    for (char &c : word)
        c = lowerAscii(c);
    return word;
}

std::string inUpper(std::string word)
{
    for (char &c : word)
        c = upperAscii(c);
    return word;
}

std::string inTitle(std::string word)
{
    // Lowering first makes "McCOY" into "Mccoy", not "McCOY".
    word = inLower(std::move(word));
    if (!word.empty())
        word.front() = upperAscii(word.front());
    return word;
}

struct FileCloser
{
    // Opened for reading only: closing it can lose nothing.
    void operator()(std::FILE *file) const { (void)std::fclose(file); }
};

} // namespace

WordList WordList::builtIn()
{
    WordList list;
    std::string_view words = effLargeWordList();
    // Each word must end in LF: the count of LFs is the number of words, and text after the last
    // one would be left out.
    list.m_words.reserve(static_cast<std::size_t>(std::count(words.begin(), words.end(), '\n')));
    for (std::size_t end; (end = words.find('\n')) != std::string_view::npos;
         words.remove_prefix(end + 1))
        list.m_words.emplace_back(words.substr(0, end));
    return list;
}

WordList WordList::fromFile(const std::string &path)
{
    if (path == "-") {
        process::readStandardInputAsBytes();
        return read(stdin, "standard input");
    }
    // Binary mode keeps CR and Ctrl+Z on Windows, so a file and standard input give the same
    // bytes. A null pointer never reaches FileCloser.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw PolicyError("cannot read the word list " + path + ": " + std::strerror(errno));
    return read(file.get(), path);
}

WordList WordList::read(std::FILE *file, const std::string &name)
{
    WordList list;
    std::unordered_map<std::string, std::size_t> lineOf;
    std::size_t number = 0;
    const auto tooLong = [&] {
        // `number` counts finished lines, and both places that throw this do so before counting
        // the current one.
        return PolicyError("word list " + name + " line " + std::to_string(number + 1) +
                           " is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    };
    const auto take = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > kMaxLineBytes)
            throw tooLong();
        ++number;
        const std::string where = "word list " + name + " line " + std::to_string(number);
        // Only the first line may carry a byte order mark, and its three bytes have counted
        // towards the length limit above.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        if (line.empty())
            throw PolicyError(where + " is empty");
        const std::string_view word = wordOf(line);
        if (word.empty())
            throw PolicyError(where + " holds a number but no word");
        if (const std::string wrong = whatIsWrong(word); !wrong.empty())
            throw PolicyError(where + " " + wrong);
        // An existing entry is left alone, so `found` gives the earlier line. The key has no
        // number: "1 cat" and "2 cat" are a repeat.
        const auto [found, added] = lineOf.try_emplace(std::string(word), number);
        if (!added)
            throw PolicyError(where + " repeats " + inQuotes(word) + " from line " +
                              std::to_string(found->second));
        // Checked before adding, so a list of exactly kMaxListWords passes.
        if (list.m_words.size() == kMaxListWords)
            throw PolicyError("the word list " + name + " has more than " +
                              std::to_string(kMaxListWords) + " words");
        list.m_words.emplace_back(word);
    };

    // Read in blocks and cut lines as they come, so that no line and no list grows past its
    // bound before it is refused.
    std::string line;
    char block[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        for (std::size_t at = 0; at < got;) {
            const void *end = std::memchr(block + at, '\n', got - at);
            const std::size_t stop =
                end ? static_cast<std::size_t>(static_cast<const char *>(end) - block) : got;
            // `line` may already hold the start of this line from the previous block.
            line.append(block + at, stop - at);
            // One byte more for the CR of a CR LF line end.
            if (line.size() > kMaxLineBytes + 1)
                throw tooLong();
            if (!end)
                break;
            take(line);
            line.clear();
            at = stop + 1;
        }
        if (got < sizeof block)
            break;
    }
    // Must come before the last line is taken, or a word cut short by a read error could pass as
    // whole.
    if (std::ferror(file))
        throw PolicyError("cannot read the word list " + name + ": " + std::strerror(errno));
    // The last line may lack its LF. After a final LF nothing is left here, so no empty line is
    // reported.
    if (!line.empty())
        take(line);
    if (list.m_words.empty())
        throw PolicyError("the word list " + name + " has no words");
    if (list.m_words.size() == 1)
        throw PolicyError("the word list " + name +
                          " holds only one word: a passphrase needs at least 2 to choose from");
    return list;
}

WordList WordList::withoutAnyOf(std::string_view separator) const
{
    WordList kept;
    // `separator` is a set, not a sequence: "-_" drops a word with either character, and an empty
    // one drops nothing.
    for (const std::string &word : m_words)
        if (word.find_first_of(separator) == std::string::npos)
            kept.m_words.push_back(word);
    return kept;
}

// Random puts both forms in the list, so it can hold up to twice as many words; "4ever" has equal
// forms and enters once.
WordList WordList::inCase(WordCase wordCase) const
{
    WordList cased;
    std::unordered_set<std::string> seen;
    const auto add = [&](std::string word) {
        // insert() copies the word, so it is still whole when moved into the list.
        if (seen.insert(word).second)
            cased.m_words.push_back(std::move(word));
    };
    for (const std::string &word : m_words) {
        switch (wordCase) {
        case WordCase::Lower:
            add(inLower(word));
            break;
        case WordCase::Upper:
            add(inUpper(word));
            break;
        case WordCase::Title:
            add(inTitle(word));
            break;
        case WordCase::Random:
            add(inLower(word));
            add(inTitle(word));
            break;
        }
    }
    return cased;
}

} // namespace velmora
