#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <array>

// One module's whole configuration: a fixed little-endian byte record that
// always travels whole, between threads as QSharedPointer<t_dral_settings>.
struct t_dral_settings
{
    static constexpr int Size = 6572;
    static constexpr int RegisterCount = Size / 2;

    std::array<quint8, Size> bytes{};

    quint8* data() { return bytes.data(); }
    const quint8* data() const { return bytes.data(); }

    // Register k of the Modbus link carries bytes 2k (low) and 2k+1 (high).
    void fromRegisters(const quint16* regs);
    void toRegisters(quint16* regs) const;
};

Q_DECLARE_METATYPE(t_dral_settings*)
