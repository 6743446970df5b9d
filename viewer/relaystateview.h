#pragma once

#include "t_dral_settings.h"

#include <QGroupBox>
#include <QSharedPointer>

#include <array>
#include <vector>

class MeasCondLedIndicator;
class QTableWidget;

// One module node's relays as a table: per listed relay four lamps for
// enabled, fault, physical state and logic state.
class RelayStateView : public QGroupBox
{
    Q_OBJECT

public:
    enum Column { ColNumber, ColEnabled, ColFault, ColPhysical, ColLogic, ColumnCount };
    static constexpr int RelayCount = 8;

    RelayStateView(QWidget* parent, const QString& title);

    QTableWidget* table() const { return m_table; }
    // The lamp of a table row in one of the lamp columns.
    MeasCondLedIndicator* lamp(int row, Column column) const;

public slots:
    // Rebuilds the rows from the image; true when any relay is listed.
    bool setSettings(QSharedPointer<t_dral_settings> settings);
    void updateRelayState(uint relay_status);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row
    {
        int relay = 0;
        std::array<MeasCondLedIndicator*, 4> lamps{}; // columns 1..4, owned by the table
    };

    void retranslateUi();
    void appendRow(int relay);

    QString m_title;
    QTableWidget* m_table;
    std::vector<Row> m_rows;
};
