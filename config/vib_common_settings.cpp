/*
 * Reads and writes the interface and network blocks of a module's byte image through two raw
 * pointers, which a subclass points into its own image: m_interface at the interface record's
 * offset and m_network at the network record's offset. Getters format the stored bytes as text.
 * Address and mask setters parse the text first and write only when it passes; on failure they
 * return false and leave the image unchanged. Both pointers start null, so setInterfaceAccess must
 * run before any interface accessor or imageData, and setNetworkAccess before any network
 * accessor.
 */
#include "vib_common_settings.h"

#include "interfacerecord.h"
#include "littleendian.h"
#include "namefield.h"
#include "networkrecord.h"

#include <QRegularExpression>

namespace {

QString octetsText(const quint8* p)
{
    return QString("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

// Four decimal octets of one to three digits (leading zeros allowed), 0..255 each.
bool readOctets(const QString& text, quint8* octets)
{
    // The pattern is compiled once and reused. Capping each group at three digits keeps toInt
    // small, and it rejects "1.2.3" and text with surrounding spaces.
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return false;
    for (int i = 0; i < 4; ++i) {
        const int value = match.captured(i + 1).toInt();
        if (value > 255)
            return false;
        // Octets may already be partly filled when a later group fails, so callers hand in a
        // scratch array.
        octets[i] = quint8(value);
    }
    return true;
}

bool setOctets(quint8* p, const QString& text)
{
    // The text is parsed into a local array first, so a rejected text never touches the image
    // bytes.
    quint8 octets[4];
    if (!readOctets(text, octets))
        return false;
    std::copy(octets, octets + 4, p);
    return true;
}

} // namespace

QString VIB_common_settings::customDeviceName() const
{
    return NameField::read(m_interface + InterfaceRecord::DeviceName);
}

bool VIB_common_settings::setCustomDeviceName(const QString& text)
{
    NameField::write(m_interface + InterfaceRecord::DeviceName, text);
    // This setter always reports success.
    return true;
}

QString VIB_common_settings::ipAddressText() const
{
    return octetsText(m_interface + InterfaceRecord::IpAddress);
}

QString VIB_common_settings::ipMaskText() const
{
    return octetsText(m_interface + InterfaceRecord::IpMask);
}

bool VIB_common_settings::setIpAddress(const QString& text)
{
    return setOctets(m_interface + InterfaceRecord::IpAddress, text);
}

bool VIB_common_settings::setIpMask(const QString& text)
{
    return isContiguousMask(text) && setOctets(m_interface + InterfaceRecord::IpMask, text);
}

bool VIB_common_settings::isAddressText(const QString& text)
{
    quint8 octets[4];
    return readOctets(text, octets);
}

bool VIB_common_settings::isContiguousMask(const QString& text)
{
    quint8 octets[4];
    if (!readOctets(text, octets))
        return false;
    const quint32 mask =
        quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8 | octets[3];
    // Ones then zeros: the inverted mask plus one is a power of two (or zero for 255.255.255.255).
    const quint32 hosts = ~mask;
    return (hosts & (hosts + 1)) == 0;
}

quint16 VIB_common_settings::port() const
{
    return LittleEndian::u16(m_interface + InterfaceRecord::Port);
}

int VIB_common_settings::nodeId() const
{
    // This reads one byte, the low byte of the 16-bit field that setNodeId writes.
    return m_network[NetworkRecord::NodeId];
}

bool VIB_common_settings::setNodeId(uint value)
{
    // The stored value is reduced modulo 256, so the high byte is always zero: setNodeId(300)
    // stores 44, and nodeId then returns 44.
    LittleEndian::setU16(m_network + NetworkRecord::NodeId, quint16(value % 256));
    return true;
}

bool VIB_common_settings::netMaster() const
{
    return LittleEndian::u16(m_network + NetworkRecord::Flags) & NetworkRecord::NetMasterBit;
}

bool VIB_common_settings::setNetMaster(bool on)
{
    LittleEndian::setU16Bits(m_network + NetworkRecord::Flags, NetworkRecord::NetMasterBit, on);
    return true;
}

quint8* VIB_common_settings::imageData() const
{
    // Subtracting the offset added in setInterfaceAccess gives the start of the image. This is
    // meaningful only after that call.
    return m_interface - InterfaceRecord::Offset;
}

void VIB_common_settings::setInterfaceAccess(quint8* image)
{
    // The image must stay alive for as long as these accessors are used.
    m_interface = image + InterfaceRecord::Offset;
}

void VIB_common_settings::setNetworkAccess(quint8* image)
{
    m_network = image + NetworkRecord::Offset;
}
