#pragma once

#include "dral_type.h"

#include <QAction>
#include <QSharedPointer>

#include <functional>

class VIBSettings;

// The "Export report…" menu action: asks where, then writes the commissioning report of
// the module type being edited as PDF (or HTML) with the CSV of every setting beside it.
class ReportExportAction : public QAction
{
    Q_OBJECT

public:
    using Source = std::function<QSharedPointer<VIBSettings>()>;
    ReportExportAction(QWidget* window, Source settings, std::function<t_DRAL_Type()> moduleType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void exportReport();

    QWidget* m_window;
    Source m_settings;
    std::function<t_DRAL_Type()> m_moduleType;
};
