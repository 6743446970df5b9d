/*
 * Stores one measurement in fixed rings. Samples merge into the current 100 ms slot, completed
 * slots go to a ring of SlotCapacity - 1, and a slot pushed out of that ring folds into a 10 s
 * interval. Condition changes go to a separate ring of marks.
 */
#include "trendseries.h"

#include <algorithm>

template <typename T> bool TrendSeries::Ring<T>::push(const T& item, size_t capacity, T* evicted)
{
    if (items.size() < capacity) {
        // Grown to its capacity at once rather than copied over and over on the way.
        if (items.empty())
            items.reserve(capacity);
        items.push_back(item);
        return false;
    }
    *evicted = items[first];
    items[first] = item;
    if (++first == capacity)
        first = 0;
    return true;
}

void TrendSeries::add(qint64 t, float value)
{
    if (t < m_lastTime || value != value) // NaN has no place on a plot
        return;
    m_lastTime = t;
    // Times only go forward: a sample within SlotMs of the current slot's start belongs to it.
    if (m_hasCurrent && t - m_current.timeMs < SlotMs) {
        m_current.min = std::min(m_current.min, value);
        m_current.max = std::max(m_current.max, value);
        return;
    }
    Point evicted;
    // The ring holds one fewer than SlotCapacity because the current slot fills the last place.
    if (m_hasCurrent && m_slots.push(m_current, SlotCapacity - 1, &evicted))
        fold(evicted);
    // Slots start on multiples of SlotMs: t = 12345 starts the slot at 12300.
    m_current = Point{t - t % SlotMs, value, value};
    m_hasCurrent = true;
}

void TrendSeries::fold(const Point& p)
{
    // Evicted slots arrive oldest first, so a slot in the same interval as the newest one widens
    // it; for example, slots at 20100 and 29900 both fold into the interval at 20000.
    const qint64 interval = p.timeMs - p.timeMs % IntervalMs;
    if (!m_intervals.items.empty() && m_intervals.last().timeMs == interval) {
        Point& q = m_intervals.last();
        q.min = std::min(q.min, p.min);
        q.max = std::max(q.max, p.max);
        return;
    }
    Point dropped;
    m_intervals.push(Point{interval, p.min, p.max}, IntervalCapacity, &dropped);
}

void TrendSeries::setConditions(qint64 t, int alert, int danger)
{
    Mark dropped;
    // Only a condition equal to 1 counts as on; any other value is off.
    const int a = alert == 1;
    const int d = danger == 1;
    if (a != m_alert)
        m_marks.push(Mark{t, false, a == 1}, MarkCapacity, &dropped);
    if (d != m_danger)
        m_marks.push(Mark{t, true, d == 1}, MarkCapacity, &dropped);
    m_alert = a;
    m_danger = d;
}

std::vector<TrendSeries::Point> TrendSeries::points() const
{
    std::vector<Point> out;
    out.reserve(m_intervals.items.size() + m_slots.items.size() + 1);
    m_intervals.forEach([&](const Point& p) { out.push_back(p); });
    m_slots.forEach([&](const Point& p) { out.push_back(p); });
    if (m_hasCurrent)
        out.push_back(m_current);
    return out;
}

std::vector<TrendSeries::Mark> TrendSeries::marks() const
{
    std::vector<Mark> out;
    m_marks.forEach([&](const Mark& m) { out.push_back(m); });
    return out;
}
