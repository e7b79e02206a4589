/*
 * Turns failures into text and message boxes for the user. A core sentence is matched against a
 * table and translated, then given its closing stop, and shown under a title taken from the
 * program file's name. Errors block the caller until the box is closed, while notes on missing
 * protection are queued for the event loop.
 */
#include "ErrorReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace velmora::platform {

namespace {

// The core's sentences, in plain C++ and English, and what the window shows for each: the core
// writes "<sentence>" or "<sentence>: <the system's reason>".
struct CoreSentence
{
    const char *core;
    const char *shown;
};

// QT_TRANSLATE_NOOP only marks a text for the translators; coreMessage() looks it up at run time
// under the same "CoreMessage" context. The left-hand text must match the core's wording exactly,
// or the sentence is shown untranslated.
constexpr CoreSentence kCoreSentences[] = {
    {"secrets in memory cannot be locked out of swap",
     QT_TRANSLATE_NOOP("CoreMessage", "Secrets in memory cannot be locked out of swap")},
    {"secrets in memory cannot be kept out of core dumps",
     QT_TRANSLATE_NOOP("CoreMessage", "Secrets in memory cannot be kept out of core dumps")},
    {"secrets in memory cannot be wiped in a fork child",
     QT_TRANSLATE_NOOP("CoreMessage", "Secrets in memory cannot be wiped in a fork child")},
    {"core dumps cannot be turned off",
     QT_TRANSLATE_NOOP("CoreMessage", "Core dumps cannot be turned off")},
    {"the drive the passwords were saved to keeps no permissions, so other users of this "
     "computer may be able to read the file",
     QT_TRANSLATE_NOOP("CoreMessage",
                       "The drive the passwords were saved to keeps no permissions, so other "
                       "users of this computer may be able to read the file")},
    {"The operating system's random source failed",
     QT_TRANSLATE_NOOP("CoreMessage", "The operating system's random source failed")},
    {"The cryptography library could not be initialised",
     QT_TRANSLATE_NOOP("CoreMessage", "The cryptography library could not be initialised")},
};

} // namespace

QString coreMessage(const QString &sentence)
{
    for (const CoreSentence &known : kCoreSentences) {
        const QString core = QString::fromLatin1(known.core);
        if (!sentence.startsWith(core))
            continue;
        QString shown = QCoreApplication::translate("CoreMessage", known.shown);
        const QString rest = sentence.mid(core.size());
        if (rest.isEmpty())
            return shown;
        // Both arguments go into one arg() call, so a "%1" or "%2" inside the system's reason is
        // not taken for a placeholder.
        if (rest.startsWith(QLatin1String(": ")))
            return QCoreApplication::translate("CoreMessage", "%1: %2").arg(shown, rest.mid(2));
        // The sentence goes on in some way other than ": ", so it is treated as unknown. No table
        // entry begins with another, so there is no later match to look for.
        break;
    }
    // Not one the window knows: as the core wrote it, first letter in upper case.
    QString text = sentence;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString applicationTitle()
{
    // Only the last extension is dropped: "velmora.test.exe" gives "velmora.test", shown as
    // "Velmora.test".
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString errorReportText(const QString &message)
{
    // The empty test must come first, as back() needs at least one character. The comparison goes
    // by character code: '!' (0x21) and '.' (0x2E) both pass unchanged.
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    // Sentences of other scripts end in stops of their own: the ideographic full stop, the
    // full-width exclamation and question marks, the Arabic question mark.
    for (const char16_t stop : {u'\u3002', u'\uFF01', u'\uFF1F', u'\u061F'})
        if (message.back() == QChar(stop))
            return message;
    return QCoreApplication::translate("ErrorReport", "%1.", "a sentence with its full stop")
        .arg(message);
}

void reportError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorReportText(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

void noteMissingProtection(const char *sentence)
{
    // Without an application object there is no event loop to show a box from, so the note is
    // dropped.
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The text is made now and copied into the lambda, so the caller's `sentence` need not outlive
    // this call.
    const QString text = QCoreApplication::translate("CoreMessage", "%1; carrying on")
                             .arg(coreMessage(QString::fromLocal8Bit(sentence)));
    QMetaObject::invokeMethod(
        application,
        [text] {
            // The active window is looked up when the box opens, not when the note is queued,
            // since main() can queue one before its form exists.
            QMessageBox box(QMessageBox::Warning, applicationTitle(), errorReportText(text),
                            QMessageBox::Ok, QApplication::activeWindow());
            box.exec();
        },
        Qt::QueuedConnection);
}

} // namespace velmora::platform
