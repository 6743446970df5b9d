/*
 * Keeps a bounded queue of outgoing messages in order, split at m_firstUnsent into sent entries
 * waiting for acknowledgement (each tagged with its message id) and unsent ones; when the queue is
 * full, the oldest entry is dropped.
 */
#include "outbox.h"

bool Outbox::push(const MqttMessage& message)
{
    bool kept = true;
    if (int(m_entries.size()) >= m_capacity) {
        m_entries.pop_front();
        // The split moves with the head: when the dropped entry was sent, the count of sent
        // entries shrinks by one.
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

void Outbox::markSent(int mid)
{
    if (m_firstUnsent < m_entries.size())
        m_entries[m_firstUnsent++].mid = mid;
}

void Outbox::acknowledge(int mid)
{
    // Acknowledgements come in order, so the entry is nearly always the first.
    for (std::size_t i = 0; i < m_firstUnsent; ++i) {
        if (m_entries[i].mid != mid)
            continue;
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
        --m_firstUnsent;
        return;
    }
}

void Outbox::resendAll()
{
    // With every id cleared, all entries go out again from the head.
    for (Entry& e : m_entries)
        e.mid = 0;
    m_firstUnsent = 0;
}
