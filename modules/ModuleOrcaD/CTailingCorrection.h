#pragma once
// A laser's tailing correction: the pulse width (s) from which it is applied.

namespace module_orcad {

struct CTailingCorrection {
    double EnableFromPulseWidth = 0.0;

    bool operator==(const CTailingCorrection&) const = default;
};

} // namespace module_orcad
