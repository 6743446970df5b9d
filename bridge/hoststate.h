#pragma once

#include <QByteArray>
#include <QString>

// The STATE message of a Sparkplug 3.0 primary host application, retained on
// spBv1.0/STATE/{host}: {"online":true,"timestamp":1700000000000}. The
// timestamp orders them: the death the broker sends for a host carries the
// timestamp of the birth it belongs to.
struct HostState
{
    bool online = false;
    qint64 timestamp = 0; // ms since the epoch, as the host set it

    // False, with the reason, when the payload is not such a message.
    static bool parse(const QByteArray& payload, HostState& state, QString& why);
};
