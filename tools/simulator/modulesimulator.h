#pragma once

#include "dral_type.h"
#include "simsamplesource.h"
#include "simulatorfaults.h"
#include "t_dral_settings.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct _modbus;
struct _modbus_mapping_t;

// A module as seen over Modbus TCP: identity block, device mode and register
// map, served from its own thread, with named faults and a record of every
// request it received.
class ModuleSimulator
{
public:
    explicit ModuleSimulator(t_DRAL_Type type = DRAL_TYPE_ICP);
    ~ModuleSimulator();
    ModuleSimulator(const ModuleSimulator&) = delete;
    ModuleSimulator& operator=(const ModuleSimulator&) = delete;

    // Port 0 picks a free port; port() tells which.
    bool start(const QString& address = QStringLiteral("127.0.0.1"), quint16 port = 0);
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    QString address() const;
    quint16 port() const { return m_port.load(); }
    QString errorString() const;

    // Identity texts are stored as given, cut to their 32-byte fields; a text of
    // exactly 32 bytes has no terminating NUL.
    void setTypeName(const QByteArray& text);
    void setDeviceInfo(const QByteArray& text);
    void setFirmwareVersion(const QByteArray& text);
    void setExtraInfo(const QByteArray& text);
    void setIdentityBlock(const QByteArray& block); // all 192 bytes, as given
    void setDeviceMode(quint16 mode);
    QByteArray identityBlock() const;

    // The settings image the module works with (read at 0xB000); a fresh simulator
    // holds the default image of its type with its own port.
    t_dral_settings image() const;
    void setImage(const t_dral_settings& image);
    // How long a restart takes before the module answers again (at the committed
    // address when that is a loopback address, and at the committed port).
    void setRestartDelay(int ms);
    // How long the module takes to answer each request, as a real module's processing does.
    void setResponseDelay(int ms) { m_responseDelayMs = ms; }
    int restartCount() const;
    int testModeCount() const;
    quint16 deviceMode() const;
    void setWaveformCount(int ch, quint32 count);
    void setSpectrumCount(int ch, quint32 count);
    const SimSampleSource& samples() const { return m_samples; }

    void setRefuseConnections(bool refuse);
    void addFault(const SimFaultRule& rule);
    void dropAfter(int requests); // closes the connection instead of answering request N+1
    void clearFaults();

    QVector<SimRequest> requests() const;
    void clearRequests();
    int acceptedConnections() const { return m_accepted.load(); }
    int openConnections() const { return m_open.load(); }

private:
    struct ActiveFault
    {
        SimFaultRule rule;
        int seen = 0;
        int applied = 0;
    };

    void serve();
    bool listen();
    void closeListener();
    void acceptClient();
    bool handleClient(int fd);
    void answer(int fd, const quint8* query, int length, const SimRequest& req);
    bool takeFault(const SimRequest& req, SimFault& fault);
    void sendShortReply(int fd, const quint8* query, const SimRequest& req);
    void sendSampleChunk(int fd, const quint8* query, int length, const SimRequest& req, bool wrongEcho);
    void setIdentityText(int offset, const QByteArray& text);
    void syncRegisters();
    // Module behaviour behind the registers (m_mutex held).
    enum class Command { None, Restart, Boot, StartApp, TestMode, Refused };
    Command commandOf(const quint8* query, int length, const SimRequest& req) const;
    static bool isImageWrite(const SimRequest& req);
    void afterWrite(const SimRequest& req);
    void commit();
    void beginRestart();
    void finishRestart();

    mutable std::mutex m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_open{0};
    std::atomic<bool> m_refuse{false};
    std::atomic<int> m_responseDelayMs{0};

    // Guarded by m_mutex.
    QString m_address;
    QString m_error;
    QByteArray m_identity;
    quint16 m_mode = 2;
    std::vector<ActiveFault> m_faults;
    QVector<SimRequest> m_requests;
    t_dral_settings m_image;
    std::vector<bool> m_staged; // image registers written to 0xD000 since the last commit
    bool m_commitArmed = false;
    quint16 m_commChanged = 0;
    int m_commits = 0;
    int m_restartDelayMs = 3000;
    int m_restarts = 0;
    int m_testModeRequests = 0;
    bool m_restartPending = false;
    QString m_nextAddress;
    quint16 m_nextPort = 0;
    SimSampleSource m_samples;
    quint16 m_waveformSelect[2] = {0, 0}; // channel, id of the last waveform request
    quint16 m_spectrumSelect[2] = {0, 0}; // channel, type of the last spectrum request

    // Server thread only.
    bool m_restarting = false;
    std::chrono::steady_clock::time_point m_restartUntil;

    // Owned by the server thread while it runs.
    _modbus* m_ctx = nullptr;
    _modbus_mapping_t* m_map = nullptr;
    int m_listenFd = -1;
    std::vector<int> m_clients;
};
