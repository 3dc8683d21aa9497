/*
 * Keeps, under a lock, a list of object addresses for each of three kinds, so that membership is a
 * plain comparison of pointers and never touches the object itself.
 */
#include "services/BayScout/CSignatureRegistry.h"

#include <algorithm>
#include <array>

namespace ReraError {

void CSignatureRegistry::Add(const void* address) noexcept
{
    try {
        std::lock_guard lock(m_Lock);
        m_Addresses.push_back(address);
    } catch (...) {
    }
}

void CSignatureRegistry::Remove(const void* address) noexcept
{
    std::lock_guard lock(m_Lock);
    std::erase(m_Addresses, address);
}

bool CSignatureRegistry::Contains(const void* address) const
{
    std::lock_guard lock(m_Lock);
    return std::find(m_Addresses.begin(), m_Addresses.end(), address) != m_Addresses.end();
}

std::size_t CSignatureRegistry::Count() const
{
    std::lock_guard lock(m_Lock);
    return m_Addresses.size();
}

CSignatureRegistry& signatureRegistry(int kind)
{
    // The first call, whatever its kind, constructs all three; kind indexes the array unchecked,
    // so it must be 0, 1 or 2.
    static std::array<CSignatureRegistry, 3> registries;
    return registries[static_cast<std::size_t>(kind)];
}

} // namespace ReraError
