/*
 * Tests the status datagram path: raw bytes are decoded into a NodeStatus, a channel is turned
 * into a fixed-layout status block, and a whole message is turned into a settings image. The
 * helpers in the anonymous namespace hand-build protocol-buffers fields, so the tests can feed
 * datagrams that an encoder would never write. The StatusFixture helpers build messages field by
 * field. Decoding is checked against accept/reject tables, random node ids, bad sizes, and random
 * damage compared with decodeByDescriptors. Block and image tests read bytes back at named
 * offsets, and the last test checks that shapeOf compares equal exactly when the derived images
 * do.
 */
#include "statusdatagram.h"
#include "statusfixture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

// Registered so NodeStatus can be a QTest data column in derivedImage_data and
// shapeTellsImageChanges_data.
Q_DECLARE_METATYPE(NodeStatus)

using namespace StatusFixture;
using Block = Dral_ICPMeasPoller::Block;

namespace {

// Hand-made protocol-buffers fields, for datagrams no encoder would write.
QByteArray varint(quint64 v)
{
    // Base-128 varint, least significant group first: each byte carries 7 bits and has its high
    // bit set while more bits follow; 300 becomes 0xAC 0x02.
    QByteArray out;
    // A do-while so that 0 still yields one byte, 0x00, which the zero-valued fields below need.
    do {
        out.append(char((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
        v >>= 7;
    } while (v);
    return out;
}
QByteArray varintField(int tag, quint64 v)
{
    // Key with wire type 0 (varint): tag 3 with value 5 gives 0x18 0x05.
    return varint(quint64(tag) << 3) + varint(v);
}
QByteArray fixed32Field(int tag, quint32 v)
{
    // Wire type 5; the four value bytes follow least significant first.
    QByteArray out = varint(quint64(tag) << 3 | 5);
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (8 * i)));
    return out;
}
QByteArray messageField(int tag, const QByteArray& payload)
{
    // Wire type 2: the key, a varint length, then the payload, so tag 4 with a 3-byte payload
    // starts 0x22 0x03.
    return varint(quint64(tag) << 3 | 2) + varint(quint64(payload.size())) + payload;
}

// Used as a channel's field 11; the "channel without aux" row shows a channel is refused without
// it.
const QByteArray kAux = fixed32Field(1, 0) + fixed32Field(2, 0) + varintField(3, 0) + varintField(4, 0);
// 19 bytes ending in the 5-byte fixed32 field 9, so kMeas.left(kMeas.size() - 5) drops exactly
// that field for the "measurement without base_fs" row.
const QByteArray kMeas =
    fixed32Field(1, 0) + varintField(2, 0) + varintField(7, 1) + fixed32Field(8, 0) + fixed32Field(9, 0);
// Six bytes, fields 1, 2 and 3; the "no aux_a", "no aux_b" and "no node_id" rows each leave one
// out, so field 3 (here 5) is the node id.
const QByteArray kHeader = varintField(1, 1) + varintField(2, 2) + varintField(3, 5);

QByteArray randomBytes(quint32 seed, int size)
{
    // Seeded, so each seed gives the same bytes on every run and a failing row can be reproduced.
    QRandomGenerator random(seed);
    // Uninitialized is enough because the loop writes every byte.
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(random.bounded(256u));
    return out;
}

quint16 u16At(const StatusDatagram::ChannelBlock& b, int offset)
{
    // Reads the 16-bit little-endian word at a byte offset in the block.
    return LittleEndian::u16(b.data() + offset);
}

} // namespace

// A datagram's bytes to the decoded message, the channel status blocks and the
// node's derived settings image.
class TestStatusDatagram : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void randomNodeIdsOutsideTheRangeAreDropped();
    void negativeSizeReadsNothing();
    void channelStatus_data();
    void channelStatus();
    void measurementSlot_data();
    void measurementSlot();
    void absentMeasurementsAreZero();
    void derivedImage_data();
    void derivedImage();
    void decodesAsNanopbDoes();
    void shapeTellsImageChanges_data();
    void shapeTellsImageChanges();
};

void TestStatusDatagram::decode_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");

    // A channel at field 4 holding a measurement at field 1, a state at field 10 and aux at field
    // 11; it is 41 bytes, which the truncation row below cuts into.
    const QByteArray channel =
        messageField(4, messageField(1, kMeas) + varintField(10, 0) + messageField(11, kAux));
    QTest::newRow("header only") << kHeader << true;
    QTest::newRow("encoded typical node") << encode(typicalNode(5)) << true;
    QTest::newRow("with a channel") << kHeader + channel << true;
    QTest::newRow("unknown field skipped") << kHeader + varintField(20, 1) << true;
    // Node ids 1 and 32 are the edges of the accepted range; 0 and 33 below sit just outside it.
    QTest::newRow("node id 1") << varintField(1, 1) + varintField(2, 2) + varintField(3, 1) << true;
    QTest::newRow("node id 32") << varintField(1, 1) + varintField(2, 2) + varintField(3, 32) << true;

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("no aux_a") << varintField(2, 2) + varintField(3, 5) << false;
    QTest::newRow("no aux_b") << varintField(1, 1) + varintField(3, 5) << false;
    QTest::newRow("no node_id") << varintField(1, 1) + varintField(2, 2) << false;
    QTest::newRow("node id 0") << varintField(1, 1) + varintField(2, 2) + varintField(3, 0) << false;
    QTest::newRow("node id 33") << varintField(1, 1) + varintField(2, 2) + varintField(3, 33) << false;
    // The largest uint32 must be refused, not wrapped into the range.
    QTest::newRow("node id 2^32-1") << varintField(1, 1) + varintField(2, 2) + varintField(3, 0xFFFFFFFFu)
                                    << false;
    QTest::newRow("channel without state") << kHeader + messageField(4, messageField(11, kAux)) << false;
    // Field 5 is also decoded as a channel, here missing its aux.
    QTest::newRow("channel without aux") << kHeader + messageField(5, varintField(10, 0)) << false;
    QTest::newRow("measurement without base_fs")
        << kHeader + messageField(4, messageField(1, kMeas.left(kMeas.size() - 5)) + varintField(10, 0) +
                                         messageField(11, kAux))
        << false;
    // Relays present but empty are refused, so a relays field must carry its bits.
    QTest::newRow("relays without bits") << kHeader + messageField(10, QByteArray()) << false;
    // The right tag with the wrong wire type is refused rather than skipped as unknown.
    QTest::newRow("node id as fixed32")
        << varintField(1, 1) + varintField(2, 2) + fixed32Field(3, 5) << false;
    QTest::newRow("relays as varint") << kHeader + varintField(10, 1) << false;
    // Cut at byte 26: the header takes bytes 0..5 and the measurement payload bytes 10..28, so the
    // cut lands inside the measurement.
    QTest::newRow("truncated inside a channel") << (kHeader + channel).left(kHeader.size() + 20) << false;
    // A lone byte with the continuation bit set and nothing after it.
    QTest::newRow("truncated varint") << kHeader + QByteArray(1, char(0x80)) << false;
    // A channel announcing 1000 bytes with none following.
    QTest::newRow("length beyond the end") << kHeader + varint(4 << 3 | 2) + varint(1000) << false;
    const QByteArray typical = encode(typicalNode(5));
    QTest::newRow("typical cut in half") << typical.left(typical.size() / 2) << false;
    // Lengths 65, 66, 67 and 106; with these fixed seeds each is expected to be refused.
    for (quint32 seed : {1u, 2u, 3u, 42u})
        QTest::addRow("random bytes %u", seed) << randomBytes(seed, 64 + int(seed)) << false;
}

void TestStatusDatagram::decode()
{
    QFETCH(QByteArray, datagram);
    NodeStatus msg;
    // Only the accept/reject result is compared; the decoded fields are not checked here.
    QTEST(StatusDatagram::decode(datagram.constData(), datagram.size(), msg), "accepted");
}

void TestStatusDatagram::randomNodeIdsOutsideTheRangeAreDropped()
{
    // Well-formed datagrams with random node ids, some followed by noise: only
    // ids 1..32 are ever accepted, and an accepted datagram names its own node.
    QRandomGenerator random(7);
    int accepted = 0, outOfRange = 0;
    for (int i = 0; i < 2000; ++i) {
        // One id in ten comes from the full 32-bit range, the rest from 0..69, where 32 of the 70
        // values are accepted.
        const quint32 id = i % 10 == 0 ? random.generate() : random.bounded(0u, 70u);
        QByteArray datagram = encode(typicalNode(1));
        datagram += varintField(3, id); // the last occurrence of a field wins
        // Odd iterations get up to 39 noise bytes, which may fail to decode for their own reasons,
        // so only clean even iterations count as refused for their id.
        if (i % 2)
            datagram += randomBytes(random.generate(), int(random.bounded(40u)));
        NodeStatus msg;
        if (StatusDatagram::decode(datagram.constData(), datagram.size(), msg)) {
            ++accepted;
            // Holds for every accepted datagram, noisy or not.
            QVERIFY2(msg.node_id >= 1 && msg.node_id <= 32, qPrintable(QString::number(msg.node_id)));
            if (i % 2 == 0) // noise may carry a node id of its own
                QCOMPARE(msg.node_id, id);
        } else if (i % 2 == 0) {
            ++outOfRange;
            // A clean datagram may only be refused because its id lies outside 1..32.
            QVERIFY2(id < 1 || id > 32, qPrintable(QString::number(id)));
        }
    }
    // Both outcomes were really exercised.
    QVERIFY(accepted > 100);
    QVERIFY(outOfRange > 100);
}

void TestStatusDatagram::negativeSizeReadsNothing()
{
    // A buffer with nothing after the datagram: under AddressSanitizer a decoder
    // that took -1 for a size would be caught reading past it.
    const QByteArray valid = encode(typicalNode(5));
    // Copied into a vector of the exact size, since a QByteArray keeps a terminating zero byte
    // after its data.
    const std::vector<char> exact(valid.begin(), valid.end());
    NodeStatus msg;
    QVERIFY(StatusDatagram::decode(exact.data(), qsizetype(exact.size()), msg));
    // A size of -1 must be refused; a nonzero size with a null pointer below must be too.
    QVERIFY(!StatusDatagram::decode(exact.data(), -1, msg));
    QVERIFY(!StatusDatagram::decode(nullptr, 10, msg));
}

void TestStatusDatagram::channelStatus_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("code");

    // States 0..3 map to codes 0, 65535, 1 and 2; any other state, negative or large, gets 65535
    // like state 1.
    QTest::newRow("0 valid data") << 0 << 0;
    QTest::newRow("1 no valid data") << 1 << 65535;
    QTest::newRow("2 short circuit") << 2 << 1;
    QTest::newRow("3 open circuit") << 3 << 2;
    QTest::newRow("-1 no valid data") << -1 << 65535;
    QTest::newRow("4") << 4 << 65535;
    QTest::newRow("int32 min") << std::numeric_limits<qint32>::min() << 65535;
}

void TestStatusDatagram::channelStatus()
{
    QFETCH(int, state);
    NodeStatus msg = node(1);
    ChannelStatus& ch = channel(msg, 0, state);
    const StatusDatagram::ChannelBlock block = StatusDatagram::channelBlock(ch);
    // The channel state is reported in the 16-bit word at Block::Status.
    QTEST(int(u16At(block, Block::Status)), "code");
}

void TestStatusDatagram::measurementSlot_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<float>("valueFs");
    QTest::addColumn<float>("baseFs");
    QTest::addColumn<quint32>("status");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("scaled");
    QTest::addColumn<int>("base");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 0.5 * 65535 = 32767.5 gives 32767 and 0.25 * 65535 = 16383.75 gives 16383, so the fraction
    // is dropped; status 0x0126 is split into conditions 0x26 and flags 0x01.
    QTest::newRow("value_fs 0.5") << 1u << 0.5f << 0.25f << 0x0126u << 1 << 32767 << 16383;
    QTest::newRow("full scale") << 16u << 1.0f << 0.0f << 0u << 16 << 65535 << 0;
    // Types above 16 give block type 0, yet the scaled values are still written; 0.1 * 65535 =
    // 6553.5 gives 6553 the same way.
    QTest::newRow("type 17 disabled") << 17u << 0.5f << 0.5f << 0u << 0 << 32767 << 32767;
    QTest::newRow("type 2^32-1 disabled") << 0xFFFFFFFFu << 0.1f << 0.1f << 0u << 0 << 6553 << 6553;
    // Only the low 16 bits of the status are kept: 0xABCD0115 gives conditions 0x15 and flags
    // 0x01.
    QTest::newRow("status above 16 bits") << 3u << 0.0f << 0.0f << 0xABCD0115u << 3 << 0 << 0;
    // Fractions above 1 clamp to 65535, and those below 0, including -inf, clamp to 0.
    QTest::newRow("above full scale clamped") << 2u << 1.5f << 7.0f << 0u << 2 << 65535 << 65535;
    QTest::newRow("negative clamped") << 2u << -0.5f << -inf << 0u << 2 << 0 << 0;
    // NaN gives 0 while +inf clamps to 65535.
    QTest::newRow("NaN and infinity") << 2u << nan << inf << 0u << 2 << 0 << 65535;
}

void TestStatusDatagram::measurementSlot()
{
    QFETCH(quint32, type);
    QFETCH(float, valueFs);
    QFETCH(float, baseFs);
    QFETCH(quint32, status);

    NodeStatus msg = node(1);
    ChannelStatus& ch = channel(msg, 1);
    MeasStatus& s = meas(ch, 6, type, valueFs, baseFs, status);
    // Set after meas() to a value unrelated to value_fs, so the raw float is shown to be copied as
    // it is, apart from the scaled fields.
    s.value = -123.456f;
    const StatusDatagram::ChannelBlock block = StatusDatagram::channelBlock(ch);
    // Slot 6 is checked so that a slot's position comes from Block::measOffset and not from slot
    // 0.
    const int at = Block::measOffset(6);
    QTEST(int(u16At(block, at + Block::MeasType)), "blockType");
    QCOMPARE(block[at + Block::MeasConditions], quint8(status));
    QCOMPARE(block[at + Block::MeasFlags], quint8(status >> 8));
    QCOMPARE(LittleEndian::f32(block.data() + at + Block::MeasValue), -123.456f);
    QTEST(int(u16At(block, at + Block::MeasScaledValue)), "scaled");
    QTEST(int(u16At(block, at + Block::MeasScaledBase)), "base");
}

void TestStatusDatagram::absentMeasurementsAreZero()
{
    NodeStatus msg = node(1);
    ChannelStatus& ch = channel(msg, 3, 0);
    meas(ch, 2, 5, 1.0f, 1.0f, 0xFFFF);
    const StatusDatagram::ChannelBlock block = StatusDatagram::channelBlock(ch);
    for (int m = 0; m < Block::MeasCount; ++m) {
        if (m == 2)
            continue;
        // The first 12 bytes of every other slot must stay zero.
        for (int b = 0; b < 12; ++b)
            QCOMPARE(block[Block::measOffset(m) + b], quint8(0));
    }
    // Reading the block back through ChState (channel 3) shows the zeroed slots are not taken for
    // measurements.
    const Dral_ICPMeasPoller::ChState state(3, block.data());
    QCOMPARE(state.measurements.size(), 1);
    QCOMPARE(state.measurements.first()->index, 2);
    // value_fs 1.0 scales to 65535.
    QCOMPARE(state.measurements.first()->scaledValue, quint16(65535));
}

void TestStatusDatagram::derivedImage_data()
{
    QTest::addColumn<NodeStatus>("msg");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("relayStatus");

    // Builds the expected image with the fixture's image() and writes the node id into the network
    // record; the type triples read as channel, slot and type, as the last row shows.
    auto expect = [](quint16 mask, std::initializer_list<MeasType> types, quint16 nodeId) {
        auto img = image(mask, types);
        LittleEndian::setU16(img->data() + NetworkRecord::Offset + NetworkRecord::NodeId, nodeId);
        return QByteArray(reinterpret_cast<const char*>(img->data()), t_dral_settings::Size);
    };

    // Without relays, all eight relay status bytes are 0.
    QTest::newRow("no channels, relays absent") << node(32) << expect(0, {}, 32) << QByteArray(8, 0);

    NodeStatus typical = typicalNode(5);
    // Mask 0x5 has bits 0 and 2 for channels 0 and 2.
    QTest::newRow("channels 0 and 2, relay bit 24")
        << typical << expect(0x5, {{0, 0, 1}, {0, 1, 2}, {2, 3, 5}}, 5)
        << QByteArray("\x03\0\0\0\0\0\0\0", 8);

    NodeStatus bit25 = node(1);
    // Enable bit 24 + r gives relay r status 3, so bit 25 sets byte 1.
    relays(bit25, 1u << 25);
    QTest::newRow("relay bit 25 only") << bit25 << expect(0, {}, 1) << QByteArray("\0\x03\0\0\0\0\0\0", 8);

    NodeStatus notEnabled = node(1);
    relays(notEnabled, 0x00FFFFFFu);
    // Bits below 24 never reach the relay status bytes.
    QTest::newRow("relay bits without enable bits") << notEnabled << expect(0, {}, 1) << QByteArray(8, 0);

    NodeStatus allRelays = node(2);
    relays(allRelays, 0xFF000000u);
    QTest::newRow("all relays enabled") << allRelays << expect(0, {}, 2) << QByteArray(8, 3);

    NodeStatus types = node(3);
    ChannelStatus& ch3 = channel(types, 3, -1);
    meas(ch3, 0, 17);
    meas(ch3, 7, 16);
    meas(channel(types, 1), 4, 0);
    // Mask 0xA (channels 1 and 3): a present channel sets its bit whatever its state or slots, and
    // slots with type 0 or 17 are left out, so only {3, 7, 16} remains.
    QTest::newRow("types above 16 become 0") << types << expect(0xA, {{3, 7, 16}}, 3) << QByteArray(8, 0);
}

void TestStatusDatagram::derivedImage()
{
    QFETCH(NodeStatus, msg);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, relayStatus);

    // Completes the expected image with the row's relay statuses, one byte per event record.
    for (int r = 0; r < EventRecord::Count; ++r)
        expected[EventRecord::at(r) + EventRecord::Status] = relayStatus[r];
    t_dral_settings got;
    got.bytes.fill(0xEE); // every byte is overwritten
    StatusDatagram::deriveImage(msg, got);
    // Compared byte by byte, so a failure names the first differing offset.
    for (int i = 0; i < t_dral_settings::Size; ++i) {
        if (got.bytes[i] != quint8(expected[i]))
            QFAIL(qPrintable(QStringLiteral("byte %1: %2, expected %3")
                                 .arg(i)
                                 .arg(got.bytes[i])
                                 .arg(quint8(expected[i]))));
    }
}

void TestStatusDatagram::decodesAsNanopbDoes()
{
    // Datagrams as encoded, hand-made ones no encoder writes, and all of them
    // damaged at random: the schema's own decoder and nanopb's pb_decode must
    // agree on every one, in the result and in every field.
    NodeStatus full = node(17);
    // Every channel and slot is filled; the type 1 + (k * 8 + m) % 16 runs through 1..16, for
    // example k = 1, m = 7 gives 16 and k = 2, m = 0 gives 1.
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        ChannelStatus& ch = channel(full, k, k == 2 ? -1 : 0);
        for (int m = 0; m < StatusProto::MeasCount; ++m)
            meas(ch, m, quint32(1 + (k * 8 + m) % 16), 0.1f * m, 0.05f * k, 0x115);
    }
    relays(full, 0xff0f00f0u);
    // A channel at field 5 with its measurement at field 3 and state -3, which as a uint64 varint
    // takes ten bytes.
    const QByteArray channel =
        messageField(5, messageField(3, kMeas) + varintField(10, quint64(-3)) + messageField(11, kAux));
    const QVector<QByteArray> bases = {
        encode(typicalNode(5)),
        encode(full),
        kHeader + channel,
        kHeader + channel + channel,                // a channel twice: merged
        kHeader + channel + messageField(5, kMeas), // the second lacks its required fields
        kHeader + varintField(20, 1) + fixed32Field(21, 7) + messageField(22, kAux), // unknown fields
        kHeader + varintField(3, quint64(1) << 33),                                  // too large for uint32
        kHeader + fixed32Field(3, 5),                                                // wrong wire type
        kHeader + messageField(10, fixed32Field(1, 0x01000000)) + messageField(10, QByteArray()),
        encode(full) + encode(typicalNode(3)), // two messages back to back
    };
    // A fixed seed keeps the mutated datagrams the same on every run.
    QRandomGenerator random(20240517);
    int accepted = 0;
    int cases = 0;
    // Returns false on disagreement so the caller's QVERIFY2 can print the failing datagram in
    // hex; accepted counts datagrams both decoders took.
    const auto check = [&](const QByteArray& d) {
        NodeStatus fast;
        NodeStatus reference;
        const bool fastOk = StatusProto::decode(d.constData(), std::size_t(d.size()), fast);
        const bool referenceOk =
            StatusProto::decodeByDescriptors(d.constData(), std::size_t(d.size()), reference);
        ++cases;
        // Fields are compared only when both decoders accept.
        if (fastOk != referenceOk || (fastOk && !StatusProto::sameContent(fast, reference)))
            return false;
        accepted += fastOk ? 1 : 0;
        return true;
    };
    for (const QByteArray& base : bases) {
        QVERIFY2(check(base), base.toHex().constData());
        for (int n = 0; n < 1500; ++n) {
            QByteArray d = base;
            // One of five mutations is picked with equal chance.
            switch (random.bounded(5)) {
            case 0: // a byte changed
                d[int(random.bounded(d.size()))] = char(random.bounded(256));
                break;
            case 1: // cut short
                d.truncate(int(random.bounded(d.size())));
                break;
            case 2: // bytes put in
                d.insert(int(random.bounded(d.size() + 1)),
                         randomBytes(random.generate(), 1 + random.bounded(4)));
                break;
            case 3: // a bit flipped in each of a few bytes
                for (int f = 0; f < 3; ++f) {
                    const int at = int(random.bounded(d.size()));
                    d[at] = char(d.at(at) ^ (1 << random.bounded(8)));
                }
                break;
            default: // a piece of another datagram put in
                // The first 8 bytes of a randomly chosen base.
                d.insert(int(random.bounded(d.size() + 1)), bases[int(random.bounded(bases.size()))].left(8));
                break;
            }
            QVERIFY2(check(d), d.toHex().constData());
        }
    }
    // Pure noise of 0..63 bytes; an empty datagram is possible.
    for (int n = 0; n < 2000; ++n) {
        const QByteArray d = randomBytes(random.generate(), int(random.bounded(64)));
        QVERIFY2(check(d), d.toHex().constData());
    }
    // Enough of both outcomes for the agreement to mean something.
    QVERIFY2(accepted > cases / 10 && accepted < cases * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 accepted").arg(accepted).arg(cases)));
}

void TestStatusDatagram::shapeTellsImageChanges_data()
{
    QTest::addColumn<NodeStatus>("a");
    QTest::addColumn<NodeStatus>("b");

    const NodeStatus base = typicalNode(5);
    // Values, status bits, channel states and relay bits below 24 do not reach the image, so the
    // shapes must stay equal.
    NodeStatus value = base;
    value.channel_1.meas_1.value = 99.0f;
    value.channel_1.meas_1.status = 0x15;
    value.channel_1.state = 3;
    value.relays.bits |= 0x00ffffffu;
    QTest::newRow("values, states, relay bits below 24") << base << value;
    NodeStatus type = base;
    type.channel_1.meas_2.type = 3;
    QTest::newRow("a measurement's type") << base << type;
    NodeStatus type17 = base;
    type17.channel_1.meas_2.type = 17;
    NodeStatus type0 = base;
    type0.channel_1.meas_2.type = 0;
    // Types 17 and 0 both leave the slot out of the image, so these two shapes must match.
    QTest::newRow("type 17 and type 0: both not in use") << type17 << type0;
    NodeStatus dropped = base;
    StatusProto::clearChannel(dropped, 2);
    QTest::newRow("a channel dropped") << base << dropped;
    NodeStatus noMeas = base;
    noMeas.channel_3.has_meas_4 = false;
    QTest::newRow("a measurement dropped") << base << noMeas;
    NodeStatus relay = base;
    relay.relays.bits |= 1u << 30;
    QTest::newRow("a relay enabled") << base << relay;
    NodeStatus noRelays = base;
    noRelays.has_relays = false;
    NodeStatus zeroRelays = base;
    zeroRelays.relays.bits = 0;
    // No relays and relays with no bits set give the same image.
    QTest::newRow("no relays and none enabled") << noRelays << zeroRelays;
    // The node id is written into the image, so another node must differ.
    QTest::newRow("another node") << base << typicalNode(6);
}

void TestStatusDatagram::shapeTellsImageChanges()
{
    QFETCH(NodeStatus, a);
    QFETCH(NodeStatus, b);
    t_dral_settings imageA;
    t_dral_settings imageB;
    StatusDatagram::deriveImage(a, imageA);
    StatusDatagram::deriveImage(b, imageB);
    // Equal shapes exactly when the images are equal.
    QCOMPARE(StatusDatagram::shapeOf(a) == StatusDatagram::shapeOf(b), imageA.bytes == imageB.bytes);
}

// Appless: no application object is created, since none of these tests uses an event loop.
QTEST_APPLESS_MAIN(TestStatusDatagram)
#include "tst_statusdatagram.moc"
