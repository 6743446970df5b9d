#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

class SettingsInterface;

// Who the report is about: the module, its settings image's fingerprint and when it was made.
struct ReportIdentity
{
    Q_DECLARE_TR_FUNCTIONS(ReportIdentity)

public:
    QString moduleType; // "ICP", "REL" or "PROX"
    QString deviceText;
    QString firmware; // empty when not known (a file carries none)
    QString address;
    int nodeId = 0;
    QString fingerprint;
    QDateTime date;

    // From the module's own settings; firmware empty, date now.
    static ReportIdentity of(const SettingsInterface& module);
    // moduleType and deviceText, for page headers.
    QString title() const;
};
