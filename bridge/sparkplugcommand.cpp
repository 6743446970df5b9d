/*
 * Decodes an NCMD payload and sorts each metric: a named Boolean true on the Rebirth metric sets
 * rebirth, and anything else adds one line to ignored. A payload that does not decode yields a
 * single ignored entry and nothing else.
 */
#include "sparkplugcommand.h"

#include "sparkplugproto.h"

namespace SparkplugCommand {

namespace {

// Names come from whoever can publish to the topic: printable in the log only.
QString printable(const QByteArray& name)
{
    QString text = QString::fromUtf8(name);
    for (QChar& c : text)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return text;
}

} // namespace

Reading read(const QByteArray& payload)
{
    Reading reading;
    SparkplugProto::Payload p;
    if (!SparkplugProto::decode(payload, p)) {
        reading.ignored.append(QStringLiteral("an undecodable command of %1 bytes").arg(payload.size()));
        return reading;
    }
    if (p.metrics.isEmpty())
        reading.ignored.append(QStringLiteral("a command without metrics"));
    // Each metric is judged on its own, so one payload can both request a rebirth and list ignored
    // parts, and several true Rebirth metrics still give one request.
    for (const SparkplugProto::Metric& m : p.metrics) {
        if (m.name.isEmpty()) {
            // The bridge declares no aliases, so none can name one of its metrics.
            reading.ignored.append(QStringLiteral("a command metric without a name (alias %1)").arg(m.alias));
        } else if (m.name != RebirthMetric) {
            reading.ignored.append(QStringLiteral("the command metric \"%1\": only %2 is taken")
                                       .arg(printable(m.name), QLatin1String(RebirthMetric)));
        } else if (m.carried != SparkplugProto::Metric::BooleanValue ||
                   (m.type != 0 && m.type != SparkplugProto::Boolean) || m.isNull) {
            reading.ignored.append(
                QStringLiteral("%1 without a Boolean value").arg(QLatin1String(RebirthMetric)));
        } else if (!m.boolean) {
            reading.ignored.append(QStringLiteral("%1 = false").arg(QLatin1String(RebirthMetric)));
        } else {
            reading.rebirth = true;
        }
    }
    return reading;
}

} // namespace SparkplugCommand
