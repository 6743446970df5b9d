#pragma once

#include "logicelement.h"

#include <QVector>
#include <QWidget>

class EventSettings;
class EventsLogicalSchemeView;
class ModuleRelaySettings;
class QComboBox;
class QLabel;
class QListWidget;
class WhatIfPanel;
class SysEventSelection;

// The Events page: a relay selector, the logic scheme of the chosen relay's event,
// the what-if panel beside it and the warnings under it.
class EventsViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EventsViewWidget(QWidget* parent = nullptr);
    ~EventsViewWidget() override;

    // A page out of sight builds the relays' list and scheme when it is shown or
    // when one of its parts is asked for, not before: building them costs time
    // that the first frame of the window should not wait for.
    void setRelaySettings(ModuleRelaySettings* relays);
    EventsLogicalSchemeView* schemeView() { return installed()->m_schemeView; }
    // Shows the chosen relay's scheme again after its logic was changed elsewhere.
    void reloadScheme();
    QComboBox* eventBox() { return installed()->m_eventBox; }
    SysEventSelection* selection() { return installed()->m_selection; }
    WhatIfPanel* whatIf() { return installed()->m_whatIf; }
    QListWidget* warningsList() { return installed()->m_warnings; }
    // Builds k of n over conditions and puts it in the shown relay's logic
    // (replacing what is there only when replace is true); false when nothing changed.
    bool insertVotingGate(int k, const QVector<LogicElement>& conditions, bool replace);

public slots:
    void setSysEvent(EventSettings* event);
    void updateActionsState() {}
    void updateWarnings();
    void showTruthTable();
    void askVotingGate();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    EventsViewWidget* installed();

    QLabel* m_label;
    QComboBox* m_eventBox;
    EventsLogicalSchemeView* m_schemeView;
    SysEventSelection* m_selection;
    WhatIfPanel* m_whatIf;
    QLabel* m_warningsLabel;
    QListWidget* m_warnings;
    ModuleRelaySettings* m_relays = nullptr;
    QVector<QMetaObject::Connection> m_relayConnections;
    bool m_installPending = false;
};
