/*
 * Runs a network search as a pool of ModuleProbe objects. start resets the counters and fills the
 * pool. Each probe's finished signal comes back through onProbeFinished, which counts the probe,
 * reports any module and refills the pool until every address in the range has ended. m_running is
 * checked after each emission because a receiver may call cancel, which empties the pool itself
 * and emits finished(true).
 */
#include "modulescanner.h"

#include "moduleprobe.h"

ModuleScanner::ModuleScanner(QObject* parent) : QObject(parent)
{
    // Registration under this name lets the result type travel through queued signal connections.
    qRegisterMetaType<ModuleScanResult>("ModuleScanResult");
}

ModuleScanner::~ModuleScanner()
{
    for (ModuleProbe* probe : qAsConst(m_probes)) {
        probe->abort();
        delete probe;
    }
}

void ModuleScanner::start(const AddressRange& range)
{
    if (m_running)
        cancel();
    m_range = range;
    m_next = 0;
    m_done = 0;
    m_found = 0;
    m_running = true;
    emit progress(0, total());
    if (range.isEmpty()) {
        m_running = false;
        emit finished(false);
        return;
    }
    launchMore();
}

void ModuleScanner::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    // The pool is copied and then cleared before the aborts, so onProbeFinished ignores any probe
    // of this search that reports afterwards.
    const QList<ModuleProbe*> probes = m_probes;
    m_probes.clear();
    for (ModuleProbe* probe : probes) {
        probe->abort();
        probe->deleteLater();
    }
    emit finished(true);
}

void ModuleScanner::launchMore()
{
    while (m_running && m_probes.size() < m_parallel && m_next < m_range.count()) {
        auto* probe = new ModuleProbe(m_range.textAt(m_next++), m_port, m_connectMs, m_responseMs, this);
        m_probes.append(probe);
        connect(probe, &ModuleProbe::finished, this,
                [this, probe](bool found) { onProbeFinished(probe, found); });
        probe->start();
    }
}

void ModuleScanner::onProbeFinished(ModuleProbe* probe, bool found)
{
    // A probe not in the pool belongs to a cancelled search and is ignored.
    if (!m_probes.removeOne(probe))
        return;
    probe->deleteLater();
    ++m_done;
    if (found) {
        ++m_found;
        emit moduleFound(probe->result());
    }
    // A receiver may have cancelled the search.
    if (!m_running)
        return;
    emit progress(m_done, total());
    if (!m_running)
        return;
    if (m_done == total()) {
        m_running = false;
        emit finished(false);
        return;
    }
    launchMore();
}
