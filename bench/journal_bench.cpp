// The alarm journal at its bound: how fast batches are written into a full
// file, and how long the panel's filters take to find their newest rows.
#include "journalstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

QTextStream out(stdout);

constexpr int BatchRows = 2000; // a busy half second of changes
constexpr int ShownRows = 2000; // what the panel shows of a filter

// Changes as a rack makes them: mostly alerts, dangers and relay bits, a few
// channel states, rarely a node appearing or going silent.
JournalEntry::Kind someKind(std::mt19937& random)
{
    // For n in 0..999: Node 0.2 %, Channel 1.8 %, Failure 8 %, Alert 35 %, Danger 20 %, and the
    // remaining 35 % spread over the four kinds from RelayEnabled on.
    const int n = int(random() % 1000);
    if (n < 2)
        return JournalEntry::Node;
    if (n < 20)
        return JournalEntry::Channel;
    if (n < 100)
        return JournalEntry::Failure;
    if (n < 450)
        return JournalEntry::Alert;
    if (n < 650)
        return JournalEntry::Danger;
    return JournalEntry::Kind(JournalEntry::RelayEnabled + int(random() % 4));
}

QVector<JournalEntry> batch(std::mt19937& random, qint64& timeMs)
{
    QVector<JournalEntry> rows;
    rows.reserve(BatchRows);
    for (int n = 0; n < BatchRows; ++n) {
        JournalEntry e;
        // timeMs is advanced by reference, 10 ms per row, so timestamps keep rising across batches
        // and a batch spans 20 s of journal time.
        e.timeMs = timeMs += 10;
        // Node 32 seldom changes: its filter has to look far back.
        e.node = random() % 50 == 0 ? 32 : 1 + int(random() % 31);
        e.kind = someKind(random);
        e.channel = int(random() % 4);
        e.item = int(random() % 8);
        e.oldState = 0;
        e.newState = 1;
        e.value = double(random() % 1000) / 10.0;
        rows.append(e);
    }
    return rows;
}

double msOf(const std::function<void()>& body)
{
    QElapsedTimer clock;
    clock.start();
    body();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The journal bound comes from the first argument and is never below one batch; a non-number
    // gives 0 and so BatchRows; the default is 1,000,000.
    const qint64 rows = argc > 1 ? qMax(BatchRows, QByteArray(argv[1]).toInt()) : 1000000;
    QTemporaryDir dir;
    JournalStore store(dir.filePath(QStringLiteral("journal.sqlite")), rows);
    store.open();
    if (!store.isOpen()) {
        out << "cannot open a journal in " << dir.path() << Qt::endl;
        return 1;
    }
    // A fixed seed makes every run write the same rows.
    std::mt19937 random(14);
    qint64 timeMs = 1700000000000;
    const double fillMs = msOf([&] {
        // Whole batches until the bound is reached, e.g. 500 for a million rows; a bound that is
        // not a multiple of 2000 is overshot, e.g. 3000 gets 4000 rows.
        for (qint64 n = 0; n < rows; n += BatchRows)
            store.append(batch(random, timeMs));
    });
    out << "filled " << store.rowCount() << " rows in " << QString::number(fillMs / 1000.0, 'f', 1) << " s"
        << Qt::endl;

    // At the bound every batch also drops as many of the oldest rows.
    std::vector<double> batchMs;
    for (int n = 0; n < 15; ++n) {
        const QVector<JournalEntry> next = batch(random, timeMs);
        batchMs.push_back(msOf([&] { store.append(next); }));
    }
    std::sort(batchMs.begin(), batchMs.end());
    // Rows per second from the median of the 15 batches (element 7), e.g. 50 ms gives 2000 / 0.05
    // = 40,000.
    const double insertRate = BatchRows / (batchMs[batchMs.size() / 2] / 1000.0);
    out << "a batch of " << BatchRows
        << " rows into the full journal: " << QString::number(batchMs[batchMs.size() / 2], 'f', 1)
        << " ms (median), " << QString::number(insertRate, 'f', 0) << " rows/s" << Qt::endl;

    struct Case
    {
        const char* name;
        JournalFilter filter;
    };
    // Rows lie 10 ms apart and the journal keeps the last rows of them, so this is about the time
    // of the oldest kept row.
    const qint64 oldestMs = timeMs - rows * 10;
    std::vector<Case> cases = {{"no filter", {}}};
    // Builds each filter by letting the given lambda set its fields on a default JournalFilter.
    auto add = [&](const char* name, auto&& set) {
        JournalFilter f;
        set(f);
        cases.push_back({name, f});
    };
    add("node 5", [](JournalFilter& f) { f.node = 5; });
    add("node 32 (seldom changes)", [](JournalFilter& f) { f.node = 32; });
    add("kind danger", [](JournalFilter& f) { f.kind = JournalEntry::Danger; });
    add("kind node (rare)", [](JournalFilter& f) { f.kind = JournalEntry::Node; });
    add("node 5, danger", [](JournalFilter& f) {
        f.node = 5;
        f.kind = JournalEntry::Danger;
    });
    add("node 32, channel (rarest)", [](JournalFilter& f) {
        f.node = 32;
        f.kind = JournalEntry::Channel;
    });
    // 600,000 ms is ten minutes back from the newest row.
    add("the last ten minutes", [&](JournalFilter& f) { f.fromMs = timeMs - 600000; });
    add("ten minutes early on", [&](JournalFilter& f) {
        // A window from 10 to 20 minutes after the oldest kept row.
        f.fromMs = oldestMs + 600000;
        f.toMs = oldestMs + 1200000;
    });
    add("node 5, ten minutes early on", [&](JournalFilter& f) {
        f.node = 5;
        f.fromMs = oldestMs + 600000;
        f.toMs = oldestMs + 1200000;
    });
    add("text \"R4\"", [](JournalFilter& f) { f.text = QStringLiteral("R4"); });
    double worst = 0;
    for (const Case& c : cases) {
        std::vector<double> ms;
        int found = 0;
        for (int n = 0; n < 5; ++n)
            ms.push_back(msOf([&] { found = store.query(c.filter, ShownRows).size(); }));
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        worst = std::max(worst, median);
        out << "filter " << c.name << ": " << found << " rows in " << QString::number(median, 'f', 1) << " ms"
            << Qt::endl;
    }
    out << "insert_rows_per_s " << QString::number(insertRate, 'f', 0) << " worst_filter_ms "
        << QString::number(worst, 'f', 1) << Qt::endl;
    return 0;
}
