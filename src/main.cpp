#include "platform/FileSizeLimitSignal.h"
#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velmora::platform::reportFileSizeLimitAsWriteFailure();
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    return application.exec();
}
