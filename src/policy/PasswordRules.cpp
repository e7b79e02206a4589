#include "PasswordRules.h"

#include "PolicyError.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velmora {

namespace {

using CharacterSet = PasswordRules::CharacterSet;

CharacterSet setOf(std::string_view characters)
{
    CharacterSet set;
    for (char c : characters)
        set.set(static_cast<unsigned char>(c));
    return set;
}

CharacterSet printableRange()
{
    CharacterSet set;
    for (int c = ' '; c <= '~'; ++c)
        set.set(static_cast<std::size_t>(c));
    return set;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

class Parser
{
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    PasswordRules parse()
    {
        PasswordRules rules;
        bool namedClasses = false;
        for (;;) {
            skipSpace();
            if (atEnd())
                break;
            if (peek() == ';') {
                ++m_at;
                continue;
            }
            const std::size_t nameStart = m_at;
            while (!atEnd() && (std::isalpha(static_cast<unsigned char>(peek())) || peek() == '-'))
                ++m_at;
            const std::string name = lowered(m_text.substr(nameStart, m_at - nameStart));
            if (name.empty())
                throw PolicyError("rules: expected a rule name at " + inQuotes(rest()));
            skipSpace();
            if (atEnd() || peek() != ':')
                throw PolicyError("rules: " + inQuotes(name) + " needs a colon and a value");
            ++m_at;
            skipSpace();

            if (name == "minlength") {
                rules.minLength = std::max(rules.minLength, number(name, 0));
            } else if (name == "maxlength") {
                const int value = number(name, 1);
                rules.maxLength = rules.maxLength ? std::min(*rules.maxLength, value) : value;
            } else if (name == "max-consecutive") {
                const int value = number(name, 1);
                rules.maxConsecutive =
                    rules.maxConsecutive ? std::min(*rules.maxConsecutive, value) : value;
            } else if (name == "required" || name == "allowed") {
                const std::size_t valueStart = m_at;
                const CharacterSet classes = classList(name);
                namedClasses = true;
                rules.allowed |= classes;
                if (name == "required") {
                    std::string_view text = m_text.substr(valueStart, m_at - valueStart);
                    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
                        text.remove_suffix(1);
                    rules.required.push_back({"required: " + std::string(text), classes});
                }
            } else {
                throw PolicyError("rules: unknown rule " + inQuotes(name));
            }
            skipSpace();
            if (!atEnd() && peek() != ';')
                throw PolicyError("rules: expected \";\" after the value of " + inQuotes(name) +
                                  ", found " + inQuotes(rest()));
        }
        if (!namedClasses)
            rules.allowed = printableRange();
        if (rules.maxLength && rules.minLength > *rules.maxLength)
            throw PolicyError("rules: minlength " + std::to_string(rules.minLength) +
                              " is greater than maxlength " + std::to_string(*rules.maxLength));
        return rules;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }
    std::string_view rest() const { return m_text.substr(m_at); }
    void skipSpace()
    {
        while (!atEnd() && std::isspace(static_cast<unsigned char>(peek())))
            ++m_at;
    }

    int number(const std::string &name, int low)
    {
        const char *begin = m_text.data() + m_at;
        const char *end = m_text.data() + m_text.size();
        int value = 0;
        const auto [stop, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || stop == begin || *begin == '-' || value < low)
            throw PolicyError("rules: " + inQuotes(name) + " needs a whole number of at least " +
                              std::to_string(low));
        m_at += static_cast<std::size_t>(stop - begin);
        return value;
    }

    CharacterSet classList(const std::string &name)
    {
        CharacterSet set;
        for (;;) {
            skipSpace();
            set |= oneClass(name);
            skipSpace();
            if (atEnd() || peek() != ',')
                return set;
            ++m_at;
        }
    }

    CharacterSet oneClass(const std::string &name)
    {
        if (atEnd() || peek() == ';')
            throw PolicyError("rules: " + inQuotes(name) + " needs at least one class");
        if (peek() == '[')
            return customClass();
        const std::size_t start = m_at;
        while (!atEnd() && (std::isalpha(static_cast<unsigned char>(peek())) || peek() == '-'))
            ++m_at;
        const std::string word = lowered(m_text.substr(start, m_at - start));
        if (word == "upper")
            return setOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        if (word == "lower")
            return setOf("abcdefghijklmnopqrstuvwxyz");
        if (word == "digit")
            return setOf("0123456789");
        if (word == "special")
            return setOf("-~!@#$%^&*_+=`|(){}[:;\"'<>,.?] ");
        if (word == "ascii-printable")
            return printableRange();
        if (word == "unicode")
            throw PolicyError("rules: the class \"unicode\" is not supported: velmora-cli makes "
                              "ASCII passwords; name the classes the site allows instead");
        throw PolicyError("rules: unknown character class " +
                          inQuotes(word.empty() ? rest().substr(0, 1) : std::string_view(word)));
    }

    // Every character between the brackets stands for itself; a "]" right after the opening
    // bracket is one of them.
    CharacterSet customClass()
    {
        ++m_at;
        CharacterSet set;
        bool first = true;
        for (;;) {
            if (atEnd())
                throw PolicyError("rules: a custom class \"[...\" is not closed with \"]\"");
            const char c = peek();
            ++m_at;
            if (c == ']' && !first)
                return set;
            if (c < ' ' || c > '~')
                throw PolicyError("rules: custom classes hold printable ASCII characters only");
            set.set(static_cast<unsigned char>(c));
            first = false;
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

PasswordRules PasswordRules::parse(std::string_view text)
{
    return Parser(text).parse();
}

} // namespace velmora
