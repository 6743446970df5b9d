#pragma once

#include "dral_type.h"
#include "t_dral_settings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>

class SettingsInterface;
class VIB_icp_prox_Settings;
class VIB_rel_Settings;

// The configuration being edited: one settings object per module type and the
// current module type.
class VIBSettings : public QObject
{
    Q_OBJECT

public:
    explicit VIBSettings(QObject* parent = nullptr);
    VIBSettings(const t_dral_settings& icp, const t_dral_settings& rel, const t_dral_settings& prox,
                QObject* parent = nullptr);
    // An empty array keeps the defaults of its type.
    VIBSettings(const QByteArray& icp, const QByteArray& rel, const QByteArray& prox,
                QObject* parent = nullptr);
    ~VIBSettings() override;

    t_DRAL_Type moduleType() const { return m_moduleType; }
    void setModuleType(t_DRAL_Type type) { m_moduleType = type; }

    QSharedPointer<VIB_icp_prox_Settings> icpSettings() const { return m_icp; }
    QSharedPointer<VIB_rel_Settings> relSettings() const { return m_rel; }
    QSharedPointer<VIB_icp_prox_Settings> proxSettings() const { return m_prox; }
    // The object of module type 2, 3 or 4; null otherwise.
    SettingsInterface* settings(t_DRAL_Type type) const;
    // ICP, REL, PROX: the order of the records in configuration files.
    QList<SettingsInterface*> fileOrder() const;

    // A copy of the image of module type 2, 3 or 4; empty otherwise.
    QByteArray imageBytes(int type) const;

    // Both return true exactly when errorText comes back empty.
    bool saveToFile(const QString& path, QString& errorText) const;
    bool loadFromFile(const QString& path, QString& errorText);

private:
    t_DRAL_Type m_moduleType = DRAL_TYPE_NONE;
    QSharedPointer<VIB_icp_prox_Settings> m_icp;
    QSharedPointer<VIB_rel_Settings> m_rel;
    QSharedPointer<VIB_icp_prox_Settings> m_prox;
};
