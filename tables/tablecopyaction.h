#pragma once

#include <QAction>

class QAbstractItemView;

// Copies the selected cells of its view to the clipboard as tab- and line-separated text.
class TableCopyAction : public QAction
{
    Q_OBJECT

public:
    explicit TableCopyAction(QAbstractItemView* view);

    // The text copy() puts on the clipboard.
    static QString selectionText(QAbstractItemView* view);

public slots:
    void retranslate();
    void copy();

private:
    QAbstractItemView* m_view;
};
