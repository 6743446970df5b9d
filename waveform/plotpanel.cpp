/*
 * A group box that pairs one SamplePlot with its description line, a zoom reset, an optional
 * logarithmic switch and export buttons. setData hands the PlotData to the plot and keeps the CSV
 * comment lines for later. Each export button opens a save dialog through chooseFile, then writes
 * with exportCsv or exportPng, and reportExport speaks only on failure. Both exports read what the
 * plot currently holds, so they reflect the last setData. The constructor sets no visible texts;
 * retranslate fills them in.
 */
#include "plotpanel.h"

#include "plotcsv.h"
#include "sampleplot.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// The same key for every panel, so the folder last used by any export is the one the next dialog
// offers.
const char kExportDirKey[] = "WaveformWindow/exportDir";
} // namespace

PlotPanel::PlotPanel(const QString& objectName, bool logChoice, QWidget* parent)
    : QGroupBox(parent), m_plot(new SamplePlot(this)), m_description(new QLabel(this)),
      m_reset(new QPushButton(this)), m_csv(new QPushButton(this)), m_png(new QPushButton(this))
{
    // The panel name also makes the default export file name in chooseFile, such as
    // "spectrum.png".
    setObjectName(objectName);
    m_plot->setObjectName(objectName + QStringLiteral("Plot"));
    m_description->setObjectName(objectName + QStringLiteral("Description"));
    m_description->setWordWrap(true);
    m_reset->setObjectName(objectName + QStringLiteral("ResetZoom"));
    m_csv->setObjectName(objectName + QStringLiteral("ExportCsv"));
    m_png->setObjectName(objectName + QStringLiteral("ExportPng"));

    auto* row = new QHBoxLayout;
    row->addWidget(m_description, 1);
    if (logChoice) {
        m_logarithmic = new QCheckBox(this);
        m_logarithmic->setObjectName(objectName + QStringLiteral("Logarithmic"));
        // The checkbox drives the plot's slot directly; the panel keeps no copy of the state.
        connect(m_logarithmic, &QCheckBox::toggled, m_plot, &SamplePlot::setLogarithmic);
        row->addWidget(m_logarithmic);
    }
    row->addWidget(m_reset);
    row->addWidget(m_csv);
    row->addWidget(m_png);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_plot, 1);

    connect(m_reset, &QPushButton::clicked, m_plot, &SamplePlot::resetZoom);
    connect(m_csv, &QPushButton::clicked, this, &PlotPanel::chooseCsvFile);
    connect(m_png, &QPushButton::clicked, this, &PlotPanel::choosePngFile);
    // Exports stay off until setData, since before it there is nothing to export.
    m_csv->setEnabled(false);
    m_png->setEnabled(false);
    // Tab as the panel reads: the controls above, then the plot below them.
    if (m_logarithmic)
        setTabOrder(m_logarithmic, m_reset);
    setTabOrder(m_reset, m_csv);
    setTabOrder(m_csv, m_png);
    // The plot's canvas is what takes the keyboard focus, so the tab chain ends there.
    setTabOrder(m_png, m_plot->canvas());
}

void PlotPanel::setData(const PlotData& data, const QStringList& comments, const QString& description)
{
    // Kept so that exportCsv, which runs later, can head the file with them.
    m_comments = comments;
    m_plot->setPlotData(data);
    m_description->setText(description);
    // CSV needs at least one finite point; PNG is a picture and is allowed even of an empty plot.
    m_csv->setEnabled(!data.isEmpty());
    m_png->setEnabled(true);
}

void PlotPanel::setDescription(const QString& text)
{
    m_description->setText(text);
}

QString PlotPanel::description() const
{
    return m_description->text();
}

bool PlotPanel::exportCsv(const QString& path, QString& errText) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a write that
    // fails part way leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        !PlotCsv::write(file, m_plot->plotData(), m_comments) || !file.commit()) {
        errText = file.errorString();
        return false;
    }
    return true;
}

bool PlotPanel::exportPng(const QString& path, QString& errText) const
{
    QSaveFile file(path);
    // grab renders the plot widget at its current size and zoom, so the image shows exactly what
    // is on screen.
    if (!file.open(QIODevice::WriteOnly) || !m_plot->grab().save(&file, "PNG") || !file.commit()) {
        errText = file.errorString();
        return false;
    }
    return true;
}

void PlotPanel::retranslate()
{
    if (m_logarithmic)
        m_logarithmic->setText(tr("Logarithmic amplitude"));
    m_reset->setText(tr("Reset zoom"));
    m_reset->setToolTip(tr("Show the whole curve again. Zoom: mouse wheel or drag a rectangle; "
                           "pan: Shift and drag; right click: whole curve."));
    m_csv->setText(tr("Export CSV..."));
    m_png->setText(tr("Export PNG..."));
}

void PlotPanel::chooseCsvFile()
{
    const QString path = chooseFile(tr("Export as CSV"), tr("CSV files (*.csv)"), QStringLiteral("csv"));
    // An empty path means the dialog was cancelled: nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    QString errText;
    const bool ok = exportCsv(path, errText);
    reportExport(ok, path, errText);
}

void PlotPanel::choosePngFile()
{
    const QString path = chooseFile(tr("Export as PNG"), tr("PNG images (*.png)"), QStringLiteral("png"));
    if (path.isEmpty())
        return;
    QString errText;
    const bool ok = exportPng(path, errText);
    reportExport(ok, path, errText);
}

QString PlotPanel::chooseFile(const QString& caption, const QString& filter, const QString& suffix)
{
    QSettings settings;
    // Falls back to the home folder until an export has stored a folder.
    const QString dir = settings.value(QLatin1String(kExportDirKey), QDir::homePath()).toString();
    // Example: the panel named "spectrum" offers "spectrum.csv" for a CSV export.
    const QString name = objectName() + QLatin1Char('.') + suffix;
    QString path = QFileDialog::getSaveFileName(this, caption, QDir(dir).filePath(name), filter);
    if (path.isEmpty())
        return path;
    // A name typed without an extension gets the expected one, so "run1" becomes "run1.csv"; a
    // name with any other extension is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    // The folder is remembered as soon as a path is chosen, even if the write then fails.
    settings.setValue(QLatin1String(kExportDirKey), QFileInfo(path).absolutePath());
    return path;
}

void PlotPanel::reportExport(bool ok, const QString& path, const QString& errText)
{
    // Success is silent; only a failure opens a message box.
    if (ok)
        return;
    QMessageBox::critical(this, tr("Export failed"),
                          tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), errText));
}
