#pragma once

#include "dral_type.h"
#include "moduleop.h"
#include "moduleregisters.h"
#include "t_dral_settings.h"
#include "writebreak.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <QVector>

#include <array>
#include <atomic>

class QTimer;
struct _modbus;

// The one link to a module: owns the Modbus TCP context, identifies the module,
// watches the link and offers the register primitives every transfer is built
// from. Every user-visible operation is bracketed by opStart and one opFinish,
// and by opStarted and one opEnded that tell its kind and result.
class Dral_ICPConnection : public QObject
{
    Q_OBJECT

public:
    struct ConnectionInfo
    {
        ConnectionInfo() = default;
        ConnectionInfo(const QString& addr, quint16 p) : address(addr), port(p) {}
        // "address:port", as every connection error names the module.
        QString endpoint() const { return address + QLatin1Char(':') + QString::number(port); }

        qint32 kind = 0; // 0 = Modbus TCP, the only kind that can be opened
        QString address;
        quint16 port = 502;
    };

    // A waveform or spectrum as the module delivered it.
    struct SampleRecord
    {
        static constexpr int InfoBytes = 250;
        std::array<quint8, InfoBytes> info{}; // information block exactly as read
        QVector<quint32> samples;             // each sample as received, low half first
    };
    struct Waveform : SampleRecord
    {
    };
    struct Spectr : SampleRecord
    {
    };

    // Larger announced counts end a read without a record: 4 MiB of samples, far
    // beyond any recording, bounds what a confused module can make us allocate.
    static constexpr quint32 MaxSampleCount = 1u << 20;
    static constexpr int SamplesPerRequest = 60;
    static constexpr int DefaultRestartWaitMs = 8000;

    explicit Dral_ICPConnection(QObject* parent = nullptr);
    ~Dral_ICPConnection() override;

    // Safe to call from any thread.
    bool isConnected() const { return m_connected.load(); }
    t_DRAL_Type moduleType() const { return static_cast<t_DRAL_Type>(m_moduleType.load()); }
    bool commSettingsChanged() const { return m_commSettingsChanged.load(); }
    QString deviceName() const;
    QString deviceInfo() const;
    QString firmwareVersion() const;
    QString extraInfo() const;
    QSharedPointer<ConnectionInfo> storedInfo() const;
    // Where the last open or reconnection tried to reach a module, whether it succeeded or not.
    QSharedPointer<ConnectionInfo> attemptedInfo() const;

    // Ends the link for good, from any thread: a request blocked on the module
    // returns at once and every later operation fails without touching the
    // network. The owner then closes the link in the worker's thread.
    void shutdown();
    bool isShuttingDown() const { return m_shuttingDown.load(); }
    // Why the last open (or the reconnection of a restart) failed, for callers
    // that act on the reason rather than on the text.
    enum class OpenFailure {
        None,
        NoContext,
        Refused, // nothing accepts connections there
        NoAnswer,
        IdentityUnreadable,
        UnsupportedType,
        ModeUnreadable,
        NotInWorkMode
    };
    OpenFailure lastOpenFailure() const { return m_openFailure.load(); }
    // The device mode read by the last open; -1 when none was read.
    int deviceMode() const { return m_deviceMode.load(); }
    // Where the last configuration write broke off; None after one that went through.
    WriteBreak::Stage lastWriteBreak() const { return m_writeBreak.load(); }
    // Start register of the last request that failed; 0 while none has.
    unsigned lastFailedRegister() const { return m_lastFailedRegister.load(); }
    // Response (and connect) timeout of the links opened from now on.
    void setResponseTimeout(int ms) { m_responseTimeoutMs = ms; }

    // Tests only: how long reboot waits for the module to come back.
    void setRestartWaitForTesting(int ms) { m_restartWaitMs = ms; }

signals:
    void module_type_change(t_DRAL_Type type);
    void opened();
    void closed();
    void error(QString descr);
    void openOpFinished();
    void opStart(QString op, QString stage = QString());
    void opProgress(unsigned done, unsigned total, QString stage = QString());
    void opFinish(QString op, bool ok, QString err_descr = QString());
    void opStarted(ModuleOp op);
    void opEnded(ModuleOpResult result);
    void opWfReadFinish(QString op, unsigned ch_num);
    void opSpectrReadFinish(QString op, unsigned ch_num, unsigned type);
    void readSettingsDone(QSharedPointer<t_dral_settings> settings);
    // The whole image and both commit words went through (opFinish alone also
    // reports success when the link was already gone).
    void settingsWritten();
    void waveformReceived(QSharedPointer<Dral_ICPConnection::Waveform> wf);
    void spectrReceived(QSharedPointer<Dral_ICPConnection::Spectr> spectr);

public slots:
    bool open(QSharedPointer<Dral_ICPConnection::ConnectionInfo> info, bool readCfg);
    void reopen();
    void close();
    bool readInfo();
    bool enterBoot();
    bool reboot(QSharedPointer<Dral_ICPConnection::ConnectionInfo> info = {});
    bool enterTestMode();
    bool readSettings();
    bool writeSettings(QSharedPointer<t_dral_settings> settings);
    bool readWaveform(int ch, unsigned id);
    bool readSpectr(int ch, unsigned type);

    QString opOpenConnection() const;
    QString opCloseConnection() const;
    QString opReadConfig() const;
    QString opWriteConfig() const;
    QString opModuleRestart() const;
    QString opWaveformRead() const;
    QString opSpectrRead() const;
    QString opReadInfo() const;
    QString opStageWait() const;
    // The text of an operation, in the interface language of the moment.
    static QString opText(ModuleOp op);

    bool regsRead(unsigned addr, unsigned cnt, quint16* vals);
    bool regsWrite(unsigned addr, unsigned cnt, const quint16* vals);
    bool regsRW(unsigned wr_addr, unsigned wr_cnt, const quint16* wr_vals, unsigned rd_addr, unsigned rd_cnt,
                quint16* rd_vals);
    bool regsReadArr(unsigned addr, unsigned cnt, quint16* vals);
    bool regsWriteArr(unsigned addr, unsigned cnt, const quint16* vals);

    bool checkConnection();

private:
    bool connectModule(const QSharedPointer<ConnectionInfo>& info, bool readCfg, QString& errText);
    void disconnectModule();
    bool identifyModule(QString& errText, OpenFailure* failure = nullptr);
    QString openFailureText(OpenFailure failure, const QString& endpoint) const;
    OpenFailure requestFailure(OpenFailure otherwise) const;
    bool noteFailure(unsigned addr, bool ok);
    void beginOp(ModuleOp op);
    // Ends op; a transfer that failed without a link never reached the module.
    void endOp(ModuleOp op, bool ok, const QString& error = QString(), bool transfer = true);
    template <typename Request> bool request(int expected, Request&& req);
    bool writeSignature(unsigned reg, const std::array<quint8, 8>& signature);
    bool writeCommitWord(quint32 word);
    bool commitRefused() const;
    struct SampleWindow;
    bool readSamples(const SampleWindow& window, int ch, unsigned sel, SampleRecord& record, bool& complete);

    mutable QMutex m_ioMutex;    // guards m_modbusCtx and every Modbus request
    mutable QMutex m_stateMutex; // guards the texts and m_storedInfo for readers in other threads
    _modbus* m_modbusCtx = nullptr;
    QTimer* m_checkTimer = nullptr;

    std::atomic<int> m_moduleType{DRAL_TYPE_NONE};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_commSettingsChanged{false};
    std::atomic<bool> m_shuttingDown{false};
    int m_socket = -1; // the connected socket, for shutdown() (m_stateMutex)
    std::atomic<OpenFailure> m_openFailure{OpenFailure::None};
    std::atomic<int> m_deviceMode{-1};
    std::atomic<unsigned> m_lastFailedRegister{0};
    std::atomic<WriteBreak::Stage> m_writeBreak{WriteBreak::None};
    int m_requestErrno = 0; // errno of the last failed request (m_ioMutex)
    std::atomic<int> m_responseTimeoutMs{ModuleRegisters::ResponseTimeoutSec * 1000};
    bool m_readCfgOnOpen = false;
    int m_restartWaitMs = DefaultRestartWaitMs;
    QString m_deviceName;
    QString m_deviceInfo;
    QString m_firmwareVersion;
    QString m_extraInfo;
    QSharedPointer<ConnectionInfo> m_storedInfo;
    QSharedPointer<ConnectionInfo> m_attemptedInfo;
};

Q_DECLARE_METATYPE(QSharedPointer<Dral_ICPConnection::ConnectionInfo>)
Q_DECLARE_METATYPE(QSharedPointer<t_dral_settings>)
Q_DECLARE_METATYPE(QSharedPointer<Dral_ICPConnection::Waveform>)
Q_DECLARE_METATYPE(QSharedPointer<Dral_ICPConnection::Spectr>)
