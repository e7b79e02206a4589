/*
 * Checks password policies from three sides: the exact number of valid passwords, the fairness
 * with which they are drawn, and the wording of refusals. Many tests turn command-line arguments
 * into a plan through planFor, compare its count with one worked out here by a separate method,
 * and then draw from it through drawOne. Fairness is judged by how often each password appears,
 * and a deliberately biased generator shows that the statistic can tell the difference. Rules
 * texts are read a second time by readSiteRule and breach, which judge the drawn passwords. Draws
 * go through the shared RandomSource::instance(), save in the test that counts calls to a source
 * of its own.
 */
#include "cli/CliOptions.h"
#include "cli/PolicyMessage.h"
#include "policy/PasswordRules.h"
#include "policy/PolicyError.h"
#include "policy/PolicyPlan.h"
#include "random/KeyRatchet.h"
#include "random/QueuedBytes.h"
#include "random/RandomSource.h"
#include "random/SystemBytes.h"

#include "ChiSquare.h"
#include "CliArguments.h"
#include "LongestRun.h"

#include <QtTest>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <bitset>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using velmora::BigNumber;
using velmora::PasswordRules;
using velmora::PasswordSpace;
using velmora::PolicyError;
using velmora::PolicyPlan;
using velmora::RandomSource;
using velmora::cli::CliOptions;

// What a valid password is, written out by hand for the brute force to apply.
using Validity = bool (*)(const std::string &);
// QtTest keeps table cells as QVariant, so a column's type goes through Qt's meta-type system. A
// row must stream exactly the type of the column, which is why the lambdas below are wrapped in
// Validity(...): that turns them into the plain function pointer.
Q_DECLARE_METATYPE(Validity)
using Method = PasswordSpace::DrawMethod;
Q_DECLARE_METATYPE(Method)
Q_DECLARE_METATYPE(velmora::BigNumber)
Q_DECLARE_METATYPE(velmora::PolicyFault)

namespace {

// Takes the whole route from arguments to plan, so a row covers the option parser too. A
// PolicyError from fromOptions passes through to the caller, and the tests of refusals catch it
// there.
PolicyPlan planFor(const QStringList &arguments)
{
    const CliOptions options = parseArguments(arguments);
    return PolicyPlan::fromOptions(options.policy, options.sets, options.length);
}

// The buffer must hold the longest password the plan can make, because draw writes into it and
// returns how many characters it used. Cutting the string to that number drops the unused zero
// bytes, which would otherwise count as characters of the password.
std::string drawOne(PolicyPlan &plan)
{
    std::string out(plan.longest(), '\0');
    out.resize(plan.draw(RandomSource::instance(), out));
    return out;
}

// An empty password passes, since it holds no character outside the set.
bool onlyFrom(const std::string &password, std::string_view allowed)
{
    return password.find_first_not_of(allowed) == std::string::npos;
}

// Repeated characters count each time: "0!!" holds two from the set "!".
long countOf(const std::string &password, std::string_view set)
{
    return std::count_if(password.begin(), password.end(),
                         [&](char c) { return set.find(c) != std::string_view::npos; });
}

// Every string of `length` characters over `universe` that `valid` accepts.
long bruteForceCount(const std::string &universe, int length, Validity valid)
{
    // The digits are an odometer whose first position turns fastest, and candidate mirrors them as
    // characters. Over "01" with length 2 it visits 00, 10, 01 and 11. The work is the universe's
    // size to the power of the length, 14^4 = 38,416 strings for the first row, so both must stay
    // small.
    std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
    std::string candidate(static_cast<std::size_t>(length), universe[0]);
    long count = 0;
    for (;;) {
        // Tested before the odometer moves, so the starting string is counted as well.
        count += valid(candidate) ? 1 : 0;
        std::size_t i = 0;
        for (; i < digits.size(); ++i) {
            if (++digits[i] < universe.size()) {
                candidate[i] = universe[digits[i]];
                break;
            }
            // This position has run through the universe: it returns to the first character and
            // the carry moves on to the next position.
            digits[i] = 0;
            candidate[i] = universe[0];
        }
        // A carry out of the last position brings the odometer back to its start, so every string
        // has been seen exactly once.
        if (i == digits.size())
            return count;
    }
}

// Counts the strings of `length` characters with at least minimums[i] from a set of sizes[i]
// (the sets apart) and any number from `others` more characters, position by position.
BigNumber countOverPositions(const std::vector<int> &sizes, const std::vector<int> &minimums,
                             int others, int length)
{
    // A state is how many each set still needs, as a mixed-radix number.
    std::size_t states = 1;
    // With minimums {2, 1} there are 3 * 2 = 6 states. Set 0 is the low digit with stride 1 and
    // set 1 the next with stride 3, so state 5 means two still owed from the first set and one
    // from the second.
    for (int minimum : minimums)
        states *= std::size_t(minimum + 1);
    std::vector<BigNumber> ways(states);
    // Before any character is placed everything is owed, which is the highest state. State 0 means
    // every minimum is met, so its entry at the end is the answer.
    ways[states - 1] = 1;
    for (int position = 0; position < length; ++position) {
        std::vector<BigNumber> next(states);
        for (std::size_t state = 0; state < states; ++state) {
            if (ways[state].is_zero())
                continue;
            // A character from outside the sets pays off nothing and leaves the state as it is.
            next[state] += ways[state] * others;
            std::size_t stride = 1;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const std::size_t owed = state / stride % std::size_t(minimums[i] + 1);
                // A character of set i lowers that set's digit by one; taking off the stride
                // cannot borrow from another digit, since this one is above zero. From state 5
                // above, a character of set 1 leads to state 2. Once the digit is zero, more
                // characters of the set leave the state alone, so the count is of "at least" and
                // not of "exactly".
                next[owed > 0 ? state - stride : state] += ways[state] * sizes[i];
                stride *= std::size_t(minimums[i] + 1);
            }
        }
        ways = std::move(next);
    }
    return ways[0];
}

// Strings of `length` characters over `alphabetSize` characters with no run longer than
// `maxRun` (0: no limit), from the generating function (1 - y^(r+1)) / (1 - b y + (b-1) y^(r+1)):
//   g(n) = b g(n-1) - (b-1) g(n-r-1) + [n = 0] - [n = r+1].
BigNumber stringsWithinRuns(int alphabetSize, int length, int maxRun)
{
    // No limit needs its own branch: with r = 0 the recurrence would forbid even a single
    // character.
    if (maxRun == 0)
        return boost::multiprecision::pow(BigNumber(alphabetSize), unsigned(length));
    std::vector<BigNumber> g(std::size_t(length) + 1);
    // Three characters with runs of at most two give 1, 3, 9 and then 3 * 9 - 2 * 1 - 1 = 24,
    // which is 27 less aaa, bbb and ccc. An alphabet of no characters gives 1 for the empty string
    // and 0 for any longer one, which countOverSubsets needs when the classes it leaves out cover
    // the whole alphabet.
    for (int n = 0; n <= length; ++n) {
        BigNumber value = n == 0 ? 1 : 0;
        if (n >= 1)
            value += g[std::size_t(n - 1)] * alphabetSize;
        if (n >= maxRun + 1)
            value -= g[std::size_t(n - maxRun - 1)] * (alphabetSize - 1);
        if (n == maxRun + 1)
            value -= 1;
        g[std::size_t(n)] = value;
    }
    return g.back();
}

// Strings over `alphabetSize` characters with a character of every class, by inclusion and
// exclusion over every subset of the classes.
BigNumber countOverSubsets(const std::vector<std::string> &classes, int alphabetSize, int length,
                           int maxRun)
{
    // As bitsets, overlapping classes join without counting a shared character twice. The index is
    // the ASCII code, and set throws for a character outside 0 to 127.
    std::vector<std::bitset<128>> sets;
    for (const std::string &characters : classes) {
        std::bitset<128> bits;
        for (char c : characters)
            bits.set(std::size_t(c));
        sets.push_back(bits);
    }
    // How many strings avoid a union depends only on its size, so the signs of all subsets of one
    // size are added up first and the big-number work is done once per size. Twenty classes over
    // 84 characters make 1,048,576 subsets but at most 85 sizes.
    std::map<std::size_t, long long> signs; // by the size of the union
    // Each bit of the mask stands for one class, so there must be fewer than 32 classes.
    for (std::uint32_t subset = 0; subset < (std::uint32_t{1} << sets.size()); ++subset) {
        std::bitset<128> together;
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (subset >> i & 1u)
                together |= sets[i];
        // Leaving out an odd number of classes subtracts, an even number adds. For the classes a
        // and b over three characters at length 2, the signs are 1 for size 0, -2 for size 1 and 1
        // for size 2, so the total is 9 - 2 * 4 + 1 = 2: ab and ba.
        signs[together.count()] += std::popcount(subset) % 2 ? -1 : 1;
    }
    BigNumber total = 0;
    // Sizes whose signs cancel out cost nothing. Every class must lie within the alphabet, because
    // the size of the union is taken from alphabetSize.
    for (const auto &[size, sign] : signs)
        if (sign != 0)
            total += stringsWithinRuns(alphabetSize - int(size), length, maxRun) * sign;
    return total;
}

// A rules text of `count` rules, each made by `rule` from its number.
template <typename Rule> QString rulesText(int count, Rule rule)
{
    // The text ends without a semicolon, so a caller that adds a rule has to begin it with "; ".
    QStringList rules;
    for (int i = 0; i < count; ++i)
        rules << rule(i);
    return rules.join("; ");
}

// A site's rules as the passwords must meet them, read here on their own (well-formed text
// only) so that the parser is not checked against itself.
struct SiteRule
{
    // A character may stand here more than once, as each class is simply appended; breach only
    // asks whether it is contained.
    QString allowed;
    QStringList required;
    int minLength = 1;
    // INT_MAX stands for no limit, so breach can compare without a special case and readSiteRule
    // can keep the smaller of the old and new values.
    int maxLength = INT_MAX;
    int maxConsecutive = INT_MAX;
};

// Tests each of the 95 printable ASCII characters from space to ~ against the class. An unknown
// name gives an empty string and no error, which will do for well-formed text. The space belongs
// to special, ascii-printable and unicode.
QString namedClassCharacters(const QString &name)
{
    QString characters;
    for (char c = ' '; c <= '~'; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if ((name == "upper" && c >= 'A' && c <= 'Z') ||
            (name == "lower" && c >= 'a' && c <= 'z') || (name == "digit" && digit) ||
            (name == "special" && !letter && !digit) || name == "ascii-printable" ||
            name == "unicode")
            characters += QChar(c);
    }
    return characters;
}

// Finds each "name: value" by pattern and folds it into the rule: limits keep the strictest value,
// each required property adds one set, and the characters of required and allowed are gathered in
// named. A value runs up to the next semicolon outside a class, so "allowed: [;,abc]]" is a single
// value whose class holds the semicolon, the comma, abc and "]".
SiteRule readSiteRule(const QString &text)
{
    // A class is "[", then characters where a "]" counts only when another follows, then "]".
    static const QRegularExpression property(
        R"(([a-z-]+):\s*((?:\[(?:[^\]]|\](?=\]))*\]|[^;\[])*))");
    // Splits a value into class names, capture 1, and the insides of bracketed classes, capture 2.
    // The commas and spaces between them match neither and fall away.
    static const QRegularExpression item(R"(([A-Za-z-]+)|\[((?:[^\]]|\](?=\]))*)\])");
    SiteRule rule;
    QString named;
    for (const auto &match : property.globalMatch(text)) {
        const QString name = match.captured(1), value = match.captured(2).trimmed();
        if (value.isEmpty())
            continue;
        // toInt gives 0 for text that is not a number. The tests for more than 0 keep that, and a
        // written 0, from becoming the smallest upper limit: "maxlength: 20; maxlength: 0" leaves
        // 20.
        if (name == "minlength")
            rule.minLength = std::max(rule.minLength, value.toInt());
        else if (name == "maxlength" && value.toInt() > 0)
            rule.maxLength = std::min(rule.maxLength, value.toInt());
        else if (name == "max-consecutive" && value.toInt() > 0)
            rule.maxConsecutive = std::min(rule.maxConsecutive, value.toInt());
        if (name != "required" && name != "allowed")
            continue;
        // Classes joined by commas make one set, which any one of its characters meets.
        QString characters;
        for (const auto &part : item.globalMatch(value)) {
            if (part.hasCaptured(1)) {
                characters += namedClassCharacters(part.captured(1).toLower());
                continue;
            }
            const QString inside = part.captured(2);
            // A "-" counts only in first place, so [a-c] gives a and c but neither b nor the
            // hyphen. Characters outside printable ASCII are dropped, as rulesAreParsed_data
            // expects of the parser too.
            for (qsizetype i = 0; i < inside.size(); ++i)
                if (inside[i] >= QChar(' ') && inside[i] <= QChar('~') &&
                    (inside[i] != QChar('-') || i == 0))
                    characters += inside[i];
        }
        // A class left with nothing, such as [äö], requires nothing. An empty entry in required
        // would make breach turn down every password.
        if (name == "required" && !characters.isEmpty())
            rule.required << characters;
        named += characters;
    }
    // Required classes are allowed as well, since both went into named. The whole of ASCII
    // printable applies only when no character was named at all.
    rule.allowed = named.isEmpty() ? namedClassCharacters("ascii-printable") : named;
    return rule;
}

// Why `password` breaks `rule`, or an empty string when it meets it.
QString breach(const QString &password, const SiteRule &rule)
{
    if (password.size() < rule.minLength || password.size() > rule.maxLength)
        return "length " + QString::number(password.size());
    int run = 0;
    for (qsizetype i = 0; i < password.size(); ++i) {
        if (!rule.allowed.contains(password[i]))
            return QString("\"%1\" is not allowed").arg(password[i]);
        // This is the length of the run that ends at i: "aab" gives 1, 2 and 1.
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        if (run > rule.maxConsecutive)
            return "a run of " + QString::number(run);
    }
    // Each requirement is looked for on its own, so one character can meet several that overlap.
    for (const QString &required : rule.required)
        if (std::none_of(password.begin(), password.end(),
                         [&](QChar c) { return required.contains(c); }))
            return "none of " + required;
    return {};
}

} // namespace

// A _data slot builds the table for the slot whose name it extends, and QtTest runs that test once
// for each row. Columns are found by name, so the strings given to addColumn must match the
// variables in QFETCH.
class TestPolicy : public QObject
{
    Q_OBJECT

private slots:
    void countsMatchBruteForce_data();
    void countsMatchBruteForce();
    void drawsAreUniformOverTheValidPasswords_data();
    void drawsAreUniformOverTheValidPasswords();
    void placeThenShuffleFailsTheSameStatistic();
    void twoDigitShareMatchesTheExactCount();
    void passphraseCountsUseTheWordsActuallyUsed_data();
    void passphraseCountsUseTheWordsActuallyUsed();
    void wordListFilesAreChecked_data();
    void wordListFilesAreChecked();
    void rulesAreParsed_data();
    void rulesAreParsed();
    void malformedRulesAreExplained_data();
    void malformedRulesAreExplained();
    void refusalsAreFactsWithoutOptionNames_data();
    void refusalsAreFactsWithoutOptionNames();
    void bitsPicksTheShortestLength();
    void closedFormMatchesCountingOverThePositions();
    void everyDrawEndsItsPassword_data();
    void everyDrawEndsItsPassword();
    void attemptsShareTheirPasswordsKey();
    void everySiteRuleIsMetOrRefusedWithATrueReason();
    void costlyRulesAreCountedAndDrawn_data();
    void costlyRulesAreCountedAndDrawn();
};

// The universe must cover every character the plan may use, or the brute force would count too
// few. Several rows add characters that the options shut out, such as the # and a of the first
// row, and the hand-written Validity has to reject them.
void TestPolicy::countsMatchBruteForce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("universe");
    QTest::addColumn<int>("length");
    QTest::addColumn<Validity>("valid");

    // Of the 12^4 = 20,736 strings over digits and symbols, 10^4 have no symbol and 2^4 no digit,
    // which leaves 10,720.
    QTest::addRow("each: digits and two symbols")
        << QStringList{"-d", "--symbols-from", "!@", "--each", "-L", "4"} << "0123456789!@#a" << 4
        << Validity([](const std::string &p) {
               return onlyFrom(p, "0123456789!@") && countOf(p, "0123456789") >= 1 &&
                      countOf(p, "!@") >= 1;
           });
    // The exclusion leaves a, b, 0 and 1. Two to four digits in five places make 10 + 10 + 5 = 25
    // patterns, each of 2^5 strings, so 800 in all.
    QTest::addRow("minimums over letters and excluded digits")
        << QStringList{"-l",           "-d", "--exclude",   "cdefghijklmnopqrstuvwxyz23456789",
                       "--min-digits", "2",  "--min-lower", "1",
                       "-L",           "5"}
        << "ab01c2" << 5 << Validity([](const std::string &p) {
               return onlyFrom(p, "ab01") && countOf(p, "01") >= 2 && countOf(p, "ab") >= 1;
           });
    // The exclusion leaves A, I, L, O, 0, 1 and 2, and --no-lookalikes must take away I, O, 0 and
    // 1. Then 3^4 - 2^4 - 1 = 64 strings have both kinds.
    QTest::addRow("no look-alikes with each")
        << QStringList{"-u",
                       "-d",
                       "--no-lookalikes",
                       "--exclude",
                       "BCDEFGHJKMNPQRSTUVWXYZ3456789",
                       "--each",
                       "-L",
                       "4"}
        << "AILO0123" << 4 << Validity([](const std::string &p) {
               return onlyFrom(p, "AL2") && countOf(p, "AL") >= 1 && countOf(p, "2") >= 1;
           });
    QTest::addRow("no digit twice in a row")
        << QStringList{"-d", "-L", "3", "--max-repeat", "1"} << "0123456789" << 3
        << Validity([](const std::string &p) { return longestRun(p) <= 1; });
    // Over 0, 1 and ! there are 492 strings with runs of at most two. Of these 26 hold no !, and
    // none is made of ! alone, which leaves 466.
    QTest::addRow("repeat limit with each")
        << QStringList{"-d", "--exclude", "23456789",     "--symbols-from",
                       "!",  "--each",    "--max-repeat", "2",
                       "-L", "6"}
        << "01!2" << 6 << Validity([](const std::string &p) {
               return onlyFrom(p, "01!") && countOf(p, "01") >= 1 && countOf(p, "!") >= 1 &&
                      longestRun(p) <= 2;
           });
    // Three # fit only as #x#x#, in 4 ways, and two # that do not touch give 26 more.
    QTest::addRow("a minimum of two with no repeats")
        << QStringList{"-d",       "--exclude",
                       "23456789", "--symbols-from",
                       "#",        "--min-symbols",
                       "2",        "--max-repeat",
                       "1",        "-L",
                       "5"}
        << "01#" << 5 << Validity([](const std::string &p) {
               return countOf(p, "#") >= 2 && longestRun(p) <= 1;
           });
    // The 1 belongs to both required sets, so a single 1 meets both. Of 6^4 = 1,296 strings 81
    // miss the first set, 81 the second and one, cccc, misses both: 1,296 - 81 - 81 + 1 = 1,135.
    QTest::addRow("rules with overlapping required classes")
        << QStringList{"--rules",   "required: [ab1]; required: digit; allowed: [c]",
                       "--exclude", "3456789",
                       "-L",        "4"}
        << "abc0123d" << 4 << Validity([](const std::string &p) {
               return onlyFrom(p, "abc012") && countOf(p, "ab1") >= 1 && countOf(p, "012") >= 1;
           });
    // Only five ! and one digit will do: 6 places times 3 digits make 18 of the 4^6 = 4,096
    // strings.
    QTest::addRow("too few valid to draw again and again: drawn by composition")
        << QStringList{"-d",      "--exclude",
                       "2345678", "--symbols-from",
                       "!",       "--min-symbols",
                       "5",       "--min-digits",
                       "1",       "-L",
                       "6"}
        << "019!a" << 6 << Validity([](const std::string &p) {
               return onlyFrom(p, "019!") && countOf(p, "!") >= 5 && countOf(p, "019") >= 1;
           });
    // A b meets the first two classes and a c the last two, so the classes cannot be counted as if
    // they were separate sets.
    QTest::addRow("a chain of overlapping classes under a repeat limit")
        << QStringList{"--rules",
                       "required: [ab]; required: [bc]; required: [cd]; allowed: [e]; "
                       "max-consecutive: 1",
                       "-L", "5"}
        << "abcdef" << 5 << Validity([](const std::string &p) {
               return onlyFrom(p, "abcde") && countOf(p, "ab") >= 1 && countOf(p, "bc") >= 1 &&
                      countOf(p, "cd") >= 1 && longestRun(p) <= 1;
           });
    QTest::addRow("rules' max-consecutive tighter than --max-repeat")
        << QStringList{"--rules",      "allowed: [xy]; required: [z]; max-consecutive: 2",
                       "--max-repeat", "3",
                       "-L",           "6"}
        << "xyzw" << 6 << Validity([](const std::string &p) {
               return onlyFrom(p, "xyz") && countOf(p, "z") >= 1 && longestRun(p) <= 2;
           });
}

void TestPolicy::countsMatchBruteForce()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, universe);
    QFETCH(int, length);
    QFETCH(Validity, valid);

    PolicyPlan plan = planFor(arguments);
    const long expected = bruteForceCount(universe.toStdString(), length, valid);
    // Guards against a row whose universe or Validity lets nothing through, which would compare
    // the plan with zero and prove little.
    QVERIFY(expected > 0);
    QCOMPARE(plan.count(), BigNumber(expected));

    // And whatever is drawn is one of those counted.
    for (int i = 0; i < 200; ++i) {
        const std::string password = drawOne(plan);
        QCOMPARE(int(password.size()), length);
        QVERIFY2(valid(password), password.c_str());
    }
}

// Each row names the draw method it is there to exercise, so a plan that begins to choose another
// method fails the row and does not leave the first one untested. drawsPerPassword is how often
// each password should appear on average; it is lower where there are many, and 20 for 13,120
// passwords already means 262,400 draws.
void TestPolicy::drawsAreUniformOverTheValidPasswords_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Method>("method");
    QTest::addColumn<int>("drawsPerPassword");

    // With two sets and --each, placing one of each and shuffling favours the passwords with
    // two of each kind from length 4 on.
    QTest::addRow("each: two digits and two symbols, length 4")
        << QStringList{"-d", "--exclude", "23456789", "--symbols-from", "!@", "--each", "-L", "4"}
        << Method::AnyString << 200;
    QTest::addRow("all 810 three-digit passwords with no digit twice in a row")
        << QStringList{"-d", "-L", "3", "--max-repeat", "1"} << Method::AnyString << 60;
    // Too few valid strings (fewer than one in 64) to draw again and again. Three of the four
    // characters must be "!": 41 of the 14,641 strings; drawn by how many "!" and where.
    QTest::addRow("drawn by composition: three symbols in four characters")
        << QStringList{"-d", "--symbols-from", "!", "--min-symbols", "3", "-L", "4"}
        << Method::Composition << 200;
    // Two sets with minimums and letters besides: 13,120 of the 24,300,000 five-character
    // strings.
    QTest::addRow("drawn by composition: two sets and the others") << QStringList{"-l",
                                                                                  "-d",
                                                                                  "--exclude",
                                                                                  "23456789",
                                                                                  "--symbols-from",
                                                                                  "!#",
                                                                                  "--min-digits",
                                                                                  "2",
                                                                                  "--min-symbols",
                                                                                  "2",
                                                                                  "-L",
                                                                                  "5"}
                                                                   << Method::Composition << 20;
    // Overlapping required classes: 1,662 of the 830,584 three-character strings, their
    // characters from the classes drawn as one cluster.
    QTest::addRow("drawn by composition: three overlapping classes in three characters")
        << QStringList{"--rules",
                       "required: [ab]; required: [bc]; required: [cd]; allowed: ascii-printable",
                       "-L", "3"}
        << Method::Composition << 30;
    // 554 of the 830,584 strings hold an "a" and a "b"; all but four of the 558 that do
    // ignoring the limit keep it.
    QTest::addRow("drawn by composition, kept within the repeat limit")
        << QStringList{"--rules",
                       "required: [a]; required: [b]; max-consecutive: 1; allowed: ascii-printable",
                       "-L", "3"}
        << Method::Composition << 100;
    // 6,142 of the 531,441 strings; all but two of the 6,144 with no character twice in a row.
    QTest::addRow("drawn within the runs: no character twice in a row, and an a")
        << QStringList{"--rules", "allowed: [abc]; required: [a]; max-consecutive: 1", "-L", "12"}
        << Method::WithinRuns << 20;
    // "#x#x#": 100 of the 110,000 strings with no character twice in a row.
    QTest::addRow("drawn by number: three # in five characters, none twice in a row")
        << QStringList{"-d", "--symbols-from", "#", "--min-symbols", "3", "--max-repeat", "1", "-L",
                       "5"}
        << Method::Table << 200;
    // 6^3 - 27 - 27 + 1 = 163 of the 216 strings are valid, so drawing whole strings until one
    // fits takes few attempts.
    QTest::addRow("rules: a required class that shares a character with another")
        << QStringList{"--rules",   "required: [ab1]; required: digit; allowed: [c]",
                       "--exclude", "3456789",
                       "-L",        "3"}
        << Method::AnyString << 150;
}

void TestPolicy::drawsAreUniformOverTheValidPasswords()
{
    QFETCH(QStringList, arguments);
    QFETCH(Method, method);
    QFETCH(int, drawsPerPassword);

    PolicyPlan plan = planFor(arguments);
    QCOMPARE(plan.drawMethod(), method);
    const double cells = plan.count().convert_to<double>();
    const long draws = long(cells) * drawsPerPassword;
    std::map<std::string, long> seen;
    for (long i = 0; i < draws; ++i)
        ++seen[drawOne(plan)];
    // A password that cannot be reached makes the map smaller, and one outside the count makes it
    // larger. At 20 draws on average, a given password is missed by chance about twice in a
    // billion runs.
    QCOMPARE(double(seen.size()), cells);
    const double chiSquare = chiSquareAgainstEven(seen, draws, cells);
    // The draws add up to a fixed total, so there is one degree of freedom fewer than there are
    // passwords: 223 for the 224 of the first row.
    const double limit = chiSquareLimitAtOneInAMillion(cells - 1);
    QVERIFY2(chiSquare < limit,
             qPrintable(QStringLiteral("chi-square %1 exceeds %2").arg(chiSquare).arg(limit)));
}

// Shows that the statistic is strong enough to reject a biased generator. Here a password with two
// of each kind has probability 1/192 and one with three of a kind 1/256, where an even draw gives
// 1/224. Over 44,800 draws that adds about 930 to a chi-square that otherwise averages 223.
void TestPolicy::placeThenShuffleFailsTheSameStatistic()
{
    // The generator the test above must catch: one digit, one symbol, two of either, shuffled.
    RandomSource &random = RandomSource::instance();
    const std::string digits = "01", symbols = "!@", all = digits + symbols;
    // Of the 256 strings over the four characters, 16 are all digits and 16 all symbols. The 224
    // left are the same passwords as in the first row of the table above.
    const long cells = 4 * 4 * 4 * 4 - 2 * 2 * 2 * 2 * 2;
    const long draws = cells * 200;
    std::map<std::string, long> seen;
    for (long i = 0; i < draws; ++i) {
        std::string p{digits[random.drawBelow(2)], symbols[random.drawBelow(2)],
                      all[random.drawBelow(4)], all[random.drawBelow(4)]};
        // Position j changes places with one of 0 to j, itself included, so every order is equally
        // likely and the bias comes from the placing alone.
        for (std::uint32_t j = 3; j > 0; --j)
            std::swap(p[j], p[random.drawBelow(j + 1)]);
        ++seen[p];
    }
    QCOMPARE(long(seen.size()), cells);
    const double chiSquare = chiSquareAgainstEven(seen, draws, double(cells));
    QVERIFY2(chiSquare > chiSquareLimitAtOneInAMillion(double(cells - 1)),
             qPrintable(QStringLiteral("chi-square %1").arg(chiSquare)));
}

// Tests a single feature of the distribution, because a chi-square over each of two million
// passwords would need far too many draws.
void TestPolicy::twoDigitShareMatchesTheExactCount()
{
    // Digits and all 32 symbols, one of each at least, length 4: of the 2,053,120 passwords,
    // 614,400 have two digits (0.299); place-then-shuffle gives them 0.363.
    PolicyPlan plan = planFor({"-d", "-s", "--each", "-L", "4"});
    // This is 42^4 - 10^4 - 32^4 = 3,111,696 - 10,000 - 1,048,576. The 614,400 below is 6
    // arrangements times 10^2 digits times 32^2 symbols.
    QCOMPARE(plan.count(), BigNumber(2053120));
    const double share = 614400.0 / 2053120.0;
    const long draws = 20000;
    long twoDigits = 0;
    for (long i = 0; i < draws; ++i)
        twoDigits += countOf(drawOne(plan), "0123456789") == 2 ? 1 : 0;
    // |z| > 4.89 happens once in a million runs of a fair draw; the shuffle lands near 20.
    const double z = (double(twoDigits) - share * draws) / std::sqrt(draws * share * (1 - share));
    QVERIFY2(std::abs(z) < 4.89, qPrintable(QStringLiteral("z = %1").arg(z)));
}

// The counts are written as text because the last one, 7,776^5, is greater than 2^64.
void TestPolicy::passphraseCountsUseTheWordsActuallyUsed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("count");

    // No separator is given, so this row rests on the default being a hyphen: 7,776 - 4 = 7,772.
    QTest::addRow("hyphen: the four hyphenated words are left out")
        << QStringList{"--words", "1"} << "7772";
    // No word is left out for holding a space, so the count is 7,776^2.
    QTest::addRow("space: every word")
        << QStringList{"--words", "2", "--separator", " "} << "60466176";
    // A word adds log2(7,776) = 12.9 bits, so four words reach 51.7 bits and five 64.6.
    QTest::addRow("bits: the fewest words reaching 60 bits, five of 7,776")
        << QStringList{"--bits", "60", "--separator", "."} << "28430288029929701376";
}

void TestPolicy::passphraseCountsUseTheWordsActuallyUsed()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, count);

    PolicyPlan plan = planFor(arguments);
    QCOMPARE(QString::fromStdString(plan.count().str()), count);
}

// %1 stands for the path of the list, which is known only once the test has made it. The first row
// ends its lines with CR LF, and the carriage return must not become part of the word, or the
// message would quote it along with "apple".
void TestPolicy::wordListFilesAreChecked_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::addRow("a repeated word") << QByteArray("apple\r\npear\r\napple\r\n")
                                     << "word list %1 line 3 repeats \"apple\" from line 1";
    QTest::addRow("an empty line")
        << QByteArray("apple\n\npear\n") << "word list %1 line 2 is empty";
    QTest::addRow("every word holds the separator")
        << QByteArray("t-shirt\nyo-yo\n")
        << "every word of the list holds a character of the separator \"-\"";
}

void TestPolicy::wordListFilesAreChecked()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QFile list(dir.filePath("words.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(content);
    // Closing writes out the buffered bytes before the list is read again by its path.
    list.close();
    // The options are kept here, and planFor is passed by, because policyMessage needs them to
    // word the error.
    const CliOptions options = parseArguments({"--wordlist", list.fileName(), "--words", "3"});
    try {
        PolicyPlan::fromOptions(options.policy, options.sets, options.length);
        QFAIL("the word list was accepted");
    } catch (const PolicyError &error) {
        // Only messages with a %1 take the path, since arg warns when there is no place marker to
        // fill.
        const QString expected = message.contains("%1") ? message.arg(list.fileName()) : message;
        QCOMPARE(QString::fromStdString(velmora::cli::policyMessage(error, options)), expected);
    }
}

// Sets are written in ASCII order, digits before capitals before small letters, because
// rulesAreParsed lists them by character code; the required sets stay in the order of the text. A
// limit of -1 means that the rules give none, while a missing minlength is expected as 1.
void TestPolicy::rulesAreParsed_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("maxConsecutive");
    QTest::addColumn<QStringList>("notes");

    const QString digits = "0123456789", upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                  lower = "abcdefghijklmnopqrstuvwxyz";
    QString printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += QChar(c);

    QTest::addRow("nothing named: all of ASCII printable")
        << "minlength: 8; maxlength: 64" << printable << QStringList{} << 8 << 64 << -1
        << QStringList{};
    QTest::addRow("required classes are allowed too, class names in any case")
        << "required: UPPER; required: Digit; allowed: lower; max-consecutive: 3"
        << digits + upper + lower << QStringList{upper, digits} << 1 << -1 << 3 << QStringList{};
    QTest::addRow("a comma joins classes into one requirement")
        << "required: digit, [!@]"
        << "!0123456789@" << QStringList{"!0123456789@"} << 1 << -1 << -1 << QStringList{};
    QTest::addRow("special: every printable character but letters and digits")
        << "allowed: special"
        << " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~" << QStringList{} << 1 << -1 << -1 << QStringList{};
    QTest::addRow("unicode: met by printable ASCII")
        << "required: unicode; minlength: 12" << printable << QStringList{printable} << 12 << -1
        << -1 << QStringList{};
    // The first of the two closing brackets is followed by another and is therefore a character;
    // the second closes the class.
    QTest::addRow("custom class: ] last, ; and , inside")
        << "allowed: [;,abc]]"
        << ",;]abc" << QStringList{} << 1 << -1 << -1 << QStringList{};
    QTest::addRow("custom class: ] alone")
        << "required: []]; allowed: [x]"
        << "]x" << QStringList{"]"} << 1 << -1 << -1 << QStringList{};
    // In [-a-c] the first hyphen stays and the second is dropped, so b is not allowed. [x-z] loses
    // its hyphen too and gives x and z without y.
    QTest::addRow("custom class: - first only, no ranges")
        << "allowed: [-a-c], [x-z]"
        << "-acxz" << QStringList{} << 1 << -1 << -1
        << QStringList{"rules: leaving out the \"-\" inside [-a-c], [x-z]: a \"-\" stands for "
                       "itself only as the first character of a class"};
    // This hyphen comes first and so is kept without a note, while the tab is reported by its code
    // because it cannot be shown as it is.
    QTest::addRow("custom class: characters other than printable ASCII left out")
        << "required: [-äöü!$\t]; allowed: lower"
        << "!$-" + lower << QStringList{"!$-"} << 1 << -1 << -1
        << QStringList{"rules: leaving out \"ä\", \"ö\", \"ü\", \"\\x09\" from the classes: "
                       "passwords are made of printable ASCII"};
    // The emptied class must not become a requirement, which no password could meet, and must not
    // add to the allowed characters either: only the digits remain.
    QTest::addRow("a class of nothing but those requires nothing")
        << "required: [äö]; required: digit" << digits << QStringList{digits} << 1 << -1 << -1
        << QStringList{"rules: leaving out \"ä\", \"ö\" from the classes: passwords are made of "
                       "printable ASCII"};
    // Were the zero taken as a value, it would win as the smallest maximum; it has to be passed
    // over like the empty ones.
    QTest::addRow("repeated limits: the strictest wins; empty values and zeros say nothing")
        << "minlength: 6; minlength: 10; maxlength: 30; maxlength: 20; max-consecutive: 4; "
           "max-consecutive: 2; maxlength: 0; required: ; minlength:;;"
        << printable << QStringList{} << 10 << 20 << 2 << QStringList{};
}

void TestPolicy::rulesAreParsed()
{
    QFETCH(QString, rules);
    QFETCH(QString, allowed);
    QFETCH(QStringList, required);
    QFETCH(int, minLength);
    QFETCH(int, maxLength);
    QFETCH(int, maxConsecutive);
    QFETCH(QStringList, notes);

    const auto text = [](const PasswordRules::CharacterSet &set) {
        QString characters;
        for (int c = 0; c < 128; ++c)
            if (set.test(std::size_t(c)))
                characters += QChar(c);
        return characters;
    };
    const PasswordRules parsed = PasswordRules::parse(rules.toStdString());
    QCOMPARE(text(parsed.allowed), allowed);
    QStringList requiredSets;
    for (const PasswordRules::Required &entry : parsed.required)
        requiredSets << text(entry.characters);
    QCOMPARE(requiredSets, required);
    QCOMPARE(parsed.minLength, minLength);
    QCOMPARE(parsed.maxLength.value_or(-1), maxLength);
    QCOMPARE(parsed.maxConsecutive.value_or(-1), maxConsecutive);
    QStringList parsedNotes;
    for (const std::string &note : parsed.notes)
        parsedNotes << QString::fromStdString(note);
    QCOMPARE(parsedNotes, notes);
}

// The messages stand here without the "rules: " in front, which the test adds to each of them.
void TestPolicy::malformedRulesAreExplained_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("message");

    QTest::addRow("unknown rule") << "minlenght: 8"
                                  << "unknown rule \"minlenght\"";
    QTest::addRow("rule name in capitals")
        << "Required: upper"
        << "unknown rule \"Required\" (rule names are written in lower case)";
    QTest::addRow("unknown class") << "allowed: letters"
                                   << "unknown character class \"letters\"";
    QTest::addRow("no colon") << "minlength 8"
                              << "\"minlength\" needs a \":\" right after its name";
    QTest::addRow("not a number")
        << "maxlength: many"
        << "\"maxlength\" takes a whole number followed by \";\" or the end, "
           "not \"many\"";
    // The number has to reach right up to the semicolon, so the quoted value keeps its trailing
    // space.
    QTest::addRow("space after a number")
        << "minlength: 8 ; maxlength: 9"
        << "\"minlength\" takes a whole number followed by \";\" or the end, not \"8 \"";
    QTest::addRow("two values without a semicolon")
        << "minlength: 8 maxlength: 9"
        << "\"minlength\" takes a whole number followed by \";\" or the end, not \"8 maxlength: "
           "9\"";
    QTest::addRow("unclosed custom class") << "allowed: [abc"
                                           << "the class \"[abc\" is not closed with \"]\"";
    // The first "]" is followed by an a and so closes the class, unlike the one in "[;,abc]]",
    // which is accepted above.
    QTest::addRow("] first is an empty class, then text")
        << "required: []abc]"
        << "expected \",\" or \";\" after a class of \"required\", found "
           "\"abc]\"";
    QTest::addRow("a class after a class without a comma")
        << "allowed: upper [a]"
        << "expected \",\" or \";\" after a class of \"allowed\", found "
           "\"[a]\"";
    QTest::addRow("a comma with nothing after it")
        << "allowed: upper,"
        << "\"allowed\" ends with \",\" where a class should follow";
    QTest::addRow("a value that is not a class")
        << "required: 1"
        << "\"required\" takes class names or \"[...]\", not \"1\"";
    // The last accepted text above ends in a doubled semicolon, "minlength:;;". Here a rule
    // follows the second one, and that is refused.
    QTest::addRow("a rule after two semicolons")
        << "minlength: 8;; maxlength: 9"
        << "expected a rule name, found \"; maxlength: 9\"";
    QTest::addRow("lengths the wrong way round") << "minlength: 12; maxlength: 8"
                                                 << "minlength 12 is greater than maxlength 8";
}

void TestPolicy::malformedRulesAreExplained()
{
    QFETCH(QString, rules);
    QFETCH(QString, message);
    try {
        PasswordRules::parse(rules.toStdString());
        QFAIL("the rules were accepted");
    } catch (const PolicyError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), "rules: " + message);
    }
}

// Inputs are compared as ints, and their order counts. The value is the number the refusal turns
// on, or 0 where there is none to tell.
void TestPolicy::refusalsAreFactsWithoutOptionNames_data()
{
    using velmora::PolicyFault;
    using enum velmora::PolicyInput;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<PolicyFault>("fault");
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<qlonglong>("value");

    // All four minimums are expected though only one is given: the fact told is that no minimum
    // goes with rules.
    QTest::addRow("minimums beside rules")
        << QStringList{"--min-digits", "2", "--rules", "required: upper"}
        << PolicyFault::NotWithRules
        << QList<int>{int(MinLower), int(MinUpper), int(MinDigits), int(MinSymbols)} << 0LL;
    QTest::addRow("a length beside a passphrase")
        << QStringList{"-L", "12", "--words"} << PolicyFault::NotWithPassphrase
        << QList<int>{int(Length)} << 0LL;
    // Both options are named, since each can take characters away, and the value is the minimum
    // that was asked for.
    QTest::addRow("every digit excluded, two asked for")
        << QStringList{"--exclude", "0123456789", "--no-lookalikes", "--min-digits", "2"}
        << PolicyFault::KindRemoved << QList<int>{int(Exclude), int(NoLookalikes)} << 2LL;
    // Four digits make 10^4 passwords, or 13.3 bits, so 100 bits cannot be reached within
    // maxlength.
    QTest::addRow("bits beyond the rules' longest")
        << QStringList{"--rules", "maxlength: 4; allowed: digit", "--bits", "100"}
        << PolicyFault::BitsBeyondLength << QList<int>{} << 100LL;
}

// Another front end words the same refusal its own way: the policy gives facts, and its own
// text names no option.
void TestPolicy::refusalsAreFactsWithoutOptionNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(velmora::PolicyFault, fault);
    QFETCH(QList<int>, inputs);
    QFETCH(qlonglong, value);

    try {
        planFor(arguments);
        QFAIL("the options were accepted");
    } catch (const PolicyError &error) {
        QCOMPARE(error.fault(), fault);
        QList<int> given;
        for (velmora::PolicyInput input : error.facts().inputs)
            given << int(input);
        QCOMPARE(given, inputs);
        QCOMPARE(error.facts().value, value);
        // Option names begin with a hyphen, so a text without a hyphen cannot hold one. This also
        // bars hyphenated words from the policy's own messages.
        QVERIFY2(!QString::fromUtf8(error.what()).contains('-'), error.what());
    }
}

void TestPolicy::bitsPicksTheShortestLength()
{
    // 94^10 = 2^65.5 and 94^9 = 2^59.0; with --each the count at 10 is smaller but still
    // above 2^64 (2^65.4).
    PolicyPlan plan = planFor({"--bits", "64", "--each"});
    QCOMPARE(plan.longest(), std::size_t(10));
    // The shift binds tighter than the comparison, so the count is compared with 2^64.
    QVERIFY(plan.count() >= BigNumber(1) << 64);
    // The rules' lengths bound the search.
    PolicyPlan rules = planFor({"--rules", "minlength: 12; required: digit", "--bits", "20"});
    // Seven digits would already pass 20 bits (10^7 = 2^23.3), so only the minlength can account
    // for twelve.
    QCOMPARE(rules.longest(), std::size_t(12));
}

void TestPolicy::closedFormMatchesCountingOverThePositions()
{
    // Both examples of "ordinary" minimums that a table over the positions once refused, checked
    // against a count over the positions at a length where that count is quick.
    QCOMPARE(planFor({"-L", "60", "--min-lower", "6", "--min-upper", "5", "--min-digits", "4",
                      "--min-symbols", "3"})
                 .count(),
             countOverPositions({26, 26, 10, 32}, {6, 5, 4, 3}, 0, 60));
    // There is no -d, so --min-digits has to bring in the ten digits by itself. Capitals and
    // symbols have no minimum and are the 26 + 32 others.
    QCOMPARE(
        planFor({"-l", "-u", "-s", "-L", "45", "--min-digits", "9", "--min-lower", "2"}).count(),
        countOverPositions({10, 26}, {9, 2}, 26 + 32, 45));
    // No second count is made at these lengths. The bounds still catch a sum that falls to zero or
    // below, or one that exceeds all 94^100 strings.
    const PolicyPlan hundred = planFor({"-L", "100", "--min-lower", "10", "--min-upper", "10",
                                        "--min-digits", "10", "--min-symbols", "10"});
    QVERIFY(hundred.count() > 0 &&
            hundred.count() < boost::multiprecision::pow(BigNumber(94), 100));
    const PolicyPlan long1024 = planFor({"-L", "1024", "--min-lower", "5", "--min-upper", "5",
                                         "--min-digits", "5", "--min-symbols", "5"});
    QVERIFY(long1024.count() > 0 &&
            long1024.count() < boost::multiprecision::pow(BigNumber(94), 1024));
}

// Covers the four draw methods of the uniformity table and the passphrase, because each of them
// has its own way through the random source and must clear up at the end of it.
void TestPolicy::everyDrawEndsItsPassword_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::addRow("drawn again until valid") << QStringList{"--each", "-L", "12"};
    QTest::addRow("drawn by composition")
        << QStringList{"-d", "--symbols-from", "!", "--min-symbols", "3", "-L", "4"};
    QTest::addRow("drawn within the runs")
        << QStringList{"--rules", "allowed: [abc]; required: [a]; max-consecutive: 1", "-L", "12"};
    QTest::addRow("drawn by number") << QStringList{
        "-d", "--symbols-from", "#", "--min-symbols", "3", "--max-repeat", "1", "-L", "5"};
    QTest::addRow("passphrase") << QStringList{"--words", "4"};
}

void TestPolicy::everyDrawEndsItsPassword()
{
    QFETCH(QStringList, arguments);

    // As with a plain password, the key that made it is gone before the next one begins, and
    // so it is when the random source fails halfway through.
    RandomSource &random = RandomSource::instance();
    // Looks at every byte of the source's state, so even one byte left over from a key fails the
    // check.
    const auto noKey = [&random] {
        return std::all_of(random.state().begin(), random.state().end(),
                           [](unsigned char b) { return b == 0; });
    };
    PolicyPlan plan = planFor(arguments);
    drawOne(plan);
    QVERIFY(noKey());
    // Three queued bytes are too few to finish any of these draws, so the source fails with a
    // password begun. The queue is set on the same shared instance that drawOne uses, and it stays
    // in scope for the last check.
    const unsigned char three[] = {1, 2, 3};
    const velmora::QueuedBytes queue(random, three);
    QVERIFY_THROWS_EXCEPTION(velmora::RandomSourceError, drawOne(plan));
    QVERIFY(noKey());
}

void TestPolicy::attemptsShareTheirPasswordsKey()
{
    // At length 4, about one string in fifteen has a character of every set. The attempts of a
    // password read its one key's stream, so a step of the chain's keys makes as many passwords
    // (and a new key for each attempt would have taken some fifteen steps).
    int freshCalls = 0;
    // A source of its own keeps the draws of other tests out of the count, and each of its
    // requests for system bytes passes through the counter.
    RandomSource random(
        [&freshCalls](std::span<unsigned char> out) {
            ++freshCalls;
            velmora::readSystemBytes(out);
        },
        RandomSource::systemClock());
    // Strings with one character of each set number 24 * 26 * 26 * 10 * 32 = 5,191,680 of the 94^4
    // = 78,074,896, which is where the one in fifteen comes from.
    PolicyPlan plan = planFor({"--each", "-L", "4"});
    std::string out(plan.longest(), '\0');
    for (std::size_t i = 0; i < velmora::KeyRatchet::kKeysPerStep; ++i) {
        QCOMPARE(plan.draw(random, out), std::size_t(4));
        QVERIFY2(std::string_view(out).find_first_of("0123456789") != std::string_view::npos,
                 out.c_str());
    }
    // The chain's seed, then one call for each key.
    QCOMPARE(freshCalls, 1 + int(velmora::KeyRatchet::kKeysPerStep));
}

// Takes every entry of the JSON file at VELMORA_SITE_RULES through parsing, counting and 200
// draws, and checks each password against the second reading of the same text.
void TestPolicy::everySiteRuleIsMetOrRefusedWithATrueReason()
{
    QFile file(QStringLiteral(VELMORA_SITE_RULES));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QJsonObject sites = QJsonDocument::fromJson(file.readAll()).object();
    // A file that is not valid JSON parses to an empty object, and the loop below would then pass
    // without having tested a single rule.
    QVERIFY(sites.size() > 400);

    QStringList refused;
    for (auto site = sites.begin(); site != sites.end(); ++site) {
        const QString text = site.value().toObject().value("password-rules").toString();
        const SiteRule rule = readSiteRule(text);
        try {
            PolicyPlan plan = planFor({"--rules", text, "-n", "200"});
            QVERIFY(plan.count() > 0);
            for (int i = 0; i < 200; ++i) {
                const QString password = QString::fromStdString(drawOne(plan));
                const QString broken = breach(password, rule);
                QVERIFY2(broken.isEmpty(), qPrintable(site.key() + ": " + password + " breaks " +
                                                      text + ": " + broken));
            }
        } catch (const PolicyError &error) {
            // The one refusal a well-formed site rule can earn: more characters than we make.
            const QString reason = QString::fromStdString(
                velmora::cli::policyMessage(error, parseArguments({"--rules", text})));
            // rule.minLength comes from the second reading of the text, so the refusal must have
            // the right number as well as the right kind. A text refused at 1024 characters or
            // fewer fails the test.
            QVERIFY2(error.fault() == velmora::PolicyFault::RulesTooLong &&
                         error.facts().value == rule.minLength && rule.minLength > 1024,
                     qPrintable(site.key() + ": " + reason));
            refused << site.key() + ": " + reason;
        }
    }
    if (!refused.isEmpty())
        qInfo().noquote() << "refused:" << refused.join("; ");
    qInfo("%lld of %lld site rules give valid passwords", qlonglong(sites.size() - refused.size()),
          qlonglong(sites.size()));
}

void TestPolicy::costlyRulesAreCountedAndDrawn_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<BigNumber>("count");

    // Rules that once took seconds and hundreds of megabytes, or were counted and then refused
    // for drawing after the strength line. Each count is checked against plain inclusion and
    // exclusion over every subset of the classes; required classes alone allow only their own
    // characters.
    const std::string base = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                             "!\"#$%&'()*+,./:;<=>?@^";
    // Window 19 starts at 38 and ends at 84, exactly the size of base, so the union of all windows
    // is the 84 characters counted below. base leaves out "-" and "]", which have a meaning of
    // their own inside a class.
    std::vector<std::string> windows, letters, pairs;
    for (int i = 0; i < 20; ++i) {
        windows.push_back(base.substr(std::size_t(2 * i), 46));
        letters.push_back(std::string(1, char('a' + i)));
    }
    // The pairs run ab, bc and so on to pq. Neighbours share a letter, so all sixteen hang
    // together in one chain.
    for (int i = 0; i < 16; ++i)
        pairs.push_back({char('a' + i), char('b' + i)});
    // No -L is given, and the expected count takes the length to be 20. rulesText calls the lambda
    // before it returns, so capturing by reference is enough.
    QTest::addRow("20 required classes of 46, each two along from the one before (1,198 bytes)")
        << QStringList{"--rules", rulesText(20,
                                            [&](int i) {
                                                return "required: [" +
                                                       QString::fromStdString(windows[i]) + "]";
                                            })}
        << countOverSubsets(windows, 84, 20, 0);
    // Twenty characters have to hold twenty different letters, so the count is 20!, one password
    // for each order.
    QTest::addRow("20 one-letter classes at length 20")
        << QStringList{"--rules",
                       rulesText(
                           20, [](int i) { return QString("required: [%1]").arg(QChar('a' + i)); })}
        << countOverSubsets(letters, 20, 20, 0);
    // The special characters are listed without the space, which makes 32 of them and an alphabet
    // of 94. The parser's set for the class does hold the space, but the plan is expected to count
    // without it.
    QTest::addRow("four classes, max-consecutive 15, length 1024")
        << QStringList{"-L", "1024", "--rules",
                       "required: upper; required: lower; required: digit; required: special; "
                       "max-consecutive: 15"}
        << countOverSubsets({"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                             "0123456789", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
                            94, 1024, 15);
    // No class is required, so there are no subsets to go through and the run limit alone decides
    // the count.
    QTest::addRow("no character more than 1000 times in a row, length 1024")
        << QStringList{"--max-repeat", "1000", "-L", "1024"} << stringsWithinRuns(94, 1024, 1000);
    QTest::addRow("16 overlapping pairs with all of ASCII printable, length 20")
        << QStringList{"-L", "20", "--rules",
                       rulesText(16,
                                 [&](int i) {
                                     return "required: [" +
                                            QString::fromStdString(pairs[std::size_t(i)]) + "]";
                                 }) +
                           "; allowed: ascii-printable"}
        << countOverSubsets(pairs, 94, 20, 0);
    // With all nine letters present the other eleven characters can stretch a run to 12 at most,
    // so the limit of 19 shuts out nothing. The count must come out the same as without it,
    // although the plan still has to take the limit into account.
    QTest::addRow("nine one-letter classes, max-consecutive 19, length 20")
        << QStringList{"-L", "20", "--rules",
                       rulesText(
                           9, [](int i) { return QString("required: [%1]").arg(QChar('a' + i)); }) +
                           "; max-consecutive: 19"}
        << countOverSubsets({letters.begin(), letters.begin() + 9}, 9, 20, 19);
}

void TestPolicy::costlyRulesAreCountedAndDrawn()
{
    QFETCH(QStringList, arguments);
    QFETCH(BigNumber, count);

    // The plan is where anything is refused, before a line is written; once it is made, every
    // draw succeeds and meets the rules.
    PolicyPlan plan = planFor(arguments);
    QCOMPARE(plan.count(), count);
    // The row without --rules gives an empty text, which readSiteRule reads as all of ASCII
    // printable with no limits.
    const qsizetype rules = arguments.indexOf("--rules");
    SiteRule rule = readSiteRule(rules >= 0 ? arguments[rules + 1] : QString());
    // readSiteRule sees only the rules text, so a limit given as an option is put in by hand.
    if (arguments.contains("--max-repeat"))
        rule.maxConsecutive = arguments[arguments.indexOf("--max-repeat") + 1].toInt();
    for (int i = 0; i < 20; ++i) {
        const QString password = QString::fromStdString(drawOne(plan));
        // Each row has one fixed length, so every draw must fill the longest size. The cast is
        // there because QCOMPARE wants the same type on both sides.
        QCOMPARE(password.size(), qsizetype(plan.longest()));
        const QString broken = breach(password, rule);
        QVERIFY2(broken.isEmpty(), qPrintable(password + ": " + broken));
    }
}

// Runs on a core application, as nothing here opens a window. The moc output is included after it
// because a class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestPolicy)
#include "tst_policy.moc"
