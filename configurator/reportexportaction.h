#pragma once

#include "dral_type.h"

#include <QAction>
#include <QSharedPointer>

#include <functional>

class VIBSettings;

// The "Export report…" menu action: asks where, then writes the commissioning report of
// the module type being edited as PDF (or HTML) with the CSV of every setting beside it,
// and confirms it in the window's status bar.
class ReportExportAction : public QAction
{
    Q_OBJECT

public:
    using Source = std::function<QSharedPointer<VIBSettings>()>;
    // The settings image read from the module of a type before it was edited; empty when none.
    using AsFoundSource = std::function<QByteArray(t_DRAL_Type)>;
    // Asks for the file to write; empty when cancelled. filter receives the chosen filter.
    using PathChooser =
        std::function<QString(QWidget* parent, const QString& dir, const QString& filters, QString* filter)>;

    ReportExportAction(QWidget* window, Source settings, std::function<t_DRAL_Type()> moduleType);

    // With an as-found image that differs from the edited one, the report gains its
    // as-found / as-left section.
    void setAsFoundSource(AsFoundSource source) { m_asFound = std::move(source); }
    // The firmware of the module of a type as its identity gave it; empty when not known.
    using FirmwareSource = std::function<QString(t_DRAL_Type)>;
    void setFirmwareSource(FirmwareSource source) { m_firmware = std::move(source); }
    // Replaces the file dialog (tests, scripted exports).
    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void exportReport();
    // The path to write to, from the name chosen; empty when refused or not to be replaced.
    QString reportPath(const QString& chosen, bool html);

    QWidget* m_window;
    Source m_settings;
    std::function<t_DRAL_Type()> m_moduleType;
    AsFoundSource m_asFound;
    FirmwareSource m_firmware;
    PathChooser m_choosePath;
};
