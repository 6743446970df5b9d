#include "tablefit.h"

#include <QHeaderView>
#include <QTableWidget>

int tableContentHeight(const QTableWidget* table)
{
    int h = table->horizontalHeader()->sizeHint().height() + 4;
    for (int r = 0; r < table->rowCount(); ++r)
        h += table->rowHeight(r);
    return h;
}
