/*
 * Checks how a command line becomes a CliOptions and what the help text says. Rows of arguments
 * pass through parseArguments, and the outcome is compared with the settings expected, with the
 * exact UsageError message, or with a short text summary of the character, passphrase and output
 * settings. The last two tests read usageText() instead and hold it against the option table and
 * two fixed entries. The tests share no state, so each row stands alone.
 */
#include "cli/CliOptions.h"
#include "cli/OptionTable.h"

#include "CliArguments.h"

#include <QtTest>

#include <string>
#include <vector>

using velmora::CharacterSets;
using velmora::cli::CliOptions;
using velmora::cli::UsageError;

// Qt's meta-type system has to know these two types before a test table can store them in a column
// and QFETCH can read them back.
Q_DECLARE_METATYPE(velmora::CharacterSets)
Q_DECLARE_METATYPE(velmora::cli::CliOptions::Action)

namespace {

// Four bools in a row are easy to swap unnoticed: the order is lower, upper, digits, symbols, so
// sets(false, false, true, false) means digits only.
CharacterSets sets(bool lower, bool upper, bool digits, bool symbols)
{
    return CharacterSets{lower, upper, digits, symbols};
}

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// _data, which fills its table first. Renaming one without the other leaves the test without its
// rows.
class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    void readsOptions_data();
    void readsOptions();
    void rejectsBadInput_data();
    void rejectsBadInput();
    void readsCharactersPassphrasesAndOutput_data();
    void readsCharactersPassphrasesAndOutput();
    void helpFitsEightyColumns();
    void helpShowsTextDefaultsAndCharacters();
};

// Values are streamed in the order the columns were added and must have the column's exact type,
// which is why the count is written quint64(1): a plain 1 would be an int and stop the test.
void TestCliOptions::readsOptions_data()
{
    using Action = CliOptions::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CharacterSets>("expectedSets");
    QTest::addColumn<int>("length");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<Action>("action");

    const CharacterSets all = sets(true, true, true, true);
    QTest::addRow("no arguments: all sets, twenty characters, one password")
        << QStringList{} << all << 20 << quint64(1) << false << Action::Generate;
    QTest::addRow("one set named: only that set")
        << QStringList{"-d"} << sets(false, false, true, false) << 20 << quint64(1) << false
        << Action::Generate;
    QTest::addRow("long set names")
        << QStringList{"--lower", "--symbols"} << sets(true, false, false, true) << 20 << quint64(1)
        << false << Action::Generate;
    QTest::addRow("bundled short sets") << QStringList{"-ul"} << sets(true, true, false, false)
                                        << 20 << quint64(1) << false << Action::Generate;
    QTest::addRow("all four named") << QStringList{"-l", "-u", "-d", "-s"} << all << 20
                                    << quint64(1) << false << Action::Generate;
    QTest::addRow("length and count as separate values")
        << QStringList{"-L", "40", "-n", "50"} << all << 40 << quint64(50) << false
        << Action::Generate;
    // Covers the lower limit of the length, 1, along with both attached forms: directly after a
    // short name and after an equals sign.
    QTest::addRow("values attached")
        << QStringList{"-L1", "--count=7"} << all << 1 << quint64(7) << false << Action::Generate;
    // The largest values accepted; rejectsBadInput_data tries 1025 and 1000000001, one above each.
    QTest::addRow("long values, upper limits")
        << QStringList{"--length", "1024", "--count", "1000000000"} << all << 1024
        << quint64(1000000000) << false << Action::Generate;
    // In the bundle, d and s are switches, then L takes the rest, "12", as its value.
    QTest::addRow("a value after bundled sets")
        << QStringList{"-dsL12"} << sets(false, false, true, true) << 12 << quint64(1) << false
        << Action::Generate;
    QTest::addRow("later value wins") << QStringList{"-L", "8", "--length=9"} << all << 9
                                      << quint64(1) << false << Action::Generate;
    QTest::addRow("crlf") << QStringList{"--crlf"} << all << 20 << quint64(1) << true
                          << Action::Generate;
    // Asking for help does not discard the other options: the count of 3 is still read.
    QTest::addRow("help") << QStringList{"-n", "3", "--help"} << all << 20 << quint64(3) << false
                          << Action::Help;
    QTest::addRow("version") << QStringList{"--version"} << all << 20 << quint64(1) << false
                             << Action::Version;
    // Unlike a repeated length, where the later value replaces the earlier, the first action
    // stays.
    QTest::addRow("-h and -V: the first one given wins")
        << QStringList{"-h", "-V"} << all << 20 << quint64(1) << false << Action::Help;
    QTest::addRow("-V bundled after a set")
        << QStringList{"-dV"} << sets(false, false, true, false) << 20 << quint64(1) << false
        << Action::Version;
    // These starts must each fit one option only, so a new option beginning with --len, --cou or
    // --cr would break this row.
    QTest::addRow("long names shortened to an unambiguous start")
        << QStringList{"--len", "16", "--cou=3", "--cr"} << all << 16 << quint64(3) << true
        << Action::Generate;
    QTest::addRow("an exact name wins over longer names it starts")
        << QStringList{"--symbols"} << sets(false, false, false, true) << 20 << quint64(1)
        << false << Action::Generate;
    QTest::addRow("-- ends the options") << QStringList{"-L", "12", "--"} << all << 12
                                         << quint64(1) << false << Action::Generate;
}

void TestCliOptions::readsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(CharacterSets, expectedSets);
    QFETCH(int, length);
    QFETCH(quint64, count);
    QFETCH(bool, crlf);
    QFETCH(CliOptions::Action, action);

    // No UsageError is expected here, so one that is thrown escapes and fails the row.
    const CliOptions options = parseArguments(arguments);
    QCOMPARE(options.sets.lowercase, expectedSets.lowercase);
    QCOMPARE(options.sets.uppercase, expectedSets.uppercase);
    QCOMPARE(options.sets.digits, expectedSets.digits);
    QCOMPARE(options.sets.symbols, expectedSets.symbols);
    QCOMPARE(options.length, length);
    // QCOMPARE wants both sides to be of one type, hence the cast to the column's quint64.
    QCOMPARE(quint64(options.count), count);
    QCOMPARE(options.crlf, crlf);
    QCOMPARE(options.action, action);
}

// Messages repeat the option as it was typed, -L or --length, so rows differ in the name even
// where the rule is the same. String literals may be streamed into the QString column because Qt
// Test converts them.
void TestCliOptions::rejectsBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::addRow("length zero") << QStringList{"-L", "0"} << "-L must be from 1 to 1024, not 0";
    QTest::addRow("length too long")
        << QStringList{"--length=1025"} << "--length must be from 1 to 1024, not 1025";
    // Twenty nines do not fit in 64 bits, yet the answer must be the range message with the digits
    // intact, not the one for text that is no number.
    QTest::addRow("length far too long") << QStringList{"-L", "99999999999999999999"}
                                         << "-L must be from 1 to 1024, not 99999999999999999999";
    // After -L, "-5" is taken as the value although it looks like an option, and then refused for
    // not being a whole number.
    QTest::addRow("negative length")
        << QStringList{"-L", "-5"} << "-L needs a whole number from 1 to 1024, not \"-5\"";
    QTest::addRow("length with trailing text")
        << QStringList{"--length", "12abc"}
        << "--length needs a whole number from 1 to 1024, not \"12abc\"";
    // An empty value after the equals sign counts as given and is quoted as "", whereas -L at the
    // very end has no value at all and gets a different message.
    QTest::addRow("empty length") << QStringList{"--length="}
                                  << "--length needs a whole number from 1 to 1024, not \"\"";
    QTest::addRow("length missing its value") << QStringList{"-L"} << "-L needs a value";
    QTest::addRow("count zero") << QStringList{"-n", "0"}
                                << "-n must be from 1 to 1000000000, not 0";
    QTest::addRow("count above the limit")
        << QStringList{"--count", "1000000001"}
        << "--count must be from 1 to 1000000000, not 1000000001";
    QTest::addRow("count not a number")
        << QStringList{"-n", "ten"} << "-n needs a whole number from 1 to 1000000000, not \"ten\"";
    QTest::addRow("unknown long option, near no other")
        << QStringList{"--colour"} << "unknown option \"--colour\"";
    QTest::addRow("mistyped long option: the nearest is suggested")
        << QStringList{"--lenght", "12"} << "unknown option \"--lenght\"; did you mean \"--length\"?";
    // A single dash starts a bundle: l is accepted as the lowercase set and e is the first unknown
    // letter. The suggestion still comes from the whole word.
    QTest::addRow("a long name after a single dash")
        << QStringList{"-length", "12"} << "unknown option \"-e\"; did you mean \"--length\"?";
    QTest::addRow("ambiguous start")
        << QStringList{"--min", "2"}
        << "option \"--min\" is ambiguous: it could be --min-lower, --min-upper, --min-digits, "
           "--min-symbols";
    QTest::addRow("output to no file") << QStringList{"-o", ""} << "-o needs a file name";
    // An empty name is the start of every long name, so this must be reported as unknown rather
    // than as ambiguous.
    QTest::addRow("no name before the equals sign")
        << QStringList{"--=8"} << "unknown option \"--=8\"";
    QTest::addRow("an option after --") << QStringList{"--", "-L", "8"}
                                        << "unexpected argument \"-L\"";
    QTest::addRow("unknown named set")
        << QStringList{"--set", "hexa"}
        << "--set takes hex, hex-upper, base32, base64url or alnum, not \"hexa\"";
    QTest::addRow("unknown case") << QStringList{"--case=camel"}
                                  << "--case takes lower, upper, title or random, not \"camel\"";
    QTest::addRow("word count out of range")
        << QStringList{"--words=65"} << "--words must be from 1 to 64, not 65";
    // The count comes after the switch, so the clash can only be noticed once -n has been read
    // too.
    QTest::addRow("no-newline with several passwords")
        << QStringList{"--no-newline", "-n", "2"} << "--no-newline needs a count of 1";
    QTest::addRow("unknown short option in a bundle")
        << QStringList{"-lx"} << "unknown option \"-x\"";
    QTest::addRow("value on a switch") << QStringList{"--crlf=yes"} << "--crlf takes no value";
    QTest::addRow("stray number, taken for a length")
        << QStringList{"40"} << "unexpected argument \"40\"; did you mean \"-L 40\"?";
    // A dash by itself is refused as an argument but accepted as the value of --output, as a row
    // of the next table shows.
    QTest::addRow("lone dash") << QStringList{"-"} << "unexpected argument \"-\"";
}

void TestCliOptions::rejectsBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    try {
        parseArguments(arguments);
        // Reached only if parseArguments returns normally. Another exception type is not caught
        // below, so it fails the row as well.
        QFAIL("bad input was accepted");
    } catch (const UsageError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

// The "read" column is a summary that the test builds in a fixed order: characters, words, word
// count, case, output, joined by single spaces. An empty string means that none of them was set.
void TestCliOptions::readsCharactersPassphrasesAndOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("read");

    QTest::addRow("nothing of them") << QStringList{"-L", "8"} << "";
    QTest::addRow("characters given") << QStringList{"--charset=-_ab"} << "--charset: -_ab";
    QTest::addRow("a named set")
        << QStringList{"--set", "base64url"}
        << "--set base64url: ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // The later option replaces the label as well as the characters, so no trace of "--set hex"
    // remains.
    QTest::addRow("the later of --charset and --set wins")
        << QStringList{"--set", "hex", "--charset", "01"} << "--charset: 01";
    QTest::addRow("--words alone") << QStringList{"--words"} << "words";
    QTest::addRow("--words with its number apart") << QStringList{"--words", "5"} << "words 5";
    QTest::addRow("--words with its number attached") << QStringList{"--words=7"} << "words 7";
    // The number after --words is optional: "--bits" is left to be read as an option, so words are
    // asked for without a count.
    QTest::addRow("--words before another option")
        << QStringList{"--words", "--bits", "100"} << "words";
    // The 2 is the enumerator's numeric value for title, so reordering that enum changes this row.
    QTest::addRow("a case") << QStringList{"--words", "--case", "title"} << "words case 2";
    QTest::addRow("output, short and attached") << QStringList{"-oout.txt"} << "output out.txt";
    QTest::addRow("output, long") << QStringList{"--output", "-"} << "output -";
}

void TestCliOptions::readsCharactersPassphrasesAndOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, read);

    const CliOptions options = parseArguments(arguments);
    const velmora::PolicyOptions &policy = options.policy;
    QStringList found;
    if (policy.charset)
        found << QString::fromStdString(options.charsetShownAs + ": " + *policy.charset);
    // Naming --words and giving a number are recorded separately: "--words" yields "words", while
    // "--words 5" sets both and yields "words 5".
    if (policy.wordsNamed)
        found << "words";
    if (policy.words)
        found << QString::number(*policy.words);
    if (policy.wordCase)
        found << "case" << QString::number(int(*policy.wordCase));
    // An empty path stands for no output option, which stays unambiguous because -o with an empty
    // name is rejected.
    if (!options.outputPath.empty())
        found << "output" << QString::fromStdString(options.outputPath);
    QCOMPARE(found.join(' '), read);
}

void TestCliOptions::helpFitsEightyColumns()
{
    const QStringList lines = QString::fromStdString(velmora::cli::usageText()).split('\n');
    // At most 79 characters pass, one short of the eighty columns.
    for (const QString &line : lines)
        QVERIFY2(line.size() < 80, qPrintable(line));
    // Every option is there, under its short name too.
    for (const velmora::cli::OptionDefinition &option : velmora::cli::optionTable()) {
        // Builds the entry as the help prints it, such as "-L, --length", or the long name alone
        // when the short name is zero.
        QString names = "--" + QString::fromUtf8(option.longName);
        if (option.shortName)
            names = QString("-") + option.shortName + ", " + names;
        // The entry must open an indented line, so mentions inside descriptions do not count. The
        // lookahead refuses a further letter, digit, underscore or dash, so a name that begins a
        // longer one does not match that one's line too. Exactly one match is wanted: none means
        // an undocumented option, two a repeated entry.
        const QRegularExpression entry("^ +" + QRegularExpression::escape(names) + "(?![\\w-])");
        QVERIFY2(lines.filter(entry).size() == 1, qPrintable(names));
    }
}

// The help spells out what the policy uses: the separator's default and the lookalikes, one
// by one.
void TestCliOptions::helpShowsTextDefaultsAndCharacters()
{
    const QString help = QString::fromStdString(velmora::cli::usageText());
    // " +" leaves the column width free, while the closing newline pins the end of the
    // description.
    QVERIFY2(help.contains(
                 QRegularExpression("--separator=S +put S between the words \\(default -\\)\n")),
             qPrintable(help));
    // The bar is escaped because a bare one would split the pattern into two alternatives, and
    // either half alone would pass.
    QVERIFY2(help.contains(QRegularExpression("--no-lookalikes +never use I l 1 \\| O 0\n")),
             qPrintable(help));
}

// Runs the class without needing a display. The moc include has to follow the class, since
// Q_OBJECT sits in a .cpp file and its generated code needs the full definition.
QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_cli_options.moc"
