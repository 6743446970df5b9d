#pragma once

#include "journalfilter.h"

#include <QDockWidget>

class Journal;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The dockable "Journal": the recorded changes newest first, filtered by node,
// kind, time range and text, and the filtered rows exported to CSV.
class JournalPanel : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int ShownRows = 2000;

    explicit JournalPanel(Journal* journal, QWidget* parent = nullptr);
    ~JournalPanel() override;

    JournalFilter filter() const;
    QTableWidget* table() const { return m_table; }
    // The line under the table: a file that could not be used, rows not stored.
    QLabel* statusLabel() const { return m_status; }
    QComboBox* nodeBox() const { return m_node; }
    QComboBox* kindBox() const { return m_kind; }
    QLineEdit* textEdit() const { return m_text; }
    // Writes the filtered rows; false when the file cannot be written.
    bool exportTo(const QString& fileName);

    static QString kindText(int kind);
    static QString stateText(int kind, int state);

public slots:
    void reload();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void exportCsv();
    void journalReady(const QString& path, const QString& problem);
    void showStatus();

private:
    void retranslateUi();

    Journal* m_journal;
    QString m_connection;
    QComboBox* m_node;
    QComboBox* m_kind;
    QDateTimeEdit* m_from;
    QDateTimeEdit* m_to;
    QLineEdit* m_text;
    QPushButton* m_export;
    QLabel* m_status;
    QTableWidget* m_table;
};
