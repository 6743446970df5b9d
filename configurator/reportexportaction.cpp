/*
 * Builds a QAction owned by the window. When triggered, it takes the current settings root and
 * module type from the callbacks given and asks for a file through a replaceable chooser. It then
 * writes the report and its CSV through ReportPdf. LanguageChange events of the window, caught by
 * an event filter, retranslate the text. The as-found and firmware callbacks are set after
 * construction. When they are set, they add the as-found settings and the firmware to the report.
 */
#include "reportexportaction.h"

#include "reportcsv.h"
#include "reportdocument.h"
#include "reportidentity.h"
#include "reportpdf.h"
#include "reportrows.h"
#include "settingsinterface.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTextDocument>

#include <memory>

ReportExportAction::ReportExportAction(QWidget* window, Source settings,
                                       std::function<t_DRAL_Type()> moduleType)
    : QAction(window), m_window(window), m_settings(std::move(settings)), m_moduleType(std::move(moduleType)),
      m_choosePath([](QWidget* parent, const QString& dir, const QString& filters, QString* filter) {
          return QFileDialog::getSaveFileName(parent, tr("Export report"), dir, filters, filter);
      })
{
    setObjectName(QStringLiteral("actionExportReport"));
    // Watching the window is how retranslate learns of a language change.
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
    setText(tr("&Export report\u2026"));
    setToolTip(tr("Commissioning report of the module type being edited, with a CSV of every setting"));
}

namespace {

// The as-found settings of a type built over image, or null when there is no whole image.
std::unique_ptr<SettingsInterface> asFoundSettings(t_DRAL_Type type, const QByteArray& image)
{
    // An image of any length other than the settings size gives no as-found settings, and so does
    // the empty image a source returns when it has none.
    if (image.size() != int(t_dral_settings::Size))
        return nullptr;
    std::unique_ptr<SettingsInterface> found;
    // Relay modules use their own settings class; every other type goes to VIB_icp_prox_Settings
    // with the type passed in.
    if (type == DRAL_TYPE_REL)
        found = std::make_unique<VIB_rel_Settings>();
    else
        found = std::make_unique<VIB_icp_prox_Settings>(type);
    found->fromBytes(image.constData(), image.size());
    return found;
}

} // namespace

void ReportExportAction::exportReport()
{
    const QSharedPointer<VIBSettings> root = m_settings();
    const t_DRAL_Type type = m_moduleType();
    SettingsInterface* module = root ? root->settings(type) : nullptr;
    // No settings root, or no settings for the current type, makes the action do nothing, without
    // any message.
    if (!module)
        return;
    QSettings settings;
    const QString last = settings.value(QStringLiteral("report_dir")).toString();
    QString selected;
    const QString chosen =
        m_choosePath(m_window, last, tr("PDF document (*.pdf);;HTML page (*.html)"), &selected);
    if (chosen.isEmpty())
        return;
    // The folder is remembered as soon as a name is chosen, even if the path is refused below.
    settings.setValue(QStringLiteral("report_dir"), QFileInfo(chosen).absolutePath());
    // Either the typed suffix or the selected filter makes it HTML: a name ending in .pdf chosen
    // under the HTML filter still counts as HTML, since that filter text contains "html".
    const bool html = chosen.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                      chosen.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
                      selected.contains("html");
    const QString path = reportPath(chosen, html);
    if (path.isEmpty())
        return;

    const std::unique_ptr<SettingsInterface> found =
        m_asFound ? asFoundSettings(type, m_asFound(type)) : nullptr;
    ReportIdentity identity = ReportIdentity::of(*module);
    // The firmware source, when set, overrides whatever firmware the identity took from the
    // settings.
    if (m_firmware)
        identity.firmware = m_firmware(type);
    std::unique_ptr<QTextDocument> doc(ReportDocument(*module, identity, found.get()).build());
    // The CSV is built from the module settings directly, not from the rendered document.
    const QByteArray bytes = html ? ReportPdf::html(*doc) : ReportPdf::render(*doc, identity);
    QString error;
    if (!ReportPdf::saveWithCsv(path, bytes, ReportCsv::write(ReportRows::of(*module)), error)) {
        QMessageBox::warning(m_window, tr("Export report"), tr("The report was not written: %1").arg(error));
        return;
    }
    // Only a QMainWindow has a status bar to confirm in; other windows show no message on success.
    if (auto* window = qobject_cast<QMainWindow*>(m_window))
        window->statusBar()->showMessage(
            tr("Report written: %1, with the CSV of every setting: %2")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(ReportPdf::csvPathFor(path))));
}

QString ReportExportAction::reportPath(const QString& chosen, bool html)
{
    // Checked on the name as chosen, before any report suffix is added.
    if (ReportPdf::csvWouldReplace(chosen)) {
        QMessageBox::warning(m_window, tr("Export report"),
                             tr("The report cannot be written as %1: the CSV of every setting is written "
                                "beside the report under the same name ending in .csv, and would replace it. "
                                "Choose a name ending in .pdf or .html.")
                                 .arg(QDir::toNativeSeparators(chosen)));
        return QString();
    }
    const QString path = ReportPdf::withReportSuffix(chosen, html);
    // The file dialog asked about the name as typed only.
    if (path != chosen && QFileInfo::exists(path) &&
        QMessageBox::question(m_window, tr("Export report"),
                              tr("%1 already exists. Replace it?").arg(QDir::toNativeSeparators(path)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return QString();
    return path;
}
