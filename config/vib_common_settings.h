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
    bool setIpMask(const QString& text);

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
