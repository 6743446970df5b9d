#pragma once

#include <QWidget>

class EventSettings;
class EventsLogicalSchemeView;
class ModuleRelaySettings;
class QComboBox;
class QLabel;
class SysEventSelection;

// The Events page: a relay selector and the logic scheme of the chosen relay's event.
class EventsViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EventsViewWidget(QWidget* parent = nullptr);

    void setRelaySettings(ModuleRelaySettings* relays);
    EventsLogicalSchemeView* schemeView() const { return m_schemeView; }
    QComboBox* eventBox() const { return m_eventBox; }
    SysEventSelection* selection() const { return m_selection; }

public slots:
    void setSysEvent(EventSettings* event);
    void updateActionsState() {}

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_label;
    QComboBox* m_eventBox;
    EventsLogicalSchemeView* m_schemeView;
    SysEventSelection* m_selection;
};
