/*
 * Registers the status-datagram options on a QCommandLineParser and turns their values into a
 * StatusSender::Config. add() runs before the parser processes the command line, and read() after.
 * read() checks the options one after another and stops at the first malformed one, with a message
 * naming it and the fields already set left in place. readFaults() runs last and appends the
 * repeatable fault options to the config's fault lists. parseNodes() expands comma-separated ids
 * and ranges.
 */
#include "statussenderoptions.h"

#include <QCommandLineParser>

namespace {

const char kNodes[] = "status-nodes";
const char kRate[] = "status-rate";
const char kAddress[] = "status-address";
const char kPort[] = "status-port";
const char kLayout[] = "status-layout";
const char kDropChannel[] = "drop-channel";
const char kChangeType[] = "change-type";
const char kBadState[] = "bad-state";
const char kStopNode[] = "stop-node";
const char kGarbage[] = "garbage";
const char kFaultsAfter[] = "faults-after";
// 86400 * 1000 = 86,400,000 ms, well inside int's 2,147,483,647.
constexpr double MaxFaultsAfterS = 86400; // a day: far beyond any test, and milliseconds fit an int

bool fail(QString& error, const QString& text)
{
    error = text;
    return false;
}

// "a:b:c" with exactly `count` integers.
bool parseInts(const QString& text, int count, QVector<int>& out)
{
    // An empty part, as in "1::2", fails toInt and rejects the text; after a failure out may hold
    // partial values.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != count)
        return false;
    out.clear();
    for (const QString& part : parts) {
        bool ok = false;
        out.append(part.toInt(&ok));
        if (!ok)
            return false;
    }
    return true;
}

// Each option may repeat and is checked for shape only. A node or channel that matches nothing is
// simply never applied by the model. Only a negative type code is refused, as it would wrap in
// quint32.
bool readFaults(const QCommandLineParser& parser, SimStatusModel::Faults& faults, QString& error)
{
    QVector<int> v;
    for (const QString& text : parser.values(kDropChannel)) {
        if (!parseInts(text, 2, v))
            return fail(error, QStringLiteral("bad --drop-channel %1 (NODE:CHANNEL)").arg(text));
        faults.droppedChannels.append(qMakePair(v[0], v[1]));
    }
    for (const QString& text : parser.values(kChangeType)) {
        if (!parseInts(text, 4, v) || v[3] < 0)
            return fail(error, QStringLiteral("bad --change-type %1 (NODE:CHANNEL:MEAS:TYPE)").arg(text));
        faults.typeChanges.append({v[0], v[1], v[2], quint32(v[3])});
    }
    for (const QString& text : parser.values(kBadState)) {
        if (!parseInts(text, 3, v))
            return fail(error, QStringLiteral("bad --bad-state %1 (NODE:CHANNEL:STATE)").arg(text));
        faults.badStates.append({v[0], v[1], v[2]});
    }
    for (const QString& text : parser.values(kStopNode)) {
        if (!parseInts(text, 1, v))
            return fail(error, QStringLiteral("bad --stop-node %1").arg(text));
        faults.stoppedNodes.append(v[0]);
    }
    return true;
}

} // namespace

namespace StatusSenderOptions {

void add(QCommandLineParser& parser)
{
    parser.addOptions({
        {kNodes, "Send status datagrams for these node ids, e.g. 1,2,3 or 1-32.", "ids"},
        {kRate, "Status datagrams per node and second.", "n", "10"},
        {kAddress, "Address the status datagrams go to.", "ip", "127.0.0.1"},
        {kPort, "UDP port the status datagrams go to.", "port", "49153"},
        {kLayout,
         "mixed: nodes differ in channels and measurements; full: four channels of eight; plant: as mixed, "
         "mostly calm, with an alert, a danger now and then, a channel fault and a node falling silent.",
         "layout", "mixed"},
        {kDropChannel, "Leave out channel CHANNEL (1..4) of node NODE.", "NODE:CHANNEL"},
        {kChangeType, "Send measurement MEAS (1..8) of a channel with type code TYPE.",
         "NODE:CHANNEL:MEAS:TYPE"},
        {kBadState, "Send channel state STATE (e.g. 1 or 7) for a channel.", "NODE:CHANNEL:STATE"},
        {kStopNode, "Stop sending for node NODE.", "NODE"},
        {kGarbage, "After every tick also send random bytes, a truncated datagram and node ids 0 and 33."},
        {kFaultsAfter, "Apply the faults above only after this many seconds.", "s", "0"},
    });
}

bool parseNodes(const QString& text, QVector<int>& nodes)
{
    nodes.clear();
    // Empty items from doubled commas are skipped, but a text with no ids returns false. "5-8"
    // yields 5, 6, 7, 8.
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = item.split(QLatin1Char('-'));
        bool okFrom = false;
        const int from = range.first().toInt(&okFrom);
        bool okTo = okFrom;
        int to = from;
        if (range.size() == 2)
            to = range.last().toInt(&okTo);
        // "-3" splits into an empty start and fails; "1-2-3" and the reversed "8-5" fail too.
        if (range.size() > 2 || !okFrom || !okTo || from < 0 || to > 255 || from > to)
            return false;
        for (int n = from; n <= to; ++n)
            nodes.append(n);
    }
    return !nodes.isEmpty();
}

bool read(const QCommandLineParser& parser, StatusSender::Config& config, QString& error)
{
    // Without the option, config.nodes stays as passed in.
    if (parser.isSet(kNodes) && !parseNodes(parser.value(kNodes), config.nodes))
        return fail(error, QStringLiteral("bad --status-nodes %1").arg(parser.value(kNodes)));
    bool ok = false;
    // The remaining options have defaults in add(), so their values are always present and always
    // checked.
    config.rate = parser.value(kRate).toDouble(&ok);
    // Written so that NaN fails too: every comparison with it is false.
    if (!ok || !(config.rate > 0 && config.rate <= 1000))
        return fail(error, QStringLiteral("bad --status-rate"));
    if (!config.address.setAddress(parser.value(kAddress)))
        return fail(error, QStringLiteral("bad --status-address"));
    const uint port = parser.value(kPort).toUInt(&ok);
    // toUInt rejects negative text; 0 is refused as well.
    if (!ok || port == 0 || port > 65535)
        return fail(error, QStringLiteral("bad --status-port"));
    config.port = quint16(port);
    const QString layout = parser.value(kLayout);
    if (layout != QLatin1String("mixed") && layout != QLatin1String("full") &&
        layout != QLatin1String("plant"))
        return fail(error, QStringLiteral("bad --status-layout"));
    config.layout = layout == QLatin1String("full")    ? SimStatusModel::Layout::Full
                    : layout == QLatin1String("plant") ? SimStatusModel::Layout::Plant
                                                       : SimStatusModel::Layout::Mixed;
    const double after = parser.value(kFaultsAfter).toDouble(&ok);
    if (!ok || !(after >= 0 && after <= MaxFaultsAfterS))
        return fail(error, QStringLiteral("bad --faults-after"));
    // Fractions are kept: 1.5 s gives 1500 ms, and int() truncates 0.0015 s to 1 ms.
    config.faultsAfterMs = int(after * 1000);
    config.garbage = parser.isSet(kGarbage);
    return readFaults(parser, config.faults, error);
}

} // namespace StatusSenderOptions
