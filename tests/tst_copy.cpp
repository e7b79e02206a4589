
/*
 * Checks which text the two copy commands put on the clipboard, for lists of various sizes with
 * and without a selected row. Before every data row, init opens a window and places a known text
 * on the clipboard, so a command that copies nothing can be told from one that copies. The test
 * takes the list's rows before the command, builds the expected text from them, and compares them
 * again afterwards.
 */
#include "WindowFixture.h"

#include <QtTest>

#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QTableWidget>
#include <QToolButton>

class TestCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clipboardGetsExportText_data();
    void clipboardGetsExportText();

private:
    WindowFixture m_window;
    // Belongs to the window, so init fetches it again after each open.
    QTableWidget *m_list = nullptr;
};

void TestCopy::init()
{
    m_window.open();
    m_list = m_window.list();
    QGuiApplication::clipboard()->setText("held before");
}

void TestCopy::cleanup()
{
    m_window.reset();
}

void TestCopy::clipboardGetsExportText_data()
{
    QTest::addColumn<int>("rowCount");
    // A row index, or -1 for no selection.
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("copiedRows"); // empty: the clipboard keeps what it held

    QTest::addRow("selected, middle of three") << 3 << 1 << "pmnu_COPY" << QList<int>{1};
    QTest::addRow("selected, only row") << 1 << 0 << "pmnu_COPY" << QList<int>{0};
    QTest::addRow("selected, none selected") << 3 << -1 << "pmnu_COPY" << QList<int>{};
    QTest::addRow("selected, empty list") << 0 << -1 << "pmnu_COPY" << QList<int>{};
    QTest::addRow("all of three") << 3 << -1 << "pmnu_COPYALL" << QList<int>{0, 1, 2};
    QTest::addRow("all of three, last selected")
        << 3 << 2 << "pmnu_COPYALL" << QList<int>{0, 1, 2};
    QTest::addRow("all, empty list") << 0 << -1 << "pmnu_COPYALL" << QList<int>{};
}

void TestCopy::clipboardGetsExportText()
{
    QFETCH(int, rowCount);
    QFETCH(int, selected);
    QFETCH(QString, command);
    QFETCH(QList<int>, copiedRows);

    if (rowCount > 0)
        m_window.generate(rowCount);
    if (selected >= 0)
        m_list->selectRow(selected);
    const QStringList before = m_window.rows();

    m_window->findChild<QAction *>(command)->trigger();

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    if (copiedRows.isEmpty()) {
        QCOMPARE(data->text(), QString("held before"));
    } else {
        QString expected;
        // Each password ends in CR LF, the last one included: rows 0, 1 and 2 give three line
        // ends, and a single row still gives one.
        for (int row : copiedRows)
            expected += before[row] + "\r\n";
        QCOMPARE(data->text(), expected);
        QVERIFY(!data->hasHtml());
#ifndef Q_OS_WIN // Windows' markers are checked on its own clipboard, under Wine.
        QCOMPARE(data->data("x-kde-passwordManagerHint"), QByteArray("secret"));
#endif
    }
    // Copying leaves the list and its selection alone.
    QCOMPARE(m_window.rows(), before);
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // No selection becomes -1, to match the data column.
    QCOMPARE(rows.isEmpty() ? -1 : rows.first().row(), selected);
}

QTEST_MAIN(TestCopy)
#include "tst_copy.moc"
