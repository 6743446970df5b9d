/*
 * Converts the image to and from 16-bit registers, low byte first. Register k holds bytes 2k and
 * 2k+1, so 0x1234 becomes 0x34, then 0x12.
 */
#include "t_dral_settings.h"

static_assert(t_dral_settings::Size == 6572, "the settings image is 6572 bytes");

void t_dral_settings::fromRegisters(const quint16* regs)
{
    for (int k = 0; k < RegisterCount; ++k) {
        bytes[2 * k] = quint8(regs[k] & 0xFF);
        bytes[2 * k + 1] = quint8(regs[k] >> 8);
    }
}

void t_dral_settings::toRegisters(quint16* regs) const
{
    for (int k = 0; k < RegisterCount; ++k)
        regs[k] = quint16(bytes[2 * k] | (bytes[2 * k + 1] << 8));
}
