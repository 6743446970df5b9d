#pragma once

#include <QPair>
#include <QPointer>
#include <QVector>

class QTableView;
class QWidget;

// The current cell, the selected cells and the scroll position of every table
// under a widget, put back after the tables were filled anew.
class TablePositions
{
public:
    explicit TablePositions(QWidget* root);

    void restore() const;

private:
    struct Entry
    {
        QPointer<QTableView> view;
        int row = -1;
        int column = -1;
        QVector<QPair<int, int>> selected;
        int horizontal = 0;
        int vertical = 0;
    };

    QVector<Entry> m_entries;
};
