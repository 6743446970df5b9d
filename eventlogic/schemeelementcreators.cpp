/*
 * Each creator is a function-local static, so instance() always returns the same object, and
 * elements can name their kind by it. Names are marked with QT_TRANSLATE_NOOP for extraction and
 * translated at call time in the SchemeElementsFabric context, so they follow the current
 * language.
 */
#include "schemeelementcreators.h"

#include "eventslogicalschemeview.h"
#include "inputconditionelement.h"
#include "logicopelements.h"

#include <QCoreApplication>

namespace {
QString fabricText(const char* text)
{
    return QCoreApplication::translate("SchemeElementsFabric", text);
}
} // namespace

CreatorAnd* CreatorAnd::instance()
{
    static CreatorAnd creator;
    return &creator;
}

QString CreatorAnd::name() const
{
    return fabricText(QT_TRANSLATE_NOOP("SchemeElementsFabric", "AND"));
}

// Logic operators need only the scene; the parent and the context are ignored.
SchemeElement* CreatorAnd::create(QWidget*, QGraphicsScene* scene, Context*)
{
    return new LogicAndElement(scene);
}

CreatorOr* CreatorOr::instance()
{
    static CreatorOr creator;
    return &creator;
}

QString CreatorOr::name() const
{
    return fabricText(QT_TRANSLATE_NOOP("SchemeElementsFabric", "OR"));
}

SchemeElement* CreatorOr::create(QWidget*, QGraphicsScene* scene, Context*)
{
    return new LogicOrElement(scene);
}

CreatorNot* CreatorNot::instance()
{
    static CreatorNot creator;
    return &creator;
}

QString CreatorNot::name() const
{
    return fabricText(QT_TRANSLATE_NOOP("SchemeElementsFabric", "NOT"));
}

SchemeElement* CreatorNot::create(QWidget*, QGraphicsScene* scene, Context*)
{
    return new LogicNotElement(scene);
}

CreatorInputCond* CreatorInputCond::instance()
{
    static CreatorInputCond creator;
    return &creator;
}

QString CreatorInputCond::name() const
{
    return fabricText(QT_TRANSLATE_NOOP("SchemeElementsFabric", "Input condition"));
}

SchemeElement* CreatorInputCond::create(QWidget* parent, QGraphicsScene* scene, Context* context)
{
    // Only an events-view context may create input conditions, and only these are given the parent
    // widget.
    if (!dynamic_cast<EventsLogicalSchemeView::Context*>(context))
        return nullptr;
    return new InputConditionElement(scene, parent);
}
