#pragma once

#include "plotdata.h"

#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class SamplePlot;

// One titled plot with what belongs to it: a line describing the data, reset
// zoom, logarithmic amplitude where it makes sense, and the CSV and PNG export
// under a file dialog that remembers its folder.
class PlotPanel : public QGroupBox
{
    Q_OBJECT

public:
    PlotPanel(const QString& objectName, bool logChoice, QWidget* parent = nullptr);

    SamplePlot* plot() const { return m_plot; }
    // Shows new data; `comments` head its CSV export, `description` sits above the plot.
    void setData(const PlotData& data, const QStringList& comments, const QString& description);
    void setDescription(const QString& text);
    QString description() const;

    bool exportCsv(const QString& path, QString& errText) const;
    bool exportPng(const QString& path, QString& errText) const;
    void retranslate();

private slots:
    void chooseCsvFile();
    void choosePngFile();

private:
    QString chooseFile(const QString& caption, const QString& filter, const QString& suffix);
    void reportExport(bool ok, const QString& path, const QString& errText);

    SamplePlot* m_plot;
    QLabel* m_description;
    QCheckBox* m_logarithmic = nullptr;
    QPushButton* m_reset;
    QPushButton* m_csv;
    QPushButton* m_png;
    QStringList m_comments;
};
