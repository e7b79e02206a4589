#include "ui_TForm1.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstring>

// A bare Qt Widgets window with the same widgets as Velmora's: its layout file, captions and
// images on a plain QMainWindow, without any of the program's own start-up (font, colours,
// style sheets, fitted captions), shown and closed on the first turn of the event loop like
// startup_velmora. With --generate, its list first takes 50 rows of 40 characters.
int main(int argc, char *argv[])
{
    const bool generate = argc > 1 && std::strcmp(argv[1], "--generate") == 0;
    QApplication application(argc, argv);
    QMainWindow window;
    Ui::TForm1 ui;
    ui.setupUi(&window);
    window.show();
    if (generate) {
        QTimer::singleShot(0, &window, [&ui] {
            ui.LVPass->setRowCount(50);
            for (int row = 0; row < 50; ++row)
                ui.LVPass->setItem(row, 0, new QTableWidgetItem(QString(40, QLatin1Char('x'))));
        });
    }
    QTimer::singleShot(0, &application, &QApplication::quit);
    return application.exec();
}
