#include "platform/FileSizeLimitSignal.h"
#include "process/DllSearch.h"
#include "process/DumpProtection.h"
#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velmora::process::loadDllsFromSystemFolderOnly();
    velmora::process::keepOutOfDumps();
    velmora::platform::reportFileSizeLimitAsWriteFailure();
    // The window's class on X11 and its app id on Wayland, which docks and task bars match to
    // the launcher: the same whatever the program file is called.
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setDesktopFileName(QStringLiteral("io.velmora.Velmora"));
    QApplication application(argc, argv);
#ifdef Q_OS_WIN
    // The native style of Windows 10, on Windows 11 too, where Qt would pick its newer style
    // with other sizes and spacing: the window keeps the layout it was drawn for. Under dark
    // mode it keeps its light palette, so every caption stays dark on light.
    QApplication::setStyle(QStringLiteral("windowsvista"));
#endif
    TForm1 form;
    form.show();
    return application.exec();
}
