/*
 * Handles the image for every module settings object. Each build() calls createImage() and then
 * createRelays(), since the relays get the current image's bytes. fromBytes() and toBytes() copy
 * the image in and out whole.
 */
#include "settingsinterface.h"

#include "modulerelaysettings.h"

#include <algorithm>
#include <cstring>

SettingsInterface::SettingsInterface(quint32 tag, QObject* parent) : QObject(parent), m_tag(tag) {}

SettingsInterface::~SettingsInterface() = default;

int SettingsInterface::fromBytes(const char* data, int length)
{
    // A negative length copies nothing, and longer data stops at the image size. The result is 0
    // in every case.
    const int n = std::clamp(length, 0, int(t_dral_settings::Size));
    if (n > 0)
        std::memcpy(m_image->data(), data, size_t(n));
    return 0;
}

QByteArray SettingsInterface::toBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(m_image->data()), t_dral_settings::Size);
}

void SettingsInterface::createImage()
{
    m_image = QSharedPointer<t_dral_settings>::create();
}

void SettingsInterface::createRelays(int count)
{
    m_relays = new ModuleRelaySettings(bytes(), count, this);
}
