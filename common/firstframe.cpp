/*
 * Defers a window's remaining set-up. A FirstFrame watches the window until Show gives it a native
 * window, then watches that window for its first exposure, and watches the whole application for
 * input. Whichever comes first leads to finish, which runs the job once and deletes the object.
 * Being the window's child, it is also destroyed with a window that never got that far.
 */
#include "firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

FirstFrame::FirstFrame(QWidget* window, std::function<void()> job)
    : QObject(window), m_window(window), m_job(std::move(job))
{
    // Show and expose reach the window's native counterpart, which exists only once shown.
    window->installEventFilter(this);
    // The application-wide filter sees input meant for any object, so the job runs before the
    // first key or click reaches its target.
    QCoreApplication::instance()->installEventFilter(this);
}

void FirstFrame::then(QWidget* window, std::function<void()> job)
{
    new FirstFrame(window, std::move(job));
}

void FirstFrame::finish()
{
    if (!m_job)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    // The job is moved out and cleared before it runs, so a finish or a filtered event during the
    // job does nothing.
    const std::function<void()> job = std::move(m_job);
    m_job = nullptr;
    job();
    deleteLater();
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_job)
        return false;
    if (isInput(event->type())) {
        finish();
        return false;
    }
    if (watched == m_window && event->type() == QEvent::Show && !m_watched) {
        m_watched = m_window->windowHandle();
        if (m_watched)
            m_watched->installEventFilter(this);
    } else if (watched == m_watched && event->type() == QEvent::Expose && m_watched->isExposed()) {
        // The frame is drawn while this expose is handled: the job follows it.
        QMetaObject::invokeMethod(this, &FirstFrame::finish, Qt::QueuedConnection);
    }
    return false;
}
