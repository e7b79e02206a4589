#include "cli/CliOptions.h"
#include "cli/PasswordWriter.h"
#include "generation/CharacterPool.h"
#include "random/RandomSource.h"

#include "ChiSquare.h"
#include "MemoryFlags.h"

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <map>
#include <vector>

using velmora::RandomSource;
using velmora::cli::CliOptions;

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void exactOutputFromQueuedBytes_data();
    void exactOutputFromQueuedBytes();
    void failingSourceKeepsOnlyWholeLines();
    void badInputExitsWithStatusTwo_data();
    void badInputExitsWithStatusTwo();
    void helpAndVersionGoToStandardOutput();
    void fullDiskIsReported();
    void failedWriteLeavesOnlyWholeLines_data();
    void failedWriteLeavesOnlyWholeLines();
    void outputBlockIsLockedAndWipedAfterEachWrite();
    void closedPipeIsReported();
    void largeRunIsUniformOverAll94();
};

namespace {

struct Run
{
    int status = -1;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &arguments, QProcess &process)
{
    process.start(QStringLiteral(VELMORA_CLI_PATH), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitCode();
    run.exit = process.exitStatus();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

Run runCli(const QStringList &arguments)
{
    QProcess process;
    return runCli(arguments, process);
}

QByteArray readBack(QTemporaryFile &file)
{
    file.seek(0);
    return file.readAll();
}

} // namespace

void TestCli::cleanup()
{
    RandomSource::instance().useLiveStream();
}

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

void TestCli::exactOutputFromQueuedBytes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    std::vector<std::string> owned;
    for (const QString &argument : arguments)
        owned.push_back(argument.toStdString());
    const CliOptions options =
        CliOptions::parse(std::vector<std::string_view>(owned.begin(), owned.end()));

    const std::vector<unsigned char> served{10, 11, 12, 13, 14, 15, 29, 28, 27, 26, 25, 24};
    RandomSource::instance().queueBytes(served);
    QTemporaryFile file;
    QVERIFY(file.open());
    velmora::cli::writePasswords(options, RandomSource::instance(), file.handle());
    QCOMPARE(readBack(file), output);
}

void TestCli::failingSourceKeepsOnlyWholeLines()
{
    CliOptions options;
    options.sets = {false, false, true, false};
    options.length = 6;
    options.count = 3;
    const std::vector<unsigned char> served{10, 11, 12, 13, 14, 15, 29, 28, 27};
    RandomSource::instance().queueBytes(served);

    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY_THROWS_EXCEPTION(
        velmora::RandomSourceError,
        velmora::cli::writePasswords(options, RandomSource::instance(), file.handle()));
    QCOMPARE(readBack(file), QByteArray("012345\n"));
}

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
        << QStringList{"--lenght", "12"} << "unknown option \"--lenght\"";
}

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

void TestCli::helpAndVersionGoToStandardOutput()
{
    const Run help = runCli({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.err.isEmpty());
    QVERIFY(help.out.startsWith("Usage: velmora-cli"));
    for (const char *option :
         {"--lower", "--upper", "--digits", "--symbols", "--length", "--count", "--crlf"})
        QVERIFY2(help.out.contains(option), option);

    // Where a cut line cannot be taken back, the help says so.
    QVERIFY(help.out.contains("output to a\nfile is cut back to its last whole password; on a "
                              "pipe or a terminal the last\nline may be cut short."));

    const Run version = runCli({"--version"});
    QCOMPARE(version.status, 0);
    QVERIFY(version.out.startsWith("velmora-cli 1."));
}

void TestCli::fullDiskIsReported()
{
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    const Run run = runCli({"-n", "10"}, process);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             QString("velmora-cli: could not write to standard output: No space left on "
                     "device\n"));
}

void TestCli::failedWriteLeavesOnlyWholeLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("signalIgnored");

    // A file-size limit (ulimit -f) stops the second 64 KiB block partway through a line, as a
    // disk that fills does: the write takes what fits, the next one fails. With SIGXFSZ at its
    // default the limit used to kill the program without a word; ignored, it left a cut line.
    const QStringList forty{"-L", "40", "-n", "10000"};
    QTest::addRow("size limit, SIGXFSZ at its default") << forty << 41 << QByteArray() << false;
    QTest::addRow("size limit, SIGXFSZ ignored (a full disk)")
        << forty << 41 << QByteArray() << true;
    QTest::addRow("appended after a file's lines")
        << forty << 41 << QByteArray("kept line\n") << false;
    QTest::addRow("CR LF lines") << QStringList{"-L", "40", "-n", "10000", "--crlf"} << 42
                                 << QByteArray() << true;
}

void TestCli::failedWriteLeavesOnlyWholeLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, lineSize);
    QFETCH(QByteArray, before);
    QFETCH(bool, signalIgnored);
    const rlim_t limit = 100000;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("passwords.txt");
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write(before);
    existing.close();

    QProcess process;
    process.setStandardOutputFile(path, QIODevice::Append);
    process.setChildProcessModifier([signalIgnored] {
        std::signal(SIGXFSZ, signalIgnored ? SIG_IGN : SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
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
    const QByteArray lines = written.mid(before.size());
    // As many whole lines as fit under the limit, and not a byte of the next.
    QCOMPARE(lines.size(), (qsizetype(limit) - before.size()) / lineSize * lineSize);
    const QByteArray end = lineSize == 42 ? "\r\n" : "\n";
    for (qsizetype at = 0; at < lines.size(); at += lineSize)
        QVERIFY2(lines.mid(at, lineSize).endsWith(end), qPrintable(QString("line at %1").arg(at)));
}

void TestCli::outputBlockIsLockedAndWipedAfterEachWrite()
{
    velmora::cli::OutputBlock block(4096);
    const QStringList flags = memoryFlags(block.memory().data());
    QVERIFY2(flags.contains("dd"), qPrintable("not left out of core dumps: " + flags.join(' ')));
    if (lockingAllowed())
        QVERIFY2(flags.contains("lo"), qPrintable("not locked: " + flags.join(' ')));

    const std::span<char> line = block.take(41);
    std::fill(line.begin(), line.end() - 1, 'x');
    line.back() = '\n';
    QTemporaryFile file;
    QVERIFY(file.open());
    block.flush(file.handle(), 41);
    QCOMPARE(readBack(file), QByteArray(40, 'x') + '\n');
    const auto memory = block.memory().bytes();
    QVERIFY2(std::all_of(memory.begin(), memory.end(), [](unsigned char b) { return b == 0; }),
             "the block still holds what it wrote");
    QCOMPARE(block.room(), block.memory().size());
}

void TestCli::closedPipeIsReported()
{
    int ends[2];
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    const int writeEnd = ends[1];
    QProcess process;
    process.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    const Run run = runCli({"-n", "1000"}, process);
    ::close(writeEnd);

    // Not killed by SIGPIPE: it saw the failed write and said so.
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             QString("velmora-cli: could not write to standard output: Broken pipe\n"));
}

void TestCli::largeRunIsUniformOverAll94()
{
    const int passwords = 20000;
    const int length = 40;
    const Run run = runCli({"-L", QString::number(length), "-n", QString::number(passwords)});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());

    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), passwords + 1);
    QVERIFY(lines.last().isEmpty());

    const std::string pool = velmora::buildPool(velmora::CharacterSets{});
    std::map<char, long> counts;
    for (qsizetype i = 0; i < passwords; ++i) {
        QCOMPARE(lines[i].size(), length);
        for (char c : lines[i])
            ++counts[c];
    }
    QCOMPARE(counts.size(), pool.size());
    const double chiSquare = chiSquareAgainstUniform(counts, pool);
    const double limit = chiSquareLimitAtOneInAMillion(double(pool.size() - 1));
    QVERIFY2(chiSquare < limit,
             qPrintable(QStringLiteral("chi-square %1 exceeds %2").arg(chiSquare).arg(limit)));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
