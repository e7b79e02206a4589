#include "WindowFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace velmora::platform {

namespace {

// Debian's fonts-wine package ships a metric-compatible Tahoma outside fontconfig's folders.
constexpr auto kBundledTahoma = "/usr/share/wine/fonts/tahoma.ttf";

void makeTahomaAvailable()
{
    static bool tried = false;
    if (tried)
        return;
    tried = true;
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    if (QFile::exists(QString::fromLatin1(kBundledTahoma)))
        QFontDatabase::addApplicationFont(QString::fromLatin1(kBundledTahoma));
}

} // namespace

QFont windowFont()
{
    makeTahomaAvailable();
    QFont font;
    // The captions were laid out for Tahoma's narrow letters; the condensed face comes closest
    // where it is missing.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace velmora::platform
