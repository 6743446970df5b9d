#pragma once

#include <QDoubleSpinBox>

// A spin box for a number with a fraction that takes the decimal point and the
// interface language's decimal separator, never a group separator, and says
// what came of a typed value: why it was refused (the previous value stays) or
// what was stored instead. The note is the box's tool tip until the next edit.
class DecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);

    QString note() const { return m_note; }

    QValidator::State validate(QString& text, int& pos) const override;
    // Leaves the text as typed: the base would drop group separators and so take "0,625" as 625.
    void fixup(QString& text) const override;
    double valueFromText(const QString& text) const override;

signals:
    void noted(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString bare(const QString& text) const;
    void judge(const QString& typed);

    QString m_note;
};
