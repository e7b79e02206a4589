#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace velmora::ui {

// The languages the window speaks besides English, as its catalogues are named
// (velmora_<name>.qm in the resources' i18n folder): "de", "pt_BR", ...
QStringList translatedLanguages();

// The catalogue, if any, that serves the interface language `uiLanguage` ("de-AT", "pt",
// "zh-Hans-CN", "en-US"): its name from translatedLanguages(), "en" for English, or an empty
// string for a language the window does not speak.
QString catalogueFor(const QString &uiLanguage);

// Speaks the first of `uiLanguages` (most wanted first, as QLocale::uiLanguages() gives them) that
// the window speaks, English included: installs the window's catalogue and Qt's own for it, and
// makes its locale the default one, for the numbers the window writes and Qt's dialogs. English,
// and any list of none of them, leaves the texts as the code and the form have them. Called
// again, it takes back what the previous call installed. Returns the catalogue's name ("de"), or
// "en".
QString useLanguage(const QStringList &uiLanguages);

// The user's interface languages: QLocale::system().uiLanguages().
QString useSystemLanguage();

// The locale the window writes its numbers with: the one of the language in use, or American
// English's (the texts' own, with no digit grouping below 1,000) where that is English.
QLocale numberLocale();

} // namespace velmora::ui
