/*
 * Drives a MainWindow against a ModuleSimulator to test the action that opens the waveform window.
 * It checks when that action is enabled for each module type. It checks that a waveform read
 * leaves the main window responsive with no modal box. It checks that a window built visible-first
 * gets its waveform window only after connecting, and takes the acquisition time from a
 * configuration read. Each test starts a simulator and connects through connectTo, which answers
 * the connection dialog before opening it; init clears QSettings, so no stored answer carries from
 * one test into the next.
 */
#include "acquisitionrecord.h"
#include "configuratoroptions.h"
#include "littleendian.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "plotpanel.h"
#include "qtlingo.h"
#include "sampleplot.h"
#include "waveformwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QtTest>

#include <memory>

// The main window's way into the waveform and spectrum window.
class TestMainWindowWaveform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void actionOnlyForIcpOrProx_data();
    void actionOnlyForIcpOrProx();
    void readKeepsMainWindowUsable();
    void builtAfterTheFirstFrame();

private:
    void connectTo(MainWindow& w, ModuleSimulator& sim);
};

namespace {
// The action is found by object name, so this returns null if the window has no child by that
// name; only actionOnlyForIcpOrProx checks for null before using it.
QAction* waveformAction(MainWindow& w)
{
    return w.findChild<QAction*>(QStringLiteral("actionWaveform"));
}
} // namespace

void TestMainWindowWaveform::initTestCase()
{
    // With INI as the default format, the plain QSettings() objects cleared in init use an INI
    // file rather than the platform's native store.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    // The translations folder comes from the environment; when DRAL_TRANSLATIONS_DIR is unset the
    // path passed is empty.
    QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(qgetenv("DRAL_TRANSLATIONS_DIR")));
}

void TestMainWindowWaveform::init()
{
    // Clearing before every test keeps stored dialog answers and layouts from one test out of the
    // next, and English is set so that text checks do not depend on a stored language.
    QSettings().clear();
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
}

void TestMainWindowWaveform::connectTo(MainWindow& w, ModuleSimulator& sim)
{
    w.setModulePort(sim.port());
    w.show();
    // The answerer is registered before the trigger because the connection dialog is expected to
    // open modally inside trigger(), where the test could no longer reach it afterwards.
    answerNextModal<OpenConnectionDialog>([](OpenConnectionDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("ipAddrEdit"))->setText(QStringLiteral("127.0.0.1"));
        d->accept();
    });
    w.findChild<QAction*>(QStringLiteral("actionOpenConnection"))->trigger();
    // Two waits are needed: the status light shows the link is up, then whatever operation the
    // connection started must finish before the test acts on the window.
    QTRY_VERIFY(w.statusLit());
    QTRY_VERIFY(!w.isOpInProgress());
}

void TestMainWindowWaveform::actionOnlyForIcpOrProx_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP) << true;
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX) << true;
    QTest::newRow("REL") << int(DRAL_TYPE_REL) << false;
}

void TestMainWindowWaveform::actionOnlyForIcpOrProx()
{
    QFETCH(int, type);
    QFETCH(bool, enabled);
    MainWindow w;
    QAction* action = waveformAction(w);
    QVERIFY(action);
    QVERIFY(w.findChild<QMenu*>(QStringLiteral("menuAdditional_Actions"))->actions().contains(action));
    QVERIFY(!action->isEnabled()); // disconnected

    // The row's type decides the simulated module, and with it whether the action ends up enabled:
    // ICP and PROX enable it, REL does not.
    ModuleSimulator sim{t_DRAL_Type(type)};
    QVERIFY(sim.start());
    connectTo(w, sim);
    QCOMPARE(action->isEnabled(), enabled);
    if (enabled) {
        action->trigger();
        QVERIFY(w.waveformWindow()->isVisible());
        QVERIFY(w.waveformWindow()->canRead());
    }

    // After closing, the waveform window itself must refuse reads, not just the action be
    // disabled, so a window left open cannot read through a closed link.
    w.findChild<QAction*>(QStringLiteral("actionCloseConnection"))->trigger();
    QTRY_VERIFY(!w.statusLit());
    QVERIFY(!action->isEnabled());
    QVERIFY(!w.waveformWindow()->canRead());
}

void TestMainWindowWaveform::readKeepsMainWindowUsable()
{
    ModuleSimulator sim(DRAL_TYPE_ICP);
    sim.setWaveformCount(0, 20000); // long enough to be watched mid-read
    QVERIFY(sim.start());
    MainWindow w;
    connectTo(w, sim);
    waveformAction(w)->trigger();
    WaveformWindow* window = w.waveformWindow();
    // The status bar is cleared first, so the final check shows that the read itself left no
    // message behind.
    w.statusBar()->clearMessage();
    window->findChild<QPushButton*>(QStringLiteral("readWaveform"))->click();
    QVERIFY(window->isReading());
    // No modal progress box and no busy main window while the samples come in.
    while (window->isReading()) {
        QVERIFY(!w.isOpInProgress());
        QVERIFY(!QApplication::activeModalWidget());
        QTest::qWait(20);
    }
    // All 20000 samples reach the plot, so the loop above ended because the whole read finished.
    QCOMPARE(window->waveformPanel()->plot()->plotData().sampleCount, 20000);
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
}

// The window that is quick on the screen builds the waveform window right after its
// first frame, before anything can be read: it learns the module's acquisition time.
void TestMainWindowWaveform::builtAfterTheFirstFrame()
{
    ModuleSimulator sim(DRAL_TYPE_ICP);
    t_dral_settings image = sim.image();
    // The acquisition time is written into the simulator's image as a 16-bit little-endian value
    // at the acquisition record's field; 250 is what the waveform window must later report in
    // milliseconds.
    LittleEndian::setU16(image.data() + AcquisitionRecord::Offset + AcquisitionRecord::AcqTime, 250);
    sim.setImage(image);
    QVERIFY(sim.start());
    MainWindow w(nullptr, WindowBuild::VisibleFirst);
    // In visible-first mode neither the full window nor its waveform window exists before
    // connecting.
    QVERIFY(!w.isBuilt());
    QVERIFY(!w.waveformWindow());
    connectTo(w, sim);
    QVERIFY(w.isBuilt());
    // Reading the configuration passes the acquisition time on to the waveform window; QTRY waits
    // because the read completes asynchronously.
    w.findChild<QAction*>(QStringLiteral("actionReadConfig"))->trigger();
    QTRY_COMPARE(w.waveformWindow()->acquisitionTimeMs(), 250);
    waveformAction(w)->trigger();
    QVERIFY(w.waveformWindow()->isVisible());
    QVERIFY(w.waveformWindow()->canRead());
}

QTEST_MAIN(TestMainWindowWaveform)
#include "tst_mainwindowwaveform.moc"
