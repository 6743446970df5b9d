#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>
#include <QtGlobal>

// One recorded change of state: when, which node and which part of it, the
// state before and after, and the measured value at that moment.
struct JournalEntry
{
    enum Kind {
        Node,    // states: 0 silent, 1 sending
        Channel, // channel state code of the datagram
        Failure, // measurement conditions: 0 false, 1 true, -1 undetermined
        Alert,
        Danger,
        RelayEnabled, // relay bits: 0 clear, 1 set
        RelayFault,
        RelayPhysical,
        RelayLogic,
        Acknowledge, // old state: the alarms acknowledged; user: who
        Session,     // the journal itself: SessionStates
        KindCount
    };
    enum SessionState { Closed = 0, Running = 1, EndedUnclosed = 2 };
    // The old state of something first seen.
    static constexpr int Unknown = -1000;

    qint64 timeMs = 0; // since the epoch, UTC
    int node = 0;      // node id 1..32, 0 for the journal itself
    Kind kind = Node;
    int channel = -1; // 0..3, or -1
    int item = -1;    // measurement 0..7 or relay 0..7, or -1
    int oldState = Unknown;
    int newState = Unknown;
    double value = qQNaN(); // the measurement's value, NaN when there is none
    int type = 0;           // the measurement's type code, whose unit the value has
    QString user;           // who acknowledged
    QString places;         // what was acknowledged: "1/1 2/3"

    bool operator==(const JournalEntry& o) const
    {
        return timeMs == o.timeMs && node == o.node && kind == o.kind && channel == o.channel &&
               item == o.item && oldState == o.oldState && newState == o.newState && type == o.type &&
               user == o.user && places == o.places &&
               (value == o.value || (qIsNaN(value) && qIsNaN(o.value)));
    }

    // Stable English words, as exported.
    static QString kindName(Kind kind);
    static QString stateName(Kind kind, int state);
    // "2/3" for a measurement, "2" for a channel, "R4" for a relay, the
    // measurements acknowledged ("1/1 2/3"), empty for the node.
    QString subject() const;
};

Q_DECLARE_METATYPE(JournalEntry)
Q_DECLARE_METATYPE(QVector<JournalEntry>)
