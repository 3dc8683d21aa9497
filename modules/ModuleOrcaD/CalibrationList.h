#pragma once
// The lists and optional parts of the engine's calibration records. A list owns its entries in
// order and counts them in 8 bits, as the calibration memory does, so it holds at most 255; an
// optional part is owned or absent. Both compare by value.

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include <memory>
#include <new>
#include <vector>

namespace module_orcad {

template <class T>
class CalibrationList {
public:
    static constexpr size_t kMaximumCount = 255;

    BYTE count() const { return static_cast<BYTE>(m_entries.size()); }
    // Entry i, or null at or beyond the count.
    T* at(size_t index) const { return index < m_entries.size() ? m_entries[index].get() : nullptr; }
    // A new entry with its class's initial values, placed last; the list is unchanged when it is
    // full or memory runs out.
    T& append()
    {
        if (m_entries.size() >= kMaximumCount)
            ThrowError(E_INVALIDARG);
        try {
            m_entries.reserve(m_entries.size() + 1);
            m_entries.push_back(std::make_unique<T>());
        } catch (const std::bad_alloc&) {
            ThrowError(E_OUTOFMEMORY);
        }
        return *m_entries.back();
    }
    void clear() { m_entries.clear(); }

    bool operator==(const CalibrationList& other) const
    {
        if (m_entries.size() != other.m_entries.size())
            return false;
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (!(*m_entries[i] == *other.m_entries[i]))
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<T>> m_entries;
};

template <class T>
class CalibrationPart {
public:
    T* get() const { return m_part.get(); }
    explicit operator bool() const { return m_part != nullptr; }
    // The part, made with its class's initial values when absent.
    T& make()
    {
        if (!m_part) {
            try {
                m_part = std::make_unique<T>();
            } catch (const std::bad_alloc&) {
                ThrowError(E_OUTOFMEMORY);
            }
        }
        return *m_part;
    }
    void reset() { m_part.reset(); }

    bool operator==(const CalibrationPart& other) const
    {
        if (!m_part || !other.m_part)
            return !m_part && !other.m_part;
        return *m_part == *other.m_part;
    }

private:
    std::unique_ptr<T> m_part;
};

} // namespace module_orcad
