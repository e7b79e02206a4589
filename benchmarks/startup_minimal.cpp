#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// The smallest comparable Qt Widgets window: a toolbar, a table and five check boxes, shown
// and closed on the first turn of the event loop, like startup_velmora.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    QToolBar *toolBar = window.addToolBar(QStringLiteral("Tools"));
    toolBar->addAction(QStringLiteral("Generate"));
    toolBar->addAction(QStringLiteral("Copy"));
    toolBar->addAction(QStringLiteral("Save"));

    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    for (const char *caption : {"Lowercase", "Uppercase", "Digits", "Symbols", "Other"})
        layout->addWidget(new QCheckBox(QString::fromLatin1(caption), central));
    auto *table = new QTableWidget(0, 1, central);
    table->setHorizontalHeaderLabels({QStringLiteral("Password")});
    layout->addWidget(table);
    window.setCentralWidget(central);

    window.show();
    QTimer::singleShot(0, &application, &QApplication::quit);
    return application.exec();
}
