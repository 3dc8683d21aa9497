#pragma once
// The owning list the faults travel on, with the walk cursor the analysis class reads it by.

#include "analysis/LegacySolver/engine/Fault.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace legacy_solver {

class ft_CL_FAULT_LIST {
public:
    ft_CL_FAULT_LIST() = default;
    ft_CL_FAULT_LIST(const ft_CL_FAULT_LIST&) = delete;
    ft_CL_FAULT_LIST& operator=(const ft_CL_FAULT_LIST&) = delete;

    // Starts the walk at the head; null for an empty list.
    ft_CL_FAULT* First();
    ft_CL_FAULT* Current() const { return m_current; }
    // The record after the current one; null (and no current record) past the end.
    ft_CL_FAULT* Next();
    std::size_t Count() const { return m_faults.size(); }
    bool WalkStarted() const { return m_walkStarted; }

    // Adds at the tail; the next step of the walk then returns the added record.
    void Append(std::unique_ptr<ft_CL_FAULT> fault);
    void DeleteAll();

private:
    std::vector<std::unique_ptr<ft_CL_FAULT>> m_faults;
    bool m_walkStarted = false;
    std::size_t m_nextPosition = 0;
    ft_CL_FAULT* m_current = nullptr;
};

} // namespace legacy_solver
