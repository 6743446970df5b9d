/*
 * Drives the configurator's ICP and REL table pages for screenshots. fillIcp writes a varied
 * configuration partly through the views' models and partly through the settings objects, and
 * editSomeMeasurements then changes three measurement cells. The save functions switch the outer
 * page and inner tabs, let events settle and grab. The local save crops the central widget just
 * right of the widest visible table, while saveMeasurements grabs the whole window. Widgets are
 * found by object name: the save functions return false when a page is missing or a picture cannot
 * be written, and fillIcp and editSomeMeasurements return early without their channels or
 * measurements view.
 */
#include "tablepages.h"

#include "shotsupport.h"

#include "acqsettings.h"
#include "channelsbasemodel.h"
#include "channelsettings.h"
#include "channelsviewwidget.h"
#include "meassettings.h"
#include "measurementsbasemodel.h"
#include "measurementsviewwidget.h"
#include "setpointsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMainWindow>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace {
using ShotSupport::settle;

// The page, cut after the widest table it shows (with the tab bar at least).
bool save(QMainWindow& window, const QString& path)
{
    // Tab switches and language changes arrive as events, so they are let in before header lengths
    // are measured.
    settle();
    QWidget* page = window.centralWidget();
    // At least 640 pixels are kept, so a page without a visible table still shows its tab bar.
    int right = 640;
    for (QTableView* view : page->findChildren<QTableView*>()) {
        if (!view->isVisible())
            continue;
        // The header length is the sum of the column widths, and the two frame widths add the left
        // and right borders: a 1500 header with a frame of 1 gives 1502, which is mapped into page
        // coordinates and given a 24-pixel margin.
        const int tableRight = view->horizontalHeader()->length() + view->frameWidth() * 2;
        right = std::max(right, view->mapTo(page, QPoint(tableRight, 0)).x() + 24);
    }
    const QPixmap shot = page->grab();
    // The min keeps the crop inside the grabbed pixmap when the widest table reaches past the
    // page.
    return shot.copy(0, 0, std::min(right, shot.width()), shot.height()).save(path);
}

// Returns null when no table view has that object name, and edit then skips the cell.
QAbstractItemModel* modelOf(QMainWindow& window, const char* view)
{
    auto* table = window.findChild<QTableView*>(QLatin1String(view));
    return table ? table->model() : nullptr;
}

// What a user would type into a cell.
void edit(QAbstractItemModel* model, int row, int column, const QVariant& value, int role = Qt::EditRole)
{
    // A missing model is skipped, so one absent table leaves the rest of the filling in place.
    if (model)
        model->setData(model->index(row, column), value, role);
}
} // namespace

namespace TablePages {

void fillIcp(QMainWindow& window)
{
    auto* channels = window.findChild<ChannelsViewWidget*>(QStringLiteral("icp_channelsView"));
    if (!channels || !channels->acqSettings())
        return;
    QAbstractItemModel* gen = channels->genModel();
    // Only rows 1 to 3 get their check state set in column 1; row 0 keeps its own.
    for (int row = 1; row < 4; ++row)
        edit(gen, row, 1, Qt::Checked, Qt::CheckStateRole);
    // The type and phase-source cells take names returned by the channel objects rather than bare
    // numbers.
    edit(gen, 2, 2, channels->acqSettings()->channel(2)->channelTypeName(1));
    edit(gen, 3, 2, channels->acqSettings()->channel(3)->channelTypeName(2));
    edit(gen, 1, 5, channels->acqSettings()->channel(1)->phaseSourceName(4));
    edit(gen, 1, 4, 10.2);
    edit(gen, 2, 4, 7.87);
    QAbstractItemModel* trig = channels->phaseTrigModel();
    edit(trig, 0, 2, 2.5);
    edit(trig, 0, 3, 0.2);

    AcqSettings* acq = channels->acqSettings();
    // One row per channel 0 to 3 and one column per measurement 0 to 2; a zero leaves that type
    // untouched, so channel 3 sets only measurement 0, to type 5.
    const int types[4][3] = {{1, 2, 8}, {13, 14, 12}, {3, 10, 16}, {5, 0, 0}};
    for (int n = 0; n < 4; ++n)
        for (int m = 0; m < 3; ++m)
            if (types[n][m])
                acq->channel(n)->measurement(m)->setType(types[n][m]);
    QAbstractItemModel* measurements =
        window.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"))->genModel();
    edit(measurements, 2, 3, 1);
    edit(measurements, 3, 3, 2);
    edit(measurements, 4, 3, 0.5);
    // Setpoints are set on the settings objects directly: channel 0 measurement 1 gets an alert
    // upper of 7.1 and a danger upper of 11.2, and channel 2 measurement 1 gets a type-3 danger
    // between 20 and 100.
    MeasSettings* velocity = acq->channel(0)->measurement(1);
    velocity->alert()->setType(1);
    velocity->alert()->setUpper(7.1);
    velocity->danger()->setType(1);
    velocity->danger()->setUpper(11.2);
    MeasSettings* gap = acq->channel(2)->measurement(1);
    gap->danger()->setType(3);
    gap->danger()->setLower(20);
    gap->danger()->setUpper(100);

    // Relay row 0 is checked, and columns 4 and 5 get a value and a name.
    QAbstractItemModel* relay = modelOf(window, "icp_RelayParamsView");
    edit(relay, 0, 1, Qt::Checked, Qt::CheckStateRole);
    edit(relay, 0, 4, 250);
    edit(relay, 0, 5, QStringLiteral("Bearing 2 trip"));
}

bool saveIcp(QMainWindow& window, const QString& outDir, const QString& suffix)
{
    auto* page = window.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
    auto* channels = window.findChild<ChannelsViewWidget*>(QStringLiteral("icp_channelsView"));
    auto* measurements = window.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"));
    // Any one of the three widgets missing returns false before any tab is switched.
    if (!page || !channels || !measurements)
        return false;
    const QString base = outDir + QStringLiteral("/icp-");
    bool ok = true;
    page->setCurrentIndex(0);
    channels->tabWidget()->setCurrentIndex(0);
    ok &= save(window, base + "channels" + suffix + ".png");
    channels->tabWidget()->setCurrentIndex(1);
    ok &= save(window, base + "phase-trigger" + suffix + ".png");
    // Each inner tab is set back to 0 before its page is left, so later grabs such as
    // saveMeasurements find the first inner tab.
    channels->tabWidget()->setCurrentIndex(0);
    page->setCurrentIndex(1);
    ok &= save(window, base + "relay" + suffix + ".png");
    page->setCurrentIndex(2);
    measurements->tabWidget()->setCurrentIndex(0);
    ok &= save(window, base + "measurements" + suffix + ".png");
    measurements->tabWidget()->setCurrentIndex(1);
    ok &= save(window, base + "setpoints" + suffix + ".png");
    measurements->tabWidget()->setCurrentIndex(0);
    // Outer index 3 is not shot.
    page->setCurrentIndex(4);
    ok &= save(window, base + "interface" + suffix + ".png");
    page->setCurrentIndex(5);
    ok &= save(window, base + "general" + suffix + ".png");
    page->setCurrentIndex(0);
    return ok;
}

bool saveMeasurements(QMainWindow& window, const QString& path)
{
    auto* page = window.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
    auto* measurements = window.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"));
    if (!page || !measurements)
        return false;
    // Index 2 is the measurements page, as in saveIcp.
    page->setCurrentIndex(2);
    measurements->tabWidget()->setCurrentIndex(0);
    settle();
    // The whole window, not the cropped page, so the status bar is in the picture.
    return window.grab().save(path);
}

void editSomeMeasurements(QMainWindow& window)
{
    auto* measurements = window.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"));
    if (!measurements)
        return;
    QAbstractItemModel* gen = measurements->genModel();
    // Row 4 column 3 was set to 0.5 by fillIcp, so this edit changes a cell that is already
    // filled.
    edit(gen, 0, 7, 25);
    edit(gen, 1, 9, 5);
    edit(gen, 4, 3, 1.5);
}

bool saveRel(QMainWindow& window, const QString& outDir, const QString& suffix)
{
    auto* page = window.findChild<QTabWidget*>(QStringLiteral("rel_TabWidget"));
    if (!page)
        return false;
    const QString base = outDir + QStringLiteral("/rel-");
    bool ok = true;
    // Only REL page indices 0 and 2 are shot, and the page is left on 0.
    page->setCurrentIndex(0);
    ok &= save(window, base + "relay" + suffix + ".png");
    page->setCurrentIndex(2);
    ok &= save(window, base + "interface" + suffix + ".png");
    page->setCurrentIndex(0);
    return ok;
}

} // namespace TablePages
