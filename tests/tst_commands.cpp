
/*
 * Runs the About, homepage and exit commands and checks what the user would meet: a message box, a
 * request to the desktop, a closed window. Every test gets a window opened by init and dropped by
 * cleanup. About and homepage each run from the toolbar and from the Help menu, with trigger
 * choosing between button and action by object name. Whatever catches the outcome, a modal watcher
 * or a URL handler, has to be in place before the command is triggered.
 */
#include "ModalDialog.h"

#include "WindowFixture.h"

#include <QtTest>

#include <QAction>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolButton>

// Receives the addresses the program asks the desktop to open, in place of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> requests;

public slots:
    // QDesktopServices calls this slot by the name passed to setUrlHandler, so renaming it breaks
    // the homepage test at run time, not at compile time.
    void open(const QUrl &url) { requests << url; }
};

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutShowsFourLines_data();
    void aboutShowsFourLines();
    void homepageMakesOneRequest_data();
    void homepageMakesOneRequest();
    void exitClosesWithoutQuestion();

private:
    void trigger(const QString &from);

    WindowFixture m_window;
};

void TestCommands::init()
{
    m_window.open();
}

void TestCommands::cleanup()
{
    // The About watcher captures its test's locals by reference, so it must not stay pending once
    // the test has returned.
    cancelModalWatchers();
    m_window.reset();
}

void TestCommands::trigger(const QString &from)
{
    // "mnuABOUT" matches no tool button, so the lookup gives null and the action is triggered
    // instead.
    if (auto *button = m_window->findChild<QToolButton *>(from))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        m_window->findChild<QAction *>(from)->trigger();
}

void TestCommands::aboutShowsFourLines_data()
{
    QTest::addColumn<QString>("from");
    QTest::addRow("toolbar") << "tbtnABOUT";
    QTest::addRow("Help menu") << "mnuABOUT";
}

void TestCommands::aboutShowsFourLines()
{
    QFETCH(QString, from);
    QString caption;
    QStringList lines;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    whenModalOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        caption = box->windowTitle();
        // The split keeps empty parts, so the blank line after the version counts as one of the
        // four.
        lines = box->text().split('\n');
        icon = box->icon();
        buttons = int(box->buttons().size());
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(ok);
        ok->click();
    });
    // The menu item reaches the command only through the toolbar button's own click.
    QSignalSpy clicks(m_window->findChild<QToolButton *>("tbtnABOUT"), &QToolButton::clicked);
    trigger(from);
    QCOMPARE(clicks.size(), 1);

    QCOMPARE(caption, QString("About"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, 1);
    // Checked before the indexing below: a failed comparison returns, so lines[3] is never read
    // from a shorter list.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QString("Velmora"));
    QCOMPARE(lines[1], QString("Version: 1.0"));
    QCOMPARE(lines[2], QString());
    QVERIFY(lines[3].contains("Velmora developers"));
}

void TestCommands::homepageMakesOneRequest_data()
{
    QTest::addColumn<QString>("from");
    QTest::addRow("toolbar") << "tbtnHOMEPAGE";
    QTest::addRow("Help menu") << "mnuWEB";
}

void TestCommands::homepageMakesOneRequest()
{
    QFETCH(QString, from);
    UrlCatcher catcher;
    const QUrl home(QStringLiteral(VELMORA_HOMEPAGE));
    QDesktopServices::setUrlHandler(home.scheme(), &catcher, "open");
    QSignalSpy clicks(m_window->findChild<QToolButton *>("tbtnHOMEPAGE"), &QToolButton::clicked);
    trigger(from);
    // Unregistered ahead of the comparisons, which return on failure and would skip it.
    QDesktopServices::unsetUrlHandler(home.scheme());
    QCOMPARE(clicks.size(), 1);

    QCOMPARE(catcher.requests, QList<QUrl>{home});
}

void TestCommands::exitClosesWithoutQuestion()
{
    // A password is put in the list first, so that exit is tried with something there to lose.
    QTest::mouseClick(m_window->findChild<QToolButton *>("tbtnGENERATE"), Qt::LeftButton);
    QCOMPARE(m_window->findChild<QTableWidget *>("LVPass")->rowCount(), 1);

    m_window->findChild<QAction *>("mnuEXIT")->trigger();

    QVERIFY(!m_window->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
