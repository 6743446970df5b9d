/*
 * Exercises the Events page widgets against a fresh VIBSettings tree for each test function. The
 * widgets covered are the what-if panel and its scheme marks, the warnings list, voting gate
 * insertion, and the voting gate and truth table dialogs. init builds the settings root and an
 * EventsViewWidget, and cleanup deletes both. show stores a logic sequence in the first relay's
 * event and hands the relays and that event to the view, which then rebuilds the scheme, switches
 * and warnings. marks reads back the value text drawn on the scheme. Widgets are found by object
 * name, so renaming "resultLabel", "dependsLabel", "resetAll" or the "switch<input>_<value>"
 * buttons breaks these tests.
 */
#include "eventsettings.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "logicfixture.h"
#include "measurementselctiondialog.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "settingsinterface.h"
#include "taborder.h"
#include "truthtabledialog.h"
#include "vibsettings.h"
#include "votinggate.h"
#include "votinggatedialog.h"
#include "whatifpanel.h"

#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace LogicFixture;

namespace {

// Three conditions that differ in kind and place, so the evaluator treats them as three separate
// inputs, plus the three operators.
const LogicElement A = cond(LOGIC_ELEMENT_ALERT, 0, 0, 5);
const LogicElement B = cond(LOGIC_ELEMENT_DANGER, 1, 2, 6);
const LogicElement C = cond(LOGIC_ELEMENT_FAILURE, 2, 3, 9);
const LogicElement And = op(LOGIC_ELEMENT_AND);
const LogicElement Or = op(LOGIC_ELEMENT_OR);
const LogicElement Not = op(LOGIC_ELEMENT_NOT);

} // namespace

// The what-if panel, the warnings list, the voting gate and truth table dialogs on the Events page.
class TstLogicCheckWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void whatIfEvaluatesAndMarksTheScheme();
    void switchesFollowTheScheme();
    void warningsFollowTheRelay();
    void votingGateIsStoredAndChecked();
    void votingDialogShowsCostAgainstTheLimit_data();
    void votingDialogShowsCostAgainstTheLimit();
    void truthTableWindowAndCsv();
    void dialogsTabInReadingOrder_data();
    void dialogsTabInReadingOrder();

private:
    // Relay indexes are zero based: event(2) belongs to the relay the warnings call "relay 3".
    EventSettings* event(int relay) const
    {
        return m_root->settings(DRAL_TYPE_REL)->relays()->relay(relay)->event();
    }
    void show(const QVector<LogicElement>& seq);
    QStringList marks() const;

    VIBSettings* m_root = nullptr;
    EventsViewWidget* m_view = nullptr;
};

void TstLogicCheckWidgets::initTestCase()
{
    // Runs once: it points QSettings at an INI store under test-only names and empties it, so
    // nothing saved by an earlier run reaches the dialogs.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("DralTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_logiccheckwidgets"));
    QSettings().clear();
}

void TstLogicCheckWidgets::init()
{
    // Every test function starts from default settings, with all relays switched off and no logic.
    m_root = new VIBSettings;
    m_view = new EventsViewWidget;
    m_view->resize(1100, 700);
}

void TstLogicCheckWidgets::cleanup()
{
    // The view is given pointers to the root's relays and events, so it is deleted first and never
    // outlives them.
    delete m_view;
    delete m_root;
}

void TstLogicCheckWidgets::show(const QVector<LogicElement>& seq)
{
    // The sequence is stored before the view is pointed at the event, so the view builds from the
    // new logic.
    QVERIFY(LogicSequence::store(*event(0), seq));
    m_view->setRelaySettings(m_root->settings(DRAL_TYPE_REL)->relays());
    m_view->setSysEvent(event(0));
}

QStringList TstLogicCheckWidgets::marks() const
{
    QStringList out;
    // Every QGraphicsTextItem in the scene counts as one mark; the list is sorted so the
    // comparison ignores scene order.
    for (QGraphicsItem* item : m_view->schemeView()->scene()->items(Qt::AscendingOrder))
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            out << text->toPlainText().trimmed();
    out.sort();
    return out;
}

void TstLogicCheckWidgets::whatIfEvaluatesAndMarksTheScheme()
{
    // NOT(A AND B) draws five marks: A, B, the AND, the NOT and the root.
    show({A, B, And, Not});
    WhatIfPanel* panel = m_view->whatIf();
    auto* result = panel->findChild<QLabel*>("resultLabel");
    // Reset: nothing active, so NOT(FALSE AND FALSE) trips.
    QCOMPARE(panel->result().value, LogicEvaluator::True);
    QCOMPARE(result->text(), QString("Relay: TRUE"));
    // Root, NOT, AND and the two conditions.
    QCOMPARE(marks(), (QStringList{"FALSE", "FALSE", "FALSE", "TRUE", "TRUE"}));

    // With A TRUE and B UNKNOWN, the AND is UNKNOWN and so are the NOT and the root; only A stays
    // TRUE. B is named as deciding because a TRUE A cannot settle an AND.
    panel->setValue(A, LogicEvaluator::True);
    panel->setValue(B, LogicEvaluator::Unknown);
    QCOMPARE(result->text(), QString("Relay: UNKNOWN"));
    QCOMPARE(panel->findChild<QLabel*>("dependsLabel")->text(), QString("Decided by: B"));
    QCOMPARE(marks(), (QStringList{"TRUE", "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"}));

    // Reset puts every input back to FALSE, so the result returns to TRUE.
    panel->findChild<QPushButton*>("resetAll")->click();
    QCOMPARE(panel->result().value, LogicEvaluator::True);
    QCOMPARE(panel->value(B), LogicEvaluator::False);
}

void TstLogicCheckWidgets::switchesFollowTheScheme()
{
    show({A, B, Or});
    WhatIfPanel* panel = m_view->whatIf();
    // Input 1 (B) to TRUE by its switch.
    auto* trueB = panel->findChild<QToolButton*>(QString("switch1_%1").arg(int(LogicEvaluator::True)));
    QVERIFY(trueB);
    trueB->click();
    QCOMPARE(panel->result().value, LogicEvaluator::True);
    // A OR B with only B TRUE is decided by input 1 alone.
    QCOMPARE(panel->result().dependsOn, QVector<int>{1});
    // A value survives a rebuild while its condition stays; a new condition starts FALSE.
    QVERIFY(LogicSequence::store(*event(0), {A, B, Or, C, And}));
    // Clearing the event and then setting it again forces the panel to rebuild from the newly
    // stored sequence.
    m_view->setSysEvent(nullptr);
    m_view->setSysEvent(event(0));
    QCOMPARE(panel->value(B), LogicEvaluator::True);
    // (A OR B) AND C: B keeps TRUE and C starts FALSE, so the OR is TRUE and the AND is FALSE.
    // Switches exist for inputs 0 to 2 only.
    QCOMPARE(panel->value(C), LogicEvaluator::False);
    QVERIFY(panel->findChild<QToolButton*>("switch2_0"));
    QVERIFY(!panel->findChild<QToolButton*>("switch3_0"));
    QCOMPARE(panel->result().value, LogicEvaluator::False);
    m_view->setSysEvent(nullptr);
    // With no event, the switches and every scheme mark are removed.
    QVERIFY(!panel->findChild<QToolButton*>("switch0_0"));
    QVERIFY(marks().isEmpty());
}

void TstLogicCheckWidgets::warningsFollowTheRelay()
{
    show({A, B, Or});
    QListWidget* list = m_view->warningsList();
    // A default relay is switched off: its logic would never trip it.
    QCOMPARE(list->count(), 3);
    QCOMPARE(
        list->item(0)->text(),
        QStringLiteral("the relay is switched off but has logic: it never trips until it is switched on"));
    // Switched on in the relay table, the warning goes at once.
    m_root->settings(DRAL_TYPE_REL)->relays()->relay(0)->setEnabled(true);
    QCOMPARE(list->count(), 2);
    QVERIFY(list->item(0)->text().endsWith("alone trips the relay"));
    // Relay 3 gets the same logic: both relays name the other.
    QVERIFY(LogicSequence::store(*event(2), {B, A, Or}));
    m_view->setSysEvent(event(2));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    QVERIFY2(texts.contains("the same logic as relay 1"), qPrintable(texts.join('|')));
    m_view->setSysEvent(event(0));
    texts.clear();
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    QVERIFY2(texts.contains("the same logic as relay 3"), qPrintable(texts.join('|')));
    // A AND B on a switched-on relay, with relay 3 emptied, raises nothing, and the list shows one
    // placeholder row.
    QVERIFY(LogicSequence::store(*event(0), {A, B, And}));
    QVERIFY(LogicSequence::store(*event(2), {none()}));
    m_view->setSysEvent(nullptr);
    m_view->setSysEvent(event(0));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QString("No warnings."));
}

void TstLogicCheckWidgets::votingGateIsStoredAndChecked()
{
    show({none()});
    const QVector<LogicElement> abc{A, B, C};
    // 2 of A, B, C is stored as (A AND B) OR (A AND C) OR (B AND C): 9 leaves and ANDs plus 2 ORs,
    // 11 elements.
    QVERIFY(m_view->insertVotingGate(2, abc, false));
    QCOMPARE(event(0)->logicCount(), 11);
    QVERIFY(VotingGate::isKOfN(LogicSequence::decode(*event(0)).get(), 2, abc));
    QVERIFY(LogicNode::sameTree(m_view->schemeView()->tree().get(), VotingGate::build(2, abc).get()));
    // Nine buttons: three inputs, each with one switch per value.
    QCOMPARE(m_view->whatIf()->findChildren<QToolButton*>().size(), 9);
    // Existing logic is kept unless replacing was agreed to.
    QVERIFY(!m_view->insertVotingGate(1, {A, B}, false));
    QCOMPARE(event(0)->logicCount(), 11);
    // 1 of {A, B} is a single OR.
    QVERIFY(m_view->insertVotingGate(1, {A, B}, true));
    QCOMPARE(LogicSequence::encode(LogicSequence::decode(*event(0)).get()),
             (QVector<LogicElement>{A, B, Or}));
}

void TstLogicCheckWidgets::votingDialogShowsCostAgainstTheLimit_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    // Expected costs: 2 of 3 is 11 and 3 of 4 is 23, within 31. 3 of 5 is 59 and disables OK.
    QTest::newRow("2 of 3") << 2 << 3 << false << "2 of 3 takes 11 of 31 logic elements." << true;
    QTest::newRow("3 of 4") << 3 << 4 << false << "3 of 4 takes 23 of 31 logic elements." << true;
    QTest::newRow("3 of 5") << 3 << 5 << false << "3 of 5 takes 59 logic elements, more than the limit of 31."
                            << false;
    QTest::newRow("same condition twice")
        << 2 << 3 << true << "The conditions must differ from each other." << false;
}

void TstLogicCheckWidgets::votingDialogShowsCostAgainstTheLimit()
{
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(bool, duplicate);
    QFETCH(QString, text);
    QFETCH(bool, ok);

    // The dialog starts from the conditions it is given. setN then changes how many it holds,
    // which the last check confirms.
    VotingGateDialog dialog({A, B, C});
    QCOMPARE(dialog.conditions(), (QVector<LogicElement>{A, B, C}));
    dialog.setN(n);
    dialog.setK(k);
    if (duplicate)
        dialog.setCondition(2, A);
    QCOMPARE(dialog.costLabel()->text(), text);
    QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled(), ok);
    QCOMPARE(dialog.conditions().size(), n);
}

void TstLogicCheckWidgets::truthTableWindowAndCsv()
{
    const QVector<LogicElement> seq{A, B, And, Not};
    // The tree is decoded from the raw element bytes, with the element count given separately.
    const QByteArray bytes = bytesOf(seq);
    TruthTableDialog dialog(
        LogicSequence::decode(reinterpret_cast<const quint8*>(bytes.constData()), seq.size()), "Relay 1");
    QTableWidget* table = dialog.table();
    // Two inputs give four rows; the columns are A, B and the relay result.
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 3);
    QStringList results;
    for (int r = 0; r < 4; ++r)
        results << table->item(r, 0)->text() + table->item(r, 1)->text() + ":" + table->item(r, 2)->text();
    // Rows run with the first input slowest: 00, 01, 10, 11. NOT(A AND B) is FALSE only when both
    // are set.
    QCOMPARE(results, (QStringList{"00:TRUE", "01:TRUE", "10:TRUE", "11:FALSE"}));

    QTemporaryDir dir;
    const QString path = dir.filePath("table.csv");
    QVERIFY(dialog.exportTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The header is built from each condition's node, one-based channel and measurement, and kind,
    // followed by the relay name. Rows use 1 and 0, and every line ends in CRLF.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QString("Node 5 ch 1 meas 1 Alert,Node 6 ch 2 meas 3 Danger,Relay 1\r\n"
                     "0,0,1\r\n0,1,1\r\n1,0,1\r\n1,1,0\r\n"));
}

void TstLogicCheckWidgets::dialogsTabInReadingOrder_data()
{
    QTest::addColumn<int>("dialog");
    // The integer selects which dialog the test builds: 0, 1 or 2.
    QTest::newRow("k of n") << 0;
    QTest::newRow("measurement selection") << 1;
    QTest::newRow("truth table") << 2;
}

// Tab visits every field of a dialog once, in the order it is read.
void TstLogicCheckWidgets::dialogsTabInReadingOrder()
{
    QFETCH(int, dialog);
    QVERIFY(LogicSequence::store(*event(0), {A, B, And}));
    std::unique_ptr<QDialog> d;
    if (dialog == 0)
        d = std::make_unique<VotingGateDialog>(QVector<LogicElement>{});
    else if (dialog == 1)
        d = std::make_unique<MeasurementSelctionDialog>();
    else
        d = std::make_unique<TruthTableDialog>(LogicSequence::decode(*event(0)), QStringLiteral("Relay 1"));
    d->show();
    // The dialog is shown and waited on until active before its tab chain is read. The names are
    // compared so a failure prints both orders.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QCOMPARE(TabOrder::names(TabOrder::tabChain(d.get())), TabOrder::names(TabOrder::readingOrder(d.get())));
}

// QTEST_MAIN builds a full application object, which the shown dialogs need.
QTEST_MAIN(TstLogicCheckWidgets)
#include "tst_logiccheckwidgets.moc"
