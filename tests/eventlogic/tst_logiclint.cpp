/*
 * Tests LogicLint::check, which inspects the relay logic of one module's settings and returns
 * typed warnings with text. init builds a VIBSettings root and configures its ICP/prox module:
 * channel 1 on, with measurement 1 set to acceleration, alert above and danger disabled; channel 2
 * off; node id 17. The table-driven warnings test stores a sequence in relay 1's event and may
 * overwrite raw bytes of it or the module's node id; it then checks only whether a given kind
 * appears. Separate tests cover switched-off relays, equal logic on two relays of the relay
 * module, and a default configuration that must raise nothing.
 */
#include "acqsettings.h"
#include "channelsettings.h"
#include "eventsettings.h"
#include "littleendian.h"
#include "logicfixture.h"
#include "logiclint.h"
#include "meassettings.h"
#include "measurementrecord.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "setpointrecord.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QtTest>

using namespace LogicFixture;

// Lets QVector<LogicElement> be a QTest data column.
Q_DECLARE_METATYPE(QVector<LogicElement>)

namespace {

const quint8 Self = LogicElementRecord::SourceSelf;
// On this module: channel 1 measurement 1 with its alert on and danger off; channel 2 off.
const LogicElement OwnAlert = cond(LOGIC_ELEMENT_ALERT, 0, 0, Self);
const LogicElement OwnDanger = cond(LOGIC_ELEMENT_DANGER, 0, 0, Self);
// Source 17 is the node id init gives this module, so this condition names the module's own
// channel 2, which init switched off. OtherOffChannel is the same place on source 5.
const LogicElement OwnByIdOffChannel = cond(LOGIC_ELEMENT_ALERT, 1, 0, 17);
const LogicElement OtherOffChannel = cond(LOGIC_ELEMENT_ALERT, 1, 0, 5);
const LogicElement X = cond(LOGIC_ELEMENT_ALERT, 1, 1, 5);
const LogicElement Y = cond(LOGIC_ELEMENT_DANGER, 2, 2, 6);
const LogicElement And = op(LOGIC_ELEMENT_AND);
const LogicElement Or = op(LOGIC_ELEMENT_OR);
const LogicElement Not = op(LOGIC_ELEMENT_NOT);

// AND of 16 distinct conditions: exactly the 31 elements an event may store.
QVector<LogicElement> longestScheme()
{
    // One condition plus fifteen condition-and-AND pairs: 1 + 30 = 31 elements. The place and
    // source vary with i, so no two conditions match.
    QVector<LogicElement> seq{cond(LOGIC_ELEMENT_ALERT, 0, 0, 1)};
    for (int i = 1; i < 16; ++i)
        seq << cond(LOGIC_ELEMENT_ALERT, quint8(i % 4), quint8(i / 4), quint8(i + 1)) << And;
    return seq;
}

bool raises(const QVector<LogicWarning>& warnings, LogicWarning::Kind kind)
{
    // Only whether a kind appears is checked; neither order nor count matters.
    for (const LogicWarning& w : warnings)
        if (w.kind == kind)
            return true;
    return false;
}

} // namespace

// The logic checks: each warning with a scheme that raises it and one that does not.
class TstLogicLint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void warnings_data();
    void warnings();
    void switchedOffRelay_data();
    void switchedOffRelay();
    void sameLogic_data();
    void sameLogic();
    void defaultConfigurationIsClean();

private:
    VIBSettings* m_root = nullptr;
    VIB_icp_prox_Settings* m_icp = nullptr;
};

void TstLogicLint::init()
{
    m_root = new VIBSettings;
    m_icp = m_root->icpSettings().data();
    // The disabled-own-condition rows depend on this exact setup: own alert on, own danger off,
    // channel 2 off, node id 17.
    ChannelSettings* channel = m_icp->acqSettings()->channel(0);
    channel->setEnabled(true);
    MeasSettings* meas = channel->measurement(0);
    QVERIFY(meas->setType(MeasurementRecord::Acceleration));
    QVERIFY(meas->alert()->setType(DRAL_SETPOINT_ABOVE));
    QVERIFY(meas->danger()->setType(DRAL_SETPOINT_DISABLED));
    m_icp->acqSettings()->channel(1)->setEnabled(false);
    QVERIFY(m_icp->setNodeId(17));
}

void TstLogicLint::cleanup()
{
    // m_icp is left dangling here and fetched again in the next init.
    delete m_root;
    m_root = nullptr;
}

void TstLogicLint::warnings_data()
{
    QTest::addColumn<QVector<LogicElement>>("seq");
    QTest::addColumn<int>("rawSource"); // written into element 1 when >= 0
    QTest::addColumn<int>("rawCount");  // written as the count when >= 0
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("raised");

    // Kinds are carried in the data as plain ints and cast back in the test.
    const int constant = LogicWarning::ConstantLogic, ineffective = LogicWarning::IneffectiveInput,
              disabled = LogicWarning::DisabledOwnCondition, nodeId = LogicWarning::NodeIdOutOfRange,
              single = LogicWarning::SingleConditionTrips, tooMany = LogicWarning::TooManyElements;
    const QVector<LogicElement> plainAnd{X, Y, And};

    // X AND NOT X is always FALSE and X OR NOT X always TRUE; an AND of two empty operands is also
    // constant. An empty scheme is not reported.
    QTest::newRow("constant: X AND NOT X")
        << QVector<LogicElement>{X, X, Not, And} << -1 << -1 << 17 << constant << true;
    QTest::newRow("constant: X OR NOT X")
        << QVector<LogicElement>{X, X, Not, Or} << -1 << -1 << 17 << constant << true;
    QTest::newRow("constant: operators only")
        << QVector<LogicElement>{none(), none(), And} << -1 << -1 << 17 << constant << true;
    QTest::newRow("not constant: X AND Y") << plainAnd << -1 << -1 << 17 << constant << false;
    QTest::newRow("not constant: no logic")
        << QVector<LogicElement>{none()} << -1 << -1 << 17 << constant << false;

    // Y can only trip together with X, which already trips alone, so Y never changes the result.
    QTest::newRow("ineffective: X OR (X AND Y)")
        << QVector<LogicElement>{X, X, Y, And, Or} << -1 << -1 << 17 << ineffective << true;
    QTest::newRow("effective: X AND Y") << plainAnd << -1 << -1 << 17 << ineffective << false;

    QTest::newRow("own danger setpoint off")
        << QVector<LogicElement>{OwnDanger, X, And} << -1 << -1 << 17 << disabled << true;
    QTest::newRow("own node id, channel off")
        << QVector<LogicElement>{OwnByIdOffChannel, X, And} << -1 << -1 << 17 << disabled << true;
    QTest::newRow("own alert on") << QVector<LogicElement>{OwnAlert, X, And} << -1 << -1 << 17 << disabled
                                  << false;
    QTest::newRow("other node, channel off here")
        << QVector<LogicElement>{OtherOffChannel, X, And} << -1 << -1 << 17 << disabled << false;

    // Element 1 of X, Y, AND is Y. Sources 0, 33 and 40, and module node ids 0 and 33, are
    // flagged, while source 32 with node id 1 is not. Failure and change-threshold conditions are
    // checked as well.
    QTest::newRow("condition source 40") << plainAnd << 40 << -1 << 17 << nodeId << true;
    QTest::newRow("condition source 0") << plainAnd << 0 << -1 << 17 << nodeId << true;
    QTest::newRow("module node id 0") << plainAnd << -1 << -1 << 0 << nodeId << true;
    QTest::newRow("module node id 33") << plainAnd << -1 << -1 << 33 << nodeId << true;
    const QVector<LogicElement> failureAnd{X, cond(LOGIC_ELEMENT_FAILURE, 2, 2, 6), And};
    const QVector<LogicElement> changeAnd{X, cond(LOGIC_ELEMENT_CHANGE_THRESHOLD, 2, 2, 6), And};
    QTest::newRow("failure condition source 33") << failureAnd << 33 << -1 << 17 << nodeId << true;
    QTest::newRow("change threshold source 0") << changeAnd << 0 << -1 << 17 << nodeId << true;
    QTest::newRow("sources 32 and 6, node id 1") << plainAnd << 32 << -1 << 1 << nodeId << false;

    // X alone trips in both OR and single-condition schemes. AND needs both inputs, and NOT X is
    // already TRUE with nothing active, so neither is reported.
    QTest::newRow("single: X OR Y") << QVector<LogicElement>{X, Y, Or} << -1 << -1 << 17 << single << true;
    QTest::newRow("single: X alone") << QVector<LogicElement>{X} << -1 << -1 << 17 << single << true;
    QTest::newRow("no single: X AND Y") << plainAnd << -1 << -1 << 17 << single << false;
    QTest::newRow("no single: tripped at rest")
        << QVector<LogicElement>{X, Not} << -1 << -1 << 17 << single << false;

    // The stored count is overwritten to 33; the longest valid scheme at 31 is not flagged.
    QTest::newRow("33 elements stored") << plainAnd << -1 << 33 << 17 << tooMany << true;
    QTest::newRow("31 elements") << longestScheme() << -1 << -1 << 17 << tooMany << false;
}

void TstLogicLint::warnings()
{
    QFETCH(QVector<LogicElement>, seq);
    QFETCH(int, rawSource);
    QFETCH(int, rawCount);
    QFETCH(int, nodeId);
    QFETCH(int, kind);
    QFETCH(bool, raised);

    EventSettings* event = m_icp->relays()->relay(0)->event();
    QVERIFY(LogicSequence::store(*event, seq));
    // Overwrites the source byte of element 1 after storing, so values that store itself might not
    // write can be tested.
    if (rawSource >= 0)
        event->logicElement(1)[LogicElementRecord::Source] = quint8(rawSource);
    if (rawCount >= 0) // the count sits just before the first element
        LittleEndian::setU16(event->logicElement(0) - 2, quint16(rawCount));
    m_icp->setNodeId(uint(nodeId));
    // Confirms the node id really took the row's value, including 0 and 33, so the out-of-range
    // rows are not testing 17.
    QCOMPARE(m_icp->nodeId(), nodeId);

    const QVector<LogicWarning> found = LogicLint::check(*m_icp);
    QStringList texts;
    for (const LogicWarning& w : found) {
        // Every warning must carry display text, whatever its kind.
        QVERIFY(!w.text.isEmpty());
        texts << w.text;
    }
    QVERIFY2(raises(found, LogicWarning::Kind(kind)) == raised, qPrintable(texts.join(" | ")));
}

void TstLogicLint::switchedOffRelay_data()
{
    QTest::addColumn<bool>("relayOn");
    QTest::addColumn<QVector<LogicElement>>("seq");
    QTest::addColumn<bool>("raised");
    const QVector<LogicElement> plainAnd{X, Y, And};
    QTest::newRow("on, with logic") << true << plainAnd << false;
    QTest::newRow("off, with logic") << false << plainAnd << true;
    QTest::newRow("off, no logic") << false << QVector<LogicElement>{none()} << false;
}

// A relay switched off in the relay table never trips, whatever logic it was given.
void TstLogicLint::switchedOffRelay()
{
    QFETCH(bool, relayOn);
    QFETCH(QVector<LogicElement>, seq);
    QFETCH(bool, raised);
    RelaySettings* relay = m_icp->relays()->relay(0);
    relay->setEnabled(relayOn);
    QVERIFY(LogicSequence::store(*relay->event(), seq));
    const QVector<LogicWarning> found = LogicLint::check(*m_icp);
    // The warning names the relay by its zero-based index.
    QCOMPARE(raises(found, LogicWarning::DisabledRelayWithLogic), raised);
    for (const LogicWarning& w : found)
        if (w.kind == LogicWarning::DisabledRelayWithLogic)
            QCOMPARE(w.relay, 0);
}

void TstLogicLint::sameLogic_data()
{
    QTest::addColumn<QVector<LogicElement>>("first");
    QTest::addColumn<QVector<LogicElement>>("second");
    QTest::addColumn<bool>("raised");

    QTest::newRow("identical") << QVector<LogicElement>{X, Y, And} << QVector<LogicElement>{X, Y, And}
                               << true;
    // Swapped operands count as the same logic, and so does the De Morgan form NOT(NOT X AND NOT
    // Y), which equals X OR Y. Two empty schemes are not reported.
    QTest::newRow("operands swapped")
        << QVector<LogicElement>{X, Y, And} << QVector<LogicElement>{Y, X, And} << true;
    QTest::newRow("De Morgan") << QVector<LogicElement>{X, Y, Or}
                               << QVector<LogicElement>{X, Not, Y, Not, And, Not} << true;
    QTest::newRow("AND against OR") << QVector<LogicElement>{X, Y, And} << QVector<LogicElement>{X, Y, Or}
                                    << false;
    QTest::newRow("both empty") << QVector<LogicElement>{none()} << QVector<LogicElement>{none()} << false;
}

void TstLogicLint::sameLogic()
{
    QFETCH(QVector<LogicElement>, first);
    QFETCH(QVector<LogicElement>, second);
    QFETCH(bool, raised);

    // Uses the relay module's settings, relays 1 and 3 by zero-based index.
    VIB_rel_Settings* rel = m_root->relSettings().data();
    QVERIFY(LogicSequence::store(*rel->relays()->relay(1)->event(), first));
    QVERIFY(LogicSequence::store(*rel->relays()->relay(3)->event(), second));
    const QVector<LogicWarning> found = LogicLint::check(*rel);
    QCOMPARE(raises(found, LogicWarning::SameLogic), raised);
    for (const LogicWarning& w : found) {
        if (w.kind == LogicWarning::SameLogic) {
            // The warning is reported on the later relay, 3, and names the earlier one, 1.
            QCOMPARE(w.relay, 3);
            QCOMPARE(w.otherRelay, 1);
        }
    }
}

void TstLogicLint::defaultConfigurationIsClean()
{
    const VIBSettings defaults;
    // Every module in file order, with default settings, must check clean; that includes relays
    // that are switched off but carry no logic.
    for (SettingsInterface* module : defaults.fileOrder())
        QVERIFY(LogicLint::check(*module).isEmpty());
}

// Nothing here needs widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstLogicLint)
#include "tst_logiclint.moc"
