#pragma once

#include <QObject>

#include <functional>

class QWidget;
class QWindow;

// How much of a main window its constructor builds.
enum class WindowBuild {
    Whole,       // everything before the constructor returns
    VisibleFirst // what the first frame shows; the rest once the window is on the screen
};

// Runs a window's remaining set-up once its first frame is on the screen, so
// that the user sees the window before the parts out of sight are built. An
// input event reaching the program earlier runs it first, so that nothing the
// user does meets a half-built window.
class FirstFrame : public QObject
{
    Q_OBJECT

public:
    // Call before the window is shown. The job runs once, in the window's thread.
    static void then(QWidget* window, std::function<void()> job);

    // Runs the job now if it has not run yet.
    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrame(QWidget* window, std::function<void()> job);

    QWidget* m_window;
    QWindow* m_watched = nullptr;
    std::function<void()> m_job;
};
