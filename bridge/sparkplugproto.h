#pragma once

#include <QByteArray>
#include <QVector>

// Sparkplug B payloads as plain structs, and the only place that calls nanopb
// on the Sparkplug schema.
namespace SparkplugProto {

// Metric data type codes of the Sparkplug B payload.
enum DataType : quint32 {
    Int32 = 3,
    Int64 = 4,
    UInt16 = 6,
    UInt32 = 7,
    Float = 9,
    Boolean = 11,
    String = 12,
};

struct Metric
{
    QByteArray name;
    quint32 type = Boolean;
    quint64 timestamp = 0; // ms since the epoch
    bool isNull = false;
    bool isHistorical = false; // a past state, sent after the births that carry the present one
    // Which value field a decoded metric carried; type is 0 when it had none.
    enum Carried : quint8 { NoValue, IntegerValue, RealValue, BooleanValue, TextValue };
    Carried carried = NoValue;
    quint64 alias = 0;
    // Properties a host shows beside the value: the engineering unit
    // ("engUnit", empty: none) and the data quality ("Quality", -1: none).
    QByteArray engUnit;
    int quality = -1;
    // The one member matching `type` carries the value.
    quint64 integer = 0;
    float real = 0;
    bool boolean = false;
    QByteArray text;

    static Metric ofBool(const QByteArray& name, quint64 ts, bool v);
    // -1 is undetermined: a null Boolean.
    static Metric ofTriState(const QByteArray& name, quint64 ts, int v);
    static Metric ofInt(const QByteArray& name, quint32 type, quint64 ts, quint64 v);
    static Metric ofFloat(const QByteArray& name, quint64 ts, float v);
    static Metric ofString(const QByteArray& name, quint64 ts, const QByteArray& v);
};

// OPC-style quality codes of the "Quality" property.
constexpr int QualityGood = 192;
constexpr int QualityBad = 0;

struct Payload
{
    quint64 timestamp = 0;
    bool hasSeq = false;
    quint64 seq = 0;
    QVector<Metric> metrics;
};

// Empty when the payload cannot be encoded.
QByteArray encode(const Payload& payload);
bool decode(const QByteArray& bytes, Payload& payload);

} // namespace SparkplugProto
