#include "process/DumpProtection.h"
#include "process/WriteFailureSignals.h"
#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velmora::process::keepOutOfDumps();
    velmora::process::reportFileSizeLimitAsWriteFailure();
    // The window's class on X11 and its app id on Wayland, which docks and task bars match to
    // the launcher: the same whatever the program file is called.
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setDesktopFileName(QStringLiteral("io.velmora.Velmora"));
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    return application.exec();
}
