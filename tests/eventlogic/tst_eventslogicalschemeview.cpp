/*
 * Each test builds a SchemeFixture (its own zeroed event record plus a shown
 * EventsLogicalSchemeView), loads a stored postfix sequence into the record, then drives the view
 * by actions, mouse clicks, context menu events or keys. Every dialog the view opens is answered
 * by an answerer queued before the triggering call. Checks compare three things: the raw record
 * bytes, the elements read back from the record, and the postfix form of the tree the view holds.
 * Random tests use fixed seeds and report the failing round, so any failure repeats exactly.
 */
#include "logicnode.h"
#include "schemeelementcreators.h"
#include "schemeelementpinconnection.h"
#include "schemefixture.h"

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using namespace LogicFixture;

// These declarations let addColumn and QFETCH carry element sequences and lists of message box
// buttons in the data tables.
Q_DECLARE_METATYPE(QVector<LogicElement>)
Q_DECLARE_METATYPE(QList<QMessageBox::StandardButton>)

// The scheme view: showing stored logic, the four edits with their questions,
// storing after every edit, the 31-element limit and the layout.
class TstEventsLogicalSchemeView : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row; noAnswersLeft also deletes leftover
    // answer timers, so an unused answer cannot fire into the next test.
    void cleanup() { QVERIFY2(noAnswersLeft(), "an expected dialog did not appear"); }
    void newEventShowsOnlyTheRoot();
    void storedCountOf32OrMoreShowsTheRootOnly_data();
    void storedCountOf32OrMoreShowsTheRootOnly();
    void elementSizes();
    void leftClickOnFreeInputOffersTheKinds();
    void connectLaysOutAndStores();
    void contextMenuOffersWhatThePinAllows();
    void showsWhatTheCoreDecodes_data();
    void showsWhatTheCoreDecodes();
    void randomRecordsShowAsTheCoreDecodes();
    void limitOf31();
    void insertion_data();
    void insertion();
    void removeOne_data();
    void removeOne();
    void removeAllKeepsTheRestInPlace();
    void measurementChoiceIsStored();
    void cancelledMeasurementChoice_data();
    void cancelledMeasurementChoice();
    void conditionChoiceIsStored();
    void inputConditionNeedsAnEventsView();
    void layoutHasNoOverlapsOrCrossings();
    void keysReachEveryInput();
};

namespace {
// The three conditions differ in code, channel, measurement and source (self, 7 and 32), so any
// swap of fields or of positions shows up in a comparison.
const LogicElement A = cond(LOGIC_ELEMENT_DANGER, 0, 1, LogicElementRecord::SourceSelf);
const LogicElement B = cond(LOGIC_ELEMENT_ALERT, 3, 7, 7);
const LogicElement C = cond(LOGIC_ELEMENT_FAILURE, 2, 0, 32);
const LogicElement AND = op(LOGIC_ELEMENT_AND);
const LogicElement OR = op(LOGIC_ELEMENT_OR);
const LogicElement NOT = op(LOGIC_ELEMENT_NOT);

// A free input pin is drawn with a red pen; the tests use this colour as the visible sign that
// nothing is connected to the pin.
bool isRed(const SchemeElementInput* pin)
{
    return pin->pen().color() == QColor(Qt::red);
}

// Encodes the view's current tree back to postfix, which shows the scheme's shape independently of
// what the record holds.
QVector<LogicElement> treeForm(const EventsLogicalSchemeView& view)
{
    const auto tree = view.tree();
    return LogicSequence::encode(tree.get());
}

// 16 conditions under 15 ORs: exactly 31 stored elements.
QVector<LogicElement> fullScheme()
{
    // The chain leans left: each OR joins the result so far with the next condition, C when i is
    // even and B when i is odd, giving 1 + 15 × 2 = 31 elements.
    QVector<LogicElement> seq{A};
    for (int i = 0; i < 15; ++i)
        seq << (i % 2 ? B : C) << OR;
    return seq;
}
} // namespace

// A zeroed record has a logic count of 0, so only the root appears, at the origin, with one free
// input. Clearing the event removes the root and every scene item.
void TstEventsLogicalSchemeView::newEventShowsOnlyTheRoot()
{
    SchemeFixture f;
    f.view.setEvent(&f.event);
    QVERIFY(f.view.root());
    QCOMPARE(f.view.root()->pos(), QPointF(0, 0));
    QCOMPARE(f.view.root()->inputs().size(), 1);
    QVERIFY(isRed(f.rootInput()));
    QVERIFY(!f.top());
    QCOMPARE(f.event.logicCount(), 0); // showing writes nothing

    f.view.setEvent(nullptr);
    QVERIFY(!f.view.root());
    QVERIFY(f.view.scene()->items().isEmpty());
}

// Every count here is above the 31-element limit; 65535 is the largest value the two count bytes
// can hold.
void TstEventsLogicalSchemeView::storedCountOf32OrMoreShowsTheRootOnly_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("32") << 32;
    QTest::newRow("45") << 45;
    QTest::newRow("65535") << 65535;
}

// The whole element area is filled with valid conditions, so the scheme would decode if the count
// were trusted. The view must ignore the data, show only the root and write nothing back.
void TstEventsLogicalSchemeView::storedCountOf32OrMoreShowsTheRootOnly()
{
    QFETCH(int, count);
    SchemeFixture f;
    for (int i = 0; i < EventRecord::ElementCapacity; ++i)
        A.store(f.record.data() + LogicElementRecord::inEvent(i));
    // The count is written low byte first: 45 gives 0x2d then 0x00, and 65535 gives 0xff, 0xff.
    f.record[EventRecord::LogicCount] = quint8(count & 0xff);
    f.record[EventRecord::LogicCount + 1] = quint8(count >> 8);
    const std::vector<quint8> before = f.record;
    f.view.setEvent(&f.event);
    QVERIFY(f.view.root());
    QVERIFY(!f.top());
    QVERIFY(isRed(f.rootInput()));
    QVERIFY(f.record == before);
}

// These sizes are the ones the layout arithmetic in connectLaysOutAndStores relies on: NOT is 60
// by 50, AND is 60 by 80, and a condition is at least 230 wide.
void TstEventsLogicalSchemeView::elementSizes()
{
    SchemeFixture f;
    f.load({A, B, AND, NOT});
    SchemeElement* notElement = f.top();
    SchemeElement* andElement = f.source(notElement, 0);
    QCOMPARE(QSizeF(notElement->width(), notElement->height()), QSizeF(60, 50));
    QCOMPARE(QSizeF(andElement->width(), andElement->height()), QSizeF(60, 80));
    QVERIFY(f.source(andElement, 0)->width() >= 230);
}

void TstEventsLogicalSchemeView::leftClickOnFreeInputOffersTheKinds()
{
    SchemeFixture f;
    f.view.setEvent(&f.event);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QStringList offered;
    // The answerer only records the offered kinds and rejects, so the click must leave no element
    // and store nothing.
    answerNextModal<ConnectDialog>([&offered](ConnectDialog* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("ElementsList"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        d->reject();
    });
    QGraphicsView* gv = f.view.graphicsView();
    // Six units left of the pin's scene position still falls on the pin, which makes the click a
    // hit on the free input.
    const QPoint at = gv->mapFromScene(f.rootInput()->scenePos() + QPointF(-6, 0));
    QTest::mouseClick(gv->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(offered, (QStringList{"Input condition", "AND", "OR", "NOT"}));
    QVERIFY(!f.top());
    QCOMPARE(f.event.logicCount(), 0);
}

void TstEventsLogicalSchemeView::connectLaysOutAndStores()
{
    SchemeFixture f;
    f.view.setEvent(&f.event);
    answerConnect("AND");
    f.trigger(f.view.actionConnect(), f.rootInput());
    SchemeElement* andElement = f.top();
    QVERIFY(andElement);
    const qreal rootHeight = f.view.root()->height();
    // The AND's right edge stands 40 left of the root input, so x = -60 - 40 = -100. It is centred
    // on the root's height: y = (rootHeight - 80) / 2.
    QCOMPARE(andElement->pos(), QPointF(-60 - 40, (rootHeight - 80) / 2));
    QVERIFY(isRed(andElement->inputs()[0]) && isRed(andElement->inputs()[1]));
    QVERIFY(!isRed(f.rootInput()));
    // After the AND alone, its two free inputs are stored as code-0 elements ahead of it.
    QCOMPARE(f.stored(), (QVector<LogicElement>{none(), none(), AND}));

    answerConnect("Input condition");
    answerMeasurement(0, 1);
    f.trigger(f.view.actionConnect(), andElement->inputs()[0]);
    {
        // The free second input still reserves 60 below the condition's slot, 10 apart.
        SchemeElement* upper = f.source(andElement, 0);
        // A free input reserves 60 of height. For a condition 100 high, the block is 100 + 10 + 60
        // = 170 tall, so its top sits (80 - 170) / 2 = 45 above the AND's top.
        const qreal blockTop = andElement->pos().y() + (80 - (upper->height() + 10 + 60)) / 2;
        // The condition's right edge lies 40 left of the AND's left edge at -100.
        QCOMPARE(upper->pos(), QPointF(-100 - 40 - upper->width(), blockTop));
    }
    answerConnect("Input condition");
    answerMeasurement(2, 3);
    f.trigger(f.view.actionConnect(), andElement->inputs()[1]);
    // A newly connected condition is stored with code ALERT and source self; only channel and
    // measurement come from the dialog.
    const LogicElement first = cond(LOGIC_ELEMENT_ALERT, 0, 1, LogicElementRecord::SourceSelf);
    const LogicElement second = cond(LOGIC_ELEMENT_ALERT, 2, 3, LogicElementRecord::SourceSelf);
    QCOMPARE(f.stored(), (QVector<LogicElement>{first, second, AND}));
    auto* bottom = static_cast<InputConditionElement*>(f.source(andElement, 1));
    // The field shows rows counted from one: channel row 2 and measurement row 3 read as "Chan 3:
    // measure num 4".
    QCOMPARE(bottom->widget()->findChild<QLineEdit*>("mesurementBox")->text(), "Chan 3: measure num 4");

    // Slots of the two conditions stacked 10 apart, the AND centred on them, 40 between columns.
    SchemeElement* top = f.source(andElement, 0);
    const qreal h = top->height();
    // With both slots filled, the block is 2h + 10 tall and is centred on the AND's 80-unit
    // height.
    const qreal blockTop = andElement->pos().y() + (80 - (2 * h + 10)) / 2;
    QCOMPARE(top->pos(), QPointF(-100 - 40 - top->width(), blockTop));
    QCOMPARE(bottom->pos(), QPointF(-100 - 40 - bottom->width(), blockTop + h + 10));
    QCOMPARE(andElement->pos(), QPointF(-100, (rootHeight - 80) / 2));
    // The AND's two inputs divide its height into thirds; the first sits at 80 / 3 below its top.
    QCOMPARE(andElement->inputs()[0]->scenePos(), QPointF(-100, andElement->pos().y() + 80.0 / 3));
    // The condition's output is at its vertical middle, at -100 - 40 = -140, on the condition's
    // right edge.
    QCOMPARE(top->outputs()[0]->scenePos(), QPointF(-140, top->pos().y() + h / 2));
}

void TstEventsLogicalSchemeView::contextMenuOffersWhatThePinAllows()
{
    SchemeFixture f;
    f.load({A, none(), AND});
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QGraphicsView* gv = f.view.graphicsView();
    // This relies on the view owning a single QMenu, the one shared by all pin context menus.
    auto* menu = f.view.findChild<QMenu*>();
    const auto rightClick = [&](SchemeElementInput* pin) {
        const QPoint at = gv->mapFromScene(pin->scenePos() + QPointF(-6, 0));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, gv->viewport()->mapToGlobal(at));
        QApplication::sendEvent(gv->viewport(), &event);
    };
    SchemeElement* andElement = f.top();
    // On a free pin only Connect is enabled, since there is nothing to insert before or to remove.
    rightClick(andElement->inputs()[1]); // free
    QVERIFY(menu->isVisible());
    QVERIFY(f.view.actionConnect()->isEnabled());
    QVERIFY(!f.view.actionInsertElement()->isEnabled());
    QVERIFY(!f.view.actionRemove()->isEnabled());
    menu->hide();
    // On a used pin the choice is reversed: Connect is disabled and both removals plus insertion
    // are enabled, in this menu order.
    rightClick(andElement->inputs()[0]); // used
    QVERIFY(menu->isVisible());
    QVERIFY(!f.view.actionConnect()->isEnabled());
    QVERIFY(f.view.actionInsertElement()->isEnabled());
    QVERIFY(f.view.actionRemove()->isEnabled());
    QVERIFY(f.view.actionRemoveSingle()->isEnabled());
    QCOMPARE(menu->actions(), (QList<QAction*>{f.view.actionConnect(), f.view.actionInsertElement(),
                                               f.view.actionRemove(), f.view.actionRemoveSingle()}));
    menu->hide();

    // Not on a pin: no menu.
    const QPoint away = gv->mapFromScene(andElement->pos() + QPointF(30, 40));
    QContextMenuEvent event(QContextMenuEvent::Mouse, away, gv->viewport()->mapToGlobal(away));
    QApplication::sendEvent(gv->viewport(), &event);
    QVERIFY(!menu->isVisible());
}

void TstEventsLogicalSchemeView::showsWhatTheCoreDecodes_data()
{
    QTest::addColumn<QVector<LogicElement>>("stored");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("bare root") << QVector<LogicElement>{none()} << true;
    QTest::newRow("[A, B, AND, NOT]") << QVector<LogicElement>{A, B, AND, NOT} << true;
    QTest::newRow("[A, code-0, AND]") << QVector<LogicElement>{A, none(), AND} << true;
    QTest::newRow("[A, NOT, B, OR]") << QVector<LogicElement>{A, NOT, B, OR} << true;
    QTest::newRow("31 elements") << fullScheme() << true;
    // AND has only one operand available, so this sequence cannot decode as written.
    QTest::newRow("operators short of operands") << QVector<LogicElement>{B, AND, NOT, OR} << false;
    QTest::newRow("31 ANDs") << QVector<LogicElement>(31, AND) << false;
}

// The view must build the same tree as LogicSequence::decode in every row. Well-formed rows must
// also encode back to exactly the stored sequence, and applying the scheme must leave the record
// bytes unchanged.
void TstEventsLogicalSchemeView::showsWhatTheCoreDecodes()
{
    QFETCH(QVector<LogicElement>, stored);
    QFETCH(bool, wellFormed);
    SchemeFixture f;
    f.load(stored);
    const auto core = LogicSequence::decode(f.event);
    QVERIFY(LogicNode::sameTree(f.view.tree().get(), core.get()));
    // Even a malformed record must never yield a shown tree longer than the stored limit.
    QVERIFY(treeForm(f.view).size() <= PostfixCodec::MaxStored);
    if (wellFormed) {
        QCOMPARE(treeForm(f.view), stored);
        const std::vector<quint8> before = f.record;
        f.view.applyScheme();
        QVERIFY(f.record == before);
    }
}

void TstEventsLogicalSchemeView::randomRecordsShowAsTheCoreDecodes()
{
    QRandomGenerator rng(99);
    SchemeFixture f;
    for (int round = 0; round < 150; ++round) {
        // The upper bound is exclusive, so the count ranges from 1 to 31.
        const int count = rng.bounded(1, 32);
        for (int i = 0; i < count * LogicElementRecord::Size; ++i)
            f.record[size_t(EventRecord::Elements + i)] = quint8(rng.bounded(i % 6 == 0 ? 9 : 256));
        f.record[EventRecord::LogicCount] = quint8(count);
        f.view.setEvent(&f.event);
        const auto core = LogicSequence::decode(f.event);
        QVERIFY2(LogicNode::sameTree(f.view.tree().get(), core.get()), qPrintable(QString::number(round)));
    }
}

// The first step is refused with a message box, leaving both the record and the shown tree
// untouched. Removing the top OR keeps its first input: 31 minus the OR minus its last condition
// leaves 29, and a NOT then brings the count to 30.
void TstEventsLogicalSchemeView::limitOf31()
{
    SchemeFixture f;
    const QVector<LogicElement> full = fullScheme();
    QCOMPARE(full.size(), 31);
    f.load(full);
    const std::vector<quint8> before = f.record;

    // An AND in front of the root's OR adds the AND and a free input: 33 elements.
    QStringList seen;
    answerConnect("AND");
    answerBoxes({QMessageBox::Ok}, &seen);
    f.trigger(f.view.actionInsertElement(), f.rootInput());
    QCOMPARE(seen, QStringList{"Event logic error | Maximum logic elements limit exceeded!"});
    QVERIFY(f.record == before);
    QCOMPARE(treeForm(f.view), full);

    // One element less leaves room for a NOT (31 again).
    answerBoxes({QMessageBox::Yes, QMessageBox::Yes}); // OR(x, cond): both inputs used
    f.trigger(f.view.actionRemoveSingle(), f.rootInput());
    QCOMPARE(f.event.logicCount(), 29);
    answerConnect("NOT");
    f.trigger(f.view.actionInsertElement(), f.rootInput());
    QCOMPARE(f.event.logicCount(), 30);
}

void TstEventsLogicalSchemeView::insertion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<int>("channel"); // of the measurement chosen; -1 cancels the choice
    QTest::addColumn<QVector<LogicElement>>("expected");
    const QVector<LogicElement> start{A, B, OR};
    const LogicElement fresh = cond(LOGIC_ELEMENT_ALERT, 2, 3, LogicElementRecord::SourceSelf);
    QTest::newRow("condition in front of OR, Yes: the OR goes")
        << "Input condition" << QList<QMessageBox::StandardButton>{QMessageBox::Yes} << 2
        << QVector<LogicElement>{fresh};
    QTest::newRow("condition in front of OR, Yes, measurement cancelled: nothing changes")
        << "Input condition" << QList<QMessageBox::StandardButton>{QMessageBox::Yes} << -1 << start;
    QTest::newRow("condition in front of OR, No: nothing changes")
        << "Input condition" << QList<QMessageBox::StandardButton>{QMessageBox::No} << 0 << start;
    QTest::newRow("NOT keeps the OR feeding it")
        << "NOT" << QList<QMessageBox::StandardButton>{} << 0 << QVector<LogicElement>{A, B, OR, NOT};
    QTest::newRow("AND takes the OR on its first input")
        << "AND" << QList<QMessageBox::StandardButton>{} << 0 << QVector<LogicElement>{A, B, OR, none(), AND};
    // An empty kind makes answerConnect reject the dialog.
    QTest::newRow("cancelled") << QString() << QList<QMessageBox::StandardButton>{} << 0 << start;
}

void TstEventsLogicalSchemeView::insertion()
{
    QFETCH(QString, kind);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(int, channel);
    QFETCH(QVector<LogicElement>, expected);
    SchemeFixture f;
    f.load({A, B, OR});
    QStringList seen;
    answerConnect(kind);
    answerBoxes(answers, &seen);
    // The measurement dialog only opens after a Yes to a condition insertion; queuing an answer in
    // any other case would leave it unused and fail cleanup.
    if (kind == "Input condition" && answers.first() == QMessageBox::Yes)
        answerMeasurement(channel, 3);
    f.trigger(f.view.actionInsertElement(), f.rootInput());
    QCOMPARE(f.stored(), expected);
    QCOMPARE(treeForm(f.view), expected);
    // A second view shown directly from the expected sequence must hold the same number of items,
    // so the edit leaves no stray items in the scene.
    SchemeFixture shownAlone;
    shownAlone.load(expected);
    QCOMPARE(f.view.graphicsView()->scene()->items().size(),
             shownAlone.view.graphicsView()->scene()->items().size());
    if (!answers.isEmpty()) {
        QCOMPARE(seen, QStringList{"Element insertion | Inserted element has no inputs.\n"
                                   "All connected to selected input elements would be removed!\n"
                                   "Proceed with operation?"});
    }
}

void TstEventsLogicalSchemeView::removeOne_data()
{
    QTest::addColumn<QVector<LogicElement>>("start");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QVector<LogicElement>>("expected");
    const QVector<LogicElement> both{A, C, NOT, AND, NOT};
    QTest::newRow("AND(A, NOT C): A moves up after both questions")
        << both << QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::Yes}
        << QVector<LogicElement>{A, NOT};
    QTest::newRow("second question No")
        << both << QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No} << both;
    QTest::newRow("first question No") << both << QList<QMessageBox::StandardButton>{QMessageBox::No} << both;
    QTest::newRow("AND(free, B): B moves up without the second question")
        << QVector<LogicElement>{none(), B, AND, NOT} << QList<QMessageBox::StandardButton>{QMessageBox::Yes}
        << QVector<LogicElement>{B, NOT};
    QTest::newRow("a condition: the input becomes free")
        << QVector<LogicElement>{A, NOT} << QList<QMessageBox::StandardButton>{QMessageBox::Yes}
        << QVector<LogicElement>{none(), NOT};
}

void TstEventsLogicalSchemeView::removeOne()
{
    QFETCH(QVector<LogicElement>, start);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QVector<LogicElement>, expected);
    SchemeFixture f;
    f.load(start);
    QStringList seen;
    answerBoxes(answers, &seen);
    // The pin is the top NOT's only input, so the action removes the element connected to it.
    f.trigger(f.view.actionRemoveSingle(), f.top()->inputs().first()); // under the top NOT
    QCOMPARE(f.stored(), expected == start ? start : expected);
    QCOMPARE(treeForm(f.view), expected);
    // The first question is always asked; a second answer is recorded only when the removed
    // element had two used inputs.
    QCOMPARE(seen.first(), "Element removal | Do you want to remove one connected to this input element?");
    if (seen.size() > 1)
        QCOMPARE(seen.at(1), "Elements removal | Removed element has more than one connected input.\n"
                             "All elements connected not to first input would be removed!\n"
                             "Proceed with operation?");
}

void TstEventsLogicalSchemeView::removeAllKeepsTheRestInPlace()
{
    // The scheme is OR(AND(A, B), C).
    SchemeFixture f;
    f.load({A, B, AND, C, OR});
    SchemeElement* orElement = f.top();
    SchemeElement* c = f.source(orElement, 1);
    const QPointF orAt = orElement->pos();
    const QPointF cAt = c->pos();
    QStringList seen;
    answerBoxes({QMessageBox::No}, &seen);
    // Answering No leaves all five stored elements in place.
    f.trigger(f.view.actionRemove(), orElement->inputs()[0]);
    QCOMPARE(f.event.logicCount(), 5);
    answerBoxes({QMessageBox::Yes}, &seen);
    // Yes removes the whole AND(A, B) subtree. The OR's first input turns free, while the OR and C
    // keep their earlier positions.
    f.trigger(f.view.actionRemove(), orElement->inputs()[0]);
    QCOMPARE(seen.last(), "Elements removal | Do you want to remove ALL connected to this input elements?");
    QVERIFY(isRed(orElement->inputs()[0]));
    QCOMPARE(orElement->pos(), orAt);
    QCOMPARE(c->pos(), cAt);
    QCOMPARE(f.stored(), (QVector<LogicElement>{none(), C, OR}));
}

void TstEventsLogicalSchemeView::measurementChoiceIsStored()
{
    SchemeFixture f;
    f.load({A});
    auto* condition = static_cast<InputConditionElement*>(f.top());
    auto* edit = condition->widget()->findChild<QLineEdit*>("mesurementBox");
    QCOMPARE(edit->text(), "Chan 1: measure num 2");
    answerMeasurement(1, 4);
    // Pressing on the measurement field opens the selection dialog. Rows (1, 4) are stored as
    // channel 1 and measurement 4, and code and source stay as they were.
    QTest::mousePress(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), "Chan 2: measure num 5");
    QCOMPARE(edit->toolTip(), "Chan 2: measure num 5");
    QCOMPARE(f.stored(),
             (QVector<LogicElement>{cond(LOGIC_ELEMENT_DANGER, 1, 4, LogicElementRecord::SourceSelf)}));
}

void TstEventsLogicalSchemeView::cancelledMeasurementChoice_data()
{
    QTest::addColumn<QVector<LogicElement>>("start");
    QTest::addColumn<QString>("where");
    // An empty sequence leaves only the root's free input for the new condition.
    QTest::newRow("new condition on the event's input") << QVector<LogicElement>{} << "root";
    QTest::newRow("new condition on a free input of AND") << QVector<LogicElement>{A, none(), AND} << "free";
    QTest::newRow("existing condition keeps its measurement") << QVector<LogicElement>{B, NOT} << "existing";
}

// Cancelling the measurement selection chooses nothing: a new condition is not
// inserted (no element, nothing stored), an existing one keeps its measurement.
void TstEventsLogicalSchemeView::cancelledMeasurementChoice()
{
    QFETCH(QVector<LogicElement>, start);
    QFETCH(QString, where);
    SchemeFixture f;
    f.load(start);
    const std::vector<quint8> before = f.record;
    const QVector<LogicElement> shape = treeForm(f.view);
    QGraphicsScene* scene = f.view.graphicsView()->scene();
    const int items = scene->items().size();
    answerMeasurement(-1, 0);
    if (where == "existing") {
        // B is stored with channel 3 and measurement 7, so its unchanged field reads "Chan 4:
        // measure num 8".
        auto* condition = static_cast<InputConditionElement*>(f.source(f.top(), 0));
        QTest::mousePress(condition->widget()->findChild<QLineEdit*>("mesurementBox"), Qt::LeftButton);
        QCOMPARE(condition->widget()->findChild<QLineEdit*>("mesurementBox")->text(),
                 "Chan 4: measure num 8");
    } else {
        answerConnect("Input condition");
        f.trigger(f.view.actionConnect(), where == "root" ? f.rootInput() : f.top()->inputs()[1]);
        // The pin stays free, because a cancelled choice adds no element.
        QVERIFY(isRed(where == "root" ? f.rootInput() : f.top()->inputs()[1]));
    }
    QCOMPARE(treeForm(f.view), shape);
    QCOMPARE(scene->items().size(), items);
    QVERIFY(f.record == before);
}

void TstEventsLogicalSchemeView::conditionChoiceIsStored()
{
    SchemeFixture f;
    f.load({A, NOT});
    auto* condition = static_cast<InputConditionElement*>(f.source(f.top(), 0));
    // Changes to either combo box are stored at once, with no further action. Channel and
    // measurement are kept.
    auto* condBox = condition->widget()->findChild<QComboBox*>("condBox");
    auto* srcBox = condition->widget()->findChild<QComboBox*>("cond_srcBox");
    QCOMPARE(condBox->currentText(), "Danger");
    QCOMPARE(srcBox->currentText(), "Self");
    condBox->setCurrentIndex(condBox->findText("Change threshold"));
    srcBox->setCurrentIndex(srcBox->findText("7"));
    QCOMPARE(f.stored(), (QVector<LogicElement>{cond(LOGIC_ELEMENT_CHANGE_THRESHOLD, 0, 1, 7), NOT}));
}

void TstEventsLogicalSchemeView::inputConditionNeedsAnEventsView()
{
    QGraphicsScene scene;
    SchemeElementsFabric::Creator::Context plain;
    // Without a context of the scheme view's own type, whether plain or null, the condition
    // creator returns no element.
    QVERIFY(!CreatorInputCond::instance()->create(nullptr, &scene, &plain));
    QVERIFY(!CreatorInputCond::instance()->create(nullptr, &scene, nullptr));
    EventsLogicalSchemeView::Context events;
    SchemeElement* e = CreatorInputCond::instance()->create(nullptr, &scene, &events);
    QVERIFY(e);
    QCOMPARE(e->creator(), CreatorInputCond::instance());
    // Deleting the element must also take its items out of the scene.
    delete e;
    QVERIFY(scene.items().isEmpty());
}

// Random schemes: no two elements overlap and no two wires meet.
void TstEventsLogicalSchemeView::layoutHasNoOverlapsOrCrossings()
{
    QRandomGenerator rng(4242);
    SchemeFixture f;
    for (int round = 0; round < 60; ++round) {
        // A budget of 31 keeps each random tree's stored form within the limit the view accepts.
        const auto tree = randomTree(rng, 31);
        f.load(LogicSequence::encode(tree.get()));
        QList<QRectF> boxes;
        QList<QPainterPath> wires;
        for (QGraphicsItem* item : f.view.scene()->items()) {
            // Element boxes come from the proxy widgets, and wires from the pin connections mapped
            // into scene coordinates.
            if (item->type() == QGraphicsProxyWidget::Type)
                boxes << item->sceneBoundingRect();
            else if (auto* wire = qgraphicsitem_cast<SchemeElementPinConnection*>(item))
                wires << wire->mapToScene(wire->path());
        }
        for (int i = 0; i < boxes.size(); ++i) {
            for (int j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(QString::number(round)));
        }
        for (int i = 0; i < wires.size(); ++i) {
            for (int j = i + 1; j < wires.size(); ++j) {
                // Comparing stroked outlines rather than the bare paths also catches wires that
                // merely touch.
                QPainterPathStroker s;
                QVERIFY2(!s.createStroke(wires[i]).intersects(s.createStroke(wires[j])),
                         qPrintable(QString::number(round)));
            }
        }
    }
}

// Ctrl+Down and Ctrl+Up go through the input pins, each element's inputs followed by what
// feeds them; Enter on a free one connects there as a click does.
void TstEventsLogicalSchemeView::keysReachEveryInput()
{
    SchemeFixture f;
    f.load({A, none(), AND});
    QGraphicsView* gv = f.view.graphicsView();
    const QList<SchemeElementInput*> pins{f.rootInput(), f.top()->inputs()[0], f.top()->inputs()[1]};
    // The key order is the root input, then the AND's first and second inputs.
    QCOMPARE(f.view.inputsInKeyOrder(), pins);
    // No pin is marked until the first key press.
    QVERIFY(!f.view.keyInput());
    for (SchemeElementInput* pin : pins) {
        QTest::keyClick(gv, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(f.view.keyInput(), pin);
        QVERIFY(pin->hasKeyMark());
    }
    // Moving on clears the mark on the pin left behind, so only one pin carries it at a time.
    QVERIFY(!pins.at(1)->hasKeyMark());
    QTest::keyClick(gv, Qt::Key_Down, Qt::ControlModifier);
    // Down from the last pin wraps to the first, and Up from the first wraps to the last.
    QCOMPARE(f.view.keyInput(), pins.first()); // round again
    QTest::keyClick(gv, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f.view.keyInput(), pins.last());

    answerConnect("Input condition");
    answerMeasurement(2, 3);
    // Return on the free second input of the AND connects there. The chosen condition is stored in
    // the second place, ahead of the AND.
    QTest::keyClick(gv, Qt::Key_Return);
    const LogicElement chosen = cond(LOGIC_ELEMENT_ALERT, 2, 3, LogicElementRecord::SourceSelf);
    QCOMPARE(f.stored(), (QVector<LogicElement>{A, chosen, AND}));
}

QTEST_MAIN(TstEventsLogicalSchemeView)
#include "tst_eventslogicalschemeview.moc"
