#pragma once

#include "dral_type.h"
#include "editstepname.h"

#include <QByteArray>
#include <QUndoCommand>

class EditHistory;

// One undoable edit of a module type's configuration: the whole image before and
// after it. Undo and redo hand the image to the history, which shows it.
class EditStep : public QUndoCommand
{
public:
    // continuesTyping: the step may join the one before it, a name still being typed.
    EditStep(EditHistory* history, t_DRAL_Type type, const QByteArray& before, const QByteArray& after,
             const EditStepName& name, bool continuesTyping);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    t_DRAL_Type type() const { return m_type; }
    const QByteArray& before() const { return m_before; }
    const QByteArray& after() const { return m_after; }
    void retranslate();

private:
    EditHistory* m_history;
    t_DRAL_Type m_type;
    QByteArray m_before;
    QByteArray m_after;
    EditStepName m_name;
    bool m_continuesTyping;
    bool m_pushed = false; // the first redo comes from the push: the edit is in place already
};
