#include "TextFileWriter.h"

#include "files/OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::platform {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

#if defined(Q_OS_WIN)
// The save takes UTF-8 names on Windows, whatever the process's code page, and words its
// errors in UTF-8.
std::string savePath(const QString &path)
{
    return path.toStdString();
}

QString systemText(const std::string &text)
{
    return QString::fromStdString(text);
}
#else
std::string savePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString systemText(const std::string &text)
{
    return QString::fromLocal8Bit(text);
}
#endif

// files::refusalText()'s sentences, for lupdate: the core words them in English alone.
[[maybe_unused]] constexpr const char *kRefusals[] = {
    QT_TRANSLATE_NOOP("TextFileWriter", "It is a link that another user put in a shared folder"),
    QT_TRANSLATE_NOOP("TextFileWriter", "It belongs to another user"),
    QT_TRANSLATE_NOOP("TextFileWriter", "It is not a regular file"),
    QT_TRANSLATE_NOOP("TextFileWriter", "It is a link"),
};

QString reason(const files::OutputFileError &error)
{
    if (error.refusal() == files::Refusal::None)
        return systemText(error.reason());
    return QCoreApplication::translate("TextFileWriter",
                                       std::string(files::refusalText(error.refusal())).c_str());
}

} // namespace

QString writeTextFile(const QString &path, std::string_view bytes)
{
    try {
        files::OutputFile file(savePath(path));
        file.write(bytes);
        file.commit();
        return {};
    } catch (const files::OutputFileError &error) {
        const char *text =
            error.stage() == files::OutputFileError::Stage::Create
                ? QT_TRANSLATE_NOOP("TextFileWriter", "Cannot create file \"%1\". %2")
                : QT_TRANSLATE_NOOP("TextFileWriter", "Cannot write file \"%1\". %2");
        return QCoreApplication::translate("TextFileWriter", text)
            .arg(nativePath(path), reason(error));
    }
}

} // namespace velmora::platform
