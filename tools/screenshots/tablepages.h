#pragma once

#include <QString>

class QMainWindow;

// Fills the ICP tables with a varied configuration and renders every table page of the
// ICP and REL pages into outDir, with suffix before ".png" (e.g. "-ru").
namespace TablePages {
void fillIcp(QMainWindow& window);
bool saveIcp(QMainWindow& window, const QString& outDir, const QString& suffix);
bool saveRel(QMainWindow& window, const QString& outDir, const QString& suffix);
// The whole window on the ICP Measurements tab, status bar included.
bool saveMeasurements(QMainWindow& window, const QString& path);
// A few measurement cells edited after the filled configuration became the
// reference: the marks and the count in the status bar.
void editSomeMeasurements(QMainWindow& window);
} // namespace TablePages
