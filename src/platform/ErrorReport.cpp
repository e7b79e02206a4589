#include "ErrorReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace velmora::platform {

QString applicationTitle()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString errorReportText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void reportError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorReportText(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

void noteMissingProtection(const char *sentence)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QString text = QString::fromLocal8Bit(sentence) + QStringLiteral("; carrying on");
    text[0] = text[0].toUpper();
    QMetaObject::invokeMethod(
        application,
        [text] {
            QMessageBox box(QMessageBox::Warning, applicationTitle(), errorReportText(text),
                            QMessageBox::Ok, QApplication::activeWindow());
            box.exec();
        },
        Qt::QueuedConnection);
}

} // namespace velmora::platform
