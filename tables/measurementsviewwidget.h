#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class AcqSettings;
class MeasSettings;
class MeasurementsBaseModel;
class QAction;
class QTabWidget;
class QTableView;
class QToolButton;

// The measurements in use of one ICP or PROX module in two tabbed tables, General and
// Setpoints, with adding to a free slot and removing the selected measurements.
class MeasurementsViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MeasurementsViewWidget(QWidget* parent = nullptr);
    ~MeasurementsViewWidget() override;

    void setSettings(AcqSettings* acqSettings);
    AcqSettings* acqSettings() const { return m_acqSettings; }
    // The acquisition block the cells are compared with; null: no marks.
    void setReference(AcqSettings* reference);

    QTabWidget* tabWidget() const { return m_tabs; }
    QTableView* genView() const { return m_views.at(0).view; }
    QTableView* setpointsView() const { return m_views.at(1).view; }
    MeasurementsBaseModel* genModel() const { return m_views.at(0).model.data(); }
    MeasurementsBaseModel* setpointModel() const { return m_views.at(1).model.data(); }
    QAction* addMeasAction() const { return m_actionAdd; }
    QAction* removeMeasAction() const { return m_actionRemove; }

    // The measurements selected in the current tab's table, each once, in the order met.
    QList<MeasSettings*> selectedMeasurements() const;

public slots:
    void addNewMeasurement();
    void removeCurMeasurements();
    void updateActionsState();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct View
    {
        QSharedPointer<MeasurementsBaseModel> model;
        QTableView* view;
        QWidget* page;
    };

    void setupUi();
    void retranslateUi();
    QTableView* addPage(const char* pageName, const char* layoutName, const char* viewName);

    QAction* m_actionAdd = nullptr;
    QAction* m_actionRemove = nullptr;
    QTabWidget* m_tabs = nullptr;
    QToolButton* m_addBtn = nullptr;
    QToolButton* m_removeBtn = nullptr;
    QList<View> m_views;
    AcqSettings* m_acqSettings = nullptr;
};
