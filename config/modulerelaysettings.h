#pragma once

#include <QObject>
#include <QVector>

class RelaySettings;

// All relays of a module, one per event slot from slot 0.
class ModuleRelaySettings : public QObject
{
    Q_OBJECT

public:
    ModuleRelaySettings(quint8* image, int count, QObject* parent);

    int count() const { return m_relays.size(); }
    RelaySettings* relay(int i) const;

private:
    QVector<RelaySettings*> m_relays;
};
