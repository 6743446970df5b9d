/*
 * Decodes one channel's 176-byte status block into a ChState, which holds the status word and one
 * heap-allocated MeasState for each slot in use. The ChState owns these entries and frees them in
 * its destructor, and find looks an entry up by its slot number.
 */
#include "dral_icpmeaspoller.h"

#include "littleendian.h"

Dral_ICPMeasPoller::ChState::ChState(int channel_, const quint8* block) : channel(channel_)
{
    status = LittleEndian::u16(block + Block::Status);
    for (int m = 0; m < Block::MeasCount; ++m) {
        const quint8* meas = block + Block::measOffset(m);
        const quint16 type = LittleEndian::u16(meas + Block::MeasType);
        // Unused slots are skipped, so the list may hold fewer than eight entries and `index`
        // keeps each entry's slot number.
        if (type == 0)
            continue;
        auto* e = new MeasState;
        e->index = m;
        e->type = type;
        e->value = LittleEndian::f32(meas + Block::MeasValue);
        e->scaledValue = LittleEndian::u16(meas + Block::MeasScaledValue);
        e->scaledBase = LittleEndian::u16(meas + Block::MeasScaledBase);
        // Bits 0–1 give the first condition, bits 2–3 the alert and bits 4–5 the danger. For
        // example, 0x24 yields first 0, alert 1 and danger -1, because field 2 is undetermined.
        const quint8 conditions = meas[Block::MeasConditions];
        e->firstState = conditionState(conditions);
        e->alertState = conditionState(conditions >> 2);
        e->dangerState = conditionState(conditions >> 4);
        const quint8 flags = meas[Block::MeasFlags];
        e->baseValid = flags & 1u;
        e->secondFlag = flags & 2u;
        measurements.append(e);
    }
}

Dral_ICPMeasPoller::ChState::~ChState()
{
    qDeleteAll(measurements);
}

const Dral_ICPMeasPoller::MeasState* Dral_ICPMeasPoller::ChState::find(int index) const
{
    for (const MeasState* e : measurements)
        if (e->index == index)
            return e;
    return nullptr;
}
