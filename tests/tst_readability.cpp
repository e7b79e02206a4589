#include "generation/CharacterSets.h"
#include "platform/WindowStyle.h"
#include "random/QueuedBytes.h"
#include "random/RandomSource.h"
#include "ui/ReadablePalette.h"

#include "WindowFixture.h"

#include <QtTest>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>

#include <map>

using velmora::ui::contrastRatio;

class TestReadability : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void contrastRatioIsWcags_data();
    void contrastRatioIsWcags();
    void everyTextReadsUnderTheme_data();
    void everyTextReadsUnderTheme();
    void everyTextReadsUnderTheSystemsColours();
    void passwordsAreDrawnAsTheyAreCopied();

private:
    void everyTextReads(const QColor &window);

    WindowFixture m_window;
    QPalette m_startPalette;
    QString m_startStyle;
};

namespace {

// A colour scheme as qt6ct writes one: the 21 colours of QPalette's roles up to Qt 6.5, in the
// enum's order. A later Qt has more roles (Accent, from 6.6), which take the highlight's colour,
// as Qt itself gives them when a palette does not set them.
QPalette scheme(const QString &colours)
{
    const QStringList names = colours.split(", ");
    if (names.size() != 21)
        qFatal("a scheme has %d colours", int(names.size()));
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole)
            continue;
        const int at = role < names.size() ? role : int(QPalette::Highlight);
        palette.setColor(QPalette::ColorRole(role), QColor::fromString(names[at]));
    }
    return palette;
}

// A piece of text on screen, and where.
struct Caption
{
    QString what;
    QRect area; // in the window's coordinates
};

QRect inWindow(const QWidget *widget, const QRect &rect, const QWidget *window)
{
    return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
}

// Every text the window shows with two rows in the list, the second selected.
QList<Caption> captions(const WindowFixture &window)
{
    const QWidget *top = window.get();
    QList<Caption> out;
    for (const char *name : {"tbtnGENERATE", "tbtnCOPY", "tbtnSAVE", "tbtnABOUT", "tbtnHOMEPAGE"}) {
        // The caption sits under the 32-pixel image.
        const auto *button = window.child<QToolButton>(name);
        const int height = button->fontMetrics().height() + 2;
        out.append({name, inWindow(button,
                                   QRect(0, button->height() - height - 1, button->width(), height),
                                   top)});
    }
    const QMenuBar *bar = window->menuBar();
    for (QAction *menu : bar->actions())
        out.append({menu->text().remove('&'), inWindow(bar, bar->actionGeometry(menu), top)});
    for (const char *name : {"cbLCASE", "cbUCASE", "cbNUM", "cbSYM"}) {
        const auto *box = window.child<QCheckBox>(name);
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        out.append(
            {name,
             inWindow(box, box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box),
                      top)});
    }
    for (const char *name : {"Label1", "Label2", "Label3", "lblJUMLAHPASS", "lblSTRENGTH"}) {
        const auto *label = window.child<QLabel>(name);
        out.append({name, inWindow(label, label->contentsRect(), top)});
    }
    const auto *group = window.child<QGroupBox>("GroupBox1");
    const int titleWidth = group->fontMetrics().horizontalAdvance(group->title());
    out.append({"GroupBox1",
                inWindow(group, QRect(0, 0, titleWidth + 20, group->fontMetrics().height()), top)});
    for (const char *name : {"cbPANJANGPASS", "cbJUMLAHPASS"}) {
        const auto *chooser = window.child<QComboBox>(name);
        QStyleOptionComboBox option;
        option.initFrom(chooser);
        out.append(
            {name, inWindow(chooser,
                            chooser->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, chooser),
                            top)});
    }
    const QTableWidget *list = window.list();
    const QHeaderView *header = list->horizontalHeader();
    out.append({"list header", inWindow(header->viewport(),
                                        QRect(header->sectionViewportPosition(0), 0,
                                              header->sectionSize(0), header->height())
                                            .adjusted(3, 3, -3, -3),
                                        top)});
    for (int row = 0; row < list->rowCount(); ++row) {
        // The text right of the key image, inside the grid lines.
        const QRect cell = list->visualItemRect(list->item(row, 0));
        out.append({row == 1 ? "selected row" : "row",
                    inWindow(list->viewport(),
                             cell.adjusted(list->iconSize().width() + 6, 1, -1, -1), top)});
    }
    return out;
}

struct Measured
{
    QColor background;
    QColor ink;
    int inkPixels = 0;
};

// The most common colour of the area is what the text stands on; the pixel that stands out
// most from it is the text's own colour where a stroke covers a whole pixel.
Measured measure(const QImage &shot, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    Measured out;
    int most = 0;
    for (const auto &[colour, count] : counts) {
        if (count > most) {
            most = count;
            out.background = QColor(colour);
        }
    }
    double best = 1.0;
    for (const auto &[colour, count] : counts) {
        const double ratio = contrastRatio(QColor(colour), out.background);
        if (ratio > 1.5)
            out.inkPixels += count;
        if (ratio > best) {
            best = ratio;
            out.ink = QColor(colour);
        }
    }
    if (!out.ink.isValid())
        out.ink = out.background;
    return out;
}

} // namespace

void TestReadability::init()
{
    m_startPalette = QApplication::palette();
    m_startStyle = QApplication::style()->name();
}

void TestReadability::cleanup()
{
    m_window.reset();
    if (QApplication::style()->name() != m_startStyle)
        QApplication::setStyle(m_startStyle);
    QApplication::setPalette(m_startPalette);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestReadability::contrastRatioIsWcags_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");

    QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::addRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::addRow("same colour") << QColor("#3d3d3d") << QColor("#3d3d3d") << 1.0;
    // The lightest grey that passes on white, and the next one, which does not.
    QTest::addRow("#767676 on white") << QColor("#767676") << QColor(Qt::white) << 4.54;
    QTest::addRow("#777777 on white") << QColor("#777777") << QColor(Qt::white) << 4.48;
}

void TestReadability::contrastRatioIsWcags()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.005,
             qPrintable(QString::number(contrastRatio(first, second))));
}

void TestReadability::everyTextReadsUnderTheme_data()
{
    QTest::addColumn<QPalette>("openedUnder");
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<QColor>("window");

    const QPalette light = QApplication::style()->standardPalette();
    // qt6ct's "darker" scheme, with which the window showed white captions on white.
    const QPalette darker = scheme(
        "#ffffff, #424245, #979797, #5e5c5b, #302f2e, #4a4947, #ffffff, #ffffff, #ffffff, #3d3d3d, "
        "#222020, #e7e4e0, #12608a, #f9f9f9, #0986d3, #a70b06, #5c5b5a, #ffffff, #3f3f36, #ffffff, "
        "#80ffffff");
    // Windows' High Contrast Black and High Contrast White.
    const QPalette contrastBlack = scheme(
        "#ffffff, #000000, #ffffff, #ffffff, #ffffff, #ffffff, #ffffff, #ffffff, #ffffff, #000000, "
        "#000000, #ffffff, #1aebff, #000000, #ffff00, #ffff00, #000000, #ffffff, #000000, #ffffff, "
        "#3ff23f");
    const QPalette contrastWhite = scheme(
        "#000000, #ffffff, #000000, #000000, #000000, #000000, #000000, #000000, #000000, #ffffff, "
        "#ffffff, #000000, #37006e, #ffffff, #00009f, #00009f, #ffffff, #000000, #ffffff, #000000, "
        "#600000");
    // A light theme whose grey text is too faint even on its own background.
    QPalette faint = light;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText})
        faint.setColor(role, QColor("#9a9a9a"));

    QTest::addRow("light") << light << light << QColor(Qt::white);
    QTest::addRow("dark") << darker << darker << QColor("#222020");
    QTest::addRow("dark, switched to while open") << light << darker << QColor("#222020");
    QTest::addRow("high contrast black") << contrastBlack << contrastBlack << QColor(Qt::black);
    QTest::addRow("high contrast white") << contrastWhite << contrastWhite << QColor(Qt::white);
    QTest::addRow("light with faint text") << faint << faint << QColor(Qt::white);
    QTest::addRow("light, switched back from dark") << darker << light << QColor(Qt::white);
}

void TestReadability::everyTextReadsUnderTheme()
{
    QFETCH(QPalette, openedUnder);
    QFETCH(QPalette, theme);
    QFETCH(QColor, window);

    QApplication::setPalette(openedUnder);
    m_window.open();
    QApplication::setPalette(theme);
    // A theme changed while the program runs reaches the window through the event loop.
    QTRY_COMPARE(m_window->palette().color(QPalette::Window), window);
    everyTextReads(window);
}

// The colours the system itself gives, in the program's own style: under Wine, the system
// colours and dark mode that tests/windows/readability-schemes.sh writes into its registry.
void TestReadability::everyTextReadsUnderTheSystemsColours()
{
    velmora::platform::useWindowStyle();
    const QPalette system = QApplication::palette();
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const char *scheme =
        QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark ? "dark" : "not dark";
#else
    const char *scheme = "unknown";
#endif
    qInfo("system colours: window %s, text %s; style %s; scheme %s",
          qPrintable(system.color(QPalette::Window).name()),
          qPrintable(system.color(QPalette::WindowText).name()),
          qPrintable(style->name()), scheme);
    m_window.open();
    everyTextReads(velmora::ui::readablePalette(system).color(QPalette::Window));
}

// Every caption of the open window, with two rows in its list, the second selected, stands out
// from what it is drawn on by 4.5 : 1 at least, on a window of the colour `window`.
void TestReadability::everyTextReads(const QColor &window)
{
    m_window.generate(2);
    m_window.list()->selectRow(1);

    const QImage shot = m_window->grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), 1.0);
    // Between the list and the toolbar: the window's own background.
    QCOMPARE(QColor(shot.pixel(150, m_window->menuBar()->height() + 57)), window);

    double lowest = 21.0;
    QString lowestAt;
    QStringList unreadable;
    for (const Caption &caption : captions(m_window)) {
        QVERIFY2(shot.rect().contains(caption.area), qPrintable(caption.what));
        const Measured seen = measure(shot, caption.area);
        QVERIFY2(seen.inkPixels >= 8, qPrintable(caption.what + " draws no text"));
        const double ratio = contrastRatio(seen.ink, seen.background);
        if (ratio < lowest) {
            lowest = ratio;
            lowestAt = caption.what;
        }
        if (ratio < 4.5)
            unreadable << QString("%1: %2 on %3 is %4 : 1")
                              .arg(caption.what, seen.ink.name(), seen.background.name())
                              .arg(ratio, 0, 'f', 2);
    }
    qInfo("lowest contrast %.2f : 1 (%s)", lowest, qPrintable(lowestAt));
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join("; ")));
}

void TestReadability::passwordsAreDrawnAsTheyAreCopied()
{
    // What -reverse does, and what a right-to-left language would.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    m_window.open();
    QCOMPARE(m_window->layoutDirection(), Qt::RightToLeft);

    // Runs of symbols at either end, brackets, and one password with no letter at all: each
    // would be reordered or mirrored in a right-to-left paragraph. The last one would be taken
    // for markup where text is shown as rich text when it looks like it.
    const QStringList passwords{"T9-e|N>*|@", "(abc]12<>{", "#1!2@3$4%5", "[x]<b>(y)-"};
    const std::string pool = velmora::buildPool(velmora::CharacterSets{});
    QByteArray served;
    // Each character's place in the pool, as the first byte that the draw does not reject.
    const int size = int(pool.size());
    for (const QString &password : passwords) {
        for (const QChar c : password) {
            int byte = int(pool.find(c.toLatin1()));
            while (byte < 256 % size)
                byte += size;
            served += char(byte);
        }
    }
    const velmora::QueuedBytes queue(velmora::RandomSource::instance(), std::span(
        reinterpret_cast<const unsigned char *>(served.constData()), std::size_t(served.size())));
    m_window.generate(int(passwords.size()));
    QCOMPARE(m_window.rows(), passwords);

    m_window.child<QAction>("pmnu_COPYALL")->trigger();
    const QStringList copied =
        QGuiApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(copied, passwords);

    QTableWidget *list = m_window.list();
    list->clearSelection();
    list->setCurrentItem(nullptr);
    const QImage shot = list->viewport()->grab().toImage();
    // The ink of an image on `background`, cut to its bounding box.
    const auto ink = [](const QImage &image, const QColor &background) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (contrastRatio(QColor(image.pixel(x, y)), background) > 1.5)
                    box |= QRect(x, y, 1, 1);
        return image.copy(box).convertToFormat(QImage::Format_RGB32);
    };
    // The copied text as it reads, left to right, in `widget`'s font and colours.
    const auto asCopied = [&ink](const QString &text, const QWidget *widget, QSize size,
                                 QPalette::ColorRole background, QPalette::ColorRole foreground) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(widget->palette().color(background));
        QPainter painter(&image);
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.setFont(widget->font());
        painter.setPen(widget->palette().color(foreground));
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.end();
        return ink(image, widget->palette().color(background));
    };
    const QColor base = list->palette().color(QPalette::Base);
    for (int row = 0; row < copied.size(); ++row) {
        const QRect cell = list->visualItemRect(list->item(row, 0));
        // The text alone: the key image and the grid lines left out.
        const QRect textArea = cell.adjusted(list->iconSize().width() + 6, 1, -1, -1);
        QCOMPARE(ink(shot.copy(textArea), base),
                 asCopied(copied[row], list, textArea.size(), QPalette::Base, QPalette::Text));

        // The tooltip that shows a password whole.
        const QPoint at = cell.center();
        QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &hover);
        const auto visibleTip = []() -> QLabel * {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == "qtooltip_label" && top->isVisible())
                    return qobject_cast<QLabel *>(top);
            return nullptr;
        };
        QTRY_VERIFY(visibleTip());
        QLabel *tip = visibleTip();
        // Inside the tooltip's frame.
        const int frame = qMax(1, tip->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth,
                                                            nullptr, tip));
        const QImage tipShot =
            tip->grab(tip->rect().adjusted(frame, frame, -frame, -frame)).toImage();
        QCOMPARE(ink(tipShot, tip->palette().color(QPalette::ToolTipBase)),
                 asCopied(copied[row], tip, tipShot.size(), QPalette::ToolTipBase,
                          QPalette::ToolTipText));
        QToolTip::hideText();
    }
}

QTEST_MAIN(TestReadability)
#include "tst_readability.moc"
