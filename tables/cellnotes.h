#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPair>
#include <QString>

// The message of each cell's last edit that was refused or stored otherwise,
// kept as the cell's tool tip until the cell is edited again; a model hands it
// out under NoteRole and announces it with that role, so the window can show it.
class CellNotes
{
public:
    static constexpr int NoteRole = Qt::UserRole + 41;

    // Forgets every note when the model is reset: the rows are other settings then.
    void follow(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, model, [this] { m_notes.clear(); });
    }

    // An empty text removes the note.
    void set(const void* row, int column, const QString& text)
    {
        if (text.isEmpty())
            m_notes.remove(qMakePair(row, column));
        else
            m_notes.insert(qMakePair(row, column), text);
    }
    QString at(const void* row, int column) const { return m_notes.value(qMakePair(row, column)); }
    bool has(const void* row, int column) const { return m_notes.contains(qMakePair(row, column)); }
    void removeRow(const void* row)
    {
        for (auto it = m_notes.begin(); it != m_notes.end();) {
            if (it.key().first == row)
                it = m_notes.erase(it);
            else
                ++it;
        }
    }

private:
    QHash<QPair<const void*, int>, QString> m_notes;
};
