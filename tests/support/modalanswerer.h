#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal widget of type T that becomes active, from a polling
// timer, so that a test never sleeps waiting for a box.
template <typename T> void answerNextModal(std::function<void(T*)> answer, int timeoutMs = 15000)
{
    auto* timer = new QTimer(qApp);
    auto remaining = std::make_shared<int>(timeoutMs / 20);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, remaining] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(widget);
        } else if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
