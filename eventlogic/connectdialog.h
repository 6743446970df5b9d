#pragma once

#include "schemeelementsfabric.h"

#include <QDialog>
#include <QModelIndex>

class QListWidget;

// Asks which kind of element to connect or insert.
class ConnectDialog : public QDialog
{
    Q_OBJECT

public:
    ConnectDialog(QWidget* parent, SchemeElementsFabric* fabric);

    // The creator of the current row, or null.
    SchemeElementsFabric::Creator* selectedCreator() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onDoubleClick(QModelIndex index);

private:
    SchemeElementsFabric* m_fabric;
    QListWidget* m_list;
};
