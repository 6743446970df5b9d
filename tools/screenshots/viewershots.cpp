// Renders docs/viewer.png and docs/viewer-ru.png: the viewer fed by the
// simulator's status datagrams of three nodes, in English and in Russian.
// Usage: dral-viewer-screenshots [OUT_DIR [TRANSLATIONS_DIR]]
#include "mainwindow.h"
#include "meascondledindicator.h"
#include "qtlingo.h"
#include "statussender.h"
#include "vieweroptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>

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

    MainWindow window(0);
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

    lingo->setLanguage(QStringLiteral("en"));
    runFor(1500); // the groups are rebuilt, then refreshed by the next datagrams
    window.grab().save(outDir + QStringLiteral("/viewer.png"));
    lingo->setLanguage(QStringLiteral("ru"));
    runFor(1500);
    window.grab().save(outDir + QStringLiteral("/viewer-ru.png"));
    return litInBothColours(window) ? 0 : 2;
}
