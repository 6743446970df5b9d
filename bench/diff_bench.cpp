// Configuration difference: the whole configuration (ICP, REL and PROX images)
// against one in which every byte, and so every setting, differs, named and sorted.
#include "imagediff.h"
#include "vibsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 21;
const t_DRAL_Type kTypes[] = {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX};

// For an odd count this is the middle value; 21 rounds give element 10.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The images come from a default-constructed configuration.
    const VIBSettings edited;
    QByteArray mine[3], other[3];
    for (int t = 0; t < 3; ++t) {
        mine[t] = edited.imageBytes(kTypes[t]);
        other[t] = mine[t];
        // Each byte is XORed with 0x5A, 0x5B or 0x5C in turn; none of these masks is zero, so
        // every byte changes.
        for (int i = 0; i < other[t].size(); ++i)
            other[t][i] = char(other[t].at(i) ^ (0x5A + i % 3));
    }
    std::vector<double> times;
    int lines = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // Reset each round, so the printed count comes from the last round alone.
        lines = 0;
        for (int t = 0; t < 3; ++t)
            lines += ImageDiff::differences(kTypes[t], mine[t], other[t]).size();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("differing settings named over ICP, REL and PROX: %d; rounds %d\n", lines, kRounds);
    std::printf("diff_ms %.3f\n", median(times));
    return 0;
}
