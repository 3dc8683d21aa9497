/*
 * Searches the calibration lists from the front and returns the entry itself, not a copy, so a
 * result is valid only while the calibration keeps that entry. The searches chain: a pulsor's
 * laser leads to a pulse, and the pulse to its gain modes. A miss raises an engine error that
 * carries the value looked for, except where the caller passes optional and gets null.
 */
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace module_orcad {

namespace {

template <class T, class Match>
T* firstOf(const CalibrationList<T>& list, Match match)
{
    // The first match wins even if a later entry would be closer, so list order matters wherever
    // tolerances overlap. An empty list gives null.
    for (BYTE i = 0; i < list.count(); ++i) {
        if (match(*list.at(i)))
            return list.at(i);
    }
    return nullptr;
}

// A message insert of a value truncated, held to the insert's range: a wavelength of metres for
// nanometres, or no number at all, still names what was not found.
int truncatedInsert(double value)
{
    if (std::isnan(value))
        return 0;
    // Converting an out-of-range double to int is undefined, hence the clamp: 1550 passed as
    // metres becomes 1.55e12 in nano and is reported as 2147483647. NaN is taken out before, as
    // clamp would let it through.
    return static_cast<int>(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int nano(double value)
{
    // Metres or seconds to whole nano-units, with the fraction dropped: 1.3106e-6 is reported as
    // 1310.
    return truncatedInsert(value * 1e9);
}

} // namespace

CPulsor& FindPulsorByWavelength(const CCalibration& calibration, double wavelength)
{
    CPulsor* pulsor = firstOf(calibration.TxSection.Pulsors, [&](const CPulsor& p) {
        // A pulsor may have no laser, so that is tested before the wavelength is read. The match
        // is within 1 nm, exclusive: 1550.4 nm finds a laser of 1550 nm, 1551.5 nm does not.
        return p.Laser && std::abs(p.Laser.get()->NominalWavelength - wavelength) < 1e-9;
    });
    if (!pulsor)
        ThrowError(engine_error::kWavelengthNotFound, nano(wavelength));
    return *pulsor;
}

CPulse& FindPulse(const CLaser& laser, double width)
{
    // The tolerance is 1 ns, exclusive, so a request for 10.4 ns finds the 10 ns pulse and one for
    // 12 ns does not.
    CPulse* pulse = firstOf(laser.Pulses, [&](const CPulse& p) { return std::abs(p.Width - width) < 1e-9; });
    if (!pulse)
        ThrowError(engine_error::kPulseNotFound, nano(width));
    return *pulse;
}

CRxGainMode& FindGainMode(const CPulse& pulse, LONG gainMode)
{
    CRxGainMode* entry = firstOf(pulse.RxGainModes, [&](const CRxGainMode& m) { return m.GainMode == gainMode; });
    if (!entry)
        ThrowError(engine_error::kGainModeNotFound, static_cast<int>(gainMode));
    return *entry;
}

CRxGainMode& FindHighestGainMode(const CPulse& pulse)
{
    CRxGainMode* highest = nullptr;
    for (BYTE i = 0; i < pulse.RxGainModes.count(); ++i) {
        CRxGainMode* entry = pulse.RxGainModes.at(i);
        // Starting from null instead of a number lets any gain mode value win first; modes 1, 3, 3
        // end on the last entry.
        if (!highest || entry->GainMode >= highest->GainMode)
            highest = entry;
    }
    if (!highest)
        ThrowError(engine_error::kGainModeNotFound, -1);
    return *highest;
}

CApd& FindApd(const CCalibration& calibration, BYTE position)
{
    CApd* apd = firstOf(calibration.RxSection.Apds, [&](const CApd& a) { return a.Position == position; });
    if (!apd)
        ThrowError(engine_error::kApdNotFound, static_cast<int>(position));
    return *apd;
}

CApdGain& FindApdGain(const CApd& apd, double gain)
{
    CApdGain* entry = firstOf(apd.Gains, [&](const CApdGain& g) {
        // The sign is ignored: a stored gain of -10 is found with 10 as well as with -10, each
        // within 0.001.
        return std::abs(g.Gain - gain) <= 0.001 || std::abs(g.Gain + gain) <= 0.001;
    });
    if (!entry)
        ThrowError(engine_error::kApdGainNotFound, truncatedInsert(gain), static_cast<int>(apd.Position));
    return *entry;
}

CTz* FindTz(const CCalibration& calibration, BYTE code, bool optional)
{
    CTz* tz = firstOf(calibration.RxSection.Tzs, [&](const CTz& t) { return t.Code == code; });
    // With optional set the caller must be ready for null; without it the result is not null.
    if (!tz && !optional)
        ThrowError(engine_error::kTzNotFound, static_cast<unsigned>(code));
    return tz;
}

CVamp& FindVamp(const CCalibration& calibration, BYTE code)
{
    CVamp* vamp = firstOf(calibration.RxSection.Vamps, [&](const CVamp& v) { return v.Code == code; });
    if (!vamp)
        ThrowError(engine_error::kVampNotFound, static_cast<unsigned>(code));
    return *vamp;
}

CFresnelCorrection* FindFresnelCorrection(const CLaser& laser, BYTE tzCode, BYTE vampCode, bool optional)
{
    // Both codes have to match; an entry for the right Tz with another amplifier stage does not
    // count.
    CFresnelCorrection* entry = firstOf(laser.FresnelCorrections,
        [&](const CFresnelCorrection& f) { return f.TzCode == tzCode && f.VampCode == vampCode; });
    if (!entry && !optional)
        ThrowError(engine_error::kFresnelNotFound, static_cast<unsigned>(tzCode), static_cast<unsigned>(vampCode));
    return entry;
}

CPulsor& FindPulsorByPosition(const CCalibration& calibration, BYTE position)
{
    CPulsor* pulsor = firstOf(calibration.TxSection.Pulsors, [&](const CPulsor& p) { return p.Position == position; });
    if (!pulsor)
        ThrowError(engine_error::kPulsorNotFound, static_cast<int>(position));
    return *pulsor;
}

} // namespace module_orcad
