/*
 * Reads and writes the scaled code in the Modbus block, found at a fixed offset in an image the
 * object does not own.
 */
#include "mbsettings.h"

#include "littleendian.h"
#include "modbusrecord.h"

MbSettings::MbSettings(quint8* image, QObject* parent)
    : QObject(parent), m_block(image + ModbusRecord::Offset)
{
}

quint16 MbSettings::scaledCode() const
{
    return LittleEndian::u16(m_block + ModbusRecord::ScaledCode);
}

bool MbSettings::setScaledCode(qint64 value)
{
    // 0, negatives and values above 65535 become the default instead of wrapping in the 16-bit
    // field.
    const bool inRange = value >= 1 && value <= 65535;
    LittleEndian::setU16(m_block + ModbusRecord::ScaledCode,
                         inRange ? quint16(value) : ModbusRecord::DefaultScaledCode);
    return true;
}
