/*
 * Converts names and messages to and from UTF-8. The round trip in keepsWholeName() catches
 * unpaired surrogates, which UTF-8 cannot carry.
 */
#include "SaveName.h"

namespace velmora::platform {

std::string saveName(const QString &path)
{
    return path.toStdString();
}

bool keepsWholeName(const QString &path, const std::string &bytes)
{
    return QString::fromStdString(bytes) == path;
}

QString systemText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace velmora::platform
