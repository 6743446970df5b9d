/*
 * Keeps the edited and reference images of the ICP, REL and PROX types in QSettings between runs.
 * edited() and reference() each build a new VIBSettings from the stored bytes, and store() writes
 * them back. The reference keys are written only when a reference is given.
 */
#include "storedconfiguration.h"

#include <QSettings>

namespace StoredConfiguration {

namespace {
const char* imageKey(t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return "ModuleSettings_icp";
    case DRAL_TYPE_REL:
        return "ModuleSettings_rel";
    // Any other type, NONE included, maps to the prox key.
    default:
        return "ModuleSettings_prox";
    }
}

const char* referenceKey(t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return "ReferenceSettings_icp";
    case DRAL_TYPE_REL:
        return "ReferenceSettings_rel";
    default:
        return "ReferenceSettings_prox";
    }
}

QByteArray storedImage(const QSettings& settings, t_DRAL_Type type)
{
    return settings.value(QLatin1String(imageKey(type))).toByteArray();
}
} // namespace

QSharedPointer<VIBSettings> edited()
{
    const QSettings settings;
    // A key never written yields an empty QByteArray, which is passed on as it is.
    return QSharedPointer<VIBSettings>::create(storedImage(settings, DRAL_TYPE_ICP),
                                               storedImage(settings, DRAL_TYPE_REL),
                                               storedImage(settings, DRAL_TYPE_PROX));
}

QSharedPointer<VIBSettings> reference()
{
    const QSettings settings;
    const auto image = [&settings](t_DRAL_Type type) {
        const QByteArray bytes = settings.value(QLatin1String(referenceKey(type))).toByteArray();
        // A stored reference of any other size, an absent one included, falls back to the edited
        // image, so that type has no reference of its own.
        return bytes.size() == int(t_dral_settings::Size) ? bytes : storedImage(settings, type);
    };
    return QSharedPointer<VIBSettings>::create(image(DRAL_TYPE_ICP), image(DRAL_TYPE_REL),
                                               image(DRAL_TYPE_PROX));
}

void store(const VIBSettings& edited, const VIBSettings* reference)
{
    QSettings settings;
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX}) {
        settings.setValue(QLatin1String(imageKey(type)), edited.imageBytes(type));
        // Without a reference, the reference keys from an earlier store stay untouched.
        if (reference)
            settings.setValue(QLatin1String(referenceKey(type)), reference->imageBytes(type));
    }
}

} // namespace StoredConfiguration
