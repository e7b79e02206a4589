/*
 * Saves bytes through files::OutputFile and words an OutputFileError as a translated sentence. The
 * path is first converted by saveName() and checked by keepsWholeName(), so a name that does not
 * survive the conversion is turned down before a file is created. Creating, writing and committing
 * then follow in that order, and an empty string is returned only after the commit.
 */
#include "TextFileWriter.h"

#include "ErrorReport.h"
#include "files/OutputFile.h"
#include "SaveName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora::platform {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// files::refusalText()'s sentences, for lupdate: the core words them in English alone.
[[maybe_unused]] constexpr const char *kRefusals[] = {
    QT_TRANSLATE_NOOP("TextFileWriter", "It is a link that another user put in a shared folder"),
    QT_TRANSLATE_NOOP("TextFileWriter", "It belongs to another user"),
    QT_TRANSLATE_NOOP("TextFileWriter", "It is not a regular file"),
    QT_TRANSLATE_NOOP("TextFileWriter", "It is a link"),
};

QString reason(const files::OutputFileError &error)
{
    // A refusal has a fixed sentence of its own to translate; without one the error carries a
    // system reason, which systemText() words.
    if (error.refusal() == files::Refusal::None)
        return systemText(error.reason());
    return QCoreApplication::translate("TextFileWriter",
                                       std::string(files::refusalText(error.refusal())).c_str());
}

} // namespace

QString writeTextFile(const QString &path, std::string_view bytes)
{
    const std::string name = saveName(path);
    if (!keepsWholeName(path, name)) {
        return QCoreApplication::translate("TextFileWriter", "Cannot create file \"%1\". %2")
            .arg(nativePath(path),
                 QCoreApplication::translate("TextFileWriter",
                                             "Its name, or the name of one of its folders, has "
                                             "characters that this system cannot take as they "
                                             "are shown"));
    }
    try {
        files::OutputFile file(name);
        file.write(bytes);
        file.commit();
        // Noted once per run, however many saves follow, and only after commit() has succeeded.
        static bool noted = false;
        if (!file.ownerOnly() && !noted) {
            noted = true;
            noteMissingProtection("the drive the passwords were saved to keeps no permissions, so "
                                  "other users of this computer may be able to read the file");
        }
        return {};
    } catch (const files::OutputFileError &error) {
        const char *text =
            error.stage() == files::OutputFileError::Stage::Create
                ? QT_TRANSLATE_NOOP("TextFileWriter", "Cannot create file \"%1\". %2")
                : QT_TRANSLATE_NOOP("TextFileWriter", "Cannot write file \"%1\". %2");
        // Both values go into a single arg() call, so a "%2" inside the file's path is not taken
        // for a placeholder.
        return QCoreApplication::translate("TextFileWriter", text)
            .arg(nativePath(path), reason(error));
    }
}

} // namespace velmora::platform
