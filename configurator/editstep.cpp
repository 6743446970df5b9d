/*
 * Holds a type's whole image before and after one edit. Undo shows the before image, and each redo
 * after the first shows the after image, both through EditHistory::show. Every step returns the
 * same id, so QUndoStack offers each new step to the previous one through mergeWith. That joins a
 * run of typing into one step.
 */
#include "editstep.h"

#include "edithistory.h"

namespace {
constexpr int kEditStepId = 0x45445354;
}

EditStep::EditStep(EditHistory* history, t_DRAL_Type type, const QByteArray& before, const QByteArray& after,
                   const EditStepName& name, bool continuesTyping)
    : m_history(history), m_type(type), m_before(before), m_after(after), m_name(name),
      m_continuesTyping(continuesTyping)
{
    setText(m_name.text());
}

void EditStep::undo()
{
    m_history->show(m_type, m_before);
}

void EditStep::redo()
{
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    m_history->show(m_type, m_after);
}

int EditStep::id() const
{
    return kEditStepId;
}

bool EditStep::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const EditStep*>(other);
    // Merges only a step that continues typing in the same type and starts from exactly the image
    // this one ends with.
    if (!next->m_continuesTyping || next->m_type != m_type || next->m_before != m_after)
        return false;
    m_after = next->m_after;
    // Typed back to what it was: the step goes, and so does the run of typing.
    if (m_after == m_before) {
        setObsolete(true);
        m_history->endTyping();
    }
    return true;
}

void EditStep::retranslate()
{
    setText(m_name.text());
}
