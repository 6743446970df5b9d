/*
 * Converts a WriteRecord to and from the JSON object that the write history stores, one per line.
 * toJson() starts from rest, the members this code does not name, and sets the known ones over it.
 * fromJson() reads the known members back and copies every other member into rest, so members from
 * a newer version survive a round trip. Disk images are recorded as a CRC-32 and a SHA-256 hex
 * digest, both computed by imageOf().
 */
#include "writerecord.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <zlib.h>

namespace {

// The names fromJson() keeps out of rest: every member toJson() writes, plus "v" and "prev", which
// WriteHistory::append() sets.
const QStringList Known = {"time",   "user",   "host",     "program",   "version", "module", "type",
                           "device", "node",   "firmware", "operation", "before",  "after",  "changes",
                           "source", "reason", "outcome",  "v",         "prev"};

// An image with no SHA-256 is written as an empty object. The CRC becomes eight uppercase hex
// digits, so 0x1a2b is written "00001A2B".
QJsonObject image(const WriteRecord::Image& i)
{
    if (i.sha256.isEmpty())
        return {};
    return {{"crc32", QStringLiteral("%1").arg(i.crc32, 8, 16, QLatin1Char('0')).toUpper()},
            {"sha256", QString::fromLatin1(i.sha256)}};
}

// A missing or empty object reads back as CRC 0 and an empty SHA-256, the same Image that was
// written as {}.
WriteRecord::Image image(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    WriteRecord::Image i;
    i.crc32 = o.value("crc32").toString().toUInt(nullptr, 16);
    i.sha256 = o.value("sha256").toString().toLatin1();
    return i;
}

} // namespace

WriteRecord::Image WriteRecord::imageOf(const QByteArray& bytes)
{
    Image i;
    i.crc32 = quint32(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
    i.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return i;
}

QJsonObject WriteRecord::toJson() const
{
    // Starting from rest lets each known member overwrite any copy of the same name that rest
    // holds.
    QJsonObject o = rest;
    // The time is converted to UTC before formatting, with milliseconds, and fromJson() parses the
    // same format back.
    o.insert("time", time.toUTC().toString(Qt::ISODateWithMs));
    o.insert("user", user);
    o.insert("host", host);
    o.insert("program", program);
    o.insert("version", version);
    o.insert("module", module);
    o.insert("type", moduleType);
    o.insert("device", deviceName);
    o.insert("node", nodeId);
    o.insert("firmware", firmware);
    o.insert("operation", operation);
    o.insert("before", image(before));
    o.insert("after", image(after));
    QJsonArray list;
    for (const Change& c : changes)
        list.append(QJsonObject{{"key", c.key}, {"old", c.before}, {"new", c.after}});
    o.insert("changes", list);
    // Without a source file, "source" is plain text. fromJson() reads the file and hash only when
    // "source" is an object, so this case leaves both empty.
    if (sourceFile.isEmpty())
        o.insert("source", QStringLiteral("edited in the window"));
    else
        o.insert("source", QJsonObject{{"file", sourceFile}, {"sha256", QString::fromLatin1(sourceSha256)}});
    // An empty reason is left out, and fromJson() reads an absent reason back as empty.
    if (!reason.isEmpty())
        o.insert("reason", reason);
    o.insert("outcome", outcome);
    return o;
}

WriteRecord WriteRecord::fromJson(const QJsonObject& o)
{
    WriteRecord r;
    r.time = QDateTime::fromString(o.value("time").toString(), Qt::ISODateWithMs);
    r.user = o.value("user").toString();
    r.host = o.value("host").toString();
    r.program = o.value("program").toString();
    r.version = o.value("version").toString();
    r.module = o.value("module").toString();
    r.moduleType = o.value("type").toString();
    r.deviceName = o.value("device").toString();
    // toInt() gives 0 for a node that is absent or not a number.
    r.nodeId = o.value("node").toInt();
    r.firmware = o.value("firmware").toString();
    r.operation = o.value("operation").toString();
    r.before = image(o.value("before"));
    r.after = image(o.value("after"));
    for (const QJsonValue& v : o.value("changes").toArray()) {
        const QJsonObject c = v.toObject();
        r.changes.append({c.value("key").toString(), c.value("old").toString(), c.value("new").toString()});
    }
    const QJsonValue source = o.value("source");
    if (source.isObject()) {
        r.sourceFile = source.toObject().value("file").toString();
        r.sourceSha256 = source.toObject().value("sha256").toString().toLatin1();
    }
    r.reason = o.value("reason").toString();
    r.outcome = o.value("outcome").toString();
    // Every member not in Known goes into rest, including any a newer version adds, so toJson()
    // writes it back out unchanged.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!Known.contains(it.key()))
            r.rest.insert(it.key(), it.value());
    return r;
}
