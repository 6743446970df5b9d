/*
 * Holds one settings object per module type: ICP, REL and PROX. The default constructor creates
 * each object with its defaults. The other constructors delegate to it and then overwrite the
 * images, so any image they do not replace keeps its defaults. Lookups by type give null or an
 * empty array for any other type, and saving or loading hands the whole object to ConfigFile.
 */
#include "vibsettings.h"

#include "configfile.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"

VIBSettings::VIBSettings(QObject* parent)
    : QObject(parent), m_icp(new VIB_icp_prox_Settings(DRAL_TYPE_ICP)), m_rel(new VIB_rel_Settings),
      m_prox(new VIB_icp_prox_Settings(DRAL_TYPE_PROX))
{
}

// Each record is copied whole over the image that the delegated constructor has already filled
// with defaults.
VIBSettings::VIBSettings(const t_dral_settings& icp, const t_dral_settings& rel, const t_dral_settings& prox,
                         QObject* parent)
    : VIBSettings(parent)
{
    *m_icp->image() = icp;
    *m_rel->image() = rel;
    *m_prox->image() = prox;
}

VIBSettings::VIBSettings(const QByteArray& icp, const QByteArray& rel, const QByteArray& prox,
                         QObject* parent)
    : VIBSettings(parent)
{
    // The array's size is passed along with its data, so fromBytes knows how many bytes it is
    // given.
    m_icp->fromBytes(icp.constData(), icp.size());
    m_rel->fromBytes(rel.constData(), rel.size());
    m_prox->fromBytes(prox.constData(), prox.size());
}

VIBSettings::~VIBSettings() = default;

SettingsInterface* VIBSettings::settings(t_DRAL_Type type) const
{
    // DRAL_TYPE_NONE and every other value fall through to null.
    switch (type) {
    case DRAL_TYPE_ICP:
        return m_icp.data();
    case DRAL_TYPE_REL:
        return m_rel.data();
    case DRAL_TYPE_PROX:
        return m_prox.data();
    default:
        return nullptr;
    }
}

QList<SettingsInterface*> VIBSettings::fileOrder() const
{
    return {m_icp.data(), m_rel.data(), m_prox.data()};
}

QByteArray VIBSettings::imageBytes(int type) const
{
    const SettingsInterface* s = settings(t_DRAL_Type(type));
    // For a type without a settings object, settings gives null, so the result is an empty array.
    return s ? s->toBytes() : QByteArray();
}

bool VIBSettings::saveToFile(const QString& path, QString& errorText) const
{
    return ConfigFile::save(*this, path, errorText);
}

bool VIBSettings::loadFromFile(const QString& path, QString& errorText)
{
    return ConfigFile::load(*this, path, errorText);
}
