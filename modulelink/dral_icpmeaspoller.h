#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QVector>
#include <QtGlobal>

// Scope of the live channel state a module reports: the 176-byte channel status
// block and the record decoded from it.
struct Dral_ICPMeasPoller
{
    Dral_ICPMeasPoller() = delete;

    // Channel status block: 88 little-endian registers per channel.
    struct Block
    {
        static constexpr int Size = 176;
        static constexpr int Status = 0; // u16: 0 valid, 1 short circuit, 2 open circuit, 65535 no data
        static constexpr int MeasBase = 16;
        static constexpr int MeasSize = 20;
        static constexpr int MeasCount = 8;
        static constexpr int measOffset(int m) { return MeasBase + MeasSize * m; }

        // Fields of one measurement status, relative to measOffset(m).
        static constexpr int MeasType = 0;        // u16, 0 = slot not in use
        static constexpr int MeasConditions = 2;  // u8, two bits per condition: first, alert, danger
        static constexpr int MeasFlags = 3;       // u8, bit 0 baseline valid, bit 1 second flag
        static constexpr int MeasValue = 4;       // float
        static constexpr int MeasScaledValue = 8; // u16
        static constexpr int MeasScaledBase = 10; // u16
    };

    // One measurement slot in use; a condition state is 0 false, 1 true, -1 undetermined.
    struct MeasState
    {
        int index = 0;
        int type = 0;
        double value = 0;
        quint16 scaledValue = 0;
        quint16 scaledBase = 0;
        int firstState = -1;
        int alertState = -1;
        int dangerState = -1;
        bool baseValid = false;
        bool secondFlag = false;
    };

    // The decoded state of one channel; immutable once built, shared by pointer.
    struct ChState
    {
        // block points to Block::Size bytes.
        ChState(int channel, const quint8* block);
        ~ChState();
        ChState(const ChState&) = delete;
        ChState& operator=(const ChState&) = delete;

        // The entry of slot index, or nullptr when that slot is not in use.
        const MeasState* find(int index) const;

        int channel = 0;
        int status = 0;
        QVector<MeasState*> measurements;
    };

    // A two-bit condition field: 0 false, 1 true, 2 and 3 undetermined.
    // Inline: read for every measurement of every datagram.
    static int conditionState(unsigned bits)
    {
        const unsigned field = bits & 3u;
        return field <= 1u ? int(field) : -1;
    }
};

Q_DECLARE_METATYPE(QSharedPointer<Dral_ICPMeasPoller::ChState>)
