#pragma once

#include <QSpinBox>

// A spin box for a whole number that never takes a group separator ("3,5" is
// no number, not 35) and says why it refused a typed value; the previous value
// stays. The note is the box's tool tip until the next edit.
class WholeSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit WholeSpinBox(QWidget* parent = nullptr);

    QString note() const { return m_note; }

    QValidator::State validate(QString& text, int& pos) const override;
    // Leaves the text as typed: the base would drop group separators and so take "0,625" as 625.
    void fixup(QString& text) const override;
    int valueFromText(const QString& text) const override;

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
