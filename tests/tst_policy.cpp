#include "cli/CliOptions.h"
#include "policy/PolicyPlan.h"
#include "random/RandomSource.h"
#include "policy/PasswordRules.h"
#include "policy/PolicyError.h"

#include "ChiSquare.h"
#include "CliArguments.h"

#include <QtTest>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using velmora::BigNumber;
using velmora::PasswordRules;
using velmora::PolicyError;
using velmora::RandomSource;
using velmora::cli::CliOptions;
using velmora::PolicyPlan;

// What a valid password is, written out by hand for the brute force to apply.
using Validity = bool (*)(const std::string &);
Q_DECLARE_METATYPE(Validity)

namespace {

PolicyPlan planFor(const QStringList &arguments)
{
    const CliOptions options = parseArguments(arguments);
    return PolicyPlan::fromOptions(options.policy, options.sets, options.length);
}

std::string drawOne(PolicyPlan &plan)
{
    std::string out(plan.longest(), '\0');
    out.resize(plan.draw(RandomSource::instance(), out));
    return out;
}

bool onlyFrom(const std::string &password, std::string_view allowed)
{
    return password.find_first_not_of(allowed) == std::string::npos;
}

long countOf(const std::string &password, std::string_view set)
{
    return std::count_if(password.begin(), password.end(),
                         [&](char c) { return set.find(c) != std::string_view::npos; });
}

int longestRun(const std::string &password)
{
    int longest = 0;
    for (std::size_t i = 0, run = 0; i < password.size(); ++i) {
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        longest = std::max(longest, static_cast<int>(run));
    }
    return longest;
}

// Every string of `length` characters over `universe` that `valid` accepts.
long bruteForceCount(const std::string &universe, int length, Validity valid)
{
    std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
    std::string candidate(static_cast<std::size_t>(length), universe[0]);
    long count = 0;
    for (;;) {
        count += valid(candidate) ? 1 : 0;
        std::size_t i = 0;
        for (; i < digits.size(); ++i) {
            if (++digits[i] < universe.size()) {
                candidate[i] = universe[digits[i]];
                break;
            }
            digits[i] = 0;
            candidate[i] = universe[0];
        }
        if (i == digits.size())
            return count;
    }
}

} // namespace

class TestPolicy : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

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
    void bitsPicksTheShortestLength();
};

void TestPolicy::cleanup()
{
    RandomSource::instance().useLiveStream();
}

void TestPolicy::countsMatchBruteForce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("universe");
    QTest::addColumn<int>("length");
    QTest::addColumn<Validity>("valid");

    QTest::addRow("each: digits and two symbols")
        << QStringList{"-d", "--symbols-from", "!@", "--each", "-L", "4"} << "0123456789!@#a" << 4
        << Validity([](const std::string &p) {
               return onlyFrom(p, "0123456789!@") && countOf(p, "0123456789") >= 1 &&
                      countOf(p, "!@") >= 1;
           });
    QTest::addRow("minimums over letters and excluded digits")
        << QStringList{"-l", "-d", "--exclude", "cdefghijklmnopqrstuvwxyz23456789", "--min-digits",
                       "2", "--min-lower", "1", "-L", "5"}
        << "ab01c2" << 5 << Validity([](const std::string &p) {
               return onlyFrom(p, "ab01") && countOf(p, "01") >= 2 && countOf(p, "ab") >= 1;
           });
    QTest::addRow("no look-alikes with each")
        << QStringList{"-u", "-d", "--no-lookalikes", "--exclude", "BCDEFGHJKMNPQRSTUVWXYZ3456789",
                       "--each", "-L", "4"}
        << "AILO0123" << 4 << Validity([](const std::string &p) {
               return onlyFrom(p, "AL2") && countOf(p, "AL") >= 1 && countOf(p, "2") >= 1;
           });
    QTest::addRow("no digit twice in a row")
        << QStringList{"-d", "-L", "3", "--max-repeat", "1"} << "0123456789" << 3
        << Validity([](const std::string &p) { return longestRun(p) <= 1; });
    QTest::addRow("repeat limit with each")
        << QStringList{"-d", "--exclude", "23456789", "--symbols-from", "!", "--each",
                       "--max-repeat", "2", "-L", "6"}
        << "01!2" << 6 << Validity([](const std::string &p) {
               return onlyFrom(p, "01!") && countOf(p, "01") >= 1 && countOf(p, "!") >= 1 &&
                      longestRun(p) <= 2;
           });
    QTest::addRow("a minimum of two with no repeats")
        << QStringList{"-d", "--exclude", "23456789", "--symbols-from", "#", "--min-symbols", "2",
                       "--max-repeat", "1", "-L", "5"}
        << "01#" << 5 << Validity([](const std::string &p) {
               return countOf(p, "#") >= 2 && longestRun(p) <= 1;
           });
    QTest::addRow("rules with overlapping required classes")
        << QStringList{"--rules", "required: [ab1]; required: digit; allowed: [c]", "--exclude",
                       "3456789", "-L", "4"}
        << "abc0123d" << 4 << Validity([](const std::string &p) {
               return onlyFrom(p, "abc012") && countOf(p, "ab1") >= 1 && countOf(p, "012") >= 1;
           });
    QTest::addRow("rules' max-consecutive tighter than --max-repeat")
        << QStringList{"--rules", "allowed: [xy]; required: [z]; max-consecutive: 2",
                       "--max-repeat", "3", "-L", "6"}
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
    QVERIFY(expected > 0);
    QCOMPARE(plan.count(), BigNumber(expected));

    // And whatever is drawn is one of those counted.
    for (int i = 0; i < 200; ++i) {
        const std::string password = drawOne(plan);
        QCOMPARE(int(password.size()), length);
        QVERIFY2(valid(password), password.c_str());
    }
}

void TestPolicy::drawsAreUniformOverTheValidPasswords_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("drawsPerPassword");

    // With two sets and --each, placing one of each and shuffling favours the passwords with
    // two of each kind from length 4 on.
    QTest::addRow("each: two digits and two symbols, length 4")
        << QStringList{"-d", "--exclude", "23456789", "--symbols-from", "!@", "--each", "-L", "4"}
        << 200;
    QTest::addRow("all 810 three-digit passwords with no digit twice in a row")
        << QStringList{"-d", "-L", "3", "--max-repeat", "1"} << 60;
    QTest::addRow("rules: a required class that shares a character with another")
        << QStringList{"--rules", "required: [ab1]; required: digit; allowed: [c]", "--exclude",
                       "3456789", "-L", "3"}
        << 150;
}

void TestPolicy::drawsAreUniformOverTheValidPasswords()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, drawsPerPassword);

    PolicyPlan plan = planFor(arguments);
    const double cells = plan.count().convert_to<double>();
    const long draws = long(cells) * drawsPerPassword;
    std::map<std::string, long> seen;
    for (long i = 0; i < draws; ++i)
        ++seen[drawOne(plan)];
    QCOMPARE(double(seen.size()), cells);
    const double chiSquare = chiSquareAgainstEven(seen, draws, cells);
    const double limit = chiSquareLimitAtOneInAMillion(cells - 1);
    QVERIFY2(chiSquare < limit,
             qPrintable(QStringLiteral("chi-square %1 exceeds %2").arg(chiSquare).arg(limit)));
}

void TestPolicy::placeThenShuffleFailsTheSameStatistic()
{
    // The generator the test above must catch: one digit, one symbol, two of either, shuffled.
    RandomSource &random = RandomSource::instance();
    const std::string digits = "01", symbols = "!@", all = digits + symbols;
    const long cells = 4 * 4 * 4 * 4 - 2 * 2 * 2 * 2 * 2;
    const long draws = cells * 200;
    std::map<std::string, long> seen;
    for (long i = 0; i < draws; ++i) {
        std::string p{digits[random.drawBelow(2)], symbols[random.drawBelow(2)],
                      all[random.drawBelow(4)], all[random.drawBelow(4)]};
        for (std::uint32_t j = 3; j > 0; --j)
            std::swap(p[j], p[random.drawBelow(j + 1)]);
        ++seen[p];
    }
    QCOMPARE(long(seen.size()), cells);
    const double chiSquare = chiSquareAgainstEven(seen, draws, double(cells));
    QVERIFY2(chiSquare > chiSquareLimitAtOneInAMillion(double(cells - 1)),
             qPrintable(QStringLiteral("chi-square %1").arg(chiSquare)));
}

void TestPolicy::twoDigitShareMatchesTheExactCount()
{
    // Digits and all 32 symbols, one of each at least, length 4: of the 2,053,120 passwords,
    // 614,400 have two digits (0.299); place-then-shuffle gives them 0.363.
    PolicyPlan plan = planFor({"-d", "-s", "--each", "-L", "4"});
    QCOMPARE(plan.count(), BigNumber(2053120));
    const double share = 614400.0 / 2053120.0;
    const long draws = 20000;
    long twoDigits = 0;
    for (long i = 0; i < draws; ++i)
        twoDigits += countOf(drawOne(plan), "0123456789") == 2 ? 1 : 0;
    // |z| > 4.89 happens once in a million runs of a fair draw; the shuffle lands near 20.
    const double z =
        (double(twoDigits) - share * draws) / std::sqrt(draws * share * (1 - share));
    QVERIFY2(std::abs(z) < 4.89, qPrintable(QStringLiteral("z = %1").arg(z)));
}

void TestPolicy::passphraseCountsUseTheWordsActuallyUsed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("count");

    QTest::addRow("hyphen: the four hyphenated words are left out")
        << QStringList{"--words", "1"} << "7772";
    QTest::addRow("space: every word")
        << QStringList{"--words", "2", "--separator", " "} << "60466176";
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

void TestPolicy::wordListFilesAreChecked_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::addRow("a repeated word") << QByteArray("apple\r\npear\r\napple\r\n")
                                     << "word list %1 line 3 repeats \"apple\" from line 1";
    QTest::addRow("an empty line") << QByteArray("apple\n\npear\n") << "word list %1 line 2 is empty";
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
    list.close();
    try {
        planFor({"--wordlist", list.fileName(), "--words", "3"});
        QFAIL("the word list was accepted");
    } catch (const PolicyError &error) {
        const QString expected =
            message.contains("%1") ? message.arg(list.fileName()) : message;
        QCOMPARE(QString::fromUtf8(error.what()), expected);
    }
}

void TestPolicy::rulesAreParsed_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("maxConsecutive");

    const QString digits = "0123456789", upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                  lower = "abcdefghijklmnopqrstuvwxyz";
    QString printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += QChar(c);

    QTest::addRow("nothing named: all of ASCII printable")
        << "minlength: 8; maxlength: 64" << printable << QStringList{} << 8 << 64 << -1;
    QTest::addRow("required classes are allowed too, names in any case")
        << "Required: UPPER; required: digit; allowed: lower; max-consecutive: 3"
        << digits + upper + lower << QStringList{upper, digits} << 1 << -1 << 3;
    QTest::addRow("a comma joins classes into one requirement")
        << "required: digit, [!@]" << "!0123456789@" << QStringList{"!0123456789@"} << 1 << -1
        << -1;
    QTest::addRow("special: the class's 30 symbols and the space")
        << "allowed: special" << " !\"#$%&'()*+,-.:;<=>?@[]^_`{|}~" << QStringList{} << 1 << -1
        << -1;
    QTest::addRow("custom class: ] first, ; and , inside, no ranges")
        << "allowed: []a-c;,]" << ",-;]ac" << QStringList{} << 1 << -1 << -1;
    QTest::addRow("repeated limits: the strictest wins")
        << "minlength: 6; minlength: 10; maxlength: 30; maxlength: 20; max-consecutive: 4; "
           "max-consecutive: 2;;"
        << printable << QStringList{} << 10 << 20 << 2;
}

void TestPolicy::rulesAreParsed()
{
    QFETCH(QString, rules);
    QFETCH(QString, allowed);
    QFETCH(QStringList, required);
    QFETCH(int, minLength);
    QFETCH(int, maxLength);
    QFETCH(int, maxConsecutive);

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
}

void TestPolicy::malformedRulesAreExplained_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("message");

    QTest::addRow("unicode") << "required: unicode"
                             << "the class \"unicode\" is not supported: velmora-cli makes ASCII "
                                "passwords; name the classes the site allows instead";
    QTest::addRow("unknown rule") << "minlenght: 8" << "unknown rule \"minlenght\"";
    QTest::addRow("unknown class") << "allowed: letters" << "unknown character class \"letters\"";
    QTest::addRow("no colon") << "minlength 8" << "\"minlength\" needs a colon and a value";
    QTest::addRow("not a number") << "maxlength: many"
                                  << "\"maxlength\" needs a whole number of at least 1";
    QTest::addRow("zero repeats") << "max-consecutive: 0"
                                  << "\"max-consecutive\" needs a whole number of at least 1";
    QTest::addRow("empty class list") << "required: ;"
                                      << "\"required\" needs at least one class";
    QTest::addRow("unclosed custom class")
        << "allowed: [abc" << "a custom class \"[...\" is not closed with \"]\"";
    QTest::addRow("two values without a semicolon")
        << "minlength: 8 maxlength: 9"
        << "expected \";\" after the value of \"minlength\", found \"maxlength: 9\"";
    QTest::addRow("lengths the wrong way round")
        << "minlength: 12; maxlength: 8" << "minlength 12 is greater than maxlength 8";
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

void TestPolicy::bitsPicksTheShortestLength()
{
    // 94^10 = 2^65.5 and 94^9 = 2^59.0; with --each the count at 10 is smaller but still
    // above 2^64 (2^65.4).
    PolicyPlan plan = planFor({"--bits", "64", "--each"});
    QCOMPARE(plan.longest(), std::size_t(10));
    QVERIFY(plan.count() >= BigNumber(1) << 64);
    // The rules' lengths bound the search.
    PolicyPlan rules = planFor({"--rules", "minlength: 12; required: digit", "--bits", "20"});
    QCOMPARE(rules.longest(), std::size_t(12));
}

QTEST_GUILESS_MAIN(TestPolicy)
#include "tst_policy.moc"
