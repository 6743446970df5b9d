#pragma once

#include "reportidentity.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVector>

class MeasSettings;
class QTextCursor;
class QTextDocument;
class SettingsInterface;
class SetpointSettings;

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
    static QString setpointText(const SetpointSettings& sp, const QString& unit);

    const SettingsInterface& m_module;
    const ReportIdentity m_identity;
    const SettingsInterface* m_asFound;
};
