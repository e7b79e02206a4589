#include "platform/TextFileWriter.h"

#include "FileSizeLimit.h"

#include <QtTest>

#include <sys/stat.h>

using velmora::platform::writeTextFile;

class TestTextFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesBytesAndSetsMode_data();
    void writesBytesAndSetsMode();
    void failureLeavesEverythingAsItWas_data();
    void failureLeavesEverythingAsItWas();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const;
    QByteArray read(const QString &name) const;
    void put(const QString &name, const QByteArray &bytes, QFile::Permissions mode);
    bool chattr(const char *flag, const QString &name);
    void cleanupLocks();

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_locked;
};

static const QByteArray oldText = "earlier text, longer than the new one\r\n";
static const std::string newText = "Xy7!pQ2#aB\r\nmn4$Rt8&Zc\r\n";
static const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                              QFile::WriteUser;
static const auto sharedRead = ownerOnly | QFile::ReadGroup | QFile::ReadOther;

void TestTextFileWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextFileWriter::cleanup()
{
    cleanupLocks();
    m_dir.reset();
}

void TestTextFileWriter::cleanupLocks()
{
    for (const QString &name : std::as_const(m_locked))
        QProcess::execute("chattr", {"-i", name});
    m_locked.clear();
}

QStringList TestTextFileWriter::entries() const
{
    return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray TestTextFileWriter::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void TestTextFileWriter::put(const QString &name, const QByteArray &bytes,
                             QFile::Permissions mode)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(file.setPermissions(mode));
}

bool TestTextFileWriter::chattr(const char *flag, const QString &name)
{
    QProcess process;
    process.start("chattr", {flag, name.isEmpty() ? m_dir->path() : path(name)});
    const bool done = process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
                      process.exitCode() == 0;
    if (done && QByteArray(flag) == "+i")
        m_locked << (name.isEmpty() ? m_dir->path() : path(name));
    return done;
}

void TestTextFileWriter::writesBytesAndSetsMode_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("umask");
    QTest::addColumn<QFile::Permissions>("mode");

    QTest::addRow("new file, usual umask") << false << 022 << ownerOnly;
    QTest::addRow("new file, umask 0") << false << 0 << ownerOnly;
    QTest::addRow("replaced file keeps its mode") << true << 022 << sharedRead;
}

void TestTextFileWriter::writesBytesAndSetsMode()
{
    QFETCH(bool, existing);
    QFETCH(int, umask);
    QFETCH(QFile::Permissions, mode);
    if (existing)
        put("out.txt", oldText, sharedRead);

    const mode_t previous = ::umask(static_cast<mode_t>(umask));
    const QString failure = writeTextFile(path("out.txt"), newText);
    ::umask(previous);

    QCOMPARE(failure, QString());
    QCOMPARE(read("out.txt"), QByteArray::fromStdString(newText));
    QCOMPARE(QFile::permissions(path("out.txt")), mode);
    QCOMPARE(entries(), QStringList{"out.txt"});
}

void TestTextFileWriter::failureLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message"); // %1: the target's full path

    QTest::addRow("disk full, new file")
        << "disk full" << "out.txt" << "Cannot write file \"%1\". File too large";
    QTest::addRow("disk full, replacing a file")
        << "disk full" << "old.txt" << "Cannot write file \"%1\". File too large";
    QTest::addRow("name of a folder")
        << "" << "folder" << "Cannot create file \"%1\". Is a directory";
    QTest::addRow("folder that does not exist")
        << "" << "missing/out.txt" << "Cannot create file \"%1\". No such file or directory";
    QTest::addRow("locked folder")
        << "lock folder" << "out.txt" << "Cannot create file \"%1\". Operation not permitted";
    QTest::addRow("locked file")
        << "lock file" << "old.txt" << "Cannot create file \"%1\". Operation not permitted";
}

void TestTextFileWriter::failureLeavesEverythingAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(QString, target);
    QFETCH(QString, message);
    put("old.txt", oldText, sharedRead);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    const QStringList before = entries();
    if ((fault == "lock folder" && !chattr("+i", {})) ||
        (fault == "lock file" && !chattr("+i", "old.txt")))
        QSKIP("This file system has no immutable flag");

    QString failure;
    {
        std::optional<FileSizeLimit> diskFull;
        if (fault == "disk full")
            diskFull.emplace(4);
        failure = writeTextFile(path(target), newText);
    }

    QCOMPARE(failure, message.arg(QDir::toNativeSeparators(path(target))));
    // Unlocked, so that the mode below is the file's own and not the lock showing through.
    cleanupLocks();
    QCOMPARE(read("old.txt"), oldText);
    QCOMPARE(QFile::permissions(path("old.txt")), sharedRead);
    QCOMPARE(entries(), before);
}

QTEST_MAIN(TestTextFileWriter)
#include "tst_textfilewriter.moc"
