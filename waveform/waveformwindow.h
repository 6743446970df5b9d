#pragma once

#include "dral_icpconnection.h"

#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class PlotPanel;
struct PlotData;
class DecimalSpinBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class WholeSpinBox;

// The "Waveform and spectrum" window: asks the connection worker, through its
// queued slots, for a channel's waveform or spectrum, once or every few seconds,
// and shows what arrives; a read that brings no data leaves the previous plot.
class WaveformWindow : public QWidget
{
    Q_OBJECT

public:
    explicit WaveformWindow(Dral_ICPConnection* worker, QWidget* parent = nullptr);
    ~WaveformWindow() override;

    // Only ICP and PROX modules record waveforms and spectra.
    static bool hasSamples(t_DRAL_Type type) { return type == DRAL_TYPE_ICP || type == DRAL_TYPE_PROX; }

    // The configured waveform acquisition time, ms; 0 when unknown (time axis in samples).
    void setAcquisitionTimeMs(int ms);
    int acquisitionTimeMs() const;
    // Hertz per spectrum line; 0 when unknown (axis in lines).
    void setLineWidthHz(double hz);

    bool canRead() const;
    bool isReading() const { return m_reading != Read::None; }
    QString statusText() const;
    PlotPanel* waveformPanel() const { return m_waveformPanel; }
    PlotPanel* spectrumPanel() const { return m_spectrumPanel; }

signals:
    void waveformReadReq(int ch, unsigned id);
    void spectrReadReq(int ch, unsigned type);

public slots:
    void readWaveform();
    void readSpectrum();
    void updateState();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onWaveformReceived(QSharedPointer<Dral_ICPConnection::Waveform> wf);
    void onSpectrReceived(QSharedPointer<Dral_ICPConnection::Spectr> spectr);
    void onOpEnded(const ModuleOpResult& result);
    void onWaveformReadFinished(QString op, unsigned ch_num);
    void onSpectrReadFinished(QString op, unsigned ch_num, unsigned type);
    void onSettingsRead(QSharedPointer<t_dral_settings> settings);
    void onRepeatToggled(bool on);
    void repeatRead();
    void showNote(const QString& text);

private:
    enum class Read { None, Waveform, Spectrum };
    struct Shown
    {
        QSharedPointer<Dral_ICPConnection::SampleRecord> record;
        int channel = 0;     // as shown, 1..4
        unsigned select = 0; // waveform id or spectrum type
    };

    void buildUi();
    void connectWorker();
    void retranslate();
    void startRead(Read read);
    void finishRead();
    void showWaveform();
    void showSpectrum();
    void showStatus(std::function<QString()> text, bool error);
    QString waveformDescription(const PlotData& data) const;
    QString spectrumDescription(const PlotData& data) const;
    static QStringList csvComments(const Shown& shown, const PlotData& data, const QString& kind,
                                   const QString& selectName, const QString& scale);
    void restoreSettings();
    void storeSettings() const;

    Dral_ICPConnection* m_worker;
    Read m_reading = Read::None;
    Read m_lastRead = Read::Waveform;
    bool m_received = false; // the running read delivered its record
    bool m_opOk = true;      // how the worker ended the running read
    QString m_opError;
    Shown m_requested; // channel and selection of the running read
    Shown m_waveform;
    Shown m_spectrum;
    QTimer m_repeatTimer;

    QLabel* m_channelLabel;
    QComboBox* m_channel;
    QLabel* m_waveformIdLabel;
    WholeSpinBox* m_waveformId;
    QPushButton* m_readWaveform;
    QLabel* m_spectrumTypeLabel;
    WholeSpinBox* m_spectrumType;
    QPushButton* m_readSpectrum;
    QCheckBox* m_repeat;
    WholeSpinBox* m_repeatSeconds;
    QLabel* m_acqTimeLabel;
    WholeSpinBox* m_acqTime;
    QLabel* m_lineWidthLabel;
    DecimalSpinBox* m_lineWidth;
    PlotPanel* m_waveformPanel;
    PlotPanel* m_spectrumPanel;
    QProgressBar* m_busy;
    QLabel* m_status;
    std::function<QString()> m_statusText; // rebuilt on a language change
    bool m_stateShown = false;             // the status names why nothing can be read
};
