#pragma once

#include <QBrush>
#include <QModelIndex>
#include <QObject>

class QSettings;
class QTableView;

// Prepares the parameter tables' views (copy action, row colours, header, Alt+Down
// opening a list cell) and keeps their column layout in the settings; one object per process.
class TableViewSettings : public QObject
{
    Q_OBJECT

public:
    enum InitFlags { InitNoFlags = 0, InitNoAction = 1 };

    static TableViewSettings* instance();

    QBrush inactiveBrush() const { return m_inactiveBrush; }

    void initView(QTableView* view, const QString& name, QSettings& settings, int flags = InitNoFlags);
    void saveView(QTableView* view, QSettings& settings);
    // Reapplies the stored column layout under the view's object name.
    void restoreView(QTableView* view, QSettings& settings);
    // Widens the columns first..last (-1: to the end) that are narrower than their
    // header or their texts; never narrows one.
    static void fitColumns(QTableView* view, int first = 0, int last = -1);
    // The same for the texts of the cells of one changed range only.
    // With onlyMarked, just the cells marked as changed are measured: a change of
    // the marks alone can only widen a cell that became bold.
    static void fitCells(QTableView* view, const QModelIndex& topLeft, const QModelIndex& bottomRight,
                         bool onlyMarked = false);

public slots:
    void retranslate();

signals:
    void languageChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TableViewSettings();

    const QBrush m_inactiveBrush;
};
