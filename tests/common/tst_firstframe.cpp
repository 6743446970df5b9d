/*
 * Checks FirstFrame::then, which holds a job back until the window has first been shown and
 * exposed, then runs it once. It also checks that input reaching the window before that runs the
 * job first, and that finish() runs the job for a window that is never shown. The Window helper
 * counts how often the job ran and records that count when a key arrives.
 */
#include "firstframe.h"

#include <QKeyEvent>
#include <QWidget>

#include <QtTest>

namespace {
// Records whether the late part of its set-up was there when a key reached it.
class Window : public QWidget
{
public:
    int jobs = 0;
    // Stays -1 until keyPressEvent runs, so a value of 1 means the job ran before the key was
    // handled.
    int jobsAtKey = -1;

protected:
    void keyPressEvent(QKeyEvent*) override { jobsAtKey = jobs; }
};
} // namespace

class TestFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstFrame();
    void inputFirstRunsItFirst_data();
    void inputFirstRunsItFirst();
    void neverShownRunsOnlyWhenAsked();
};

void TestFirstFrame::runsOnceAfterTheFirstFrame()
{
    Window window;
    FirstFrame::then(&window, [&window] { ++window.jobs; });
    QCoreApplication::processEvents();
    QCOMPARE(window.jobs, 0);
    window.show();
    // show() alone is not enough: the job waits until the window has been exposed and painted.
    QCOMPARE(window.jobs, 0); // the window first
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.jobs, 1);
    // Hiding and showing again, then waiting, proves that a second exposure does not run the job
    // again.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    QCOMPARE(window.jobs, 1);
}

void TestFirstFrame::inputFirstRunsItFirst_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("before the window is shown") << false;
    QTest::newRow("shown, before it is exposed") << true;
}

void TestFirstFrame::inputFirstRunsItFirst()
{
    QFETCH(bool, shown);
    Window window;
    FirstFrame::then(&window, [&window] { ++window.jobs; });
    if (shown)
        window.show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &key);
    // The job ran inside the key's delivery, before keyPressEvent copied the count.
    QCOMPARE(window.jobsAtKey, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    QCOMPARE(window.jobs, 1);
}

void TestFirstFrame::neverShownRunsOnlyWhenAsked()
{
    Window window;
    FirstFrame::then(&window, [&window] { ++window.jobs; });
    QTest::qWait(20);
    QCOMPARE(window.jobs, 0);
    // then() leaves a FirstFrame child on the window; its finish() runs the pending job right
    // away, with no event loop needed.
    auto* late = window.findChild<FirstFrame*>();
    QVERIFY(late);
    late->finish();
    QCOMPARE(window.jobs, 1);
}

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
