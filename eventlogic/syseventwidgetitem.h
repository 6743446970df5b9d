#pragma once

#include <QFrame>
#include <QPointer>

class EventSettings;
class QLabel;
class QLineEdit;

// The box of the event element: the relay's name, edited in place.
class SysEventWidgetItem : public QFrame
{
    Q_OBJECT

public:
    explicit SysEventWidgetItem(EventSettings* event);

public slots:
    void updateName();
    void RefreshSettings();

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<EventSettings> m_event;
    QLabel* m_nameLabel;
    QLineEdit* m_nameEdit;
};
