/*
 * Runs up to jobs module sessions at once inside a local event loop. run starts the first
 * sessions. Each end records the outcome at its address index, hands it to the callback and starts
 * the next address. The last end quits the loop. Each Slot is allocated when its session starts
 * and deleted in end.
 */
#include "modulebatch.h"

#include "modulesession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

struct ModuleBatch::Slot
{
    int index;
    ModuleSession* session;
    QElapsedTimer clock;
};

ModuleBatch::ModuleBatch(const QList<ModuleAddress>& addresses, int jobs, int timeoutMs, bool readImages)
    : m_addresses(addresses), m_jobs(jobs), m_timeoutMs(timeoutMs), m_readImages(readImages)
{
}

ModuleBatch::~ModuleBatch() = default;

QVector<ModuleBatch::Outcome> ModuleBatch::run(const Finished& finished)
{
    m_finished = finished;
    m_outcomes = QVector<Outcome>(m_addresses.size());
    m_next = 0;
    m_running = 0;
    QEventLoop loop;
    // With no addresses no session ever ends to quit the loop, so the loop must not be entered.
    bool done = m_addresses.isEmpty();
    m_allDone = [&] {
        done = true;
        loop.quit();
    };
    for (int i = 0; i < m_jobs && m_next < m_addresses.size(); ++i)
        startNext();
    while (!done)
        loop.exec();
    // Sessions ended last are deleted later; let them go before returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_outcomes;
}

void ModuleBatch::startNext()
{
    auto* slot = new Slot{m_next, new ModuleSession(m_addresses.at(m_next), m_timeoutMs), QElapsedTimer()};
    ++m_next;
    ++m_running;
    slot->clock.start();
    slot->session->open([this, slot](const ModuleResult& opened) {
        if (!opened.ok() || !m_readImages) {
            end(slot, opened);
            return;
        }
        slot->session->readImage([this, slot](const ModuleResult& read) { end(slot, read); });
    });
}

void ModuleBatch::end(Slot* slot, const ModuleResult& result)
{
    ModuleSession* session = slot->session;
    Outcome& outcome = m_outcomes[slot->index];
    outcome.address = session->address();
    outcome.result = result;
    outcome.type = session->moduleType();
    outcome.deviceName = session->deviceName();
    outcome.deviceInfo = session->deviceInfo();
    outcome.firmware = session->firmwareVersion();
    outcome.mode = session->deviceMode();
    if (result.ok())
        outcome.image = session->image();
    if (m_finished)
        m_finished(outcome);
    // The time is taken after the callback, so it includes the callback's work, such as writing a
    // file.
    outcome.elapsedMs = slot->clock.elapsed();
    // Called from inside the session's own completion: it goes once control is back in the loop.
    session->deleteLater();
    delete slot;
    --m_running;
    // The freed job goes to the next address; the batch is done only when no address remains and
    // no session is still running.
    if (m_next < m_addresses.size())
        startNext();
    else if (m_running == 0)
        m_allDone();
}
