#pragma once

#include "addressrange.h"
#include "moduleregisters.h"
#include "modulescanresult.h"

#include <QList>
#include <QObject>

class ModuleProbe;

// Searches a range of addresses for modules: probes many at once, each with a
// short connect timeout, reports every module as soon as it is known and the
// progress after every address, and stops at once on cancel. It only connects
// and reads; it never writes to a module.
class ModuleScanner : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultParallel = 256;
    static constexpr int DefaultConnectMs = 1000;
    static constexpr int DefaultResponseMs = 2000;

    explicit ModuleScanner(QObject* parent = nullptr);
    ~ModuleScanner() override;

    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setParallel(int probes) { m_parallel = qMax(1, probes); }
    void setConnectTimeout(int ms) { m_connectMs = ms; }
    void setResponseTimeout(int ms) { m_responseMs = ms; }

    // Starts a search of range; a search under way is cancelled first.
    void start(const AddressRange& range);
    // Ends the search under way at once: its connections are closed and
    // finished(true) is emitted before this returns.
    void cancel();
    bool isRunning() const { return m_running; }
    int done() const { return m_done; }
    int total() const { return m_range.count(); }
    int foundCount() const { return m_found; }

signals:
    void moduleFound(const ModuleScanResult& module);
    void progress(int done, int total);
    void finished(bool cancelled);

private:
    void launchMore();
    void onProbeFinished(ModuleProbe* probe, bool found);

    AddressRange m_range;
    QList<ModuleProbe*> m_probes; // under way
    quint16 m_port = ModuleRegisters::DefaultPort;
    int m_parallel = DefaultParallel;
    int m_connectMs = DefaultConnectMs;
    int m_responseMs = DefaultResponseMs;
    int m_next = 0; // index in m_range of the next address to probe
    int m_done = 0;
    int m_found = 0;
    bool m_running = false;
};
