#pragma once

#include "reportidentity.h"
#include "settingcatalogue.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVector>

class QTextCursor;
class QTextDocument;
class SettingsInterface;

// Builds the commissioning report of one module as a text document, in the interface language.
class ReportDocument
{
    Q_DECLARE_TR_FUNCTIONS(ReportDocument)

public:
    // module must outlive build(); asFound, when given, is the image read from the
    // module before it was changed (same type), shown as an as-found / as-left section.
    ReportDocument(const SettingsInterface& module, const ReportIdentity& identity,
                   const SettingsInterface* asFound = nullptr);

    // A new document (owned by the caller) with fonts in points, for any page size.
    QTextDocument* build() const;

private:
    void addTitle(QTextCursor& c, const QString& text, int level) const;
    void addTable(QTextCursor& c, const QStringList& header, const QVector<QStringList>& rows) const;
    void addIdentity(QTextCursor& c) const;
    void addChannels(QTextCursor& c) const;
    void addMeasurements(QTextCursor& c) const;
    void addRelays(QTextCursor& c) const;
    void addDefaultsDiff(QTextCursor& c) const;
    void addAsFound(QTextCursor& c) const;
    void addSignOff(QTextCursor& c) const;
    // A setting of the module in the interface language, with its unit.
    QString shown(SettingId id, const SettingPlace& place) const;
    // The condition with the levels it uses.
    QString setpointText(SettingId condition, SettingId lower, SettingId upper, const SettingPlace& place) const;

    const SettingsInterface& m_module;
    const ReportIdentity m_identity;
    const SettingsInterface* m_asFound;
};
