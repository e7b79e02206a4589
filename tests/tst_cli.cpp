#include "cli/CliOptions.h"
#include "cli/PasswordWriter.h"
#include "generation/CharacterPool.h"
#include "random/RandomSource.h"

#include "ChiSquare.h"

#include <QtTest>

#include <QProcess>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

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
