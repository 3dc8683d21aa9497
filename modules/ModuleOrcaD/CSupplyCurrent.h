#pragma once
// The currents a board draws on its supply lines (A) and its power-up and power-down delays (s).

namespace module_orcad {

struct CSupplyCurrent {
    double Current12P = 0.0;
    double Current12N = 0.0;
    double Current5 = 0.0;
    double Current3 = 0.0;
    double PowerUpDelay = 0.0;
    double PowerDownDelay = 0.0;

    bool operator==(const CSupplyCurrent&) const = default;
};

} // namespace module_orcad
