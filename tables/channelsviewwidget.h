#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class AcqSettings;
class ChannelsBaseModel;
class QTabWidget;
class QTableView;

// The channels of one ICP or PROX module in two tabbed tables, General and Phase Trigger.
class ChannelsViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChannelsViewWidget(QWidget* parent = nullptr);
    ~ChannelsViewWidget() override;

    void setSettings(AcqSettings* acqSettings);
    AcqSettings* acqSettings() const { return m_acqSettings; }
    // The acquisition block the cells are compared with; null: no marks.
    void setReference(AcqSettings* reference);

    QTabWidget* tabWidget() const { return m_tabs; }
    QTableView* genView() const { return m_views.at(0).view; }
    QTableView* phaseTrigView() const { return m_views.at(1).view; }
    ChannelsBaseModel* genModel() const { return m_views.at(0).model.data(); }
    ChannelsBaseModel* phaseTrigModel() const { return m_views.at(1).model.data(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct View
    {
        QSharedPointer<ChannelsBaseModel> model;
        QTableView* view;
        QWidget* page;
    };

    QTableView* addPage(const char* pageName, const char* layoutName, const char* viewName);
    void retranslateUi();

    QTabWidget* m_tabs;
    QList<View> m_views;
    AcqSettings* m_acqSettings = nullptr;
};
