/*
 * Checks the window's translations from three sides: the running window, the .ts catalogues read
 * straight from disk, and the rule that picks a catalogue for a list of user languages. The
 * language is state of the whole application, so init() and cleanup() both put it back to English.
 * A test that needs the window calls useLanguage() first and opens the shared m_window after it,
 * so that the window comes up in that language. The layout test collects room and need in pixels
 * from captionFits() and collisions from overlaps(), and the catalogue tests work on what
 * readCatalogue() returns. Problems are mostly gathered in lists and verified at the end, so one
 * run reports them together.
 */
#include "files/OutputFile.h"
#include "ui/Language.h"
#include "ui/LeftToRightDelegate.h"

#include "ModalDialog.h"
#include "WindowFixture.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTableWidget>
#include <QToolButton>
#include <QXmlStreamReader>

#include <map>

// The window in each language it speaks: every caption whole in the fixed layout, every
// translation true to its source's placeholders and accelerators, and the right catalogue for
// the user's languages.
class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and around each data row of it,
    // so a row never inherits the language or the window of the row before.
    void init();
    void cleanup();

    void speaksTheTenLanguages();
    // Qt Test pairs a slot whose name ends in _data with the test of the same name and runs that
    // test once per row. Renaming one of the two without the other breaks the pair.
    void catalogueFollowsTheUsersLanguages_data();
    void catalogueFollowsTheUsersLanguages();
    void everyCaptionFitsTheFixedLayout_data();
    void everyCaptionFitsTheFixedLayout();
    void translationsKeepPlaceholdersAndAccelerators_data();
    void translationsKeepPlaceholdersAndAccelerators();
    void acceleratorsAreUniqueInEachMenuAndTheWindow_data();
    void acceleratorsAreUniqueInEachMenuAndTheWindow();
    void numbersAreWrittenAsTheLanguageWritesThem();
    void arabicMirrorsTheWindowButNotThePasswords();
    void coreSentencesAreTranslated();
    void qtsOwnTextsAreTranslated_data();
    void qtsOwnTextsAreTranslated();
    void theUsersLanguageAtStart();

private:
    // Opened by the tests that need a window and emptied in cleanup(), which also runs after a
    // failed check has left a test early.
    WindowFixture m_window;
};

namespace {

// Kept in sorted order, because speaksTheTenLanguages() compares it with a sorted list. A new
// language goes in its sorted place, and its name must match its catalogue file: "pt_BR" is read
// from velmora_pt_BR.ts.
const QStringList kLanguages{"ar", "de", "es", "fr", "it", "ja", "pl", "pt_BR", "ru", "zh_CN"};

// A caption's room and need, in pixels; what the layout test reports for each language.
struct Fit
{
    QString what;
    // A caption fits when need is no greater than room; equal values count as fitting.
    int room;
    int need;
};

// Gives the text as the user sees it, so that measured widths don't include the marker. A doubled
// ampersand is parked as \x01 while the single ones are removed, then comes back as one: "Save &&
// &Quit" becomes "Save & Quit". An ampersand at the very end marks nothing and stays.
QString withoutMnemonic(QString text)
{
    // "文件(&F)" is shown as "文件(F)", the F underlined.
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QRegularExpression(QStringLiteral("&(?=.)")))
        .replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// The key of the accelerator `&x` in `text`, lower-cased, or an empty string.
QString mnemonic(const QString &text)
{
    // Stops one short of the end, because an ampersand needs a character after it to mark. In "A
    // && &B" the pair is stepped over whole and the result is "b"; without that step the second
    // half of the pair would be taken for a marker before the space.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.mid(i + 1, 1).toLower();
    }
    return {};
}

// Every control of the window that shows a caption in a room of its own: its room and need.
QList<Fit> captionFits(QWidget *window)
{
    // One control may add several entries under slightly different names, since a caption can fit
    // by its text width and still be narrower than the style's size hint asks for.
    QList<Fit> fits;
    for (auto *box : window->findChildren<QCheckBox *>()) {
        // The style works out where the text goes beside the check mark, so the room is the
        // contents rectangle and not the width of the whole box.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        fits.append(
            {box->objectName(), text.width(), box->fontMetrics().horizontalAdvance(box->text())});
        fits.append({box->objectName() + " (size hint)", box->width(), box->sizeHint().width()});
    }
    // A control that grew with its caption keeps inside its panel: how much it may grow yet.
    for (const char *panelName : {"GroupBox1", "Panel1"}) {
        auto *panel = window->findChild<QWidget *>(panelName);
        for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible() || control->objectName() == "lblSTRENGTH")
                continue;
            // A control grows away from the side its text starts on. Left to right, the room runs
            // from its x to the panel's right edge: at x 16 in a panel 193 wide that is 177
            // pixels. Right to left, it runs from the panel's left edge to the control's right
            // edge, and the 1 is added because QRect::right() is the last pixel inside.
            const int room = control->isRightToLeft() ? control->geometry().right() + 1
                                                      : panel->width() - control->x();
            fits.append(
                {control->objectName() + " in its panel", room, control->sizeHint().width()});
        }
    }
    // The toolbar's buttons side by side.
    auto *toolbar = window->findChild<QWidget *>("ToolBar1");
    // The layout's minimum size adds up the buttons and the spacing, so it catches a row that is
    // too long even when each button is wide enough for its own caption.
    fits.append({"the toolbar's buttons in its panel", toolbar->width(),
                 toolbar->layout()->minimumSize().width()});
    for (auto *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        // QLabel's margin applies on both sides, hence twice. A negative indent, which is QLabel's
        // default, means that none was set, and counts as zero here.
        const int margins = 2 * label->margin() + qMax(0, label->indent());
        fits.append({label->objectName(), label->contentsRect().width(),
                     label->fontMetrics().horizontalAdvance(label->text()) + margins});
        fits.append(
            {label->objectName() + " (size hint)", label->width(), label->sizeHint().width()});
    }
    for (auto *button : window->findChildren<QToolButton *>()) {
        if (!button->isVisible())
            continue;
        fits.append({button->objectName(), button->width(), button->sizeHint().width()});
        // Stricter than the bare width: the text must leave four pixels of the button free.
        fits.append({button->objectName() + " (text)", button->width() - 4,
                     button->fontMetrics().horizontalAdvance(button->text())});
    }
    for (auto *group : window->findChildren<QGroupBox *>()) {
        // A group box has no widget for its title, so the style is asked for the title's rectangle
        // through an option filled in as the box would do it for painting.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        fits.append({group->objectName() + " title", title.width(),
                     group->fontMetrics().horizontalAdvance(group->title())});
        // The title may also start too far along to end inside the box. It has to stop at least
        // seven pixels before the box's far edge.
        fits.append(
            {group->objectName() + " title inside", group->width() - title.x() - 7, title.width()});
    }
    for (auto *bar : window->findChildren<QMenuBar *>()) {
        fits.append({bar->objectName(), bar->width(), bar->sizeHint().width()});
        for (QAction *action : bar->actions()) {
            const QRect place = bar->actionGeometry(action);
            fits.append({bar->objectName() + " " + withoutMnemonic(action->text()), place.width(),
                         bar->fontMetrics().horizontalAdvance(withoutMnemonic(action->text()))});
            // A title can have its full width and still run past the end of the bar, so the
            // distance from its start to the bar's right edge is compared as well.
            fits.append({bar->objectName() + " " + withoutMnemonic(action->text()) + " inside",
                         bar->width() - place.x(), place.width()});
        }
    }
    for (auto *menu : window->findChildren<QMenu *>()) {
        // The menus are measured without being popped up. Polishing applies the style's font and
        // adjustSize() lays the items out, so that actionGeometry() has up-to-date widths to give.
        menu->ensurePolished();
        menu->adjustSize();
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = withoutMnemonic(action->text());
            const QString keys = action->shortcut().toString(QKeySequence::NativeText);
            // The need counts the caption, a gap of three spaces, the shortcut as the platform
            // writes it, and 16 pixels on top. An item without a shortcut still pays for the gap.
            fits.append({menu->objectName() + " " + text, menu->actionGeometry(action).width(),
                         menu->fontMetrics().horizontalAdvance(text + "   " + keys) + 16});
        }
    }
    for (auto *list : window->findChildren<QTableWidget *>()) {
        QHeaderView *header = list->horizontalHeader();
        const QString caption = list->horizontalHeaderItem(0)->text();
        // The column has a fixed width, so a long translation of its caption would be cut instead
        // of widening it; eight pixels are kept for the space around the text.
        fits.append({list->objectName() + " header", header->sectionSize(0),
                     header->fontMetrics().horizontalAdvance(caption) + 8});
    }
    return fits;
}

// Controls that cover one another or stick out of their panel.
QStringList overlaps(QWidget *window)
{
    QStringList found;
    // Only direct children are compared, because their geometries share the coordinates of the
    // panel they sit in. The panels themselves are compared with each other as children of
    // centralwidget.
    for (const char *name : {"centralwidget", "ToolBar1", "GroupBox1", "Panel1"}) {
        auto *panel = window->findChild<QWidget *>(name);
        QList<QWidget *> controls;
        // A child that is a window of its own, such as a popup, is placed in screen coordinates
        // and would give false collisions.
        for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (control->isVisible() && !control->isWindow())
                controls.append(control);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            if (!panel->rect().contains(controls[i]->geometry()))
                found << controls[i]->objectName() + " sticks out of " + name;
            // Starting at i + 1 looks at each pair once and never compares a control with itself.
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    found << controls[i]->objectName() + " overlaps " + controls[j]->objectName();
        }
        // The group box's caption, drawn over its frame, covers none of its controls.
        if (auto *group = qobject_cast<QGroupBox *>(panel)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            for (QWidget *control : controls)
                if (title.intersects(control->geometry()))
                    found << "the options' caption overlaps " + control->objectName();
        }
    }
    return found;
}

// message source -> translation, of one catalogue, with its faults.
struct Catalogue
{
    QString language;
    // A list and not a map, so that a source text appearing in several contexts keeps each of its
    // translations and each gets checked.
    QList<std::pair<QString, QString>> messages;
    QStringList faults;
};

// Reads a .ts file as plain XML and doesn't stop at the first bad message: problems go into
// faults, which the caller has to look at. A file that can't be opened gives one fault and no
// messages.
Catalogue readCatalogue(const QString &path)
{
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.faults << "cannot read " + path;
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"TS") {
            catalogue.language = xml.attributes().value("language").toString();
        } else if (xml.name() == u"source") {
            // Remembered until the translation element that follows it in the same message, which
            // is then stored together with it.
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Qt's tools set the type attribute on entries that aren't finished or no longer in
            // use, so a finished translation has none. Whatever value is there is reported with
            // the source text.
            const QString type = xml.attributes().value("type").toString();
            const QString text = xml.readElementText();
            if (!type.isEmpty())
                catalogue.faults << QString("%1: %2").arg(type, source);
            else if (text.isEmpty())
                catalogue.faults << "empty: " + source;
            catalogue.messages.append({source, text});
        }
    }
    // Malformed XML ends the loop early, and so does a child element inside a source or
    // translation, which readElementText() doesn't accept by default. Without this check the
    // messages read so far would pass for the whole catalogue.
    if (xml.hasError())
        catalogue.faults << xml.errorString();
    return catalogue;
}

// Sorted, because a translation may put its placeholders in another order: "%1 of %2" and "%2: %1"
// both give %1, %2. Repeats are kept, so using %1 twice differs from using it once, and %L1
// differs from %1.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%L?(\\d+|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found << match.captured(0);
    found.sort();
    return found;
}

// Counts the markers and ignores which letter they mark, since a translation may choose its own:
// "&File" and "文件(&F)" both give 1. Doubled ampersands are dropped first, as they stand for a
// printed one.
qsizetype accelerators(const QString &text)
{
    return QString(text).remove(QStringLiteral("&&")).count(QLatin1Char('&'));
}

} // namespace

void TestLanguages::init()
{
    velmora::ui::useLanguage({QStringLiteral("en")});
}

void TestLanguages::cleanup()
{
    // The watchers are cancelled and the window is gone before the language changes, so the switch
    // back to English meets no window left over from the test.
    cancelModalWatchers();
    m_window.reset();
    velmora::ui::useLanguage({QStringLiteral("en")});
}

void TestLanguages::speaksTheTenLanguages()
{
    // Sorted before comparing, so the test depends on which catalogues are built in and not on the
    // order they are listed in.
    QStringList built = velmora::ui::translatedLanguages();
    built.sort();
    QCOMPARE(built, kLanguages);
}

void TestLanguages::catalogueFollowsTheUsersLanguages_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("spoken");

    // The lists are written in the form of QLocale::uiLanguages(), with dashes, while the results
    // use the catalogue's own name with an underscore.
    QTest::addRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::addRow("Austrian German") << QStringList{"de-AT"} << "de";
    QTest::addRow("Brazilian Portuguese") << QStringList{"pt-BR"} << "pt_BR";
    QTest::addRow("Portuguese of Portugal") << QStringList{"pt-PT", "pt"} << "pt_BR";
    QTest::addRow("Simplified Chinese") << QStringList{"zh-Hans-CN"} << "zh_CN";
    QTest::addRow("Singapore Chinese") << QStringList{"zh-SG"} << "zh_CN";
    // Traditional Chinese must not fall back to the Simplified catalogue although both start with
    // "zh"; with nothing else in the list, the answer is English.
    QTest::addRow("Traditional Chinese") << QStringList{"zh-Hant-TW", "zh-TW"} << "en";
    QTest::addRow("Moroccan Arabic") << QStringList{"ar-MA"} << "ar";
    QTest::addRow("Dutch, then French") << QStringList{"nl-NL", "nl", "fr-FR"} << "fr";
    // English counts as a spoken language in its own place in the list, so it wins over a German
    // entry further down. In the row above, Dutch isn't spoken and is passed over for French.
    QTest::addRow("English before German") << QStringList{"en-GB", "de-DE"} << "en";
    QTest::addRow("none spoken") << QStringList{"nl-NL", "sv"} << "en";
    QTest::addRow("C locale") << QStringList{"C"} << "en";
    QTest::addRow("none") << QStringList{} << "en";
}

void TestLanguages::catalogueFollowsTheUsersLanguages()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, spoken);
    QCOMPARE(velmora::ui::useLanguage(uiLanguages), spoken);
}

void TestLanguages::everyCaptionFitsTheFixedLayout_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    for (const QString &language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestLanguages::everyCaptionFitsTheFixedLayout()
{
    QFETCH(QString, language);
    // useLanguage() returns the language it settled on. Without this check a missing catalogue
    // would fall back to English, and the row would measure the wrong captions and pass.
    QCOMPARE(velmora::ui::useLanguage({language}), language);
    m_window.open();
    // The menu bar comes on top of the 335 pixels of the layout and its height depends on the
    // font, so it is taken from the open window.
    const QSize english(497, 335 + m_window->menuBar()->height());

    // The widest list there is: fifty passwords of forty characters, and the widest counter.
    auto *length = m_window.child<QComboBox>("cbPANJANGPASS");
    auto *count = m_window.child<QComboBox>("cbJUMLAHPASS");
    // The last entries are the largest values. The two checks after the click confirm that they
    // really were 40 characters and 50 passwords, so the measurements below are taken on the
    // fullest window.
    length->setCurrentIndex(length->count() - 1);
    count->setCurrentIndex(count->count() - 1);
    QTest::mouseClick(m_window.child<QToolButton>("tbtnGENERATE"), Qt::LeftButton);
    QCOMPARE(m_window.list()->rowCount(), 50);
    QCOMPARE(m_window.rows().constFirst().size(), 40);

    // The window keeps its size: the same as in English, fixed.
    QCOMPARE(m_window->size(), english);
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(m_window->centralWidget()->size(), QSize(497, 335));

    QStringList cut;
    // A starting value with an empty name, which the first candidate replaces whatever its own
    // spare room is.
    Fit tightest{QString(), 1, 0};
    for (const Fit &fit : captionFits(m_window.get())) {
        if (fit.room < fit.need)
            cut << QString("%1 (%2 px for %3)").arg(fit.what).arg(fit.room).arg(fit.need);
        // Reported: the room a caption has left where nothing grows for it, its panel's edge or
        // its button's fixed width (a control that grew to its caption has none to spare).
        if (!fit.what.endsWith(" in its panel") && !fit.what.startsWith("tbtnABOUT"))
            continue;
        // Compares the spare pixels, room less need: 177 for 145 leaves 32 and replaces a
        // candidate with 40 to spare.
        if (fit.room - fit.need < tightest.room - tightest.need || tightest.what.isEmpty())
            tightest = fit;
    }
    const QStringList covered = overlaps(m_window.get());

    // The picture is taken only when the variable names a directory, and before the checks below,
    // so a language that fails also leaves its picture behind.
    const QString shots = qEnvironmentVariable("VELMORA_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        m_window->grab().save(shots + "/velmora-" + language + ".png");
    }
    qInfo("layout %s: %s; tightest: %s, %d px spare (%d for %d)", qPrintable(language),
          cut.isEmpty() && covered.isEmpty() ? "fits" : "DOES NOT FIT", qPrintable(tightest.what),
          tightest.room - tightest.need, tightest.room, tightest.need);
    QVERIFY2(cut.isEmpty(), qPrintable("cut: " + cut.join("; ")));
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join("; ")));
}

void TestLanguages::translationsKeepPlaceholdersAndAccelerators_data()
{
    QTest::addColumn<QString>("language");
    // English has no row here, because the source texts are themselves in English and it has no
    // entry in kLanguages.
    for (const QString &language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestLanguages::translationsKeepPlaceholdersAndAccelerators()
{
    QFETCH(QString, language);
    const Catalogue catalogue =
        readCatalogue(QStringLiteral(VELMORA_TRANSLATIONS_DIR "/velmora_%1.ts").arg(language));
    // Checked before the messages, so an unreadable file shows up with its path and not as a wrong
    // language or a low count.
    QVERIFY2(catalogue.faults.isEmpty(), qPrintable(catalogue.faults.join("; ")));
    QCOMPARE(catalogue.language, language);
    // With no messages the loop below would find nothing wrong. The minimum makes a nearly empty
    // catalogue fail.
    QVERIFY(catalogue.messages.size() > 50);
    QStringList faults;
    for (const auto &[source, translation] : catalogue.messages) {
        if (placeholders(source) != placeholders(translation))
            faults << "placeholders of " + source;
        if (accelerators(source) != accelerators(translation))
            faults << "accelerator of " + source;
        // Qt looks this key up in the loaded catalogue to choose the application's layout
        // direction, so its "translation" is a setting: RTL turns the window round, and Arabic is
        // the only language here that may say so.
        if (source == "QT_LAYOUT_DIRECTION" &&
            translation != (language == "ar" ? QString("RTL") : QString("LTR")))
            faults << "layout direction " + translation;
        // A caption keeps its colon or its parenthesis as the source has it at the end.
        if (source.endsWith(':') && !translation.endsWith(':') && !translation.endsWith(u'：'))
            faults << "colon of " + source;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestLanguages::acceleratorsAreUniqueInEachMenuAndTheWindow_data()
{
    everyCaptionFitsTheFixedLayout_data();
}

void TestLanguages::acceleratorsAreUniqueInEachMenuAndTheWindow()
{
    QFETCH(QString, language);
    QCOMPARE(velmora::ui::useLanguage({language}), language);
    m_window.open();
    QStringList faults;
    // Within each menu, and the menu bar's titles.
    const auto unique = [&faults](const QString &where, const QList<QAction *> &actions) {
        std::map<QString, QString> seen;
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            const QString key = mnemonic(action->text());
            if (action->menu() == nullptr && key.isEmpty() && where != "pmnuCOPY" &&
                where != "pmnuSAVE")
                faults << where + ": no accelerator in " + action->text();
            if (key.isEmpty())
                continue;
            if (seen.count(key))
                faults
                    << QString("%1: %2 and %3 share %4").arg(where, seen[key], action->text(), key);
            seen[key] = action->text();
        }
    };
    unique("menu bar", m_window->menuBar()->actions());
    for (auto *menu : m_window->findChildren<QMenu *>())
        unique(menu->objectName(), menu->actions());
    // Within the window: the menu bar's titles and any caption of the window that has one.
    std::map<QString, QString> window;
    // The titles go in first, because Alt with a letter reaches the menu bar and the controls
    // alike. A title without a marker lands under the empty key, which is never looked up below.
    for (QAction *action : m_window->menuBar()->actions())
        window[mnemonic(action->text())] = action->text();
    // The abstract button class takes in both check boxes and tool buttons. A widget of another
    // kind leaves the text empty and is skipped.
    for (auto *control : m_window->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(control))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            text = group->title();
        const QString key = mnemonic(text);
        if (key.isEmpty())
            continue;
        if (window.count(key))
            faults << QString("%1 and %2 share %3").arg(window[key], text, key);
        window[key] = text;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestLanguages::numbersAreWrittenAsTheLanguageWritesThem()
{
    for (const QString &language : {QString("en"), QString("de"), QString("ar")}) {
        velmora::ui::useLanguage({language});
        m_window.open();
        auto *length = m_window.child<QComboBox>("cbPANJANGPASS");
        // English is pinned to the United States, while the other two use the default territory of
        // their language.
        const QLocale locale =
            language == "en" ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(language);
        QCOMPARE(length->itemText(0), locale.toString(6));
        QCOMPARE(length->currentText(), locale.toString(10));
        length->setCurrentIndex(length->count() - 1);
        // The count chooser starts at 1, so index 11 is 12 passwords, a number of two digits that
        // shows how the language writes them.
        m_window.child<QComboBox>("cbJUMLAHPASS")->setCurrentIndex(11);
        QTest::mouseClick(m_window.child<QToolButton>("tbtnGENERATE"), Qt::LeftButton);
        QCOMPARE(m_window.list()->rowCount(), 12);
        QCOMPARE(m_window.rows().constFirst().size(), 40);
        QCOMPARE(m_window.child<QLabel>("lblJUMLAHPASS")->text(), locale.toString(12));
        const QString strength = m_window.child<QLabel>("lblSTRENGTH")->text();
        // 262.2 bits over 40 characters is about 6.555 bits a character. The locale decides how it
        // is written, so German has to show "262,2".
        QVERIFY2(strength.contains(locale.toString(262.2, 'f', 1)), qPrintable(strength));
        m_window.reset();
    }
    // English exactly as before.
    velmora::ui::useLanguage({"en"});
    m_window.open();
    // The lengths start at 6, so index 34 is 40 characters, the same length as in the loop above.
    m_window.child<QComboBox>("cbPANJANGPASS")->setCurrentIndex(34);
    m_window.generate(1);
    QCOMPARE(m_window.child<QLabel>("lblSTRENGTH")->text(), QString("262.2 bits each"));
}

void TestLanguages::arabicMirrorsTheWindowButNotThePasswords()
{
    QCOMPARE(velmora::ui::useLanguage({"ar"}), QString("ar"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    m_window.open();
    QCOMPARE(m_window->layoutDirection(), Qt::RightToLeft);
    // Every control takes its mirrored place: the toolbar starts at the right, the options
    // stand left of the list.
    const auto *generate = m_window.child<QToolButton>("tbtnGENERATE");
    QVERIFY(generate->x() > m_window.child<QToolButton>("tbtnHOMEPAGE")->x());
    // The mirrored places follow from the English ones in a window 497 wide. The options stand at
    // 296 and are 193 wide, so they move to 497 - 296 - 193 = 8; the list moves from 8 to 497 - 8
    // - 282 = 207.
    QCOMPARE(generate->geometry().right(), 496);
    QCOMPARE(m_window.child<QGroupBox>("GroupBox1")->geometry(), QRect(8, 60, 193, 243));
    QCOMPARE(m_window.list()->geometry(), QRect(207, 60, 282, 243));
    const auto *lower = m_window.child<QCheckBox>("cbLCASE");
    // In English the box starts 16 pixels from the group's left edge, so here it ends 16 pixels
    // from the right one. The last 1 is there because right() names the last pixel inside: 176 in
    // a group 193 wide.
    QCOMPARE(lower->geometry().right(), 193 - 16 - 1);
    // The delegate draws each password left to right, as it is copied (tst_readability's
    // passwordsAreDrawnAsTheyAreCopied shows it on screen).
    QVERIFY(dynamic_cast<velmora::ui::LeftToRightDelegate *>(m_window.list()->itemDelegate()));

    // Going back to a left-to-right language must turn the application's direction round again,
    // and not leave it as Arabic set it.
    velmora::ui::useLanguage({"de"});
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

void TestLanguages::coreSentencesAreTranslated()
{
    // The save's refusals are worded by the core in English; each has its entry in every
    // catalogue.
    const Catalogue german = readCatalogue(VELMORA_TRANSLATIONS_DIR "/velmora_de.ts");
    QStringList sources;
    // Only the source texts are needed here. If the catalogue couldn't be read the list stays
    // empty and the first refusal fails.
    for (const auto &message : german.messages)
        sources << message.first;
    for (const auto refusal :
         {velmora::files::Refusal::PlantedLink, velmora::files::Refusal::OtherOwner,
          velmora::files::Refusal::NotRegularFile, velmora::files::Refusal::Link}) {
        const QString text =
            QString::fromStdString(std::string(velmora::files::refusalText(refusal)));
        QVERIFY2(sources.contains(text), qPrintable(text));
    }
}

void TestLanguages::qtsOwnTextsAreTranslated_data()
{
    translationsKeepPlaceholdersAndAccelerators_data();
}

void TestLanguages::qtsOwnTextsAreTranslated()
{
    // Qt's catalogue comes with the window's: the buttons of its dialogs and message boxes.
    QFETCH(QString, language);
    velmora::ui::useLanguage({language});
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    // translate() returns the source text when it finds no translation, so getting "Cancel" back
    // means that no catalogue answered for Qt's own context.
    QVERIFY2(cancel != "Cancel", qPrintable(language + ": Qt's catalogue is not loaded"));
    qInfo("%s: Cancel is %s", qPrintable(language), qPrintable(cancel));
}

void TestLanguages::theUsersLanguageAtStart()
{
    // What the program does at start: the first of the user's languages that it speaks
    // (LANGUAGE=de on Linux; under Wine, the display language of LANG=de_DE.UTF-8).
    const QStringList wanted = QLocale::system().uiLanguages();
    // The expected answer is worked out one language at a time through catalogueFor(), where an
    // empty result means that the language isn't spoken, and is then compared with what
    // useSystemLanguage() picks by itself.
    QString expected = "en";
    for (const QString &language : wanted) {
        const QString catalogue = velmora::ui::catalogueFor(language);
        if (!catalogue.isEmpty()) {
            expected = catalogue;
            break;
        }
    }
    const QString spoken = velmora::ui::useSystemLanguage();
    qInfo("the user's languages: %s; the window speaks %s", qPrintable(wanted.join(' ')),
          qPrintable(spoken));
    QCOMPARE(spoken, expected);
    m_window.open();
    const QString generate = m_window.child<QToolButton>("tbtnGENERATE")->text();
    QCOMPARE(generate, QCoreApplication::translate("TForm1", "Generate"));
    // Holds both ways: the button reads "Generate" when the window speaks English and must read
    // something else in any other language, so a catalogue that is chosen but not applied to the
    // window is noticed.
    QCOMPARE(generate == "Generate", spoken == "en");
}

// The class is declared in this source file and not in a header, so its moc output has to be
// included here, after the declaration.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
