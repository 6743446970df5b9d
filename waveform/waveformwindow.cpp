/*
 * A window that asks the connection worker for a waveform or a spectrum of one channel and shows
 * each in its own PlotPanel. startRead records the request in m_requested and emits a queued
 * request. The worker answers with a record, kept only while that kind is being read; with an
 * operation result, which sets m_opOk and m_opError; and with a finish signal. finishRead closes
 * the read, reports the outcome and, with repeat on, arms the single-shot timer for the next read.
 * m_reading names the open read and is cleared before the controls come back. The acquisition time
 * and line width only rescale the stored records. Status texts are kept as functions, so a
 * language change recomputes them.
 */
#include "waveformwindow.h"

#include "decimalspinbox.h"
#include "plotcsv.h"
#include "plotdata.h"
#include "plotpanel.h"
#include "sampleinterpretation.h"
#include "sampleplot.h"
#include "wholespinbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace SI = SampleInterpretation;

namespace {
// The same group as the export folder key of PlotPanel, so all the window's settings sit together.
const char kGroup[] = "WaveformWindow";
// Channels are shown as 1 to 4; SI::channelNumber turns them into the module's numbering from 0.
constexpr int kChannelCount = 4;
// The bound for the acquisition-time field, and also for the values setAcquisitionTimeMs accepts.
constexpr int kMaxAcqTimeMs = 4000;
constexpr double kMaxLineWidthHz = 10000.0;
constexpr int kMaxRepeatSeconds = 3600;
const QSize kDefaultSize(1000, 760);
} // namespace

WaveformWindow::WaveformWindow(Dral_ICPConnection* worker, QWidget* parent)
    : QWidget(parent, Qt::Window), m_worker(worker)
{
    setObjectName(QStringLiteral("WaveformWindow"));
    // Widgets must exist before restoreSettings sets them. Their valueChanged signals are already
    // connected, but showWaveform and showSpectrum return at once, as no record exists yet.
    buildUi();
    restoreSettings();
    // Single-shot: each repeat is armed only after the previous read has finished, so reads never
    // overlap however long one takes.
    m_repeatTimer.setSingleShot(true);
    connect(&m_repeatTimer, &QTimer::timeout, this, &WaveformWindow::repeatRead);
    connectWorker();
    // retranslate fills in the texts, then updateState sets the enabled controls and the first
    // status line.
    retranslate();
    updateState();
    // A window of its own: Escape closes it like a dialog, from whichever field has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void WaveformWindow::buildUi()
{
    m_channelLabel = new QLabel(this);
    m_channel = new QComboBox(this);
    m_channel->setObjectName(QStringLiteral("channel"));
    // The item data holds the shown number 1 to 4, which is read back in startRead and stored in
    // the settings.
    for (int ch = 1; ch <= kChannelCount; ++ch)
        m_channel->addItem(QString::number(ch), ch);
    m_channelLabel->setBuddy(m_channel);

    m_waveformIdLabel = new QLabel(this);
    m_waveformId = new WholeSpinBox(this);
    m_waveformId->setObjectName(QStringLiteral("waveformId"));
    // Both selectors take values from 0 to 0xFFFF, the range of a 16-bit unsigned value.
    m_waveformId->setRange(0, 0xFFFF);
    m_waveformIdLabel->setBuddy(m_waveformId);
    m_readWaveform = new QPushButton(this);
    m_readWaveform->setObjectName(QStringLiteral("readWaveform"));

    m_spectrumTypeLabel = new QLabel(this);
    m_spectrumType = new WholeSpinBox(this);
    m_spectrumType->setObjectName(QStringLiteral("spectrumType"));
    m_spectrumType->setRange(0, 0xFFFF);
    m_spectrumTypeLabel->setBuddy(m_spectrumType);
    m_readSpectrum = new QPushButton(this);
    m_readSpectrum->setObjectName(QStringLiteral("readSpectrum"));

    m_repeat = new QCheckBox(this);
    m_repeat->setObjectName(QStringLiteral("repeat"));
    m_repeatSeconds = new WholeSpinBox(this);
    m_repeatSeconds->setObjectName(QStringLiteral("repeatSeconds"));
    m_repeatSeconds->setRange(1, kMaxRepeatSeconds);
    m_repeatSeconds->setValue(2);

    m_acqTimeLabel = new QLabel(this);
    m_acqTime = new WholeSpinBox(this);
    m_acqTime->setObjectName(QStringLiteral("acqTime"));
    // 0 shows as "unknown" through the special value text set in retranslate, and it leaves the
    // axis in samples.
    m_acqTime->setRange(0, kMaxAcqTimeMs);
    m_acqTimeLabel->setBuddy(m_acqTime);
    m_lineWidthLabel = new QLabel(this);
    m_lineWidth = new DecimalSpinBox(this);
    m_lineWidth->setObjectName(QStringLiteral("lineWidth"));
    // 0 likewise shows as "unknown" and leaves the spectrum axis in lines.
    m_lineWidth->setRange(0.0, kMaxLineWidthHz);
    m_lineWidth->setDecimals(4);
    m_lineWidthLabel->setBuddy(m_lineWidth);

    auto* controls = new QGridLayout;
    controls->addWidget(m_channelLabel, 0, 0);
    controls->addWidget(m_channel, 0, 1);
    controls->addWidget(m_waveformIdLabel, 0, 2);
    controls->addWidget(m_waveformId, 0, 3);
    controls->addWidget(m_readWaveform, 0, 4);
    controls->addWidget(m_spectrumTypeLabel, 0, 5);
    controls->addWidget(m_spectrumType, 0, 6);
    controls->addWidget(m_readSpectrum, 0, 7);
    controls->addWidget(m_repeat, 0, 8);
    controls->addWidget(m_repeatSeconds, 0, 9);
    controls->addWidget(m_acqTimeLabel, 1, 2);
    controls->addWidget(m_acqTime, 1, 3);
    controls->addWidget(m_lineWidthLabel, 1, 5);
    controls->addWidget(m_lineWidth, 1, 6);
    // The stretch in the empty column keeps the controls packed to the left.
    controls->setColumnStretch(10, 1);

    m_waveformPanel = new PlotPanel(QStringLiteral("waveform"), false, this);
    // Only the spectrum panel offers a logarithmic amplitude axis.
    m_spectrumPanel = new PlotPanel(QStringLiteral("spectrum"), true, this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_waveformPanel);
    splitter->addWidget(m_spectrumPanel);

    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("busy"));
    // A 0 to 0 range makes the bar a busy indicator with no percentage.
    m_busy->setRange(0, 0); // the worker reports no progress inside a sample read
    m_busy->setMaximumWidth(160);
    m_busy->setVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_busy);
    statusRow->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(splitter, 1);
    layout->addLayout(statusRow);

    connect(m_readWaveform, &QPushButton::clicked, this, &WaveformWindow::readWaveform);
    connect(m_readSpectrum, &QPushButton::clicked, this, &WaveformWindow::readSpectrum);
    connect(m_repeat, &QCheckBox::toggled, this, &WaveformWindow::onRepeatToggled);
    // Changing the scale redraws the stored record at once, without asking the module again.
    connect(m_acqTime, QOverload<int>::of(&QSpinBox::valueChanged), this, &WaveformWindow::showWaveform);
    connect(m_lineWidth, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &WaveformWindow::showSpectrum);
    // What a field refused or stored instead is said where the window reports.
    for (WholeSpinBox* box : {m_waveformId, m_spectrumType, m_repeatSeconds, m_acqTime})
        connect(box, &WholeSpinBox::noted, this, &WaveformWindow::showNote);
    connect(m_lineWidth, &DecimalSpinBox::noted, this, &WaveformWindow::showNote);
}

void WaveformWindow::connectWorker()
{
    // The worker lives in its own thread: requests and reports are queued, never direct.
    connect(this, &WaveformWindow::waveformReadReq, m_worker, &Dral_ICPConnection::readWaveform,
            Qt::QueuedConnection);
    connect(this, &WaveformWindow::spectrReadReq, m_worker, &Dral_ICPConnection::readSpectr,
            Qt::QueuedConnection);
    // The reports are queued too, so the slots run in this window's thread once control returns to
    // its event loop.
    connect(m_worker, &Dral_ICPConnection::waveformReceived, this, &WaveformWindow::onWaveformReceived,
            Qt::QueuedConnection);
    connect(m_worker, &Dral_ICPConnection::spectrReceived, this, &WaveformWindow::onSpectrReceived,
            Qt::QueuedConnection);
    // onOpEnded only records the outcome; finishRead, on the finish signal, reports it.
    connect(m_worker, &Dral_ICPConnection::opEnded, this, &WaveformWindow::onOpEnded, Qt::QueuedConnection);
    connect(m_worker, &Dral_ICPConnection::opWfReadFinish, this, &WaveformWindow::onWaveformReadFinished,
            Qt::QueuedConnection);
    connect(m_worker, &Dral_ICPConnection::opSpectrReadFinish, this, &WaveformWindow::onSpectrReadFinished,
            Qt::QueuedConnection);
    connect(m_worker, &Dral_ICPConnection::readSettingsDone, this, &WaveformWindow::onSettingsRead,
            Qt::QueuedConnection);
    // A link or module type change decides again what can be read.
    connect(m_worker, &Dral_ICPConnection::opened, this, &WaveformWindow::updateState, Qt::QueuedConnection);
    connect(m_worker, &Dral_ICPConnection::closed, this, &WaveformWindow::updateState, Qt::QueuedConnection);
    connect(m_worker, &Dral_ICPConnection::module_type_change, this, &WaveformWindow::updateState,
            Qt::QueuedConnection);
}

void WaveformWindow::setAcquisitionTimeMs(int ms)
{
    // Clamped to the field's range: 5000 becomes 4000 and -1 becomes 0.
    m_acqTime->setValue(qBound(0, ms, kMaxAcqTimeMs));
}

int WaveformWindow::acquisitionTimeMs() const
{
    return m_acqTime->value();
}

void WaveformWindow::setLineWidthHz(double hz)
{
    m_lineWidth->setValue(hz);
}

bool WaveformWindow::canRead() const
{
    // A read needs a link, a module type that has samples, and no read in progress.
    return m_worker->isConnected() && hasSamples(m_worker->moduleType()) && !isReading();
}

QString WaveformWindow::statusText() const
{
    return m_status->text();
}

void WaveformWindow::readWaveform()
{
    startRead(Read::Waveform);
}

void WaveformWindow::readSpectrum()
{
    startRead(Read::Spectrum);
}

void WaveformWindow::startRead(Read read)
{
    // The kind is remembered even when the read is refused, so a later repeat asks for what the
    // user last chose.
    m_lastRead = read;
    // A refused read does nothing; in that same state updateState keeps the read buttons disabled.
    if (!canRead())
        return;
    m_reading = read;
    // Fresh per-read state: finishRead chooses its message from these three.
    m_received = false;
    m_opOk = true;
    m_opError.clear();
    // The combo holds the shown number; the module is sent the one counted from 0.
    const int ch = SI::channelNumber(m_channel->currentData().toInt());
    showStatus(
        [this, read] {
            return Dral_ICPConnection::opText(read == Read::Waveform ? ModuleOp::ReadWaveform
                                                                     : ModuleOp::ReadSpectrum) +
                   QStringLiteral("...");
        },
        false);
    // Runs after m_reading is set, so the read buttons turn off and the busy bar shows.
    updateState();
    // What is asked for describes the plot only once the data has arrived.
    m_requested.channel = m_channel->currentData().toInt();
    if (read == Read::Waveform) {
        m_requested.select = unsigned(m_waveformId->value());
        // The request goes out with the 0-based channel, while m_requested keeps the shown number
        // for descriptions and CSV lines.
        emit waveformReadReq(ch, m_requested.select);
    } else {
        m_requested.select = unsigned(m_spectrumType->value());
        emit spectrReadReq(ch, m_requested.select);
    }
}

void WaveformWindow::onWaveformReceived(QSharedPointer<Dral_ICPConnection::Waveform> wf)
{
    // Records arrive and are dropped when no read of this kind is open, or when the pointer is
    // null.
    if (m_reading != Read::Waveform || !wf)
        return;
    m_received = true;
    // The request is taken over only now, so a read that brings no data keeps the previous plot
    // and its description.
    m_waveform = m_requested;
    m_waveform.record = wf;
    showWaveform();
}

void WaveformWindow::onSpectrReceived(QSharedPointer<Dral_ICPConnection::Spectr> spectr)
{
    // Same rule as for waveforms: only a record of the kind being read, and never a null one.
    if (m_reading != Read::Spectrum || !spectr)
        return;
    m_received = true;
    m_spectrum = m_requested;
    m_spectrum.record = spectr;
    showSpectrum();
}

void WaveformWindow::onOpEnded(const ModuleOpResult& result)
{
    // Only results of the two read operations count, and only while a read is open.
    if (!isReading() || (result.op != ModuleOp::ReadWaveform && result.op != ModuleOp::ReadSpectrum))
        return;
    // A read without a link fails in silence: the connection error has told so.
    m_opOk = result.status != ModuleOpResult::Failed;
    m_opError = result.error;
}

void WaveformWindow::onWaveformReadFinished(QString, unsigned)
{
    // The finish signal of the other kind does not end this read.
    if (m_reading == Read::Waveform)
        finishRead();
}

void WaveformWindow::onSpectrReadFinished(QString, unsigned, unsigned)
{
    if (m_reading == Read::Spectrum)
        finishRead();
}

void WaveformWindow::finishRead()
{
    const Read read = m_reading;
    // Cleared first, so updateState and canRead below see the window idle.
    m_reading = Read::None;
    // The operation name is asked for when shown, so that it follows the language.
    const auto opName = [this, read] {
        return Dral_ICPConnection::opText(read == Read::Waveform ? ModuleOp::ReadWaveform
                                                                 : ModuleOp::ReadSpectrum);
    };
    // A failure takes precedence over missing data, and missing data over success.
    if (!m_opOk) {
        // Copied into the lambda, so the shown text does not change when a later read overwrites
        // m_opError.
        const QString err = m_opError;
        showStatus(
            [opName, err] {
                QString text = opName() + QStringLiteral(": ") + tr("Operation failed.");
                if (!err.isEmpty())
                    text += QLatin1Char(' ') + err;
                return text;
            },
            true);
    } else if (!m_received) {
        // The worker ends a read without a record on a refused count, a broken
        // link, a short reply or an echo of another request.
        showStatus(
            [opName] {
                return opName() + QStringLiteral(": ") +
                       tr("no complete data arrived (the transfer broke off or the module answered "
                          "another request); the previous plot is kept.");
            },
            true);
    } else {
        showStatus([opName] { return opName() + QStringLiteral(": ") + tr("Operation done successfully"); },
                   false);
    }
    updateState();
    // The next read is timed from the end of this one, failed or not: with 2 s, each read starts
    // about 2 s after the previous one finished.
    if (m_repeat->isChecked() && canRead())
        m_repeatTimer.start(m_repeatSeconds->value() * 1000);
}

void WaveformWindow::onSettingsRead(QSharedPointer<t_dral_settings> settings)
{
    // Only for modules that record samples; a null settings record is ignored.
    if (settings && hasSamples(m_worker->moduleType()))
        setAcquisitionTimeMs(SI::acquisitionTimeMs(*settings));
}

void WaveformWindow::onRepeatToggled(bool on)
{
    // Any pending repeat is dropped either way. Switching on reads at once, unless a read is open,
    // whose finish then arms the timer.
    m_repeatTimer.stop();
    if (on && !isReading())
        repeatRead();
}

void WaveformWindow::repeatRead()
{
    if (m_repeat->isChecked())
        startRead(m_lastRead);
}

void WaveformWindow::updateState()
{
    const bool connected = m_worker->isConnected();
    const bool samples = hasSamples(m_worker->moduleType());
    const bool ready = connected && samples && !isReading();
    m_readWaveform->setEnabled(ready);
    m_readSpectrum->setEnabled(ready);
    m_busy->setVisible(isReading());
    // Losing the link or the module type turns repeat off; the toggle then stops the timer through
    // onRepeatToggled.
    if (!connected || !samples) {
        m_repeat->setChecked(false);
        // During a read its own status stays, and this reason waits for the next call.
        if (!isReading()) {
            showStatus(connected ? std::function<QString()>(
                                       [] { return tr("The connected module records no waveforms."); })
                                 : std::function<QString()>([] { return tr("Not connected to a module."); }),
                       false);
            // Set after showStatus, which clears it, so it marks that the status shows this reason
            // and lets the ready text replace it later.
            m_stateShown = true;
        }
    } else if (m_stateShown && !isReading()) {
        // The reason shown before no longer holds.
        showStatus([] { return tr("Ready to read a waveform or a spectrum."); }, false);
    }
    // Repeat can be switched on even during a read; it then starts with the next finish.
    m_repeat->setEnabled(connected && samples);
}

void WaveformWindow::showNote(const QString& text)
{
    // Notes from the fields use the error colour.
    showStatus([text] { return text; }, true);
}

void WaveformWindow::showWaveform()
{
    // Nothing to redraw until a waveform has arrived.
    if (!m_waveform.record)
        return;
    // Rebuilt from the stored record each time, so a new acquisition time rescales the plot
    // without a read.
    const PlotData data = waveformPlotData(m_waveform.record->samples, m_acqTime->value());
    const QString scale = QStringLiteral("acquisition time [ms]: %1").arg(m_acqTime->value());
    m_waveformPanel->setData(
        data, csvComments(m_waveform, data, QStringLiteral("waveform"), QStringLiteral("waveform id"), scale),
        waveformDescription(data));
}

void WaveformWindow::showSpectrum()
{
    if (!m_spectrum.record)
        return;
    // Rebuilt from the stored record, so a new line width relabels the axis without a read.
    const PlotData data = spectrumPlotData(m_spectrum.record->samples, m_lineWidth->value());
    const QString scale = QStringLiteral("line width [Hz]: %1").arg(m_lineWidth->value());
    m_spectrumPanel->setData(
        data,
        csvComments(m_spectrum, data, QStringLiteral("spectrum"), QStringLiteral("spectrum type"), scale),
        spectrumDescription(data));
}

// Comment lines of a CSV export: what was read, how the axis was scaled, and the information block.
QStringList WaveformWindow::csvComments(const Shown& shown, const PlotData& data, const QString& kind,
                                        const QString& selectName, const QString& scale)
{
    QStringList lines;
    // These lines are left untranslated, unlike the description, so exported files read the same
    // in every language.
    lines << QStringLiteral("DRAL %1").arg(kind) << QStringLiteral("channel: %1").arg(shown.channel)
          << QStringLiteral("%1: %2").arg(selectName).arg(shown.select) << scale
          << QStringLiteral("samples received: %1").arg(data.sampleCount)
          << QStringLiteral("samples not shown (NaN or infinite): %1").arg(data.nonFinite);
    lines << PlotCsv::infoBlockComments(shown.record->info);
    return lines;
}

// The description line of a plot: what it shows, how its axis is scaled, and what was left out.
static QString describe(const PlotData& data, const QString& head, const QString& scale)
{
    // head and scale are joined by a comma, and each note is added as a sentence of its own.
    QString text = head + QStringLiteral(", ") + scale;
    // Example: an empty record gives "..., 0 sample(s), ... . The module sent no samples."
    if (data.sampleCount == 0)
        text += QStringLiteral(". ") + WaveformWindow::tr("The module sent no samples.");
    if (data.nonFinite > 0)
        text += QStringLiteral(". ") +
                WaveformWindow::tr("%n sample(s) are not numbers (NaN or infinite) and are not shown.", "",
                                   data.nonFinite);
    return text;
}

QString WaveformWindow::waveformDescription(const PlotData& data) const
{
    if (!m_waveform.record)
        return tr("No waveform read yet.");
    // %n picks the plural form from sampleCount; the two arg calls then fill %1 with the channel
    // and %2 with the waveform id.
    const QString head = tr("Channel %1, waveform id %2: %n sample(s)", "", data.sampleCount)
                             .arg(m_waveform.channel)
                             .arg(m_waveform.select);
    // The unit in data decides, not the field: with a time set but no samples the spacing is 0, so
    // the text says unknown.
    const QString scale = data.xUnit == PlotData::XUnit::Millisecond
                              ? tr("%1 ms acquisition time").arg(m_acqTime->value())
                              : tr("acquisition time unknown, axis in samples");
    return describe(data, head, scale);
}

QString WaveformWindow::spectrumDescription(const PlotData& data) const
{
    if (!m_spectrum.record)
        return tr("No spectrum read yet.");
    const QString head = tr("Channel %1, spectrum type %2: %n line(s)", "", data.sampleCount)
                             .arg(m_spectrum.channel)
                             .arg(m_spectrum.select);
    const QString scale = data.xUnit == PlotData::XUnit::Hertz
                              ? tr("%1 Hz per line").arg(QLocale().toString(m_lineWidth->value()))
                              : tr("line width unknown, axis in lines");
    return describe(data, head, scale);
}

void WaveformWindow::showStatus(std::function<QString()> text, bool error)
{
    // Kept as a function so retranslate can produce the text again in the new language.
    m_statusText = std::move(text);
    m_stateShown = false;
    m_status->setText(m_statusText());
    // An empty style sheet returns the label to the normal colour after an error.
    m_status->setStyleSheet(error ? QStringLiteral("color: #b00000;") : QString());
}

void WaveformWindow::retranslate()
{
    setWindowTitle(tr("Waveform and spectrum"));
    m_channelLabel->setText(tr("&Channel:"));
    m_waveformIdLabel->setText(tr("Waveform &id:"));
    m_readWaveform->setText(tr("Read &waveform"));
    m_spectrumTypeLabel->setText(tr("Spectrum &type:"));
    m_readSpectrum->setText(tr("Read &spectrum"));
    m_repeat->setText(tr("Re&peat every"));
    m_repeat->setToolTip(tr("Repeat the last read for a live view"));
    m_repeatSeconds->setSuffix(tr(" s"));
    m_acqTimeLabel->setText(tr("&Acquisition time:"));
    m_acqTime->setSuffix(tr(" ms"));
    m_acqTime->setSpecialValueText(tr("unknown"));
    m_acqTime->setToolTip(tr("Waveform acquisition time configured in the module; it scales the time axis. "
                             "Filled in when the configuration is read from the module."));
    m_lineWidthLabel->setText(tr("&Line width:"));
    m_lineWidth->setSuffix(tr(" Hz"));
    m_lineWidth->setSpecialValueText(tr("unknown"));
    m_lineWidth->setToolTip(tr("Frequency step between two spectrum lines; unknown shows line numbers."));
    m_waveformPanel->setTitle(tr("Waveform"));
    m_spectrumPanel->setTitle(tr("Spectrum"));
    m_waveformPanel->retranslate();
    m_spectrumPanel->retranslate();
    // Descriptions are rebuilt from the data the panels hold; the stored CSV comment lines stay
    // untranslated.
    m_waveformPanel->setDescription(waveformDescription(m_waveformPanel->plot()->plotData()));
    m_spectrumPanel->setDescription(spectrumDescription(m_spectrumPanel->plot()->plotData()));
    // Empty during construction: retranslate runs before updateState sets the first status.
    if (m_statusText)
        m_status->setText(m_statusText());
}

void WaveformWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

WaveformWindow::~WaveformWindow()
{
    // A field losing the focus as the window goes would report to a window no longer there.
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        box->disconnect(this);
    // Settings are saved here as well as on close.
    storeSettings();
}

void WaveformWindow::closeEvent(QCloseEvent* event)
{
    // No live view runs behind a closed window.
    m_repeat->setChecked(false);
    // Unchecking repeat above goes through onRepeatToggled, which stops the timer before the
    // settings are stored.
    storeSettings();
    QWidget::closeEvent(event);
}

void WaveformWindow::restoreSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    const int channel = settings.value(QStringLiteral("channel"), 1).toInt();
    // Stored channels count from 1 and the combo index from 0; the clamp makes a stored 7 select
    // channel 4 and a 0 select channel 1.
    m_channel->setCurrentIndex(qBound(0, channel - 1, kChannelCount - 1));
    m_waveformId->setValue(settings.value(QStringLiteral("waveformId"), 0).toInt());
    m_spectrumType->setValue(settings.value(QStringLiteral("spectrumType"), 0).toInt());
    m_repeatSeconds->setValue(settings.value(QStringLiteral("repeatSeconds"), 2).toInt());
    m_acqTime->setValue(settings.value(QStringLiteral("acqTimeMs"), 0).toInt());
    m_lineWidth->setValue(settings.value(QStringLiteral("lineWidthHz"), 0.0).toDouble());
    // restoreGeometry fails on missing or unusable data, and then the window takes its default
    // size.
    if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray()))
        resize(kDefaultSize);
}

void WaveformWindow::storeSettings() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    // The channel number is stored rather than the index, matching the minus one in
    // restoreSettings.
    settings.setValue(QStringLiteral("channel"), m_channel->currentData().toInt());
    settings.setValue(QStringLiteral("waveformId"), m_waveformId->value());
    settings.setValue(QStringLiteral("spectrumType"), m_spectrumType->value());
    settings.setValue(QStringLiteral("repeatSeconds"), m_repeatSeconds->value());
    settings.setValue(QStringLiteral("acqTimeMs"), m_acqTime->value());
    settings.setValue(QStringLiteral("lineWidthHz"), m_lineWidth->value());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}
