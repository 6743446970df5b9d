/*
 * Computes fixed sizes that let a table show everything without scrolling: a height for the
 * header, all rows and both frame edges, and a column width from its header, a sample text or a
 * minimum.
 */
#include "tablefit.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>

namespace {
constexpr int kCellPadding = 12; // both sides of a cell's text
}

int tableContentHeight(const QTableWidget* table)
{
    int h = table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < table->rowCount(); ++r)
        h += table->rowHeight(r);
    return h + 2 * table->frameWidth();
}

void fitGroupHeight(QGroupBox* box, QTableWidget* table)
{
    table->setFixedHeight(tableContentHeight(table));
    // Drops the layout's cached hint so that the box height below counts the table's new fixed
    // height.
    box->layout()->invalidate();
    box->setFixedHeight(box->layout()->totalSizeHint().height());
}

void fitColumn(QTableWidget* table, int column, int minWidth, const QString& sample)
{
    const int text = table->fontMetrics().horizontalAdvance(sample) + kCellPadding;
    table->setColumnWidth(column,
                          qMax(minWidth, qMax(text, table->horizontalHeader()->sectionSizeHint(column))));
}
