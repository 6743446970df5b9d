/*
 * Lists the name of every creator the fabric offers and returns the creator of the current row; a
 * double-click accepts the dialog at once. The fabric is not owned, and selectedCreator looks the
 * creator up in it again by its listed name.
 */
#include "connectdialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QListWidget>
#include <QVBoxLayout>

ConnectDialog::ConnectDialog(QWidget* parent, SchemeElementsFabric* fabric)
    : QDialog(parent), m_fabric(fabric), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("ConnectDialog"));
    resize(285, 251);
    setWindowTitle(tr("Connection"));
    auto* layout = new QVBoxLayout(this);
    m_list->setObjectName(QStringLiteral("ElementsList"));
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (SchemeElementsFabric::Creator* creator : m_fabric->creators())
        m_list->addItem(creator->name());
    // The first row is current from the start, so Ok without a click picks it.
    m_list->setCurrentRow(0);
    connect(m_list, SIGNAL(doubleClicked(QModelIndex)), this, SLOT(onDoubleClick(QModelIndex)));
}

SchemeElementsFabric::Creator* ConnectDialog::selectedCreator() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // The creator is found again through the text shown in the row.
    return item ? m_fabric->creator(item->text()) : nullptr;
}

void ConnectDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Connection"));
}

void ConnectDialog::onDoubleClick(QModelIndex index)
{
    // An invalid index has row -1 and accepts nothing.
    if (index.row() < 0)
        return;
    m_list->setCurrentRow(index.row());
    accept();
}
