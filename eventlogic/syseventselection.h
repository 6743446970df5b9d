#pragma once

#include <QObject>
#include <QPointer>

class EventSettings;
class ModuleRelaySettings;
class QComboBox;

// Drives the relay combo box of an events view and remembers the last chosen
// relay across program runs.
class SysEventSelection : public QObject
{
    Q_OBJECT

public:
    explicit SysEventSelection(QComboBox* box);
    ~SysEventSelection() override;

    // A new relay list (null: none); empties the scheme, then selects the remembered relay.
    void setRelaySettings(ModuleRelaySettings* relays);
    // Rebuilds the combo box texts and selects the current or remembered relay.
    void refill();
    EventSettings* currentEvent() const { return m_current; }
    int rememberedIndex() const { return m_remembered; }

signals:
    void sysEventSelected(EventSettings* event);

private slots:
    void onCurrentChanged(int idx);
    void onSysEventNameChanged(QString name);

private:
    int relayCount() const;
    EventSettings* eventAt(int i) const;
    void makeCurrent(EventSettings* event);

    QComboBox* m_box;
    QPointer<EventSettings> m_current;
    QPointer<ModuleRelaySettings> m_relays;
    int m_remembered = 0;
};
