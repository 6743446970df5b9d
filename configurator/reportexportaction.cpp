#include "reportexportaction.h"

#include "reportcsv.h"
#include "reportdocument.h"
#include "reportidentity.h"
#include "reportpdf.h"
#include "reportrows.h"
#include "settingsinterface.h"
#include "vibsettings.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTextDocument>

#include <memory>

ReportExportAction::ReportExportAction(QWidget* window, Source settings,
                                       std::function<t_DRAL_Type()> moduleType)
    : QAction(window), m_window(window), m_settings(std::move(settings)), m_moduleType(std::move(moduleType))
{
    setObjectName(QStringLiteral("actionExportReport"));
    window->installEventFilter(this);
    connect(this, &QAction::triggered, this, &ReportExportAction::exportReport);
    retranslate();
}

bool ReportExportAction::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::LanguageChange)
        retranslate();
    return QAction::eventFilter(watched, event);
}

void ReportExportAction::retranslate()
{
    setText(tr("Export report\u2026"));
    setToolTip(tr("Commissioning report of the module type being edited, with a CSV of every setting"));
}

void ReportExportAction::exportReport()
{
    const QSharedPointer<VIBSettings> root = m_settings();
    SettingsInterface* module = root ? root->settings(m_moduleType()) : nullptr;
    if (!module)
        return;
    QSettings settings;
    const QString last = settings.value(QStringLiteral("report_dir")).toString();
    QString selected;
    const QString path = QFileDialog::getSaveFileName(
        m_window, tr("Export report"), last, tr("PDF document (*.pdf);;HTML page (*.html)"), &selected);
    if (path.isEmpty())
        return;
    settings.setValue(QStringLiteral("report_dir"), QFileInfo(path).absolutePath());
    const bool html = path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) || selected.contains("html");

    const ReportIdentity identity = ReportIdentity::of(*module);
    std::unique_ptr<QTextDocument> doc(ReportDocument(*module, identity).build());
    const QByteArray bytes = html ? ReportPdf::html(*doc) : ReportPdf::render(*doc, identity);
    QString error;
    const QString csvPath = ReportPdf::csvPathFor(path);
    if (!ReportPdf::save(path, bytes, error) ||
        !ReportPdf::save(csvPath, ReportCsv::write(ReportRows::of(*module)), error))
        QMessageBox::warning(m_window, tr("Export report"), tr("The report was not written: %1").arg(error));
}
