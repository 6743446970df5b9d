#pragma once

#include <QString>
#include <QtGlobal>

// Access to the interface and network blocks that every module type shares.
class VIB_common_settings
{
public:
    virtual ~VIB_common_settings() = default;

    QString customDeviceName() const;
    bool setCustomDeviceName(const QString& text);

    QString ipAddressText() const;
    QString ipMaskText() const;
    bool setIpAddress(const QString& text);
    // Refuses a mask whose one bits do not all come before its zero bits:
    // written to a module, such a mask can cut it off its network.
    bool setIpMask(const QString& text);
    // Four decimal octets of one to three digits (leading zeros allowed), 0..255 each.
    static bool isAddressText(const QString& text);
    static bool isContiguousMask(const QString& text);

    quint16 port() const;

    int nodeId() const;
    bool setNodeId(uint value);

    bool netMaster() const;
    bool setNetMaster(bool on);
    // The whole image.
    quint8* imageData() const;

protected:
    void setInterfaceAccess(quint8* image);
    void setNetworkAccess(quint8* image);

private:
    quint8* m_interface = nullptr;
    quint8* m_network = nullptr;
};
