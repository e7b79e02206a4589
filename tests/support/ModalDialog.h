#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

inline constexpr char modalWatcherName[] = "velmoraModalWatcher";

// Hands the next modal dialog to `handle` once it is on screen. Call before the action that
// opens the dialog: the action's modal loop then runs the check and `handle` closes the dialog.
// If no dialog opens within `timeoutMs`, `handle` gets nullptr. Handlers capture the test's
// locals, so every test that waits this way calls cancelModalWatchers() in its cleanup().
inline void whenModalOpens(std::function<void(QWidget *)> handle, int timeoutMs = 10000)
{
    auto timer = new QTimer(qApp);
    timer->setObjectName(modalWatcherName);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, handle, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        const QPointer<QWidget> shown = modal && modal->isVisible() ? modal : nullptr;
        handle(shown);
        // A check that failed inside `handle` returned before closing the dialog; close it so
        // the action's modal loop ends and the test reports the failure instead of hanging.
        if (shown && shown->isVisible() && QTest::currentTestFailed()) {
            if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                dialog->reject();
            else
                shown->close();
        }
    });
    timer->start();
}

// Stops every watcher still waiting for a dialog that never opened, so that it cannot answer a
// later test's dialog or write into the finished test's variables.
inline void cancelModalWatchers()
{
    for (QTimer *timer :
         qApp->findChildren<QTimer *>(modalWatcherName, Qt::FindDirectChildrenOnly)) {
        timer->stop();
        timer->deleteLater();
    }
}
