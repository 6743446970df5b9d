/*
 * Builds the raw bytes of one channel status block for the tests. makeBlock zero-fills a
 * Block::Size array. It then writes the channel status word and, for each Slot given, that
 * measurement's fields at its offset, all little-endian. makeState wraps those bytes in a shared
 * ChState for a given channel.
 */
#pragma once

#include "dral_icpmeaspoller.h"
#include "littleendian.h"

#include <QSharedPointer>
#include <QVector>

#include <array>

// Channel status blocks and channel states written field by field.
namespace BlockFixture {

using Block = Dral_ICPMeasPoller::Block;
using BlockBytes = std::array<quint8, Block::Size>;

struct Slot
{
    int m;
    quint16 type;
    quint8 conditions;
    quint8 flags;
    float value;
    quint16 scaled;
    quint16 base;
};

inline BlockBytes makeBlock(quint16 status, const QVector<Slot>& used)
{
    // Zero-filled, so every measurement not listed in used keeps all-zero fields.
    BlockBytes b{};
    LittleEndian::setU16(b.data() + Block::Status, status);
    for (const Slot& s : used) {
        quint8* p = b.data() + Block::measOffset(s.m);
        LittleEndian::setU16(p + Block::MeasType, s.type);
        p[Block::MeasConditions] = s.conditions;
        p[Block::MeasFlags] = s.flags;
        LittleEndian::setF32(p + Block::MeasValue, s.value);
        LittleEndian::setU16(p + Block::MeasScaledValue, s.scaled);
        LittleEndian::setU16(p + Block::MeasScaledBase, s.base);
    }
    return b;
}

inline QSharedPointer<Dral_ICPMeasPoller::ChState> makeState(int channel, quint16 status,
                                                             const QVector<Slot>& used)
{
    const BlockBytes b = makeBlock(status, used);
    return QSharedPointer<Dral_ICPMeasPoller::ChState>::create(channel, b.data());
}

} // namespace BlockFixture

// Registered so that a Slot can travel in a QVariant.
Q_DECLARE_METATYPE(BlockFixture::Slot)
