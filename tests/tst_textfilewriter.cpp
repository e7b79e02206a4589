/*
 * Calls writeTextFile() directly and checks the returned message, the bytes and mode of the
 * target, and everything else in the folder. An empty message means success; on failure the folder
 * must look as it did before. Each test prepares its files with put() and lock() in a new
 * temporary folder, makes one call under the umask, limit or lock in question, then compares
 * through read(), entries() and kind(). Process-wide settings are put back right after the call,
 * and locks are lifted before the folder is deleted.
 */
#include "process/WriteFailureSignals.h"
#include "platform/TextFileWriter.h"

#include "FileAccess.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <QtTest>

#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
#endif

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using velmora::platform::writeTextFile;

class TestTextFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writesBytesAndSetsMode_data();
    void writesBytesAndSetsMode();
    void failureLeavesEverythingAsItWas_data();
    void failureLeavesEverythingAsItWas();
    void temporaryFileIsOwnerOnlyFromCreation_data();
    void temporaryFileIsOwnerOnlyFromCreation();
    void linksAndFilesOfOtherUsers_data();
    void linksAndFilesOfOtherUsers();

private:
    // Turns a name relative to the test's folder into a full path; the helpers below take such
    // relative names.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const;
    QByteArray read(const QString &name) const;
    void put(const QString &name, const QByteArray &bytes, QFile::Permissions mode);
    bool lock(const QString &name);
    mode_t kind(const QString &name) const;
    void cleanupLocks();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Full paths that carry the immutable flag, added by lock() and emptied by cleanupLocks().
    QStringList m_locked;
};

// 39 bytes against the 24 of newText: a save that wrote over the old file without shortening it
// would leave 15 old bytes at the end, and the comparison would show them.
static const QByteArray oldText = "earlier text, longer than the new one\r\n";
static const std::string newText = "Xy7!pQ2#aB\r\nmn4$Rt8&Zc\r\n";
// Mode 0600. QFile reports the owner's rights under both Owner and User, so an exact comparison
// needs both sets of flags.
static const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                              QFile::WriteUser;
// Mode 0644, chosen to differ from the mode of a new file, so that a kept mode and a fresh one can
// be told apart.
static const auto sharedRead = ownerOnly | QFile::ReadGroup | QFile::ReadOther;

void TestTextFileWriter::initTestCase()
{
    // Lets a write past the file-size limit come back as an error; the default action of SIGXFSZ
    // would end the whole test program.
    velmora::process::reportFileSizeLimitAsWriteFailure(); // as main() does
}

void TestTextFileWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextFileWriter::cleanup()
{
    // Before the folder is deleted, since neither an immutable file nor anything in an immutable
    // folder can be removed.
    cleanupLocks();
    m_dir.reset();
}

// Also called in the middle of a test. Clearing the list makes the later call from cleanup() do
// nothing.
void TestTextFileWriter::cleanupLocks()
{
    for (const QString &name : std::as_const(m_locked))
        chattr("-i", name);
    m_locked.clear();
}

// Shows leftovers, hidden ones included. Without QDir::System, pipes and device files are not
// listed on Unix, so tests that use them also compare kind().
QStringList TestTextFileWriter::entries() const
{
    return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray TestTextFileWriter::read(const QString &name) const
{
    QFile file(path(name));
    // A readable placeholder instead of an empty array, so a file that cannot be opened is not
    // mistaken for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Writes first and sets the mode afterwards, so the result does not depend on the umask. A failed
// check leaves only this helper; the test is marked as failed but goes on.
void TestTextFileWriter::put(const QString &name, const QByteArray &bytes,
                             QFile::Permissions mode)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(file.setPermissions(mode));
}

// An empty name stands for the test's folder itself. Returns false, with nothing recorded, when
// the flag cannot be set, and the caller then skips the test.
bool TestTextFileWriter::lock(const QString &name)
{
    const QString target = name.isEmpty() ? m_dir->path() : path(name);
    if (!chattr("+i", target))
        return false;
    m_locked << target;
    return true;
}

// Returns type and permission bits together, or 0 when nothing is there. lstat() describes a link
// itself and not what it points to, so a link replaced by an ordinary file shows up as a change.
mode_t TestTextFileWriter::kind(const QString &name) const
{
    struct stat status = {};
#ifdef Q_OS_WIN
    // Windows has no links of this kind to look through.
    if (::stat(QFile::encodeName(path(name)).constData(), &status) != 0)
#else
    if (::lstat(QFile::encodeName(path(name)).constData(), &status) != 0)
#endif
        return 0;
    return status.st_mode;
}

void TestTextFileWriter::writesBytesAndSetsMode_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("umask");
    QTest::addColumn<QFile::Permissions>("mode");

    QTest::addRow("new file, usual umask") << false << 022 << ownerOnly;
    // With umask 0 nothing is masked out: a file created with the common 0666 would stay open to
    // everyone. The expected 0600 therefore has to come from the save itself.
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

    // The umask belongs to the whole process, so it is restored straight after the call, before a
    // failed check can return. The leading :: is needed because the local variable `umask` hides
    // the function.
    const mode_t previous = ::umask(static_cast<mode_t>(umask));
    const QString failure = writeTextFile(path("out.txt"), newText);
    ::umask(previous);

    QCOMPARE(failure, QString());
    QCOMPARE(read("out.txt"), QByteArray::fromStdString(newText));
    if (mode == ownerOnly)
        QVERIFY(isOwnerOnly(path("out.txt")));
#ifndef Q_OS_WIN // Windows files have access lists, not modes.
    QCOMPARE(QFile::permissions(path("out.txt")), mode);
#endif
    // A temporary file left next to the target would appear here.
    QCOMPARE(entries(), QStringList{"out.txt"});
}

void TestTextFileWriter::failureLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message"); // %1: the target's full path

    // The disk-full rows expect the system's text for a file-size limit, because such a limit
    // stands in for the full disk.
    QTest::addRow("disk full, new file")
        << "disk full" << "out.txt" << "Cannot write file \"%1\". File too large";
    QTest::addRow("disk full, replacing a file")
        << "disk full" << "old.txt" << "Cannot write file \"%1\". File too large";
#ifdef Q_OS_WIN
    const QString isFolder = windowsErrorText(ERROR_ACCESS_DENIED);
    const QString noFolder = windowsErrorText(ERROR_PATH_NOT_FOUND);
#else
    const QString isFolder = "Is a directory";
    const QString noFolder = "No such file or directory";
#endif
    // No fault to prepare: the target itself is the problem, a folder in this row and a missing
    // folder in the next.
    QTest::addRow("name of a folder") << "" << "folder" << "Cannot create file \"%1\". " + isFolder;
    QTest::addRow("folder that does not exist")
        << "" << "missing/out.txt" << "Cannot create file \"%1\". " + noFolder;
    // Locking the folder stops new entries in it, while locking the file stops that file from
    // being replaced; the message is the same for both.
    QTest::addRow("locked folder")
        << "lock folder" << "out.txt" << "Cannot create file \"%1\". Operation not permitted";
    QTest::addRow("locked file")
        << "lock file" << "old.txt" << "Cannot create file \"%1\". Operation not permitted";
    // Renamed over, these would become ordinary files holding the passwords.
    QTest::addRow("named pipe")
        << "pipe" << "pipe" << "Cannot create file \"%1\". It is not a regular file";
    QTest::addRow("link to a named pipe")
        << "pipe" << "link" << "Cannot create file \"%1\". It is not a regular file";
    QTest::addRow("device file")
        << "device" << "device" << "Cannot create file \"%1\". It is not a regular file";
#ifndef Q_OS_WIN
    // The dialog shows a folder's name that is not UTF-8 with U+FFFD in place of its bytes;
    // saved as named, the file would land in another folder, spelt with that character.
    QTest::addRow("folder whose name is not UTF-8")
        << "undecodable" << QString("f%1/out.txt").arg(QChar(QChar::ReplacementCharacter))
        << "Cannot create file \"%1\". Its name, or the name of one of its folders, has "
           "characters that this system cannot take as they are shown";
#endif
}

void TestTextFileWriter::failureLeavesEverythingAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(QString, target);
    QFETCH(QString, message);
    // Present in every row, also when the target is another file, so that the checks below can
    // show that a neighbour was not touched.
    put("old.txt", oldText, sharedRead);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
#ifndef Q_OS_UNIX
    if (fault == "pipe" || fault == "device")
        QSKIP("Named pipes and device files in a folder are POSIX things");
#else
    if (fault == "pipe") {
        // The link points to the pipe, so the "link" row shows that a save is refused for what a
        // link leads to as well.
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0644), 0);
        QVERIFY(QFile::link(path("pipe"), path("link")));
    }
    if (fault == "undecodable") {
        // Two folders: one really named with U+FFFD, and one whose byte 0xFF can never occur in
        // UTF-8 and is shown the same way. A save that went by the shown name would end up in the
        // first.
        QVERIFY(QDir(m_dir->path()).mkdir(QString("f%1").arg(QChar(QChar::ReplacementCharacter))));
        QCOMPARE(::mkdir((QFile::encodeName(m_dir->path()) + "/f\xff").constData(), 0755), 0);
    }
    // A twin of /dev/null, made where a wrong save can do no harm.
    if (fault == "device" &&
        ::mknod(QFile::encodeName(path("device")).constData(), S_IFCHR | 0644, makedev(1, 3)) != 0)
        QSKIP("Only root can make a device file");
#endif
    // Taken once everything is set up and before the lock, so any later difference comes from the
    // save.
    const QStringList before = entries();
    // For a target that does not exist this is 0, so the last comparison also shows that none was
    // created, even in a subfolder that entries() does not look into.
    const mode_t targetKind = kind(target);
    // Each lock is attempted only for its own fault, thanks to the short-circuit, so the other
    // rows stay unlocked.
    if ((fault == "lock folder" && !lock({})) || (fault == "lock file" && !lock("old.txt")))
        QSKIP("This file system has no immutable flag");

    if (fault == "disk full" && !kCanFillDisk)
        QSKIP("No file-size limit to fill the disk with on this system");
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
#ifndef Q_OS_WIN
    QCOMPARE(QFile::permissions(path("old.txt")), sharedRead);
#endif
    QCOMPARE(entries(), before);
    // A pipe, device, link or folder must keep its type and its permission bits, and a missing
    // target must still be missing.
    QCOMPARE(kind(target), targetKind);
}

void TestTextFileWriter::temporaryFileIsOwnerOnlyFromCreation_data()
{
    QTest::addColumn<int>("umask");

    QTest::addRow("usual umask") << 022;
    QTest::addRow("umask 0") << 0;
}

// The preload library HideUnnamedTempFiles makes the system refuse unnamed temporary files, as
// a network file system does, and logs the mode of every file created while
// VELMORA_CREATION_LOG names a log file. ctest runs this under it as
// tst_textfilewriter_named_temporary.
void TestTextFileWriter::temporaryFileIsOwnerOnlyFromCreation()
{
#ifndef Q_OS_UNIX
    QSKIP("Unnamed temporary files and the preload library are Linux things");
#else
    QFETCH(int, umask);
    // Looks for a symbol that the preload library exports. If it is not loaded the test is
    // skipped, as nothing would write the log.
    if (!::dlsym(RTLD_DEFAULT, "velmora_hides_unnamed_temporary_files"))
        QSKIP("Needs the HideUnnamedTempFiles preload library (ctest: "
              "tst_textfilewriter_named_temporary)");
    // The log has a folder of its own, so it does not turn up among the files of the folder under
    // test.
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    const QString log = logs.filePath("created.log");
    // Set only around the one call, so the log covers the save and little else.
    qputenv("VELMORA_CREATION_LOG", QFile::encodeName(log));

    const mode_t previous = ::umask(static_cast<mode_t>(umask));
    const QString failure = writeTextFile(path("out.txt"), newText);
    ::umask(previous);
    qunsetenv("VELMORA_CREATION_LOG");

    QCOMPARE(failure, QString());
    QCOMPARE(read("out.txt"), QByteArray::fromStdString(newText));
    // Each line: the mode in octal, a space, the path.
    QStringList created;
    // "600 /tmp/t/x" has its first space at index 3: the mode is "600", the path starts at index
    // 4, and with /tmp/t as the test's folder the entry becomes "600 x". The empty piece after the
    // last newline has no space and is dropped, as are files created outside the test's folder.
    for (const QByteArray &line : readFile(log).split('\n')) {
        const int space = line.indexOf(' ');
        if (space > 0 && QFile::decodeName(line.mid(space + 1)).startsWith(m_dir->path()))
            created << QString::fromLatin1(line.left(space)) + " " +
                           QFileInfo(QFile::decodeName(line.mid(space + 1))).fileName();
    }
    // With an empty list the loop below would check nothing and the test would pass without proof.
    QVERIFY2(!created.isEmpty(), "no named temporary file was made beside the target");
    // The mode at creation counts: a file made with wider rights and narrowed later could be
    // opened by others in between.
    for (const QString &entry : std::as_const(created))
        QVERIFY2(entry.startsWith("600 "), qPrintable(entry));
#endif
}

void TestTextFileWriter::linksAndFilesOfOtherUsers_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("refusal"); // empty: the save goes through
    // Empty in rows that expect a refusal, where no file may receive the new text.
    QTest::addColumn<QString>("written"); // the file that must then hold the passwords

    QTest::addRow("link another user planted in a shared folder")
        << "shared/passwords.txt"
        << "It is a link that another user put in a shared folder"
        << "";
    // The first link is the user's own and harmless; the refusal has to come from the second one
    // in the chain, so checking the first alone is not enough.
    QTest::addRow("link to that link, from a folder of mine")
        << "mine/via.txt"
        << "It is a link that another user put in a shared folder"
        << "";
    QTest::addRow("file of another user") << "shared/theirs.txt"
                                          << "It belongs to another user"
                                          << "";
    QTest::addRow("my own link in a shared folder") << "shared/mine.txt"
                                                    << ""
                                                    << "mine/file.txt";
    // Each of these links leads to a file of mine that others may read: followed, the save
    // would keep that mode and hand them the passwords.
    QTest::addRow("link another user put in a folder open to all, not sticky")
        << "open/passwords.txt"
        << "It is a link that another user put in a shared folder"
        << "";
    QTest::addRow("link another user put in a folder of mine that a group may write")
        << "group/passwords.txt"
        << "It is a link that another user put in a shared folder"
        << "";
    QTest::addRow("link of the owner of a shared folder that others may write too")
        << "theirsticky/passwords.txt"
        << "It is a link that another user put in a shared folder"
        << "";
    // Followed although another user made the link: only the owner can write in that folder, so no
    // third person could have planted it. Compare the row above, where the same owner's folder is
    // open to others.
    QTest::addRow("link of the owner of a folder no one else may write")
        << "theirs/passwords.txt"
        << ""
        << "mine/file.txt";
}

// Another user plants /tmp/passwords.txt as a link to a file of theirs that everyone may write.
// The kernel refuses to follow such a link itself (fs.protected_symlinks); a save that resolves
// links on its own must refuse it just the same, and never write into a file it does not own.
void TestTextFileWriter::linksAndFilesOfOtherUsers()
{
#ifdef Q_OS_WIN
    // Each of the other rows needs links or shared folders, so on Windows just this one runs.
    if (QLatin1String(QTest::currentDataTag()) != QLatin1String("file of another user"))
        QSKIP("Shared sticky folders and their links are POSIX things");
    QVERIFY(QDir(m_dir->path()).mkdir("shared"));
    put("shared/theirs.txt", oldText, sharedRead);
    // The built-in Users group as the owner: any owner but this user will do.
    PSID users = nullptr;
    // Allocates the SID, so LocalFree() has to be called on every path below, the skipping one
    // included.
    QVERIFY(ConvertStringSidToSidW(L"S-1-5-32-545", &users));
    const std::wstring name = QDir::toNativeSeparators(path("shared/theirs.txt")).toStdWString();
    // The function takes a pointer to non-const text, hence the cast.
    const DWORD given = SetNamedSecurityInfoW(const_cast<wchar_t *>(name.c_str()), SE_FILE_OBJECT,
                                              OWNER_SECURITY_INFORMATION, users, nullptr,
                                              nullptr, nullptr);
    if (given != ERROR_SUCCESS) {
        LocalFree(users);
        QSKIP("This user cannot give a file to another owner here");
    }
    // Read back as the save reads it, through a handle: a system that keeps no owner of its own
    // for a file (Wine on some file systems) has nothing to refuse.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    const HANDLE file = CreateFileW(name.c_str(), READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    const bool kept = file != INVALID_HANDLE_VALUE &&
                      GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                      nullptr, nullptr, nullptr, &security) == ERROR_SUCCESS &&
                      EqualSid(owner, users);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    // Still null if the file could not be opened or read; LocalFree() accepts that.
    LocalFree(security);
    LocalFree(users);
    if (!kept)
        QSKIP("This system keeps no other owner for the file");

    const QString failure = writeTextFile(path("shared/theirs.txt"), newText);

    QCOMPARE(failure, QString("Cannot create file \"%1\". It belongs to another user")
                          .arg(QDir::toNativeSeparators(path("shared/theirs.txt"))));
    QCOMPARE(read("shared/theirs.txt"), oldText);
    QCOMPARE(QDir(path("shared"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"theirs.txt"});
#elif !defined(Q_OS_UNIX)
    QSKIP("File owners are POSIX and Windows things");
#else
    QFETCH(QString, target);
    QFETCH(QString, refusal);
    QFETCH(QString, written);
    // Giving files away takes root, for whom ordinary permissions block nothing. A refusal must
    // therefore come from a check of owners and links, not from a lack of rights.
    if (::geteuid() != 0)
        QSKIP("Only root can make files and links that belong to another user");
    // A user id that no account has: a throwaway other user, with nothing to clean up.
    const uid_t other = 48813;
    // lchown() changes the link itself. chown() would follow it and give away the file it points
    // to, leaving the link with its old owner. The number serves as group as well.
    const auto own = [&](const QString &name, uid_t owner) {
        return ::lchown(QFile::encodeName(path(name)).constData(), owner, owner) == 0;
    };
    const QDir dir(m_dir->path());
    QVERIFY(dir.mkdir("shared") && dir.mkdir("theirs") && dir.mkdir("mine"));
    // Set with chmod() because the umask would trim the mode given when a folder is made. 01777 is
    // the mode of /tmp: everyone may write, and the sticky bit keeps users from removing each
    // other's files.
    QVERIFY(::chmod(QFile::encodeName(path("shared")).constData(), 01777) == 0);
    // Three folders that others can write to, in different ways: everyone without the sticky bit,
    // a group, and everyone with it. Each gets the same link to mine/file.txt, owned by the other
    // user, and all three must be refused.
    for (const auto &[folder, mode] : {std::pair{"open", 0777}, std::pair{"group", 02775},
                                       std::pair{"theirsticky", 01777}}) {
        QVERIFY(dir.mkdir(folder));
        QVERIFY(::chmod(QFile::encodeName(path(folder)).constData(), mode_t(mode)) == 0);
        // A relative link is resolved from the folder it lies in, so "../mine/file.txt" leads back
        // to the test's folder. It may point to nothing for now; the file is written further down.
        QVERIFY(QFile::link("../mine/file.txt", path(QString(folder) + "/passwords.txt")));
        QVERIFY(own(QString(folder) + "/passwords.txt", other));
    }
    QVERIFY(own("theirsticky", other));
    const auto everyone =
        ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // Writable for everyone, so the mode of these files would let a save through; only their owner
    // speaks against it.
    put("theirs/file.txt", oldText, everyone);
    put("shared/theirs.txt", oldText, everyone);
    put("mine/file.txt", oldText, sharedRead);
    QVERIFY(own("theirs", other) && own("theirs/file.txt", other) &&
            own("shared/theirs.txt", other));
    QVERIFY(QFile::link("../theirs/file.txt", path("shared/passwords.txt")));
    QVERIFY(own("shared/passwords.txt", other));
    QVERIFY(QFile::link("../shared/passwords.txt", path("mine/via.txt")));
    QVERIFY(QFile::link("../mine/file.txt", path("shared/mine.txt")));
    QVERIFY(QFile::link("../mine/file.txt", path("theirs/passwords.txt")));
    QVERIFY(own("theirs/passwords.txt", other));

    const QString failure = writeTextFile(path(target), newText);

    if (refusal.isEmpty()) {
        QCOMPARE(failure, QString());
        QCOMPARE(read(written), QByteArray::fromStdString(newText));
        // The save goes through the link and keeps the mode of the file behind it, 0644 here.
        QCOMPARE(QFile::permissions(path(written)), sharedRead);
        // The target must still be a link; a save that renamed its new file over it would have
        // turned it into an ordinary one.
        QCOMPARE(kind(target) & S_IFMT, mode_t(S_IFLNK));
    } else {
        QCOMPARE(failure, QString("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(path(target)), refusal));
        // In the refused rows that lead here through a link, this shows that the file behind it
        // was not written.
        QCOMPARE(read("mine/file.txt"), oldText);
        QCOMPARE(QFile::permissions(path("mine/file.txt")), sharedRead);
    }
    // Checked in every row, whether the save worked or not: files of the other user keep their
    // text and mode 0666. The mask 07777 removes the file type from st_mode.
    for (const QString theirs : {"theirs/file.txt", "shared/theirs.txt"}) {
        QCOMPARE(read(theirs), oldText);
        QCOMPARE(kind(theirs) & 07777, mode_t(0666));
    }
    // QDir::System also lists links that lead nowhere, so neither a broken link nor a leftover
    // temporary file can go unnoticed.
    QCOMPARE(QDir(path("shared"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"mine.txt", "passwords.txt", "theirs.txt"}));
    QCOMPARE(QDir(path("theirs"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"file.txt", "passwords.txt"}));
#endif
}

QTEST_MAIN(TestTextFileWriter)
#include "tst_textfilewriter.moc"
