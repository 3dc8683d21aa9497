#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"

#include "platform/physics/LevelCodePowers.h"
#include "platform/physics/Units.h"
#include "analysis/EventSolver/engine/EngineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

namespace {

constexpr int kOrlPowersByCodeFrom = 8192; // samples from which each code's power is kept
constexpr double kLeastPeakHeight = 0.01;  // dB
constexpr double kClippedPlateauUnderLimit = 0.01; // dB

// The slope used when a fitted one strays from the expected one by limit percent or more.
double GuardedSlope(double fitted, double expected, double limitPercent)
{
    return std::fabs((expected - fitted) * 100.0 / expected) >= limitPercent ? expected : fitted;
}

} // namespace

void CDuveTraceMeasurements::SetTrace(const CTraceRecord* record)
{
    m_Trace = record;
}

int CDuveTraceMeasurements::Clamp(int index) const
{
    return std::clamp(index, 0, std::max(m_Trace->SampleCount() - 1, 0));
}

// A trace without a front reflection starts on its backscatter, whose first samples stand over
// the launch level fitted back to them by a code or two of rounding and noise: no reflectance
// of the trace's own (its value would be some -100 dB). A front reflection must stand out as
// the legacy analysis's least peak does, 0.01 dB over its base. This goes beyond the engine's
// published rules, which measure any height over the launch level.
bool CDuveTraceMeasurements::StandsOutAsFrontReflection(double height)
{
    return height > kLeastPeakHeight;
}

// A clipped sample reads at the limit's code, which may round below the limit itself, and a
// module's join of its gains may carry a clipped plateau a few codes under the limit it declares
// (the newer family's at 10 us, 0.005 dB under). This goes beyond the engine's published rules,
// which hold a peak clipped at the limit alone; an unclipped top rounds off more than a
// hundredth of a dB under it.
bool CDuveTraceMeasurements::ReadsClipped(double level) const
{
    return level >= m_Trace->m_SaturationLevel - kClippedPlateauUnderLimit;
}

const CLSA& CDuveTraceMeasurements::Fit(int& start, int& end) const
{
    start = Clamp(start);
    end = std::max(Clamp(end), start);
    m_Fit.FitSamples(start, end, Samples(), static_cast<float>(1.0 / m_Trace->m_ScaleFactor));
    return m_Fit;
}

double CDuveTraceMeasurements::Level(int index) const
{
    if (!m_Trace || m_Trace->SampleCount() == 0)
        return kNaN;
    return Samples()[Clamp(index)] / m_Trace->m_ScaleFactor;
}

double CDuveTraceMeasurements::GetHalfGroupVelocity() const { return HalfGroupVelocity(*m_Characteristics); }

double CDuveTraceMeasurements::GetMetresPerSample() const
{
    return GetHalfGroupVelocity() * m_Trace->m_SamplingPeriod;
}

double CDuveTraceMeasurements::GetTypicalAttenuationPerSample(int) const
{
    return First().TypicalFiberAttenuation * GetMetresPerSample();
}

double CDuveTraceMeasurements::GetMinimumAttenuationPerSample(int) const
{
    return First().MinimumFiberAttenuation * GetMetresPerSample();
}

double CDuveTraceMeasurements::GetMaximumAttenuationPerSample(int) const
{
    return First().MaximumFiberAttenuation * GetMetresPerSample();
}

bool CDuveTraceMeasurements::IsLongFitWindow(int start, int end) const
{
    const CAcquisitionRecord* a = m_Trace->FindAcquisitionForIndex(start);
    const double pulse = a ? a->NominalPulseWidth : 0.0;
    return (end - start) * m_Trace->m_SamplingPeriod > std::max(pulse / 3.0, 2.5e-7);
}

double CDuveTraceMeasurements::GetAttenuation(int start, int end) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    return -Fit(start, end).m_Slope;
}

double CDuveTraceMeasurements::GetLoss(int start, int end) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    const CLSA& line = Fit(start, end);
    return -(end - start) * line.m_Slope;
}

double CDuveTraceMeasurements::GetFitLevel(int start, int end, int at) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    const CLSA& line = Fit(start, end);
    return line.m_Origin + (at - start) * line.m_Slope;
}

double CDuveTraceMeasurements::GetLevelWithSlopeGuard(int at, int start, int end, double x) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    const CLSA& line = Fit(start, end);
    const double level = line.m_Origin + (at - start) * GuardedSlope(line.m_Slope, -x, 20.0);
    // A fit on a fibre of another backscatter than the one at `at` (a long pulse's event reaching
    // past a splice onto it) stands that much off the level there.
    const double step = GetBackscatterAt(*m_Trace, *m_Characteristics, at)
        - GetBackscatterAt(*m_Trace, *m_Characteristics, start);
    return std::isfinite(step) ? level + 0.5 * step : level;
}

double CDuveTraceMeasurements::GetSectionLoss(int a, int s, int e) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    const double typical = GetTypicalAttenuationPerSample(a);
    const double minimum = GetMinimumAttenuationPerSample(a);
    const double upper = GetMaximumAttenuationPerSample(a) + GetMetresPerSample() / 1000.0;
    const CLSA& line = Fit(s, e);
    const double attenuation = -line.m_Slope;
    double loss = -(e - s) * line.m_Slope;
    if ((e - s) > (s - a))
        loss -= (s - a) * line.m_Slope;
    else
        loss += (s - a) * typical;
    if (attenuation < minimum)
        loss = (e - a) * minimum;
    if (attenuation > upper)
        loss = (e - a) * upper;
    return loss;
}

template <typename SlopeOf>
double CDuveTraceMeasurements::ExtendedStep(int sA, int A, int B, int sB, double gapSlope, SlopeOf slopeOf) const
{
    Fit(sA, A);
    const CLSA line1 = m_Fit;
    Fit(B, sB);
    const CLSA line2 = m_Fit;
    const double slope1 = slopeOf(line1.m_Slope);
    const double slope2 = slopeOf(line2.m_Slope);
    const double gap = B - A;
    const double half = gap / 2.0;
    const double len1 = A - sA;
    const double len2 = sB - B;
    double ext1 = half;
    double ext2 = half;
    if (len1 < half) {
        ext1 = len1;
        ext2 = std::min(gap - len1, len2);
    }
    if (len2 < half) {
        ext2 = len2;
        ext1 = std::min(gap - len2, len1);
    }
    const double x1 = A + ext1;
    const double x2 = B - ext2;
    const double remaining = std::max(x2 - x1, 0.0);
    const double y1 = line1.m_Origin + slope1 * (x1 - sA);
    const double y2 = line2.m_Origin - slope2 * ext2;
    return (y1 - y2) - std::fabs(gapSlope * remaining);
}

double CDuveTraceMeasurements::GetSpliceLossBounded(int sA, int A, int B, int sB, double g, double u,
                                                    double w) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    return ExtendedStep(sA, A, B, sB, g, [u, w](double fitted) { return std::max(std::min(fitted, u), w); });
}

double CDuveTraceMeasurements::GetSpliceLossWithSlope(int sA, int A, int B, int sB, double x) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    // An expected slope of 0 makes the deviation infinite (or NaN), so both lines lie flat.
    return ExtendedStep(sA, A, B, sB, x, [x](double fitted) {
        const double deviation = std::fabs((x - fitted) * 100.0 / x);
        return deviation >= 400.0 || std::isnan(deviation) ? x : fitted;
    });
}

double CDuveTraceMeasurements::GetSpliceLoss(int sA, int A, int B, int sB) const
{
    if (!IsBound())
        return kNaN;
    return GetSpliceLossBounded(sA, A, B, sB, -GetTypicalAttenuationPerSample(A), -GetMinimumAttenuationPerSample(A),
                                -GetMaximumAttenuationPerSample(A));
}

namespace {

double OrlThreshold(const CTraceRecord& trace)
{
    return trace.m_RmsNoise + 2.4;
}

// The Fresnel corrections of the gains that stand in where the acquisition covering a sample
// clipped it (a module's low trace under a peak). Where the covering gain holds the sample, its
// backscatter is read as it is.
class CStandInCorrections {
public:
    explicit CStandInCorrections(const CTraceRecord& trace) : m_Trace(trace)
    {
        for (const auto& acquisition : trace.m_Acquisitions) {
            m_Lowest = std::min(m_Lowest, acquisition->GetSaturationLevelDb());
            m_Any = m_Any || acquisition->FresnelCorrection != 0.0;
        }
    }

    // The correction of the gain that stood in for sample i at level t, 0 where none did.
    double At(int i, double t) const
    {
        if (!m_Any || t < m_Lowest)
            return 0.0;
        const CAcquisitionRecord* covering = m_Trace.FindAcquisitionForIndex(i);
        if (!covering || covering->GetSaturationLevelDb() > t)
            return 0.0;
        return GetFresnelCorrectionAt(m_Trace, i);
    }

private:
    const CTraceRecord& m_Trace;
    double m_Lowest = std::numeric_limits<double>::infinity();
    bool m_Any = false;
};

} // namespace

bool CDuveTraceMeasurements::EndsBefore(int index) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return false;
    return Level(Clamp(index + 1)) <= OrlThreshold(*m_Trace);
}

int CDuveTraceMeasurements::ReflectionEnd(int index) const
{
    if (!IsBound() || index < 0 || index >= m_Trace->SampleCount())
        return index;
    if (CStandInCorrections(*m_Trace).At(index, Level(index)) == 0.0)
        return index;
    return PeakEnd(index);
}

int CDuveTraceMeasurements::PeakEnd(int index) const
{
    if (!IsBound() || index < 0 || index >= m_Trace->SampleCount())
        return index;
    const double pulse = GetPulseWidthNs(*m_Trace, Clamp(index)) * 1e-9 / m_Trace->m_SamplingPeriod;
    if (!(pulse > 0.0))
        return index;
    const double threshold = OrlThreshold(*m_Trace);
    const int limit = static_cast<int>(std::min<double>(m_Trace->SampleCount(), index + 2.0 * pulse));
    int end = index;
    while (end < limit && Level(end) > threshold)
        ++end;
    return end;
}

double CDuveTraceMeasurements::GetOrl(int a, int b, double x) const
{
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    if (static_cast<unsigned>(b) <= static_cast<unsigned>(a))
        return 0.0;
    a = Clamp(a);
    b = std::min(b, m_Trace->SampleCount());
    double reference = x >= 1.1920928955078125e-07 ? x : Level(a);
    if (a == 0)
        reference = GetInjectionLevel();
    const double threshold = OrlThreshold(*m_Trace);
    if (reference < threshold)
        return 0.0;
    if (reference == 0.0)
        return -0.0;
    if (m_Trace->m_FrontEndConnectorLoss != 0.0 && x != 0.0)
        reference += m_Trace->m_FrontEndConnectorLoss;
    // Over a short stretch a table of the codes' powers costs more than it saves.
    const bool byCode = b - a >= kOrlPowersByCodeFrom;
    CLevelCodePowers powers;
    double sum = 0.0;
    bool saturated = false;
    const CStandInCorrections standIn(*m_Trace);
    for (int i = a; i < b; ++i) {
        const double t = Level(i);
        saturated = saturated || ReadsClipped(t);
        if (!(t > threshold))
            continue;
        // The receiver shows a peak through a stand-in gain weaker by that gain's correction, a
        // reflectance (10·log) figure: half of it on the trace's 5·log level.
        if (const double c = standIn.At(i, t); c != 0.0)
            sum += LevelPowerAbove(t - 0.5 * c, reference);
        else
            sum += byCode ? powers.Above(Samples()[i], t, reference) : LevelPowerAbove(t, reference);
    }
    sum *= m_Trace->m_SamplingPeriod * 1e9;
    if (sum < 1.0)
        sum = 1.0;
    const double r = GetBackscatterAt(*m_Trace, *m_Characteristics, a) + 10.0 * std::log10(sum);
    // A negative result tells the caller the ORL was measured on a saturated trace.
    return saturated ? r : -r;
}

double CDuveTraceMeasurements::GetReflectance(int sA, int A, int peak, bool& saturated, int limit) const
{
    saturated = false;
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    peak = Clamp(peak);
    const double P = Level(peak);
    saturated = ReadsClipped(P);
    double H = 0.0;
    if (sA == 0) {
        H = P - GetInjectionLevel();
        if (!StandsOutAsFrontReflection(H))
            return kNaN;
    } else if (static_cast<unsigned>(A) < static_cast<unsigned>(limit)) {
        int start = sA, end = A;
        const CLSA& line = Fit(start, end);
        const double slope = IsLongFitWindow(start, end)
                                 ? line.m_Slope
                                 : GuardedSlope(line.m_Slope, -GetTypicalAttenuationPerSample(A), 20.0);
        const double level = std::max(line.m_Origin + (peak - start) * slope, m_Trace->m_RmsNoise);
        H = P - level;
    } else {
        saturated = true;
        H = P - m_Trace->m_RmsNoise;
    }
    if (!(H > 0.0))
        return kNaN;
    const double R = ReflectanceFromHeight(*m_Trace, *m_Characteristics, H, A, peak) -
                     GetFresnelCorrectionAt(*m_Trace, peak);
    return R <= 0.0 ? R : 0.0;
}

double CDuveTraceMeasurements::GetReflectanceAtMaximum(int sA, int A, int end, bool& saturated) const
{
    saturated = false;
    if (!IsBound() || m_Trace->SampleCount() == 0)
        return kNaN;
    const int first = Clamp(A);
    const int last = std::min(end, m_Trace->SampleCount());
    int peak = first;
    for (int i = first; i < last; ++i)
        if (Samples()[i] >= Samples()[peak])
            peak = i;
    return GetReflectance(sA, A, peak, saturated, -1);
}

double CDuveTraceMeasurements::GetInjectionLevel() const
{
    const double level = m_Trace->m_InjectionLevel;
    if (level != 0.0 && !std::isnan(level))
        return level;
    const CAcquisitionRecord* first = m_Trace->FindFirstUsedAcquisition();
    const double pulse = first ? first->NominalPulseWidth : 0.0;
    return EstimateInjectionLevel(*m_Trace, 1.2 * pulse, First().Ior, First().TypicalFiberAttenuation, nullptr);
}

double CDuveTraceMeasurements::GetExpectedFiberLevel() const
{
    const double internal = m_Trace->m_RbsInternalModuleFiber;
    const double rbs = m_Characteristics && !m_Characteristics->empty() ? First().Rbs : internal;
    return (rbs - internal) * 0.5 + m_Trace->m_ExpectedInjection;
}

double GetBackscatterAt(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list, int index)
{
    const double z = IndexToDistance(list, record.m_SamplingPeriod, 0, 0.0, index);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->StartPosition <= z)
            return it->Rbs;
    return kNaN;
}

double GetPulseWidthNs(const CTraceRecord& record, int index)
{
    for (const auto& a : record.m_Acquisitions)
        if (a->TimeToIndex(a->UsedPortionEnd) > index)
            return a->NominalPulseWidth * 1e9;
    return kNaN;
}

double GetFresnelCorrectionAt(const CTraceRecord& record, int index)
{
    if (index < 0 || index >= record.SampleCount())
        return 0.0;
    const double P = record.Sample(index) / record.m_ScaleFactor;
    if (const CAcquisitionRecord* q = record.FindAcquisitionForIndex(index); q && q->GetSaturationLevelDb() > P)
        return q->FresnelCorrection;
    const CAcquisitionRecord* best = nullptr;
    double bestMargin = 0.0;
    for (const auto& a : record.m_Acquisitions) {
        const double margin = a->GetSaturationLevelDb() - P;
        if (margin > 0.0 && (!best || margin < bestMargin)) {
            best = a.get();
            bestMargin = margin;
        }
    }
    return best ? best->FresnelCorrection : 0.0;
}

double ReflectanceFromHeight(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list,
                             double height, int A, int peak)
{
    if (list.empty())
        return kNaN;
    const double rbs = GetBackscatterAt(record, list, A);
    const double n = list.front().Ior;
    const double att = list.front().TypicalFiberAttenuation;
    const double W = GetPulseWidthNs(record, A);
    const double v = physics::metresPerSecond(n, 0.0) * 1e-9;
    const double a = att * 0.2304147465437788;
    const double T = record.m_SamplingPeriod;
    const double dz = IndexToDistance(list, T, 0, 0.0, peak) - IndexToDistance(list, T, 0, 0.0, A);
    return 10.0 * std::log10(std::pow(10.0, rbs / 10.0) / v) +
           10.0 * std::log10((1.0 - std::pow(2.7182818284, -2.0 * a * v * W)) / (2.0 * a)) +
           10.0 * std::log10(std::pow(10.0, height / 5.0) - std::pow(10.0, -att * dz / 5.0));
}

double EstimateInjectionLevel(const CTraceRecord& record, double window, double groupIndex, double attenuation,
                              bool* found)
{
    if (found)
        *found = false;
    const CAcquisitionRecord* q = record.FindFirstUsedAcquisition();
    const double T = record.m_SamplingPeriod;
    if (!q || !(T > 0.0))
        return kNaN;
    const int n = record.SampleCount();
    // A window the trace cannot hold ends the estimate below; one not known (no pulse width) is
    // the shortest.
    const double samples = std::trunc((window > 2.5e-7 ? window : 2.5e-7) / T);
    const int d = std::max(static_cast<int>(std::min(samples, static_cast<double>(n))), 2);
    const double E = q->GetExpectedInjectionDb();
    const double F = 5.0 * std::log10(q->GetGainFactor() * q->LowBandwidthFilteredRawDataRmsNoise);
    const double h = std::pow(10.0, (E - F) * 0.2);
    const double tol = h > 3.0 ? 5.0 * std::log10((h + 3.0) / (h - 3.0)) : 2.0;
    const int k0 = q->TimeToIndex(q->NominalPulseWidth);
    const double dz = T * physics::metresPerSecond(groupIndex, 0.0);
    if (3 * d / 2 >= n)
        return E;

    CLSA line;
    const float scale = 1.0f / 1024.0f;
    double H1[10] = {};
    double H2[10] = {};
    line.FitSamples(d / 2, 3 * d / 2, record.m_Samples.data(), scale);
    H1[0] = std::max(line.m_Origin + d * line.m_Slope, F);
    H2[0] = line.m_Origin + (3 * d / 2) * line.m_Slope;
    int k = std::max(k0 + d / 2, 0);
    for (int i = 1; k + d < n; ++i, k += std::max(d / 2, 1)) {
        line.FitSamples(k, k + d, record.m_Samples.data(), scale);
        const int j = i % 10;
        const int p = (i - 1) % 10;
        const double L1 = line.m_Origin + (k / 2) * line.m_Slope;
        const double L2 = line.m_Origin + ((k + d) / 2) * line.m_Slope;
        const double L3 = line.m_Origin + (k + d) * line.m_Slope;
        H1[j] = L2;
        H2[j] = L3;
        if (L2 > tol + H1[p]) {
            H1[j] = H1[p];
            continue;
        }
        if (L3 > tol + H2[p] || L2 - H1[p] - d * dz * attenuation > tol)
            continue;
        if (L1 <= L2 + d * dz * attenuation / 2.0 + 0.1 + tol) {
            if (found)
                *found = true;
            return std::max(std::min(line.m_Origin, L2 + k * dz * attenuation), L2);
        }
    }
    return E;
}

} // namespace DuveSignalProcessing
