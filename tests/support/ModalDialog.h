#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Hands the next modal dialog to `handle` once it is on screen. Call before the action that
// opens the dialog: the action's modal loop then runs the check and `handle` closes the dialog.
// If no dialog opens within `timeoutMs`, `handle` gets nullptr.
inline void whenModalOpens(std::function<void(QWidget *)> handle, int timeoutMs = 10000)
{
    auto timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, handle, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        handle(modal && modal->isVisible() ? modal : nullptr);
    });
    timer->start();
}
