// Each of the password engine's methods on its own, against every string of a small alphabet:
// what it counts, and what it numbers or draws.
#include "policy/ClusterStrings.h"
#include "policy/Composition.h"
#include "policy/InclusionExclusion.h"
#include "policy/PolicyError.h"
#include "policy/PositionTable.h"
#include "policy/Requirements.h"
#include "policy/RunCounts.h"
#include "random/PasswordKey.h"
#include "random/RandomSource.h"

#include "LongestRun.h"

#include <QtTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using velmora::BigNumber;
using velmora::CharacterPolicy;
using velmora::Requirements;

// QVariant has to know the type before addColumn and QFETCH can carry a policy. The macro
// specialises a Qt template, so it stands outside any namespace.
Q_DECLARE_METATYPE(velmora::CharacterPolicy)

namespace {

// Every string of `length` characters over `alphabet`.
std::vector<std::string> allStrings(const std::string &alphabet, int length)
{
    // Starting from the one empty string, each pass multiplies the number of strings by the size
    // of the alphabet, and length 0 returns just the empty string. The cost is size to the power
    // of length: the largest case here, 8 characters at length 7, makes 2,097,152 strings, so new
    // cases should stay small.
    std::vector<std::string> strings{""};
    for (int position = 0; position < length; ++position) {
        std::vector<std::string> longer;
        for (const std::string &prefix : strings)
            for (char c : alphabet)
                longer.push_back(prefix + c);
        strings = std::move(longer);
    }
    return strings;
}

// The policy read literally, with nothing of the engine's reduction.
bool meetsRequirements(const CharacterPolicy &policy, const std::string &s)
{
    // Each requirement counts over the whole string by itself, so a character shared by two sets
    // counts towards both: "b" alone meets {"ab", 1} and {"bc", 1}. A minimum of zero always
    // holds, and so does an empty list of requirements.
    return std::all_of(policy.requirements.begin(), policy.requirements.end(),
                       [&](const CharacterPolicy::Requirement &requirement) {
                           const auto found = std::count_if(s.begin(), s.end(), [&](char c) {
                               return requirement.characters.find(c) != std::string::npos;
                           });
                           return found >= requirement.minimum;
                       });
}

// A maxRepeat of 0 means no limit, not a limit of zero.
bool keepsRuns(const CharacterPolicy &policy, const std::string &s)
{
    return policy.maxRepeat == 0 || longestRun(s) <= policy.maxRepeat;
}

// Gives the reference answer the engine is compared with. The set loses nothing as long as the
// alphabet has no repeated character, since allStrings then makes each string once.
template <typename Valid>
std::set<std::string> bruteForce(const std::string &alphabet, int length, Valid valid)
{
    std::set<std::string> kept;
    for (const std::string &s : allStrings(alphabet, length))
        if (valid(s))
            kept.insert(s);
    return kept;
}

// Every rank below `count` turned into its string: a numbering is right when these are the
// valid strings, each once.
template <typename Unrank>
std::multiset<std::string> everyRank(const BigNumber &count, int length, Unrank unrank)
{
    // A multiset keeps a second copy when two ranks give the same string; a plain set would hide
    // that duplicate.
    std::multiset<std::string> numbered;
    for (BigNumber rank = 0; rank < count; ++rank) {
        // The string is sized beforehand because its size is the only way the unrank calls learn
        // the length.
        std::string out(static_cast<std::size_t>(length), '\0');
        unrank(rank, out);
        numbered.insert(out);
    }
    return numbered;
}

// Gives the brute-force strings the same type as the numbered ones, each with a multiplicity of
// one, so that a single comparison finds missing, extra and repeated strings.
std::multiset<std::string> asMultiset(const std::set<std::string> &strings)
{
    return {strings.begin(), strings.end()};
}

// Makes one class with a minimum of one from each of the first `count` characters. Those after
// them stay in the alphabet without a requirement, and no repeat limit is set. `count` must not
// exceed the alphabet's size.
CharacterPolicy oneLetterClasses(const std::string &alphabet, std::size_t count)
{
    CharacterPolicy policy{alphabet, {}, 0};
    for (std::size_t i = 0; i < count; ++i)
        policy.requirements.push_back({alphabet.substr(i, 1), 1});
    return policy;
}

// The range from '!' to '~' holds 94 ASCII characters; the space is left out.
std::string printable()
{
    std::string alphabet;
    for (char c = '!'; c <= '~'; ++c)
        alphabet += c;
    return alphabet;
}

// Each pair shares a character with the next, as in "ab", "bc", "cd", so n pairs span n + 1
// characters and are all linked by overlaps.
CharacterPolicy chainOfPairs(std::size_t pairs)
{
    const std::string alphabet = printable();
    CharacterPolicy policy{alphabet, {}, 0};
    for (std::size_t i = 0; i < pairs; ++i)
        policy.requirements.push_back({alphabet.substr(i, 2), 1});
    return policy;
}

} // namespace

class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void requirementsAreReduced_data();
    void requirementsAreReduced();
    void requirementsBeyondTheMethodsAreRefused_data();
    void requirementsBeyondTheMethodsAreRefused();
    void inclusionExclusionMatchesBruteForce_data();
    void inclusionExclusionMatchesBruteForce();
    void runCountsNumberEveryStringWithinTheLimit_data();
    void runCountsNumberEveryStringWithinTheLimit();
    void clusterStringsNumberEveryValidString_data();
    void clusterStringsNumberEveryValidString();
    void positionTableNumbersEveryValidPassword_data();
    void positionTableNumbersEveryValidPassword();
    void compositionDrawsEveryValidStringAndNoOther_data();
    void compositionDrawsEveryValidStringAndNoOther();
};

void TestEngine::requirementsAreReduced_data()
{
    QTest::addColumn<CharacterPolicy>("policy");
    QTest::addColumn<QList<int>>("minimums");
    QTest::addColumn<int>("parts"); // -1: they do not fall into parts
    QTest::addColumn<int>("clusters");
    QTest::addColumn<QString>("others");

    // With its requirement dropped, "a" falls among the others beside "c".
    QTest::addRow("a minimum of zero says nothing")
        << CharacterPolicy{"abc", {{"a", 0}, {"b", 1}}, 0} << QList<int>{1} << 1 << 0 << "ac";
    // The order of characters within a set does not matter, and the larger of 1 and 3 is kept.
    QTest::addRow("the same set twice needs the larger minimum")
        << CharacterPolicy{"abc", {{"ab", 1}, {"ba", 3}}, 0} << QList<int>{3} << 1 << 0 << "c";
    // Two of "a" already supply one of "ab", so the second requirement goes and "b" is left free.
    QTest::addRow("a subset with a minimum as large implies its superset")
        << CharacterPolicy{"abc", {{"a", 2}, {"ab", 1}}, 0} << QList<int>{2} << 1 << 0 << "bc";
    // Without the "x" the first set is just "a", the same as the second, and the two merge.
    QTest::addRow("characters outside the alphabet are no part of a set")
        << CharacterPolicy{"abc", {{"ax", 1}, {"a", 1}}, 0} << QList<int>{1} << 1 << 0 << "bc";
    // "ab" and "bc" share "b" and form one cluster, while "e" is a part of its own: two parts, one
    // of them a cluster. The cluster still keeps both its requirements, hence three minimums.
    QTest::addRow("overlapping minimums of one join into a cluster")
        << CharacterPolicy{"abcde", {{"ab", 1}, {"bc", 1}, {"e", 1}}, 0} << QList<int>{1, 1, 1}
        << 2 << 1 << "d";
    QTest::addRow("an overlap with a minimum above one")
        << CharacterPolicy{"abc", {{"ab", 2}, {"bc", 1}}, 0} << QList<int>{2, 1} << -1 << 0 << "";
    QTest::addRow("a minimum above one under a repeat limit")
        << CharacterPolicy{"abc", {{"a", 2}}, 1} << QList<int>{2} << -1 << 0 << "bc";
    // The 94 printable characters less 63 required ones leave 31 others. The 64 classes refused
    // further down are the first number past this limit.
    QTest::addRow("63 classes, as many as there are bits for")
        << oneLetterClasses(printable(), 63) << QList<int>(63, 1) << 63 << 0
        << QString::fromStdString(printable().substr(63));
}

void TestEngine::requirementsAreReduced()
{
    QFETCH(CharacterPolicy, policy);
    QFETCH(QList<int>, minimums);
    QFETCH(int, parts);
    QFETCH(int, clusters);
    QFETCH(QString, others);

    const Requirements requirements(policy);
    QCOMPARE(QList<int>(requirements.minimums.begin(), requirements.minimums.end()), minimums);
    QCOMPARE(requirements.inParts, parts >= 0);
    // Requirements that do not fall into parts must leave the list empty, so the marker -1 is read
    // as zero here.
    QCOMPARE(int(requirements.parts.size()), std::max(parts, 0));
    QCOMPARE(int(requirements.clusters.size()), clusters);
    QCOMPARE(QString::fromStdString(requirements.others), others);
    // Every character is in exactly one group, and a group's characters meet the same
    // requirements.
    std::string grouped;
    for (const Requirements::Group &group : requirements.groups)
        for (char c : group.characters) {
            grouped += c;
            // The table is indexed by byte value; without the cast a negative char would index
            // before its start.
            QCOMPARE(requirements.requirementsOf[static_cast<unsigned char>(c)],
                     group.memberships);
        }
    std::sort(grouped.begin(), grouped.end());
    std::string alphabet = policy.alphabet;
    std::sort(alphabet.begin(), alphabet.end());
    // Comparing sorted text catches a character that is missing, foreign or in two groups.
    // Characters without any requirement need a group too, or the alphabet would not be complete.
    QCOMPARE(grouped, alphabet);
}

void TestEngine::requirementsBeyondTheMethodsAreRefused_data()
{
    QTest::addColumn<CharacterPolicy>("policy");
    QTest::addColumn<QString>("reason");

    QTest::addRow("64 classes")
        << oneLetterClasses(printable(), 64)
        << "more than 63 different required classes are not supported";
    // 25 classes are well below the limit of 63, so it is their overlapping that has to be
    // refused, and with a different message.
    QTest::addRow("25 classes overlapping in a chain")
        << chainOfPairs(25)
        << "the required classes overlap in too many ways to count exactly; ask for fewer "
           "classes that share characters";
}

void TestEngine::requirementsBeyondTheMethodsAreRefused()
{
    QFETCH(CharacterPolicy, policy);
    QFETCH(QString, reason);

    try {
        const Requirements requirements(policy);
        // Reached only when the constructor does not throw. An exception of another type is not
        // caught here and fails the test as well.
        QFAIL("the requirements were accepted");
    } catch (const velmora::PolicyError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), reason);
    }
}

void TestEngine::inclusionExclusionMatchesBruteForce_data()
{
    QTest::addColumn<CharacterPolicy>("policy");
    QTest::addColumn<int>("length");

    // By hand: 4^5 = 1024 strings, less 3^5 = 243 without "a", less 2^5 = 32 without "b" or "c",
    // plus the 1 string "ddddd" taken away twice, leaves 750.
    QTest::addRow("minimums of one on sets apart")
        << CharacterPolicy{"abcd", {{"a", 1}, {"bc", 1}}, 0} << 5;
    QTest::addRow("minimums above one") << CharacterPolicy{"abcde", {{"ab", 2}, {"c", 3}}, 0} << 6;
    // The minimums add up to 5, so no string of 4 can meet them and the count must be zero.
    QTest::addRow("too short for the minimums")
        << CharacterPolicy{"abcde", {{"ab", 2}, {"c", 3}}, 0} << 4;
    QTest::addRow("a cluster, a set and the others")
        << CharacterPolicy{"abcdefg", {{"ab", 1}, {"bc", 1}, {"cd", 1}, {"f", 1}}, 0} << 5;
    QTest::addRow("a cluster and a set above one")
        << CharacterPolicy{"abcdef", {{"ab", 1}, {"bc", 1}, {"f", 2}}, 0} << 5;
    QTest::addRow("a cluster under a repeat limit")
        << CharacterPolicy{"abcdef", {{"ab", 1}, {"bc", 1}, {"cd", 1}, {"f", 1}}, 1} << 5;
    QTest::addRow("a set under a repeat limit of two")
        << CharacterPolicy{"abc", {{"a", 1}}, 2} << 8;
    QTest::addRow("a repeat limit alone") << CharacterPolicy{"ab", {}, 3} << 9;
    QTest::addRow("the empty password") << CharacterPolicy{"ab", {{"a", 1}}, 0} << 0;
}

void TestEngine::inclusionExclusionMatchesBruteForce()
{
    QFETCH(CharacterPolicy, policy);
    QFETCH(int, length);

    // The result of `of` has to be tested before use. Every policy in the data is one this method
    // is expected to accept.
    const auto counting = velmora::InclusionExclusion::of(Requirements(policy));
    QVERIFY(counting);
    const auto ignoringRuns = bruteForce(policy.alphabet, length, [&](const std::string &s) {
        return meetsRequirements(policy, s);
    });
    // This count has to leave the repeat limit out even when the policy sets one, so the reference
    // set tests the requirements alone. The count with the limit follows separately.
    QCOMPARE(counting->countIgnoringRuns(length), BigNumber(ignoringRuns.size()));
    if (policy.maxRepeat == 0)
        return;
    velmora::RunCounts runs(policy.maxRepeat);
    const auto withinRuns = bruteForce(policy.alphabet, length, [&](const std::string &s) {
        return meetsRequirements(policy, s) && keepsRuns(policy, s);
    });
    QCOMPARE(counting->countWithinRuns(length, runs), BigNumber(withinRuns.size()));
}

void TestEngine::runCountsNumberEveryStringWithinTheLimit_data()
{
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<int>("maxRepeat");
    QTest::addColumn<int>("length");

    // The first character is any of 3 and each later one any of the 2 that differ from its
    // neighbour: 3 * 2^5 = 96 strings.
    QTest::addRow("none twice in a row") << "abc" << 1 << 6;
    QTest::addRow("at most twice in a row") << "abc" << 2 << 7;
    // No run in 5 characters can pass 9, so all 2^5 = 32 strings count.
    QTest::addRow("a limit longer than the string") << "ab" << 9 << 5;
    // The only string, "aaa", has a run of 3, so the count is zero and even rank 0 must be
    // refused.
    QTest::addRow("one character, past its limit") << "a" << 2 << 3;
    QTest::addRow("the empty string") << "ab" << 1 << 0;
}

void TestEngine::runCountsNumberEveryStringWithinTheLimit()
{
    QFETCH(QString, alphabet);
    QFETCH(int, maxRepeat);
    QFETCH(int, length);

    const std::string characters = alphabet.toStdString();
    velmora::RunCounts runs(maxRepeat);
    const auto valid = bruteForce(characters, length, [&](const std::string &s) {
        return longestRun(s) <= maxRepeat;
    });
    const BigNumber count = runs.count(characters.size(), length);
    QCOMPARE(count, BigNumber(valid.size()));
    QCOMPARE(everyRank(count, length,
                       [&](const BigNumber &rank, std::string &out) {
                           runs.unrank(characters, rank, out);
                       }),
             asMultiset(valid));
    std::string out(static_cast<std::size_t>(length), '\0');
    // Ranks run from 0 to count - 1, so `count` itself is the first one out of range. The empty
    // string is left out of this check.
    if (length > 0)
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, runs.unrank(characters, count, out));
}

void TestEngine::clusterStringsNumberEveryValidString_data()
{
    QTest::addColumn<CharacterPolicy>("policy");
    QTest::addColumn<int>("length");

    QTest::addRow("a chain of three pairs")
        << CharacterPolicy{"abcd", {{"ab", 1}, {"bc", 1}, {"cd", 1}}, 0} << 4;
    // Any two different letters meet all three pairs, so only "aaa", "bbb" and "ccc" fail: 27 - 3
    // = 24.
    QTest::addRow("a triangle") << CharacterPolicy{"abc", {{"ab", 1}, {"bc", 1}, {"ac", 1}}, 0}
                                << 3;
    // One "a" meets all three sets at once, which gives 625 - 256 = 369 strings. Without it a
    // string needs "b", "c" and one of "d" or "e", which adds 96, for 465 in all.
    QTest::addRow("a star around one shared character")
        << CharacterPolicy{"abcde", {{"ab", 1}, {"ac", 1}, {"ade", 1}}, 0} << 4;
}

void TestEngine::clusterStringsNumberEveryValidString()
{
    QFETCH(CharacterPolicy, policy);
    QFETCH(int, length);

    const Requirements requirements(policy);
    // The cluster must also cover the whole alphabet, because the brute force below runs over the
    // policy's alphabet and not the cluster's characters. A new case may have no character without
    // a requirement.
    QCOMPARE(int(requirements.clusters.size()), 1);
    velmora::ClusterStrings cluster(requirements.clusters.front());
    const auto n = static_cast<std::size_t>(length);
    // One preparation for the full length comes first and then has to answer for every shorter
    // length too. Length 0 must give zero, as an empty string meets no minimum of one.
    cluster.prepare(n);
    for (int shorter = 0; shorter <= length; ++shorter)
        QCOMPARE(cluster.valid(static_cast<std::size_t>(shorter)),
                 BigNumber(bruteForce(policy.alphabet, shorter, [&](const std::string &s) {
                               return meetsRequirements(policy, s);
                           }).size()));
    const auto valid = bruteForce(policy.alphabet, length, [&](const std::string &s) {
        return meetsRequirements(policy, s);
    });
    QCOMPARE(everyRank(cluster.valid(n), length,
                       [&](const BigNumber &rank, std::string &out) { cluster.unrank(rank, out); }),
             asMultiset(valid));
}

void TestEngine::positionTableNumbersEveryValidPassword_data()
{
    QTest::addColumn<CharacterPolicy>("policy");
    QTest::addColumn<int>("length");

    // This case and the next have the two shapes that requirementsAreReduced expects not to fall
    // into parts, so the table has to number them without any.
    QTest::addRow("a minimum above one under a repeat limit")
        << CharacterPolicy{"ab#", {{"#", 2}}, 1} << 6;
    QTest::addRow("overlapping sets with minimums above one")
        << CharacterPolicy{"abcd", {{"ab", 2}, {"bc", 2}}, 0} << 5;
    QTest::addRow("two minimums, a repeat limit of two")
        << CharacterPolicy{"abc", {{"a", 2}, {"b", 1}}, 2} << 6;
    // With nothing to restrict it, the table must number all 3^4 = 81 strings.
    QTest::addRow("no requirement") << CharacterPolicy{"abc", {}, 0} << 4;
}

void TestEngine::positionTableNumbersEveryValidPassword()
{
    QFETCH(CharacterPolicy, policy);
    QFETCH(int, length);

    velmora::PositionTable table{Requirements(policy)};
    // The table is asked whether it can take the length before it counts or numbers anything.
    QVERIFY(table.fits(length));
    const auto valid = bruteForce(policy.alphabet, length, [&](const std::string &s) {
        return meetsRequirements(policy, s) && keepsRuns(policy, s);
    });
    const BigNumber count = table.count(length);
    QCOMPARE(count, BigNumber(valid.size()));
    QCOMPARE(everyRank(count, length,
                       [&](const BigNumber &rank, std::string &out) { table.unrank(rank, out); }),
             asMultiset(valid));
    std::string out(static_cast<std::size_t>(length), '\0');
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, table.unrank(count, out));
}

void TestEngine::compositionDrawsEveryValidStringAndNoOther_data()
{
    QTest::addColumn<CharacterPolicy>("policy");
    QTest::addColumn<int>("length");

    // Sets only, up to six: the table by subsets of the sets.
    QTest::addRow("sets above one and the others")
        << CharacterPolicy{"abc#", {{"#", 2}, {"a", 1}}, 0} << 4;
    // A cluster, or more than six parts: the table by sums over each part.
    QTest::addRow("a cluster and the others")
        << CharacterPolicy{"abcde", {{"ab", 1}, {"bc", 1}}, 0} << 3;
    // Seven classes in seven places leave no room for "h": the valid strings are the 7! = 5040
    // orders of "abcdefg", and the loop makes 151,200 draws.
    QTest::addRow("seven sets") << oneLetterClasses("abcdefgh", 7) << 7;
    // Runs are no concern of the composition.
    QTest::addRow("a repeat limit set aside") << CharacterPolicy{"ab", {{"a", 1}}, 1} << 3;
}

void TestEngine::compositionDrawsEveryValidStringAndNoOther()
{
    QFETCH(CharacterPolicy, policy);
    QFETCH(int, length);

    const Requirements requirements(policy);
    QVERIFY(requirements.inParts);
    velmora::Composition composition(requirements);
    // Prepared once for this length, ahead of all the draws.
    composition.prepare(length);
    const auto valid = bruteForce(policy.alphabet, length, [&](const std::string &s) {
        return meetsRequirements(policy, s);
    });
    // At 30 draws a string, one is missed with a chance of about e^-30 each.
    velmora::RandomSource &random = velmora::RandomSource::instance();
    std::set<std::string> seen;
    std::string out(static_cast<std::size_t>(length), '\0');
    for (std::size_t i = 0; i < 30 * valid.size(); ++i) {
        // A new key is made for each draw. It is named so that it lives to the end of the pass; an
        // unnamed temporary would be gone before the draw.
        const velmora::PasswordKey key(random);
        composition.draw(random, out);
        // A string outside the valid set fails at once and is shown in the message; strings never
        // drawn show up in the final comparison.
        QVERIFY2(valid.count(out) == 1, out.c_str());
        seen.insert(out);
    }
    QCOMPARE(seen, valid);
}

// No widget is used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
