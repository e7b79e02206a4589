#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace velmora::ui {

namespace {

// QGuiApplication mirrors every layout when the installed catalogue translates this entry of its
// context as "RTL": the Arabic catalogue does, the others give "LTR".
[[maybe_unused]] constexpr const char *kLayoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

constexpr auto kWindowCatalogues = ":/i18n";

struct Installed
{
    std::unique_ptr<QTranslator> window;
    std::unique_ptr<QTranslator> qt;
    QString language = QStringLiteral("en");
    QLocale locale{QLocale::English, QLocale::UnitedStates};
};

Installed &installed()
{
    static Installed state;
    return state;
}

void takeBack(std::unique_ptr<QTranslator> &translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// Qt's own catalogue for `language`: built into the program where the build embedded it (Windows,
// where Qt is built in), otherwise from Qt's translations folder (Debian: qt6-translations-l10n).
std::unique_ptr<QTranslator> qtCatalogue(const QString &language)
{
    const QString name = QStringLiteral("qtbase_") + language;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(name, QString::fromLatin1(kWindowCatalogues)) ||
        translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return translator;
    return nullptr;
}

} // namespace

QStringList translatedLanguages()
{
    QStringList languages;
    const QDir folder(QString::fromLatin1(kWindowCatalogues), QStringLiteral("velmora_*.qm"),
                      QDir::Name, QDir::Files);
    for (const QString &file : folder.entryList())
        languages << file.mid(8, file.size() - 8 - 3);
    return languages;
}

QString catalogueFor(const QString &uiLanguage)
{
    const QLocale locale(uiLanguage);
    if (locale.language() == QLocale::English)
        return QStringLiteral("en");
    const QStringList languages = translatedLanguages();
    QString name = locale.name(); // "de_DE", "pt_BR", "zh_CN", "ar_EG"
    QString language = name.section(QLatin1Char('_'), 0, 0);
    if (languages.contains(name))
        return name;
    if (locale.language() == QLocale::Chinese) {
        // Simplified Chinese for the scripts and regions that write it, never for Traditional.
        return locale.script() == QLocale::SimplifiedHanScript &&
                       languages.contains(QStringLiteral("zh_CN"))
                   ? QStringLiteral("zh_CN")
                   : QString();
    }
    if (languages.contains(language))
        return language;
    // A regional catalogue serves the language's other regions (pt_BR for Portugal too), better
    // than none.
    for (const QString &available : languages)
        if (available.section(QLatin1Char('_'), 0, 0) == language)
            return available;
    return {};
}

QString useLanguage(const QStringList &uiLanguages)
{
    Installed &state = installed();
    takeBack(state.window);
    takeBack(state.qt);
    state.language = QStringLiteral("en");
    state.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(QLocale::system());

    for (const QString &uiLanguage : uiLanguages) {
        const QString catalogue = catalogueFor(uiLanguage);
        if (catalogue.isEmpty())
            continue;
        if (catalogue == QLatin1String("en"))
            break;
        auto window = std::make_unique<QTranslator>();
        if (!window->load(QStringLiteral("velmora_") + catalogue,
                          QString::fromLatin1(kWindowCatalogues)))
            continue;
        // Qt's first, so that the window's own catalogue, installed last, is asked first.
        state.qt = qtCatalogue(catalogue);
        if (state.qt)
            QCoreApplication::installTranslator(state.qt.get());
        state.window = std::move(window);
        QCoreApplication::installTranslator(state.window.get());
        state.language = catalogue;
        // The user's own region where it is of that language ("de-AT"), otherwise the
        // catalogue's.
        const QLocale wanted(uiLanguage);
        state.locale =
            wanted.language() == QLocale(catalogue).language() ? wanted : QLocale(catalogue);
        QLocale::setDefault(state.locale);
        break;
    }
    return state.language;
}

QString useSystemLanguage()
{
    return useLanguage(QLocale::system().uiLanguages());
}

QLocale numberLocale()
{
    return installed().locale;
}

} // namespace velmora::ui
