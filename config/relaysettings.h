#pragma once

#include <QObject>

class EventSettings;

// The relay settings of one event record: enable, inverse, active-state fix, bounce and name.
class RelaySettings : public QObject
{
    Q_OBJECT

public:
    RelaySettings(quint8* record, int index, QObject* parent);

    using QObject::event;
    int index() const { return m_index; }
    QString numberText() const;
    EventSettings* event() const { return m_event; }
    // The whole image this relay's event record is part of.
    quint8* imageData() const;

    QString name() const;
    bool setName(const QString& text);

    bool isEnabled() const;
    void setEnabled(bool on);
    bool activeStateFix() const;
    void setActiveStateFix(bool on);
    bool inverse() const;
    void setInverse(bool on);

    quint16 bounceMs() const;
    // Values above 29999 ms are refused.
    bool setBounceMs(uint v);

signals:
    // The relay's one change notification; passed on as the event's RefreshSettings().
    void enableStateChanged(bool en);

private:
    bool flag(int bit) const;
    void setFlag(int bit, bool on);

    quint8* m_record;
    const int m_index;
    EventSettings* m_event;
};
