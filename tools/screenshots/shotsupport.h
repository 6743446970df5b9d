#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Event-loop helpers of the screenshot programs: they run without a test
// framework and wait for what they render.
namespace ShotSupport {

// Runs the event loop until done() or the time is up; returns done().
inline bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Lets posted events (a language change, a new layout) arrive before a grab.
inline void settle(int ms = 300)
{
    waitFor([] { return false; }, ms);
}

} // namespace ShotSupport
