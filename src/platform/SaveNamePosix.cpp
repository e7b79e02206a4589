/*
 * Converts file names and system messages between Qt's strings and the system's bytes.
 */
#include "SaveName.h"

#include <QFile>

namespace velmora::platform {

std::string saveName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

bool keepsWholeName(const QString &path, const std::string &bytes)
{
    // The bytes must also decode as UTF-8 to the same path, which catches characters changed by
    // the encoding.
    return !path.contains(QChar::ReplacementCharacter) &&
           QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())) == path;
}

QString systemText(const std::string &text)
{
    return QString::fromLocal8Bit(text);
}

} // namespace velmora::platform
