/*
 * Owns the faults and walks them with a single cursor: Append takes ownership, while First and
 * Next lend raw pointers that DeleteAll leaves dangling.
 */
#include "analysis/LegacySolver/engine/FaultList.h"

namespace legacy_solver {

ft_CL_FAULT* ft_CL_FAULT_LIST::First()
{
    m_walkStarted = true;
    m_current = m_faults.empty() ? nullptr : m_faults.front().get();
    m_nextPosition = 1;
    return m_current;
}

ft_CL_FAULT* ft_CL_FAULT_LIST::Next()
{
    m_walkStarted = true;
    if (m_nextPosition >= m_faults.size()) {
        m_current = nullptr;
        m_nextPosition = m_faults.size();
        return nullptr;
    }
    m_current = m_faults[m_nextPosition++].get();
    return m_current;
}

void ft_CL_FAULT_LIST::Append(std::unique_ptr<ft_CL_FAULT> fault)
{
    m_faults.push_back(std::move(fault));
    // m_current stays on its old fault until the walk moves on.
    m_nextPosition = m_faults.size() - 1;
}

void ft_CL_FAULT_LIST::DeleteAll()
{
    m_faults.clear();
    m_nextPosition = 0;
    m_current = nullptr;
}

} // namespace legacy_solver
