#pragma once
// The framework's marker: one object of signature kind 2, made when the library loads and never
// thrown, so that the kind's registry is never empty and its report has something to name.

#include "services/BayScout/CSignaturedException.h"

namespace ReraError {

class CFrameworkMarker : public CSignaturedException<kMarkerSignature> {
public:
    const char* what() const noexcept override { return "ReraError framework marker"; }
};

const CFrameworkMarker& frameworkMarker();

} // namespace ReraError
