/*
 * Integration tests of WaveformWindow against a ModuleSimulator listening on a local port, with a
 * Dral_ICPConnection worker on its own thread as the configurator runs it. Most tests call
 * connectWindow, which starts the simulator, the worker thread and the window and waits for the
 * link, then drive reads through readAndWait and inspect plots, panel descriptions and the status
 * line. init clears settings before each test; cleanup destroys window, worker thread and
 * simulator in that order. SimFault entries added to the simulator break a read at a chosen
 * request.
 */
#include "dral_icpconnection.h"
#include "moduleregisters.h"
#include "modulesimulator.h"
#include "plotpanel.h"
#include "sampleinterpretation.h"
#include "sampleplot.h"
#include "waveformwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace MR = ModuleRegisters;
using Info = Dral_ICPConnection::ConnectionInfo;

namespace {
constexpr quint32 kSamples = 300; // five chunks of 60

// The connection worker in its own thread, as the configurator runs it.
class WorkerThread
{
public:
    // The thread starts before the worker is moved into it; from then on the worker's slots run on
    // that thread and are reached through queued calls, as open does.
    WorkerThread()
    {
        m_thread.start();
        m_worker.moveToThread(&m_thread);
    }
    // shutdown is called directly from the test thread, then close runs on the worker's thread and
    // is awaited with a blocking queued call, which must not be issued from the worker's own
    // thread; only after it returns is the thread stopped and joined.
    ~WorkerThread()
    {
        m_worker.shutdown();
        QMetaObject::invokeMethod(&m_worker, "close", Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    Dral_ICPConnection* worker() { return &m_worker; }
    void open(quint16 port)
    {
        QMetaObject::invokeMethod(&m_worker, "open", Qt::QueuedConnection,
                                  Q_ARG(QSharedPointer<Dral_ICPConnection::ConnectionInfo>,
                                        QSharedPointer<Info>::create(QStringLiteral("127.0.0.1"), port)),
                                  Q_ARG(bool, false));
    }

private:
    // Declared before m_worker, so it is destroyed after the worker; by then the destructor has
    // already stopped it.
    QThread m_thread;
    Dral_ICPConnection m_worker;
};

QPushButton* button(WaveformWindow& w, const char* name)
{
    return w.findChild<QPushButton*>(QLatin1String(name));
}

// Converts a raw simulator word with SampleInterpretation::sampleValue, so expected plot values
// are compared as floats.
float simValue(quint32 word)
{
    return SampleInterpretation::sampleValue(word);
}
} // namespace

class TestWaveformWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsOnlyFromConnectedIcpOrProx_data();
    void readsOnlyFromConnectedIcpOrProx();
    void statusFollowsTheLink();
    void readFillsPlot_data();
    void readFillsPlot();
    void acquisitionTimeScalesTimeAxis();
    void brokenReadKeepsPreviousPlot_data();
    void brokenReadKeepsPreviousPlot();
    void refusedRequestSaysOperationFailed();
    void droppedLinkLeavesUsableWindow();
    void countZeroShowsEmptyPlot();
    void exportWritesShownData();
    void repeatReadsAgainUntilClosed();

private:
    void startSim(t_DRAL_Type type = DRAL_TYPE_ICP);
    void connectWindow(t_DRAL_Type type = DRAL_TYPE_ICP);
    void readAndWait(const char* buttonName);

    std::unique_ptr<ModuleSimulator> m_sim;
    std::unique_ptr<WorkerThread> m_link;
    std::unique_ptr<WaveformWindow> m_window;
};

void TestWaveformWindow::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("DralTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_waveformwindow"));
}

void TestWaveformWindow::init()
{
    QSettings().clear();
}

void TestWaveformWindow::cleanup()
{
    // The window goes first because it was built over the worker; the worker thread's destructor
    // then closes the link while the simulator still exists.
    m_window.reset();
    m_link.reset();
    m_sim.reset();
}

void TestWaveformWindow::startSim(t_DRAL_Type type)
{
    m_sim = std::make_unique<ModuleSimulator>(type);
    // All four channels announce 300 waveform and 300 spectrum samples unless a test changes a
    // count afterwards.
    for (int ch = 0; ch < 4; ++ch) {
        m_sim->setWaveformCount(ch, kSamples);
        m_sim->setSpectrumCount(ch, kSamples);
    }
    QVERIFY(m_sim->start());
}

// A window over a worker connected to a fresh simulator of the given type.
void TestWaveformWindow::connectWindow(t_DRAL_Type type)
{
    startSim(type);
    m_link = std::make_unique<WorkerThread>();
    m_window = std::make_unique<WaveformWindow>(m_link->worker());
    m_window->show();
    m_link->open(m_sim->port());
    QTRY_VERIFY(m_link->worker()->isConnected());
    // Waits until the read button's state matches whether this module type has samples at all, so
    // for REL it waits for the button to be disabled.
    QTRY_COMPARE(button(*m_window, "readWaveform")->isEnabled(), WaveformWindow::hasSamples(type));
}

void TestWaveformWindow::readAndWait(const char* buttonName)
{
    QPushButton* read = button(*m_window, buttonName);
    QVERIFY(read->isEnabled());
    read->click();
    // The read must have started synchronously within the click, with its button disabled; the
    // helper then waits until it ends, successfully or not.
    QVERIFY(m_window->isReading());
    QVERIFY(!read->isEnabled()); // one read at a time
    QTRY_VERIFY(!m_window->isReading());
}

void TestWaveformWindow::readsOnlyFromConnectedIcpOrProx_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("connect");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP) << true << true;
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX) << true << true;
    QTest::newRow("REL") << int(DRAL_TYPE_REL) << true << false;
    QTest::newRow("disconnected") << int(DRAL_TYPE_ICP) << false << false;
}

void TestWaveformWindow::readsOnlyFromConnectedIcpOrProx()
{
    QFETCH(int, type);
    QFETCH(bool, connect);
    QFETCH(bool, enabled);
    if (connect) {
        connectWindow(t_DRAL_Type(type));
    } else {
        // A window over a worker that never opens, with no simulator.
        m_link = std::make_unique<WorkerThread>();
        m_window = std::make_unique<WaveformWindow>(m_link->worker());
    }
    QCOMPARE(button(*m_window, "readWaveform")->isEnabled(), enabled);
    QCOMPARE(button(*m_window, "readSpectrum")->isEnabled(), enabled);
    QCOMPARE(m_window->findChild<QCheckBox*>(QStringLiteral("repeat"))->isEnabled(), enabled);
    QCOMPARE(m_window->canRead(), enabled);
    if (enabled)
        return;
    // A window that cannot read must say why in its status line.
    QVERIFY(!m_window->statusText().isEmpty());
    // A click that slips through asks the worker for nothing.
    m_window->readWaveform();
    QVERIFY(!m_window->isReading());
}

// "Not connected" goes once the link is up, and comes back when it is gone.
void TestWaveformWindow::statusFollowsTheLink()
{
    startSim();
    m_link = std::make_unique<WorkerThread>();
    m_window = std::make_unique<WaveformWindow>(m_link->worker());
    QCOMPARE(m_window->statusText(), QStringLiteral("Not connected to a module."));
    m_link->open(m_sim->port());
    QTRY_VERIFY(m_link->worker()->isConnected());
    QTRY_COMPARE(m_window->statusText(), QStringLiteral("Ready to read a waveform or a spectrum."));
    // Queued so that close runs on the worker's thread.
    QMetaObject::invokeMethod(m_link->worker(), "close", Qt::QueuedConnection);
    QTRY_COMPARE(m_window->statusText(), QStringLiteral("Not connected to a module."));
}

void TestWaveformWindow::readFillsPlot_data()
{
    QTest::addColumn<bool>("spectrum");
    QTest::newRow("waveform") << false;
    QTest::newRow("spectrum") << true;
}

void TestWaveformWindow::readFillsPlot()
{
    QFETCH(bool, spectrum);
    connectWindow();
    m_window->findChild<QComboBox*>(QStringLiteral("channel"))->setCurrentIndex(2); // channel 3
    m_window->findChild<QSpinBox*>(spectrum ? QStringLiteral("spectrumType") : QStringLiteral("waveformId"))
        ->setValue(7);
    // Forgets the requests made while connecting, so the log holds only this read's.
    m_sim->clearRequests();
    readAndWait(spectrum ? "readSpectrum" : "readWaveform");

    const PlotData& data =
        (spectrum ? m_window->spectrumPanel() : m_window->waveformPanel())->plot()->plotData();
    QCOMPARE(data.sampleCount, int(kSamples));
    QCOMPARE(data.points.size(), int(kSamples));
    // Channel 3 is the module's channel 2; every sample is the simulator's float.
    for (quint32 i : {0u, 59u, 60u, kSamples - 1}) {
        // Indices 0, 59, 60 and 299 cover the first sample, both sides of the first 60-sample
        // chunk boundary, and the last sample.
        const quint32 word =
            spectrum ? m_sim->samples().spectrumSample(2, 7, i) : m_sim->samples().waveformSample(2, 7, i);
        QCOMPARE(float(data.points[int(i)].y()), simValue(word));
    }
    QCOMPARE(data.xUnit, spectrum ? PlotData::XUnit::Line : PlotData::XUnit::Sample);
    SamplePlot* plot = (spectrum ? m_window->spectrumPanel() : m_window->waveformPanel())->plot();
    // The cursor reads out the nearest sample.
    const QPointF p = data.points[10];
    // A query 0.3 to the right of sample 10 must still pick sample 10, and its value, formatted
    // with the current locale to six significant digits, must appear in the readout.
    QVERIFY2(plot->readoutAt(p.x() + 0.3).contains(QLocale().toString(p.y(), 'g', 6)),
             qPrintable(plot->readoutAt(p.x() + 0.3)));
    // A logarithmic axis starts above zero whatever the samples are.
    plot->setLogarithmic(true);
    QVERIFY(plot->baseRect().top() > 0.0);
    QCOMPARE(plot->visibleRect(), plot->baseRect());
    // A spectrum read yields PlotData::PeakCount peaks; a waveform read yields none.
    QCOMPARE(data.peaks.size(), spectrum ? PlotData::PeakCount : 0);
    QVERIFY2(m_window->statusText().endsWith(QLatin1String("Operation done successfully")),
             qPrintable(m_window->statusText()));
    QVERIFY(button(*m_window, "readWaveform")->isEnabled());
    // The other plot is untouched.
    QVERIFY((spectrum ? m_window->waveformPanel() : m_window->spectrumPanel())->plot()->plotData().isEmpty());
}

void TestWaveformWindow::acquisitionTimeScalesTimeAxis()
{
    connectWindow();
    readAndWait("readWaveform");
    QCOMPARE(m_window->waveformPanel()->plot()->plotData().xUnit, PlotData::XUnit::Sample);

    // Worked numbers: 300 samples over 600 ms lie 2 ms apart, so the last one, index 299, sits at
    // 299 × 600 / 300 = 598 ms, and the axis switches to milliseconds without a new read.
    m_window->setAcquisitionTimeMs(600);
    const PlotData& data = m_window->waveformPanel()->plot()->plotData();
    QCOMPARE(data.xUnit, PlotData::XUnit::Millisecond);
    QCOMPARE(data.points.last().x(), (kSamples - 1) * 600.0 / kSamples);
    QCOMPARE(m_window->waveformPanel()->plot()->xAxisTitle(), QStringLiteral("Time, ms"));

    // A configuration read from the module brings the module's own acquisition time.
    auto image = QSharedPointer<t_dral_settings>::create(m_sim->image());
    image->bytes[224 + 4] = 250; // 250 ms
    image->bytes[224 + 5] = 0;
    // Emitted from the test thread; QTRY waits in case the window receives it through a queued
    // connection.
    emit m_link->worker()->readSettingsDone(image);
    QTRY_COMPARE(m_window->acquisitionTimeMs(), 250);
}

void TestWaveformWindow::brokenReadKeepsPreviousPlot_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<quint32>("count");
    // The first two rows break the read with a SimFault on the waveform request; the third adds
    // none (-1) and instead announces one sample more than Dral_ICPConnection::MaxSampleCount.
    QTest::newRow("wrong echo mid-read") << int(SimFault::WrongEcho) << kSamples;
    QTest::newRow("short reply mid-read") << int(SimFault::ShortReply) << kSamples;
    QTest::newRow("huge announced count") << -1 << quint32(Dral_ICPConnection::MaxSampleCount + 1);
}

void TestWaveformWindow::brokenReadKeepsPreviousPlot()
{
    QFETCH(int, fault);
    QFETCH(quint32, count);
    connectWindow();
    readAndWait("readWaveform");
    const QVector<QPointF> before = m_window->waveformPanel()->plot()->plotData().points;
    QCOMPARE(before.size(), int(kSamples));

    // The next read would bring other data, but breaks off.
    m_window->findChild<QSpinBox*>(QStringLiteral("waveformId"))->setValue(3);
    // Channel 1 is the module's channel 0; for the third row this is where the oversized count is
    // announced.
    m_sim->setWaveformCount(0, count);
    if (fault >= 0)
        m_sim->addFault({SimFault(fault), MR::FnWriteAndReadRegisters, MR::WaveformRequest, 2, 1});
    readAndWait("readWaveform");

    // The points must equal the first read's exactly, not merely have the same size.
    QCOMPARE(m_window->waveformPanel()->plot()->plotData().points, before);
    // The kept plot is still described as what it is.
    QVERIFY2(m_window->waveformPanel()->description().startsWith(QLatin1String("Channel 1, waveform id 0:")),
             qPrintable(m_window->waveformPanel()->description()));
    m_window->setAcquisitionTimeMs(100); // rebuilds the description
    QVERIFY(m_window->waveformPanel()->description().startsWith(QLatin1String("Channel 1, waveform id 0:")));
    QVERIFY2(m_window->statusText().contains(QLatin1String("previous plot is kept")),
             qPrintable(m_window->statusText()));
    // The status begins with the worker's opWaveformRead text, naming which operation failed.
    QVERIFY(m_window->statusText().startsWith(m_link->worker()->opWaveformRead()));
    QVERIFY(m_window->canRead());
}

void TestWaveformWindow::refusedRequestSaysOperationFailed()
{
    connectWindow();
    // The request write of the spectrum read is refused; with no earlier spectrum the plot stays
    // empty and the status ends in "Operation failed."
    m_sim->addFault({SimFault::Exception, MR::FnWriteRegisters, MR::SpectrRequest, 0, 1});
    readAndWait("readSpectrum");
    QCOMPARE(m_window->statusText(),
             m_link->worker()->opSpectrRead() + QStringLiteral(": Operation failed."));
    QVERIFY(m_window->spectrumPanel()->plot()->plotData().isEmpty());
    QVERIFY(m_window->canRead());
}

void TestWaveformWindow::droppedLinkLeavesUsableWindow()
{
    connectWindow();
    readAndWait("readSpectrum");
    const QVector<QPointF> before = m_window->spectrumPanel()->plot()->plotData().points;
    // The first read succeeded; the simulator now drops the link during the second.
    m_sim->addFault({SimFault::Drop, MR::FnWriteAndReadRegisters, MR::SpectrRequest, 1, 1});
    readAndWait("readSpectrum");
    QVERIFY(m_window->statusText().contains(QLatin1String("previous plot is kept")));
    QCOMPARE(m_window->spectrumPanel()->plot()->plotData().points, before);

    // The worker's link check notices the loss; the window then offers no reads.
    QTRY_VERIFY_WITH_TIMEOUT(!m_link->worker()->isConnected(), 10000);
    QTRY_VERIFY(!button(*m_window, "readSpectrum")->isEnabled());
    QCOMPARE(m_window->statusText(), QStringLiteral("Not connected to a module."));
    // The plot still zooms and exports.
    m_window->spectrumPanel()->plot()->zoomTo(QRectF(QPointF(10, 0), QPointF(20, 1)));
    // Zooming in and resetting must bring the visible rectangle back to the base one while the
    // worker is disconnected.
    m_window->spectrumPanel()->plot()->resetZoom();
    QCOMPARE(m_window->spectrumPanel()->plot()->visibleRect(), m_window->spectrumPanel()->plot()->baseRect());
}

void TestWaveformWindow::countZeroShowsEmptyPlot()
{
    connectWindow();
    // Channel 1, the module's channel 0, now announces zero samples; the read still ends in
    // success with nothing to plot.
    m_sim->setWaveformCount(0, 0);
    readAndWait("readWaveform");
    const PlotData& data = m_window->waveformPanel()->plot()->plotData();
    QVERIFY(data.isEmpty());
    QCOMPARE(data.sampleCount, 0);
    QVERIFY2(m_window->waveformPanel()->description().contains(QLatin1String("sent no samples")),
             qPrintable(m_window->waveformPanel()->description()));
    QVERIFY(m_window->statusText().endsWith(QLatin1String("Operation done successfully")));
}

void TestWaveformWindow::exportWritesShownData()
{
    connectWindow();
    // Set before the read so the exported header shows 0.5 Hz.
    m_window->setLineWidthHz(0.5);
    readAndWait("readSpectrum");
    // The folder and its files are removed when the test returns.
    QTemporaryDir dir;
    QString errText;
    const QString csvPath = dir.filePath(QStringLiteral("spectrum.csv"));
    QVERIFY(m_window->spectrumPanel()->exportCsv(csvPath, errText));

    QFile file(csvPath);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Empty lines are dropped, so indices count only written lines.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.contains(QStringLiteral("# channel: 1")));
    QVERIFY(lines.contains(QStringLiteral("# line width [Hz]: 0.5")));
    QVERIFY(lines.contains(QStringLiteral("# samples received: %1").arg(kSamples)));
    const int header = lines.indexOf(QStringLiteral("frequency [Hz],amplitude"));
    // At least one comment line must come before the column header.
    QVERIFY(header > 0);
    const PlotData& data = m_window->spectrumPanel()->plot()->plotData();
    // Every plotted point must appear as exactly one row after the header, its x read back as
    // double and its y as float.
    QCOMPARE(lines.size() - header - 1, data.points.size());
    for (int i = 0; i < data.points.size(); ++i) {
        const QStringList fields = lines[header + 1 + i].split(QLatin1Char(','));
        QCOMPARE(fields.value(0).toDouble(), data.points[i].x());
        QCOMPARE(fields.value(1).toFloat(), float(data.points[i].y()));
    }

    const QString pngPath = dir.filePath(QStringLiteral("spectrum.png"));
    QVERIFY(m_window->spectrumPanel()->exportPng(pngPath, errText));
    QVERIFY(!QImage(pngPath).isNull());

    // A folder that does not exist is reported, not silently ignored.
    QVERIFY(!m_window->spectrumPanel()->exportCsv(dir.filePath(QStringLiteral("missing/x.csv")), errText));
    QVERIFY(!errText.isEmpty());
}

void TestWaveformWindow::repeatReadsAgainUntilClosed()
{
    connectWindow();
    // A 1 s period, so three repeats fit well within the 8 s wait below.
    m_window->findChild<QSpinBox*>(QStringLiteral("repeatSeconds"))->setValue(1);
    readAndWait("readSpectrum");
    m_sim->clearRequests();
    // Counts logged write requests to SpectrRequest, used here as a tally of spectrum reads
    // started.
    const auto headerWrites = [this] {
        const QVector<SimRequest> reqs = m_sim->requests();
        return std::count_if(reqs.begin(), reqs.end(), [](const SimRequest& r) {
            return r.function == MR::FnWriteRegisters && r.reg == MR::SpectrRequest;
        });
    };
    m_window->findChild<QCheckBox*>(QStringLiteral("repeat"))->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(headerWrites() >= 3, 8000);
    // Reads never pile up: each waits for the one before.
    QVERIFY(m_window->findChild<QPushButton*>(QStringLiteral("readSpectrum"))->isEnabled() ||
            m_window->isReading());

    // Closing must uncheck repeat; once the last read ends, no write may follow within 1.5 s,
    // longer than the 1 s period.
    m_window->close();
    QVERIFY(!m_window->findChild<QCheckBox*>(QStringLiteral("repeat"))->isChecked());
    QTRY_VERIFY(!m_window->isReading());
    const auto after = headerWrites();
    QTest::qWait(1500);
    QCOMPARE(headerWrites(), after);
}

QTEST_MAIN(TestWaveformWindow)
#include "tst_waveformwindow.moc"
