/*
 * Triggers the save commands of the program's window, answers the modal dialogs they open, and
 * checks what the dialogs showed and what is left on disk. A command stays inside trigger() while
 * its dialog is open, so callbacks are armed with whenModalOpens() beforehand; save() wraps this,
 * and answer() builds the reply to the overwrite question. init() gives each data row a new window
 * and temporary folder; cleanup() cancels leftover callbacks, closes the window and lifts locks
 * before the folder goes. Expected bytes come from exportText(), built from the rows in the
 * window's list.
 */
#include "process/WriteFailureSignals.h"

#include "EventLoopWatchdog.h"
#include "FileAccess.h"
#include "FileSizeLimit.h"
#include "ModalDialog.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QtTest>

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

// What the save dialog showed when it opened.
struct DialogSeen
{
    // Stays false when the command opened no file dialog, so a test checks this before it trusts
    // the two strings.
    bool opened = false;
    // Absolute path of the folder the dialog stood in before anything was typed.
    QString folder;
    QString proposedName;
};

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot named without that ending, which then runs once per row, with
// init() and cleanup() around each run.
class TestSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogHasItsSettings();
    void fileHoldsExportText_data();
    void fileHoldsExportText();
    void noDialogWithoutPassword_data();
    void noDialogWithoutPassword();
    void openFolderFollowsLastSave();
    void firstSaveOpensWhereUserCanWrite_data();
    void firstSaveOpensWhereUserCanWrite();
    void missingFolderIsRefused();
    void replacingAsksFirstAndKeepsMode_data();
    void replacingAsksFirstAndKeepsMode();
    void failedSaveReportsAndKeepsOldFile_data();
    void failedSaveReportsAndKeepsOldFile();
    void awkwardTargetsSaveOrFailWhole_data();
    void awkwardTargetsSaveOrFailWhole();
    void dialogLeavesNoTraceInUserSettings();
    void dialogNeverReadsTheFilesItLists_data();
    void dialogNeverReadsTheFilesItLists();

private:
    // Runs the command; when its dialog opens, chooses `encoding`, types `path` and confirms,
    // or cancels when `path` is empty. `answerReplace` handles the overwrite question.
    DialogSeen save(const QString &command, const QString &path, const QString &encoding = {},
                    std::function<void(QWidget *)> answerReplace = {});
    // Answers the overwrite question with `button`; `asked` records that the question came.
    static std::function<void(QWidget *)> answer(QMessageBox::StandardButton button, bool &asked);
    static QByteArray exportText(const QStringList &passwords);

    // Closed and opened again between data rows, so what one window remembers about its last save
    // cannot reach the next test.
    WindowFixture m_window;
    // Holds the files a test saves; the folder and its contents are deleted when the pointer is
    // reset, which needs the folder to be writable again.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path that currently carries the immutable flag, empty when there is none. A test sets it as
    // soon as the flag is on, so that cleanup() can take it off even after a failed check.
    QString m_locked;
};

void TestSave::initTestCase()
{
    // The file dialog remembers visited folders in the user's settings; keep them out of it.
    QStandardPaths::setTestModeEnabled(true);
    // On POSIX a write past the file-size limit raises SIGXFSZ, which ends the process by default.
    // The disk-full case needs the write to fail with an error that the window can report.
    velmora::process::reportFileSizeLimitAsWriteFailure(); // as main() does
}

void TestSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window.open();
}

void TestSave::cleanup()
{
    // Comes first: a callback that never ran, such as an answer to a question that was not asked,
    // holds references to local variables of a test that has already returned.
    cancelModalWatchers();
    m_window.reset();
    // The flag goes before the permissions below are touched, because an immutable folder accepts
    // no change of mode, and before the folder is deleted, because nothing inside it could be
    // removed.
    if (!m_locked.isEmpty())
        chattr("-i", m_locked);
    m_locked.clear();
    // Only firstSaveOpensWhereUserCanWrite() makes this folder, and its locked case takes the
    // write permission away; without it the copied program inside could not be deleted.
    if (QFileInfo::exists(m_dir->filePath("bin")))
        QFile::setPermissions(m_dir->filePath("bin"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

// Arms a callback, triggers the command and returns once the dialog has closed. The callback first
// records what the dialog shows, then types and confirms, so the result describes the dialog as it
// opened and not as it was filled in.
DialogSeen TestSave::save(const QString &command, const QString &path, const QString &encoding,
                          std::function<void(QWidget *)> answerReplace)
{
    DialogSeen seen;
    // Armed before the trigger below, which does not return while the dialog is open. The
    // references it captures stay valid because the dialog's whole life falls inside that call.
    whenModalOpens([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        seen.opened = true;
        seen.folder = dialog->directory().absolutePath();
        // "fileNameEdit" is the object name Qt gives the name field in its own widget dialog. A
        // native system dialog has no such child, so these tests depend on the native one being
        // switched off.
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        seen.proposedName = name->text();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!encoding.isEmpty())
            dialog->findChild<QComboBox *>("cbENCODING")->setCurrentText(encoding);
        name->setText(path);
        // Armed before accept(), since the overwrite question, or a warning about a missing
        // folder, opens inside that call.
        if (answerReplace)
            whenModalOpens(answerReplace);
        // QFileDialog declares accept() protected while QDialog has it public. The cast makes the
        // call legal, and as the method is virtual, QFileDialog's own checks still run.
        static_cast<QDialog *>(dialog)->accept(); // as the Save button does
        // The dialog stays open when the user answers No or the folder is missing. It has to be
        // closed here, or trigger() would never return.
        if (dialog->isVisible())
            dialog->reject();
    });
    m_window->findChild<QAction *>(command)->trigger();
    return seen;
}

// The returned callback keeps `button` by value but `asked` by reference, so the caller's flag
// must outlive it.
std::function<void(QWidget *)> TestSave::answer(QMessageBox::StandardButton button, bool &asked)
{
    return [button, &asked](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A failed check inside a callback leaves only the callback; Qt Test still marks the
        // running test as failed, and the test function itself goes on.
        QVERIFY2(box, "no question before replacing the file");
        QAbstractButton *choice = box->button(button);
        QVERIFY(choice);
        // Set before the click, and only once the button is known to exist, so true means that the
        // question came and offered this answer.
        asked = true;
        choice->click();
    };
}

// One Latin-1 byte per character and CR LF after every password, the last one included: {"ab",
// "c"} gives "ab\r\nc\r\n", 7 bytes. An empty list gives an empty array.
QByteArray TestSave::exportText(const QStringList &passwords)
{
    QByteArray text;
    for (const QString &password : passwords)
        text += password.toLatin1() + "\r\n";
    return text;
}

void TestSave::dialogHasItsSettings()
{
    m_window.generate(1);
    QString title, filter, suffix, encodingLabel;
    QStringList filters, encodings;
    // No list reports 0 by accident: if the dialog never opens, -1 stays and the comparison with 0
    // fails.
    int encodingIndex = -1;
    bool nativeOff = false, confirms = false, savesFile = false, sizeGrip = false;
    bool encodingUnderTypes = false;
    // The callback gathers values and closes the dialog; the comparisons follow after trigger()
    // has returned. A failed comparison returns at once, and in here that would skip reject() and
    // leave the dialog open.
    whenModalOpens([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        nativeOff = dialog->testOption(QFileDialog::DontUseNativeDialog);
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        savesFile = dialog->acceptMode() == QFileDialog::AcceptSave &&
                    dialog->fileMode() == QFileDialog::AnyFile;
        sizeGrip = dialog->isSizeGripEnabled();
        auto *label = dialog->findChild<QLabel *>("lblENCODING");
        auto *list = dialog->findChild<QComboBox *>("cbENCODING");
        auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        QVERIFY(label && list && types);
        encodingLabel = label->text();
        for (int i = 0; i < list->count(); ++i)
            encodings << list->itemText(i);
        encodingIndex = list->currentIndex();
        // The list must sit below the file type box with the same left edge, and its label to the
        // left of it. geometry() is relative to the parent widget, so the comparison has a meaning
        // only while all three share one parent.
        encodingUnderTypes = list->isVisible() && label->buddy() == list &&
                             list->geometry().top() >= types->geometry().bottom() &&
                             list->geometry().left() == types->geometry().left() &&
                             label->geometry().right() < list->geometry().left();
        dialog->reject();
    });
    m_window->findChild<QAction *>("pmnu_SAVEALL")->trigger();

    QCOMPARE(title, QString("Save password(s)..."));
    QCOMPARE(filters, QStringList{"Text Document (*.txt)"});
    QCOMPARE(suffix, QString("txt"));
    QVERIFY(nativeOff);
    QVERIFY(confirms);
    QVERIFY(savesFile);
    QVERIFY(sizeGrip);
    QCOMPARE(encodingLabel, QString("Encoding:"));
    QCOMPARE(encodings, QStringList({"ANSI", "ASCII", "Unicode", "Big Endian Unicode", "UTF-8",
                                     "UTF-7"}));
    QCOMPARE(encodingIndex, 0);
    QVERIFY(encodingUnderTypes);
}

void TestSave::fileHoldsExportText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("encoding");
    // Indexes into the window's rows, in the order in which they must appear in the file.
    QTest::addColumn<QList<int>>("savedRows");

    // A selection of -1 means that the test selects no row itself; an empty encoding leaves the
    // dialog's choice as it is.
    QTest::addRow("all of three") << "pmnu_SAVEALL" << 3 << -1 << "" << QList<int>{0, 1, 2};
    // Row 1 is selected on purpose: saving all must still write rows 0, 1 and 2.
    QTest::addRow("all of three, UTF-8 chosen")
        << "pmnu_SAVEALL" << 3 << 1 << "UTF-8" << QList<int>{0, 1, 2};
    QTest::addRow("selected, middle of three") << "pmnu_SAVE" << 3 << 1 << "" << QList<int>{1};
    QTest::addRow("selected, only row") << "pmnu_SAVE" << 1 << 0 << "" << QList<int>{0};
    // The encoding rows expect the same single-byte text as the others, so choosing an encoding in
    // the dialog must not change the bytes written.
    QTest::addRow("selected, Unicode chosen")
        << "pmnu_SAVE" << 3 << 2 << "Unicode" << QList<int>{2};
    QTest::addRow("selected, Big Endian Unicode chosen")
        << "pmnu_SAVE" << 2 << 0 << "Big Endian Unicode" << QList<int>{0};
}

void TestSave::fileHoldsExportText()
{
    QFETCH(QString, command);
    QFETCH(int, rowCount);
    QFETCH(int, selected);
    QFETCH(QString, encoding);
    QFETCH(QList<int>, savedRows);
    m_window.generate(rowCount);
    if (selected >= 0)
        m_window.list()->selectRow(selected);
    // Taken before the save, to build the expected text and to show afterwards that saving left
    // the list unchanged.
    const QStringList before = m_window.rows();

    const QString path = m_dir->filePath("passwords.txt");
    QVERIFY(save(command, path, encoding).opened);

    // For "selected, middle of three" savedRows is {1}, so the file must hold before[1] and its
    // line end and nothing else.
    QStringList expected;
    for (int row : savedRows)
        expected << before[row];
    // Single-byte text, CR LF after every password, no byte-order mark.
    QCOMPARE(readFile(path), exportText(expected));
    QVERIFY(isOwnerOnly(path));
    // Hidden files are listed too, so a temporary file left beside the saved one makes this fail.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"passwords.txt"});
    QCOMPARE(m_window.rows(), before);
}

void TestSave::noDialogWithoutPassword_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("rowCount");

    QTest::addRow("all, empty list") << "pmnu_SAVEALL" << 0;
    QTest::addRow("selected, empty list") << "pmnu_SAVE" << 0;
    // Depends on new rows arriving unselected; a selected row would give the command something to
    // save and open the dialog.
    QTest::addRow("selected, rows but none selected") << "pmnu_SAVE" << 3;
}

void TestSave::noDialogWithoutPassword()
{
    QFETCH(QString, command);
    QFETCH(int, rowCount);
    if (rowCount > 0)
        m_window.generate(rowCount);

    // A dialog would run its modal loop inside trigger() and be closed by this timer there.
    bool fired = false;
    QWidget *modal = nullptr;
    QTimer::singleShot(0, this, [&] {
        fired = true;
        modal = QApplication::activeModalWidget();
        if (modal)
            modal->close();
    });
    m_window->findChild<QAction *>(command)->trigger();
    // Without a dialog trigger() returns before the timer has had a chance to run. This runs the
    // event loop until it does, which also keeps the timer from firing later on local variables
    // that no longer exist.
    QTRY_VERIFY(fired);
    QVERIFY(!modal);
}

// All steps run in one window and their order matters: a cancelled dialog, a confirmed save, then
// two dialogs that must open where that save went, whichever of the two commands opens them.
void TestSave::openFolderFollowsLastSave()
{
    m_window.generate(2);
    m_window.list()->selectRow(1);
    const QString programFolder = QCoreApplication::applicationDirPath();
    QVERIFY(QDir().mkpath(m_dir->filePath("elsewhere")));
    const QString first = m_dir->filePath("elsewhere/first.txt");

    struct Step
    {
        const char *command;
        // Empty means that save() cancels the dialog.
        QString typed;
        QString folder;
        QString proposed;
    };
    const Step steps[] = {
        {"pmnu_SAVEALL", {}, programFolder, {}},    // cancelled: nothing remembered
        {"pmnu_SAVE", first, programFolder, {}},    // first confirmed save of the run
        {"pmnu_SAVEALL", {}, m_dir->filePath("elsewhere"), "first.txt"},
        {"pmnu_SAVE", {}, m_dir->filePath("elsewhere"), "first.txt"},
    };
    // The second step opens in the program's folder again, which shows that the cancelled first
    // step was not remembered. After first.txt is saved in "elsewhere", steps three and four must
    // show that folder and that name.
    for (const Step &step : steps) {
        const DialogSeen seen = save(step.command, step.typed);
        QVERIFY(seen.opened);
        QCOMPARE(seen.folder, step.folder);
        QCOMPARE(seen.proposedName, step.proposed);
    }
    // The last two dialogs were cancelled, so the file still holds what the second step wrote: row
    // 1 alone, as selected above.
    QCOMPARE(readFile(first), exportText({m_window.rows()[1]}));
}

void TestSave::firstSaveOpensWhereUserCanWrite_data()
{
    QTest::addColumn<bool>("locked");

    QTest::addRow("program in a folder of the user's own") << false;
    QTest::addRow("program in a folder the user cannot write") << true;
}

// A copy of this test program, started in a folder of its own, runs this function again with
// the folder where its first save must open; there it saves under a bare name, which lands in
// the folder the dialog opened in.
void TestSave::firstSaveOpensWhereUserCanWrite()
{
    // Decides the role of this process. The variable is set only for the child started below, so
    // its presence means "save and check", its absence "set up a folder and start the copy".
    const QString expected = qEnvironmentVariable("VELMORA_EXPECTED_FIRST_SAVE_FOLDER");
    if (!expected.isEmpty()) {
        m_window.generate(2);
        const DialogSeen first = save("pmnu_SAVEALL", "first.txt");
        QVERIFY(first.opened);
        QCOMPARE(first.folder, expected);
        QCOMPARE(readFile(expected + "/first.txt"), exportText(m_window.rows()));
        // Cancelled at once; it only shows that the folder picked for the first save is remembered
        // like one the user chose.
        const DialogSeen next = save("pmnu_SAVEALL", {});
        QCOMPARE(next.folder, expected);
        QCOMPARE(next.proposedName, QString("first.txt"));
        return;
    }

    QFETCH(bool, locked);
    const QString bin = m_dir->filePath("bin");
    const QString home = m_dir->filePath("home");
    const QString documents = home + "/Documents";
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(documents));
    const QString copy = bin + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Copied before the folder is locked, since afterwards nothing could be created in it.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    if (locked) {
#ifdef Q_OS_WIN
        QSKIP("Wine lets its user write anywhere in its drives; the installer test locks the "
              "installed program's folder instead");
#else
        // Read and search rights for everyone, write for nobody (0555): the copy can still be
        // started, but an ordinary user cannot create a file beside it.
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther));
        // The folder's mode does not stop root; the immutable flag does.
        if (::geteuid() == 0) {
            if (!chattr("+i", bin))
                QSKIP("Running as root on a file system without an immutable flag");
            // Lets cleanup() lift the flag; the child must run while it is still set.
            m_locked = bin;
        }
#endif
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A home of its own, whose Documents folder is the standard one (no user-dirs.dirs).
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", m_dir->filePath("config"));
    // With the locked row the child must open in home/Documents, otherwise in bin next to the
    // program. absolutePath() gives the same form that save() records for the dialog's folder.
    environment.insert("VELMORA_EXPECTED_FIRST_SAVE_FOLDER",
                       QDir(locked ? documents : bin).absolutePath());
    child.setProcessEnvironment(environment);
    // The log goes through a file: under Wine a child's standard output reaches no pipe.
    const QString logFile = m_dir->filePath("child.log");
    // "function:tag" makes Qt Test run that one data row, so the child does not go through the
    // whole suite; "-o file,txt" writes a plain text log to the file.
    QStringList arguments{QString("firstSaveOpensWhereUserCanWrite:") + QTest::currentDataTag(),
                          "-o", logFile + ",txt"};
    // The platform may have been chosen by an argument that the child does not inherit, so it is
    // passed on explicitly.
    if (QGuiApplication::platformName() == "offscreen")
        arguments << "-platform"
                  << "offscreen";
    child.start(copy, arguments);
    // Waits for at most 60 seconds. A child that hangs, perhaps on an unexpected dialog, fails the
    // test here, and QProcess kills it when `child` is destroyed.
    QVERIFY2(child.waitForFinished(60000), "the copy did not finish");
    const QByteArray log = readFile(logFile);
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, log.constData());
    // A skipped test also ends with exit code 0, so the log must name this function as passed.
    QVERIFY2(log.contains("PASS   : TestSave::firstSaveOpensWhereUserCanWrite"), log.constData());
    // Seen from the parent as well: first.txt lies beside the program exactly when that folder was
    // writable.
    QCOMPARE(QFileInfo::exists(bin + "/first.txt"), !locked);
}

void TestSave::missingFolderIsRefused()
{
    m_window.generate(1);
    const QString path = m_dir->filePath("missing/passwords.txt");
    QString warning;
    // The callback meant for the overwrite question receives the warning here, since it takes
    // whichever modal window opens during accept(). Once the warning is closed the file dialog is
    // still open, and save() cancels it.
    const DialogSeen seen = save("pmnu_SAVEALL", path, {}, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        warning = box->text();
        box->accept();
    });
    QVERIFY(seen.opened);
    QVERIFY2(warning.contains("does not exist"), qPrintable(warning));
    QVERIFY(warning.contains(QDir::toNativeSeparators(path)));
    // The refusal must not create the folder on the way.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("missing")));

    // The refused name is not remembered: the next dialog still opens in the program's folder.
    QCOMPARE(save("pmnu_SAVEALL", {}).folder, QCoreApplication::applicationDirPath());
}

void TestSave::replacingAsksFirstAndKeepsMode_data()
{
    QTest::addColumn<bool>("replace");

    QTest::addRow("user agrees") << true;
    QTest::addRow("user declines") << false;
}

void TestSave::replacingAsksFirstAndKeepsMode()
{
    QFETCH(bool, replace);
    m_window.generate(3);
    const QString path = m_dir->filePath("existing.txt");
    const QByteArray old = "a longer earlier content that must go or stay whole\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // QFile reports the owner's rights under both Owner and User, so both are listed for the exact
    // comparison below. The result is 0644, unlike the owner-only mode of a new file, so a save
    // that used the mode for new files would be noticed.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                      QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, mode));

    bool asked = false;
    save("pmnu_SAVEALL", path, {}, answer(replace ? QMessageBox::Yes : QMessageBox::No, asked));

    QVERIFY(asked);
    // Yes leaves exactly the new text, No exactly the old; a mixture of the two fails either way.
    QCOMPARE(readFile(path), replace ? exportText(m_window.rows()) : old);
#ifndef Q_OS_WIN // Windows files have access lists, not modes.
    QCOMPARE(QFile::permissions(path), mode);
#endif
}

void TestSave::failedSaveReportsAndKeepsOldFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // %1: the file's full path

    // Two commands with two faults each give four rows, because both commands must report a
    // failure in the same words.
    for (const char *command : {"pmnu_SAVEALL", "pmnu_SAVE"}) {
        QTest::addRow("%s, disk full", command)
            << command << "disk full" << "Cannot write file \"%1\". File too large.";
        QTest::addRow("%s, folder locked", command)
            << command << "folder locked" << "Cannot create file \"%1\". Operation not permitted.";
    }
}

void TestSave::failedSaveReportsAndKeepsOldFile()
{
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    m_window.generate(3);
    // Saving the selection needs a selected row, or no dialog would open; saving all does not
    // depend on it.
    m_window.list()->selectRow(0);
    const QString path = m_dir->filePath("passwords.txt");
    const QByteArray old = "earlier passwords\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }

    // Empty until the disk-full case fills it, so that the limit can start just before the save
    // and be lifted right after it.
    std::optional<FileSizeLimit> diskFull;
    if (fault == "disk full" && !kCanFillDisk)
        QSKIP("No file-size limit to fill the disk with on this system");
    if (fault == "disk full")
        diskFull.emplace(4);
    else if (chattr("+i", m_dir->path())) {
        // Noted immediately, so that cleanup() can unlock the folder if a check below ends the
        // test early.
        m_locked = m_dir->path();
    } else {
        QSKIP("This file system has no immutable flag");
    }

    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Copies what the box shows and closes it; the comparisons wait until the save has returned,
    // so a wrong text cannot leave the box open.
    const auto report = [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    };
    bool asked = false;
    // Two boxes follow each other: the overwrite question, then the error report. The callback for
    // the report is armed only after the question has been answered, so it cannot catch the
    // question itself.
    const DialogSeen seen =
        save(command, path, {}, [&, replace = answer(QMessageBox::Yes, asked)](QWidget *modal) {
            replace(modal);
            whenModalOpens(report);
        });
    // Both faults are lifted before the checks, as the second save at the end needs a writable
    // folder. Clearing m_locked leaves cleanup() nothing to unlock.
    diskFull.reset();
    if (!m_locked.isEmpty())
        QVERIFY(chattr("-i", m_locked));
    m_locked.clear();

    QVERIFY(seen.opened);
    QVERIFY(asked);
    QCOMPARE(text, message.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(caption, QString("Tst_save"));
    QCOMPARE(icon, QMessageBox::Critical);
    // The failed save must leave the earlier file whole, and the listing below must show no
    // partial or temporary file beside it.
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"passwords.txt"});

    // The program carries on: the same save works once the fault is gone.
    asked = false;
    QVERIFY(save(command, path, {}, answer(QMessageBox::Yes, asked)).opened);
    QVERIFY(asked);
    QCOMPARE(readFile(path), exportText(command == "pmnu_SAVE" ? QStringList{m_window.rows()[0]} : m_window.rows()));
}

void TestSave::awkwardTargetsSaveOrFailWhole_data()
{
    QTest::addColumn<QString>("target"); // under the test's folder; "full drive" for that one
    QTest::addColumn<bool>("readOnly");  // an earlier file there, marked read-only
    QTest::addColumn<QString>("refusal"); // the report's opening words; empty: the save works

    QTest::addRow("read-only file") << "passwords.txt" << true << "Cannot create file";
    QTest::addRow("name outside ASCII") << QString::fromUtf8("пароли/пароли ü.txt") << false
                                        << QString();
    // Beyond Windows' classic limit of 260 characters for a whole path.
    QTest::addRow("path of more than 260 characters")
        << QString(120, 'a') + "/" + QString(120, 'b') + "/passwords.txt" << false << QString();
    QTest::addRow("full disk") << "full drive" << false << "Cannot write file";
}

// Where saving goes wrong on Windows. The full disk is a small drive filled up beforehand,
// named by VELMORA_FULL_DRIVE (the Wine run maps a tmpfs as one); elsewhere a file-size limit
// stands in for it (failedSaveReportsAndKeepsOldFile).
void TestSave::awkwardTargetsSaveOrFailWhole()
{
    QFETCH(QString, target);
    QFETCH(bool, readOnly);
    QFETCH(QString, refusal);
    QString path = m_dir->filePath(target);
    const QByteArray old = "earlier passwords\r\n";
    if (target == "full drive") {
        const QString drive = qEnvironmentVariable("VELMORA_FULL_DRIVE");
        if (drive.isEmpty())
            QSKIP("Needs a small full drive named by VELMORA_FULL_DRIVE");
        path = QDir(drive).filePath("passwords.txt");
        QCOMPARE(readFile(path), old); // put there by the caller, beside a file filling the rest
    } else {
        // Creates the nested folders that some targets name, so a failure cannot come from a
        // missing folder.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (readOnly) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup |
                                        QFile::ReadOther));
        }
    }
    // Runs on every way out, including a failed check. Windows does not delete a read-only file,
    // so the temporary folder could not be removed otherwise.
    const auto restoreWriting = qScopeGuard([&] {
        if (readOnly)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    });
    // Both are recorded before the save: the listing to find leftovers after a refusal, the flag
    // to know whether the overwrite question has to come.
    const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    const bool existed = QFileInfo::exists(path);

    m_window.generate(50);
    QString text;
    bool asked = false;
    // Handles either order of boxes: an error report straight away, or the overwrite question and
    // then perhaps a report. If the save works no report opens, `text` stays empty, and the
    // callback still waiting is cancelled by cleanup().
    const DialogSeen seen = save("pmnu_SAVEALL", path, {}, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        if (box->icon() == QMessageBox::Critical) { // the report, with no question before it
            text = box->text();
            box->accept();
            return;
        }
        answer(QMessageBox::Yes, asked)(modal);
        whenModalOpens([&](QWidget *report) {
            auto *box = qobject_cast<QMessageBox *>(report);
            QVERIFY(box);
            text = box->text();
            box->accept();
        });
    });
    QVERIFY(seen.opened);
    QCOMPARE(asked, existed); // the question comes only before replacing a file

    const QStringList after = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    if (refusal.isEmpty()) {
        QVERIFY2(text.isEmpty(), qPrintable(text));
        QCOMPARE(readFile(path), exportText(m_window.rows()));
        QCOMPARE(after, QStringList{QFileInfo(path).fileName()}); // the name as it was typed
        qInfo("%s: saved", QTest::currentDataTag());
    } else {
        QVERIFY2(text.startsWith(refusal), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        QCOMPARE(readFile(path), old);
        QCOMPARE(after, before); // nothing left behind
        qInfo("%s: %s", QTest::currentDataTag(), qPrintable(text));
    }
}

// Compares the stored settings before and after a complete save. The window that init() opened is
// closed first, so that whatever closing a window stores is already in the first reading.
void TestSave::dialogLeavesNoTraceInUserSettings()
{
    // Where the file dialog keeps its state between runs; Qt fills it in when the dialog goes.
    const auto fileDialogSettings = [] {
        QSettings settings(QSettings::UserScope, "QtProject");
        settings.beginGroup("FileDialog");
        QStringList entries;
        for (const QString &key : settings.allKeys()) {
            QString entry = key + " = ";
            // The values have different types; QDebug turns each into text, so the two readings
            // can be compared as lists and a difference can be read in the failure message.
            QDebug(&entry).noquote() << settings.value(key);
            entries << entry;
        }
        return entries;
    };
    m_window.reset();
    const QStringList before = fileDialogSettings();

    m_window.open();
    m_window.generate(2);
    const QString path = m_dir->filePath("passwords.txt");
    QVERIFY(save("pmnu_SAVEALL", path).opened);
    QCOMPARE(readFile(path), exportText(m_window.rows()));
    // Destroys the window and its dialog, which is when Qt would write the settings; reading them
    // earlier would miss that.
    m_window.reset();

    QCOMPARE(fileDialogSettings(), before);
}

void TestSave::dialogNeverReadsTheFilesItLists_data()
{
    QTest::addColumn<QString>("folder"); // empty: a new folder with the files below
    QTest::addColumn<QString>("probe");  // a file in it whose type the dialog shows

    // As root, reading the kernel log waits until the kernel logs something.
    QTest::addRow("/proc, whose kernel log blocks readers") << "/proc" << "kmsg";
    // A named pipe blocks a reader until something writes; "report" starts like a PDF file
    // but its name says nothing, so a dialog that read it would call it a PDF document.
    QTest::addRow("folder with a named pipe and a file without extension") << "" << "report";
}

void TestSave::dialogNeverReadsTheFilesItLists()
{
#ifndef Q_OS_UNIX
    QSKIP("Named pipes in folders and /proc are POSIX things");
#else
    QFETCH(QString, folder);
    QFETCH(QString, probe);
    if (folder == "/proc" && ::geteuid() != 0)
        QSKIP("Only root's reads of /proc/kmsg block; run as root to check this case");
    if (folder.isEmpty()) {
        folder = m_dir->filePath("listed");
        QVERIFY(QDir().mkpath(folder));
        // Opening a pipe for reading blocks while no writer has it open, so a dialog that looked
        // into this file would hang and the watchdog would see it.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600), 0);
        QFile report(folder + "/report");
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
    }
    // The name the system shows for PDF files, in the current language; the probe's type must
    // differ from it.
    const QString pdf = QMimeDatabase().mimeTypeForName("application/pdf").comment();
    m_window.generate(3);
    const QString target = m_dir->filePath("passwords.txt");

    // The window and its dialog stay in this scope, so that a list still being read when the
    // dialog goes is watched as well.
    const EventLoopWatchdog watchdog("while the save dialog listed a folder");
    QString typeShown;
    bool listed = false;
    whenModalOpens([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        auto *model = dialog->findChild<QFileSystemModel *>("qt_filesystem_model");
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(model && name);
        // As a user does: type the folder's name, which the dialog looks up as it is typed,
        // then look into it.
        name->clear();
        // Typed key by key, because setting the text at once would not make the dialog look up
        // each partial name.
        QTest::keyClicks(name, folder + "/");
        dialog->setDirectory(folder);
        const QString probePath = folder + "/" + probe;
        // The model fills in its entries in the background, so the type is empty at first; up to
        // 20 seconds are allowed for it.
        QTRY_VERIFY_WITH_TIMEOUT(!model->type(model->index(probePath)).isEmpty(), 20000);
        typeShown = model->type(model->index(probePath));
        listed = true;
        // The full path sends the save to the test's folder and not into the folder being listed,
        // which may be /proc.
        name->setText(target);
        static_cast<QDialog *>(dialog)->accept();
    });
    m_window->findChild<QAction *>("pmnu_SAVEALL")->trigger();
    // Read before the window goes, because the comparison with the saved file comes after it.
    const QStringList saved = m_window.rows();
    m_window.reset();

    QVERIFY(listed);
    QVERIFY2(typeShown != pdf, "the dialog read a file's contents to name its type");
    QCOMPARE(readFile(target), exportText(saved));
    // Only for the folder made above. lstat() asks for the file's kind without opening it, so the
    // check itself cannot block on the pipe.
    if (folder.startsWith(m_dir->path())) {
        struct stat pipe = {};
        QCOMPARE(::lstat(QFile::encodeName(folder + "/pipe").constData(), &pipe), 0);
        QVERIFY(S_ISFIFO(pipe.st_mode));
    }
#endif
}

// Creates the QApplication that the widgets need and runs the class. As the class with Q_OBJECT is
// declared in this source file, its moc output has to be included after it.
QTEST_MAIN(TestSave)
#include "tst_save.moc"
