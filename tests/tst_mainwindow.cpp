
/*
 * Checks the main window as it stands after opening: places, captions, defaults, tab order, font,
 * menus and images. init() opens a new window and cleanup() drops it around each test and each
 * data row, so what one test changes never reaches the next. The tests look controls up by object
 * name and compare them with a layout 497 by 335 pixels below the menu bar. Where a style or font
 * may draw wider than that layout, the expected geometry is widened by the control's size hint.
 * Two tests go further than the widgets' properties and read pixels from a grab of the window.
 */
#include "WindowFixture.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void captions_data();
    void captions();
    void nothingOverlapsAndEveryCaptionIsWhole();
    void startsFromDefaults();
    void choosersOfferOnlyTheirValues_data();
    void choosersOfferOnlyTheirValues();
    void tabOrder();
    void windowIsFixedCentredAndWhite();
    void groupBoxCaptionSitsOnItsFrame();
    void fontIsTahomaOrNearestSansAtElevenPixels();
    void listHasOneFixedPasswordColumn();
    void menusHoldTheirItems();
    void toolbarMenusDropDownAndRunNothing_data();
    void toolbarMenusDropDownAndRunNothing();
    void imagesRenderAtTheirSizes_data();
    void imagesRenderAtTheirSizes();

private:
    // Spares the tests from naming the fixture. Tests that take their control's name from a data
    // row call findChild() instead and verify the result themselves.
    template<class T> T *child(const char *name) const { return m_window.child<T>(name); }

    WindowFixture m_window;
};

void TestMainWindow::init()
{
    // Opens the window for the tests, so none of them calls open() itself. They may resize,
    // generate or pop up menus without putting anything back.
    m_window.open();
}

void TestMainWindow::cleanup()
{
    m_window.reset();
}

void TestMainWindow::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // Places are relative to the parent, not to the window: the lowercase switch at (16, 24)
    // inside the options group at (296, 60) stands at (312, 84) in the central widget. The rows
    // also fit together: the group ends at 296 + 193 = 489, 8 short of the 497, and the status
    // panel ends at 311 + 24 = 335, the bottom of the layout.
    QTest::addRow("toolbar") << "ToolBar1" << QRect(0, 0, 497, 54);
    QTest::addRow("options group") << "GroupBox1" << QRect(296, 60, 193, 243);
    QTest::addRow("lowercase switch") << "cbLCASE" << QRect(16, 24, 105, 17);
    QTest::addRow("uppercase switch") << "cbUCASE" << QRect(16, 47, 105, 17);
    QTest::addRow("digits switch") << "cbNUM" << QRect(16, 70, 89, 18);
    QTest::addRow("symbols switch") << "cbSYM" << QRect(16, 94, 145, 17);
    QTest::addRow("length label") << "Label1" << QRect(16, 127, 83, 13);
    QTest::addRow("length chooser") << "cbPANJANGPASS" << QRect(16, 146, 80, 21);
    QTest::addRow("count label") << "Label2" << QRect(16, 184, 108, 13);
    QTest::addRow("count chooser") << "cbJUMLAHPASS" << QRect(16, 200, 80, 21);
    QTest::addRow("password list") << "LVPass" << QRect(8, 60, 282, 243);
    QTest::addRow("status panel") << "Panel1" << QRect(0, 311, 497, 24);
    QTest::addRow("counter label") << "Label3" << QRect(8, 4, 103, 13);
    QTest::addRow("counter") << "lblJUMLAHPASS" << QRect(117, 4, 6, 13);
}

void TestMainWindow::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    // QFETCH makes a local copy, so the expected rectangle can be adjusted below without touching
    // the data row.
    QFETCH(QRect, geometry);
    QWidget *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    // A caption is never cut: where this style needs more room than the layout gives, the
    // control grows to the right and nothing else moves.
    if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QLabel *>(widget))
        geometry.setWidth(qMax(geometry.width(), widget->sizeHint().width()));
    // The counter keeps its distance from a caption that grew.
    if (name == "lblJUMLAHPASS")
        geometry.moveLeft(qMax(geometry.x(), child<QLabel>("Label3")->geometry().right() + 7));
    // With a caption that didn't grow, the counter's place is exactly the one in the table: Label3
    // starts at 8 and is 103 wide, so its last pixel is 110, and 110 + 7 = 117. Position and
    // height stay strict for the other controls; only check boxes and labels may be wider.
    QCOMPARE(widget->geometry(), geometry);
}

void TestMainWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");

    QTest::addRow("window") << "TForm1" << "Velmora";
    QTest::addRow("group") << "GroupBox1" << "Password Options:";
    QTest::addRow("lowercase") << "cbLCASE" << "lowercase (a-z)";
    QTest::addRow("uppercase") << "cbUCASE" << "UPPERCASE (A-Z)";
    QTest::addRow("digits") << "cbNUM" << "Numbers (0-9)";
    QTest::addRow("symbols") << "cbSYM" << "Symbols (!, @, #, $, etc)";
    QTest::addRow("length label") << "Label1" << "Password length:";
    QTest::addRow("count label") << "Label2" << "Number of passwords:";
    QTest::addRow("counter label") << "Label3" << "Password generated:";
    QTest::addRow("generate") << "tbtnGENERATE" << "Generate";
    QTest::addRow("copy") << "tbtnCOPY" << "Copy";
    QTest::addRow("save") << "tbtnSAVE" << "Save";
    QTest::addRow("about") << "tbtnABOUT" << "About";
    QTest::addRow("homepage") << "tbtnHOMEPAGE" << "Homepage";
}

void TestMainWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    // findChild() searches below the window and never returns the window itself, so the window's
    // own name is handled apart.
    QObject *object = name == "TForm1" ? m_window.get() : m_window->findChild<QObject *>(name);
    QVERIFY(object);
    // The caption sits in a different property for each kind of widget. An object of a kind not
    // listed leaves this empty, and the comparison fails instead of passing unnoticed.
    QString shown;
    if (auto *window = qobject_cast<QMainWindow *>(object))
        shown = window->windowTitle();
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        shown = group->title();
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        shown = button->text();
    else if (auto *label = qobject_cast<QLabel *>(object))
        shown = label->text();
    QCOMPARE(shown, caption);
}

void TestMainWindow::nothingOverlapsAndEveryCaptionIsWhole()
{
    // With the widest text the status panel shows, wherever a font draws wider than the
    // layout's: no control covers another, none sticks out of its panel, no caption is cut.
    m_window.generate(50);
    for (const char *containerName : {"centralwidget", "ToolBar1", "GroupBox1", "Panel1"}) {
        auto *container = child<QWidget>(containerName);
        QVERIFY(container);
        // Hidden controls are left out, since they take no visible room and may share a place with
        // another one.
        QList<QWidget *> controls;
        for (QWidget *control : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (control->isVisible())
                controls.append(control);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget *control = controls[i];
            // Both rectangles are in the container's coordinates: rect() starts at (0, 0) and a
            // child's geometry() is relative to it. A control that touches the edge from inside
            // still counts as contained.
            QVERIFY2(container->rect().contains(control->geometry()),
                     qPrintable(control->objectName() + " sticks out of " + containerName));
            if (qobject_cast<QCheckBox *>(control) || qobject_cast<QLabel *>(control))
                QVERIFY2(control->width() >= control->sizeHint().width(),
                         qPrintable(control->objectName() + "'s caption is cut"));
            // Looks at each pair once. Geometries that only touch, with one starting at the pixel
            // after the other ends, don't intersect.
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!control->geometry().intersects(controls[j]->geometry()),
                         qPrintable(control->objectName() + " overlaps " +
                                    controls[j]->objectName()));
        }
    }
}

void TestMainWindow::startsFromDefaults()
{
    for (const char *name : {"cbLCASE", "cbUCASE", "cbNUM", "cbSYM"})
        QVERIFY2(child<QCheckBox>(name)->isChecked(), name);
    QCOMPARE(child<QComboBox>("cbPANJANGPASS")->currentText(), QString("10"));
    // The lengths start at 6, so index 4 is the value 10. Checking text and index together also
    // pins down where the list starts.
    QCOMPARE(child<QComboBox>("cbPANJANGPASS")->currentIndex(), 4);
    QCOMPARE(child<QComboBox>("cbJUMLAHPASS")->currentText(), QString("1"));
    QCOMPARE(child<QComboBox>("cbJUMLAHPASS")->currentIndex(), 0);
    QCOMPARE(child<QTableWidget>("LVPass")->rowCount(), 0);
    QCOMPARE(child<QLabel>("lblJUMLAHPASS")->text(), QString("0"));
}

void TestMainWindow::choosersOfferOnlyTheirValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // Both ends belong to the range, which makes 35 lengths and 50 counts.
    QTest::addRow("length 6 to 40") << "cbPANJANGPASS" << 6 << 40;
    QTest::addRow("count 1 to 50") << "cbJUMLAHPASS" << 1 << 50;
}

void TestMainWindow::choosersOfferOnlyTheirValues()
{
    QFETCH(QString, name);
    QFETCH(int, first);
    QFETCH(int, last);
    auto *chooser = m_window->findChild<QComboBox *>(name);
    QVERIFY(chooser);
    QStringList expected;
    for (int value = first; value <= last; ++value)
        expected << QString::number(value);
    QStringList items;
    for (int i = 0; i < chooser->count(); ++i)
        items << chooser->itemText(i);
    // Compares the whole list, so a missing, extra or misplaced value fails, and the message shows
    // where the two lists part.
    QCOMPARE(items, expected);

    // Typing does not enter text; at most it jumps to a listed value.
    QVERIFY(!chooser->isEditable());
    const QString before = chooser->currentText();
    chooser->setFocus();
    // A chooser that can't be edited uses typed characters to search its entries. Neither "x" nor
    // "?" begins a number, so the selection must stay as it was.
    QTest::keyClicks(chooser, "x?");
    QCOMPARE(chooser->currentText(), before);
}

void TestMainWindow::tabOrder()
{
    const QStringList expected{"cbLCASE",     "cbUCASE",   "cbNUM",    "cbSYM",
                               "cbPANJANGPASS", "cbJUMLAHPASS", "tbtnGENERATE", "tbtnCOPY",
                               "tbtnSAVE",    "tbtnABOUT", "tbtnHOMEPAGE", "LVPass"};
    // The focus chain is a ring, so the walk can start anywhere; it starts at the control that is
    // expected first.
    QWidget *first = child<QWidget>("cbLCASE");
    QStringList order;
    QWidget *widget = first;
    do {
        // The ring also holds widgets that Tab never stops at, such as labels and containers, so
        // only visible ones that accept focus by Tab are counted. The single & tests one bit and
        // binds tighter than &&.
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisible())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && order.size() < expected.size());
    QCOMPARE(order, expected);
}

void TestMainWindow::windowIsFixedCentredAndWhite()
{
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(m_window->centralWidget()->size(), QSize(497, 335));
    QCOMPARE(m_window->height(), 335 + m_window->menuBar()->height());

    const QRect screen = m_window->screen()->availableGeometry();
    // Uses the frame with its title bar and the screen area left free by panels and taskbars. One
    // pixel either way is allowed, because the centre of an even length falls between two pixels
    // and is rounded.
    const QPoint offset = m_window->frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1, "window is not centred");

    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(Qt::white));
    const QImage shot = m_window->grab().toImage();
    QCOMPARE(QColor(shot.pixel(150, 200)), QColor(Qt::white)); // between list and toolbar
}

void TestMainWindow::groupBoxCaptionSitsOnItsFrame()
{
    auto *group = child<QGroupBox>("GroupBox1");
    // Taken in the window's coordinates, so the same numbers can be used to read the picture
    // grabbed from the window.
    const QRect box(group->mapTo(m_window.get(), QPoint(0, 0)), group->size());
    const QImage shot = m_window->grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    // Coordinates are given in layout pixels and the picture is in device pixels: at a ratio of 2,
    // the point (10, 20) is read at (20, 40).
    const auto white = [&](int x, int y) {
        return QColor(shot.pixel(qRound(x * scale), qRound(y * scale))) == QColor(Qt::white);
    };
    const int captionHeight = group->fontMetrics().height();

    // The frame's top line, found right of the caption: half a caption below the box's top,
    // which is level with the list's.
    int frameTop = box.top();
    // Walks down from the box's top, ten pixels in from the right edge, until it meets something
    // that isn't white. The limit of two caption heights ends the walk if no frame is drawn, and
    // the check below then fails with the position reached.
    while (frameTop < box.top() + 2 * captionHeight && white(box.right() - 10, frameTop))
        ++frameTop;
    auto *list = child<QTableWidget>("LVPass");
    QCOMPARE(box.top(), list->mapTo(m_window.get(), QPoint(0, 0)).y());
    QVERIFY2(qAbs(frameTop - (box.top() + captionHeight / 2)) <= 1,
             qPrintable(QString("frame at %1, box at %2").arg(frameTop).arg(box.top())));

    // The caption straddles that line: its letters reach above and below it.
    bool inkAbove = false, inkBelow = false;
    // Scans fifty columns where the first letters stand, over the height of the caption. Pixels in
    // the frame's own row count for neither side, so the line itself can't pass for ink.
    for (int x = box.left() + 10; x < box.left() + 60; ++x) {
        for (int y = box.top(); y < box.top() + captionHeight; ++y) {
            if (!white(x, y)) {
                inkAbove |= y < frameTop;
                inkBelow |= y > frameTop;
            }
        }
    }
    QVERIFY(inkAbove && inkBelow);

    // Inside the frame is the window's white, not a shade of its own.
    QVERIFY(white(box.right() - 8, box.top() + captionHeight + 4));
    QVERIFY(white(box.right() - 8, box.bottom() - 8));
    QVERIFY(white(box.left() + 8, box.bottom() - 8));
}

void TestMainWindow::fontIsTahomaOrNearestSansAtElevenPixels()
{
    // A QFont holds only what was asked for, while QFontInfo tells what the system found for it.
    // The first checks are on the request, the later ones on the match.
    const QFont font = child<QCheckBox>("cbSYM")->font();
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(font.families().startsWith("Tahoma"));
    // The face actually drawn with: Tahoma where the system or Debian's Wine fonts have it,
    // otherwise one of the sans-serif faces named after it.
    const QString used = QFontInfo(font).family();
    // Tahoma is demanded only where this font file is installed. Elsewhere any family on the
    // font's own list will do, but a face from outside the list fails.
    if (QFile::exists("/usr/share/wine/fonts/tahoma.ttf"))
        QCOMPARE(used, QString("Tahoma"));
    QVERIFY2(font.families().contains(used), qPrintable(used));
    QCOMPARE(QFontInfo(font).pixelSize(), 11);
}

void TestMainWindow::listHasOneFixedPasswordColumn()
{
    auto *list = child<QTableWidget>("LVPass");
    QCOMPARE(list->columnCount(), 1);
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QString("Password"));
    QCOMPARE(list->columnWidth(0), 250);
    QHeaderView *header = list->horizontalHeader();
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(!header->sectionsClickable());
    QVERIFY(list->showGrid());
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!list->verticalHeader()->isVisible());

    // Dragging the header edge does not widen the column.
    header->resizeSection(0, 400);
    QCOMPARE(list->columnWidth(0), 250);
}

void TestMainWindow::menusHoldTheirItems()
{
    // Turns a menu into plain text for comparing: a separator becomes "-" and the accelerator
    // marks are taken out, so "&File" reads "File". The order of the items counts.
    auto texts = [](const QList<QAction *> &actions) {
        QStringList out;
        for (QAction *action : actions)
            out << (action->isSeparator() ? "-" : QString(action->text()).remove('&'));
        return out;
    };
    QCOMPARE(texts(m_window->menuBar()->actions()), QStringList({"File", "Help"}));
    QCOMPARE(texts(child<QMenu>("File1")->actions()), QStringList({"Exit"}));
    QCOMPARE(texts(child<QMenu>("Help1")->actions()), QStringList({"Homepage", "-", "About"}));
    QCOMPARE(texts(child<QMenu>("pmnuCOPY")->actions()),
             QStringList({"Copy selected password", "Copy all passwords"}));
    QCOMPARE(texts(child<QMenu>("pmnuSAVE")->actions()),
             QStringList({"Save selected password", "Save all passwords"}));
    for (const char *name : {"mnuEXIT", "mnuWEB", "mnuABOUT"})
        QVERIFY2(!m_window->findChild<QAction *>(name)->icon().isNull(), name);
}

void TestMainWindow::toolbarMenusDropDownAndRunNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menu");

    QTest::addRow("copy") << "tbtnCOPY" << "pmnuCOPY";
    QTest::addRow("save") << "tbtnSAVE" << "pmnuSAVE";
}

void TestMainWindow::toolbarMenusDropDownAndRunNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, menu);
    auto *tool = m_window->findChild<QToolButton *>(button);
    auto *popup = m_window->findChild<QMenu *>(menu);
    QVERIFY(tool && popup);
    // With InstantPopup a press opens the menu and the button has no action of its own, so these
    // two buttons copy or save nothing until an item is chosen.
    QCOMPARE(tool->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(tool->menu(), popup);

    // Counts any item that runs. The connections are made before the press, so an item triggered
    // while the menu opens or closes is counted too.
    int triggered = 0;
    for (QAction *action : popup->actions())
        connect(action, &QAction::triggered, this, [&triggered] { ++triggered; });
    // The menu runs its own event loop inside the press; look at it from there and close it.
    bool shown = false;
    QRect shownAt;
    // Has to be started before the press, which doesn't return until the menu closes; set up after
    // it, the timer would never get to close the menu. The values are copied out here because by
    // the time the checks run the menu is hidden again.
    QTimer::singleShot(50, this, [&] {
        shown = popup->isVisible();
        shownAt = popup->geometry();
        popup->close();
    });
    QTest::mousePress(tool, Qt::LeftButton);
    QVERIFY(shown);
    // The menu must drop below the button and not cover it. One pixel of overlap with the button's
    // lower edge is allowed.
    QVERIFY(shownAt.top() >= tool->mapToGlobal(QPoint(0, tool->height())).y() - 1);
    QTest::mouseRelease(tool, Qt::LeftButton);
    QCOMPARE(triggered, 0);
}

void TestMainWindow::imagesRenderAtTheirSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("size");

    // Toolbar images are shown at 32 pixels and menu images at 16, each from its own image list.
    QTest::addRow("Generate") << "tbtnGENERATE" << ":/ImageList1/0-play.png" << 32;
    QTest::addRow("Copy") << "tbtnCOPY" << ":/ImageList1/1-clipboard.png" << 32;
    QTest::addRow("Save") << "tbtnSAVE" << ":/ImageList1/4-floppy.png" << 32;
    QTest::addRow("About") << "tbtnABOUT" << ":/ImageList1/3-information.png" << 32;
    QTest::addRow("Homepage") << "tbtnHOMEPAGE" << ":/ImageList1/2-house.png" << 32;
    QTest::addRow("File > Exit") << "mnuEXIT" << ":/ImageList2/2-red-cross.png" << 16;
    QTest::addRow("Help > Homepage") << "mnuWEB" << ":/ImageList2/1-house.png" << 16;
    QTest::addRow("Help > About") << "mnuABOUT" << ":/ImageList2/3-information.png" << 16;
    QTest::addRow("window") << "TForm1" << ":/icons/velmora.png" << 32;
}

void TestMainWindow::imagesRenderAtTheirSizes()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(int, size);
    QIcon icon;
    // Tries the name as a button, then as a menu action, and otherwise takes the window's icon. A
    // misspelt name therefore ends up at the window's icon and fails when the pictures are
    // compared.
    if (auto *button = m_window->findChild<QToolButton *>(name)) {
        QCOMPARE(button->iconSize(), QSize(size, size));
        QCOMPARE(button->height(), 52);
        icon = button->icon();
    } else if (auto *action = m_window->findChild<QAction *>(name)) {
        icon = action->icon();
    } else {
        icon = m_window->windowIcon();
    }
    const QPixmap pixmap = icon.pixmap(size, size);
    QVERIFY(!pixmap.isNull());
    // Measured in layout pixels, so the check also holds on a dense screen, where a 32 pixel image
    // may have 64 device pixels a side.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(size, size));
    // The expected picture is drawn from the resource through QIcon at the same size, so both
    // sides go through the same scaling and can be compared pixel by pixel.
    QCOMPARE(pixmap.toImage(), QIcon(image).pixmap(size, size).toImage());
    QCOMPARE(child<QToolButton>("tbtnABOUT")->width(), 58);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
