#pragma once

#include <QObject>

class LogicSchemeSettings;

// The event of one relay: its name and its stored logic elements.
class EventSettings : public QObject
{
    Q_OBJECT

public:
    EventSettings(quint8* record, int index, QObject* parent);

    int index() const { return m_index; }
    QString name() const;
    bool setName(const QString& text);
    // "Relay N", with " - name" when the name is not blank.
    QString displayName() const;

    int logicCount() const;
    // Counts of 32 and more are refused; the first n elements are zeroed.
    bool setLogicCount(int n);
    // The 6 bytes of element i, read and written in place; null outside the record.
    quint8* logicElement(int i) const;
    LogicSchemeSettings* logicScheme() const { return m_scheme; }

signals:
    void nameChanged(QString name);
    void RefreshSettings();

private:
    quint8* m_record;
    const int m_index;
    LogicSchemeSettings* m_scheme;
};
