
/*
 * Works the main window by key presses and reads back the names, labels and tooltips it offers.
 * Most keys go to the widget that has the focus, so a step depends on where the one before left
 * it. The toolbar menus and the file dialog run their own event loop inside a key press, so the
 * code that answers them is set up before the key is sent.
 */
#include "ModalDialog.h"

#include "WindowFixture.h"

#include <QtTest>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

// Everything a person does with the keyboard alone, and what a screen reader is told.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsHaveSpokenNames_data();
    void controlsHaveSpokenNames();
    void choosersAreLabelledByTheirCaptions_data();
    void choosersAreLabelledByTheirCaptions();
    void generateCopyAndSaveFromTheKeyboard();
    void toolbarMenusOpenFromTheKeyboard_data();
    void toolbarMenusOpenFromTheKeyboard();
    void menuBarOpensWithMnemonics_data();
    void menuBarOpensWithMnemonics();
    void cutPasswordsAreWholeInTooltipAndSpokenText();

private:
    QWidget *focused() const { return QApplication::focusWidget(); }
    // Looks up the focus anew for each press, so repeated Tabs walk from control to control. With
    // no focus widget, the key goes to the window.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused() ? focused() : m_window.get(), Qt::Key(key), modifiers);
    }

    WindowFixture m_window;
};

void TestKeyboard::init()
{
    m_window.open(true);
}

void TestKeyboard::cleanup()
{
    // The callback set in generateCopyAndSaveFromTheKeyboard refers to that test's locals, so it
    // must not stay armed after the test has ended.
    cancelModalWatchers();
    m_window.reset();
}

void TestKeyboard::controlsHaveSpokenNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");

    QTest::addRow("lowercase") << "cbLCASE" << "lowercase (a-z)";
    QTest::addRow("uppercase") << "cbUCASE" << "UPPERCASE (A-Z)";
    QTest::addRow("digits") << "cbNUM" << "Numbers (0-9)";
    QTest::addRow("symbols") << "cbSYM" << "Symbols (!, @, #, $, etc)";
    QTest::addRow("generate") << "tbtnGENERATE" << "Generate";
    QTest::addRow("copy") << "tbtnCOPY" << "Copy";
    QTest::addRow("save") << "tbtnSAVE" << "Save";
    QTest::addRow("about") << "tbtnABOUT" << "About";
    QTest::addRow("homepage") << "tbtnHOMEPAGE" << "Homepage";
    QTest::addRow("list") << "LVPass" << "Password";
    // The spoken name adds the caption to the number; 0 is right because no batch has been made
    // yet.
    QTest::addRow("counter with its label") << "lblJUMLAHPASS" << "Password generated: 0";
    QTest::addRow("toolbar") << "ToolBar1" << "Toolbar";
    QTest::addRow("status panel") << "Panel1" << "Status";
}

void TestKeyboard::controlsHaveSpokenNames()
{
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QWidget *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
}

void TestKeyboard::choosersAreLabelledByTheirCaptions_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<QString>("caption");

    QTest::addRow("length") << "cbPANJANGPASS" << "Password length:";
    QTest::addRow("count") << "cbJUMLAHPASS" << "Number of passwords:";
}

void TestKeyboard::choosersAreLabelledByTheirCaptions()
{
    QFETCH(QString, chooser);
    QFETCH(QString, caption);
    QAccessibleInterface *accessible =
        QAccessible::queryAccessibleInterface(m_window->findChild<QComboBox *>(chooser));
    // Also catches a chooser that was not found, since a null object gives a null interface.
    QVERIFY(accessible);
    // On Linux a combo box's name is its value; readers speak the labels it is labelled by
    // (its own, and the group's).
    QStringList labels;
    for (const auto &[other, relation] : accessible->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    QVERIFY2(labels.contains(caption), qPrintable(labels.join(", ")));
}

void TestKeyboard::generateCopyAndSaveFromTheKeyboard()
{
    m_window->findChild<QCheckBox *>("cbLCASE")->setFocus();
    // Tab through the options to Generate and press it with the space bar.
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Tab);
    // Three more switches, two choosers and then the button make six steps from the first switch.
    QCOMPARE(focused()->objectName(), QString("tbtnGENERATE"));
    press(Qt::Key_Space);
    auto *list = m_window->findChild<QTableWidget *>("LVPass");
    QCOMPARE(list->rowCount(), 1);

    // Ctrl+G makes a new batch from anywhere in the window (the button shows itself pressed
    // briefly first).
    const QString first = list->item(0, 0)->text();
    press(Qt::Key_G, Qt::ControlModifier);
    // The shortcut takes effect after a delay, so this polls. The item is fetched again on each
    // try, as the new batch may have replaced it.
    QTRY_VERIFY(list->item(0, 0)->text() != first);
    QCOMPARE(list->rowCount(), 1);
    const QString password = list->item(0, 0)->text();

    QClipboard *clipboard = QGuiApplication::clipboard();
    // Emptied so that nothing but the coming copy can satisfy the check.
    clipboard->clear();
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), password + "\r\n");

    // In the list, Ctrl+C copies the selected password the program's way (CR LF, marked secret).
    clipboard->clear();
    list->setFocus();
    // Space selects the current row, and the copy below needs that selection.
    press(Qt::Key_Space);
    QCOMPARE(list->selectedItems().size(), 1);
    // The text expected is the same as after Ctrl+Shift+C, so without the second clear this check
    // could pass on the earlier copy.
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), password + "\r\n");
#ifndef Q_OS_WIN // Windows' own markers are checked on its clipboard, under Wine.
    // This format is a hint to KDE's clipboard history that the text is a password and should not
    // be kept.
    QVERIFY(clipboard->mimeData()->hasFormat("x-kde-passwordManagerHint"));
#endif

    QTemporaryDir folder;
    const QString target = folder.filePath("selected.txt");
    // Set up before Ctrl+S, because the modal dialog holds that key press up until Return closes
    // it. The target is in a new, empty folder, so no overwrite question comes up.
    whenModalOpens([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // fileNameEdit is an object name inside Qt's own file dialog; a native dialog has no such
        // child.
        QLineEdit *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        name->setText(target);
        QTest::keyClick(name, Qt::Key_Return);
    });
    press(Qt::Key_S, Qt::ControlModifier);
    QFile saved(target);
    // Opened without the Text flag, so CR LF is compared as the two bytes in the file.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), (password + "\r\n").toLatin1());
}

void TestKeyboard::toolbarMenusOpenFromTheKeyboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menu");

    QTest::addRow("copy") << "tbtnCOPY" << "pmnuCOPY";
    QTest::addRow("save") << "tbtnSAVE" << "pmnuSAVE";
}

void TestKeyboard::toolbarMenusOpenFromTheKeyboard()
{
    QFETCH(QString, button);
    QFETCH(QString, menu);
    auto *popup = m_window->findChild<QMenu *>(menu);
    m_window->findChild<QToolButton *>(button)->setFocus();
    QStringList shown;
    // The open menu holds up the Space press below, so the timer has to be running first. It fires
    // inside the menu's event loop, notes the items and closes the menu, which lets press return.
    QTimer::singleShot(50, this, [&] {
        if (popup->isVisible())
            for (QAction *action : popup->actions())
                shown << action->text() + '\t' + action->shortcut().toString();
        popup->close();
    });
    press(Qt::Key_Space);
    // A menu that did not open leaves this list empty, so the count also proves that it was shown.
    QCOMPARE(shown.size(), 2);
    for (const QString &item : shown)
        QVERIFY2(item.contains("Ctrl+"), qPrintable(item + " lists no shortcut"));
}

void TestKeyboard::menuBarOpensWithMnemonics_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("shown");

    QTest::addRow("Alt+F") << int(Qt::Key_F) << "File1" << "File";
    QTest::addRow("Alt+H") << int(Qt::Key_H) << "Help1" << "Help";
}

void TestKeyboard::menuBarOpensWithMnemonics()
{
    QFETCH(int, key);
    QFETCH(QString, menu);
    QFETCH(QString, shown);
    auto *popup = m_window->findChild<QMenu *>(menu);
    // title() still holds the & that marks the mnemonic letter, so it is removed from the copy
    // before comparing.
    QCOMPARE(popup->title().remove('&'), shown);
    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(popup->isVisible());
    // Sent to the popup itself, which takes the keyboard while it is open.
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
}

void TestKeyboard::cutPasswordsAreWholeInTooltipAndSpokenText()
{
    // The tooltip is HTML, where a password's < is written as &lt;. Loading it into a document
    // gives back the text a person sees.
    const auto shownText = [](const QString &tooltip) {
        QTextDocument document;
        document.setHtml(tooltip);
        return document.toPlainText();
    };
    QTableWidget *list = m_window.list();
    m_window.child<QComboBox>("cbPANJANGPASS")->setCurrentText("40");
    m_window.generate(10);
    // The count of cut passwords below depends on this width.
    QCOMPARE(list->columnWidth(0), 250);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table && table->tableInterface());
    int cut = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString password = list->item(row, 0)->text();
        QCOMPARE(password.size(), 40);
        const QRect cell = list->visualItemRect(list->item(row, 0));
        // Counts a password as cut when its text is wider than the cell less the icon and 8
        // pixels.
        if (list->fontMetrics().horizontalAdvance(password) >
            cell.width() - list->iconSize().width() - 8)
            ++cut;

        QAccessibleInterface *spoken = table->tableInterface()->cellAt(row, 0);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), password);

        // A row outside the visible part cannot be hovered. Its rectangle is asked for again
        // below, since scrolling moves it.
        list->scrollToItem(list->item(row, 0));
        const QPoint at = list->visualItemRect(list->item(row, 0)).center();
        // Sending the event directly spares the wait for a real hover; item views answer tooltip
        // events on their viewport.
        QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &hover);
        // What the tooltip shows, which is marked up.
        QTRY_COMPARE(shownText(QToolTip::text()), password);
        // The rows hold different passwords, so text left from this tooltip cannot satisfy the
        // next row's check.
        QToolTip::hideText();
    }
    // The case that matters: at forty characters, most passwords do not fit the column.
    QVERIFY(cut > 0);
}

// Widgets and focus need a QApplication, which this macro creates. The .moc file is included
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
