#include "ui/TForm1.h"

#include <QApplication>
#include <QTimer>

// Start-up as the program does it, ending on the first turn of the event loop once the window
// is shown: what benchmarks/run.sh times against startup_minimal.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    QTimer::singleShot(0, &application, &QApplication::quit);
    return application.exec();
}
