/*
 * Decodes the identity block read from a module. The registers are unpacked to bytes low byte
 * first, and the text at offset 0 selects the type. The other three texts are decoded only when
 * that type is supported.
 */
#include "moduleidentity.h"

#include "moduleregisters.h"

#include <QByteArray>

namespace MR = ModuleRegisters;

namespace {
// A NUL-terminated Latin-1 text of the identity block, never read past its end.
QString identityText(const QByteArray& block, int offset)
{
    // The text ends at the first NUL at or after `offset`, or at the block's end when none
    // follows.
    const int end = block.indexOf('\0', offset);
    const int len = (end < 0 ? block.size() : end) - offset;
    return QString::fromLatin1(block.constData() + offset, len);
}
} // namespace

ModuleIdentity ModuleIdentity::fromRegisters(const quint16* regs)
{
    // Zero-filled and sized at two bytes per identity register, so the unpacked registers fill it
    // exactly.
    QByteArray block(MR::IdentityBytes, '\0');
    MR::unpackRegisters(regs, MR::IdentityCount, block.data());
    ModuleIdentity identity;
    identity.typeName = identityText(block, MR::TypeNameOffset);
    identity.type = typeFromName(identity.typeName);
    if (identity.isSupported()) {
        identity.info = identityText(block, MR::DeviceInfoOffset);
        identity.firmware = identityText(block, MR::FirmwareOffset);
        identity.extraInfo = identityText(block, MR::ExtraInfoOffset);
    }
    return identity;
}

t_DRAL_Type ModuleIdentity::typeFromName(const QString& name)
{
    // Only an exact match counts: "DRAL_ICP2" or "dral_icp" gives DRAL_TYPE_NONE.
    if (name == QLatin1String(MR::TypeNameIcp))
        return DRAL_TYPE_ICP;
    if (name == QLatin1String(MR::TypeNameRel))
        return DRAL_TYPE_REL;
    if (name == QLatin1String(MR::TypeNameProx))
        return DRAL_TYPE_PROX;
    return DRAL_TYPE_NONE;
}
