#include "platform/ErrorReport.h"
#include "random/SecretMemory.h"

#include "ModalDialog.h"
#include "WindowFixture.h"

#include <QtTest>

#include <QMessageBox>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// The window under `ulimit -l 0`: secret memory cannot be locked, and the user is told so once,
// as velmora-cli tells it. Its own process, since the note comes only with the process's first
// secret memory.
class TestMemoryNote : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void unlockedMemoryIsToldOnce();

private:
    WindowFixture m_window;
};

void TestMemoryNote::initTestCase()
{
#ifndef Q_OS_LINUX
    QSKIP("Locked pages and RLIMIT_MEMLOCK are how Linux builds keep secrets out of swap");
#else
    // Root locks memory whatever the limit; without CAP_IPC_LOCK it is bound by it too.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    QCOMPARE(::syscall(SYS_capget, &header, data), 0L);
    data[CAP_TO_INDEX(CAP_IPC_LOCK)].effective &= ~CAP_TO_MASK(CAP_IPC_LOCK);
    QCOMPARE(::syscall(SYS_capset, &header, data), 0L);
    rlimit none{};
    ::getrlimit(RLIMIT_MEMLOCK, &none);
    none.rlim_cur = 0;
    QCOMPARE(::setrlimit(RLIMIT_MEMLOCK, &none), 0);
    velmora::SecretMemory::onMissingProtection(velmora::platform::noteMissingProtection);
#endif
}

void TestMemoryNote::cleanup()
{
    cancelModalWatchers();
    m_window.reset();
}

void TestMemoryNote::unlockedMemoryIsToldOnce()
{
    m_window.open();
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int notes = 0;
    const auto note = [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        ++notes;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    };
    whenModalOpens(note, 3000);
    m_window.generate(3);
    QTRY_COMPARE_WITH_TIMEOUT(notes, 1, 5000);
    QCOMPARE(caption, QString("Tst_memorynote"));
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(text.startsWith("Secrets in memory cannot be locked out of swap: ") &&
                 text.endsWith("; carrying on."),
             qPrintable(text));

    // Not again, neither for the next passwords nor for a new window.
    whenModalOpens(note, 1000);
    m_window.generate(5);
    m_window.reset();
    m_window.open();
    m_window.generate(2);
    QTest::qWait(1500);
    QCOMPARE(notes, 1);
}

QTEST_MAIN(TestMemoryNote)
#include "tst_memorynote.moc"
