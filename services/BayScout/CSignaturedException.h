#pragma once
// A standard exception that stands in the registry of its kind for as long as it lives, copies
// included.

#include "services/BayScout/CSignatureRegistry.h"

#include <exception>

namespace ReraError {

template <int Kind>
class CSignaturedException : public std::exception {
public:
    CSignaturedException() noexcept { signatureRegistry(Kind).Add(this); }
    CSignaturedException(const CSignaturedException& other) noexcept : std::exception(other)
    {
        signatureRegistry(Kind).Add(this);
    }
    // The target keeps its own registration.
    CSignaturedException& operator=(const CSignaturedException&) noexcept = default;
    ~CSignaturedException() override { signatureRegistry(Kind).Remove(this); }
};

} // namespace ReraError
