/*
 * Turns the calibration's pulsors, lasers and pulses into the choices a client may make, and
 * checks or resets settings against them. Distances in metres become round-trip seconds through
 * DistancePerSecond, because the range bounds of a pulse are times. The list functions walk the
 * lasers with forEachLaser and forEachPulse and change nothing; ApplySettings and RestoreDefaults
 * write the caller's settings. Some functions add the connector time and the delay from
 * GetMaxVampDelay to the round-trip time while others use the bare time, so they are not
 * interchangeable.
 */
#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"

#include "platform/physics/DuveDefaults.h"
#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

namespace {

constexpr size_t kMostPulses = 100;

// Visits the lasers in calibration order and skips pulsors without one, so a visitor may
// dereference pulsor.Laser. A visitor cannot end the walk early.
template <class Visit>
void forEachLaser(const CCalibration& calibration, Visit visit)
{
    const auto& pulsors = calibration.TxSection.Pulsors;
    for (BYTE i = 0; i < pulsors.count(); ++i) {
        const CPulsor& pulsor = *pulsors.at(i);
        if (pulsor.Laser)
            visit(pulsor, *pulsor.Laser.get());
    }
}

template <class Visit>
void forEachPulse(const CLaser& laser, Visit visit)
{
    for (BYTE i = 0; i < laser.Pulses.count(); ++i)
        visit(*laser.Pulses.at(i));
}

// Despite their names, MinimumRange and MaximumRange are compared as round-trip seconds, not
// metres. Both ends are included.
bool pulseHolds(const CPulse& pulse, double time)
{
    return pulse.MinimumRange <= time && time <= pulse.MaximumRange;
}

// A range fits a pulsor when one of its pulses holds the range with the fixed offsets.
bool fits(const CCalibration& calibration, const CPulsor& pulsor, double range)
{
    const double total = range / DistancePerSecond() + pulsor.TimeToOutputConnector + GetMaxVampDelay(calibration);
    bool held = false;
    forEachPulse(*pulsor.Laser.get(), [&](const CPulse& pulse) { held = held || pulseHolds(pulse, total); });
    return held;
}

// The candidates come from the first pulsor and the code, but a candidate stays if any laser on
// the module can hold it, whatever that laser's wavelength. With familyOnly, only lasers in the
// code's family count.
std::vector<double> rangesFor(const CCalibration& calibration, const CPulsor& first, LONG code, bool familyOnly)
{
    std::vector<double> kept;
    for (double range : GetCandidateRanges(calibration, first, code)) {
        bool any = false;
        forEachLaser(calibration, [&](const CPulsor& pulsor, const CLaser& laser) {
            if (!familyOnly || SameFamily(code, laser.FiberCode))
                any = any || fits(calibration, pulsor, range);
        });
        if (any)
            kept.push_back(range);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Collects the widths of all lasers, or of the code's family only; the code is ignored when
// familyOnly is false.
std::vector<double> pulsesOf(const CCalibration& calibration, bool familyOnly, LONG code)
{
    std::vector<double> widths;
    forEachLaser(calibration, [&](const CPulsor&, const CLaser& laser) {
        if (familyOnly && !SameFamily(code, laser.FiberCode))
            return;
        forEachPulse(laser, [&](const CPulse& pulse) {
            // Widths closer than 0.1 ns count as one and the first met is kept: after 5.00 ns, a
            // pulse of 5.05 ns adds nothing. Once kMostPulses widths are held, further ones are
            // left out.
            const bool present = std::any_of(widths.begin(), widths.end(),
                [&](double w) { return std::abs(w - pulse.Width) < 1e-10; });
            if (!present && widths.size() < kMostPulses)
                widths.push_back(pulse.Width);
        });
    });
    // Rounding comes after the comparison, so duplicates are judged on the calibrated widths.
    for (double& width : widths)
        width = RoundToStep(width, 1e-10);
    std::sort(widths.begin(), widths.end());
    return widths;
}

// Finds the widest span over the lasers' pulses in seconds and converts it to metres at the end.
// Without a matching laser or pulse both limits stay 0.
RangeLimit limitsOver(const CCalibration& calibration, bool familyOnly, LONG code)
{
    RangeLimit limit;
    bool first = true;
    forEachLaser(calibration, [&](const CPulsor& pulsor, const CLaser& laser) {
        if (familyOnly && !SameFamily(code, laser.FiberCode))
            return;
        forEachPulse(laser, [&](const CPulse& pulse) {
            // The fixed delays come off the maximum only. A maximum of 100 us with 1 us of delays
            // leaves 99 us, about 10109 m; a negative result becomes 0.
            const double minimum = std::max(pulse.MinimumRange, 0.0);
            const double maximum
                = std::max(pulse.MaximumRange - pulsor.TimeToOutputConnector - GetMaxVampDelay(calibration), 0.0);
            // The first pulse must set both limits, since the initial 0 would otherwise win every
            // minimum.
            limit.Minimum = first ? minimum : std::min(limit.Minimum, minimum);
            limit.Maximum = first ? maximum : std::max(limit.Maximum, maximum);
            first = false;
        });
    });
    limit.Minimum *= DistancePerSecond();
    limit.Maximum *= DistancePerSecond();
    return limit;
}

// Accepts 0 to 5, the same codes that GetSupportedFiberCodes derives from its six letters.
void checkCode(LONG fiberCode)
{
    if (fiberCode < 0 || fiberCode > 5)
        ThrowError(E_INVALIDARG);
}

} // namespace

double DistancePerSecond()
{
    return physics::metresPerSecond(CModuleContext::kGroupIndex, CModuleContext::kHelixFactor);
}

void SetDefaultFiberAttenuations(ITraceGenerator& generator, const CAcquisitionSettings& s)
{
    // Round-trip seconds per metre of fibre. Dividing an attenuation per metre by it gives one per
    // second: with an index of 1.468 it is about 9.79e-9 s/m, so 0.0002 per metre becomes about
    // 20400 per second.
    const double perMetre = 2.0 * DuveSignalProcessing::GetDefaultIor(s.Wavelength, s.LaserFiberCode) / physics::kSpeedOfLight;
    // Avoids a division by zero; the generator then keeps the attenuations it had.
    if (perMetre <= 0.0)
        return;
    generator.SetFiberAttenuations(DuveSignalProcessing::GetDefaultFiberAttenuation(s.Wavelength, s.LaserFiberCode) / perMetre,
        DuveSignalProcessing::GetMaximumFiberAttenuation(s.Wavelength, s.LaserFiberCode) / perMetre,
        DuveSignalProcessing::GetMinimumFiberAttenuation(s.Wavelength, s.LaserFiberCode) / perMetre);
}

// Keeps metres and seconds in step. Writing Range alone would leave RangeTime at the old distance;
// SetOffset does the same for its own pair.
void SetRange(CAcquisitionSettings& settings, double metres)
{
    settings.Range = metres;
    settings.RangeTime = metres / DistancePerSecond();
}

void SetOffset(CAcquisitionSettings& settings, double metres)
{
    settings.AcquisitionOffset = metres;
    settings.OffsetTime = metres / DistancePerSecond();
}

bool IsMultimodeCode(LONG fiberCode)
{
    return fiberCode >= 1 && fiberCode <= 4;
}

// The test is not symmetric for codes outside 0 to 5: any q that is not multimode accepts d of 0
// or 5 only. So q=2 with d=4 and q=0 with d=5 match, while q=5 with d=1 does not.
bool SameFamily(LONG q, LONG d)
{
    return IsMultimodeCode(q) ? IsMultimodeCode(d) : (d == 0 || d == 5);
}

// Looks among lasers less than 1 nm from the wavelength. An exact fibre code wins at once; failing
// that, a laser after the first match that shares the code's family is taken, and last the first
// match itself. The returned pulsor therefore has a laser, though its fibre code may differ from
// the one asked for.
CPulsor& FindPulsor(const CCalibration& calibration, double wavelength, LONG fiberCode)
{
    CPulsor* first = nullptr;
    CPulsor* family = nullptr;
    const auto& pulsors = calibration.TxSection.Pulsors;
    for (BYTE i = 0; i < pulsors.count(); ++i) {
        CPulsor* pulsor = pulsors.at(i);
        const CLaser* laser = pulsor->Laser.get();
        if (!laser || std::abs(laser->NominalWavelength - wavelength) >= 1e-9)
            continue;
        if (laser->FiberCode == fiberCode)
            return *pulsor;
        if (!first)
            first = pulsor;
        else if (!family && SameFamily(fiberCode, laser->FiberCode))
            family = pulsor;
    }
    // The error carries the wavelength in whole nanometres.
    if (!first)
        ThrowError(engine_error::kWavelengthNotFound, static_cast<int>(wavelength * 1e9));
    return family ? *family : *first;
}

// The fibre code is tested before the power level, so a multimode code gets its list whatever the
// laser. A pulsor without a laser counts as level 0 and reaches the last list. Level 2 starts at
// 625 m with BoxType 4 but at 1250 m with another box type. Keep each list ascending:
// RestoreDefaults takes the first range that fits.
std::vector<double> GetCandidateRanges(const CCalibration& calibration, const CPulsor& pulsor, LONG fiberCode)
{
    const LONG level = pulsor.Laser ? pulsor.Laser.get()->PowerLevel : 0;
    if (IsMultimodeCode(fiberCode))
        return {100, 250, 500, 1250, 2500, 5000, 10000, 20000, 40000};
    if (level == 1)
        return {625, 1250, 2500, 5000, 7500, 10000, 20000, 40000, 80000, 160000};
    if ((level == 2 || level == 3) && calibration.BoxType == 4)
        return {625, 1250, 2500, 5000, 10000, 20000, 40000, 80000, 160000, 260000};
    if (level == 5 || level == 6 || (level == 4 && calibration.DuveFamily == 1))
        return {1250, 2500, 5000, 20000, 40000, 80000, 160000, 240000, 320000};
    return {1250, 2500, 5000, 10000, 20000, 40000, 80000, 160000, 260000};
}

// Lasers that share a wavelength each add an entry, so the list may hold duplicates. Values are
// rounded to 0.01 nm.
std::vector<double> GetWavelengths(const CCalibration& calibration)
{
    std::vector<double> wavelengths;
    forEachLaser(calibration, [&](const CPulsor&, const CLaser& laser) {
        wavelengths.push_back(RoundToStep(laser.NominalWavelength, 1e-11));
    });
    std::sort(wavelengths.begin(), wavelengths.end());
    return wavelengths;
}

std::vector<WavelengthEntry> WavelengthsAndFiberCodes(const CCalibration& calibration)
{
    std::vector<WavelengthEntry> entries;
    forEachLaser(calibration, [&](const CPulsor&, const CLaser& laser) {
        entries.push_back({RoundToStep(laser.NominalWavelength, 1e-11), laser.FiberCode, laser.OutputPort});
    });
    // A stable sort leaves lasers of equal wavelength in calibration order. The wavelengths then
    // agree index by index with those of GetWavelengths.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Wavelength < b.Wavelength; });
    return entries;
}

std::vector<LONG> GetSupportedFiberCodes(const CCalibration& calibration)
{
    std::vector<LONG> codes;
    for (char letter : calibration.SupportedFiberCodes) {
        // A letter's position is its code, so B gives 0 and A gives 5. Reordering the letters
        // would change the codes.
        static constexpr char kLetters[] = "BCDEFA";
        const char* found = std::find(kLetters, kLetters + 6, letter);
        // The search stops before the terminating null, so only the six letters are accepted. The
        // codes keep the order of the calibration's letters.
        if (found == kLetters + 6)
            ThrowError(E_INVALIDARG);
        codes.push_back(static_cast<LONG>(found - kLetters));
    }
    return codes;
}

// The wavelength's own laser picks the candidate list, while any laser on the module may make a
// range valid.
std::vector<double> GetRanges(const CCalibration& calibration, double wavelength)
{
    const CPulsor& first = FindPulsorByWavelength(calibration, wavelength);
    return rangesFor(calibration, first, first.Laser.get()->FiberCode, false);
}

// Here the requested code picks the list, and only lasers of its family can validate a range.
std::vector<double> GetRangesForFiberCode(const CCalibration& calibration, double wavelength, LONG fiberCode)
{
    return rangesFor(calibration, FindPulsorByWavelength(calibration, wavelength), fiberCode, true);
}

std::vector<double> GetPulses(const CCalibration& calibration)
{
    return pulsesOf(calibration, false, 0);
}

std::vector<double> GetPulsesForFiberCode(const CCalibration& calibration, LONG fiberCode)
{
    checkCode(fiberCode);
    return pulsesOf(calibration, true, fiberCode);
}

// Stricter than GetRanges in looking at this wavelength's laser alone, but it compares the bare
// round-trip time. For a pulse ending at 98 us, 10000 m (97.93 us) is listed, although 0.5 us of
// delays would take the total in ApplySettings past the limit.
std::vector<double> ValidRanges(const CCalibration& calibration, double wavelength)
{
    const CPulsor& pulsor = FindPulsorByWavelength(calibration, wavelength);
    const CLaser& laser = *pulsor.Laser.get();
    std::vector<double> kept;
    for (double range : GetCandidateRanges(calibration, pulsor, laser.FiberCode)) {
        bool held = false;
        forEachPulse(laser, [&](const CPulse& pulse) { held = held || pulseHolds(pulse, range / DistancePerSecond()); });
        if (held)
            kept.push_back(range);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Uses the bare round-trip time as ValidRanges does, and keeps equal widths as separate entries.
std::vector<double> ValidPulses(const CCalibration& calibration, double wavelength, double range)
{
    const CLaser& laser = *FindPulsorByWavelength(calibration, wavelength).Laser.get();
    std::vector<double> widths;
    forEachPulse(laser, [&](const CPulse& pulse) {
        if (pulseHolds(pulse, range / DistancePerSecond()))
            widths.push_back(RoundToStep(pulse.Width, 1e-10));
    });
    std::sort(widths.begin(), widths.end());
    return widths;
}

// The limits of a single pulse, not clipped at 0 as in RangeLimitsForWavelength.
RangeLimit RangeLimits(const CCalibration& calibration, double wavelength, double width)
{
    const CPulsor& pulsor = FindPulsorByWavelength(calibration, wavelength);
    const CPulse& pulse = FindPulse(*pulsor.Laser.get(), width);
    return {pulse.MinimumRange * DistancePerSecond(),
        (pulse.MaximumRange - pulsor.TimeToOutputConnector - GetMaxVampDelay(calibration)) * DistancePerSecond()};
}

// Picks the laser with FindPulsor, so the fibre code decides between lasers of one wavelength, and
// spans all of its pulses. A laser without pulses gives 0 for both limits.
RangeLimit RangeLimitsForWavelength(const CCalibration& calibration, double wavelength, LONG fiberCode)
{
    const CPulsor& pulsor = FindPulsor(calibration, wavelength, fiberCode);
    RangeLimit limit;
    bool first = true;
    forEachPulse(*pulsor.Laser.get(), [&](const CPulse& pulse) {
        const double minimum = std::max(pulse.MinimumRange, 0.0);
        const double maximum = std::max(pulse.MaximumRange - pulsor.TimeToOutputConnector - GetMaxVampDelay(calibration), 0.0);
        limit.Minimum = first ? minimum : std::min(limit.Minimum, minimum);
        limit.Maximum = first ? maximum : std::max(limit.Maximum, maximum);
        first = false;
    });
    return {limit.Minimum * DistancePerSecond(), limit.Maximum * DistancePerSecond()};
}

RangeLimit ModuleRangeLimits(const CCalibration& calibration)
{
    return limitsOver(calibration, false, 0);
}

RangeLimit ModuleRangeLimitsForFiberCode(const CCalibration& calibration, LONG fiberCode)
{
    checkCode(fiberCode);
    return limitsOver(calibration, true, fiberCode);
}

LONG GetFiberCodeForWavelength(const CCalibration& calibration, double wavelength)
{
    // A calibration without pulsors answers 0 instead of going through the lookup; 0 is also a
    // valid fibre code.
    if (calibration.TxSection.Pulsors.count() == 0)
        return 0;
    return FindPulsorByWavelength(calibration, wavelength).Laser.get()->FiberCode;
}

// Every check precedes the first write, so a refused call leaves the settings as they were.
void ApplySettings(const CCalibration& calibration, CAcquisitionSettings& settings, double wavelength, double range,
    double pulse, LONG fiberCode)
{
    checkCode(fiberCode);
    const CPulsor& pulsor = FindPulsorByWavelength(calibration, wavelength);
    const CLaser& laser = *pulsor.Laser.get();
    const CPulse& found = FindPulse(laser, pulse);
    // The pulse must cover the fixed delays as well as the fibre, so the total is checked, not the
    // range alone.
    const double total = range / DistancePerSecond() + pulsor.TimeToOutputConnector + GetMaxVampDelay(calibration);
    if (total < found.MinimumRange)
        ThrowError(engine_error::kRangeTooShort);
    if (total > found.MaximumRange)
        ThrowError(engine_error::kRangeTooLong);
    settings.Wavelength = wavelength;
    SetRange(settings, range);
    // The pulse is stored as requested, not as the calibrated width found. Likewise FiberCode is
    // the caller's, while LaserFiberCode is that of the laser chosen by wavelength.
    settings.Pulse = pulse;
    settings.LaserFiberCode = laser.FiberCode;
    settings.FiberCode = fiberCode;
}

// Resets to the first laser in calibration order and its first pulse. Without a laser, the
// wavelength, pulse, range and fibre codes keep their values while the rest is still reset.
void RestoreDefaults(const CCalibration& calibration, CAcquisitionSettings& settings)
{
    const CAcquisitionSettings defaults;
    const CPulsor* first = nullptr;
    forEachLaser(calibration, [&](const CPulsor& pulsor, const CLaser&) {
        if (!first)
            first = &pulsor;
    });
    if (first) {
        const CLaser& laser = *first->Laser.get();
        settings.Wavelength = settings.SourceWavelength = RoundToStep(laser.NominalWavelength, 1e-11);
        settings.LaserFiberCode = settings.FiberCode = laser.FiberCode;
        if (laser.Pulses.count() > 0) {
            const CPulse& pulse = *laser.Pulses.at(0);
            settings.Pulse = RoundToStep(pulse.Width, 1e-10);
            for (double range : GetCandidateRanges(calibration, *first, laser.FiberCode)) {
                // The first candidate within the pulse's bounds is the shortest one, as the lists
                // ascend. If none fits, the earlier range stays.
                if (pulseHolds(pulse, range / DistancePerSecond())) {
                    SetRange(settings, range);
                    break;
                }
            }
        }
    }
    SetOffset(settings, 0.0);
    settings.Time = defaults.Time;
    settings.RealTimeAcquisitionTime = defaults.RealTimeAcquisitionTime;
    settings.Mode = defaults.Mode;
    settings.HighResolution = defaults.HighResolution;
    settings.NumericFilter = defaults.NumericFilter;
    settings.NumberOfAverages = defaults.NumberOfAverages;
    settings.GainModeOption = defaults.GainModeOption;
    settings.CustomGainMode = defaults.CustomGainMode;
    settings.RepetitionPeriodOption = defaults.RepetitionPeriodOption;
    settings.CustomRepetitionPeriod = defaults.CustomRepetitionPeriod;
    settings.EndOfFiberDefinition = defaults.EndOfFiberDefinition;
    settings.ConnectorLoss = defaults.ConnectorLoss;
    settings.LaserDithering = defaults.LaserDithering;
    settings.SamplingResolutionOption = defaults.SamplingResolutionOption;
    settings.CustomNumberOfPhases = defaults.CustomNumberOfPhases;
    settings.CustomNumberOfAddedSamples = defaults.CustomNumberOfAddedSamples;
    settings.AccurateReflectanceInRealTime = defaults.AccurateReflectanceInRealTime;
    settings.TailingCorrection = defaults.TailingCorrection;
    settings.SourceModulation = defaults.SourceModulation;
    // Set to a fixed value here, not copied from the default settings like its neighbours.
    settings.SourceModulationFrequency = 1000.0;
    settings.SourceBlink = defaults.SourceBlink;
    settings.SourceBlinkFrequency = defaults.SourceBlinkFrequency;
    settings.VflModulation = defaults.VflModulation;
    settings.VflModulationFrequency = defaults.VflModulationFrequency;
}

} // namespace module_orcad
