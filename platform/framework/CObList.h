#pragma once
// MFC's list of CObject pointers, walked by POSITION. The list never deletes the objects.
// A POSITION stays valid while its element is in the list.

#include "platform/controls/ControlTypes.h"
#include "platform/framework/CObject.h"

#include <list>
#include <stdexcept>

class CObList : public CObject {
public:
    explicit CObList(INT_PTR blockSize = 10) { (void)blockSize; }
    ~CObList() override { RemoveAll(); }
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_size); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_size == 0; }

    POSITION AddHead(CObject* object) { return insertBefore(m_head, object); }
    POSITION AddTail(CObject* object) { return insertAfter(m_tail, object); }
    POSITION InsertBefore(POSITION position, CObject* object) { return insertBefore(node(position), object); }
    POSITION InsertAfter(POSITION position, CObject* object) { return insertAfter(node(position), object); }
    CObject* RemoveHead();
    CObject* RemoveTail();
    void RemoveAt(POSITION position);
    void RemoveAll();

    CObject*& GetHead() { return nonEmpty(m_head)->m_object; }
    CObject*& GetTail() { return nonEmpty(m_tail)->m_object; }
    POSITION GetHeadPosition() const { return toPosition(m_head); }
    POSITION GetTailPosition() const { return toPosition(m_tail); }
    CObject*& GetNext(POSITION& position);
    CObject*& GetPrev(POSITION& position);
    CObject*& GetAt(POSITION position) { return node(position)->m_object; }
    void SetAt(POSITION position, CObject* object) { node(position)->m_object = object; }
    // The first position at or after `startAfter` (exclusive) holding the object, or null.
    POSITION Find(CObject* object, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR index) const;

private:
    struct Node {
        Node* m_next = nullptr;
        Node* m_prev = nullptr;
        CObject* m_object = nullptr;
    };
    static POSITION toPosition(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* node(POSITION position)
    {
        if (!position)
            throw std::invalid_argument("CObList: a null position");
        return reinterpret_cast<Node*>(position);
    }
    static Node* nonEmpty(Node* n)
    {
        if (!n)
            throw std::out_of_range("CObList: the list is empty");
        return n;
    }
    POSITION insertBefore(Node* before, CObject* object);
    POSITION insertAfter(Node* after, CObject* object);

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::size_t m_size = 0;
};
