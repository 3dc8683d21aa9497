#pragma once
// MFC's typed array: elements by index, grown on demand. ARG_TYPE is how elements are passed in.

#include "platform/controls/ControlTypes.h"
#include "platform/framework/CObject.h"

#include <stdexcept>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // growBy is accepted for compatibility; the storage grows as std::vector does.
    void SetSize(INT_PTR size, INT_PTR growBy = -1)
    {
        (void)growBy;
        m_data.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    }
    void RemoveAll() { m_data.clear(); }
    void FreeExtra() { m_data.shrink_to_fit(); }

    // An index outside the array throws, where MFC would assert and read past the end.
    TYPE& ElementAt(INT_PTR index) { return m_data.at(checked(index)); }
    const TYPE& ElementAt(INT_PTR index) const { return m_data.at(checked(index)); }
    TYPE GetAt(INT_PTR index) const { return ElementAt(index); }
    void SetAt(INT_PTR index, ARG_TYPE element) { ElementAt(index) = element; }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
    const TYPE& operator[](INT_PTR index) const { return ElementAt(index); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    // Grows the array when the index is past its end.
    void SetAtGrow(INT_PTR index, ARG_TYPE element)
    {
        if (index >= GetSize())
            SetSize(index + 1);
        SetAt(index, element);
    }
    INT_PTR Add(ARG_TYPE element)
    {
        m_data.push_back(element);
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& other)
    {
        auto first = GetSize();
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }
    void Copy(const CArray& other) { m_data = other.m_data; }
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        if (index > GetSize())
            SetSize(index);
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), element);
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        checked(index);
        if (count < 0 || index + count > GetSize())
            throw std::out_of_range("CArray::RemoveAt past the end");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

private:
    std::size_t checked(INT_PTR index) const
    {
        if (index < 0 || index >= GetSize())
            throw std::out_of_range("CArray index outside the array");
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_data;
};
