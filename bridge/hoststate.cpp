/*
 * Checks a primary host's STATE payload: a JSON object with a Boolean "online" and a non-negative
 * whole-number "timestamp"; state is written only when both pass.
 */
#include "hoststate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

bool HostState::parse(const QByteArray& payload, HostState& state, QString& why)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        why = QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject o = doc.object();
    const QJsonValue online = o.value(QLatin1String("online"));
    if (!online.isBool()) {
        why = QStringLiteral("no Boolean \"online\"");
        return false;
    }
    const QJsonValue timestamp = o.value(QLatin1String("timestamp"));
    const double ms = timestamp.toDouble(-1);
    // Whole milliseconds that a double holds exactly.
    if (!timestamp.isDouble() || ms < 0 || ms > 9007199254740992.0 || std::floor(ms) != ms) {
        why = QStringLiteral("no \"timestamp\" in milliseconds");
        return false;
    }
    state.online = online.toBool();
    state.timestamp = qint64(ms);
    return true;
}
