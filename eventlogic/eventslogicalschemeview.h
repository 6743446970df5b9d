#pragma once

#include "eventsettings.h"
#include "logicalschemeview.h"
#include "logicelement.h"
#include "schemereversepolishnotation.h"

#include <QPointer>

#include <memory>

class LogicNode;

// The scheme of one event: rebuilt from the event's stored logic elements and
// stored back after every edit.
class EventsLogicalSchemeView : public LogicalSchemeView, public SchemeReversePolishNotation::Creator
{
    Q_OBJECT

public:
    // What the creators see of the view: the event shown.
    class Context : public SchemeElementsFabric::Creator::Context
    {
    public:
        EventSettings* event() const { return m_event; }
        void setEvent(EventSettings* event) { m_event = event; }

    private:
        QPointer<EventSettings> m_event;
    };

    explicit EventsLogicalSchemeView(QWidget* parent = nullptr);
    ~EventsLogicalSchemeView() override;

    // Shows an event; null empties the view. Nothing is written while showing.
    void setEvent(EventSettings* event);
    EventSettings* event() const { return m_context.event(); }

    SchemeElementsFabric* fabric() override { return m_fabric; }
    SchemeElementsFabric::Creator::Context* context() override { return &m_context; }
    void applyScheme() override;
    SchemeElement* createAt(SchemeElementInput* pin, int index) override;
    int operandsAt(int index) const override;

    // The stored form of an element of the scheme (null: an unconnected input).
    static LogicElement logicElementOf(const SchemeElement* element);
    // The scheme as a plain tree: what applyScheme() would store.
    std::unique_ptr<LogicNode> tree() const;

signals:
    // The scheme shown was rebuilt from the event or stored into it.
    void schemeChanged();

protected:
    bool canStore() override;

private:
    QVector<SchemeElement*> sequence() const;
    LogicElement storedElement(int index) const;

    Context m_context;
    SchemeElementsFabric* m_fabric;
};
