#pragma once

#include "plotdata.h"
#include "sampleinterpretation.h"

#include <QStringList>

class QIODevice;

// The CSV form of a shown curve: "# " comment lines (what was read and the
// information block), a row naming x and y with their units, then one row per
// shown point, numbers in the C locale so that any tool reads them back.
namespace PlotCsv {

QString xColumn(PlotData::XUnit unit);
QString yColumn();
// The information block as hex bytes, 25 to a comment line.
QStringList infoBlockComments(const SampleInterpretation::InfoBlock& info);
bool write(QIODevice& out, const PlotData& data, const QStringList& comments);

} // namespace PlotCsv
