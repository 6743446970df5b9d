#pragma once

class QTableWidget;

// Height a table needs to show its header and every row without scrolling.
int tableContentHeight(const QTableWidget* table);
