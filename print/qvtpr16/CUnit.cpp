#include "print/qvtpr16/CUnit.h"

#include "print/qvtpr16/ValueFormat.h"

#include <optional>

namespace qvtp {
namespace {

// Metres per unit.
std::optional<double> metresPer(long code)
{
    constexpr double kFeetPerMetre = 3.280839895013;
    switch (code) {
    case kMetre: return 1.0;
    case kKilometre: return 1000.0;
    case kFoot: return 1.0 / kFeetPerMetre;
    case kMile: return 5280.0 / kFeetPerMetre;
    case kKilofoot: return 1000.0 / kFeetPerMetre;
    default: return std::nullopt;
    }
}

bool isPower(long code) { return code == kDbm || code == kWatt; }

} // namespace

int CUnit::Convert(double value, long target, double* out) const
{
    if (!out)
        return 0;
    *out = value;
    if (isPower(m_code) && isPower(target)) {
        if (m_code != target)
            *out = m_code == kWatt ? WattToDbm(value) : DbmToWatt(value);
        return 1;
    }
    const auto from = metresPer(m_code);
    const auto to = metresPer(target);
    if (!from || !to)
        return 0;
    *out = value * *from / *to;
    return 1;
}

} // namespace qvtp
