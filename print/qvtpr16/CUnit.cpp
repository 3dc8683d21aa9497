/*
 * Converts a value between two unit codes of the same quantity by way of a common base: watts,
 * nanometres or metres. Convert tries powers, then wavelengths, then distances, and the helpers
 * above it supply the factors and tell which family a code belongs to.
 */
#include "print/qvtpr16/CUnit.h"

#include "print/qvtpr16/ValueFormat.h"
#include "platform/physics/Units.h"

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
    // 5280 feet come to 1609.344 metres.
    case kMile: return 5280.0 / kFeetPerMetre;
    case kKilofoot: return 1000.0 / kFeetPerMetre;
    default: return std::nullopt;
    }
}

// Watts per unit; dBm is not linear and goes its own way.
std::optional<double> wattsPer(long code)
{
    switch (code) {
    case kWatt: return 1.0;
    case kMilliwatt: return 1e-3;
    case kMicrowatt: return 1e-6;
    case kNanowatt: return 1e-9;
    case kPicowatt: return 1e-12;
    case kFemtowatt: return 1e-15;
    default: return std::nullopt;
    }
}

bool isPower(long code) { return code == kDbm || wattsPer(code); }

// Relies on the wavelength codes being consecutive; a code added between them would be treated as
// nanometres by the defaults below.
bool isWavelength(long code) { return code >= kNanometre && code <= kWavenumber; }

double inverse(double constant, double value) { return value == 0.0 ? 0.0 : constant / value; }

double toNanometres(long code, double value)
{
    switch (code) {
    case kMicrometre: return value * 1000.0;
    case kTerahertz: return inverse(physics::kTerahertzNanometres, value);
    // 1e7 is the number of nanometres in a centimetre: 6250 cm-1 gives 1600 nm. The same formula
    // serves both directions.
    case kWavenumber: return inverse(1e7, value);
    default: return value;
    }
}

double fromNanometres(long code, double nm)
{
    switch (code) {
    case kMicrometre: return nm / 1000.0;
    case kTerahertz: return inverse(physics::kTerahertzNanometres, nm);
    case kWavenumber: return inverse(1e7, nm);
    default: return nm;
    }
}

} // namespace

int CUnit::Convert(double value, long target, double* out) const
{
    if (!out)
        return 0;
    *out = value;
    if (isPower(m_code) && isPower(target)) {
        // The dereference needs the isPower test above, which leaves dBm as the one power without
        // a factor. 0 dBm is 1e-3 W, so in microwatts it gives 1000.
        const double watts = m_code == kDbm ? DbmToWatt(value) : value * *wattsPer(m_code);
        *out = target == kDbm ? WattToDbm(watts) : watts / *wattsPer(target);
        // Puts the exact input back, as the trip through watts can alter the last digits.
        if (m_code == target)
            *out = value;
        return 1;
    }
    if (isWavelength(m_code) && isWavelength(target)) {
        *out = m_code == target ? value : fromNanometres(target, toNanometres(m_code, value));
        return 1;
    }
    const auto from = metresPer(m_code);
    const auto to = metresPer(target);
    // Also reached by mixed pairs such as dBm and metres, with the input already copied to the
    // output.
    if (!from || !to)
        return 0;
    *out = value * *from / *to;
    return 1;
}

} // namespace qvtp
