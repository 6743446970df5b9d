/*
 * Declares the lamp widget: four colour properties read when painting, and a blink interval with
 * two flags that blink and blinkOff drive through single-shot timers.
 */
#pragma once

#include <QAbstractButton>
#include <QColor>

// A round lamp drawn with radial gradients; checked means lit. It can blink.
class QLedIndicator : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor onColor1 READ onColor1 WRITE setOnColor1)
    Q_PROPERTY(QColor onColor2 READ onColor2 WRITE setOnColor2)
    Q_PROPERTY(QColor offColor1 READ offColor1 WRITE setOffColor1)
    Q_PROPERTY(QColor offColor2 READ offColor2 WRITE setOffColor2)

public:
    explicit QLedIndicator(QWidget* parent = nullptr, int size = 24);

    QColor onColor1() const { return m_onColor1; }
    QColor onColor2() const { return m_onColor2; }
    QColor offColor1() const { return m_offColor1; }
    QColor offColor2() const { return m_offColor2; }
    int blinkInterval() const { return m_blinkInterval; }
    bool isBlinking() const { return m_blinking; }

public slots:
    // The colour setters only store the colour; the lamp shows it at its next repaint.
    void setOnColor1(QColor c) { m_onColor1 = c; }
    void setOffColor1(QColor c) { m_offColor1 = c; }
    void setOnColor2(QColor c) { m_onColor2 = c; }
    void setOffColor2(QColor c) { m_offColor2 = c; }
    // Used by the next timer scheduled; a timer already running keeps its interval.
    void setBlinkInterval(int ms) { m_blinkInterval = ms; }
    void blink();

private slots:
    void blinkOff();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void lightAndScheduleOff();

    QColor m_onColor1;
    QColor m_onColor2;
    QColor m_offColor1;
    QColor m_offColor2;
    int m_blinkInterval = 200;
    // True from lighting until the dark half of a blink ends.
    bool m_blinking = false;
    // Set when blink is called during a blink; at most one is held.
    bool m_blinkPending = false;
};
