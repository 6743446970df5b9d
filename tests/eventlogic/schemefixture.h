#pragma once

#include "connectdialog.h"
#include "eventsettings.h"
#include "eventslogicalschemeview.h"
#include "inputconditionelement.h"
#include "inputconditionwidgetitem.h"
#include "logicfixture.h"
#include "measurementselctiondialog.h"
#include "modalanswerer.h"
#include "postfixcodec.h"
#include "schemeelement.h"
#include "schemeelementpin.h"
#include "schemesyseventelement.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

// One event record of its own and a shown scheme view, with the answers the
// view's dialogs need.
struct SchemeFixture
{
    std::vector<quint8> record = std::vector<quint8>(EventRecord::Size, 0);
    EventSettings event{record.data(), 0, nullptr};
    EventsLogicalSchemeView view;

    SchemeFixture()
    {
        view.resize(900, 600);
        view.show();
    }

    void load(const QVector<LogicElement>& seq)
    {
        LogicSequence::store(event, seq);
        view.setEvent(&event);
    }
    QVector<LogicElement> stored() const
    {
        QVector<LogicElement> out;
        for (int i = 0; i < event.logicCount() && i <= PostfixCodec::MaxStored; ++i)
            out.append(LogicElement::fromStored(event.logicElement(i)));
        return out;
    }
    SchemeElementInput* rootInput() const { return view.root()->inputs().first(); }
    SchemeElement* top() const { return view.root()->inputSources().first(); }
    SchemeElement* source(SchemeElement* e, int input) const { return e->inputSources().at(input); }

    void trigger(QAction* action, SchemeElementInput* pin)
    {
        view.setActiveItem(pin);
        action->trigger();
    }
};

// Drops answers still waiting; true when there were none (every expected dialog appeared).
inline bool noAnswersLeft()
{
    int waiting = 0;
    for (QTimer* timer : qApp->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        waiting += timer->isActive() ? 1 : 0;
        delete timer; // answered ones are only waiting for their deferred deletion
    }
    return waiting == 0;
}

// The connect dialog chooses the named kind (or is cancelled for an empty name).
inline void answerConnect(const QString& kind)
{
    answerNextModal<ConnectDialog>([kind](ConnectDialog* d) {
        if (kind.isEmpty()) {
            d->reject();
            return;
        }
        auto* list = d->findChild<QListWidget*>(QStringLiteral("ElementsList"));
        const auto found = list->findItems(kind, Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        d->accept();
    });
}

// Answers message boxes one after the other; each answer also records the box's title and text.
inline void answerBoxes(QList<QMessageBox::StandardButton> answers, QStringList* seen = nullptr)
{
    if (answers.isEmpty())
        return;
    const QMessageBox::StandardButton answer = answers.takeFirst();
    answerNextModal<QMessageBox>([answer, answers, seen](QMessageBox* box) {
        if (seen)
            seen->append(box->windowTitle() + QStringLiteral(" | ") + box->text());
        answerBoxes(answers, seen);
        box->button(answer)->click();
    });
}

// The measurement selection picks (channel, measurement) rows, or is cancelled for channel -1.
inline void answerMeasurement(int channel, int measurement)
{
    answerNextModal<MeasurementSelctionDialog>([channel, measurement](MeasurementSelctionDialog* d) {
        if (channel < 0) {
            d->reject();
            return;
        }
        d->findChild<QListWidget*>(QStringLiteral("channelsList"))->setCurrentRow(channel);
        d->findChild<QListWidget*>(QStringLiteral("measurementsList"))->setCurrentRow(measurement);
        d->accept();
    });
}
