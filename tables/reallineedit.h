#pragma once

#include <QLineEdit>

class QItemEditorFactory;

// Edits a real number as text: shows the shortest form that gives back the stored
// float, so opening and closing the editor never changes a value, and takes any
// precision typed (a spin box would round to its decimals).
class RealLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue USER true)

public:
    explicit RealLineEdit(QWidget* parent = nullptr);

    // NaN when the text is no number; the table refuses it.
    double value() const;
    void setValue(double x);

    // Real numbers (float and double) get this editor; every other type the default one.
    static QItemEditorFactory* factory();
    // The text setValue() shows for x, in the user's locale.
    static QString format(double x);
};
