/*
 * Copies an event's base values and sets or clears its optional comment.
 */
#include "analysis/EventSolver/engine/Event.h"

namespace DuveSignalProcessing {

void CEvent::CopyValues(const CEvent& other)
{
    m_IsPhysical = other.m_IsPhysical;
    m_CursorA = other.m_CursorA;
    m_CursorB = other.m_CursorB;
    m_Loss = other.m_Loss;
    m_Position = other.m_Position;
    m_Length = other.m_Length;
    m_Comment = other.m_Comment;
    m_EventChanged = other.m_EventChanged;
    m_CursorAPosition = other.m_CursorAPosition;
    m_CursorBPosition = other.m_CursorBPosition;
}

// A null pointer clears the comment, while an empty string leaves one that is present but empty.
void CEvent::SetComment(const char* text)
{
    if (text)
        m_Comment = std::string(text);
    else
        m_Comment.reset();
}

} // namespace DuveSignalProcessing
