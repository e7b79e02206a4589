/*
 * Checks velmora-cli from two sides. Some tests call its writer in this process, with a queue of
 * known random bytes or a bare output block, so that exact bytes and memory can be compared; the
 * others start the built program and compare its exit status, standard output and standard error.
 * Most child runs go through runCli, which gathers the results in a Run, and a test that needs a
 * full disk, a closed pipe or another umask prepares the QProcess before handing it over, so this
 * process keeps its own settings. Across the tests status 0 means success, 1 a failed write and 2
 * refused input.
 */
#include "cli/CliOptions.h"
#include "cli/PasswordWriter.h"
#include "generation/CharacterSets.h"
#include "random/QueuedBytes.h"
#include "random/RandomSource.h"

#include "ChiSquare.h"
#include "CliArguments.h"
#ifndef _WIN32
#include "MemoryFlags.h"
#endif

#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <csignal>

#include <map>
#include <vector>

using velmora::RandomSource;
using velmora::cli::CliOptions;

// Qt Test finds the tests through the meta-object: it runs the private slots in the order declared
// here, and fills the rows of a test from the slot with the same name plus _data before running it
// once per row. A test that is not declared under private slots does not run, and a renamed test
// must take its _data slot along.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void exactOutputFromQueuedBytes_data();
    void exactOutputFromQueuedBytes();
    void failingSourceKeepsOnlyWholeLines();
    void badInputExitsWithStatusTwo_data();
    void badInputExitsWithStatusTwo();
    void helpAndVersionGoToStandardOutput();
    void impossibleRulesAreRefusedInOneLine_data();
    void impossibleRulesAreRefusedInOneLine();
    void strengthGoesToStandardErrorOnce();
    void newOptionsMakeWhatTheySay_data();
    void newOptionsMakeWhatTheySay();
    void wordListsAreReadOrRefusedByLine_data();
    void wordListsAreReadOrRefusedByLine();
    void rulesPathKeepsOnlyWholeLinesWhenTheSourceFails();
    void fullDiskIsReported();
    void failedWriteLeavesOnlyWholeLines_data();
    void failedWriteLeavesOnlyWholeLines();
    void outputBlockIsLockedAndWipedAfterEachWrite();
    void closedPipeEndsQuietly();
    void outputOptionReplacesTheFileWhole_data();
    void outputOptionReplacesTheFileWhole();
    void largeRunIsUniformOverAll94();
};

namespace {

// What one run of the program left behind. The initial values describe a failed run, so a child
// that did not start or did not end in time fails a check of its status instead of passing as an
// empty success.
struct Run
{
    int status = -1;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// Starts the program with a QProcess that the caller may have prepared with redirected output or a
// child modifier. Output that was redirected to a file or descriptor does not arrive in Run::out,
// so such tests read the file themselves.
Run runCli(const QStringList &arguments, QProcess &process)
{
    process.start(QStringLiteral(VELMORA_CLI_PATH), arguments);
    Run run;
    // False both when the program cannot be started and when it runs for over a minute. The Run
    // then keeps its status of -1, which no test expects, and the destructor of QProcess kills a
    // child that is still running.
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitCode();
    run.exit = process.exitStatus();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// For runs that need no special surroundings: the process lives just for this call, and the
// results are copied out of it before it goes.
Run runCli(const QStringList &arguments)
{
    QProcess process;
    return runCli(arguments, process);
}

// The writer works on the raw descriptor and leaves its offset behind the last byte written, so
// reading has to go back to the start first.
QByteArray readBack(QTemporaryFile &file)
{
    file.seek(0);
    return file.readAll();
}

} // namespace

// Both rows are fed the same twelve bytes, so they differ in their line ends alone. The second
// also writes its options as -L6 and -n2, with the value joined to the letter.
void TestCli::exactOutputFromQueuedBytes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");

    // Digits only: byte b >= 6 gives b % 10.
    QTest::addRow("LF by default")
        << QStringList{"-d", "-L", "6", "-n", "2"} << QByteArray("012345\n987654\n");
    QTest::addRow("CR LF on request")
        << QStringList{"-d", "-L6", "-n2", "--crlf"} << QByteArray("012345\r\n987654\r\n");
}

// Follows the bytes through to the output: 10 to 15 give the digits 0 to 5, and 29 down to 24 give
// 9 down to 4, which makes 012345 and 987654. One byte more or less drawn per character would
// change the result.
void TestCli::exactOutputFromQueuedBytes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    const CliOptions options = parseArguments(arguments);

    // The values 6 to 255 are 250 in number and hit each digit 25 times, so b % 10 favours none of
    // them. The bytes served here all lie in that range, which makes each one yield exactly one
    // digit.
    const std::vector<unsigned char> served{10, 11, 12, 13, 14, 15, 29, 28, 27, 26, 25, 24};
    // The queue is a named object so that it lives until the end of the test; a temporary would be
    // gone before writePasswords draws its first byte.
    const velmora::QueuedBytes queue(RandomSource::instance(), served);
    QTemporaryFile file;
    QVERIFY(file.open());
    // The last argument is a descriptor too, and -1 is no open one, so what readBack finds can
    // have come through file.handle() alone.
    velmora::cli::writePasswords(options, RandomSource::instance(), file.handle(), -1);
    QCOMPARE(readBack(file), output);
}

// Nine bytes are enough for one password of six digits and half of the next. The second one gets
// as far as 987 when the queue runs dry; the error must reach the caller, the finished line must
// be in the file and the three digits must not.
void TestCli::failingSourceKeepsOnlyWholeLines()
{
    CliOptions options;
    // The third flag is the digits, as the expected 012345 shows; the other three sets are off so
    // that each byte maps to a digit.
    options.sets = {false, false, true, false};
    options.length = 6;
    options.count = 3;
    const std::vector<unsigned char> served{10, 11, 12, 13, 14, 15, 29, 28, 27};
    const velmora::QueuedBytes queue(RandomSource::instance(), served);

    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY_THROWS_EXCEPTION(
        velmora::RandomSourceError,
        velmora::cli::writePasswords(options, RandomSource::instance(), file.handle(), -1));
    QCOMPARE(readBack(file), QByteArray("012345\n"));
}

// Mistakes in the command line itself, which a look at the help can clear up. The messages are
// compared word for word, so a change of wording in the parser has to be repeated here.
void TestCli::badInputExitsWithStatusTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::addRow("length out of range")
        << QStringList{"-L", "2000"} << "-L must be from 1 to 1024, not 2000";
    QTest::addRow("count not a number")
        << QStringList{"--count", "many"}
        << "--count needs a whole number from 1 to 1000000000, not \"many\"";
    QTest::addRow("unknown option")
        << QStringList{"--lenght", "12"}
        << "unknown option \"--lenght\"; did you mean \"--length\"?";
    // After -- nothing is read as an option any more, so the word that follows is a plain
    // argument, and the program takes none.
    QTest::addRow("an argument after --") << QStringList{"--", "twelve"}
                                          << "unexpected argument \"twelve\"";
    QTest::addRow("a bare number, pwgen's length")
        << QStringList{"16"} << "unexpected argument \"16\"; did you mean \"-L 16\"?";
    QTest::addRow("no-newline with several passwords")
        << QStringList{"--no-newline", "-n", "2"} << "--no-newline needs a count of 1";
}

// Standard output must stay empty, so that a script capturing it does not take part of an error
// for a password. The message is followed by the pointer to --help, which the refusals in
// impossibleRulesAreRefusedInOneLine do not carry.
void TestCli::badInputExitsWithStatusTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const Run run = runCli(arguments);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QString::fromUtf8(run.err),
             "velmora-cli: " + message + "\nTry 'velmora-cli --help' for more information.\n");
}

// Help that was asked for is a result, not an error: it goes to standard output with status 0, so
// it can be piped to a pager, and standard error stays empty.
void TestCli::helpAndVersionGoToStandardOutput()
{
    const Run help = runCli({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.err.isEmpty());
    QVERIFY(help.out.startsWith("Usage: velmora-cli"));
    for (const char *option :
         {"--lower",      "--upper",       "--digits",    "--symbols",       "--length",
          "--count",      "--crlf",        "--each",      "--min-lower",     "--min-upper",
          "--min-digits", "--min-symbols", "--exclude",   "--no-lookalikes", "--symbols-from",
          "--max-repeat", "--rules",       "--bits",      "--words",         "--separator",
          "--wordlist",   "--strength",    "--no-newline"})
        QVERIFY2(help.out.contains(option), option);

    // Where a cut line cannot be taken back, the help says so.
    QVERIFY(help.out.contains("output\nto a file is cut back to its last whole password; on a "
                              "pipe or a terminal\nthe last line may be cut short."));

    const Run version = runCli({"--version"});
    QCOMPARE(version.status, 0);
    QVERIFY(version.out.startsWith("velmora-cli 1."));
    // The licence follows, as GNU tools state theirs.
    QVERIFY2(version.out.contains("\nLicense MIT: <https://opensource.org/license/mit>.\n"),
             qPrintable(version.out));
    QVERIFY(version.out.endsWith("There is NO WARRANTY, to the extent permitted by law.\n"));

    // The short forms print the same, as does a shortened long name.
    QCOMPARE(runCli({"-h"}).out, help.out);
    // The start of a long name is accepted in its place, here --he for --help. A new option whose
    // name also begins with --he would make this form ambiguous.
    QCOMPARE(runCli({"--he"}).out, help.out);
    QCOMPARE(runCli({"-V"}).out, version.out);
}

// Options that are well formed one by one but cannot be met together, or whose values cannot be
// used. Where two options clash, the message names the one to change, so the rows also fix which
// side gets the blame.
void TestCli::impossibleRulesAreRefusedInOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::addRow("minimums longer than the password")
        << QStringList{"--min-digits", "5", "-L", "4"}
        << "the minimums need at least 5 characters, more than the length 4";
    // Without a set option all four sets are in use, so one character of each needs four places
    // and the length gives three.
    QTest::addRow("each over four sets in three characters")
        << QStringList{"--each", "-L", "3"}
        << "the minimums need at least 4 characters, more than the length 3";
    QTest::addRow("exclude empties a required set")
        << QStringList{"-l", "-d", "--min-digits", "1", "--exclude", "0123456789"}
        << "--exclude leaves no digits, but --min-digits 1 needs them";
    // The bar is the only symbol allowed and counts as a lookalike, so the symbols end up empty
    // while the digits remain; --each still asks for one of both.
    QTest::addRow("exclude empties a set that --each needs")
        << QStringList{"-d", "-s", "--each", "--symbols-from", "|", "--no-lookalikes"}
        << "--no-lookalikes leaves no symbols, but --each needs them";
    QTest::addRow("exclude empties everything") << QStringList{"-d", "--exclude", "0123456789"}
                                                << "--exclude leaves no character to draw from";
    // Only the digit 9 is left. With no character allowed twice in a row the longest possible
    // password is a single 9, so a length of 2 cannot be reached.
    QTest::addRow("repeat limit over a one-character pool")
        << QStringList{"-d", "--exclude", "012345678", "--max-repeat", "1", "-L", "2"}
        << "with only one character to draw from, no character more than 1 times in a row "
           "allows at most 1 characters, not 2";
    QTest::addRow("symbols-from with a letter")
        << QStringList{"--symbols-from", "!a"}
        << "--symbols-from takes printable ASCII symbols only, not \"a\"";
    // The letter takes two bytes in UTF-8. The message must show both together; the first byte
    // alone would not be readable text.
    QTest::addRow("charset with a letter beyond ASCII, shown whole")
        << QStringList{"--charset", "a\u00e9"}
        << "--charset takes printable ASCII characters other than the space only, not "
           "\"\u00e9\"";
    QTest::addRow("symbols-from with a duplicate")
        << QStringList{"--symbols-from", "!?!"} << "--symbols-from names \"!\" twice";
    QTest::addRow("length outside the rules")
        << QStringList{"--rules", "minlength: 8; maxlength: 12", "-L", "20"}
        << "-L 20 is outside the rules' lengths 8 to 12";
    QTest::addRow("malformed rules") << QStringList{"--rules", "required: [abc"}
                                     << "rules: the class \"[abc\" is not closed with \"]\"";
    QTest::addRow("exclude empties a required rule")
        << QStringList{"--rules", "required: digit; allowed: lower", "--exclude", "0123456789"}
        << "no character is left for the rule \"required: digit\"";
    QTest::addRow("character sets with rules")
        << QStringList{"--rules", "required: digit", "-d"}
        << "-l, -u, -d and -s do not apply with --rules: the rules name the characters";
    QTest::addRow("bits with a length") << QStringList{"--bits", "80", "-L", "12"}
                                        << "--bits chooses the length: leave out -L";
    QTest::addRow("bits with a word count")
        << QStringList{"--bits", "80", "--words", "6"}
        << "--bits chooses the number of words: give --words without a number";
    // Four digits allow 10^4 passwords, and 4 times log2(10) is 13.3 bits, far below the 100 asked
    // for. With --bits the program would lengthen the password, but the rule's maxlength stops it
    // at 4.
    QTest::addRow("bits out of reach within the rules' lengths")
        << QStringList{"--rules", "maxlength: 4; allowed: digit", "--bits", "100"}
        << "--bits 100 is out of reach: 4 characters give at most 13.3 bits";
    QTest::addRow("character options with words")
        << QStringList{"--words", "4", "--each"}
        << "--each cannot be combined with --words, --separator, --wordlist or --case";
    QTest::addRow("separator with a line break")
        << QStringList{"--words", "--separator", "-\n"}
        << "--separator must not hold a line break or a control character";
    QTest::addRow("separator with a tab")
        << QStringList{"--words", "--separator", "\t"}
        << "--separator must not hold a line break or a control character";
    QTest::addRow("charset with a space")
        << QStringList{"--charset", "ab c"}
        << "--charset takes printable ASCII characters other than the space only, not \" \"";
    QTest::addRow("charset with a character twice")
        << QStringList{"--charset", "abca"} << "--charset names \"a\" twice";
    QTest::addRow("charset with the plain sets")
        << QStringList{"--set", "hex", "-d"}
        << "-l, -u, -d and -s cannot be combined with --set hex: it names the characters";
    // The hex set has the letters a to f in lower case only, as the rows of
    // newOptionsMakeWhatTheySay show, so one uppercase letter cannot be had.
    QTest::addRow("a minimum of a kind the charset lacks")
        << QStringList{"--set", "hex", "--min-upper", "1"}
        << "--set hex holds no uppercase letters, but --min-upper 1 needs them";
    QTest::addRow("empty separator")
        << QStringList{"--words", "4", "--separator", ""}
        << "--separator must not be empty: the words would run together";
    QTest::addRow("missing word list")
        << QStringList{"--wordlist", "/nonexistent/words.txt", "--words", "4"}
        << "cannot read the word list /nonexistent/words.txt: No such file or directory";
}

// The status is 2, as for a mistyped option, but the message must be a single line without the
// pointer to --help: the command was understood and the line already says what stands in its way.
void TestCli::impossibleRulesAreRefusedInOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const Run run = runCli(arguments);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QString::fromUtf8(run.err), "velmora-cli: " + message + "\n");
}

// The strength belongs to the choice of options and not to one password, so five passwords still
// give one line. It goes to standard error to keep standard output purely passwords. The first run
// has 10 choices for the first digit and 9 for each of the other two: 10 * 9 * 9 = 810, and
// log2(810) is 9.7.
void TestCli::strengthGoesToStandardErrorOnce()
{
    const Run run = runCli({"-d", "-L", "3", "--max-repeat", "1", "-n", "5", "--strength"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray("810 possible passwords, 9.7 bits each\n"));
    QCOMPARE(run.out.count('\n'), 5);

    const Run big = runCli({"--rules", "required: upper; required: digit; minlength: 12",
                            "--strength", "--no-newline"});
    QCOMPARE(big.status, 0);
    // Without -L: 20 characters, the most the rules allow up to 20. 36^20 - 26^20 - 10^20.
    QCOMPARE(big.err, QByteArray("1.3e+31 possible passwords, 103.4 bits each\n"));
    // With --no-newline the output is the password alone, so its size equals the length of 20 with
    // nothing added for a line end.
    QCOMPARE(big.out.size(), 20);
}

// Each row gives a pattern for one whole line and the exact strength report. The pattern shows
// which characters and how many are drawn; the report checks the counting behind --strength, which
// random output alone could not.
void TestCli::newOptionsMakeWhatTheySay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("strength");

    QTest::addRow("default: 20 characters of all four sets")
        << QStringList{} << "[!-~]{20}" << QByteArray("2.9e+39 possible passwords, 131.1 bits each\n");
    // A hex digit carries 4 bits, so 128 bits take 32 characters.
    QTest::addRow("a 128-bit key in hex")
        << QStringList{"--set", "hex", "--bits", "128"} << "[0-9a-f]{32}"
        << QByteArray("3.4e+38 possible passwords, 128.0 bits each\n");
    QTest::addRow("a base64url token")
        << QStringList{"--set", "base64url", "-L", "43"} << "[A-Za-z0-9_-]{43}"
        << QByteArray("4.6e+77 possible passwords, 258.0 bits each\n");
    // Excluding the hyphen leaves x, y, z and 1. Two digits and one letter can stand in 3 orders
    // with 3 letters, which is 9, and 111 makes it 10.
    QTest::addRow("characters given, narrowed and with a minimum")
        << QStringList{"--charset", "xyz1-", "--exclude", "-", "--min-digits", "2", "-L", "3"}
        << "[xyz1]{3}" << QByteArray("10 possible passwords, 3.3 bits each\n");
    // A word of the built-in list gives about 12.92 bits here. Seven words would come to 90.5
    // bits, short of 100, so the program has to take eight, with seven separators between them.
    QTest::addRow("a passphrase of at least 100 bits")
        << QStringList{"--words", "--bits", "100"} << "([a-z]+-){7}[a-z]+"
        << QByteArray("1.3e+31 possible passphrases, 103.4 bits each\n");
    // The pattern lets a word contain a hyphen, because the separator here is a dot. In the rows
    // with the default hyphen as separator the words are letters only.
    QTest::addRow("six words by default, in title case")
        << QStringList{"--case", "title", "--separator", "."} << "([A-Z][a-z-]*\\.){5}[A-Z][a-z-]*"
        << QByteArray("2.2e+23 possible passphrases, 77.5 bits each\n");
    // The number is four times the one for upper case below: each of the two words comes in two
    // forms, so the choices per word go from 7772 to 15544, and 15544 squared is 241615936.
    QTest::addRow("random case: lower or title, one bit a word more")
        << QStringList{"--words", "2", "--case", "random"} << "[a-zA-Z][a-z]*-[a-zA-Z][a-z]*"
        << QByteArray("241615936 possible passphrases, 27.8 bits each\n");
    // All words in one case add no choice, so the number is that of the plain list: 7772 squared
    // is 60403984.
    QTest::addRow("upper case")
        << QStringList{"--words=2", "--case", "upper"} << "[A-Z]+-[A-Z]+"
        << QByteArray("60403984 possible passphrases, 25.8 bits each\n");
}

// Fifty passwords per row make it unlikely that a stray character stays unseen, and the single
// strength line shows again that the count does not repeat it.
void TestCli::newOptionsMakeWhatTheySay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QFETCH(QByteArray, strength);

    const Run run = runCli(arguments + QStringList{"-n", "50", "--strength"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, strength);
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 50);
    // Anchored at both ends; otherwise a password that is too long would pass because a part of it
    // matches.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(line));
    for (const QString &password : lines)
        QVERIFY2(whole.match(password).hasMatch(), qPrintable(password));
}

// Word lists in the forms users have them, and lines that must be refused. In an expected message
// %1 stands for the path of the list, known only once the test has made its folder; a list from
// standard input is called by that name instead.
void TestCli::wordListsAreReadOrRefusedByLine_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("fromStandardInput");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QStringList two{"--words", "2"};
    // The numbers, the tab or spaces and the CR before the LF all fall away, leaving two words.
    // Two draws from two words make 4 passphrases, or 2.0 bits.
    QTest::addRow("numbered diceware lines give their words")
        << QByteArray("11111\tabacus\r\n11112   abdomen\r\n") << false << two
        << "4 possible passphrases, 2.0 bits each";
    QTest::addRow("standard input") << QByteArray("abacus\nabdomen\nabide\n") << true << two
                                    << "9 possible passphrases, 3.2 bits each";
    // In lower case Apple and apple are the same word, so counting them as two would overstate the
    // strength: the choices are apple and pear.
    QTest::addRow("case forms that meet count once")
        << QByteArray("Apple\napple\npear\n") << true
        << QStringList{"--words", "1", "--case", "lower"} << "2 possible passphrases, 1.0 bits each";
    // a1 can also be A1, and B can also be b, but 7up begins with a digit and stays as it is: 2 +
    // 1 + 2 = 5 forms, and log2(5) is 2.3.
    QTest::addRow("random case: a word with no letter to raise has one form")
        << QByteArray("a1\n7up\nB\n") << true << QStringList{"--words", "1", "--case", "random"}
        << "5 possible passphrases, 2.3 bits each";
    QTest::addRow("white space in a word") << QByteArray("one\ntwo words\n") << false << two
                                           << "word list %1 line 2 holds white space: give one "
                                              "word a line, alone or after its number";
    QTest::addRow("a control character") << QByteArray("one\ntw\x1bo\n") << false << two
                                         << "word list %1 line 2 holds a control character";
    QTest::addRow("lines ended by a bare CR")
        << QByteArray("one\rtwo\rthree\r") << true << two
        << "word list standard input line 1 holds a CR that does not end it: lines must end in "
           "LF or CR LF";
    QTest::addRow("not UTF-8") << QByteArray("caf\xe9\ntea\n") << false << two
                               << "word list %1 line 1 is not UTF-8 text";
    QTest::addRow("a number without its word")
        << QByteArray("11111\tabacus\n11112\t\n") << false << two
        << "word list %1 line 2 holds a number but no word";
    QTest::addRow("a line past the bound")
        << QByteArray("one\n" + QByteArray(129, 'a') + "\n") << false << two
        << "word list %1 line 2 is longer than 128 bytes";
    QByteArray many;
    // The loop includes its upper end, so it makes 1000001 different entries, one more than the
    // limit. Base 36 keeps them short, and the added w keeps entries such as 0 or 10 from being
    // bare numbers.
    for (int i = 0; i <= 1'000'000; ++i)
        many += QByteArray::number(i, 36) + "w\n";
    QTest::addRow("a list past the bound")
        << many << true << two << "the word list standard input has more than 1000000 words";
    QTest::addRow("a single word") << QByteArray("only\n") << false << two
                                   << "the word list %1 holds only one word: a passphrase needs "
                                      "at least 2 to choose from";
    // a.b contains the separator, and a passphrase using it could not be split back into its
    // words, so it is left out of the draw and only c remains.
    QTest::addRow("the separator leaves one word")
        << QByteArray("a.b\nc\n") << false << QStringList{"--words", "2", "--separator", "."}
        << "only one word of the list holds no character of the separator \".\": a passphrase "
           "needs at least 2 to choose from";
#ifdef Q_OS_LINUX
    // The device delivers zero bytes without end and without a line break. The reader has to give
    // up at the line limit; waiting for the end of the line or of the file would run into the
    // test's timeout.
    QTest::addRow("an endless file") << QByteArray() << false
                                     << QStringList{"--words", "2", "--wordlist", "/dev/zero"}
                                     << "word list /dev/zero line 1 is longer than 128 bytes";
#endif
}

// Drives QProcess directly instead of using runCli, because the list may have to be written to the
// program's standard input while it runs.
void TestCli::wordListsAreReadOrRefusedByLine()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, fromStandardInput);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    QStringList all = arguments;
    // A row that names its own word list keeps it. For the others the list is put in a file or
    // announced as standard input with a hyphen, and the file object closes at the end of this
    // block, so the text is on disk before the program starts.
    if (!all.contains("--wordlist")) {
        all << "--wordlist" << (fromStandardInput ? QString("-") : path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fromStandardInput ? QByteArray() : list);
    }
    QProcess process;
    process.start(QStringLiteral(VELMORA_CLI_PATH), all << "--strength");
    QVERIFY(process.waitForStarted());
    if (fromStandardInput)
        process.write(list);
    // The channel closes once the pending data has been written. Without this a program reading
    // the list from standard input would wait for more and not come to an end.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    // Only the strength reports contain this word, so the expected text itself tells a row that
    // must succeed from one that must be refused.
    if (expected.contains("possible")) {
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(err), expected + "\n");
    } else {
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(err), "velmora-cli: " + expected.arg(path) + "\n");
    }
}

// Covers the path on which whole candidates are drawn and thrown away. A rejected candidate must
// leave no trace in the output, and neither must the one that was begun when the bytes ran out.
void TestCli::rulesPathKeepsOnlyWholeLinesWhenTheSourceFails()
{
    // Digits with no digit twice in a row, three characters: 810 of the 1,000 strings, drawn as
    // plain digits (byte b >= 6 gives b % 10) until one has no repeat. "010" is kept, "112"
    // drawn again as "989"; the third password finds the queue empty half-way.
    const CliOptions options = parseArguments({"-d", "-L", "3", "--max-repeat", "1", "-n", "3"});
    // In threes: 0 1 0 is kept, 1 1 2 repeats a digit and is dropped, 9 8 9 is kept, and the last
    // two bytes begin a third password that lacks its final digit.
    const std::vector<unsigned char> served{10, 11, 10, 11, 11, 12, 19, 18, 19, 7, 7};
    const velmora::QueuedBytes queue(RandomSource::instance(), served);

    QTemporaryFile file;
    QVERIFY(file.open());
    // Both descriptors are the same file, so text sent to the second one would show up next to the
    // passwords and fail the comparison.
    QVERIFY_THROWS_EXCEPTION(velmora::RandomSourceError,
                             velmora::cli::writePasswords(options, RandomSource::instance(),
                                                          file.handle(), file.handle()));
    QCOMPARE(readBack(file), QByteArray("010\n989\n"));
}

// Writing to /dev/full always fails with ENOSPC, which brings about a full disk without filling
// one. The program must end normally with status 1 and give the system's own words for the error.
void TestCli::fullDiskIsReported()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no full device to hand a child; the windows_cli test runs velmora-cli.exe "
          "with its output on /dev/full from outside Wine");
#endif
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    const Run run = runCli({"-n", "10"}, process);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             QString("velmora-cli: could not write to standard output: No space left on "
                     "device\n"));
}

void TestCli::outputOptionReplacesTheFileWhole_data()
{
    QTest::addColumn<QString>("existing"); // "", "mine" (mode 0644) or "theirs"
    QTest::addColumn<bool>("sizeLimit");
    QTest::addColumn<QString>("error"); // empty: the passwords are written; %1: the file's path
    // For an existing file this mode is set before the run and expected again after it, also when
    // the program refuses; for a new file it is only expected.
    QTest::addColumn<int>("mode");

    QTest::addRow("new file is owner-only under the usual umask") << "" << false << "" << 0600;
    QTest::addRow("replaced file keeps its mode") << "mine" << false << "" << 0644;
    QTest::addRow("failed write leaves the old file as it was")
        << "mine" << true << "velmora-cli: could not write to %1: File too large\n"
        << 0644;
    QTest::addRow("read-only file is refused")
        << "mine" << false
        << "velmora-cli: could not write to %1: cannot replace the file: Permission denied\n"
        << 0444;
    QTest::addRow("file of another user is refused")
        << "theirs" << false << "velmora-cli: could not write to %1: It belongs to another user\n"
        << 0666;
}

// Checks that -o either puts the complete new content in place or leaves the old file exactly as
// it was, content and mode, and that no temporary file stays behind in the folder.
void TestCli::outputOptionReplacesTheFileWhole()
{
    QFETCH(QString, existing);
    QFETCH(bool, sizeLimit);
    QFETCH(QString, error);
    QFETCH(int, mode);
#ifdef Q_OS_WIN
    Q_UNUSED(existing);
    Q_UNUSED(sizeLimit);
    Q_UNUSED(error);
    Q_UNUSED(mode);
    QSKIP("File modes, owners and the file-size limit are POSIX things");
#else
    if (existing == "theirs" && ::geteuid() != 0)
        QSKIP("Only root can make a file that belongs to another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("passwords.txt");
    const QByteArray old = "an earlier line\n";
    if (!existing.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        // Set after the content is written, so that even the read-only case can be filled first,
        // and set explicitly because the mode of a newly created file depends on the umask of the
        // test run.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
        // A user id that no account has: a throwaway other user.
        if (existing == "theirs")
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 48813, 48813), 0);
    }

    QProcess process;
    // Runs in the child between fork and exec. The umask, the limit and an ignored signal all
    // survive the exec, while the test process stays unaffected. With umask 022 a file created in
    // the ordinary way would be 0644, so a result of 0600 shows that the program asked for it.
    process.setChildProcessModifier([sizeLimit] {
        ::umask(022);
        if (!sizeLimit)
            return;
        // By default SIGXFSZ ends a process that writes past the limit. Ignored, the write fails
        // with EFBIG instead, which is the File too large that the row expects.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit is lowered, which needs no privileges. The run makes 410000 bytes,
        // so it is certain to hit it.
        small.rlim_cur = 100000;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    const Run run = runCli({"-L", "40", "-n", "10000", "-o", path}, process);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(run.err), error.arg(path));
    QCOMPARE(run.status, error.isEmpty() ? 0 : 1);
    QCOMPARE(run.out, QByteArray());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    if (error.isEmpty()) {
        // Forty characters and a line feed for each of the 10000 passwords.
        QCOMPARE(written.size(), 10000 * 41);
        QCOMPARE(written.count('\n'), 10000);
    } else {
        QCOMPARE(written, old);
    }
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 07777), mode);
    // Hidden entries are listed as well, so a leftover temporary file is noticed whatever its
    // name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"passwords.txt"});
#endif
}

void TestCli::failedWriteLeavesOnlyWholeLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The size of the longest possible line including its line end: 40 + 1 = 41, or 42 with CR LF.
    // The test uses it to bound both the lines and the room left under the limit.
    QTest::addColumn<int>("longestLine");
    QTest::addColumn<bool>("sameSize");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("signalIgnored");

    // A file-size limit (ulimit -f) stops the second 64 KiB block partway through a line, as a
    // disk that fills does: the write takes what fits, the next one fails. With SIGXFSZ at its
    // default the limit used to kill the program without a word; ignored, it left a cut line.
    const QStringList forty{"-L", "40", "-n", "10000"};
    QTest::addRow("size limit, SIGXFSZ at its default")
        << forty << 41 << true << QByteArray() << false;
    QTest::addRow("size limit, SIGXFSZ ignored (a full disk)")
        << forty << 41 << true << QByteArray() << true;
    QTest::addRow("appended after a file's lines")
        << forty << 41 << true << QByteArray("kept line\n") << false;
    QTest::addRow("CR LF lines") << QStringList{"-L", "40", "-n", "10000", "--crlf"} << 42 << true
                                 << QByteArray() << true;
    // Every other way of making passwords writes through the same block.
    QTest::addRow("each set once, a full disk")
        << QStringList{"--each", "-L", "40", "-n", "10000"} << 41 << true << QByteArray() << true;
    QTest::addRow("each set once, SIGXFSZ at its default")
        << QStringList{"--each", "-L", "40", "-n", "10000"} << 41 << true << QByteArray() << false;
    QTest::addRow("site rules, a full disk")
        << QStringList{"--rules", "minlength: 40; required: digit; allowed: lower", "-n", "10000"}
        << 41 << true << QByteArray() << true;
    // Passphrase lines differ in size; six of the list's longest words (nine letters) and five
    // separators make the longest.
    QTest::addRow("passphrases, a full disk")
        << QStringList{"--words", "6", "-n", "10000"} << 60 << false << QByteArray() << true;
    QTest::addRow("passphrases, SIGXFSZ at its default")
        << QStringList{"--words", "6", "-n", "10000"} << 60 << false << QByteArray("kept line\n")
        << false;
}

// Stops the program partway through its output and then demands two things of the file: it ends
// after a complete line, and no further line would have fitted. For lines of 41 bytes, 2439 of
// them make 99999 bytes, which leaves 1 byte of the 100000 unused.
void TestCli::failedWriteLeavesOnlyWholeLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, longestLine);
    QFETCH(bool, sameSize);
    QFETCH(QByteArray, before);
    QFETCH(bool, signalIgnored);
#ifdef Q_OS_WIN
    Q_UNUSED(arguments);
    Q_UNUSED(longestLine);
    Q_UNUSED(sameSize);
    Q_UNUSED(before);
    Q_UNUSED(signalIgnored);
    QSKIP("Windows has no file-size limit to stop a write partway; a full disk is checked from "
          "outside Wine by windows_cli");
#else
    const rlim_t limit = 100000;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("passwords.txt");
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write(before);
    existing.close();

    QProcess process;
    // Append keeps the earlier content; the default mode would empty the file. The bytes already
    // there count towards the limit, and cutting back the last line must not touch them.
    process.setStandardOutputFile(path, QIODevice::Append);
    process.setChildProcessModifier([signalIgnored] {
        // Both cases are set explicitly, since the child would otherwise inherit whatever the test
        // run was started with. In the rows with the default action a normal exit shows that the
        // program itself deals with the signal.
        std::signal(SIGXFSZ, signalIgnored ? SIG_IGN : SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        // The lambda can use limit without capturing it because it is a const integer with a
        // constant value; if it became a run-time value it would have to be captured.
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    const Run run = runCli(arguments, process);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             QString("velmora-cli: could not write to standard output: File too large\n"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.startsWith(before));
    // Whole lines only, and no room left under the limit for the line that was cut.
    const QByteArray lines = written.mid(before.size());
    // The loop below relies on this check as well: without a final line feed indexOf would return
    // -1 at the end, the position would go back to 0 and the loop would not finish.
    QVERIFY(lines.endsWith('\n'));
    QVERIFY2(qsizetype(limit) - written.size() < longestLine,
             qPrintable(QString("%1 bytes left unused").arg(qsizetype(limit) - written.size())));
    const bool crlf = arguments.contains("--crlf");
    qsizetype at = 0;
    while (at < lines.size()) {
        const qsizetype end = lines.indexOf('\n', at) + 1;
        const QByteArray line = lines.mid(at, end - at);
        // More than one byte rules out an empty line. Passphrases may be shorter than the maximum,
        // so only rows with lines of one size demand the exact length, and the count of CR catches
        // one in the middle of a line.
        QVERIFY2(line.size() <= longestLine && line.size() > 1 &&
                     (!sameSize || line.size() == longestLine) &&
                     line.endsWith(crlf ? "\r\n" : "\n") && line.count('\r') == (crlf ? 1 : 0),
                 qPrintable(QString("line at %1").arg(at)));
        at = end;
    }
#endif
}

// Works on the block in this process, because the flags and the content of its memory can be
// looked at directly here. Passwords pass through this memory, so it should stay out of core dumps
// and swap and hold nothing once they are written.
void TestCli::outputBlockIsLockedAndWipedAfterEachWrite()
{
    velmora::cli::OutputBlock block(4096);
#ifndef Q_OS_WIN // /proc/self/smaps shows how the memory is mapped
    const QStringList flags = memoryFlags(block.memory().data());
    QVERIFY2(flags.contains("dd"), qPrintable("not left out of core dumps: " + flags.join(' ')));
    // Locking can be refused by the system's limit for an ordinary user, so the flag is demanded
    // only where mlock can succeed.
    if (lockingAllowed())
        QVERIFY2(flags.contains("lo"), qPrintable("not locked: " + flags.join(' ')));
#endif

    const std::span<char> line = block.take(41);
    std::fill(line.begin(), line.end() - 1, 'x');
    line.back() = '\n';
    QTemporaryFile file;
    QVERIFY(file.open());
    block.flush(file.handle());
    QCOMPARE(readBack(file), QByteArray(40, 'x') + '\n');
    const auto memory = block.memory().bytes();
    QVERIFY2(std::all_of(memory.begin(), memory.end(), [](unsigned char b) { return b == 0; }),
             "the block still holds what it wrote");
    // After the flush the whole block must be free again; if the 41 bytes stayed taken, a long run
    // would use up the block.
    QCOMPARE(block.room(), block.memory().size());
}

// A reader such as head closes the pipe when it has enough, which is no error. The pipe's reading
// end is closed before the program starts, so its first write already finds nobody there.
void TestCli::closedPipeEndsQuietly()
{
#ifdef Q_OS_WIN
    QSKIP("The windows_cli test closes velmora-cli.exe's output pipe from outside Wine");
#else
    int ends[2];
    // With O_CLOEXEC the child loses the original descriptors at exec, and only the copy that dup2
    // makes as standard output, which does not carry the flag, stays open.
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    const int writeEnd = ends[1];
    QProcess process;
    process.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    const Run run = runCli({"-n", "1000"}, process);
    ::close(writeEnd);

    // As seq and tr end under head: by SIGPIPE, without a message.
    QCOMPARE(run.exit, QProcess::CrashExit);
    // When a signal ends the child, QProcess on Unix gives the number of that signal as the exit
    // code, so this tells SIGPIPE from any other crash.
    QCOMPARE(run.status, SIGPIPE);
    QCOMPARE(QString::fromUtf8(run.err), QString());
#endif
}

// Draws 20000 * 40 = 800000 characters, about 8511 for each of the 94, and compares the counts
// with an even spread. With 93 degrees of freedom the limit is about 173, which a fair generator
// exceeds once in a million runs, so a failure here is hardly ever chance.
void TestCli::largeRunIsUniformOverAll94()
{
    const int passwords = 20000;
    const int length = 40;
    const Run run = runCli({"-L", QString::number(length), "-n", QString::number(passwords)});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());

    const QList<QByteArray> lines = run.out.split('\n');
    // Splitting after the last line feed leaves one empty part, so there is one part more than
    // there are passwords, and the next check makes sure that it is empty.
    QCOMPARE(lines.size(), passwords + 1);
    QVERIFY(lines.last().isEmpty());

    const std::string pool = velmora::buildPool(velmora::CharacterSets{});
    std::map<char, long> counts;
    for (qsizetype i = 0; i < passwords; ++i) {
        QCOMPARE(lines[i].size(), length);
        for (char c : lines[i])
            ++counts[c];
    }
    // Checked before the statistic because it is the clearer failure: a character that was not
    // drawn once in 800000 shows here as a wrong count.
    QCOMPARE(counts.size(), pool.size());
    const double chiSquare = chiSquareAgainstUniform(counts, pool);
    const double limit = chiSquareLimitAtOneInAMillion(double(pool.size() - 1));
    QVERIFY2(chiSquare < limit,
             qPrintable(QStringLiteral("chi-square %1 exceeds %2").arg(chiSquare).arg(limit)));
}

// The guiless main creates a QCoreApplication, which QProcess can work with, so these tests run
// without a display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
