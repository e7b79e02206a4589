/*
 * Turns the parsed options into a plan that can count and draw passwords, or refuses them with a
 * PolicyError. fromOptions takes one of three paths: passphrases from a word list, characters
 * under a rules text, or characters from the chosen sets. Each path builds one generator,
 * m_passphrases or m_characters, and stores the number of possible results in m_count.
 * strengthLine, longest and draw then look at which generator is present, so they rely on a plan
 * that fromOptions has finished.
 */
#include "PolicyPlan.h"

#include "generation/CharacterPool.h"
#include "policy/PasswordRules.h"
#include "policy/PolicyError.h"
#include "policy/WordList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace velmora::cli {

namespace {

// Being noreturn, it can end a function that returns a value, as in shortestWithBits, without a
// return after it.
[[noreturn]] void refuse(const std::string &reason)
{
    throw PolicyError(reason);
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

constexpr std::string_view kLookalikes = "Il1|O0";
// Without -L and with rules that allow longer, passwords are this long.
constexpr int kRulesDefaultLength = 20;

// A character may appear twice in the result, for example with --exclude 0 and --no-lookalikes.
// That does no harm, because keptOf just asks whether a character is present.
std::string removedCharacters(const PolicyOptions &policy)
{
    std::string removed = policy.exclude.value_or("");
    if (policy.noLookalikes)
        removed += kLookalikes;
    return removed;
}

// Expects that at least one of the two options was given; with neither, the text would name
// --no-lookalikes.
std::string whatRemoves(const PolicyOptions &policy)
{
    if (policy.exclude && policy.noLookalikes)
        return "--exclude and --no-lookalikes leave";
    return policy.exclude ? "--exclude leaves" : "--no-lookalikes leaves";
}

// Keeps the order of `characters`: "abcd" without "bd" gives "ac". The result is empty when
// everything was removed, and callers must handle that.
std::string keptOf(std::string_view characters, const std::string &removed)
{
    std::string kept;
    for (char c : characters)
        if (removed.find(c) == std::string::npos)
            kept += c;
    return kept;
}

// The first option given that shapes characters, as the user wrote it; empty if none.
std::string characterOption(const PolicyOptions &policy, bool withRules)
{
    // The first match wins, and options of one group are named together: --min-digits alone still
    // yields the text with all four minimums.
    if (policy.setsNamed)
        return "-l, -u, -d and -s";
    if (policy.each)
        return "--each";
    if (policy.minLower || policy.minUpper || policy.minDigits || policy.minSymbols)
        return "--min-lower, --min-upper, --min-digits and --min-symbols";
    if (policy.symbolsFrom)
        return "--symbols-from";
    // The options below can be combined with --rules, so they count as a clash just for
    // passphrases, where withRules is true.
    if (!withRules)
        return {};
    if (policy.exclude)
        return "--exclude";
    if (policy.noLookalikes)
        return "--no-lookalikes";
    if (policy.maxRepeat)
        return "--max-repeat";
    if (policy.rules)
        return "--rules";
    return {};
}

std::string validSymbols(const std::string &symbols)
{
    if (symbols.empty())
        refuse("--symbols-from needs at least one symbol");
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // std::isalnum is undefined for negative values, which a plain char may have. As an
        // unsigned char, any byte beyond ASCII is greater than '~' and is refused before isalnum
        // runs.
        const auto c = static_cast<unsigned char>(symbols[i]);
        if (c <= ' ' || c > '~' || std::isalnum(c))
            refuse("--symbols-from takes printable ASCII symbols only, not " +
                   inQuotes(symbols.substr(i, 1)));
        // find returns the first position of the character, so a different index means it came
        // before: in "!?!" the last index is 2, but find gives 0. A repeat would put the character
        // into the alphabet twice.
        if (symbols.find(symbols[i]) != i)
            refuse("--symbols-from names " + inQuotes(symbols.substr(i, 1)) + " twice");
    }
    return symbols;
}

// Tries each length from `low` upwards and returns the first with at least 2^bits passwords. With
// 26 letters, no other conditions and 40 bits, 26^8 is about 2.1e11 and falls short of 2^40, about
// 1.1e12, while 26^9 is about 5.4e12, so the length is 9.
int shortestWithBits(PasswordSpace &space, int low, int high, int bits, const std::string &unit)
{
    BigNumber target = 1;
    target <<= bits;
    for (int length = low; length <= high; ++length)
        if (space.count(length) >= target)
            return length;
    // No length was enough, so the message quotes the bits at `high`. The lower bound of 0.0 keeps
    // a count of zero from showing as a negative number.
    char most[32];
    std::snprintf(most, sizeof most, "%.1f", std::max(0.0, log2Of(space.count(high))));
    refuse("--bits " + std::to_string(bits) + " is out of reach: " + std::to_string(high) + " " +
           unit + " give at most " + most + " bits");
}

// The rules' lengths within what velmora-cli makes.
std::pair<int, int> rulesLengths(const PasswordRules &rules)
{
    // A minimum of 0 becomes 1, so an empty password is not a choice. A maximum that is absent or
    // too large becomes kMaxLength.
    const int low = std::max(1, rules.minLength);
    if (low > kMaxLength)
        refuse("the rules' minlength " + std::to_string(low) + " is more than the " +
               std::to_string(kMaxLength) + " characters velmora-cli makes");
    return {low, std::min(rules.maxLength.value_or(kMaxLength), kMaxLength)};
}

// The length without --bits: -L within the rules' lengths, or the longest they allow up to 20.
int rulesLength(const CliOptions &options, const PasswordRules &rules)
{
    const auto [low, high] = rulesLengths(rules);
    // Takes 20 where the range allows it, else the nearer end: a range of 8 to 12 gives 12, 8 to
    // 64 gives 20, and 24 to 64 gives 24. The outer max comes last so that the rules' minimum
    // wins.
    if (!options.policy.lengthGiven)
        return std::max(std::min(high, kRulesDefaultLength), low);
    if (options.length < low || options.length > rules.maxLength.value_or(kMaxLength))
        refuse("-L " + std::to_string(options.length) + " is outside the rules' lengths " +
               std::to_string(low) + " to " + std::to_string(high));
    return options.length;
}

// A repeat limit no shorter than the password limits nothing, and tracking runs that long
// would only cost states.
CharacterPolicy withinLength(CharacterPolicy policy, int length)
{
    // Zero means no limit. At length 20 a limit of 20 is dropped and 19 stays. The policy is a
    // copy, so the caller still has its original limit for refuseEmpty.
    if (policy.maxRepeat >= length)
        policy.maxRepeat = 0;
    return policy;
}

// Does not return: each way through ends in refuse. The specific reasons are tested first, and the
// general sentence remains when neither fits. `meets` is its last word, "rules" or "options".
void refuseEmpty(const CharacterPolicy &policy, int length, int minimums, const char *meets)
{
    if (minimums > length)
        refuse("the minimums need at least " + std::to_string(minimums) +
               " characters, more than the length " + std::to_string(length));
    // One character makes one long run: with a limit of 2, a length of 3 cannot be reached.
    if (policy.alphabet.size() == 1 && policy.maxRepeat > 0 && length > policy.maxRepeat)
        refuse("with only one character to draw from, no character more than " +
               std::to_string(policy.maxRepeat) + " times in a row allows at most " +
               std::to_string(policy.maxRepeat) + " characters, not " + std::to_string(length));
    refuse("no password of length " + std::to_string(length) + " meets these " + meets);
}

} // namespace

// The checks run from conflicts between options to the contents of the sets, so a refusal comes
// before a plan is returned. The passphrase path is decided first, then --rules, and the plain
// sets are what remains.
PolicyPlan PolicyPlan::fromOptions(const CliOptions &options)
{
    const PolicyOptions &policy = options.policy;
    // Without line ends, several passwords would run together in the output.
    if (policy.noNewline && options.count != 1)
        refuse("--no-newline needs a count of 1");
    if (policy.bits && policy.lengthGiven)
        refuse("--bits chooses the length: leave out -L");
    if (policy.bits && policy.words)
        refuse("--bits chooses the number of words: leave out --words");
    // Any one of the three options selects passphrases, so --separator alone comes this way and is
    // then asked for --words or --bits.
    const bool passphrase = policy.words || policy.wordlist || policy.separator;

    PolicyPlan plan;
    if (passphrase) {
        // Passing true makes every option that shapes characters a clash, --rules included, since
        // words are taken whole from the list.
        const std::string clash = characterOption(policy, true);
        if (!clash.empty() || policy.lengthGiven)
            refuse((clash.empty() ? std::string("-L") : clash) +
                   " cannot be combined with --words, --separator or --wordlist");
        if (!policy.words && !policy.bits)
            refuse("a passphrase needs --words N or --bits B");
        const std::string separator = policy.separator.value_or("-");
        if (separator.empty())
            refuse("--separator must not be empty: the words would run together");
        const WordList all =
            policy.wordlist ? WordList::fromFile(*policy.wordlist) : WordList::builtIn();
        // Words that hold a separator character are dropped so that a passphrase splits into its
        // words in one way. Otherwise, with "-", the pairs "a-b", "a" and "a", "b-a" would both
        // give "a-b-a", and the count would be too high.
        const WordList words = all.withoutAnyOf(separator);
        if (words.size() == 0)
            refuse("every word of the list holds a character of the separator " +
                   inQuotes(separator));
        int wordCount = policy.words.value_or(0);
        if (policy.bits) {
            BigNumber target = 1;
            target <<= *policy.bits;
            BigNumber count = words.size();
            // `count` stays equal to the list's size to the power of wordCount. For 1000 words and
            // 40 bits, four words give 10^12, just under 2^40, so the loop ends at five.
            for (wordCount = kMinWords; wordCount < kMaxWords && count < target; ++wordCount)
                count *= words.size();
            // Still too small means the loop stopped at kMaxWords, so `count` holds the most that
            // any allowed number of words can give.
            if (count < target) {
                char most[32];
                std::snprintf(most, sizeof most, "%.1f", log2Of(count));
                refuse("--bits " + std::to_string(*policy.bits) + " is out of reach: " +
                       std::to_string(kMaxWords) + " words give at most " + most + " bits");
            }
        }
        // m_length is not set on this path; longest and draw ask m_passphrases instead.
        plan.m_passphrases.emplace(words, wordCount, separator);
        plan.m_count = plan.m_passphrases->count();
        return plan;
    }

    const std::string removed = removedCharacters(policy);
    CharacterPolicy characters;
    int minimums = 0;
    if (policy.rules) {
        // Passing false lets --exclude, --no-lookalikes and --max-repeat through; they narrow what
        // the rules allow.
        const std::string clash = characterOption(policy, false);
        if (!clash.empty())
            refuse(clash + " do not apply with --rules: the rules name the characters");
        const PasswordRules rules = PasswordRules::parse(*policy.rules);
        plan.m_notes = rules.notes;
        // Every printable character but the space, in the order of the plain pool: a
        // password ends up in a line of text, where a leading or trailing space is lost.
        const std::string everything = buildPool(CharacterSets{});
        // The alphabet is what remains after the removals and is also allowed by the rules. The
        // cast keeps a char from turning into a negative index.
        for (char c : keptOf(everything, removed))
            if (rules.allowed.test(static_cast<unsigned char>(c)))
                characters.alphabet += c;
        if (characters.alphabet.empty())
            refuse("nothing that the rules allow is left to draw from");
        // Each required class is cut down to the alphabet and must appear at least once. A class
        // left empty could never be met, so it is refused here, where the message can still quote
        // the rule.
        for (const PasswordRules::Required &required : rules.required) {
            std::string kept;
            for (char c : characters.alphabet)
                if (required.characters.test(static_cast<unsigned char>(c)))
                    kept += c;
            if (kept.empty())
                refuse("no character is left for the rule " + inQuotes(required.text));
            characters.requirements.push_back({kept, 1});
        }
        characters.maxRepeat = rules.maxConsecutive.value_or(0);
        // The stricter limit wins: 3 from the rules and 2 from the option give 2. Zero means no
        // limit, so it must not go into std::min.
        if (policy.maxRepeat)
            characters.maxRepeat = characters.maxRepeat
                                       ? std::min(characters.maxRepeat, policy.maxRepeat)
                                       : policy.maxRepeat;
        // With --bits the length is the result of the search, so the repeat limit goes in
        // unchanged; withinLength needs a length that is already known.
        if (policy.bits) {
            const auto [low, high] = rulesLengths(rules);
            plan.m_length = shortestWithBits(plan.m_characters.emplace(characters), low, high,
                                             *policy.bits, "characters");
        } else {
            plan.m_length = rulesLength(options, rules);
            plan.m_characters.emplace(withinLength(characters, plan.m_length));
        }
        PasswordSpace &space = *plan.m_characters;
        plan.m_count = space.count(plan.m_length);
        // Passes 0 for the minimums because this path has none to report, which leaves the
        // single-character and the general reason.
        if (plan.m_count.is_zero())
            refuseEmpty(characters, plan.m_length, 0, "rules");
        return plan;
    }

    // A minimum switches its kind on even if the sets leave it off, and --symbols-from does the
    // same for symbols.
    CharacterSets sets = options.sets;
    sets.lowercase = sets.lowercase || policy.minLower > 0;
    sets.uppercase = sets.uppercase || policy.minUpper > 0;
    sets.digits = sets.digits || policy.minDigits > 0;
    sets.symbols = sets.symbols || policy.minSymbols > 0 || policy.symbolsFrom;
    // A named string because `kinds` keeps a view of it; it must live as long as that array.
    const std::string symbols =
        policy.symbolsFrom ? validSymbols(*policy.symbolsFrom) : std::string(kSymbols);
    // The order of the entries is also the order in which the kinds are joined into the alphabet.
    const struct
    {
        bool on;
        std::string_view characters;
        int minimum;
        const char *name;
        const char *minimumOption;
    } kinds[] = {
        {sets.lowercase, kLowercase, policy.minLower, "lowercase letters", "--min-lower"},
        {sets.uppercase, kUppercase, policy.minUpper, "uppercase letters", "--min-upper"},
        {sets.digits, kDigits, policy.minDigits, "digits", "--min-digits"},
        {sets.symbols, symbols, policy.minSymbols, "symbols", "--min-symbols"},
    };
    for (const auto &kind : kinds) {
        if (!kind.on)
            continue;
        // --each asks for one of every kind that is on, and a larger minimum replaces that rather
        // than adding to it: --min-digits 2 with --each needs 2 digits, not 3.
        const int need = std::max(kind.minimum, policy.each ? 1 : 0);
        const std::string kept = keptOf(kind.characters, removed);
        // A kind that lost all its characters is skipped if nothing needs it and refused
        // otherwise. The message names the kind's own minimum before --each.
        if (kept.empty()) {
            if (need > 0)
                refuse(whatRemoves(policy) + " no " + kind.name + ", but " +
                       (kind.minimum > 0
                            ? std::string(kind.minimumOption) + " " + std::to_string(kind.minimum)
                            : std::string("--each")) +
                       " needs them");
            continue;
        }
        characters.alphabet += kept;
        if (need > 0)
            characters.requirements.push_back({kept, need});
        // With --each, four kinds and --min-lower 2, the sum is 2 + 1 + 1 + 1 = 5, the shortest
        // length that can hold them.
        minimums += need;
    }
    if (characters.alphabet.empty())
        refuse(whatRemoves(policy) + " no character to draw from");
    characters.maxRepeat = policy.maxRepeat;

    PasswordSpace &space = plan.m_characters.emplace(
        policy.bits ? characters : withinLength(characters, options.length));
    plan.m_length = options.length;
    // The search starts at the sum of the minimums, since shorter passwords cannot meet them. The
    // bounds keep the start between 1 and kMaxLength, so at least one length is tried.
    if (policy.bits)
        plan.m_length = shortestWithBits(space, std::max(1, std::min(minimums, kMaxLength)),
                                         kMaxLength, *policy.bits, "characters");
    // Compared before counting, so a length that is too short is refused without that work.
    if (minimums > plan.m_length)
        refuseEmpty(characters, plan.m_length, minimums, "options");
    plan.m_count = space.count(plan.m_length);
    if (plan.m_count.is_zero())
        refuseEmpty(characters, plan.m_length, minimums, "options");
    return plan;
}

std::string PolicyPlan::strengthLine() const
{
    char bits[32];
    // A single possible result has 0.0 bits, and the noun then stays singular.
    std::snprintf(bits, sizeof bits, "%.1f", std::max(0.0, log2Of(m_count)));
    const char *noun = m_passphrases ? "passphrase" : "password";
    return shortDecimal(m_count) + " possible " + noun + (m_count == 1 ? "" : "s") + ", " + bits +
           " bits each\n";
}

// The room that draw needs in its span. For characters it is the exact length of every password;
// the writer uses it to size its lines.
std::size_t PolicyPlan::longest() const
{
    return m_passphrases ? m_passphrases->longest() : static_cast<std::size_t>(m_length);
}

// `out` must hold at least longest() bytes, as first() requires for the character case. The return
// value is the number of bytes that belong to the password, and the caller gives back the rest.
std::size_t PolicyPlan::draw(RandomSource &random, std::span<char> out)
{
    if (m_passphrases)
        return m_passphrases->draw(random, out);
    m_characters->draw(random, out.first(static_cast<std::size_t>(m_length)));
    return static_cast<std::size_t>(m_length);
}

} // namespace velmora::cli
