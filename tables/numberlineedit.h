#pragma once

#include <QLineEdit>
#include <QVariant>

class QItemEditorFactory;

// Edits a number of a cell as text and hands the text back unread, so the cell
// takes both decimal separators and says why it refuses what it cannot read.
// A real number shows the shortest form that gives back the stored float, so
// opening and closing the editor never changes a value; a whole number shows
// plain digits (no group separators, which input would not take back).
class NumberLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)

public:
    explicit NumberLineEdit(QWidget* parent = nullptr);

    // The text as typed.
    QVariant value() const;
    void setValue(const QVariant& number);

    // Numbers (real and whole) get this editor; every other type the default one.
    static QItemEditorFactory* factory();
    // The text setValue() shows for a real number, in the interface language.
    static QString format(double x);
};
