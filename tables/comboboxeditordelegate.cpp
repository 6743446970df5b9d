/*
 * Edits a cell through a non-editable combo box whose items come from the model, and writes the
 * chosen text back only when the selection actually moves. createEditor builds the box and resets
 * m_lastIndex, setEditorData selects the item matching the cell value and remembers it, and
 * setModelData compares against that index before writing. The delegate also filters the box and
 * its pop-up list: the list opens as soon as the box is shown, arrow keys on the closed box move
 * the selection without committing, and activating an item commits and closes.
 */
#include "comboboxeditordelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

#include <algorithm>

ComboBoxEditorDelegate::ComboBoxEditorDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* ComboBoxEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const
{
    // Each new editor starts with no remembered item, so setEditorData decides what counts as
    // unchanged.
    m_lastIndex = -1;
    auto* combo = new QComboBox(parent);
    combo->setFrame(false);
    fillEditor(combo, index);
    combo->setAutoFillBackground(true);
    combo->setEditable(false);
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &ComboBoxEditorDelegate::onItemActivated);
    // The delegate filters the pop-up list for Escape; const_cast is needed because createEditor
    // is const.
    combo->view()->installEventFilter(const_cast<ComboBoxEditorDelegate*>(this));
    // Remembered so the list's filter, which sees only the view, can close this editor.
    m_editor = combo;
    return combo;
}

void ComboBoxEditorDelegate::fillEditor(QComboBox* combo, const QModelIndex& index) const
{
    // Items are the cell's UserRole value read as a string list; an empty list gives an empty
    // combo.
    combo->addItems(index.data(Qt::UserRole).toStringList());
}

QVariant ComboBoxEditorDelegate::editorValue(const QModelIndex& index) const
{
    return index.data(Qt::EditRole);
}

int ComboBoxEditorDelegate::findItem(QComboBox* combo, const QVariant& value) const
{
    // Compares item texts with the value's string form; the first exact match wins and -1 means
    // none.
    const QString text = value.toString();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return i;
    return -1;
}

QVariant ComboBoxEditorDelegate::valueFromEditor(QComboBox* combo, const QModelIndex&) const
{
    return combo->currentText();
}

void ComboBoxEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const int found = findItem(combo, editorValue(index));
    if (found >= 0) {
        m_lastIndex = found;
        combo->setCurrentIndex(found);
    } else {
        // Example: a value missing from the list shows item 0 but leaves m_lastIndex at -1, so the
        // next commit writes item 0's text.
        combo->setCurrentIndex(0);
    }
}

void ComboBoxEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const int current = combo->currentIndex();
    // Skips the write when nothing is selected or the selection still equals the item last loaded
    // or written.
    if (current < 0 || current == m_lastIndex)
        return;
    m_lastIndex = current;
    model->setData(index, valueFromEditor(combo, index), Qt::EditRole);
}

void ComboBoxEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool ComboBoxEditorDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(object);
    if (!combo) {
        // The pop-up list: Escape ends editing without a write.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            m_editor) {
            // NoHint closes without committing, and returning false lets the list handle Escape
            // too.
            emit closeEditor(m_editor, QAbstractItemDelegate::NoHint);
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && movesClosedCombo(combo, static_cast<QKeyEvent*>(event)))
        return true;
    const bool handled = QStyledItemDelegate::eventFilter(object, event);
    // Opens the list as soon as the editor appears, so one click in the cell reaches the choices.
    if (event->type() == QEvent::Show)
        combo->showPopup();
    return handled;
}

// A closed combo box would take the entry an arrow key moves to at once; the
// cell takes it only on Enter, as from the open list.
bool ComboBoxEditorDelegate::movesClosedCombo(QComboBox* combo, const QKeyEvent* key) const
{
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    const int last = combo->count() - 1;
    int to = combo->currentIndex();
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // Example: at item 3, PageUp goes to max(0, -7) = 0; Down at the last item stays there.
        to = std::max(0, to - (key->key() == Qt::Key_Up ? 1 : 10));
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        to = std::min(last, to + (key->key() == Qt::Key_Down ? 1 : 10));
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        return false;
    }
    // With an empty list, last is -1, so End and Down leave to negative and nothing is set.
    if (to >= 0)
        combo->setCurrentIndex(to);
    // Returning true keeps the key from both the combo box and the base filter.
    return true;
}

void ComboBoxEditorDelegate::onItemActivated(int index)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo || index < 0)
        return;
    // commitData runs setModelData, which writes only if the item differs from m_lastIndex.
    emit commitData(combo);
    emit closeEditor(combo, QAbstractItemDelegate::NoHint);
}
