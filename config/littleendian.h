#pragma once

#include <QtEndian>
#include <QtGlobal>

#include <cstring>

// Little-endian field access inside the settings image and file records; fields
// may sit on 2-byte boundaries only, so every access goes through these.
namespace LittleEndian {

inline quint16 u16(const quint8* p)
{
    return qFromLittleEndian<quint16>(p);
}
inline quint32 u32(const quint8* p)
{
    return qFromLittleEndian<quint32>(p);
}
inline void setU16(quint8* p, quint16 v)
{
    qToLittleEndian<quint16>(v, p);
}
inline void setU32(quint8* p, quint32 v)
{
    qToLittleEndian<quint32>(v, p);
}

// Sets or clears the bits of mask in the u16 at p; true when the word changed.
inline bool setU16Bits(quint8* p, quint16 mask, bool on)
{
    const quint16 old = u16(p);
    const quint16 word = on ? quint16(old | mask) : quint16(old & ~mask);
    setU16(p, word);
    return word != old;
}

// IEEE 754 single, stored as its 32-bit pattern.
inline float f32(const quint8* p)
{
    const quint32 bits = u32(p);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void setF32(quint8* p, float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    setU32(p, bits);
}

// Stores x rounded to float unless that is the stored value; NaN is never
// stored. True when the field changed.
inline bool setF32IfChanged(quint8* p, double x)
{
    const float v = float(x);
    if (v != v || v == f32(p))
        return false;
    setF32(p, v);
    return true;
}

} // namespace LittleEndian
