/*
 * Measures a legacy trace by fitting straight lines to ranges of samples and reading losses,
 * attenuation, reflectance, return loss and the launch level from them. Setup comes first: it
 * gives the trace its parameters and scales, and sets the nominal attenuation that splice loss
 * falls back on. Fit chooses between a decimated fit and one in stored units, and both end in
 * FitPoints, where x is 1 at the first sample, so an intercept belongs to the sample before the
 * range. LineFit128 is separate and counts x from sample 0 of the trace.
 */
#include "analysis/EventSolver/engine/TraceMeasurements.h"

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/LegacyStatistics.h"
#include "analysis/EventSolver/engine/MonomodeFamilyCalibration.h"
#include "analysis/EventSolver/engine/MultimodeFamilyCalibration.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveLegacyAnalysis {

namespace {

using DuveSignalProcessing::TruncIndex;

constexpr int kLongFit = 500;        // samples from which fits are decimated
constexpr int kSectionFitPulses = 2; // pulses a section's fit keeps at least
// A longer window is cut to a span of 499, which keeps it under kLongFit, so Fit takes the stored
// form for it.
constexpr int kSpliceWindowLimit = 500;
constexpr double kLevelFloor = 5.0;  // dB: a launch level at or below this is not one
constexpr double kLevelCeiling = 50.0;
// A reference at or below this, zero and negative values included, makes GetOrl derive its own
// level.
constexpr double kOrlReferenceUnset = 1.1920929e-7;

bool InRange(int value, int low, int high) { return low <= value && value <= high; }

// 10·log10(10^(0.2·height) - 1) for a positive height, exact for heights near 0.
double ReflectedPart(double height) { return 10.0 * std::log10(std::expm1(0.2 * height * std::log(10.0))); }

// Slopes are negative because the trace falls, so high is the gentlest slope allowed and low the
// steepest.
struct SlopeLimitRow {
    int wavelength;
    double high; // dB/km
    double low;
};

constexpr SlopeLimitRow kSlopeLimits[] = {
    {850, -1.2, -4.8}, {1300, -0.2, -1.6}, {1310, -0.1, -0.7}, {1410, -0.2, -0.8}, {1490, -0.08, -0.35},
    {1550, -0.08, -0.35}};
constexpr SlopeLimitRow kOtherSlopeLimits{0, -0.08, -0.5};

} // namespace

CTraceMeasurements::CTraceMeasurements() : m_Trace(std::make_unique<COTDRTrace>()) { }

CTraceMeasurements::~CTraceMeasurements() = default;

// The nominal attenuation is read through the trace's wavelength and parameters, so SetParameters
// has to come before it. A result other than 0 still leaves a usable calibration in place.
int CTraceMeasurements::Setup(const AnalysisParameters& parameters)
{
    m_Trace->SetParameters(&parameters);
    m_Trace->ComputeScales();
    const int result = ChooseFamilyCalibration(parameters.ModelNumber);
    m_NominalAttenuation = GetNominalAttenuation();
    // Turns dB/km into dB per sample with a fixed factor that does not follow the group index:
    // -0.2 dB/km at a 5 ns period gives -0.0001.
    m_NominalPerSample = m_NominalAttenuation * parameters.SamplingPeriod * 100000.0;
    m_SamplesPer50ns = m_Trace->SamplesPer50ns();
    return result;
}

// A calibration is chosen for whatever model is given. Models 31 to 36 get the multimode one and
// yet report kModelOutsideFamilies, as do the unknown models that fall to the monomode one.
int CTraceMeasurements::ChooseFamilyCalibration(int model)
{
    const bool singleMode = InRange(model, 75, 137) || InRange(model, 150, 152);
    const bool multimode = InRange(model, 138, 149) || InRange(model, 153, 154);
    if (multimode || InRange(model, 31, 36))
        m_Calibration = std::make_unique<CMultimodeFamilyCalibration>();
    else
        m_Calibration = std::make_unique<CMonomodeFamilyCalibration>();
    return singleMode || multimode ? 0 : kModelOutsideFamilies;
}

// Returns a negative slope, or 0 where none is known. Each bound lies one above a nominal
// wavelength and the wavelength is truncated first, so 1310.9 reads as 1310 and gives -0.35. The
// fibre type matters only up to 1301 nm.
double CTraceMeasurements::GetNominalAttenuation() const
{
    const int w = TruncIndex(m_Trace->Wavelength());
    const int t = m_Trace->Parameters() ? m_Trace->Parameters()->FiberType : 0;
    if (w <= 851)
        return t == 1 ? -2.5 : t == 2 ? -2.9 : 0.0;
    if (w <= 1301)
        return t == 1 ? -0.75 : t == 2 ? -0.65 : 0.0;
    if (w <= 1311)
        return -0.35;
    if (w <= 1411)
        return -0.4;
    if (w <= 1626)
        return -0.2;
    return 0.0;
}

double CTraceMeasurements::GetNominalPerSample(int kind, bool perKm) const
{
    const double value = perKm ? m_NominalAttenuation : m_NominalPerSample;
    return kind == 3 ? value * 0.2 : value;
}

// A value outside the open range, or NaN, is dropped silently and the earlier one stays.
void CTraceMeasurements::SetBackscatter(double value)
{
    if (-90.0 < value && value < -60.0 && value != m_Trace->GetBackscatter())
        m_Trace->SetBackscatter(value);
}

// The three values are checked one by one, so a bad one does not stop the others. The scales are
// computed again after each accepted change; the nominal attenuation per sample stays as Setup
// left it.
void CTraceMeasurements::SetFiberSection(double helixFactor, double groupIndex, double backscatter)
{
    if (0.0 <= helixFactor && helixFactor <= 10.0 && helixFactor != m_Trace->GetHelixFactor()) {
        m_Trace->SetHelixFactor(helixFactor);
        m_Trace->ComputeScales();
    }
    if (1.3 <= groupIndex && groupIndex <= 1.7 && groupIndex != m_Trace->GetGroupIndex()) {
        m_Trace->SetGroupIndex(groupIndex);
        m_Trace->ComputeScales();
    }
    SetBackscatter(backscatter);
}

// Least squares in two passes: the means first, then sums about the mean of x. x is counted in
// samples even when points are skipped, so the slope is per sample for any step. A start below 0
// is moved to 0, and the intercept then refers to the moved start. An empty range returns the
// default result.
SFitResult CTraceMeasurements::FitPoints(int a, int b, int step, bool interceptAndSlopeOnly, bool stored) const
{
    SFitResult fit;
    a = std::max(a, 0);
    b = std::min(b, m_Trace->Last());
    if (b < a)
        return fit;
    // Too few points for a step fall back to using each sample: 10 samples at step 5 would leave
    // 2, so all 10 are fitted.
    step = std::max(step, 1);
    if ((b - a + 1) / step < 3)
        step = 1;
    const double unit = stored ? 1.0 : 1.0 / kStoredPerDb; // the stored form keeps 1/1024 dB until the end
    auto y = [&](int i) { return m_Trace->Raw(i) * unit; };
    int n = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int i = a; i <= b; i += step, ++n) {
        sumX += 1 + (i - a);
        sumY += y(i);
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxx = 0.0;
    double sxy = 0.0;
    for (int i = a; i <= b; i += step) {
        const double dx = 1 + (i - a) - meanX;
        sxx += dx * dx;
        // y needs no centring, because the dx values add up to zero.
        sxy += dx * y(i);
    }
    const double toDb = stored ? 1.0 / kStoredPerDb : 1.0;
    const double slope = sxx > 0.0 ? sxy / sxx : 0.0;
    fit.points = n;
    fit.sxx = sxx;
    fit.slope = slope * toDb;
    fit.intercept = (meanY - slope * meanX) * toDb;
    // The residual divides by n - 2, so two points or fewer keep the default errors.
    if (interceptAndSlopeOnly || n <= 2)
        return fit;
    double squares = 0.0;
    for (int i = a; i <= b; i += step) {
        const double r = y(i) - (meanY + slope * (1 + (i - a) - meanX));
        squares += r * r;
    }
    // The integer form of the fit never reports a perfect line: its least residual sum is one unit.
    if (stored && squares == 0.0)
        squares = 1.0;
    fit.residual = std::sqrt(squares / (n - 2)) * toDb;
    fit.slopeError = sxx > 0.0 ? fit.residual / std::sqrt(sxx) : 0.0;
    return fit;
}

SFitResult CTraceMeasurements::FitFull(int start, int end, bool interceptAndSlopeOnly) const
{
    return FitPoints(start, end, 1, interceptAndSlopeOnly, false);
}

SFitResult CTraceMeasurements::FitDecimated(int start, int end, int step, bool interceptAndSlopeOnly) const
{
    return FitPoints(start, end, step, interceptAndSlopeOnly, false);
}

SFitResult CTraceMeasurements::FitStored(int start, int end, int step, bool interceptAndSlopeOnly) const
{
    return FitPoints(start, end, step, interceptAndSlopeOnly, true);
}

// Long ranges are thinned to between about 500 and 1000 points: a span of 1700 gets step 3 and 567
// points.
SFitResult CTraceMeasurements::Fit(int start, int end, bool interceptAndSlopeOnly) const
{
    if (end - start >= kLongFit)
        return FitDecimated(start, end, (end - start) / kLongFit, interceptAndSlopeOnly);
    return FitStored(start, end, m_ShortFitStep, interceptAndSlopeOnly);
}

// Fits the means of up to 128 equal groups of samples, which evens out noise before the fit. On
// false, slope and intercept are left as the caller set them.
bool CTraceMeasurements::LineFit128(int start, int end, double& slope, double& intercept) const
{
    constexpr int kPoints = 128;
    const int first = std::max(start, 0);
    const int e = std::min(end, m_Trace->Last()) - first + 1;
    if (e < 2)
        return false;
    int g = 1;
    int groups = e;
    if (e > kPoints) {
        auto covered = [&](int size) { return std::min(e / size, kPoints) * size; };
        g = std::max(e / kPoints, 1);
        // Enlarges the groups while that covers more samples: for e = 200, size 1 covers 128, size
        // 2 covers all 200 and size 3 only 198, so 100 groups of 2 are used.
        while (covered(g + 1) > covered(g))
            ++g;
        groups = std::min(e / g, kPoints);
    }
    // Samples left over by the grouping are split between both ends, and each mean is placed at
    // the centre of its group.
    const int offset = first + (e - groups * g) / 2;
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (int j = 0; j < groups; ++j) {
        double mean = 0.0;
        for (int i = 0; i < g; ++i)
            mean += m_Trace->Sample(offset + j * g + i);
        mean /= g;
        const double x = offset + j * g + (g - 1) / 2.0;
        sx += x;
        sy += mean;
        sxx += x * x;
        sxy += x * mean;
    }
    const double d = groups * sxx - sx * sx;
    slope = d != 0.0 ? (groups * sxy - sx * sy) / d : 0.0;
    intercept = (sy - slope * sx) / groups;
    return true;
}

// Fits a line on each side of the event and compares them at the middle of the gap between index
// and idx. Expects a not below 0, since J counts from a while the fit would count from 0.
SSpliceLossResult CTraceMeasurements::MeasureSpliceLoss(int a, int index, int idx, int b, bool noNoiseStep) const
{
    SSpliceLossResult result;
    const double S = m_Trace->Sample(index);
    const double N = m_Trace->GetNoiseFloor(index);
    // Least scatter to expect at this level: how far the noise power lifts it, but no less than
    // m_MinimumNoise. It serves as the floor for both residuals.
    const double s0 = std::max(m_MinimumNoise, 5.0 * std::log10(PowerOf(S) + PowerOf(N)) - S);

    // A side with fewer than three samples is taken as flat at its sample's level.
    SFitResult before{S, 0.0, 0.0, s0, 1.0, 0};
    if (index - a >= 2)
        before = Fit(a, index);
    SFitResult after{m_Trace->Sample(idx), 0.0, 0.0, s0, 1.0, 0};
    if (b - idx >= 2)
        after = Fit(idx, b);
    const double rB = std::max(before.residual, s0);
    const double rA = std::max(after.residual, s0);

    const double D = m_Trace->SamplesPerKm() > 0 ? m_NominalAttenuation / m_Trace->SamplesPerKm() : 0.0;
    double sB = before.slope;
    double sA = after.slope;
    // Slopes that both fall faster than 1.4 times nominal are trusted as measured. Otherwise one
    // that strays from D by more than 1.5 |D| is replaced: with D = -0.001, a pair of -0.001 and
    // -0.003 has the second set to -0.001, while -0.002 and -0.003 both stay.
    if (!(sB < 1.4 * D && sA < 1.4 * D)) {
        if (std::fabs(sB - D) > 1.5 * std::fabs(D))
            sB = D;
        if (std::fabs(sA - D) > 1.5 * std::fabs(D))
            sA = D;
    }
    const int J = index - a + 1;
    const int L = idx - index;
    result.levelAtStart = before.intercept + J * before.slope;
    // Each line is carried half the gap, which takes the fibre's own loss out of the event: levels
    // 20 and 19.5 with slopes of -0.001 and L = 10 give 19.995 - 19.505 = 0.49 dB.
    result.loss = (result.levelAtStart + (L / 2.0) * sB) - (after.intercept - (L / 2.0) * sA);
    result.slopeBefore = before.slope;
    result.slopeAfter = after.slope;
    result.levelAfter = after.intercept;

    // A change of scatter across the event widens the uncertainty, unless the caller switches that
    // term off.
    const double t = noNoiseStep ? 0.0 : rB - rA;
    const double tB = StudentT(J - 2, 1);
    const double tA = StudentT(b - idx - 1, 1);
    // Distance from the centre of each window to the middle of the gap; the further a line is
    // extended, the larger its error.
    const double RB = (index - a) / 2 + L / 2;
    const double RA = (b - idx) / 2 + L / 2;
    const double uB = std::sqrt(RB * RB / before.sxx + 1.0 + (J == 1 ? 1.0 : 0.0));
    const double uA = std::sqrt(RA * RA / after.sxx + 1.0 + (b - idx + 1 == 1 ? 1.0 : 0.0));
    auto uncertainty = [&](double residualA, double residualB) {
        const double termA = uA * tA * residualA;
        const double termB = uB * tB * residualB;
        return std::sqrt(termA * termA + termB * termB + tA * tB * t * t);
    };
    // Computed twice: with the residuals as fitted, and with both raised to at least s0 so that a
    // very smooth fit does not look better than the noise allows.
    result.uncertainty = uncertainty(after.residual, before.residual);
    result.noiseUncertainty = uncertainty(rA, rB);
    // A sum of squares weighted by degrees of freedom, not yet divided by their total; a short
    // side adds nothing.
    result.pooledResiduals = std::max(b - idx + 1 - 2, 0) * after.residual * after.residual +
                             std::max(J - 2, 0) * before.residual * before.residual;
    return result;
}

// Positive for a falling trace, in dB per sample. Spans under 3 use the two end samples, where a
// fit would rest on too few points.
double CTraceMeasurements::GetAttenuation(int start, int end) const
{
    if (!m_Trace->HasSamples() || start >= end)
        return 0.0;
    if (end >= start + 3)
        return -Fit(start, end).slope;
    return -(m_Trace->Sample(end) - m_Trace->Sample(start)) / (end - start);
}

double CTraceMeasurements::GetAttenuationDecimated(int start, int end) const
{
    if (!m_Trace->HasSamples() || start >= end)
        return 0.0;
    if (end >= start + 3)
        return -FitDecimated(start, end, std::max(1, (end - start) / kLongFit)).slope;
    return -(m_Trace->Sample(end) - m_Trace->Sample(start)) / (end - start);
}

// The filtered trace rises ahead of a strong reflection: the pulse before the next event stays out
// of the fit where the section has room to spare it.
double CTraceMeasurements::GetSectionAttenuation(int from, int to) const
{
    const int guard = m_Trace->PulseSamples();
    // With a guard of 20, a section from 0 to 60 is fitted to 40, since 40 samples remain; one
    // from 0 to 59 is fitted whole.
    if (to - guard - from >= kSectionFitPulses * guard)
        to -= guard;
    return GetAttenuation(from, to);
}

// Reversed ends give the negated loss, and a range that leaves the trace gives 0 instead of being
// clamped.
double CTraceMeasurements::GetLossBetween(int start, int end) const
{
    if (start > end)
        return -GetLossBetween(end, start);
    if (start < 0 || end > m_Trace->Last())
        return 0.0;
    if (end - start > 3)
        return -(end - start) * Fit(start, end).slope;
    return m_Trace->Sample(start) - m_Trace->Sample(end);
}

double CTraceMeasurements::GetSpliceLoss(int m1, int m2, int m3, int m4) const
{
    // Long windows lose their far ends, so the samples next to the event stay: m1 = 100 and m2 =
    // 1000 move m1 to 501.
    if (m2 - m1 > kSpliceWindowLimit)
        m1 = m2 < kSpliceWindowLimit ? 0 : m2 - (kSpliceWindowLimit - 1);
    if (m4 - m3 > kSpliceWindowLimit)
        m4 = std::min(m3 + kSpliceWindowLimit - 1, m_Trace->Last());
    return MeasureSpliceLoss(m1, m2, m3, m4).loss;
}

// Uses lines only where a side spans at least 3 samples, and the bare sample on a shorter side.
// The full splice measurement needs both sides long enough.
double CTraceMeasurements::GetLoss(int a, int index, int idx, int b) const
{
    if (index - a > kSpliceWindowLimit)
        a = index < kSpliceWindowLimit ? 0 : index - (kSpliceWindowLimit - 1);
    if (b - idx > kSpliceWindowLimit)
        b = std::min(idx + kSpliceWindowLimit - 1, m_Trace->Last());
    const bool shortBefore = index - a < 3;
    const bool shortAfter = b - idx < 3;
    if (shortBefore && shortAfter)
        return m_Trace->Sample(index) - m_Trace->Sample(idx);
    if (shortBefore)
        return m_Trace->Sample(index) - FitDecimated(idx, b, 1).intercept;
    // The level before the event is the line's at its start, not at the window's (which would count
    // the fibre's loss over the window as the event's).
    if (shortAfter)
        return FitDecimated(a, index, 1).At(a, index) - m_Trace->Sample(idx);
    return MeasureSpliceLoss(a, index, idx, b).loss;
}

bool CTraceMeasurements::IsClipped(double level) const
{
    // A clipped sample reads at the limit's code, which may round below the limit itself.
    const double limit = m_Trace->Parameters()->ClippingLevel();
    // A limit of 0 means there is none, and no level counts as clipped.
    return limit != 0.0 && level >= limit - 1.0 / kStoredPerDb;
}

double CTraceMeasurements::GetReflectance(int a, int index, int peak, bool& saturated, bool fromRight) const
{
    const AnalysisParameters& p = *m_Trace->Parameters();
    const double P = m_Trace->Sample(peak);
    saturated = IsClipped(P);
    double height = 0.0;
    bool launchReference = false;
    double flat = 0.0;
    if (fromRight) {
        const SFitResult after = Fit(a, index);
        height = P - (after.intercept + (a - peak) * after.slope);
    } else if (index == 0 || index == peak) {
        flat = GetLaunchLevel();
        launchReference = true;
        height = P - flat;
    } else if (index - a + 1 < 3) {
        height = P - m_Trace->Sample(index);
    } else {
        const SFitResult before = Fit(a, index);
        height = P - (before.intercept + (peak - a) * before.slope);
    }
    // A peak that does not rise above its line is tried once more against the launch level.
    // Written as a negation so that NaN takes this path too; if that also fails, the result is
    // NaN.
    if (!(height > 0.0))
        height = P - (launchReference ? flat : GetLaunchLevel());
    if (!(height > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    // The height counts twice on the one-way dB scale: 5 dB gives 10·log10(10 - 1), about 9.54 dB,
    // to which the backscatter level for the pulse width is added.
    return ReflectedPart(height) + m_Trace->GetBackscatterLevel(p.PulseWidth) - m_Trace->GetReflectanceCorrection(peak);
}

// Uses only the line before the event, with no launch level to fall back on, and answers
// kNoReflectance where GetReflectance gives NaN.
double CTraceMeasurements::GetReflectanceFromLeft(int a, int index, int peak, bool& saturated) const
{
    const AnalysisParameters& p = *m_Trace->Parameters();
    const double P = m_Trace->Sample(peak);
    saturated = IsClipped(P);
    double line = m_Trace->Sample(index);
    if (index - a + 1 > 2) {
        // The start must move before the fit, because the line is then extended by peak - a.
        if (index - a > kSpliceWindowLimit)
            a = index - (kSpliceWindowLimit - 1);
        const SFitResult before = FitDecimated(a, index, 1);
        line = before.intercept + before.slope * (peak - a);
    }
    const double height = P - line;
    if (!(height > 0.0))
        return kNoReflectance;
    return ReflectedPart(height) + m_Trace->GetBackscatterLevel(p.PulseWidth) - m_Trace->GetReflectanceCorrection(peak);
}

// Sums the power above a reference level over [start, end) and scales it by backscatter and
// sampling period. The sign carries a flag: V = -32 is returned as 32, but as -32 when a sample
// was clipped.
double CTraceMeasurements::GetOrl(int start, int end, double reference) const
{
    const int n = m_Trace->Count();
    if (start >= end || n == 0)
        return 0.0;
    // The first two samples are left out, and the end moves by two with them.
    if (start < 2) {
        start = 2;
        end = std::min(end + 2, n);
    }
    end = std::min(end, n);
    const AnalysisParameters& p = *m_Trace->Parameters();
    // Largest residual a reference line may show, between 0.2 and 2; it loosens as the signal
    // nears the noise.
    const double o = std::clamp(PowerOf(m_Trace->GetNoiseFloor(start) + 5.0 - m_Trace->Sample(start)), 0.2, 2.0);
    double x = reference;
    // Without a given reference, a line through up to 64 samples before start is tried, then one
    // after it if the first fits badly. If neither is good enough, x keeps the value passed in.
    if (x <= kOrlReferenceUnset) {
        const int k = start <= 64 ? start / 2 : 64;
        double slope = 0.0;
        double intercept = 0.0;
        auto largestResidual = [&](int from, int count) {
            double q = 0.0;
            for (int i = from; i < from + count; ++i)
                q = std::max(q, std::fabs(m_Trace->Sample(i) - (intercept + slope * i)));
            return q;
        };
        LineFit128(start - k, start, slope, intercept);
        double q = largestResidual(start - k + 1, k);
        if (o < q) {
            const int c2 = end - start > 64 ? 64 : (end - start) / 2;
            LineFit128(start, start + c2, slope, intercept);
            q = largestResidual(start, c2);
        }
        if (q < o)
            x = intercept + slope * start;
    }
    if (x == 0.0)
        return -0.0;
    // Only an exact 0 skips the connector loss; a tiny positive reference still has the level
    // derived here and the loss added.
    if (p.FrontEndConnectorLoss != 0.0f && reference != 0.0)
        x += p.FrontEndConnectorLoss;
    double sum = 0.0;
    bool saturated = false;
    // A clipped sample reads at the limit's code, which may round below the limit itself.
    for (int i = start; i < end; ++i) {
        sum += m_Trace->PowerAbove(i, x);
        saturated = saturated || IsClipped(m_Trace->Sample(i));
    }
    // The lower bound of 1 keeps the logarithm defined when the sum is zero or negative.
    const double V = m_Trace->GetBackscatter() + 10.0 * std::log10(std::max(1.0, p.SamplingPeriod * 1e9 * sum));
    return saturated ? V : -V;
}

// Only an exact wavelength in nm matches a row; others get the general limits.
void CTraceMeasurements::GetSlopeLimits(double& high, double& low) const
{
    const int w = m_Trace->WavelengthNm();
    SlopeLimitRow row = kOtherSlopeLimits;
    for (const SlopeLimitRow& r : kSlopeLimits)
        if (r.wavelength == w)
            row = r;
    high = row.high;
    low = row.low;
}

// Slides a window along the trace in steps of 16 until the slopes of the window and of its first
// half agree with each other and with the limits for the wavelength. Without a match it returns
// where the search stopped.
int CTraceMeasurements::FindFiberStart(int end) const
{
    const int spkm = m_Trace->SamplesPerKm();
    const int p = m_Trace->PulseSamples();
    const int n = end < 0 ? m_Trace->Count() : std::min(end, m_Trace->Count());
    const int w = spkm / 35 + p / 3;
    double high = 0.0;
    double low = 0.0;
    GetSlopeLimits(high, low);
    if (spkm > 0) {
        high /= spkm;
        low /= spkm;
    }
    int o = p / 2;
    bool found = false;
    while (o < spkm + p && o + w <= n - 2 && !found) {
        const SFitResult whole = Fit(o, o + w);
        const SFitResult half = Fit(o, o + w / 2);
        const double g2 = half.slope + half.slopeError;
        const double d2 = half.slope - half.slopeError;
        const double g1 = whole.slope + whole.slopeError;
        const double d1 = whole.slope - whole.slopeError;
        auto outside = [&](double up, double down) { return (up > high && down > high) || (up < low && down < low); };
        // A slope passes when its error band touches the allowed range. Since upper ends are not
        // below lower ones, the last four comparisons come down to g2 >= d1.
        found = !outside(g2, d2) && !outside(g1, d1) && (g2 >= g1 || g2 >= d1 || d2 >= g1 || d2 >= d1);
        // The step is taken after a match as well, so a window accepted at 10 returns 26.
        o += 16;
    }
    return o;
}

// Looks for the first clean stretch of fibre and carries its line back to the start of the trace.
// The choices in order are a fit within the limit, the first within twenty times it, the expected
// injection, and the first sample if the level is not above 5 and up to 50 dB.
double CTraceMeasurements::GetLaunchLevel(int from, int end) const
{
    const AnalysisParameters& p = *m_Trace->Parameters();
    if (m_Trace->Count() == 0)
        return p.ExpectedInjection;
    const int reach = TruncIndex(1500.0 / m_Trace->SampleSpacing() + 0.5);
    // A reflection rises a pulse before the sample that marks it.
    const int last = end < 0 ? m_Trace->Count() : std::clamp(end - m_Trace->PulseSamples(), 1, m_Trace->Count());
    // A link shorter than the fits' reach bounds them: past its end they would fit its reflection
    // and the noise, before from its launch's.
    const bool bounded = last < reach;
    const int n = bounded ? last : m_Trace->Count();
    const double limit = p.PulseWidth >= 101.0f ? 0.005 : 0.01;
    const double t = StudentT(m_LaunchFitLength, 1);
    const int m = m_LaunchFitLength;
    int i = FindFiberStart(n);
    if (bounded)
        i = std::max(i, from);
    // Leaves at least three starting positions to try, where the trace is long enough.
    const int e = std::min(std::max(reach, m + i + 3), n - 1);
    double level = std::numeric_limits<double>::quiet_NaN();
    double loose = std::numeric_limits<double>::quiet_NaN();
    for (; i < e - m; ++i) {
        const SFitResult fit = Fit(i, i + m);
        const double q = fit.residual * fit.slopeError * t;
        if (std::isnan(loose) && q < 20.0 * limit)
            loose = fit.intercept - i * fit.slope;
        if (q < limit) {
            // Steps back i samples along the line: an intercept of 19.9 at i = 100 with slope
            // -0.001 gives 20.0.
            level = fit.intercept - i * fit.slope;
            break;
        }
    }
    if (std::isnan(level))
        level = std::isnan(loose) ? p.ExpectedInjection : loose;
    if (level <= kLevelFloor || level > kLevelCeiling)
        level = m_Trace->Sample(0);
    return level;
}

// Both ends count and may come in either order. The trace must hold samples, since the clamp needs
// an upper bound of at least 0. Indexes past kLimit are pulled back to it.
void CTraceMeasurements::GetMeanAndSpread(int a, int b, double& mean, double& spread) const
{
    constexpr int kLimit = 150000;
    a = std::clamp(std::min(a, kLimit), 0, m_Trace->Last());
    b = std::clamp(std::min(b, kLimit), 0, m_Trace->Last());
    if (a > b)
        std::swap(a, b);
    if (a == b) {
        mean = m_Trace->Sample(a);
        spread = 0.0;
        return;
    }
    double sum = 0.0;
    int high = m_Trace->Raw(a);
    int low = high;
    for (int i = a; i <= b; ++i) {
        sum += m_Trace->Raw(i);
        high = std::max<int>(high, m_Trace->Raw(i));
        low = std::min<int>(low, m_Trace->Raw(i));
    }
    mean = sum / (b - a + 1) / kStoredPerDb;
    // A third of the peak-to-peak range in dB, as 3072 is 3 × 1024: a range of 1536 stored units
    // gives 0.5.
    spread = (high - low) / 3072.0;
}

} // namespace DuveLegacyAnalysis
