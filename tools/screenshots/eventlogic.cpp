// Renders docs/events.png, docs/whatif.png and docs/truthtable.png (and their
// -ru twins): the Events page of a REL module with an eight-element scheme, the
// same page with conditions switched in the what-if panel, and its truth table.
#include "eventsettings.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "logicsequence.h"
#include "modulerelaysettings.h"
#include "qtlingo.h"
#include "relaysettings.h"
#include "shotsupport.h"
#include "truthtabledialog.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"
#include "whatifpanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

using ShotSupport::settle;

namespace {
// Trip when both bearings of the turbine are in danger, or when the remote
// sensor is not failing while the pump's alert is on.
QVector<LogicElement> exampleScheme()
{
    return {
        LogicElement::condition(LOGIC_ELEMENT_DANGER, 0, 1, LogicElementRecord::SourceSelf),
        LogicElement::condition(LOGIC_ELEMENT_DANGER, 1, 1, LogicElementRecord::SourceSelf),
        LogicElement::operation(LOGIC_ELEMENT_AND),
        LogicElement::condition(LOGIC_ELEMENT_FAILURE, 2, 0, 7),
        LogicElement::operation(LOGIC_ELEMENT_NOT),
        LogicElement::condition(LOGIC_ELEMENT_ALERT, 3, 4, 7),
        LogicElement::operation(LOGIC_ELEMENT_AND),
        LogicElement::operation(LOGIC_ELEMENT_OR),
    };
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QtLingo* lingo = QtLingo::instance();
    // A directory given on the command line is taken from the current directory, not the program's.
    lingo->setTranslationsDirectory(argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath()
                                             : QStringLiteral("translations"));
    lingo->addCatalog(QStringLiteral("DRAL_configurator"));

    VIBSettings root;
    ModuleRelaySettings* relays = root.settings(DRAL_TYPE_REL)->relays();
    relays->relay(0)->setName(QStringLiteral("Turbine trip"));
    relays->relay(1)->setName(QStringLiteral("Pump alarm"));
    LogicSequence::store(*relays->relay(0)->event(), exampleScheme());

    EventsViewWidget view;
    view.resize(1180, 700);
    view.setRelaySettings(relays);
    view.show();

    const QVector<LogicElement> scheme = exampleScheme();
    const auto shoot = [&](const QString& suffix) {
        view.whatIf()->resetAll();
        if (!view.grab().save(outDir + "/events" + suffix + ".png"))
            return false;
        // Both bearings in danger, the remote sensor silent.
        view.whatIf()->setValue(scheme[0], LogicEvaluator::True);
        view.whatIf()->setValue(scheme[1], LogicEvaluator::True);
        view.whatIf()->setValue(scheme[3], LogicEvaluator::Unknown);
        view.whatIf()->setValue(scheme[5], LogicEvaluator::Unknown);
        if (!view.grab().save(outDir + "/whatif" + suffix + ".png"))
            return false;
        TruthTableDialog table(view.schemeView()->tree(), relays->relay(0)->event()->displayName());
        table.resize(560, 600);
        table.show();
        settle();
        return table.grab().save(outDir + "/truthtable" + suffix + ".png");
    };
    lingo->setLanguage(QStringLiteral("en"));
    settle();
    if (!shoot(QString()))
        return 1;
    lingo->setLanguage(QStringLiteral("ru"));
    settle();
    if (!shoot(QStringLiteral("-ru")))
        return 1;
    return 0;
}
