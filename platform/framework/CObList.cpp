#include "platform/framework/CObList.h"

POSITION CObList::insertBefore(Node* before, CObject* object)
{
    auto* n = new Node{before, before ? before->m_prev : m_tail, object};
    if (n->m_prev)
        n->m_prev->m_next = n;
    else
        m_head = n;
    if (before)
        before->m_prev = n;
    else
        m_tail = n;
    ++m_size;
    return toPosition(n);
}

POSITION CObList::insertAfter(Node* after, CObject* object)
{
    return insertBefore(after ? after->m_next : m_head, object);
}

CObject* CObList::RemoveHead()
{
    auto* object = nonEmpty(m_head)->m_object;
    RemoveAt(toPosition(m_head));
    return object;
}

CObject* CObList::RemoveTail()
{
    auto* object = nonEmpty(m_tail)->m_object;
    RemoveAt(toPosition(m_tail));
    return object;
}

void CObList::RemoveAt(POSITION position)
{
    auto* n = node(position);
    (n->m_prev ? n->m_prev->m_next : m_head) = n->m_next;
    (n->m_next ? n->m_next->m_prev : m_tail) = n->m_prev;
    delete n;
    --m_size;
}

void CObList::RemoveAll()
{
    while (m_head)
        RemoveAt(toPosition(m_head));
}

CObject*& CObList::GetNext(POSITION& position)
{
    auto* n = node(position);
    position = toPosition(n->m_next);
    return n->m_object;
}

CObject*& CObList::GetPrev(POSITION& position)
{
    auto* n = node(position);
    position = toPosition(n->m_prev);
    return n->m_object;
}

POSITION CObList::Find(CObject* object, POSITION startAfter) const
{
    for (auto* n = startAfter ? node(startAfter)->m_next : m_head; n; n = n->m_next) {
        if (n->m_object == object)
            return toPosition(n);
    }
    return nullptr;
}

POSITION CObList::FindIndex(INT_PTR index) const
{
    if (index < 0)
        return nullptr;
    auto* n = m_head;
    for (; n && index > 0; --index)
        n = n->m_next;
    return toPosition(n);
}
