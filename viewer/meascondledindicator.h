#pragma once

#include "flickerhold.h"

#include <QWidget>

class QLedIndicator;

// A table cell lamp for a condition: lit green for false, lit red for true,
// unlit when undetermined or unknown; only the program sets it. A lamp that
// changes more than a few times a second shows its worst state steadily for a
// while; a ring around it marks a condition that cleared unacknowledged.
class MeasCondLedIndicator : public QWidget
{
    Q_OBJECT

public:
    enum State { Green = 0, Red = 1, Off = 2 };
    static constexpr int LampSize = 22;

    explicit MeasCondLedIndicator(QWidget* parent = nullptr);

    // The state shown, which a flickering lamp holds at its worst.
    int state() const { return m_state; }
    // The state last set.
    int receivedState() const { return m_received; }
    bool isLit() const;
    QLedIndicator* lamp() const { return m_lamp; }

    // 0 green, 1 red, anything else off.
    void setState(int s);
    // A condition state: -1 off, 0 green, 1 red; other values change nothing.
    void setTriState(int v);
    void reset();
    void setLatched(bool latched);
    bool isLatched() const { return m_latched; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showState(int s);

    QLedIndicator* m_lamp;
    int m_state = Off;
    int m_received = Off;
    bool m_latched = false;
    FlickerHold m_hold;
};
