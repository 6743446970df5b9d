/*
 * Checks how raw 32-bit sample words become plot data. The words are read as single floats and
 * placed on a time, sample, line or frequency axis. Non-finite samples are dropped, ranges are
 * widened, peaks are picked, and the nearest point and a per-column envelope are computed. Two
 * header fields are read, and PlotCsv output is parsed back to confirm comments, header and every
 * value survive. Local helpers turn float vectors into bit-identical words, and turn CSV text back
 * into comments, a header and points.
 */
#include "plotcsv.h"
#include "plotdata.h"
#include "sampleinterpretation.h"
#include "t_dral_settings.h"

#include <QBuffer>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace SI = SampleInterpretation;

namespace {
// Copies the float's bits into a word with memcpy rather than a pointer cast, giving the raw word
// the plot functions expect.
quint32 word(float v)
{
    quint32 w;
    std::memcpy(&w, &v, sizeof w);
    return w;
}

// Keeps the input order, so test vectors can be written as ordinary floats.
QVector<quint32> words(const QVector<float>& values)
{
    QVector<quint32> out;
    for (float v : values)
        out << word(v);
    return out;
}

// Takes only the y values, so a comparison ignores where the points sit on the axis.
QVector<double> ys(const PlotData& data)
{
    QVector<double> out;
    for (const QPointF& p : data.points)
        out << p.y();
    return out;
}

// Reads back what PlotCsv::write produced: comments, the column row and the points.
struct ParsedCsv
{
    QStringList comments;
    QString header;
    QVector<QPointF> points;
};

// Splitting on newline and skipping empty lines means a trailing newline adds nothing. Lines
// starting "# " become comments with the prefix removed. The first other line is the header, and
// every later line is a point.
ParsedCsv parseCsv(const QByteArray& text)
{
    ParsedCsv csv;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("# "))) {
            csv.comments << line.mid(2);
        } else if (csv.header.isEmpty()) {
            csv.header = line;
        } else {
            const QStringList fields = line.split(QLatin1Char(','));
            bool okX = false, okY = false;
            csv.points << QPointF(fields.value(0).toDouble(&okX), fields.value(1).toDouble(&okY));
            // A row with a third field or an unparsable number adds a second point, so the point
            // count no longer matches the data.
            if (!okX || !okY || fields.size() != 2)
                csv.points << QPointF(qQNaN(), qQNaN()); // a malformed row fails the comparison
        }
    }
    return csv;
}
} // namespace

// Each slot with a _data partner runs once per row added there, reading the row through QFETCH.
class TestPlotData : public QObject
{
    Q_OBJECT

private slots:
    void samplesAreSingleFloats_data();
    void samplesAreSingleFloats();
    void waveformAxis_data();
    void waveformAxis();
    void spectrumAxis_data();
    void spectrumAxis();
    void nonFiniteSamplesAreLeftOut();
    void rangesNeverEmpty_data();
    void rangesNeverEmpty();
    void peaksAreHighestLines_data();
    void peaksAreHighestLines();
    void nearestPoint_data();
    void nearestPoint();
    void envelopeKeepsWhatTheLineShows_data();
    void envelopeKeepsWhatTheLineShows();
    void acquisitionTimeFromImage();
    void csvRoundTrip_data();
    void csvRoundTrip();
};

// Each row pairs a bit pattern with the float it must decode to: zero, a sign, the largest finite
// value and the smallest subnormal.
void TestPlotData::samplesAreSingleFloats_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<float>("value");
    QTest::newRow("zero") << 0u << 0.0f;
    QTest::newRow("one") << 0x3F800000u << 1.0f;
    QTest::newRow("minus two and a half") << 0xC0200000u << -2.5f;
    QTest::newRow("largest float") << 0x7F7FFFFFu << std::numeric_limits<float>::max();
    QTest::newRow("smallest subnormal") << 1u << std::numeric_limits<float>::denorm_min();
}

void TestPlotData::samplesAreSingleFloats()
{
    QFETCH(quint32, word);
    QFETCH(float, value);
    // The decoding is checked alone and through waveformPlotData, where one word with acquisition
    // time 0 gives exactly one point whose y is that float widened to double.
    QCOMPARE(SI::sampleValue(word), value);
    const PlotData data = waveformPlotData({word}, 0);
    QCOMPARE(data.points.size(), 1);
    QCOMPARE(data.points[0].y(), double(value));
}

void TestPlotData::waveformAxis_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("acqTimeMs");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("step");

    // The expected unit is carried as an int and compared against the cast enum.
    const int ms = int(PlotData::XUnit::Millisecond);
    const int samples = int(PlotData::XUnit::Sample);
    // The step is time per sample: 500 ms over 4096 samples is about 0.122 ms, so the last point
    // sits at 4095 times that. With zero or negative time the axis falls back to sample numbers
    // with step 1, and a single sample at 1000 ms gets step 1000.
    QTest::newRow("4096 samples in 500 ms") << 4096 << 500 << ms << 500.0 / 4096;
    QTest::newRow("65536 samples in 4000 ms") << 65536 << 4000 << ms << 4000.0 / 65536;
    QTest::newRow("acquisition time unknown") << 100 << 0 << samples << 1.0;
    QTest::newRow("negative acquisition time") << 100 << -5 << samples << 1.0;
    QTest::newRow("count 1") << 1 << 1000 << ms << 1000.0;
    QTest::newRow("count 0") << 0 << 1000 << ms << 0.0;
}

void TestPlotData::waveformAxis()
{
    QFETCH(int, count);
    QFETCH(int, acqTimeMs);
    QFETCH(int, unit);
    QFETCH(double, step);

    // Sine values keep every sample finite, so nonFinite must stay 0.
    QVector<float> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = float(std::sin(i * 0.1));
    const PlotData data = waveformPlotData(words(values), acqTimeMs);
    QCOMPARE(data.kind, PlotData::Kind::Waveform);
    QCOMPARE(data.sampleCount, count);
    QCOMPARE(data.points.size(), count);
    QCOMPARE(data.nonFinite, 0);
    QVERIFY(data.peaks.isEmpty());
    // With no samples there is no first or last x to check, only emptiness and ranges of positive
    // width.
    if (count == 0) {
        QVERIFY(data.isEmpty());
        QVERIFY(data.xMax > data.xMin);
        QVERIFY(data.yMax > data.yMin);
        return;
    }
    QCOMPARE(int(data.xUnit), unit);
    QCOMPARE(data.points.first().x(), 0.0);
    QCOMPARE(data.points.last().x(), (count - 1) * step);
    // Every sample keeps its position on the axis.
    QCOMPARE(data.points[count / 2].x(), (count / 2) * step);
}

void TestPlotData::spectrumAxis_data()
{
    QTest::addColumn<double>("lineWidthHz");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("lastX");
    // With 1600 lines and an unknown or NaN width, x is the line number, so the last is 1599. At
    // 0.25 Hz the last is 1599 * 0.25 = 399.75.
    QTest::newRow("line width unknown") << 0.0 << int(PlotData::XUnit::Line) << 1599.0;
    QTest::newRow("quarter hertz") << 0.25 << int(PlotData::XUnit::Hertz) << 399.75;
    QTest::newRow("NaN line width") << double(qQNaN()) << int(PlotData::XUnit::Line) << 1599.0;
}

void TestPlotData::spectrumAxis()
{
    QFETCH(double, lineWidthHz);
    QFETCH(int, unit);
    QFETCH(double, lastX);
    // Every line is 0.5, so only the axis differs between rows.
    const PlotData data = spectrumPlotData(QVector<quint32>(1600, word(0.5f)), lineWidthHz);
    QCOMPARE(data.kind, PlotData::Kind::Spectrum);
    QCOMPARE(int(data.xUnit), unit);
    QCOMPARE(data.points.last().x(), lastX);
}

void TestPlotData::nonFiniteSamplesAreLeftOut()
{
    const float inf = std::numeric_limits<float>::infinity();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The extra word is a NaN pattern other than the standard quiet NaN. Of the seven samples, two
    // NaNs and both infinities make four non-finite ones.
    const PlotData data =
        spectrumPlotData(words({1.0f, kNaN, 3.0f, inf, -inf, 2.0f}) << 0x7FC00001u /* another NaN */, 1.0);
    QCOMPARE(data.sampleCount, 7);
    QCOMPARE(data.nonFinite, 4);
    QCOMPARE(ys(data), (QVector<double>{1.0, 3.0, 2.0}));
    // The kept samples stay at their own lines.
    QCOMPARE(data.points[1].x(), 2.0);
    QCOMPARE(data.points[2].x(), 5.0);
    QCOMPARE(data.yMin, 1.0);
    QCOMPARE(data.yMax, 3.0);
    // Only 3.0 rises above both remaining neighbours, so one peak is found.
    QCOMPARE(data.peaks.size(), 1);
    QCOMPARE(data.peaks[0].y, 3.0);

    // Even when no sample is finite, the ranges still have positive width.
    const PlotData none = waveformPlotData(words({kNaN, inf}), 100);
    QVERIFY(none.isEmpty());
    QCOMPARE(none.nonFinite, 2);
    QVERIFY(none.xMax > none.xMin && none.yMax > none.yMin);
}

void TestPlotData::rangesNeverEmpty_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("yMinPositive");
    // A flat series widens by half its magnitude: 2 becomes 1 to 3, and -4 becomes -6 to -2. Flat
    // zero becomes -1 to 1. yMinPositive is the smallest positive value, or 0 when there is none.
    QTest::newRow("one sample") << QVector<float>{2.0f} << 1.0 << 3.0 << 2.0;
    QTest::newRow("flat zero") << QVector<float>{0.0f, 0.0f, 0.0f} << -1.0 << 1.0 << 0.0;
    QTest::newRow("flat negative") << QVector<float>{-4.0f, -4.0f} << -6.0 << -2.0 << 0.0;
    QTest::newRow("mixed signs") << QVector<float>{-1.0f, 0.5f, 0.25f} << -1.0 << 0.5 << 0.25;
    QTest::newRow("zero after a positive value") << QVector<float>{5.0f, 0.0f} << 0.0 << 5.0 << 5.0;
}

void TestPlotData::rangesNeverEmpty()
{
    QFETCH(QVector<float>, values);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, yMinPositive);
    // Ten milliseconds gives a time axis; its x range must be non-empty even for one sample.
    const PlotData data = waveformPlotData(words(values), 10);
    QVERIFY(data.xMax > data.xMin);
    QCOMPARE(data.yMin, yMin);
    QCOMPARE(data.yMax, yMax);
    QCOMPARE(data.yMinPositive, yMinPositive);
}

void TestPlotData::peaksAreHighestLines_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QVector<int>>("peakIndices");
    QTest::newRow("five of seven maxima, highest first")
        << QVector<float>{0, 5, 0, 7, 0, 1, 0, 9, 0, 3, 0, 2, 0, 4, 0} << QVector<int>{7, 3, 1, 13, 9};
    QTest::newRow("a wide line counts once")
        << QVector<float>{0, 1, 4, 6, 4, 1, 0, 3, 0} << QVector<int>{3, 7};
    QTest::newRow("plateau counts once, at its start") << QVector<float>{0, 2, 2, 2, 0} << QVector<int>{1};
    QTest::newRow("rising edge ends at the last line") << QVector<float>{0, 1, 2, 3} << QVector<int>{3};
    QTest::newRow("falling from the first line") << QVector<float>{3, 2, 1} << QVector<int>{0};
    QTest::newRow("flat spectrum") << QVector<float>{1, 1, 1} << QVector<int>{0};
    QTest::newRow("no lines") << QVector<float>{} << QVector<int>{};
}

void TestPlotData::peaksAreHighestLines()
{
    QFETCH(QVector<float>, values);
    QFETCH(QVector<int>, peakIndices);
    // Width 0 puts each line at x equal to its index, which the loop checks for each peak.
    const PlotData data = spectrumPlotData(words(values), 0.0);
    QVector<int> found;
    for (const PlotPeak& peak : data.peaks) {
        found << peak.index;
        QCOMPARE(peak.y, double(values[peak.index]));
        QCOMPARE(peak.x, double(peak.index));
    }
    QCOMPARE(found, peakIndices);
}

void TestPlotData::nearestPoint_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("index");
    // The points sit at x 0, 2, 4, 6. Values beyond either end clamp to the first or last index,
    // 2.9 is closer to 2 (index 1), and 3.1 is closer to 4 (index 2). NaN and an empty list both
    // give -1.
    QTest::newRow("before the first") << -5.0 << 0;
    QTest::newRow("after the last") << 99.0 << 3;
    QTest::newRow("exact") << 2.0 << 1;
    QTest::newRow("nearer the left") << 2.9 << 1;
    QTest::newRow("nearer the right") << 3.1 << 2;
    QTest::newRow("NaN") << double(qQNaN()) << -1;
}

void TestPlotData::nearestPoint()
{
    QFETCH(double, x);
    QFETCH(int, index);
    const QVector<QPointF> points{{0, 0}, {2, 1}, {4, 2}, {6, 3}};
    QCOMPARE(nearestPointIndex(points, x), index);
    QCOMPARE(nearestPointIndex({}, x), -1);
}

void TestPlotData::envelopeKeepsWhatTheLineShows_data()
{
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<int>("columns");
    QTest::newRow("whole curve on 1600 columns") << 0.0 << 65535.0 << 1600;
    QTest::newRow("zoomed into the middle") << 30000.0 << 40000.0 << 800;
    QTest::newRow("fewer points than columns") << 100.0 << 200.0 << 1600;
    QTest::newRow("range beyond the data") << -500.0 << 70000.0 << 100;
    QTest::newRow("range outside the data") << 70000.0 << 80000.0 << 100;
}

void TestPlotData::envelopeKeepsWhatTheLineShows()
{
    QFETCH(double, x0);
    QFETCH(double, x1);
    QFETCH(int, columns);
    QVector<QPointF> points;
    // A slow sine plus a fast ripple gives each column a real spread between its lowest and
    // highest value.
    for (int i = 0; i < 65536; ++i)
        points << QPointF(i, std::sin(i * 0.01) + std::sin(i * 1.7) * 0.3);
    const QVector<QPointF> drawn = visibleEnvelope(points, x0, x1, columns);
    // The bound allows four points per column plus one point past each edge.
    QVERIFY(drawn.size() <= 4 * columns + 2);

    // Per column the same lowest and highest value, and the line reaches both edges.
    const double perColumn = columns / (x1 - x0);
    QMap<int, QPair<double, double>> expected, got;
    // Records the lowest and highest y per column, ignoring points that map outside the columns.
    const auto note = [&](QMap<int, QPair<double, double>>& m, const QPointF& p) {
        const int c = int(std::floor((p.x() - x0) * perColumn));
        if (c < 0 || c >= columns)
            return;
        auto it = m.find(c);
        if (it == m.end())
            m.insert(c, {p.y(), p.y()});
        else
            *it = {std::min(it->first, p.y()), std::max(it->second, p.y())};
    };
    for (const QPointF& p : points)
        note(expected, p);
    for (const QPointF& p : drawn)
        note(got, p);
    // Equal maps mean thinning lost no column's extremes and added none.
    QCOMPARE(got, expected);
    QVERIFY(std::is_sorted(drawn.begin(), drawn.end(),
                           [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    // When the range lies inside the data, the drawn line must start before x0 and reach x1, so it
    // runs off both edges.
    if (!drawn.isEmpty() && x0 > 0 && x1 < 65535) {
        QVERIFY(drawn.first().x() < x0);
        QVERIFY(drawn.last().x() >= x1);
    }
    // Past the end of the data, at most one point may be drawn.
    if (x0 > 65535)
        QVERIFY(drawn.size() <= 1);
}

void TestPlotData::acquisitionTimeFromImage()
{
    t_dral_settings image;
    // The two bytes form the little-endian value 0x0FA0, which is 4000.
    image.bytes[224 + 4] = 0xA0; // 4000 ms, little-endian
    image.bytes[224 + 5] = 0x0F;
    QCOMPARE(SI::acquisitionTimeMs(image), 4000);

    // Bytes 4 to 7 read little-endian as 00, 10, 00, 01, giving 0x01001000.
    SI::InfoBlock info{};
    info[4] = 0x00;
    info[5] = 0x10;
    info[7] = 0x01;
    QCOMPARE(SI::announcedCount(info), 0x01001000u);
}

void TestPlotData::csvRoundTrip_data()
{
    QTest::addColumn<bool>("spectrum");
    QTest::addColumn<int>("count");
    QTest::newRow("waveform in ms") << false << 1000;
    QTest::newRow("spectrum in Hz") << true << 1600;
    QTest::newRow("one sample") << false << 1;
    QTest::newRow("no samples") << true << 0;
}

void TestPlotData::csvRoundTrip()
{
    QFETCH(bool, spectrum);
    QFETCH(int, count);
    QVector<float> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = float(std::sin(i * 0.37) * 1e-3 * (i + 1)); // awkward fractions, small and large
    const PlotData data =
        spectrum ? spectrumPlotData(words(values), 0.3) : waveformPlotData(words(values), 333);

    SI::InfoBlock info{};
    // Byte i holds i * 3 truncated to eight bits, so the first dump line ends with 00 through
    // 0x48, which is 24 * 3.
    for (size_t i = 0; i < info.size(); ++i)
        info[i] = quint8(i * 3);
    const QStringList comments = QStringList{QStringLiteral("channel: 2")} + PlotCsv::infoBlockComments(info);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(PlotCsv::write(buffer, data, comments));
    const ParsedCsv csv = parseCsv(buffer.data());

    QCOMPARE(csv.comments, comments);
    // The channel line plus ten dump lines of 25 bytes each.
    QCOMPARE(csv.comments.size(), 11); // 250 bytes, 25 to a line
    QVERIFY(
        csv.comments[1].endsWith(QLatin1String(" 00 03 06 09 0c 0f 12 15 18 1b 1e 21 24 27 2a 2d 30 33 36 "
                                               "39 3c 3f 42 45 48")));
    // The header's x label follows the plot kind.
    QCOMPARE(csv.header,
             spectrum ? QStringLiteral("frequency [Hz],amplitude") : QStringLiteral("time [ms],amplitude"));
    QCOMPARE(csv.points.size(), data.points.size());
    for (int i = 0; i < csv.points.size(); ++i) {
        QCOMPARE(csv.points[i].x(), data.points[i].x());
        // Narrowing the parsed y back to float must give the exact input, so the written text must
        // carry enough digits to restore each float.
        QCOMPARE(float(csv.points[i].y()), values[i]); // every float comes back exactly
    }
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestPlotData)
#include "tst_plotdata.moc"
