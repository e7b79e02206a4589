/*
 * Reads rules such as "minlength: 8; required: lower, digit" into lengths, a limit on repeats and
 * sets of characters. One parser object walks the text once from left to right: parse() takes a
 * rule name, hands the value to number() or classList(), and goes on after the ";". Mistakes in
 * the syntax throw a PolicyError, while characters of a class that cannot be used are dropped and
 * reported as notes. The allowed set and the notes are settled after the last rule, since later
 * rules can still add to them.
 */
#include "PasswordRules.h"

#include "Joined.h"
#include "PolicyError.h"
#include "Quoted.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace velmora {

namespace {

using CharacterSet = PasswordRules::CharacterSet;

CharacterSet rangeOf(char first, char last)
{
    CharacterSet set;
    // Both ends belong to the range. The counter is an int so that it can pass 255 and end the
    // loop.
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c)
        set.set(static_cast<std::size_t>(c));
    return set;
}

// Made on first use: a static set made before main could fail where nothing catches it.
const CharacterSet &printable()
{
    static const CharacterSet set = rangeOf(' ', '~');
    return set;
}

bool isSpace(char c)
{
    // Independent of the locale, and without the vertical tab that std::isspace would take.
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool isPrintable(char c)
{
    // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are
    // above '~').
    return c >= ' ' && c <= '~';
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// A new name here needs a branch in parse() too: there, a numeric rule that is neither minlength
// nor maxlength is taken as max-consecutive.
const std::string_view kRuleNames[] = {"minlength", "maxlength", "max-consecutive", "required",
                                       "allowed"};

// A named class as the language defines it. Every character of our passwords is printable
// ASCII, so "unicode" allows exactly what "ascii-printable" does.
std::optional<CharacterSet> namedClass(const std::string &name)
{
    if (name == "upper")
        return rangeOf('A', 'Z');
    if (name == "lower")
        return rangeOf('a', 'z');
    if (name == "digit")
        return rangeOf('0', '9');
    if (name == "special")
        return rangeOf(' ', '/') | rangeOf(':', '@') | rangeOf('[', '`') | rangeOf('{', '~');
    if (name == "ascii-printable" || name == "unicode")
        return printable();
    return std::nullopt;
}

class Parser
{
public:
    // Keeps only a view, so the text must outlive the parser.
    explicit Parser(std::string_view text) : m_text(text) {}

    PasswordRules parse()
    {
        PasswordRules rules;
        CharacterSet named;
        skipSpace();
        while (!atEnd()) {
            // An empty rule passes only at the end: "minlength: 8;;" is read, but "minlength: 8;;
            // maxlength: 20" throws here.
            if (!isNameCharacter(peek())) {
                // Separators and white space may trail; anything else would be left unread.
                if (rest().find_first_not_of("; \t\n\f\r") == std::string_view::npos)
                    break;
                throw PolicyError("rules: expected a rule name, found " + inQuotes(rest()));
            }
            const std::string name = ruleName();
            skipSpace();
            // A rule without a value, as in "minlength:;", is accepted and changes nothing.
            if (!atEnd() && peek() != ';') {
                if (name == "required" || name == "allowed") {
                    const std::size_t valueStart = m_at;
                    const CharacterSet classes = classList(name);
                    // Required classes count as allowed too: "required: digit; allowed: lower"
                    // allows 36 characters.
                    named |= classes;
                    // A class with no character left in it requires nothing we can give.
                    if (name == "required" && classes.any())
                        rules.required.push_back(
                            {"required: " + trimmed(m_text.substr(valueStart, m_at - valueStart)),
                             classes});
                } else {
                    // When a rule is repeated the strictest value wins: "maxlength: 20; maxlength:
                    // 12" gives 12, while two minlengths give the larger.
                    const int value = number(name);
                    // Zero says nothing in the language.
                    if (value > 0 && name == "minlength")
                        rules.minLength = std::max(rules.minLength, value);
                    else if (value > 0 && name == "maxlength")
                        rules.maxLength = std::min(rules.maxLength.value_or(value), value);
                    else if (value > 0)
                        rules.maxConsecutive =
                            std::min(rules.maxConsecutive.value_or(value), value);
                }
            }
            skipSpace();
            if (atEnd())
                break;
            if (peek() != ';')
                throw PolicyError("rules: expected \";\" after the value of " + inQuotes(name) +
                                  ", found " + inQuotes(rest()));
            ++m_at;
            skipSpace();
        }
        // With no class named, or only empty ones such as "allowed: []", every printable character
        // is allowed.
        rules.allowed = named.any() ? named : printable();
        if (rules.maxLength && rules.minLength > *rules.maxLength)
            throw PolicyError("rules: minlength " + std::to_string(rules.minLength) +
                              " is greater than maxlength " + std::to_string(*rules.maxLength));
        if (!m_innerDashes.empty())
            rules.notes.push_back("rules: leaving out the \"-\" inside " + joined(m_innerDashes) +
                                  ": a \"-\" stands for itself only as the first character of a "
                                  "class");
        if (!m_foreign.empty())
            rules.notes.push_back("rules: leaving out " + joined(m_foreign) +
                                  " from the classes: passwords are made of printable ASCII");
        return rules;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    // Does not check for the end, so callers must rule it out first; classList() relies on parse()
    // for its first class and on its own test after a comma.
    char peek() const { return m_text[m_at]; }
    std::string_view rest() const { return m_text.substr(m_at); }
    void skipSpace()
    {
        while (!atEnd() && isSpace(peek()))
            ++m_at;
    }
    static std::string trimmed(std::string_view text)
    {
        // Only the end needs trimming: the value starts after skipped space, but classList() also
        // skips the space that follows the last class.
        while (!text.empty() && isSpace(text.back()))
            text.remove_suffix(1);
        return std::string(text);
    }

    std::string_view word()
    {
        const std::size_t start = m_at;
        while (!atEnd() && isNameCharacter(peek()))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    // The rule's name and its colon, which follows the name at once.
    std::string ruleName()
    {
        std::string name(word());
        if (std::find(std::begin(kRuleNames), std::end(kRuleNames), name) == std::end(kRuleNames)) {
            const bool wrongCase = std::find(std::begin(kRuleNames), std::end(kRuleNames),
                                             lowered(name)) != std::end(kRuleNames);
            throw PolicyError("rules: unknown rule " + inQuotes(name) +
                              (wrongCase ? " (rule names are written in lower case)" : ""));
        }
        if (atEnd() || peek() != ':')
            throw PolicyError("rules: " + inQuotes(name) + " needs a \":\" right after its name");
        ++m_at;
        return name;
    }

    // Digits up to the ";" or the end; larger than any length we make, a value stays the largest
    // int.
    int number(const std::string &name)
    {
        const std::size_t start = m_at;
        long long value = 0;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            // Capping at every digit keeps the next value * 10 far inside long long, however many
            // digits follow.
            value = std::min<long long>(value * 10 + (peek() - '0'), INT_MAX);
            ++m_at;
        }
        // White space after the digits is refused as well, so "minlength: 8 ;" fails like "8a"
        // does.
        if (m_at == start || (!atEnd() && peek() != ';')) {
            const std::size_t end = m_text.find(';', start);
            throw PolicyError(
                "rules: " + inQuotes(name) +
                " takes a whole number followed by \";\" or the end, " + "not " +
                inQuotes(m_text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                            : end - start)));
        }
        return static_cast<int>(value);
    }

    CharacterSet classList(const std::string &name)
    {
        CharacterSet set;
        for (;;) {
            if (isNameCharacter(peek())) {
                const std::string_view className = word();
                // Class names may be in any case, unlike rule names: "Upper" means upper.
                const std::optional<CharacterSet> members = namedClass(lowered(className));
                if (!members)
                    throw PolicyError("rules: unknown character class " + inQuotes(className));
                set |= *members;
            } else if (peek() == '[') {
                set |= customClass();
            } else {
                throw PolicyError("rules: " + inQuotes(name) +
                                  " takes class names or \"[...]\", not " + inQuotes(rest()));
            }
            skipSpace();
            if (atEnd() || peek() == ';')
                return set;
            if (peek() != ',')
                throw PolicyError("rules: expected \",\" or \";\" after a class of " +
                                  inQuotes(name) + ", found " + inQuotes(rest()));
            ++m_at;
            skipSpace();
            if (atEnd())
                throw PolicyError("rules: " + inQuotes(name) +
                                  " ends with \",\" where a class should follow");
        }
    }

    // Closes at the first "]" unless another "]" follows at once: then the first is a member.
    CharacterSet customClass()
    {
        const std::size_t open = m_at;
        // The position just after the "[", the one place where a "-" is a member. There are no
        // ranges: "[a-z]" gives only a and z and is noted, while "[-az]" gives all three
        // characters.
        const std::size_t first = ++m_at;
        CharacterSet set;
        bool innerDash = false;
        while (!atEnd()) {
            const char c = peek();
            if (!isPrintable(c)) {
                foreignCharacter();
                continue;
            }
            ++m_at;
            // m_at has already moved on, so m_at - 1 is where c stands. A skipped foreign
            // character also uses up the first place, so a "-" after it is left out.
            if (c == '-' && m_at - 1 > first) {
                innerDash = true;
                continue;
            }
            if (c == ']') {
                // "[a]]" holds a and "]", "[]]" only "]", and "[]" nothing.
                if (!atEnd() && peek() == ']') {
                    set.set(static_cast<unsigned char>(']'));
                    ++m_at;
                }
                // Noted once for the class, however many dashes it has, and only here, where its
                // full text is known.
                if (innerDash)
                    m_innerDashes.push_back(std::string(m_text.substr(open, m_at - open)));
                return set;
            }
            set.set(static_cast<unsigned char>(c));
        }
        throw PolicyError("rules: the class " + inQuotes(m_text.substr(open)) +
                          " is not closed with \"]\"");
    }

    // Skips one character other than printable ASCII (a whole UTF-8 sequence) and remembers it.
    void foreignCharacter()
    {
        const auto lead = static_cast<unsigned char>(peek());
        std::size_t size = 1;
        // Takes the continuation bytes (10xxxxxx) after a lead byte, so the two bytes C3 A9 are
        // skipped and shown as one character. A stray continuation byte is below 0xC0 and goes
        // alone.
        while (lead >= 0xC0 && m_at + size < m_text.size() &&
               (static_cast<unsigned char>(m_text[m_at + size]) & 0xC0) == 0x80)
            ++size;
        std::string shown;
        // Control characters would not show in a message, so they are spelled out: a tab becomes
        // \x09.
        if (lead < 0x80) {
            static const char hex[] = "0123456789abcdef";
            shown = std::string("\\x") + hex[lead >> 4] + hex[lead & 15];
        } else {
            shown = m_text.substr(m_at, size);
        }
        shown = inQuotes(shown);
        // Keeps the note from naming the same character twice.
        if (std::find(m_foreign.begin(), m_foreign.end(), shown) == m_foreign.end())
            m_foreign.push_back(shown);
        // At least one byte is passed each time, which keeps the loop in customClass() moving.
        m_at += size;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<std::string> m_innerDashes;
    std::vector<std::string> m_foreign;
};

} // namespace

PasswordRules PasswordRules::parse(std::string_view text)
{
    return Parser(text).parse();
}

} // namespace velmora
