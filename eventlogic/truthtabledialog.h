#pragma once

#include "logicnode.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

// The truth table of one relay's logic (or its minimal trip sets when too
// large for a table), exportable as CSV.
class TruthTableDialog : public QDialog
{
    Q_OBJECT

public:
    TruthTableDialog(std::unique_ptr<LogicNode> tree, const QString& relayName, QWidget* parent = nullptr);
    ~TruthTableDialog() override;

    QTableWidget* table() const { return m_table; }
    QString csv() const;
    // Writes csv() to path; false with a message box when it cannot.
    bool exportTo(const QString& path);

private slots:
    void onExport();

private:
    std::unique_ptr<LogicNode> m_tree;
    QString m_relayName;
    QStringList m_names;
    QLabel* m_info;
    QTableWidget* m_table;
    QPushButton* m_export;
};
