/*
 * Checks, for every editable cell of every table on the settings page, that a write changes only
 * the image bytes of its own field. Each data row pairs one EditCase with either its own value or
 * one of badValues(). edit() prepares an ICP fixture and builds a REL settings object, attaches
 * all nine models through Page and snapshots both images with toBytes(). It then writes through
 * setData and diffs the bytes against the case's allowed spans with strayBytes(). The image not
 * targeted must come out byte-identical, and a case's own value must be accepted and change
 * something.
 */
#include "channelsbasemodel.h"
#include "channelsgenmodel.h"
#include "channelsphasetriggermodel.h"
#include "generalcfgmodel.h"
#include "interfacecfgmodel.h"
#include "measurementsgenmodel.h"
#include "measurementssetpointmodel.h"
#include "relaymodel.h"
#include "settingslayout.h"
#include "tablefixture.h"

#include <QtTest>

// An edit through any editable cell changes only the bytes of its own field (and those
// the edit is meant to change with it), whatever the value typed.
class TstTableByteGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void edit_data();
    void edit();
};

namespace {

// Order matches Page::all(), which is indexed by these values, so adding a model means changing
// both together.
enum ModelId { Gen, Trig, MeasGen, MeasSp, Relay, Interface, General, RelRelay, RelInterface };

// A half-open byte range [offset, offset + length) of the settings image.
struct Span
{
    int offset;
    int length;
};

struct EditCase
{
    const char* name;
    ModelId model;
    int row;  // channel, trigger row, relay or parameter row; for measurements the channel
    int slot; // measurement slot, else unused
    int column;
    QVariant value;
    int role;
    // Every byte range the edit may change; any other differing byte fails the row.
    QVector<Span> allowed;
};

// Every column active somewhere: channel 1 on its timer with a harmonic measurement,
// channel 2 following node 5, channel 3 a phase trigger, channel 4 radial with a
// deviation measurement; the first measurement's setpoints use both levels.
void prepare(IcpFixture& f)
{
    for (int n = 1; n < 4; ++n)
        f.ch(n)->setEnabled(true);
    f.ch(1)->setPhaseSourceByName("Node id = 5");
    f.ch(2)->setChannelTypeByName(f.ch(2)->channelTypeName(2));
    f.meas(2, 0)->setType(5);
    f.ch(3)->setChannelTypeByName(f.ch(3)->channelTypeName(1));
    f.meas(3, 0)->setType(16);
    // Slot 2 of channel index 0 is given the type that the nX case edits.
    f.meas(0, 2)->setType(8);
    // Both setpoints get a type, so the alert and danger level columns are active for the setpoint
    // cases.
    f.meas(0, 0)->alert()->setType(3);
    f.meas(0, 0)->danger()->setType(4);
}

// Holds one instance of every table model; all are wired to the prepared ICP settings except
// relRelay and relInterface, which work on the REL settings.
struct Page
{
    Page(IcpFixture& icp, VIB_rel_Settings& rel)
    {
        // Each model gets its tester before any settings are attached.
        for (QAbstractItemModel* m : all())
            attachTester(m);
        gen.setSettings(icp.acq());
        trig.setSettings(icp.acq());
        measGen.setSettings(icp.acq());
        measSp.setSettings(icp.acq());
        relay.setRelays(icp.settings.relays());
        interface.setSettings(&icp.settings);
        general.setSettings(&icp.settings);
        relRelay.setRelays(rel.relays());
        relInterface.setSettings(&rel);
        // Edits through the channel table, such as a new channel type, make the phase trigger
        // table refresh its rows.
        QObject::connect(&gen, &QAbstractItemModel::dataChanged, &trig, &ChannelsBaseModel::RefreshSettings);
    }
    QList<QAbstractItemModel*> all()
    {
        return {&gen, &trig, &measGen, &measSp, &relay, &interface, &general, &relRelay, &relInterface};
    }
    QModelIndex index(const EditCase& c)
    {
        // all() follows ModelId order, so the case's model id indexes it directly.
        QAbstractItemModel* m = all().at(c.model);
        // Measurement tables list rows per measurement rather than at fixed positions, so the row
        // is found by matching channel index and slot; an invalid index means the measurement is
        // not listed, and edit() fails on it.
        if (c.model == MeasGen || c.model == MeasSp) {
            auto* meas = static_cast<MeasurementsBaseModel*>(m);
            for (int r = 0; r < meas->rowCount(); ++r) {
                MeasSettings* s = meas->rowObject(r);
                if (s->channel()->index() == c.row && s->index() == c.slot)
                    return meas->index(r, c.column);
            }
            return QModelIndex();
        }
        return m->index(c.row, c.column);
    }

    ChannelsGenModel gen;
    ChannelsPhaseTriggerModel trig;
    MeasurementsGenModel measGen;
    MeasurementsSetpointModel measSp;
    RelayModel relay;
    InterfaceCfgModel interface;
    GeneralCfgModel general;
    RelayModel relRelay;
    InterfaceCfgModel relInterface;
};

// Base offset of the acquisition record, to which the AcquisitionRecord field offsets are added.
constexpr int Acq = AcquisitionRecord::Offset;
Span chField(int n, int field, int length)
{
    return {ChannelRecord::at(n) + field, length};
}
Span measField(int n, int m, int field, int length)
{
    return {MeasurementRecord::at(n, m) + field, length};
}
Span evField(int k, int field, int length)
{
    return {EventRecord::at(k) + field, length};
}
// A range edit re-clamps the clamp value and both setpoints' levels.
QVector<Span> rangeSpans(int n, int m)
{
    // A single span from the start of the alert setpoint through the 4 bytes at Clamp.
    return {
        measField(n, m, MeasurementRecord::Alert, MeasurementRecord::Clamp + 4 - MeasurementRecord::Alert)};
}

const QVector<EditCase>& cases()
{
    const int edit = Qt::EditRole, check = Qt::CheckStateRole;
    const int on = Qt::Checked, off = Qt::Unchecked;
    // The trigger table lists only phase-trigger channels, so Trig row 0 is channel index 2 and
    // its spans use chField(2, ...). Changing the channel type may touch the eight measurement
    // records starting at MeasurementRecord::at(0, 0), and changing a measurement type or a
    // setpoint condition may touch the whole record. REL cases use the same offsets in the REL
    // image.
    static const QVector<EditCase> table{
        {"channel enable", Gen, 1, 0, 1, off, check, {{Acq + AcquisitionRecord::ChannelEnableMask, 2}}},
        // A new channel type disables the measurements it does not allow.
        {"channel type",
         Gen,
         0,
         0,
         2,
         "Radial Vibration",
         edit,
         {chField(0, ChannelRecord::ChannelType, 2),
          {MeasurementRecord::at(0, 0), 8 * MeasurementRecord::Size}}},
        {"sensor power", Gen, 0, 0, 3, on, check, {{Acq + AcquisitionRecord::SensorPowerMask, 2}}},
        {"scale factor", Gen, 0, 0, 4, 55.5, edit, {chField(0, ChannelRecord::ScaleFactor, 8)}},
        {"source node", Gen, 0, 0, 5, "Node id = 9", edit, {chField(0, ChannelRecord::PhaseSourceNode, 1)}},
        {"source channel", Gen, 1, 0, 6, "3", edit, {chField(1, ChannelRecord::PhaseSourceChannel, 1)}},
        {"phase timer", Gen, 0, 0, 7, 300, edit, {chField(0, ChannelRecord::PhaseTimer, 2)}},
        {"events per revolution",
         Trig,
         0,
         0,
         1,
         60,
         edit,
         {chField(2, ChannelRecord::EventsPerRevolution, 2)}},
        {"threshold", Trig, 0, 0, 2, 2.5, edit, {chField(2, ChannelRecord::Threshold, 4)}},
        {"hysteresis", Trig, 0, 0, 3, -0.25, edit, {chField(2, ChannelRecord::Hysteresis, 4)}},
        {"polarity", Trig, 0, 0, 4, "Notch", edit, {chField(2, ChannelRecord::PhaseFlags, 2)}},
        {"measurement type",
         MeasGen,
         0,
         0,
         2,
         "Velocity",
         edit,
         {measField(0, 0, 0, MeasurementRecord::Size)}},
        {"nX", MeasGen, 0, 2, 3, 1.5, edit, {measField(0, 2, MeasurementRecord::NX, 2)}},
        {"second channel",
         MeasGen,
         3,
         0,
         4,
         "2",
         edit,
         {measField(3, 0, MeasurementRecord::SecondChannel, 2)}},
        {"minimum", MeasGen, 0, 0, 6, 10, edit, rangeSpans(0, 0)},
        {"maximum", MeasGen, 0, 0, 7, 50, edit, rangeSpans(0, 0)},
        {"clamp", MeasGen, 0, 0, 8, 40, edit, {measField(0, 0, MeasurementRecord::Clamp, 4)}},
        {"change threshold",
         MeasGen,
         0,
         0,
         9,
         7,
         edit,
         {measField(0, 0, MeasurementRecord::ChangeThreshold, 4)}},
        {"high pass", MeasGen, 0, 0, 10, 12, edit, {measField(0, 0, MeasurementRecord::HighPass, 4)}},
        {"high pass switch",
         MeasGen,
         0,
         0,
         10,
         off,
         check,
         {measField(0, 0, MeasurementRecord::HighPassOn, 2)}},
        {"low pass", MeasGen, 0, 0, 11, 900, edit, {measField(0, 0, MeasurementRecord::LowPass, 4)}},
        {"low pass switch",
         MeasGen,
         0,
         0,
         11,
         off,
         check,
         {measField(0, 0, MeasurementRecord::LowPassOn, 2)}},
        {"type in setpoints",
         MeasSp,
         0,
         0,
         2,
         "Velocity",
         edit,
         {measField(0, 0, 0, MeasurementRecord::Size)}},
        {"alert condition",
         MeasSp,
         0,
         0,
         3,
         "Above",
         edit,
         {measField(0, 0, MeasurementRecord::Alert, SetpointRecord::Size)}},
        {"alert under",
         MeasSp,
         0,
         0,
         4,
         20,
         edit,
         {measField(0, 0, MeasurementRecord::Alert + SetpointRecord::Lower, 4)}},
        {"alert upper",
         MeasSp,
         0,
         0,
         5,
         80,
         edit,
         {measField(0, 0, MeasurementRecord::Alert + SetpointRecord::Upper, 4)}},
        {"danger condition",
         MeasSp,
         0,
         0,
         6,
         "Below",
         edit,
         {measField(0, 0, MeasurementRecord::Danger, SetpointRecord::Size)}},
        {"danger under",
         MeasSp,
         0,
         0,
         7,
         20,
         edit,
         {measField(0, 0, MeasurementRecord::Danger + SetpointRecord::Lower, 4)}},
        {"danger upper",
         MeasSp,
         0,
         0,
         8,
         80,
         edit,
         {measField(0, 0, MeasurementRecord::Danger + SetpointRecord::Upper, 4)}},
        {"relay enable", Relay, 0, 0, 1, on, check, {evField(0, EventRecord::RelayFlags, 2)}},
        {"relay inverse", Relay, 0, 0, 2, on, check, {evField(0, EventRecord::RelayFlags, 2)}},
        {"relay fix", Relay, 0, 0, 3, on, check, {evField(0, EventRecord::RelayFlags, 2)}},
        {"relay bounce", Relay, 0, 0, 4, 120, edit, {evField(0, EventRecord::Bounce, 2)}},
        {"relay name", Relay, 0, 0, 5, "Main.Pump", edit, {evField(0, EventRecord::Name, 64)}},
        {"device name", Interface, 0, 0, 1, "Rack 4", edit, {{InterfaceRecord::DeviceName, 64}}},
        {"address", Interface, 1, 0, 1, "10.1.2.3", edit, {{InterfaceRecord::IpAddress, 4}}},
        {"mask", Interface, 2, 0, 1, "255.0.0.0", edit, {{InterfaceRecord::IpMask, 4}}},
        {"node id", Interface, 3, 0, 1, 300, edit, {{NetworkRecord::Offset + NetworkRecord::NodeId, 2}}},
        {"net master", Interface, 4, 0, 1, true, edit, {{NetworkRecord::Offset + NetworkRecord::Flags, 2}}},
        {"scaled value",
         General,
         0,
         0,
         1,
         1000,
         edit,
         {{ModbusRecord::Offset + ModbusRecord::ScaledCode, 2}}},
        {"acquisition time", General, 1, 0, 1, 250, edit, {{Acq + AcquisitionRecord::AcqTime, 2}}},
        {"REL relay 5 enable", RelRelay, 4, 0, 1, on, check, {evField(4, EventRecord::RelayFlags, 2)}},
        {"REL relay 5 bounce", RelRelay, 4, 0, 4, 50, edit, {evField(4, EventRecord::Bounce, 2)}},
        {"REL relay 3 name", RelRelay, 2, 0, 5, "Fan", edit, {evField(2, EventRecord::Name, 64)}},
        {"REL address", RelInterface, 1, 0, 1, "10.9.9.9", edit, {{InterfaceRecord::IpAddress, 4}}},
        {"REL node id", RelInterface, 3, 0, 1, 5, edit, {{NetworkRecord::Offset + NetworkRecord::NodeId, 2}}},
    };
    return table;
}

// What a careless paste or a typo hands a cell.
const QVariantList& badValues()
{
    // Empty, non-numeric, non-finite, out-of-range, over-long and malformed values, plus a partial
    // check state for check-role cells; edit_data tries each one on every case.
    static const QVariantList values{QString(),
                                     QStringLiteral("garbage"),
                                     QStringLiteral("nan"),
                                     QStringLiteral("inf"),
                                     QStringLiteral("-inf"),
                                     QStringLiteral("1e39"),
                                     -1e39,
                                     QStringLiteral("-1"),
                                     QStringLiteral("99999999999999999999"),
                                     std::numeric_limits<double>::quiet_NaN(),
                                     QString(300, QChar(0x044F)),
                                     QStringLiteral("1.2.3.4.5"),
                                     int(Qt::PartiallyChecked)};
    return values;
}

// Image offsets that differ, as "offset" texts, outside the allowed spans.
QStringList strayBytes(const QByteArray& before, const QByteArray& after, const QVector<Span>& allowed)
{
    QStringList stray;
    // Walks the length of before, comparing byte by byte; both images are expected to have the
    // same size.
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i) == after.at(i))
            continue;
        // An offset counts as allowed if any span covers it.
        const bool inside = std::any_of(allowed.begin(), allowed.end(), [i](const Span& s) {
            return i >= s.offset && i < s.offset + s.length;
        });
        if (!inside)
            stray << QString::number(i);
    }
    return stray;
}

} // namespace

void TstTableByteGuard::initTestCase()
{
    useCLocale();
}

void TstTableByteGuard::edit_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("bad"); // -1: the case's own value, else an index into badValues()
    for (int i = 0; i < cases().size(); ++i) {
        // One row with the case's own value, then one per bad value, named with the bad value's
        // index.
        QTest::addRow("%s", cases().at(i).name) << i << -1;
        for (int b = 0; b < badValues().size(); ++b)
            QTest::addRow("%s, bad value %d", cases().at(i).name, b) << i << b;
    }
}

void TstTableByteGuard::edit()
{
    QFETCH(int, i);
    QFETCH(int, bad);
    const EditCase& c = cases().at(i);
    IcpFixture icp;
    prepare(icp);
    VIB_rel_Settings rel;
    Page page(icp, rel);
    // REL cases write into the REL image, and the ICP image must then stay untouched, and the
    // other way round.
    const bool relCase = c.model == RelRelay || c.model == RelInterface;
    // The cast gives both branches the common SettingsInterface type.
    const SettingsInterface& target = relCase ? static_cast<SettingsInterface&>(rel) : icp.settings;
    const SettingsInterface& other = relCase ? static_cast<SettingsInterface&>(icp.settings) : rel;
    const QByteArray before = target.toBytes();
    const QByteArray otherBefore = other.toBytes();
    // The target image is expected to be 6572 bytes long; strayBytes walks this length.
    QCOMPARE(before.size(), 6572);

    const QModelIndex index = page.index(c);
    QVERIFY2(index.isValid(), "row not listed");
    // prepare() must have made the cell editable; otherwise the byte check would pass without any
    // write happening.
    QVERIFY(index.flags() & Qt::ItemIsEditable);
    const QVariant value = bad < 0 ? c.value : badValues().at(bad);
    // ok is checked only for the case's own value; a bad value may be refused or adjusted, as long
    // as no stray byte changes.
    const bool ok = page.all().at(c.model)->setData(index, value, c.role);
    const QByteArray after = target.toBytes();

    const QStringList stray = strayBytes(before, after, c.allowed);
    QVERIFY2(stray.isEmpty(), qPrintable("bytes outside the field changed: " + stray.join(',')));
    // A model must never write into the other settings object.
    QCOMPARE(other.toBytes(), otherBefore);
    if (bad < 0) {
        QVERIFY(ok);
        // Catches an edit that is accepted but changes no byte, which the span check alone would
        // let pass.
        QVERIFY2(after != before, "the edit changed nothing");
    }
}

QTEST_MAIN(TstTableByteGuard)
#include "tst_tablebyteguard.moc"
