#include "platform/ErrorReport.h"
#include "platform/WindowStyle.h"
#include "process/DllSearch.h"
#include "process/DumpProtection.h"
#include "process/WriteFailureSignals.h"
#include "random/SecretMemory.h"
#include "ui/Language.h"
#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velmora::process::loadDllsFromSystemFolderOnly();
    const bool outOfDumps = velmora::process::keepOutOfDumps();
    velmora::process::reportFileSizeLimitAsWriteFailure();
    // The window's class on X11 and its app id on Wayland, which docks and task bars match to
    // the launcher: the same whatever the program file is called.
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setDesktopFileName(QStringLiteral("io.velmora.Velmora"));
    QApplication application(argc, argv);
    // The user's languages in order, before any text is made (velmora-cli stays English).
    velmora::ui::useSystemLanguage();
    velmora::platform::useWindowStyle();
    // Said once, as velmora-cli says it, when the window is up.
    velmora::SecretMemory::onMissingProtection(velmora::platform::noteMissingProtection);
    if (!outOfDumps)
        velmora::platform::noteMissingProtection("core dumps cannot be turned off");
    TForm1 form;
    form.show();
    return application.exec();
}
