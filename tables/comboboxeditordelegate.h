#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QComboBox;
class QKeyEvent;

// Edits a cell with a drop-down list of the choices the model offers; choosing an entry
// writes it and ends editing, choosing the current entry again or Escape writes nothing.
// With the list closed, arrow keys move the choice and Enter writes it.
class ComboBoxEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ComboBoxEditorDelegate(QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    virtual void fillEditor(QComboBox* combo, const QModelIndex& index) const;
    virtual QVariant valueFromEditor(QComboBox* combo, const QModelIndex& index) const;
    virtual QVariant editorValue(const QModelIndex& index) const;
    virtual int findItem(QComboBox* combo, const QVariant& value) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private slots:
    void onItemActivated(int index);

private:
    bool movesClosedCombo(QComboBox* combo, const QKeyEvent* key) const;

    // Qt hands the delegate's const overrides the editor state to keep.
    mutable QPointer<QComboBox> m_editor;
    mutable int m_lastIndex = -1;
};
