// Pass 7 of the legacy run: where the fibre ends. Five tests in a fixed order, then a scan of the
// reflections from the end, then an element for the end of the analysed range.

#include "analysis/EventSolver/engine/Analysis.h"

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/LegacyStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveLegacyAnalysis {

namespace {

using DuveSignalProcessing::TruncIndex;

constexpr double kWeakReflection = -45.0; // dB: a weaker reflection does not end the fibre by itself
constexpr double kLaunchDrop = 7.0;       // dB under the expected injection: nothing after the launch
constexpr int kEndWindow = 500;

bool IsEndReflection(const CBaseEvent& e)
{
    const int t = e.GetType();
    return t == Reflection || t == MultiReflection || t == Echo || t == PossibleEcho;
}

bool IsLaunchReflection(const CBaseEvent& e)
{
    const int t = e.GetType();
    return t == Reflection || t == MultiReflection || t == Launch || t == PossibleEcho;
}

} // namespace

// The chain stops at the first test that succeeds, which has then marked or inserted the end
// itself, so the order decides between rival ends. When all seven fail, an EndOfAnalysis element
// closes the list; if the list refuses it, the last element with a loss carries the end flag.
void CAnalysis::DecideEndOfFiber()
{
    if (EndAtLaunch() || EndAtFirstDrop() || EndAtLastReflection() || EndAtNonReflectiveDrop() ||
        EndAtReflectionBeforeEnd() || EndAtReflectiveScan() || EndAtLastSample()) {
        FinalMarking();
        return;
    }
    const int E = m_EndOfAnalysis;
    if (!InsertEndElement(EndOfAnalysis, E - 1, E, S(E - 1))) {
        for (int i = m_List->Count() - 1; i >= 0; --i)
            if (m_List->GetAt(i)->HasLoss()) {
                m_List->GetAt(i)->AddStatus(StatusEndOfFiber);
                break;
            }
    }
    FinalMarking();
}

void CAnalysis::MarkEnd(CBaseEvent& event)
{
    event.AddStatus(StatusEndOfFiber);
    event.SetLoss(kNoValue);
}

// Returns false when the list refuses the element. Negative indices are raised to 0, and a
// ContinuousFiber element gets cursors equal to its own span.
bool CAnalysis::InsertEndElement(int type, int start, int end, double level)
{
    auto element = m_List->NewEvent();
    element->SetType(type);
    element->SetStart(std::max(start, 0));
    element->SetEnd(std::max(end, 0));
    element->SetLevel(level);
    if (type == ContinuousFiber) {
        element->SetLeftCursor(element->GetStart());
        element->SetRightCursor(element->GetEnd());
    }
    return m_List->InsertEvent(element) == 0;
}

// Only the last element that marks an end counts, as the loop leaves after the first hit from the
// back. Splices behind it are removed, since a step past the end is no step in the fibre; other
// elements there stay.
void CAnalysis::FinalMarking()
{
    for (int i = m_List->Count() - 1; i >= 0; --i) {
        CBaseEvent* X = m_List->GetAt(i);
        if (!(X->HasStatus(StatusEndOfFiber) || X->GetType() == ContinuousFiber || X->GetType() == EndOfAnalysis))
            continue;
        X->SetLoss(kNoValue);
        for (int j = i + 1; j < m_List->Count(); ++j)
            if (m_List->GetAt(j)->IsSplice() && m_List->RemoveAndDelete(m_List->GetAt(j)) == 0)
                --j;
        break;
    }
    if (CBaseEvent* first = m_List->GetAt(0); first && first->GetType() == Launch)
        first->SetLoss(kNoValue);
}

// From the last reflection backwards, the first one followed by enough trace to tell: it is the
// end when the trace after it is flat or falls fast.
bool CAnalysis::EndAtReflectiveScan()
{
    const int E = m_EndOfAnalysis;
    const int K = 200 * Trace().SamplesPer50ns();
    for (int i = m_List->Count() - 2; i >= 1; --i) {
        CBaseEvent* R = m_List->GetAt(i);
        const int t = R->GetType();
        if (!(t == Reflection || t == MultiReflection || t == PossibleEcho))
            continue;
        const CBaseEvent* next = m_List->GetAt(i + 1);
        const int s = R->GetEnd();
        // The tested stretch is kept close to the reflection: a gap of 400 samples is cut to 128,
        // one of 300 to 42, and one of up to 128 is used whole.
        int g = next->GetEnd();
        if (g - s > 384)
            g = s + 128;
        else if (g - s > 128)
            g = s + 42;
        g = std::min(g, E);
        const int d = std::min(next->GetEnd(), E);
        if (s + 9 >= g)
            continue;
        // The first reflection from the back with more than nine samples of trace behind it
        // decides alone. If that trace goes on like a fibre, no earlier reflection is tried.
        if (!IsFlatTrace(s, g) && !(GetAttenuation(s, d) * K > 7.0))
            return false;
        MarkEnd(*R);
        // Behind the end nothing may stand as a splice or as another end, and a possible echo
        // there is taken as an echo.
        for (int j = i + 1; j < m_List->Count(); ++j) {
            CBaseEvent* after = m_List->GetAt(j);
            if (after->IsSplice() || after->GetType() == EndOfAnalysis || after->GetType() == ContinuousFiber) {
                if (m_List->RemoveAndDelete(after) == 0)
                    --j;
            } else if (after->GetType() == PossibleEcho) {
                after->SetType(Echo);
                after->SetLoss(kNoValue);
            }
        }
        return true;
    }
    return false;
}

// The fibre still carries light at the last sample: a continuous fibre, or the last event when
// the trace falls or rises steeply from it to the end.
bool CAnalysis::EndAtLastSample()
{
    const int E = m_EndOfAnalysis;
    const int n = N();
    CBaseEvent* Z = m_List->GetAt(m_List->Count() - 1);
    if (E != n - 1 || !Z || Z->GetEnd() != E)
        return false;
    if (CBaseEvent* P = m_List->GetAt(m_List->Count() - 2)) {
        const double w = m_NominalSlope;
        const int gap = Z->GetEnd() - P->GetEnd();
        if (gap > 0 && gap < 2 * Trace().PulseSamples()) {
            const double slope = Fit(P->GetEnd(), Z->GetEnd(), true).slope;
            // w is a negative slope: with w = -0.002 per sample this takes slopes under -0.01 or
            // over 0.01. A stretch that steep and shorter than two pulses belongs to the event P
            // and is not fibre behind it.
            if (slope < 5 * w || slope > -5 * w) {
                P->SetStatus(Z->GetStatus() | StatusEndOfFiber);
                P->SetLoss(kNoValue);
                return true;
            }
        }
    }
    return InsertEndElement(ContinuousFiber, E - 1, E, S(E));
}

// There are two ways to succeed: the trace right behind the launch is already down near the noise,
// or the list holds only the launch and one section, and that section falls away like an end.
bool CAnalysis::EndAtLaunch()
{
    CBaseEvent* F = m_List->GetAt(0);
    if (!F || !IsLaunchReflection(*F) || m_List->Count() < 2)
        return false;
    const CBaseEvent& section = *m_List->GetAt(1);
    bool ended = false;
    if (section.GetStart() == 0) {
        const int e = std::min(section.GetEnd(), F->GetEnd() + kEndWindow);
        const SFitResult fit = FitFull(F->GetEnd(), e, true);
        const double L = fit.intercept - (e - F->GetEnd()) * fit.slope;
        // Both limits must hold. With an expected injection of 30 dB and a noise floor of 12 dB, L
        // must lie under 23 and under 17, so here the noise decides.
        if (Trace().Parameters()->ExpectedInjection - L > kLaunchDrop && L < Trace().GetNoiseFloor(e) + 5.0) {
            MarkEnd(*F);
            ended = true;
        }
    }
    if (m_List->Count() != 2 || ended)
        return ended;
    if (!EndDropAfterLaunch(*F, section))
        return false;
    F->AddStatus(StatusEndOfFiber);
    return true;
}

// Up to three windows after the launch, over which the trace falls like a fibre end.
bool CAnalysis::EndDropAfterLaunch(const CBaseEvent& F, const CBaseEvent& section)
{
    // The nominal slope per sample, negative, so slope < 4 * v below means a fall over four times
    // as steep. The max keeps the division defined when there are no samples per km.
    const double v = NominalAttenuation() / std::max(Trace().SamplesPerKm(), 1);
    const int end = section.GetEnd();
    int h = F.GetEnd();
    int g = end > h ? std::min(end, h + kEndWindow) : end;
    if (h + 3 >= g)
        return false;
    const double s1 = Fit(h, g).slope;
    const int m = g - h;
    // D is the drop so far: the launch loss plus the fall over the window. A negative loss counts
    // as zero, so it can't hide part of the fall. A loss of 1 and 500 samples at -0.012 give D =
    // 7. The steeper the fall, the smaller the drop that is enough.
    double D = F.GetLoss() < 0.0 ? -m * s1 : F.GetLoss() - m * s1;
    if ((s1 < 4 * v && D > 7.0) || (s1 < 5 * v && D > 5.0) ||
        (s1 < 10 * v && D > 4.0 && m > Trace().SamplesPerKm() / 5))
        return true;
    for (int window = 2; window <= 3 && g + 3 < end; ++window) {
        h = g;
        g = std::min(end, h + kEndWindow);
        if (h + 3 >= g)
            return false;
        const double slope = Fit(h, g).slope;
        // Only a window steeper than 5 * v adds to D. A second window shallower than 2 * v starts
        // the sum again with its own fall, and a slope between the two leaves D as it is.
        if (slope < 5 * v) {
            if (D - (g - h) * slope > 5.0)
                return true;
            D -= (g - h) * slope;
        } else if (window == 2 && slope > 2 * v) {
            D = -(g - h) * slope;
        }
    }
    return false;
}

// Walks forwards and stops at the first event that qualifies, by its own loss or with the fall of
// the element behind it added. Only the flag is set here.
bool CAnalysis::EndAtFirstDrop()
{
    const double v = NominalAttenuation() / std::max(Trace().SamplesPerKm(), 1);
    const double T = m_EndOfFiberThresholdCopy;
    for (int i = 0; i <= m_List->Count() - 2; ++i) {
        CBaseEvent* E = m_List->GetAt(i);
        const int t = E->GetType();
        if (!(E->IsSplice() || t == Reflection || t == MultiReflection || t == PossibleEcho))
            continue;
        bool end = E->GetLoss() > T;
        const CBaseEvent* N = m_List->GetAt(i + 1);
        const int h = E->GetEnd();
        const int g = N->GetEnd();
        if (!end && h + 3 < g) {
            double s = -N->GetAttenuation();
            if (s < -999.0)
                s = v;
            const int m = g - h;
            const double D = E->GetLoss() < 0.0 ? -m * s : E->GetLoss() - m * s;
            // A steeper fall lowers the drop that is needed. With T = 8 the limits are 8, 6 and 5
            // dB; with T = 5 they are 5, 5 and 4, because the fixed floors take over.
            end = (s < 4 * v && D > T) || (s < 5 * v && D > std::max(T - 2.0, 5.0)) ||
                  (s < 10 * v && D > std::max(T - 3.0, 4.0) && m > Trace().SamplesPerKm() / 5);
        }
        if (end) {
            E->AddStatus(StatusEndOfFiber);
            return true;
        }
    }
    return false;
}

bool CAnalysis::EndAtLastReflection()
{
    if (m_List->Count() <= 2)
        return false;
    for (int i = m_List->Count() - 2; i >= 1; --i) {
        CBaseEvent* R = m_List->GetAt(i);
        const int t = R->GetType();
        if (!(t == Reflection || t == MultiReflection || t == Launch))
            continue;
        // The last reflection decides alone: if it stops short of the end of the analysed range,
        // no earlier one is tried.
        if (R->GetEnd() < m_EndOfAnalysis)
            return false;
        MarkEnd(*R);
        return true;
    }
    return false;
}

bool CAnalysis::EndAtReflectionBeforeEnd()
{
    const int E = m_EndOfAnalysis;
    if (m_List->IndexOfStart(E) < m_List->Count())
        return false;
    CBaseEvent* Q = m_List->FindLastEventBefore(E);
    if (!Q)
        Q = m_List->GetAt(0);
    if (!Q || Q->GetEnd() + 3 > E || !IsEndReflection(*Q) || Q->GetReflectance() < kWeakReflection)
        return false;
    // Three samples, the least let through above, skip the slope test, and the reflection is then
    // taken as the end at once.
    const int b = E - Q->GetEnd();
    if (b >= 4) {
        const int spkm = Trace().SamplesPerKm();
        if (b >= 2 * spkm)
            return false;
        double mean = 0.0;
        double spread = 0.0;
        MeanSectionSlope(0, Q->GetStart(), mean, spread);
        // With a mean of -0.002 and a spread of 0.0001 per sample, a window must fall at -0.0029
        // or steeper.
        auto steep = [&](int from, int to) { return !(Fit(from, to, true).slope > mean - 9.0 * spread); };
        int from = Q->GetEnd();
        // A stretch of 1200 samples is tested as 500, 500 and 200; a rest of four samples or fewer
        // goes untested. One window that is not steep is enough to refuse.
        for (int k = 0; k < b / kEndWindow; ++k, from += kEndWindow)
            if (!steep(from, from + kEndWindow))
                return false;
        if (b % kEndWindow > 4 && !steep(from, from + b % kEndWindow))
            return false;
    }
    MarkEnd(*Q);
    return true;
}

// Averages the slopes of the sections between the two indices, each weighted by its length in
// samples. Attenuations count with their sign turned, so the mean is negative for a falling trace,
// like v. With fewer than two sections, or no element reaching past the second index, the mean
// stays nominal.
void CAnalysis::MeanSectionSlope(int from, int to, double& mean, double& spread) const
{
    const double v = NominalAttenuation() / std::max(Trace().SamplesPerKm(), 1);
    const CBaseEvent* X = m_List->FindLastEventBefore(from);
    if (!X)
        X = m_List->GetAt(0);
    mean = v;
    spread = 0.0;
    if (X) {
        const int j = m_List->IndexOfStart(X->GetStart());
        const CBaseEvent* P = m_List->GetAt(j);
        const CBaseEvent* Z = m_List->GetAt(j + 1);
        int counted = 0;
        double total = 0.0;
        double sum = 0.0;
        double squares = 0.0; // of the attenuations, each counted once per sample of its section
        for (int k = j + 1; Z && P && Z->GetEnd() <= to; P = Z, Z = m_List->GetAt(++k)) {
            if (!Z->IsSection())
                continue;
            const double m = Z->GetEnd() - P->GetEnd();
            if (m <= 0.0)
                continue;
            total += m;
            sum -= Z->GetAttenuation() * m;
            squares += Z->GetAttenuation() * Z->GetAttenuation() * m;
            ++counted;
        }
        if (Z && counted >= 2) {
            mean = sum / total;
            spread = StandardDeviationOfSums(-sum, squares, total);
        }
    }
    // At least a thirtieth of a dB per km. Sections that agree closely, or the nominal fallback,
    // would otherwise give a spread near zero and leave the caller's limit of nine spreads without
    // any margin.
    spread = std::max(spread, (1.0 / 30.0) / std::max(Trace().SamplesPerKm(), 1));
}

// Looks for a step down near the end of the range without a reflection to explain it. The index b
// is walked back from E to where the fall starts and x forwards to where it stops; the levels on
// both sides must then differ by more than their uncertainty.
bool CAnalysis::EndAtNonReflectiveDrop()
{
    const int E = m_EndOfAnalysis;
    const int n = N();
    const int p = Trace().PulseSamples();
    const int spkm = Trace().SamplesPerKm();
    const int W = std::max(spkm / 3 + p, 1);
    if (m_List->IsEmpty() || m_List->IndexOfStart(E) < m_List->Count())
        return false;
    CBaseEvent* Q = m_List->FindLastEventBefore(E);
    if (!Q)
        Q = m_List->GetAt(0);
    // A strong reflection this near is left to EndAtReflectionBeforeEnd, the next test in the
    // chain.
    if (IsEndReflection(*Q) && Q->GetReflectance() > kWeakReflection && E - Q->GetEnd() < 2 * spkm)
        return false;
    int e = Q->GetEnd();
    // Moves e back over a splice's tail where the trace runs against the splice: a fall behind a
    // gain, a rise behind a loss.
    if (Q->GetType() == NegativeLossSplice)
        while (e - 1 > Q->GetStart() && S(e - 1) > S(e))
            --e;
    if (Q->GetType() == PositiveLossSplice)
        while (e - 1 > Q->GetStart() && S(e - 1) < S(e))
            --e;
    const CBaseEvent* following = m_List->FindFirstEventAfter(E);
    const int Lm = (following && following->GetStart() >= E ? following->GetStart() : n) - 1;
    if (E + 3 > Lm)
        return false;

    // Walk back from the end of the analysed range to where the drop starts.
    int a = std::max(E - W, e);
    const int h = TruncIndex((W + 1) * 0.5);
    int c = std::max(E - h, a + 1);
    int b = E;
    double s1 = (S(a) - S(b)) / W;
    double s0 = std::numeric_limits<double>::lowest();
    // The window from a to b moves back while it falls faster as a whole than its first part from
    // a to c, which means the drop still lies in its later part. s0 starts at the lowest double so
    // that the first comparison cannot stop the loop.
    while (b > Q->GetEnd() + 1 && b > a + 4 && s1 > s0) {
        a = std::max(a - 1, e);
        c = std::max(c - 1, a + 2);
        b = std::max(b - 1, Q->GetEnd() + 1);
        s0 = (S(a) - S(c)) / (c - a);
        s1 = (S(a) - S(b)) / std::max(b - a, 1);
    }
    if (S(c) < S(b)) {
        const int t = c + 2;
        while (t < b && b > Q->GetEnd() + 1 && S(b - 2) >= S(b))
            --b;
        while (t < b && b > Q->GetEnd() + 1 && S(b - 2) < S(b))
            --b;
    }
    a = std::max(a, b - kEndWindow);
    const int r = std::max(3, TruncIndex((p + 1) * 0.5));
    c = std::max({b - r, a + 2, Q->GetEnd() + 1});
    if (c < b)
        b = SlideFitEnd(a, c, b, b);
    if (b <= Q->GetEnd())
        b = Q->GetStart();
    a = std::max(b - kEndWindow, e);

    // The start of the window after the drop: past its fall, where the trace stops falling.
    int x = Q->GetEnd();
    if (b != Q->GetStart()) {
        x = E;
        for (double before = std::numeric_limits<double>::infinity(); x + 4 < Lm && S(x) < before; ++x)
            before = S(x);
        int y = std::min(x + W, Lm);
        int z = std::min(x + h, Lm - 1);
        // Each flag stays set once it is true, so the samples at z and y need not be higher than
        // the one at x in the same step.
        bool rises = false;
        bool risesFar = false;
        while (y < Lm && !(rises && risesFar)) {
            x = std::min(x + 1, Lm - 4);
            z = std::min(z + 1, Lm - 2);
            y = std::min(y + 1, Lm);
            rises = rises || S(z) > S(x);
            risesFar = risesFar || S(y) > S(x);
        }
    }
    const int u = std::min(x + kEndWindow, Lm);
    const double Ia = Fit(x, u, true).intercept;
    if (b <= a + 2)
        return false;
    SSpliceLossResult m = MeasureEndLoss(a, b, x, u);
    double D = m.loss;
    double U = m.uncertainty;
    // The second attempt extends the line before the drop to x at the nominal slope and counts
    // only that line's own prediction error, so noise behind the drop no longer widens U.
    if (std::fabs(D) <= U) {
        const double v = NominalAttenuation() / std::max(spkm, 1);
        const SFitResult fit = Fit(a, b);
        const int span = b - a;
        const double t = StudentT(span, 0);
        const double P = fit.intercept + span * fit.slope + (x - b) * v;
        const double A = PowerOf(P);
        const double G = PowerOf(P) - PowerOf(P - fit.residual);
        const double Y = std::sqrt((x - a) * double(x - a) / std::max(fit.sxx, 1e-300) + 1.0 / span + 1.0) * G * t * 1.414;
        // When the error is as large as the power, no lower bound exists and 0 dB stands in for
        // it, which makes U equal to P.
        const double Zd = (A + 1.0 < Y || !(A - Y > 0.0)) ? 0.0 : 5.0 * std::log10(A - Y);
        U = P - Zd;
        D = P - Ia;
    }
    if (std::fabs(D) <= U)
        return false;
    if (b == Q->GetStart()) {
        Q->AddStatus(StatusEndOfFiber);
        return true;
    }
    auto drop = m_List->NewEvent();
    drop->SetLeftCursor(a);
    drop->SetStart(b);
    drop->SetEnd(x);
    drop->SetRightCursor(u);
    drop->SetLoss(kNoValue);
    drop->SetStatus(Q->GetStatus() | StatusEndOfFiber);
    drop->SetType(PositiveLossSplice);
    drop->SetLevel(S(b));
    return m_List->InsertEvent(drop) == 0;
}

// Both lines are extended to the middle of the gap and compared there: a gap of 20 samples adds 10
// at the nominal slope on each side. The residuals are turned into power at each level before they
// are combined.
SSpliceLossResult CAnalysis::MeasureEndLoss(int a, int index, int idx, int b) const
{
    SSpliceLossResult result;
    const double v = NominalAttenuation() / std::max(Trace().SamplesPerKm(), 1);
    const double Sx = S(index);
    // Stands in for a fit's residual when a side is too short to fit: how far the noise floor's
    // power would lift the sample, but at least MinimumNoise().
    const double s0 = std::max(MinimumNoise(), 5.0 * std::log10(PowerOf(Trace().GetNoiseFloor(index)) + PowerOf(Sx)) - Sx);
    SFitResult before{Sx, 0.0, 0.0, s0, 1.0, 0};
    if (index - a >= 2)
        before = Fit(a, index);
    SFitResult after{S(idx), 0.0, 0.0, s0, 1.0, 0};
    if (b - idx >= 2)
        after = Fit(idx, b);
    const int L = idx - index;
    const int J = index - a + 1;
    const int K = b - idx + 1;
    const double P = before.intercept + J * before.slope + (L / 2.0) * v;
    const double Q = after.intercept - (L / 2.0) * v;
    result.loss = P - Q;
    auto spread = [](double level, double r) { return PowerOf(level + r / 2.0) - PowerOf(level - r / 2.0); };
    const double tB = StudentT(J - 2, 0);
    const double tA = StudentT(K - 2, 0);
    const double hB = (index - a) / 2;
    const double hA = (b - idx) / 2;
    const double UB = std::sqrt(hB * hB / std::max(before.sxx, 1e-300) + 1.0 / J + 1.0) * tB * spread(P, before.residual);
    const double UA = std::sqrt(hA * hA / std::max(after.sxx, 1e-300) + 1.0 / K + 1.0) * tA * spread(Q, after.residual);
    const double Ut = std::sqrt(UB * UB + UA * UA);
    const double M = std::max(P, Q);
    // How far the higher level falls in dB when Ut is taken off its power. If nothing would be
    // left, the largest double is returned, so a caller that compares the loss with it finds no
    // significant drop.
    result.uncertainty = PowerOf(M) > Ut ? M - 5.0 * std::log10(PowerOf(M) - Ut) : std::numeric_limits<double>::max();
    return result;
}

// Three equal thirds must each stay within the nominal slope, error included. The minimum of 27
// samples gives 9 per third; up to two left over at the end are not read.
bool CAnalysis::IsFlatTrace(int a, int b) const
{
    if (b - a < 27)
        return false;
    const int c = (b - a) / 3;
    const double t = StudentT(c - 1, 1);
    const double w = m_NominalSlope;
    for (int k = 0; k < 3; ++k) {
        const int from = a + k * c;
        const SFitResult fit = Fit(from, from + c);
        const double q = GetNoiseTolerance(fit.residual, from, S(from), c);
        double e = fit.slopeError * t;
        if (q > fit.residual && fit.residual > 0.0)
            e = e * q / fit.residual;
        // With w = -0.002, a slope of -0.001 with an error of 0.0005 reaches -0.0015 and passes;
        // with an error of 0.0015 it reaches -0.0025 and fails.
        const bool flat = (fit.slope < 0.0 && fit.slope - e >= w) || (fit.slope >= 0.0 && fit.slope + e <= -w);
        if (!flat)
            return false;
    }
    return true;
}

// A spread of up to 0.003 gives t * 0.003 alone. Only the excess goes through power, where it
// counts as no less than the noise floor, is multiplied by t and is turned back into dB.
double CAnalysis::GetNoiseTolerance(double spread, int index, double level, int count) const
{
    const double t = StudentT(count - 1, 1);
    double Z = 0.0;
    if (spread > 0.003) {
        const double floor = PowerOf(Trace().GetNoiseFloor(index));
        const double base = PowerOf(level);
        const double d = std::max(PowerOf(spread - 0.003 + level) - base, floor);
        Z = 5.0 * std::log10(d * t + base) - level;
    }
    return t * 0.003 + Z;
}

} // namespace DuveLegacyAnalysis
