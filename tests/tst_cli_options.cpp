#include "cli/CliOptions.h"

#include <QtTest>

#include <string>
#include <vector>

using velmora::CharacterSets;
using velmora::cli::CliOptions;
using velmora::cli::UsageError;

Q_DECLARE_METATYPE(velmora::CharacterSets)
Q_DECLARE_METATYPE(velmora::cli::CliOptions::Action)

namespace {

CliOptions parse(const QStringList &arguments)
{
    std::vector<std::string> owned;
    for (const QString &argument : arguments)
        owned.push_back(argument.toStdString());
    return CliOptions::parse(std::vector<std::string_view>(owned.begin(), owned.end()));
}

CharacterSets sets(bool lower, bool upper, bool digits, bool symbols)
{
    return CharacterSets{lower, upper, digits, symbols};
}

} // namespace

class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    void readsOptions_data();
    void readsOptions();
    void rejectsBadInput_data();
    void rejectsBadInput();
};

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
    QTest::addRow("no arguments: all sets, ten characters, one password")
        << QStringList{} << all << 10 << quint64(1) << false << Action::Generate;
    QTest::addRow("one set named: only that set")
        << QStringList{"-d"} << sets(false, false, true, false) << 10 << quint64(1) << false
        << Action::Generate;
    QTest::addRow("long set names")
        << QStringList{"--lower", "--symbols"} << sets(true, false, false, true) << 10 << quint64(1)
        << false << Action::Generate;
    QTest::addRow("bundled short sets") << QStringList{"-ul"} << sets(true, true, false, false)
                                        << 10 << quint64(1) << false << Action::Generate;
    QTest::addRow("all four named") << QStringList{"-l", "-u", "-d", "-s"} << all << 10
                                    << quint64(1) << false << Action::Generate;
    QTest::addRow("length and count as separate values")
        << QStringList{"-L", "40", "-n", "50"} << all << 40 << quint64(50) << false
        << Action::Generate;
    QTest::addRow("values attached")
        << QStringList{"-L1", "--count=7"} << all << 1 << quint64(7) << false << Action::Generate;
    QTest::addRow("long values, upper limits")
        << QStringList{"--length", "1024", "--count", "1000000000"} << all << 1024
        << quint64(1000000000) << false << Action::Generate;
    QTest::addRow("a value after bundled sets")
        << QStringList{"-dsL12"} << sets(false, false, true, true) << 12 << quint64(1) << false
        << Action::Generate;
    QTest::addRow("later value wins") << QStringList{"-L", "8", "--length=9"} << all << 9
                                      << quint64(1) << false << Action::Generate;
    QTest::addRow("crlf") << QStringList{"--crlf"} << all << 10 << quint64(1) << true
                          << Action::Generate;
    QTest::addRow("help") << QStringList{"-n", "3", "--help"} << all << 10 << quint64(3) << false
                          << Action::Help;
    QTest::addRow("version") << QStringList{"--version"} << all << 10 << quint64(1) << false
                             << Action::Version;
}

void TestCliOptions::readsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(CharacterSets, expectedSets);
    QFETCH(int, length);
    QFETCH(quint64, count);
    QFETCH(bool, crlf);
    QFETCH(CliOptions::Action, action);

    const CliOptions options = parse(arguments);
    QCOMPARE(options.sets.lowercase, expectedSets.lowercase);
    QCOMPARE(options.sets.uppercase, expectedSets.uppercase);
    QCOMPARE(options.sets.digits, expectedSets.digits);
    QCOMPARE(options.sets.symbols, expectedSets.symbols);
    QCOMPARE(options.length, length);
    QCOMPARE(quint64(options.count), count);
    QCOMPARE(options.crlf, crlf);
    QCOMPARE(options.action, action);
}

void TestCliOptions::rejectsBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::addRow("length zero") << QStringList{"-L", "0"} << "-L must be from 1 to 1024, not 0";
    QTest::addRow("length too long")
        << QStringList{"--length=1025"} << "--length must be from 1 to 1024, not 1025";
    QTest::addRow("length far too long") << QStringList{"-L", "99999999999999999999"}
                                         << "-L must be from 1 to 1024, not 99999999999999999999";
    QTest::addRow("negative length")
        << QStringList{"-L", "-5"} << "-L needs a whole number from 1 to 1024, not \"-5\"";
    QTest::addRow("length with trailing text")
        << QStringList{"--length", "12abc"}
        << "--length needs a whole number from 1 to 1024, not \"12abc\"";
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
    QTest::addRow("unknown long option")
        << QStringList{"--colour"} << "unknown option \"--colour\"";
    QTest::addRow("unknown short option in a bundle")
        << QStringList{"-lx"} << "unknown option \"-x\"";
    QTest::addRow("value on a switch") << QStringList{"--crlf=yes"} << "--crlf takes no value";
    QTest::addRow("stray argument") << QStringList{"40"} << "unexpected argument \"40\"";
    QTest::addRow("lone dash") << QStringList{"-"} << "unexpected argument \"-\"";
}

void TestCliOptions::rejectsBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    try {
        parse(arguments);
        QFAIL("bad input was accepted");
    } catch (const UsageError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_cli_options.moc"
