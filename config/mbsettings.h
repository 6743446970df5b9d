#pragma once

#include <QObject>

// The Modbus block of an ICP or PROX image.
class MbSettings : public QObject
{
    Q_OBJECT

public:
    MbSettings(quint8* image, QObject* parent);

    quint16 scaledCode() const;
    // 1..65535 is stored as given, anything else as 65535.
    bool setScaledCode(qint64 value);

private:
    quint8* m_block;
};
