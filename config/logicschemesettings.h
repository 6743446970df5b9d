#pragma once

#include <QObject>

// Holds the element area of one event's logic for the scheme editor.
class LogicSchemeSettings : public QObject
{
    Q_OBJECT

public:
    LogicSchemeSettings(quint8* elements, QObject* parent) : QObject(parent), m_elements(elements) {}

    quint8* elements() const { return m_elements; }

private:
    quint8* m_elements;
};
