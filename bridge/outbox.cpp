/*
 * Keeps state changes in a bounded deque in the order pushed, split by m_firstUnsent: entries
 * before it went out under a ticket and wait for acknowledgement, and entries from it on still
 * wait to be sent.
 */
#include "outbox.h"

bool Outbox::push(const MqttMessage& message)
{
    bool kept = true;
    // A full outbox drops its oldest entry even when that entry was sent; the index moves back
    // with it, so it keeps pointing at the same unsent entry.
    if (int(m_entries.size()) >= m_capacity) {
        m_entries.pop_front();
        if (m_firstUnsent > 0)
            --m_firstUnsent;
        ++m_dropped;
        kept = false;
    }
    m_entries.push_back({message, 0});
    return kept;
}

const MqttMessage* Outbox::nextUnsent() const
{
    return m_firstUnsent < m_entries.size() ? &m_entries[m_firstUnsent].message : nullptr;
}

void Outbox::markSent(quint64 ticket)
{
    if (m_firstUnsent < m_entries.size())
        m_entries[m_firstUnsent++].ticket = ticket;
}

void Outbox::acknowledge(quint64 ticket)
{
    // Acknowledgements come in order, so the entry is nearly always the first.
    for (std::size_t i = 0; i < m_firstUnsent; ++i) {
        if (m_entries[i].ticket != ticket)
            continue;
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
        --m_firstUnsent;
        return;
    }
}

void Outbox::resendAll()
{
    for (Entry& e : m_entries)
        e.ticket = 0;
    m_firstUnsent = 0;
}
