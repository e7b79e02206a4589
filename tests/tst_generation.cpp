/*
 * Checks password generation without a window: the pool a choice of sets gives, the way random
 * bytes become characters, the seeding of the source, and the strength figure. Randomness is fixed
 * in two ways. QueuedBytes feeds a source listed bytes, so results can be worked out by hand;
 * constantBytes with stoppedClock makes seeding repeatable, so live sources can be compared. The
 * statistical tests use a source as it comes and leave room for chance.
 */
#include "generation/CharacterSets.h"
#include "generation/PasswordBuilder.h"
#include "generation/Strength.h"
#include "random/PasswordKey.h"
#include "random/QueuedBytes.h"
#include "random/RandomSource.h"

#include "ChiSquare.h"

#include <QtTest>

#include <map>
#include <set>
#include <vector>

using namespace velmora;

// addColumn and QFETCH carry CharacterSets through Qt's meta-type system. The macro has to stand
// outside every namespace, hence the qualified name.
Q_DECLARE_METATYPE(velmora::CharacterSets)

namespace {

// The switches are passed on by position, so this argument order must match the field order of
// CharacterSets.
CharacterSets sets(bool lower, bool upper, bool digits, bool symbols)
{
    return CharacterSets{lower, upper, digits, symbols};
}

// Lets data rows list bytes as plain numbers. The cast keeps the low eight bits, so values must
// stay within 0 to 255; 256 would become 0.
std::vector<unsigned char> bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> out;
    for (int v : values)
        out.push_back(static_cast<unsigned char>(v));
    return out;
}

// OS bytes that are always `value`, and a clock that never moves: a source made with them
// makes the same keys every time.
RandomSource::Entropy constantBytes(unsigned char value)
{
    // value is captured by copy, since the function runs after constantBytes has returned.
    return [value](std::span<unsigned char> out) { std::fill(out.begin(), out.end(), value); };
}

RandomSource::Clock stoppedClock()
{
    return [] { return std::uint64_t{42}; };
}

} // namespace

// The tests that draw make their own RandomSource and leave RandomSource::instance() alone, so
// nothing carries over between them and no cleanup is needed.
class TestGeneration : public QObject
{
    Q_OBJECT

private slots:
    void poolJoinsSetsInOrder_data();
    void poolJoinsSetsInOrder();
    void passwordDrawsOnlyAndAllOfThePool_data();
    void passwordDrawsOnlyAndAllOfThePool();
    void allCharactersEquallyLikely();
    void exactPasswordFromQueuedBytes_data();
    void exactPasswordFromQueuedBytes();
    void drawBelowRejectsBiasedValues_data();
    void drawBelowRejectsBiasedValues();
    void everyByteMapsAsItsRemainder();
    void bulkDrawsMatchSingleDraws_data();
    void bulkDrawsMatchSingleDraws();
    void queueRunningOutFailsLoudly();
    void reseedChangesStateWhenClockAndOsRepeat();
    void failingOsSourceYieldsNoPassword();
    void strengthIsLengthTimesLog2OfPool_data();
    void strengthIsLengthTimesLog2OfPool();
};

void TestGeneration::poolJoinsSetsInOrder_data()
{
    QTest::addColumn<CharacterSets>("switches");
    QTest::addColumn<QString>("pool");

    // Order matters as much as membership: a draw is an index into the joined string, so moving
    // one character would change the passwords expected in exactPasswordFromQueuedBytes.
    const QString lower = "abcdefghijklmnopqrstuvwxyz";
    const QString upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const QString digits = "0123456789";
    const QString symbols = "~`!@#$%^&*()_-+=|\\{[}]:;\"'<,>.?/";

    // Choosing no set gives an empty pool, not an error.
    QTest::addRow("none") << sets(false, false, false, false) << QString();
    QTest::addRow("lowercase") << sets(true, false, false, false) << lower;
    QTest::addRow("uppercase") << sets(false, true, false, false) << upper;
    QTest::addRow("digits") << sets(false, false, true, false) << digits;
    QTest::addRow("symbols in stored order") << sets(false, false, false, true) << symbols;
    QTest::addRow("lowercase and digits") << sets(true, false, true, false) << lower + digits;
    QTest::addRow("uppercase and symbols") << sets(false, true, false, true) << upper + symbols;
    QTest::addRow("all but lowercase")
        << sets(false, true, true, true) << upper + digits + symbols;
    QTest::addRow("all four") << sets(true, true, true, true)
                              << lower + upper + digits + symbols;
}

void TestGeneration::poolJoinsSetsInOrder()
{
    QFETCH(CharacterSets, switches);
    QFETCH(QString, pool);
    QCOMPARE(QString::fromLatin1(buildPool(switches)), pool);
}

void TestGeneration::passwordDrawsOnlyAndAllOfThePool_data()
{
    QTest::addColumn<CharacterSets>("switches");
    QTest::addColumn<int>("length");

    // Short rows check membership only; six digits could not cover a pool of ten.
    QTest::addRow("digits, shortest") << sets(false, false, true, false) << 6;
    QTest::addRow("symbols, longest") << sets(false, false, false, true) << 40;
    QTest::addRow("lowercase and digits, long") << sets(true, false, true, false) << 3000;
    // With 94 characters, a given one is missing from 3000 draws with probability (93/94)^3000,
    // about 1e-14.
    QTest::addRow("all four, long") << sets(true, true, true, true) << 3000;
}

void TestGeneration::passwordDrawsOnlyAndAllOfThePool()
{
    QFETCH(CharacterSets, switches);
    QFETCH(int, length);

    RandomSource source;
    const std::string pool = buildPool(switches);
    const std::string password = buildPassword(switches, length, source);
    QCOMPARE(password.size(), std::size_t(length));
    const std::set<char> allowed(pool.begin(), pool.end());
    const std::set<char> seen(password.begin(), password.end());
    for (char c : seen)
        QVERIFY2(allowed.count(c), qPrintable(QStringLiteral("'%1' is not in the pool").arg(c)));
    // A long password should cover the whole pool; missing any character by chance has a
    // probability below 1e-9 at these lengths.
    if (length >= 3000)
        QCOMPARE(seen, allowed);
}

void TestGeneration::allCharactersEquallyLikely()
{
    RandomSource source;
    const CharacterSets all;
    const std::string pool = buildPool(all);
    // 26 + 26 + 10 + 32 = 94, so a default CharacterSets has all four switches on.
    QCOMPARE(pool.size(), std::size_t(94));

    std::map<char, long> counts;
    const int passwords = 5000;
    const int length = 40;
    for (int i = 0; i < passwords; ++i)
        for (char c : buildPassword(all, length, source))
            ++counts[c];

    // 5000 * 40 = 200,000 characters over a pool of 94 give about 2,128 expected for each. counts
    // has no entry for a character that was never drawn; only pool still names it.
    const double chiSquare = chiSquareAgainstUniform(counts, pool);
    // 94 counts with a fixed total leave 93 degrees of freedom.
    const double limit = chiSquareLimitAtOneInAMillion(double(pool.size() - 1));
    QVERIFY2(chiSquare < limit,
             qPrintable(QStringLiteral("chi-square %1 exceeds %2").arg(chiSquare).arg(limit)));
}

void TestGeneration::exactPasswordFromQueuedBytes_data()
{
    QTest::addColumn<CharacterSets>("switches");
    QTest::addColumn<int>("length");
    QTest::addColumn<std::vector<unsigned char>>("queued");
    QTest::addColumn<QString>("password");

    // Digits: 256 % 10 = 6, so bytes 0..5 are rejected and byte b gives digit b % 10.
    QTest::addRow("digits")
        << sets(false, false, true, false) << 6 << bytes({6, 17, 255, 128, 9, 100})
        << "675890";
    QTest::addRow("digits skip biased bytes")
        << sets(false, false, true, false) << 6 << bytes({0, 5, 6, 1, 7, 2, 8, 3, 9, 4, 10, 11})
        << "678901";
    // All four: 256 % 94 = 68, so 67 is rejected; 68 and 162 give index 68 ('%', the seventh
    // symbol), 187 gives 93 (the last, '/'), 255 gives 67 ('$'), 100 gives 6 ('g').
    QTest::addRow("all four")
        << sets(true, true, true, true) << 6 << bytes({67, 68, 187, 162, 255, 255, 100})
        << "%/%$$g";
}

void TestGeneration::exactPasswordFromQueuedBytes()
{
    QFETCH(CharacterSets, switches);
    QFETCH(int, length);
    QFETCH(std::vector<unsigned char>, queued);
    QFETCH(QString, password);

    RandomSource source;
    // Declared after source, so it is destroyed first, while the source it feeds still exists.
    const QueuedBytes queue(source, queued);
    QCOMPARE(QString::fromLatin1(buildPassword(switches, length, source)), password);
}

void TestGeneration::drawBelowRejectsBiasedValues_data()
{
    QTest::addColumn<quint32>("bound");
    QTest::addColumn<std::vector<unsigned char>>("queued");
    QTest::addColumn<quint32>("value");

    // Bound 1 still uses up its byte although the result can only be 0: the second draw in the
    // test must find the queue empty.
    QTest::addRow("bound 1 always 0") << 1u << bytes({200}) << 0u;
    QTest::addRow("bound 256 takes any byte") << 256u << bytes({0}) << 0u;
    // 256 % 3 = 1, so byte 0 alone is rejected, and 4 % 3 = 1.
    QTest::addRow("bound 3 rejects byte 0") << 3u << bytes({0, 4}) << 1u;
    // Above one byte, four little-endian bytes make a word; 2^32 % 1000 = 296.
    QTest::addRow("bound 1000 rejects 295")
        << 1000u << bytes({0x27, 0x01, 0, 0, 0x10, 0x05, 0, 0}) << 296u;
    // 2^32 % (2^31 + 1) = 2^31 - 1, so nearly half of all words are rejected, the worst case for
    // any bound. The first word, 0x7FFFFFFE, is one too low. The second, 0x7FFFFFFF, is accepted
    // and, being below the bound, comes out unchanged.
    QTest::addRow("bound 2^31+1 rejects below 2^31-1")
        << 0x80000001u << bytes({0xFE, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}) << 0x7FFFFFFFu;
}

void TestGeneration::drawBelowRejectsBiasedValues()
{
    QFETCH(quint32, bound);
    QFETCH(std::vector<unsigned char>, queued);
    QFETCH(quint32, value);

    RandomSource source;
    const QueuedBytes queue(source, queued);
    QCOMPARE(source.drawBelow(bound), value);
    // Each row lists just enough bytes for one draw, so a second must fail. This also shows that
    // the first draw used up the whole queue, rejected bytes included.
    QVERIFY_THROWS_EXCEPTION(RandomSourceError, source.drawBelow(bound));
}

void TestGeneration::everyByteMapsAsItsRemainder()
{
    // Every bound a byte can serve, against every byte: the rejected low bytes give nothing,
    // each other byte gives its remainder.
    std::vector<unsigned char> everyByte(256);
    for (int b = 0; b < 256; ++b)
        everyByte[b] = static_cast<unsigned char>(b);
    for (quint32 bound = 1; bound <= 256; ++bound) {
        // Each bound uses up the queue, so the next one needs a new source and a full queue.
        RandomSource source;
        const QueuedBytes queue(source, everyByte);
        // Starts at the lowest byte that is not rejected. For bound 200 that is 56: the first draw
        // skips 0 to 55 and gives 56, byte 199 gives 199, byte 200 gives 0 and byte 255 gives 55.
        for (quint32 b = 256 % bound; b < 256; ++b) {
            const quint32 drawn = source.drawBelow(bound);
            if (drawn != b % bound)
                QFAIL(qPrintable(
                    QStringLiteral("byte %1 below %2 gave %3").arg(b).arg(bound).arg(drawn)));
        }
        QVERIFY_THROWS_EXCEPTION(RandomSourceError, source.drawBelow(bound));
    }
}

void TestGeneration::bulkDrawsMatchSingleDraws_data()
{
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<int>("length");
    QTest::newRow("94, across keystream refills") << QString::fromLatin1(buildPool(CharacterSets{}))
                                                  << 1000;
    QTest::newRow("10, most bytes rejected") << QStringLiteral("0123456789") << 300;
    QTest::newRow("one character") << QStringLiteral("x") << 5;
    QTest::newRow("256, nothing rejected") << QString() << 700;
}

void TestGeneration::bulkDrawsMatchSingleDraws()
{
    // fillFrom reads the live keystream its own way; on the same stream it must pick exactly
    // what one drawBelow per character picks.
    QFETCH(QString, alphabet);
    QFETCH(int, length);
    // toStdString writes UTF-8, which turns a character above 127 into two bytes. The pool of all
    // 256 byte values is therefore built below and not passed through the column.
    std::string pool = alphabet.toStdString();
    if (pool.empty())
        for (int c = 0; c < 256; ++c)
            pool.push_back(static_cast<char>(c));

    // Same OS bytes and same clock, so both sources carry the same keystream and a difference can
    // only come from how it is read.
    RandomSource bulk(constantBytes(7), stoppedClock());
    RandomSource single(constantBytes(7), stoppedClock());
    // One key for each source, taken before the first draw and held through the rounds, so both
    // have been seeded equally often.
    const PasswordKey bulkKey(bulk);
    const PasswordKey singleKey(single);
    // Later rounds go on where the earlier ones stopped. If fillFrom took a byte too many or too
    // few, its first string could still match but the next would not.
    for (int round = 0; round < 3; ++round) {
        std::string filled(static_cast<std::size_t>(length), '\0');
        bulk.fillFrom(pool, filled);
        std::string drawn;
        for (int i = 0; i < length; ++i)
            drawn.push_back(pool[single.drawBelow(static_cast<quint32>(pool.size()))]);
        QCOMPARE(filled, drawn);
    }
}

void TestGeneration::queueRunningOutFailsLoudly()
{
    RandomSource source;
    {
        // 10, 11 and 12 are accepted and give 0, 1 and 2; the fourth draw finds nothing. The build
        // must then throw and not return a short password or go on with other bytes.
        const QueuedBytes queue(source, bytes({10, 11, 12}));
        QVERIFY_THROWS_EXCEPTION(RandomSourceError,
                                 buildPassword(sets(false, false, true, false), 6, source));
    }
    // The queue ended with its block, so the same source makes whole passwords again.
    QCOMPARE(buildPassword(sets(false, false, true, false), 6, source).size(), std::size_t(6));
}

void TestGeneration::reseedChangesStateWhenClockAndOsRepeat()
{
    RandomSource source(constantBytes(7), stoppedClock());
    std::set<RandomSource::State> states;
    // Each key seeds from the same bytes and the same time, so a state that came from those inputs
    // alone would repeat and the set would hold fewer than 100.
    for (int i = 0; i < 100; ++i) {
        const PasswordKey key(source);
        states.insert(source.state());
    }
    QCOMPARE(states.size(), std::size_t(100));

    // And two sources that saw different OS bytes never agree, although the clock matches.
    RandomSource other(constantBytes(8), stoppedClock());
    RandomSource same(constantBytes(7), stoppedClock());
    // Both sources take one key, so only their OS bytes, 8 against 7, can make the states differ.
    const PasswordKey otherKey(other);
    const PasswordKey sameKey(same);
    QVERIFY(other.state() != same.state());
}

void TestGeneration::failingOsSourceYieldsNoPassword()
{
    RandomSource source;
    // Set after construction, so the failure comes when buildPassword asks for fresh bytes.
    source.setEntropy([](std::span<unsigned char>) {
        throw RandomSourceError("The operating system's random source failed: Input/output error");
    });
    const RandomSource::State before = source.state();
    try {
        buildPassword(CharacterSets{}, 10, source);
        QFAIL("a password was built without fresh randomness");
    } catch (const RandomSourceError &error) {
        QVERIFY(QString::fromUtf8(error.what()).contains("random source failed"));
    }
    // A failed seeding must leave the state as it was, not half mixed.
    QCOMPARE(source.state(), before);
}

void TestGeneration::strengthIsLengthTimesLog2OfPool_data()
{
    QTest::addColumn<CharacterSets>("switches");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("bits");

    QTest::addRow("all four, default length") << sets(true, true, true, true) << 10 << "65.5";
    QTest::addRow("all four, longest") << sets(true, true, true, true) << 40 << "262.2";
    QTest::addRow("digits, shortest") << sets(false, false, true, false) << 6 << "19.9";
    // 32 symbols are exactly 5 bits each, so 8 of them make 40.
    QTest::addRow("symbols, a whole number") << sets(false, false, false, true) << 8 << "40.0";
    QTest::addRow("lowercase and digits") << sets(true, false, true, false) << 20 << "103.4";
    QTest::addRow("letters of both cases") << sets(true, true, false, false) << 12 << "68.4";
    QTest::addRow("one character") << sets(true, false, false, false) << 1 << "4.7";
    // log2(0) is minus infinity, so an empty pool needs an answer of its own: 0 bits.
    QTest::addRow("no set") << sets(false, false, false, false) << 10 << "0.0";
    QTest::addRow("no length") << sets(true, true, true, true) << 0 << "0.0";
}

void TestGeneration::strengthIsLengthTimesLog2OfPool()
{
    QFETCH(CharacterSets, switches);
    QFETCH(int, length);
    QFETCH(QString, bits);
    // Comparing text rounded to one decimal avoids testing doubles for equality: 10 * log2(94) =
    // 65.546 becomes 65.5.
    QCOMPARE(QString::number(strengthBits(switches, length), 'f', 1), bits);
}

// No widget is made here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestGeneration)
#include "tst_generation.moc"
