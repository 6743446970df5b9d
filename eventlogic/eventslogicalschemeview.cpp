/*
 * Edits one event's logic as a graphical scheme. setEvent turns the event's stored elements into
 * scheme elements: SchemeReversePolishNotation::fromSequence calls back createAt and operandsAt
 * for each stored index, and createAt builds the matching element on the given input pin.
 * applyScheme goes the other way: sequence() lists the scheme's elements in the order toSequence
 * gives, logicElementOf converts each one, and LogicSequence::store writes them into the event.
 * The event is held in the context, which the creators also see. schemeChanged follows every
 * rebuild, every emptying and every successful store.
 */
#include "eventslogicalschemeview.h"

#include "eventsettings.h"
#include "inputconditionelement.h"
#include "logicnode.h"
#include "logicsequence.h"
#include "postfixcodec.h"
#include "schemeelementcreators.h"
#include "schemeelementpin.h"
#include "schemesyseventelement.h"

#include <QGraphicsScene>
#include <QMessageBox>

#include <functional>

EventsLogicalSchemeView::EventsLogicalSchemeView(QWidget* parent)
    : LogicalSchemeView(parent),
      m_fabric(new SchemeElementsFabric({CreatorInputCond::instance(), CreatorAnd::instance(),
                                         CreatorOr::instance(), CreatorNot::instance()},
                                        this))
{
    setObjectName(QStringLiteral("EventsLogicalSchemeView"));
}

EventsLogicalSchemeView::~EventsLogicalSchemeView()
{
    // Clears the event through setEvent(nullptr), which also removes the scheme's subtree.
    setEvent(nullptr);
}

void EventsLogicalSchemeView::setEvent(EventSettings* event)
{
    // The context is set first, so storedElement reads this event while createAt runs.
    m_context.setEvent(event);
    if (!event) {
        if (root())
            removeSubtree(root());
        scene()->setSceneRect(QRectF());
        emit schemeChanged();
        return;
    }
    // The root is the event's own element; the logic hangs under its first input.
    auto* newRoot = new SchemeSysEventElement(scene(), event);
    setLoading(true);
    if (root())
        removeSubtree(root());
    setRoot(newRoot);
    const int n = event->logicCount();
    if (n <= PostfixCodec::MaxStored) // a longer count is not decoded at all
        SchemeReversePolishNotation::fromSequence(newRoot->inputs().first(), *this, n);
    setLoading(false);
    relayout();
    emit schemeChanged();
}

void EventsLogicalSchemeView::applyScheme()
{
    EventSettings* shown = event();
    if (!shown || !root())
        return;
    const QVector<SchemeElement*> seq = sequence();
    QVector<LogicElement> stored;
    stored.reserve(seq.size());
    for (const SchemeElement* e : seq)
        stored.append(logicElementOf(e));
    // On failure the view is rebuilt from the event, so it shows what is stored rather than the
    // rejected edit.
    if (!LogicSequence::store(*shown, stored)) {
        QMessageBox::critical(this, tr("Event logic error"), tr("Maximum logic elements limit exceeded!"),
                              QMessageBox::Ok);
        setEvent(shown);
        return;
    }
    emit schemeChanged();
}

SchemeElement* EventsLogicalSchemeView::createAt(SchemeElementInput* pin, int index)
{
    const LogicElement stored = storedElement(index);
    // An unknown code returns null, which leaves the pin unconnected.
    switch (stored.code) {
    case LOGIC_ELEMENT_FAILURE:
    case LOGIC_ELEMENT_ALERT:
    case LOGIC_ELEMENT_DANGER:
    case LOGIC_ELEMENT_CHANGE_THRESHOLD: {
        // All four condition codes become one input-condition element that carries the code,
        // source, channel and measurement.
        auto* e = static_cast<InputConditionElement*>(createConnected(pin, CreatorInputCond::instance()));
        if (e) {
            e->setCondition(t_common_logic_element_type(stored.code));
            e->setConditionSrc(stored.source);
            e->setMeasurement(stored.channel, stored.measurement);
        }
        return e;
    }
    case LOGIC_ELEMENT_AND:
        return createConnected(pin, CreatorAnd::instance());
    case LOGIC_ELEMENT_OR:
        return createConnected(pin, CreatorOr::instance());
    case LOGIC_ELEMENT_NOT:
        return createConnected(pin, CreatorNot::instance());
    default:
        return nullptr;
    }
}

int EventsLogicalSchemeView::operandsAt(int index) const
{
    // The operand count of the stored element tells the decoder how many inputs to fill below it.
    return storedElement(index).operandCount();
}

LogicElement EventsLogicalSchemeView::logicElementOf(const SchemeElement* e)
{
    // Null stands for an unconnected input and gives the default element.
    if (!e)
        return LogicElement();
    const SchemeElementsFabric::Creator* kind = e->creator();
    if (kind == CreatorAnd::instance())
        return LogicElement::operation(LOGIC_ELEMENT_AND);
    if (kind == CreatorOr::instance())
        return LogicElement::operation(LOGIC_ELEMENT_OR);
    if (kind == CreatorNot::instance())
        return LogicElement::operation(LOGIC_ELEMENT_NOT);
    if (kind == CreatorInputCond::instance()) {
        auto* c = static_cast<const InputConditionElement*>(e);
        return LogicElement::condition(quint8(c->condition()), quint8(c->channel()), quint8(c->measurement()),
                                       quint8(c->conditionSrc()));
    }
    // An element of any other creator also gives the default element.
    return LogicElement();
}

std::unique_ptr<LogicNode> EventsLogicalSchemeView::tree() const
{
    if (!root())
        return nullptr;
    // Held in a std::function so that the lambda can call itself through the reference.
    std::function<std::unique_ptr<LogicNode>(const SchemeElement*)> build =
        [&build](const SchemeElement* e) -> std::unique_ptr<LogicNode> {
        if (!e)
            return nullptr;
        auto node = std::make_unique<LogicNode>(logicElementOf(e));
        const QList<SchemeElement*> sources = e->inputSources();
        // Inputs beyond either count stay empty: an And with one connected source gets one child
        // and a null second input.
        for (int i = 0; i < node->inputCount() && i < sources.size(); ++i)
            node->setInput(i, build(sources[i]));
        return node;
    };
    const QList<SchemeElement*> top = root()->inputSources();
    // Only the root's first input counts.
    return build(top.isEmpty() ? nullptr : top.first());
}

bool EventsLogicalSchemeView::canStore()
{
    // This is the same limit up to which setEvent decodes a stored sequence.
    return sequence().size() <= PostfixCodec::MaxStored;
}

QVector<SchemeElement*> EventsLogicalSchemeView::sequence() const
{
    const QList<SchemeElement*> top = root() ? root()->inputSources() : QList<SchemeElement*>();
    return SchemeReversePolishNotation::toSequence(top.isEmpty() ? nullptr : top.first());
}

LogicElement EventsLogicalSchemeView::storedElement(int index) const
{
    const EventSettings* shown = event();
    // Null bytes, as when no event is shown, give the default element.
    const quint8* bytes = shown ? shown->logicElement(index) : nullptr;
    return bytes ? LogicElement::fromStored(bytes) : LogicElement();
}
