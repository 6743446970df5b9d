#pragma once

#include "dral_type.h"
#include "t_dral_settings.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

class ModuleRelaySettings;

// Base of the module settings objects: owns one settings image and replaces or
// copies it whole.
class SettingsInterface : public QObject
{
    Q_OBJECT

public:
    ~SettingsInterface() override;

    // Copies min(length, image size) bytes to the start of the image; emits nothing.
    virtual int fromBytes(const char* data, int length);
    virtual QByteArray toBytes() const;
    virtual void applyDefaults() = 0;
    virtual void build() = 0;

    virtual t_DRAL_Type moduleType() const = 0;
    // Record tag of this settings class in configuration files.
    quint32 tag() const { return m_tag; }
    QSharedPointer<t_dral_settings> image() const { return m_image; }
    ModuleRelaySettings* relays() const { return m_relays; }

protected:
    SettingsInterface(quint32 tag, QObject* parent);

    // The first steps of every build(): a zeroed image and the relays over its first event slots.
    void createImage();
    void createRelays(int count);
    quint8* bytes() const { return m_image->data(); }

private:
    const quint32 m_tag;
    QSharedPointer<t_dral_settings> m_image;
    ModuleRelaySettings* m_relays = nullptr;
};
