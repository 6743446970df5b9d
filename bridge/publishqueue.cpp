/*
 * Keeps the entries in a deque with a running byte total taken from sizeOf(). push() holds the
 * bound by dropping unticketed entries from the front, and take() drains from the front, keeping
 * the total in step.
 */
#include "publishqueue.h"

namespace {
// Per message beside topic and payload: what the queue and the library's packet hold.
constexpr qint64 Overhead = 64;
} // namespace

qint64 PublishQueue::sizeOf(const MqttMessage& message)
{
    return message.topic.size() + message.payload.size() + Overhead;
}

void PublishQueue::push(const MqttMessage& message, quint32 session, quint64 ticket)
{
    m_entries.push_back({message, session, ticket});
    m_bytes += sizeOf(message);
    while (m_bytes > m_maxBytes && !m_entries.empty()) {
        const qint64 before = m_bytes;
        dropOldestUnticketed();
        if (m_bytes == before)
            break; // only state changes left: the bridge bounds those
    }
}

void PublishQueue::dropOldestUnticketed()
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->ticket != 0)
            continue;
        m_bytes -= sizeOf(it->message);
        m_entries.erase(it);
        ++m_dropped;
        return;
    }
}

void PublishQueue::take(std::vector<Entry>& out, qint64 maxBytes)
{
    qint64 taken = 0;
    // At least one entry is taken even when it alone exceeds maxBytes, and the last one taken may
    // overshoot: with maxBytes 100 and two entries of 80 bytes, both are taken.
    while (!m_entries.empty() && (taken == 0 || taken < maxBytes)) {
        Entry& e = m_entries.front();
        const qint64 size = sizeOf(e.message);
        taken += size;
        m_bytes -= size;
        out.push_back(std::move(e));
        m_entries.pop_front();
    }
}

void PublishQueue::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

quint64 PublishQueue::takeDropped()
{
    const quint64 n = m_dropped;
    m_dropped = 0;
    return n;
}
