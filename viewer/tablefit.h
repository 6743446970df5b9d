#pragma once

class QGroupBox;
class QString;
class QTableWidget;

// Sizes a state table to what it shows, whatever the font: no cut-off text,
// no scroll bars inside the stacked node groups.

// Height the table needs to show its header and every row.
int tableContentHeight(const QTableWidget* table);

// Gives the table exactly its content height and the box around it the height
// that leaves room for its title and margins.
void fitGroupHeight(QGroupBox* box, QTableWidget* table);

// Widens a column to at least its header text and `sample` (the widest text it
// shows), never below minWidth.
void fitColumn(QTableWidget* table, int column, int minWidth, const QString& sample);
