/*
 * Runs the event search of the legacy engine and holds the line-fitting helpers for placing an
 * event's edges. The trace parameters and an event list must both be present before Run, which
 * finds the end of the analysed range and then calls the ten passes in a fixed order on the shared
 * list and fields. RefineBoundaries takes a rough event i..j inside a window a..c, fits a line on
 * either side with the SlideFit methods, puts the edges where the trace departs from those lines
 * and measures the loss between them. The helpers are const and return moved edges through
 * reference parameters.
 */
#include "analysis/EventSolver/engine/Analysis.h"

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/TraceLayerForOldAnalysis.h"

#include <algorithm>
#include <cmath>

namespace DuveLegacyAnalysis {

namespace {

using DuveSignalProcessing::TruncIndex;

constexpr double kStepDeparture = 0.005; // dB off a fitted line that marks an event's edge

// How far a loss stands out of its uncertainty. A zero or negative uncertainty gives 0, so such a
// measurement cannot beat one with a real ratio.
double Ratio(const SSpliceLossResult& r)
{
    return r.uncertainty > 0.0 ? std::fabs(r.loss) / r.uncertainty : 0.0;
}

} // namespace

int CAnalysis::Setup(const AnalysisParameters& parameters)
{
    int result = CTraceMeasurements::Setup(parameters);
    if (m_List && m_List->IsEmpty()) {
        m_List->Init(parameters.NumberOfSamples);
        result = 0;
    }
    m_NominalSlope = GetNominalPerSample(2, false);
    // The window is never shorter than 100 ns worth of samples, however fine the sampling.
    m_ReflectionWindow = parameters.PulseWidth > 100.0f ? 64 : 30;
    m_ReflectionWindow = std::max(m_ReflectionWindow, 2 * Trace().SamplesPer50ns());
    m_SubPeakFactor = 1.2;
    return result;
}

double CAnalysis::GetAttenuation(int a, int b) const
{
    b = std::min(b, Trace().Last());
    return GetAttenuationDecimated(a < b ? a : 0, b);
}

// An index outside the trace gives 0.0, which a caller cannot tell from a measured loss of zero.
// When the window before the event does not end ahead of c, samples 0..1 take its place.
double CAnalysis::GetSpliceLoss(int a, int b, int c, int d) const
{
    const int last = Trace().Last();
    auto inside = [&](int i) { return 0 <= i && i <= last; };
    if (!inside(a) || !inside(b) || !inside(c) || !inside(d))
        return 0.0;
    return GetLoss(b < c ? a : 0, b < c ? b : 1, c, d);
}

double CAnalysis::GetOrl(int a, int b, double reference) const
{
    b = std::min(b, Trace().Last());
    return CTraceMeasurements::GetOrl(b < a ? b - 1 : a, b, reference);
}

// The list is kept by pointer even when kListNotFound is returned, so it must outlive its use
// here. Attached before the parameters exist, an empty list is initialised later by Setup.
int CAnalysis::AttachList(COTDRListMng& list)
{
    m_List = &list;
    list.SetOwner(this);
    if (!Trace().Parameters() || !list.IsEmpty())
        return kListNotFound;
    list.Init(Trace().Parameters()->NumberOfSamples);
    return 0;
}

// A threshold the trace does not hold keeps the engine's.
void CAnalysis::SetSpliceThreshold(double value)
{
    // The finite test comes first because std::clamp would pass a NaN through. An infinity is
    // ignored too, not limited to 5.0.
    if (std::isfinite(value))
        m_SpliceThreshold = std::clamp(value, 0.02, 5.0);
}

void CAnalysis::SetReflectanceThreshold(double value)
{
    if (std::isfinite(value))
        m_ReflectanceThreshold = std::clamp(value, -100.0, -14.0);
}

void CAnalysis::SetEndOfFiberThreshold(double value)
{
    if (!std::isfinite(value))
        return;
    // IsForced compares against the copy, so both fields have to change together.
    m_EndOfFiberThreshold = m_EndOfFiberThresholdCopy = std::clamp(value, 1.0, 25.0);
}

int CAnalysis::Run()
{
    if (!Trace().HasSamples() || !Trace().Parameters() || !m_List || m_List->IsEmpty())
        return kListNotFound;
    m_EndOfAnalysis = EndWhereTheWanderHidesASplice(CTraceLayerForOldAnalysis(Trace()).FindEndOfAnalysis());
    DetectSteps();
    FindReflectiveCandidates();
    MeasureReflectiveEvents();
    SearchSectionSplices();
    ClassifyEchoes();
    RefineLosses();
    DecideEndOfFiber();
    SetSectionLevels();
    CleanupAfterEnd();
    ApplyThresholds();
    return 0;
}

void CAnalysis::DetectionWindows(int i, int maxBefore, int& before, int& after, double& threshold) const
{
    Calibration().GetDetectionWindows(ClassAt(i), Trace().PulseWidthNs(), Trace().SamplesPer50ns(), maxBefore,
        Trace().WavelengthNm(), Trace().PulseLength(), Trace().SampleSpacing(), before, after, threshold);
}

double CAnalysis::ThresholdNear(int distance, int i) const
{
    return Calibration().GetThresholdNear(distance, Trace().PulseWidthNs(), ClassAt(i), Trace().SamplesPer50ns(),
        Trace().WavelengthNm());
}

// The bounds are in dB per sample. The margin spreads 0.008 dB over one pulse: with 10 samples per
// pulse it is 0.0008 on either side of the nominal slope.
void CAnalysis::SetSlopeBounds()
{
    const double spkm = std::max(Trace().SamplesPerKm(), 1);
    const double nominal = NominalAttenuation() / spkm;
    const double margin = 0.008 / Trace().PulseSamples();
    m_LowerSlopeBound = nominal - margin;
    m_UpperSlopeBound = nominal + margin;
}

// Compares the mean slope across i..j with the bounds from SetSlopeBounds, which must be called
// first. 1 means a steeper fall than the fibre's, -1 a flatter course or a rise, 0 neither. The
// three-sample means lie around i - 1 and j + 1, hence the divisor: for 10..20 they are 12 samples
// apart. Samples i - 2 to j + 2 are read.
int CAnalysis::SlopeClass(int i, int j) const
{
    const double after = (S(j) + S(j + 1) + S(j + 2)) / 3.0;
    const double before = (S(i - 2) + S(i - 1) + S(i)) / 3.0;
    const double m = (after - before) / (j - i + 2);
    if (m > m_UpperSlopeBound)
        return -1;
    return m < m_LowerSlopeBound ? 1 : 0;
}

// Samples above the line minus samples below it, over a + 1..b; level is the line's value at a,
// and samples exactly on it count nothing. With 7 above, 2 below and 1 on the line the result is
// 5. Without forward the slope's sign is reversed.
int CAnalysis::CountBeyondLine(int a, int b, double level, double slope, bool forward) const
{
    int sum = 0;
    for (int e = 1; a + e <= b; ++e) {
        const double line = forward ? level + e * slope : level - e * slope;
        const double x = S(a + e);
        sum += x > line ? 1 : x < line ? -1 : 0;
    }
    return sum;
}

double CAnalysis::UncertaintyFactor(double u, double sB, double sA, double nom, bool positive) const
{
    auto both = [&](auto test) { return test(sB) && test(sA); };
    auto below = [](double bound) { return [bound](double s) { return s < bound; }; };
    auto above = [](double bound) { return [bound](double s) { return s > bound; }; };
    double f = 1.0;
    // The nominal slope is negative, so "below 5 * nom" means falling more than five times as
    // steeply as the fibre. The tests overlap and the first match wins, so their order matters.
    // With nom = -0.001 and both slopes at -0.006, the tests for 30, 20 and 10 times fail and the
    // one for 5 times gives 2.0.
    if (positive) {
        if (sB < 5 * nom && sA > 1.5 * nom)
            f = 1.5;
        else if (sB < 30 * nom || sA < 30 * nom)
            f = 15.0;
        else if (sB < 20 * nom || sA < 20 * nom)
            f = 5.0;
        else if (both(below(10 * nom)))
            f = 4.0;
        else if (both(below(5 * nom)))
            f = 2.0;
        else if (both(below(2 * nom)))
            f = 1.5;
        else if (both(above(-5 * nom)))
            f = 2.0;
        else if (both(above(-2 * nom)))
            f = 1.5;
        return f * u;
    }
    if ((both(above(0.0)) && both(above(-5 * nom))) || (sB < 2 * nom && sA < nom && sA > sB / 2))
        f = 2.0;
    else if (both(above(-10 * nom)))
        f = 4.0;
    else if (both(above(-4 * nom)))
        f = 2.0;
    else if (both(above(-2 * nom)))
        f = 1.5;
    return f * u;
}

bool CAnalysis::IsForced(int endOfAnalysis, int i, int j, double loss, double noiseLevel) const
{
    // The negated comparison also makes a NaN sample count as noise.
    return (i <= endOfAnalysis && endOfAnalysis <= j) || loss > m_EndOfFiberThresholdCopy || !(S(j) > noiseLevel);
}

int CAnalysis::AfterWindowSamples(int i) const
{
    const double extension = Calibration().GetAfterExtension(ClassAt(i));
    return std::max(1, TruncIndex((extension + Trace().PulseLength()) / Trace().SampleSpacing() + 0.5));
}

// Moves the end c of the fit window a..c towards `high`, then back towards `low`, while the
// fitted slope comes closer to the nominal one and the residual shrinks.
int CAnalysis::SlideFitEnd(int a, int low, int c, int high) const
{
    auto quality = [&](int end) {
        const SFitResult f = Fit(a, end);
        return std::pair{std::fabs(m_NominalSlope - f.slope), f.residual};
    };
    auto [d, r] = quality(c);
    bool stoppedOnResidual = false;
    while (c < high) {
        const auto [d2, r2] = quality(c + 1);
        if (d2 >= d)
            break;
        if (r2 >= r) {
            stoppedOnResidual = true;
            break;
        }
        ++c;
        d = d2;
        r = r2;
    }
    // This walk only moves c when the first loop did not: after a step forward, the sample behind
    // has a worse slope and ends it at once. It is skipped when the residual stopped the first
    // loop, as the slope was still improving in that direction.
    for (int x = c - 1; !stoppedOnResidual && x >= low; --x) {
        const auto [d2, r2] = quality(x);
        if (d2 >= d || r2 >= r)
            break;
        c = x;
        d = d2;
        r = r2;
    }
    return c;
}

// The same with the start b of the window b..c, moved towards `high` first, then towards `low`.
int CAnalysis::SlideFitStart(int low, int b, int high, int c) const
{
    auto quality = [&](int start) {
        const SFitResult f = Fit(start, c);
        return std::pair{std::fabs(m_NominalSlope - f.slope), f.residual};
    };
    auto [d, r] = quality(b);
    bool stoppedOnResidual = false;
    while (b < high) {
        const auto [d2, r2] = quality(b + 1);
        if (d2 >= d)
            break;
        if (r2 >= r) {
            stoppedOnResidual = true;
            break;
        }
        ++b;
        d = d2;
        r = r2;
    }
    for (int x = b - 1; !stoppedOnResidual && x >= low; --x) {
        const auto [d2, r2] = quality(x);
        if (d2 >= d || r2 >= r)
            break;
        b = x;
        d = d2;
        r = r2;
    }
    return b;
}

SSpliceLossResult CAnalysis::RefineBoundaries(int a, int i, int j, int c, bool positive, int& start, int& end,
    bool secondPass, int beforeWindow) const
{
    const int n = N();
    const double nom = m_NominalSlope;
    const int e = AfterWindowSamples(i);
    // W is the longest stretch first fitted before the event, g how far an edge may move from its
    // rough place. With e = 5 they take their lower limits, 30 and 10, and the second pass widens
    // g to 15.
    const int W = std::clamp(2 * e, 30, 500);
    int g = std::max(TruncIndex(e * 0.33333334 + 0.5), 10);
    if (secondPass)
        g = TruncIndex(1.5 * g);

    // The line before the event and where the trace leaves it.
    int low = std::max(std::max(i - g, 0), a + 2);
    const int high = std::min(i + g, c - 3);
    // The end is placed first, then the start for that end, then the end again for the new start.
    // Raising low to w + 2 keeps at least three samples in the last fit.
    const int u = SlideFitEnd(std::max(std::min(std::max(i - W, 0), low - 2), a), low, i, high);
    const int v = std::max(u - W, a);
    const int w = SlideFitStart(v - g, v, std::min(v + g, u - 2), u);
    low = std::max(low, w + 2);
    const int A = SlideFitEnd(w, low, u, high);
    const SFitResult before = Fit(w, A);
    // A positive event is a drop, so the trace leaves by falling under the line: 19.990 dB against
    // a line at 20.000 is off by more than 0.005. For other events it must rise above it.
    auto leavesBefore = [&](int x) {
        const double d = S(x) - before.At(w, x);
        return positive ? -d > kStepDeparture : d > kStepDeparture;
    };
    int K = std::min(A + g, high);
    // Walks back from beyond the fit to the last sample still on the line, then one step forward
    // to the first one off it. The limits that follow keep K within g of i and leave room for an
    // end after it.
    while (K >= low && leavesBefore(K))
        --K;
    if (K < high)
        ++K;
    K = std::min(K, i + g);
    if (K + g < i)
        K = i - g;
    K = std::clamp(K, 0, n - 2);

    // The line after the event and where the trace joins it.
    int I = K + e;
    // After a rise the second line must not be fitted on the climb, so its start moves to the
    // highest sample found and on along any further rise.
    if (!positive) {
        if (Trace().PulseWidth() <= 275.0)
            I = TruncIndex(1.5 * e + K);
        I = Trace().FindMaximum(K, std::min(n - 1, I));
        while (I < n - 3 && S(I + 1) > S(I))
            ++I;
    }
    // The second pass trusts the end it was given and drops the start searched above.
    if (secondPass)
        I = j;
    I = std::max(std::min(I, c - 2), K + 1);
    const int W2 = std::max(2 * e, 30);
    const int Q = SlideFitStart(K + 1, I, std::min(std::min(I + W2, c) - 2, std::max(g + j, g + I)),
        std::min(I + W2, c));
    const int L = std::min(W2 + Q, c);
    const int Se = SlideFitEnd(Q, std::max(Q + 2, L - g), L, std::min(n - 1, g + c));
    const int V = SlideFitStart(K + 1, std::min(Se - 2, Q), Se - 2, Se);
    const SFitResult after = Fit(V, Se);
    // A fall of at least five times the nominal slope is no fibre section to trace back along, so
    // the edge is then the start of the fit itself.
    const bool steep = after.slope <= 5 * nom;
    auto leavesAfter = [&](int y) {
        const double d = S(y) - (after.intercept + after.slope * (y - V));
        return positive ? d > kStepDeparture : -d > kStepDeparture;
    };
    int Y = std::max(steep ? V : (g >= j ? K + 1 : j - g), K + 1);
    if (!steep) {
        // Walks forward until the trace joins the line, then steps back to the last sample off it;
        // the result stays between j - g and j.
        while (Y <= Se - 2 && leavesAfter(Y))
            ++Y;
        if (Y > K + 1 && (!leavesAfter(Y) || Y > Se - 2))
            --Y;
        Y = std::min(Y, j);
        if (Y + g < j)
            Y = j - g;
    }
    if (K >= Y)
        Y = K + 1;
    if (!positive && secondPass && c < Y + 2)
        Y = c - 2;
    Y = std::clamp(std::max(Y, K + 1), 0, n - 1);

    // The loss with the outer windows of the caller or those around the event.
    int outerA = a;
    int outerC = c;
    // Both sides get the same length: K = 50, Y = 60 and a window of 30 measure 20..50 against
    // 60..90.
    if (beforeWindow > 0) {
        outerA = beforeWindow >= K ? 0 : K - beforeWindow;
        outerC = std::min(beforeWindow + Y, n - 1);
    } else if (c < Y + 2) {
        Y = std::max(c - 2, K + 1);
    }
    SSpliceLossResult result = MeasureSpliceLoss(outerA, K, Y, outerC);
    if (secondPass && beforeWindow == 0) {
        for (int t = 0; t < 4 && outerA + 4 <= K && outerC - 4 >= Y; ++t) {
            const SSpliceLossResult narrower = MeasureSpliceLoss(++outerA, K, Y, --outerC);
            const bool better = Ratio(narrower) > Ratio(result);
            result = narrower;
            if (!better)
                break;
        }
    }
    if (!secondPass && beforeWindow > 0)
        result = ShiftForBestRatio(outerA, K, Y, outerC, beforeWindow, result);
    start = K;
    end = Y;
    return result;
}

// A weak event is measured again with the event and its windows moved by up to 4 samples, and
// keeps the place where its loss stands out most against its uncertainty.
SSpliceLossResult CAnalysis::ShiftForBestRatio(int a, int& K, int& Y, int c, int beforeWindow,
    const SSpliceLossResult& measured) const
{
    // A loss at or above its uncertainty keeps its place. The limits on a and c keep windows
    // shifted by 4 samples inside the trace.
    if (!(std::fabs(measured.loss) < measured.uncertainty) || a < 4 || c > N() - 5)
        return measured;
    int best = 0;
    double bestRatio = -1.0;
    for (int s = -4; s <= 4; ++s) {
        const double ratio = Ratio(MeasureSpliceLoss(a + s, K + s, Y + s, c + s));
        // Starting from -1 lets a ratio of 0 be accepted, and the strict comparison leaves ties to
        // the earliest shift.
        if (ratio > bestRatio) {
            bestRatio = ratio;
            best = s;
        }
    }
    K += best;
    Y += best;
    return MeasureSpliceLoss(a + best, K, Y, c + best);
}

} // namespace DuveLegacyAnalysis
