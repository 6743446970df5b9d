#pragma once

#include <QWidget>

class QLedIndicator;

// A table cell lamp for a condition: lit green for false, lit red for true,
// unlit when undetermined or unknown; only the program sets it.
class MeasCondLedIndicator : public QWidget
{
    Q_OBJECT

public:
    enum State { Green = 0, Red = 1, Off = 2 };
    static constexpr int LampSize = 22;

    explicit MeasCondLedIndicator(QWidget* parent = nullptr);

    int state() const { return m_state; }
    bool isLit() const;
    QLedIndicator* lamp() const { return m_lamp; }

    // 0 green, 1 red, anything else off.
    void setState(int s);
    // A condition state: -1 off, 0 green, 1 red; other values change nothing.
    void setTriState(int v);
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLedIndicator* m_lamp;
    int m_state = Off;
};
