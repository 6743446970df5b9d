#pragma once

#include <QtGlobal>

#include <limits>
#include <vector>

// The bounded history of one measurement's value: recent samples merged into
// short slots, older ones folded into longer intervals, each keeping the
// minimum and the maximum; plus the recent alert and danger transitions.
// Memory is fixed by the capacities whatever the sample rate.
class TrendSeries
{
public:
    struct Point
    {
        qint64 timeMs; // start of the slot or interval
        float min;
        float max;
    };
    struct Mark
    {
        qint64 timeMs;
        bool danger; // else alert
        bool on;
    };

    static constexpr qint64 SlotMs = 100;        // the recent tier's resolution
    static constexpr int SlotCapacity = 1200;    // two minutes
    static constexpr qint64 IntervalMs = 10000;  // the older tier's resolution
    static constexpr int IntervalCapacity = 720; // two hours
    static constexpr int MarkCapacity = 256;

    // Times must not go backwards; a sample older than the last one is dropped.
    void add(qint64 timeMs, float value);
    // alert, danger: condition states (1 true); a change from the last call is marked.
    void setConditions(qint64 timeMs, int alert, int danger);

    // Oldest first: the intervals, then the slots.
    std::vector<Point> points() const;
    std::vector<Mark> marks() const;

private:
    template <typename T> struct Ring
    {
        std::vector<T> items;
        size_t first = 0;
        bool full(size_t capacity) const { return items.size() == capacity; }
        // Appends; when full, overwrites and returns the oldest.
        bool push(const T& item, size_t capacity, T* evicted);
        T& last() { return items[(first + items.size() - 1) % items.size()]; }
        template <typename F> void forEach(F&& f) const
        {
            for (size_t n = 0; n < items.size(); ++n)
                f(items[(first + n) % items.size()]);
        }
    };

    void fold(const Point& p);

    Ring<Point> m_slots;
    Ring<Point> m_intervals;
    Ring<Mark> m_marks;
    qint64 m_lastTime = std::numeric_limits<qint64>::min();
    int m_alert = 0;
    int m_danger = 0;
};
