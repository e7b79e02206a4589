#include "platform/FileSizeLimitSignal.h"
#include "process/DumpProtection.h"
#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velmora::process::keepOutOfDumps();
    velmora::platform::reportFileSizeLimitAsWriteFailure();
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    return application.exec();
}
