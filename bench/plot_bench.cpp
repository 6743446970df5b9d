// Redraw time of the waveform and spectrum plots at 1600 x 900, offscreen: a
// 65 536-sample waveform above a 1 600-line spectrum, each redraw after a zoom
// change. Prints the medians; the last line is "redraw_ms X" for both plots.
#include "plotdata.h"
#include "sampleplot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int kWaveformSamples = 65536;
constexpr int kSpectrumLines = 1600;
constexpr int kRuns = 101;
constexpr int kAcqTimeMs = 4000;

// The float's bit pattern as a 32-bit word; memcpy copies it without breaking aliasing rules.
quint32 word(double v)
{
    const float f = float(v);
    quint32 w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

QVector<quint32> waveform()
{
    QVector<quint32> words(kWaveformSamples);
    for (int i = 0; i < kWaveformSamples; ++i) {
        // At 16,384 samples per second, 65,536 samples make 4 s, matching kAcqTimeMs.
        const double t = i / 16384.0;
        // Three sine components plus a small deterministic term from sin(i x 12.9898) that acts as
        // noise.
        words[i] = word(2 * std::sin(2 * M_PI * 24.75 * t) + 0.8 * std::sin(2 * M_PI * 49.5 * t + 0.4) +
                        0.3 * std::sin(2 * M_PI * 185.6 * t) + 0.05 * std::sin(i * 12.9898));
    }
    return words;
}

QVector<quint32> spectrum()
{
    QVector<quint32> words(kSpectrumLines);
    for (int i = 0; i < kSpectrumLines; ++i) {
        auto line = [i](double at, double a) {
            // A narrow peak: one line away from its centre it falls to e^-2, about 0.135 of its
            // height.
            return a * std::exp(-(i - at) * (i - at) / 0.5);
        };
        words[i] = word(line(99, 2.0) + line(198, 0.8) + line(742, 0.3) + 0.002 * (1 + std::sin(i * 7.31)));
    }
    return words;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Zoom step k: a window over a part of the base rect that moves and changes size.
QRectF zoomStep(const QRectF& base, int k)
{
    // (k x 37) % 100 lies in 0..99, so the window covers 0.2 to 0.992 of the width, and the start
    // stays below 1 - part, keeping the window inside; k = 1 gives part 0.496 and start 0.267.
    const double part = 0.2 + 0.8 * ((k * 37) % 100) / 100.0;
    const double start = (1.0 - part) * ((k * 53) % 100) / 100.0;
    return QRectF(base.left() + start * base.width(), base.top(), part * base.width(), base.height());
}

double timeRedraw(QWidget& view, const std::vector<SamplePlot*>& plots, int k)
{
    QElapsedTimer clock;
    clock.start();
    // The timed span covers the zoom of the given plots and a grab of the whole view, so
    // single-plot cases still render both widgets.
    for (SamplePlot* plot : plots)
        plot->zoomTo(zoomStep(plot->baseRect(), k));
    const QPixmap frame = view.grab();
    const double ms = clock.nsecsElapsed() / 1e6;
    // An empty frame is reported, but its time is still returned.
    if (frame.isNull())
        std::fprintf(stderr, "empty frame\n");
    return ms;
}
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget view;
    auto* layout = new QVBoxLayout(&view);
    auto* waveformPlot = new SamplePlot(&view);
    auto* spectrumPlot = new SamplePlot(&view);
    layout->addWidget(waveformPlot);
    layout->addWidget(spectrumPlot);
    view.resize(1600, 900);
    view.show();
    waveformPlot->setPlotData(waveformPlotData(waveform(), kAcqTimeMs));
    spectrumPlot->setPlotData(spectrumPlotData(spectrum(), 0.25));
    for (int k = 0; k < 10; ++k) // first paints: fonts, layouts, backing stores
        timeRedraw(view, {waveformPlot, spectrumPlot}, k);

    struct Case
    {
        const char* name;
        std::vector<SamplePlot*> plots;
    };
    const std::vector<Case> cases{
        {"waveform", {waveformPlot}}, {"spectrum", {spectrumPlot}}, {"both", {waveformPlot, spectrumPlot}}};
    double both = 0.0;
    for (const Case& c : cases) {
        std::vector<double> times;
        for (int k = 0; k < kRuns; ++k)
            times.push_back(timeRedraw(view, c.plots, k));
        const double m = median(times);
        std::printf("%-9s median %.2f ms, min %.2f ms, max %.2f ms over %d redraws\n", c.name, m,
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), kRuns);
        // The cases run in order, so this ends as the median of the last case, "both".
        both = m;
    }
    std::printf("redraw_ms %.2f\n", both);
    return 0;
}
