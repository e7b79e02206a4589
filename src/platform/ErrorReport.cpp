#include "ErrorReport.h"

#include <QCoreApplication>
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

} // namespace velmora::platform
