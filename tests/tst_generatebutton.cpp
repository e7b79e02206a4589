/*
 * Drives the main window through its Generate button and checks what the user sees: rows, counter,
 * strength readout and error box. Each test starts from a window opened in init, sets options and
 * clicks. The window draws from the shared RandomSource::instance(), so a test that needs known or
 * failing randomness puts its bytes or entropy function there before the click. cleanup takes the
 * entropy function out again, or a failure planted by one test would reach the next.
 */
#include "random/QueuedBytes.h"
#include "random/RandomSource.h"
#include "random/SystemBytes.h"
#include "ui/TForm1.h"

#include "ModalDialog.h"

#include "WindowFixture.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolButton>

using velmora::RandomSource;

// QtTest runs init and cleanup around each test function and each data row, so rows do not share a
// window state. A slot ending in _data fills the table for the slot of the same name without it.
class TestGenerateButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void batchHasChosenShape_data();
    void batchHasChosenShape();
    void allSwitchesOffChangesNothing();
    void secondBatchReplacesFirstAndClearsSelection();
    void rowsShowWhatTheSourceServed_data();
    void rowsShowWhatTheSourceServed();
    void failingSourceStopsBatchWithMessage();
    void strengthDescribesTheBatchOnScreen();

private:
    QStringList rows() const { return m_window.rows(); }
    QString counter() const;
    void click(const char *button);

    WindowFixture m_window;
    // Part of the window held by m_window, so init looks it up again after each open().
    QTableWidget *m_list = nullptr;
};

void TestGenerateButton::init()
{
    m_window.open();
    m_list = m_window.list();
}

void TestGenerateButton::cleanup()
{
    // Watchers go first: their callbacks refer to a test's local variables, which are gone by now,
    // so one that never met its dialog must not fire later.
    cancelModalWatchers();
    m_window.reset();
    RandomSource &source = RandomSource::instance();
    // The source outlives the test, and the function set in failingSourceStopsBatchWithMessage
    // counts in a local variable by reference. Left in place, it would write to a dead variable on
    // the next draw.
    source.setEntropy({});
}

QString TestGenerateButton::counter() const
{
    return m_window.child<QLabel>("lblJUMLAHPASS")->text();
}

void TestGenerateButton::click(const char *button)
{
    QTest::mouseClick(m_window.child<QToolButton>(button), Qt::LeftButton);
}

void TestGenerateButton::batchHasChosenShape_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("count");

    QTest::addRow("defaults") << "10" << "1";
    QTest::addRow("largest") << "40" << "50";
    QTest::addRow("shortest, a few") << "6" << "3";
}

void TestGenerateButton::batchHasChosenShape()
{
    QFETCH(QString, length);
    QFETCH(QString, count);
    m_window.child<QComboBox>("cbPANJANGPASS")->setCurrentText(length);
    m_window.child<QComboBox>("cbJUMLAHPASS")->setCurrentText(count);

    click("tbtnGENERATE");

    const QStringList passwords = rows();
    QCOMPARE(passwords.size(), count.toInt());
    QCOMPARE(counter(), count);
    const QIcon key(":/ImageList2/0-key.png");
    for (int row = 0; row < m_list->rowCount(); ++row) {
        QCOMPARE(passwords[row].size(), length.toInt());
        // QIcon has no equality operator, so both icons are rendered at 16 by 16 and compared as
        // images.
        const QImage shown = m_list->item(row, 0)->icon().pixmap(16, 16).toImage();
        QCOMPARE(shown, key.pixmap(16, 16).toImage());
    }
    // A set drops duplicates, so equal sizes mean no password came twice. Even at length 6, 94
    // characters give about 7e11 passwords, so a chance repeat can be ignored.
    QCOMPARE(QSet<QString>(passwords.begin(), passwords.end()).size(), passwords.size());
}

void TestGenerateButton::allSwitchesOffChangesNothing()
{
    m_window.generate(4);
    const QStringList before = rows();
    QCOMPARE(before.size(), 4);

    // A check box reacts only on its indicator and text. A point near the left edge hits it
    // however wide the widget is, where the default centre might not.
    for (const char *name : {"cbLCASE", "cbUCASE", "cbNUM", "cbSYM"})
        QTest::mouseClick(m_window.child<QCheckBox>(name), Qt::LeftButton, {},
                          QPoint(6, 8));
    for (const char *name : {"cbLCASE", "cbUCASE", "cbNUM", "cbSYM"})
        QVERIFY(!m_window.child<QCheckBox>(name)->isChecked());
    // Differs from the 4 on screen, so a click that went ahead could not pass unnoticed.
    m_window.child<QComboBox>("cbJUMLAHPASS")->setCurrentText("9");
    click("tbtnGENERATE");

    QCOMPARE(rows(), before);
    QCOMPARE(counter(), QString("4"));
}

void TestGenerateButton::secondBatchReplacesFirstAndClearsSelection()
{
    m_window.generate(5);
    const QStringList first = rows();
    m_list->selectRow(2);
    QCOMPARE(m_list->selectedItems().size(), 1);

    m_window.generate(2);

    const QStringList second = rows();
    QCOMPARE(second.size(), 2);
    QCOMPARE(counter(), QString("2"));
    for (const QString &password : second)
        QVERIFY(!first.contains(password));
    QVERIFY(m_list->selectedItems().isEmpty());
    // selectedItems lists only cells that hold an item; the selection model would also report a
    // selection left on cells without one.
    QVERIFY(!m_list->selectionModel()->hasSelection());
}

void TestGenerateButton::rowsShowWhatTheSourceServed_data()
{
    // Switches on (l, u, d, s), count, the bytes the source serves, the rows they make. A byte
    // below 256 % n is rejected; any other byte b picks the pool's character b % n.
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<QStringList>("passwords");

    const QByteArray letters("\x1a\x1b\x33\x15\x30\xff\x1e", 7); // 26 27 51 (21) 48 255 30
    // 256 % 26 = 22, so 21 is dropped and seven bytes make six letters: 26 gives a, 51 gives z
    // (index 25) and 255 gives v (index 21).
    QTest::addRow("lowercase") << "l" << "1" << letters << QStringList{"abzwve"};
    QTest::addRow("uppercase") << "u" << "1" << letters << QStringList{"ABZWVE"};
    QTest::addRow("digits, two rows")
        << "d" << "2" << QByteArray("\x0a\x0b\x0c\x0d\x0e\x0f\x1d\x1c\x1b\x1a\x19\x18", 12)
        << QStringList{"012345", "987654"};
    // The explicit size keeps the leading zero byte, at which a plain C string would end. 32
    // symbols divide 256 evenly, so nothing is rejected; 0x3f = 63 gives index 31, the last
    // symbol.
    QTest::addRow("symbols") << "s" << "1" << QByteArray("\x00\x01\x11\x1f\x20\x3f", 6)
                             << QStringList{"~`\\/~/"};
    QTest::addRow("lowercase and digits")
        << "ld" << "1" << QByteArray("\x03\x04\x19\x1a\x23\x24\x47", 7) // (3) 4 25 26 35 36 71
        << QStringList{"ez09a9"};
}

void TestGenerateButton::rowsShowWhatTheSourceServed()
{
    QFETCH(QString, switches);
    QFETCH(QString, count);
    QFETCH(QByteArray, served);
    QFETCH(QStringList, passwords);
    m_window.child<QCheckBox>("cbLCASE")->setChecked(switches.contains('l'));
    m_window.child<QCheckBox>("cbUCASE")->setChecked(switches.contains('u'));
    m_window.child<QCheckBox>("cbNUM")->setChecked(switches.contains('d'));
    m_window.child<QCheckBox>("cbSYM")->setChecked(switches.contains('s'));
    m_window.child<QComboBox>("cbPANJANGPASS")->setCurrentText("6");
    m_window.child<QComboBox>("cbJUMLAHPASS")->setCurrentText(count);
    // Has to be a named object so that it lives through the click. Each data row holds exactly the
    // bytes its passwords and rejections use.
    const velmora::QueuedBytes queue(RandomSource::instance(), std::span(
        reinterpret_cast<const unsigned char *>(served.constData()), std::size_t(served.size())));

    click("tbtnGENERATE");

    QCOMPARE(rows(), passwords);
}

void TestGenerateButton::failingSourceStopsBatchWithMessage()
{
    m_window.child<QComboBox>("cbJUMLAHPASS")->setCurrentText("5");
    int calls = 0;
    // The first three calls get system bytes and the fourth throws. At one call per password, the
    // batch of five stops while building the fourth.
    RandomSource::instance().setEntropy([&calls](std::span<unsigned char> out) {
        if (++calls > 3)
            throw velmora::RandomSourceError("The system's random source failed: No data");
        velmora::readSystemBytes(out);
    });

    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Set up before the click, because the modal box holds the click up until accept() closes it.
    whenModalOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    click("tbtnGENERATE");

    QCOMPARE(text, QString("The system's random source failed: No data."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(caption, QString("Tst_generatebutton"));
    // The three passwords built whole stay; no fourth, short or otherwise.
    QCOMPARE(rows().size(), 3);
    for (const QString &password : rows())
        QCOMPARE(password.size(), 10);
    QCOMPARE(counter(), QString("3"));
}

void TestGenerateButton::strengthDescribesTheBatchOnScreen()
{
    auto *strength = m_window.child<QLabel>("lblSTRENGTH");
    QVERIFY(strength);
    QVERIFY(strength->text().isEmpty());
    QVERIFY(!strength->toolTip().isEmpty());
    QVERIFY(!strength->accessibleName().isEmpty());
    QVERIFY(strength->alignment() & Qt::AlignRight);

    m_window.child<QComboBox>("cbPANJANGPASS")->setCurrentText("40");
    click("tbtnGENERATE");
    // 40 characters from a pool of 94: 40 * log2(94) = 262.18.
    QCOMPARE(strength->text(), QString("262.2 bits each"));

    // Options changed after the batch do not describe the passwords on screen.
    m_window.child<QCheckBox>("cbSYM")->setChecked(false);
    m_window.child<QComboBox>("cbPANJANGPASS")->setCurrentText("6");
    QCOMPARE(strength->text(), QString("262.2 bits each"));
    click("tbtnGENERATE");
    // Without the 32 symbols, 62 characters remain: 6 * log2(62) = 35.73.
    QCOMPARE(strength->text(), QString("35.7 bits each"));

    // A batch that failed before its first password leaves the list, and the readout, empty.
    RandomSource::instance().setEntropy([](std::span<unsigned char>) {
        throw velmora::RandomSourceError("The system's random source failed: No data");
    });
    // Without this flag a box that never opened would go unnoticed, as the checks in the callback
    // would not run.
    bool reported = false;
    whenModalOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        reported = true;
        box->accept();
    });
    click("tbtnGENERATE");
    QVERIFY(reported);
    QCOMPARE(m_list->rowCount(), 0);
    QVERIFY(strength->text().isEmpty());
}

QTEST_MAIN(TestGenerateButton)
#include "tst_generatebutton.moc"
