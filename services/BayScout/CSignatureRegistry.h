#pragma once
// The live objects of one signature kind, by address, so that a handler holding a reference to a
// standard exception can tell which family the object belongs to. Three registries exist, one per
// kind: 0 the framework's exceptions, 1 contract failures, 2 the framework's marker.

#include <cstddef>
#include <mutex>
#include <vector>

namespace ReraError {

class CSignatureRegistry {
public:
    CSignatureRegistry() = default;
    CSignatureRegistry(const CSignatureRegistry&) = delete;
    CSignatureRegistry& operator=(const CSignatureRegistry&) = delete;

    // A failure to add is swallowed: the object then is not recognised by address.
    void Add(const void* address) noexcept;
    // Removes every entry of that address.
    void Remove(const void* address) noexcept;
    bool Contains(const void* address) const;
    std::size_t Count() const;

private:
    mutable std::mutex m_Lock;
    std::vector<const void*> m_Addresses;
};

inline constexpr int kBaseSignature = 0;
inline constexpr int kContractSignature = 1;
inline constexpr int kMarkerSignature = 2;

// The registry of a kind; the three are made together, kind 0 first, when the library loads.
CSignatureRegistry& signatureRegistry(int kind);

} // namespace ReraError
