#include "platform/ErrorReport.h"
#include "platform/WindowStyle.h"
#include "random/SecretMemory.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <cstring>

// Start-up as src/main.cpp does it, ending on the first turn of the event loop once the window
// is shown: what benchmarks/run.sh times against startup_minimal. With --generate, the window
// makes a batch of 50 passwords of 40 characters first, for the memory that a batch takes.
int main(int argc, char *argv[])
{
    const bool generate = argc > 1 && std::strcmp(argv[1], "--generate") == 0;
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setDesktopFileName(QStringLiteral("io.velmora.Velmora"));
    QApplication application(argc, argv);
    velmora::platform::useWindowStyle();
    velmora::SecretMemory::onMissingProtection(velmora::platform::noteMissingProtection);
    TForm1 form;
    form.show();
    if (generate) {
        form.findChild<QComboBox *>("cbPANJANGPASS")->setCurrentText("40");
        form.findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("50");
        QTimer::singleShot(0, &form,
                           [&form] { form.findChild<QToolButton *>("tbtnGENERATE")->click(); });
    }
    QTimer::singleShot(0, &application, &QApplication::quit);
    return application.exec();
}
