/*
 * Converts between the plain Metric and Payload structs and the nanopb structs generated from the
 * Sparkplug B schema. encode() gives nanopb a callback that converts each Metric with toPb and
 * writes it as a submessage. It encodes twice, first into a sizing stream to learn the length and
 * then into a buffer of exactly that size. decode() registers decodeMetric, which nanopb calls
 * once per metric and which appends each one through fromPb. A name, string or unit that does not
 * fit its fixed-size array fails the whole encode instead of being cut.
 */
#include "sparkplugproto.h"

#include "sparkplug_b.pb.h"

#include <pb_decode.h>
#include <pb_encode.h>

#include <cstring>

namespace SparkplugProto {

namespace {

// Sizes of the fixed char arrays in the generated structs, the terminating zero included.
constexpr std::size_t NameCapacity = sizeof(spb_Payload_Metric::name);
constexpr std::size_t TextCapacity = sizeof(spb_Payload_Metric{}.value.string_value);
constexpr std::size_t KeyCapacity = sizeof(spb_Payload_PropertySet{}.keys[0]);
constexpr std::size_t UnitCapacity = sizeof(spb_Payload_PropertyValue{}.value.string_value);
const char* const EngUnitKey = "engUnit";
const char* const QualityKey = "Quality";

// Copies src with a terminating zero only if it fits; src.size() == capacity is refused because
// the zero needs a byte, so with capacity 8 at most 7 bytes go in.
bool copyText(char* dst, std::size_t capacity, const QByteArray& src)
{
    if (std::size_t(src.size()) >= capacity)
        return false;
    std::memcpy(dst, src.constData(), std::size_t(src.size()));
    dst[src.size()] = '\0';
    return true;
}

bool toPb(const Metric& m, spb_Payload_Metric& pb)
{
    // Starts from the zero struct so nothing of the previous metric survives, since encodeMetrics
    // reuses pb for every metric.
    pb = spb_Payload_Metric_init_zero;
    pb.has_name = true;
    if (!copyText(pb.name, NameCapacity, m.name))
        return false;
    pb.has_timestamp = true;
    pb.timestamp = m.timestamp;
    pb.has_datatype = true;
    pb.datatype = m.type;
    if (m.isHistorical) {
        pb.has_is_historical = true;
        pb.is_historical = true;
    }
    // Properties are written only when present: a non-empty unit, or a quality of 0 or more; -1
    // means none, so QualityBad (0) is still written.
    if (!m.engUnit.isEmpty() || m.quality >= 0) {
        pb.has_properties = true;
        spb_Payload_PropertySet& set = pb.properties;
        if (!m.engUnit.isEmpty()) {
            spb_Payload_PropertyValue& v = set.values[set.values_count++];
            copyText(set.keys[set.keys_count++], KeyCapacity, EngUnitKey);
            v.has_type = true;
            v.type = String;
            v.which_value = spb_Payload_PropertyValue_string_value_tag;
            if (!copyText(v.value.string_value, UnitCapacity, m.engUnit))
                return false;
        }
        if (m.quality >= 0) {
            spb_Payload_PropertyValue& v = set.values[set.values_count++];
            copyText(set.keys[set.keys_count++], KeyCapacity, QualityKey);
            v.has_type = true;
            v.type = Int32;
            v.which_value = spb_Payload_PropertyValue_int_value_tag;
            // Quality is an Int32 property stored in the unsigned int_value field, and fromPb
            // reads it back with int().
            v.value.int_value = quint32(m.quality);
        }
    }
    // A null metric keeps its datatype but carries no value field, which is how ofTriState sends
    // an undetermined state.
    if (m.isNull) {
        pb.has_is_null = true;
        pb.is_null = true;
        return true;
    }
    switch (m.type) {
    case Int64:
        pb.which_value = spb_Payload_Metric_long_value_tag;
        pb.value.long_value = m.integer;
        return true;
    case UInt16: // Sparkplug carries all integers up to 32 bits in int_value
    case UInt32:
        pb.which_value = spb_Payload_Metric_int_value_tag;
        pb.value.int_value = quint32(m.integer);
        return true;
    case Float:
        pb.which_value = spb_Payload_Metric_float_value_tag;
        pb.value.float_value = m.real;
        return true;
    case Boolean:
        pb.which_value = spb_Payload_Metric_boolean_value_tag;
        pb.value.boolean_value = m.boolean;
        return true;
    case String:
        pb.which_value = spb_Payload_Metric_string_value_tag;
        return copyText(pb.value.string_value, TextCapacity, m.text);
    // Any type not listed here fails the metric and with it the whole payload.
    default:
        return false;
    }
}

Metric fromPb(const spb_Payload_Metric& pb)
{
    Metric m;
    m.name = QByteArray(pb.name);
    // A missing datatype reads as 0, which matches no DataType code.
    m.type = pb.has_datatype ? pb.datatype : 0;
    m.alias = pb.has_alias ? pb.alias : 0;
    m.timestamp = pb.timestamp;
    m.isNull = pb.has_is_null && pb.is_null;
    m.isHistorical = pb.has_is_historical && pb.is_historical;
    if (pb.has_properties) {
        const spb_Payload_PropertySet& set = pb.properties;
        // Keys and values pair by index, a surplus on either side is ignored, and keys other than
        // engUnit and Quality are skipped.
        for (pb_size_t i = 0; i < set.keys_count && i < set.values_count; ++i) {
            const spb_Payload_PropertyValue& v = set.values[i];
            if (qstrcmp(set.keys[i], EngUnitKey) == 0 &&
                v.which_value == spb_Payload_PropertyValue_string_value_tag)
                m.engUnit = QByteArray(v.value.string_value);
            else if (qstrcmp(set.keys[i], QualityKey) == 0 &&
                     v.which_value == spb_Payload_PropertyValue_int_value_tag)
                m.quality = int(v.value.int_value);
        }
    }
    // carried records which value field arrived, whatever the declared datatype says; a metric
    // with none keeps NoValue.
    switch (pb.which_value) {
    case spb_Payload_Metric_long_value_tag:
        m.carried = Metric::IntegerValue;
        m.integer = pb.value.long_value;
        break;
    case spb_Payload_Metric_int_value_tag:
        m.carried = Metric::IntegerValue;
        m.integer = pb.value.int_value;
        break;
    case spb_Payload_Metric_float_value_tag:
        m.carried = Metric::RealValue;
        m.real = pb.value.float_value;
        break;
    case spb_Payload_Metric_boolean_value_tag:
        m.carried = Metric::BooleanValue;
        m.boolean = pb.value.boolean_value;
        break;
    case spb_Payload_Metric_string_value_tag:
        m.carried = Metric::TextValue;
        m.text = QByteArray(pb.value.string_value);
        break;
    default:
        break;
    }
    return m;
}

bool encodeMetrics(pb_ostream_t* stream, const pb_field_t* field, void* const* arg)
{
    // nanopb calls this once for the repeated metrics field, and a callback field writes the tag
    // before each of its items itself.
    const auto* metrics = static_cast<const QVector<Metric>*>(*arg);
    // One struct serves every metric, because toPb clears it each time.
    spb_Payload_Metric pb;
    for (const Metric& m : *metrics) {
        if (!toPb(m, pb))
            return false;
        if (!pb_encode_tag_for_field(stream, field) ||
            !pb_encode_submessage(stream, spb_Payload_Metric_fields, &pb))
            return false;
    }
    return true;
}

// nanopb calls this once per metric submessage, and a failure here fails decode() as a whole.
bool decodeMetric(pb_istream_t* stream, const pb_field_t*, void** arg)
{
    auto* metrics = static_cast<QVector<Metric>*>(*arg);
    spb_Payload_Metric pb = spb_Payload_Metric_init_zero;
    if (!pb_decode(stream, spb_Payload_Metric_fields, &pb))
        return false;
    metrics->append(fromPb(pb));
    return true;
}

} // namespace

Metric Metric::ofBool(const QByteArray& name, quint64 ts, bool v)
{
    Metric m;
    m.name = name;
    m.type = Boolean;
    m.timestamp = ts;
    m.boolean = v;
    return m;
}

Metric Metric::ofTriState(const QByteArray& name, quint64 ts, int v)
{
    // -1 gives a null Boolean, 0 gives false, and any positive value gives true.
    Metric m = ofBool(name, ts, v > 0);
    m.isNull = v < 0;
    return m;
}

Metric Metric::ofInt(const QByteArray& name, quint32 type, quint64 ts, quint64 v)
{
    Metric m;
    m.name = name;
    m.type = type;
    m.timestamp = ts;
    m.integer = v;
    return m;
}

Metric Metric::ofFloat(const QByteArray& name, quint64 ts, float v)
{
    Metric m;
    m.name = name;
    m.type = Float;
    m.timestamp = ts;
    m.real = v;
    return m;
}

Metric Metric::ofString(const QByteArray& name, quint64 ts, const QByteArray& v)
{
    Metric m;
    m.name = name;
    m.type = String;
    m.timestamp = ts;
    m.text = v;
    return m;
}

QByteArray encode(const Payload& payload)
{
    spb_Payload pb = spb_Payload_init_zero;
    pb.has_timestamp = true;
    pb.timestamp = payload.timestamp;
    // seq is written only when hasSeq is set, so an NDEATH goes out without one.
    pb.has_seq = payload.hasSeq;
    pb.seq = payload.seq;
    pb.metrics.funcs.encode = &encodeMetrics;
    // encodeMetrics only reads the vector; the cast fits nanopb's non-const arg pointer.
    pb.metrics.arg = const_cast<QVector<Metric>*>(&payload.metrics);

    pb_ostream_t sizing = PB_OSTREAM_SIZING;
    if (!pb_encode(&sizing, spb_Payload_fields, &pb))
        return QByteArray();
    // The second pass writes into a buffer of exactly the length the first pass measured.
    QByteArray out(int(sizing.bytes_written), Qt::Uninitialized);
    pb_ostream_t stream =
        pb_ostream_from_buffer(reinterpret_cast<pb_byte_t*>(out.data()), std::size_t(out.size()));
    if (!pb_encode(&stream, spb_Payload_fields, &pb))
        return QByteArray();
    return out;
}

bool decode(const QByteArray& bytes, Payload& payload)
{
    // Reset first, so after a failed decode the payload may still hold the metrics decoded before
    // the error.
    payload = Payload();
    spb_Payload pb = spb_Payload_init_zero;
    pb.metrics.funcs.decode = &decodeMetric;
    pb.metrics.arg = &payload.metrics;
    pb_istream_t stream = pb_istream_from_buffer(reinterpret_cast<const pb_byte_t*>(bytes.constData()),
                                                 std::size_t(bytes.size()));
    if (!pb_decode(&stream, spb_Payload_fields, &pb))
        return false;
    // A payload without a timestamp gives 0, because pb starts zeroed.
    payload.timestamp = pb.timestamp;
    payload.hasSeq = pb.has_seq;
    payload.seq = pb.seq;
    return true;
}

} // namespace SparkplugProto
