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

    // The measurement's type code, whose unit the values have.
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    // Oldest first: the intervals, then the slots.
    std::vector<Point> points() const;
    std::vector<Mark> marks() const;

private:
    template <typename T> struct Ring
    {
        std::vector<T> items;
        size_t first = 0;
        // Appends; when full, overwrites and returns the oldest.
        bool push(const T& item, size_t capacity, T* evicted);
        T& last() { return items[first == 0 ? items.size() - 1 : first - 1]; }
        template <typename F> void forEach(F&& f) const
        {
            for (size_t n = 0; n < items.size(); ++n)
                f(items[(first + n) % items.size()]);
        }
    };

    void fold(const Point& p);

    // The slot being filled lives here rather than in the ring: most samples
    // only touch this object, not the history far away in memory.
    Point m_current{0, 0, 0};
    bool m_hasCurrent = false;
    Ring<Point> m_slots; // the completed slots, one fewer than SlotCapacity
    Ring<Point> m_intervals;
    Ring<Mark> m_marks;
    qint64 m_lastTime = std::numeric_limits<qint64>::min();
    int m_alert = 0;
    int m_danger = 0;
    int m_type = 0;
};
