/*
 * Works the password window through its own controls and checks the list, the counter and the
 * strength readout after each batch. Tests set the options, click the generate button and read the
 * result back from the widgets. Some first queue known bytes in the shared RandomSource or give it
 * an entropy function that fails. That source outlives the window, so cleanup has to put it back
 * for the next test.
 */
#include "platform/RandomSource.h"
#include "ui/TForm1.h"

#include "ModalDialog.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolButton>

using velmora::RandomSource;

class TestGenerate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void batchHasChosenShape_data();
    void batchHasChosenShape();
    void allSwitchesOffChangesNothing();
    void secondBatchReplacesFirstAndClearsSelection();
    void rowsShowWhatTheSourceServed();
    void failingSourceStopsBatchWithMessage();
    void strengthDescribesTheBatchOnScreen();

private:
    QStringList rows() const;
    QString counter() const;
    void click(const char *button);

    std::unique_ptr<TForm1> m_window;
    // Owned by the window and valid only until cleanup resets it.
    QTableWidget *m_list = nullptr;
};

void TestGenerate::init()
{
    m_window = std::make_unique<TForm1>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_list = m_window->findChild<QTableWidget *>("LVPass");
}

void TestGenerate::cleanup()
{
    cancelModalWatchers();
    m_window.reset();
    RandomSource &source = RandomSource::instance();
    // Queued bytes or a replaced entropy function would otherwise carry over to the next test. One
    // such function refers to a local counter of its test, which is gone by now.
    source.useLiveStream();
    source.setEntropy(RandomSource::systemEntropy());
}

QStringList TestGenerate::rows() const
{
    QStringList out;
    for (int row = 0; row < m_list->rowCount(); ++row)
        out << m_list->item(row, 0)->text();
    return out;
}

QString TestGenerate::counter() const
{
    return m_window->findChild<QLabel *>("lblJUMLAHPASS")->text();
}

void TestGenerate::click(const char *button)
{
    QTest::mouseClick(m_window->findChild<QToolButton *>(button), Qt::LeftButton);
}

void TestGenerate::batchHasChosenShape_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("count");

    QTest::addRow("defaults") << "10" << "1";
    QTest::addRow("largest") << "40" << "50";
    QTest::addRow("shortest, a few") << "6" << "3";
}

void TestGenerate::batchHasChosenShape()
{
    QFETCH(QString, length);
    QFETCH(QString, count);
    m_window->findChild<QComboBox *>("cbPANJANGPASS")->setCurrentText(length);
    m_window->findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText(count);

    click("tbtnGENERATE");

    const QStringList passwords = rows();
    QCOMPARE(passwords.size(), count.toInt());
    QCOMPARE(counter(), count);
    const QIcon key(":/ImageList2/0-key.svg");
    for (int row = 0; row < m_list->rowCount(); ++row) {
        QCOMPARE(passwords[row].size(), length.toInt());
        // QIcon has no equality operator, so both icons are rendered at the same size and their
        // images compared.
        const QImage shown = m_list->item(row, 0)->icon().pixmap(16, 16).toImage();
        QCOMPARE(shown, key.pixmap(16, 16).toImage());
    }
    // A set drops duplicates, so equal sizes mean that no password occurs twice in the batch.
    QCOMPARE(QSet<QString>(passwords.begin(), passwords.end()).size(), passwords.size());
}

void TestGenerate::allSwitchesOffChangesNothing()
{
    m_window->findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("4");
    click("tbtnGENERATE");
    const QStringList before = rows();
    QCOMPARE(before.size(), 4);

    // A check box reacts only to clicks on its indicator or label, and the default click at the
    // centre of a wide box can miss both. A point near the left edge is given instead.
    for (const char *name : {"cbLCASE", "cbUCASE", "cbNUM", "cbSYM"})
        QTest::mouseClick(m_window->findChild<QCheckBox *>(name), Qt::LeftButton, {},
                          QPoint(6, 8));
    for (const char *name : {"cbLCASE", "cbUCASE", "cbNUM", "cbSYM"})
        QVERIFY(!m_window->findChild<QCheckBox *>(name)->isChecked());
    // Asking for 9 after a batch of 4 makes any change to the list or the counter show.
    m_window->findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("9");
    click("tbtnGENERATE");

    QCOMPARE(rows(), before);
    QCOMPARE(counter(), QString("4"));
}

void TestGenerate::secondBatchReplacesFirstAndClearsSelection()
{
    m_window->findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("5");
    click("tbtnGENERATE");
    const QStringList first = rows();
    m_list->selectRow(2);
    QCOMPARE(m_list->selectedItems().size(), 1);

    m_window->findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("2");
    click("tbtnGENERATE");

    const QStringList second = rows();
    QCOMPARE(second.size(), 2);
    QCOMPARE(counter(), QString("2"));
    for (const QString &password : second)
        QVERIFY(!first.contains(password));
    QVERIFY(m_list->selectedItems().isEmpty());
    QVERIFY(!m_list->selectionModel()->hasSelection());
}

void TestGenerate::rowsShowWhatTheSourceServed()
{
    m_window->findChild<QCheckBox *>("cbLCASE")->setChecked(false);
    m_window->findChild<QCheckBox *>("cbUCASE")->setChecked(false);
    m_window->findChild<QCheckBox *>("cbSYM")->setChecked(false);
    m_window->findChild<QComboBox *>("cbPANJANGPASS")->setCurrentText("6");
    m_window->findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("2");
    // Digits only: byte b >= 6 gives b % 10.
    const std::vector<unsigned char> served{10, 11, 12, 13, 14, 15, 29, 28, 27, 26, 25, 24};
    RandomSource::instance().queueBytes(served);

    click("tbtnGENERATE");

    QCOMPARE(rows(), QStringList({"012345", "987654"}));
}

void TestGenerate::failingSourceStopsBatchWithMessage()
{
    m_window->findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("5");
    int calls = 0;
    RandomSource::instance().setEntropy([&calls](std::span<unsigned char> out) {
        // Three calls succeed and the fourth throws. With three whole passwords expected below,
        // the test relies on one call for each password.
        if (++calls > 3)
            throw velmora::RandomSourceError("The system's random source failed: No data");
        RandomSource::systemEntropy()(out);
    });

    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Set before the click, and it must close the box itself, as nobody else will answer it. The
    // values are copied out for checking after the click.
    whenModalOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    click("tbtnGENERATE");

    // The exception text has no full stop; the one expected here is added for display.
    QCOMPARE(text, QString("The system's random source failed: No data."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(caption, QString("Tst_generate"));
    // The three passwords built whole stay; no fourth, short or otherwise.
    QCOMPARE(rows().size(), 3);
    for (const QString &password : rows())
        QCOMPARE(password.size(), 10);
    QCOMPARE(counter(), QString("3"));
}

void TestGenerate::strengthDescribesTheBatchOnScreen()
{
    auto *strength = m_window->findChild<QLabel *>("lblSTRENGTH");
    QVERIFY(strength);
    QVERIFY(strength->text().isEmpty());
    QVERIFY(!strength->toolTip().isEmpty());
    QVERIFY(!strength->accessibleName().isEmpty());
    QVERIFY(strength->alignment() & Qt::AlignRight);

    m_window->findChild<QComboBox *>("cbPANJANGPASS")->setCurrentText("40");
    click("tbtnGENERATE");
    // This equals 40 * log2(94) = 262.2, for the 94 characters from '!' to '~'.
    QCOMPARE(strength->text(), QString("262.2 bits each"));

    // Options changed after the batch do not describe the passwords on screen.
    m_window->findChild<QCheckBox *>("cbSYM")->setChecked(false);
    m_window->findChild<QComboBox *>("cbPANJANGPASS")->setCurrentText("6");
    QCOMPARE(strength->text(), QString("262.2 bits each"));
    click("tbtnGENERATE");
    // Without symbols 62 letters and digits remain, and 6 * log2(62) = 35.7.
    QCOMPARE(strength->text(), QString("35.7 bits each"));

    // A batch that failed before its first password leaves the list, and the readout, empty.
    RandomSource::instance().setEntropy([](std::span<unsigned char>) {
        throw velmora::RandomSourceError("The system's random source failed: No data");
    });
    // The checks inside the watcher do not run if no dialog opens, so this flag proves that one
    // did.
    bool reported = false;
    whenModalOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        reported = true;
        box->accept();
    });
    click("tbtnGENERATE");
    QVERIFY(reported);
    // The earlier batch must be gone as well, not left standing beside an error.
    QCOMPARE(m_list->rowCount(), 0);
    QVERIFY(strength->text().isEmpty());
}

QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
