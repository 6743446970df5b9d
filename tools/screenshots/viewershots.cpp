// Renders docs/viewer.png, docs/viewer-journal.png and docs/viewer-trend.png,
// each also as -ru: the viewer fed by the simulator's status datagrams of
// three nodes, its journal panel and a trend, in English and in Russian.
// Usage: dral-viewer-screenshots [OUT_DIR [TRANSLATIONS_DIR]]
#include "journalpanel.h"
#include "mainwindow.h"
#include "meascondledindicator.h"
#include "qtlingo.h"
#include "statussender.h"
#include "trendwindow.h"
#include "vieweroptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

namespace {

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool litInBothColours(const MainWindow& window)
{
    bool green = false;
    bool red = false;
    for (const MeasCondLedIndicator* led : window.findChildren<MeasCondLedIndicator*>()) {
        green = green || (led->isLit() && led->state() == MeasCondLedIndicator::Green);
        red = red || (led->isLit() && led->state() == MeasCondLedIndicator::Red);
    }
    return green && red;
}

} // namespace

int main(int argc, char* argv[])
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);
    ViewerOptions::setIdentity();
    // The window only reads the settings; nothing is stored, as it is never closed.
    const QStringList args = QApplication::arguments().mid(1);
    const QString outDir = args.value(0, QStringLiteral("docs"));
    QtLingo* lingo = QtLingo::instance();
    if (args.size() > 1) {
        lingo->setTranslationsDirectory(args.at(1));
        lingo->addCatalog(QStringLiteral("dral_rodUded"));
    }

    QTemporaryDir journalDir; // the pictures show this run's journal only
    MainWindow window(0, nullptr, journalDir.filePath(QStringLiteral("journal.sqlite")));
    window.setWindowState(Qt::WindowNoState);
    window.resize(900, 1800);
    window.show();
    StatusSender::Config datagrams;
    datagrams.nodes = {1, 2, 3};
    datagrams.port = window.boundPort();
    datagrams.faults.badStates.append({2, 3, 3}); // node 2, channel 3: open circuit
    StatusSender sender(datagrams);
    sender.start();
    QElapsedTimer clock;
    clock.start();
    do
        runFor(500);
    while (!litInBothColours(window) && clock.elapsed() < 20000);

    TrendWindow* trend = window.openTrend(1, 0, 0);
    trend->resize(800, 360);
    runFor(4000); // some history for the trend
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        const QString suffix = lang == QLatin1String("en") ? QString() : QStringLiteral("-ru");
        lingo->setLanguage(lang);
        window.journalPanel()->hide();
        runFor(1500); // the groups are rebuilt, then refreshed by the next datagrams
        window.grab().save(outDir + QStringLiteral("/viewer%1.png").arg(suffix));
        window.journalPanel()->show();
        runFor(1500);
        window.grab().save(outDir + QStringLiteral("/viewer-journal%1.png").arg(suffix));
        trend->refresh();
        trend->grab().save(outDir + QStringLiteral("/viewer-trend%1.png").arg(suffix));
    }
    return litInBothColours(window) ? 0 : 2;
}
