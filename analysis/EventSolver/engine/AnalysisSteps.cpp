// Pass 1 of the legacy run: every significant local step of the trace becomes a splice.

#include "analysis/EventSolver/engine/Analysis.h"

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace DuveLegacyAnalysis {

namespace {

using DuveSignalProcessing::TruncIndex;

constexpr double kSmallestStep = 0.01; // dB
constexpr double kCertainStep = 3.5;   // dB: retained whatever its uncertainty
constexpr double kLargeStep = 2.0;     // dB
// How many times the trace's wander around a step the step must be (see StandsOutOfTheWander).
constexpr double kWanderMargin = 8.0;
// dB: the smallest step still told from the wander where the analysis ends, and how near the
// noise the trace must come before its wander may end the analysis.
constexpr double kTellableStep = 0.5;
constexpr double kNearTheNoise = 8.0;
// ns: the shortest pulse whose averaged trace wanders; the noise of shorter ones stays white, and
// their fits' residuals overstate what a step must stand out of.
constexpr double kWanderingPulse = 1000.0;
// An uncertainty not yet measured: every byte 0x45, a very large value.
const double kUnmeasured = std::bit_cast<double>(std::uint64_t{0x4545454545454545});

} // namespace

void CAnalysis::DetectSteps()
{
    SetSlopeBounds();
    const int n = N();
    const double nom = m_NominalSlope;
    const AnalysisParameters& p = *Trace().Parameters();
    std::vector<double> step(std::size_t(n), 0.0);
    std::vector<double> uncertainty(std::size_t(n), kUnmeasured);
    std::vector<int> before(std::size_t(n), 0);
    std::vector<int> after(std::size_t(n), 0);
    int segment = Trace().HasNormalGainSegment() ? 0 : 1;
    double noiseLevel = p.NormalGainNoise;

    int bw = 128;
    int aw = 0;
    double thr = 1.0;
    DetectionWindows(2, 500, bw, aw, thr);
    const int u = std::clamp(aw / 4, 1, 5);
    int w = 2;
    while (w < n - 2 * bw - aw && S(w) <= kEpsilon)
        ++w;
    int v = 2;
    double t = 0.0;
    while (w < n - 2 * bw - aw && w < m_EndOfAnalysis) {
        DetectionWindows(w, 500, bw, aw, thr);
        if (segment == 0 && w >= p.NormalGainStartIndex)
            segment = 1;
        if (segment == 1 && Trace().HasHighGainSegment() && w >= p.HighGainStartIndex) {
            segment = 2;
            noiseLevel = p.HighGainNoise;
        }
        const auto at = std::size_t(w);
        const int r = SlopeClass(w, w + aw);
        if (r != 0) {
            const SSpliceLossResult m = MeasureSpliceLoss(std::max(0, w - bw), w, w + aw, w + bw + aw);
            const double loss = (r == 1 && m.loss < 0.0) || (r == -1 && m.loss > 0.0) ? 0.0 : m.loss;
            const bool shaped = p.PulseWidth < 2400.0f || m.slopeBefore >= 1.8 * nom || m.slopeAfter >= 1.8 * nom;
            const double size = std::fabs(loss);
            if (size >= kSmallestStep && (size >= 0.5 * m.uncertainty * thr || size >= kCertainStep) && shaped) {
                step[at] = loss;
                uncertainty[at] = m.uncertainty;
                before[at] = bw;
                after[at] = aw;
            }
        }
        // Of the candidates within 0.8 windows of each other, the clearest stays.
        const double ratio = step[at] / uncertainty[at];
        const int o = TruncIndex(0.8 * (aw + bw));
        if (o < w && v < w - o) {
            v = w;
            t = std::fabs(ratio);
        } else if (ratio > t || ratio < -t) {
            if (v != w)
                step[std::size_t(v)] = 0.0;
            t = std::fabs(ratio);
            v = w;
        } else {
            step[at] = 0.0;
        }
        w += u;
    }

    int lastEnd = 0;
    for (int i = 0; i < n; ++i)
        if (std::fabs(step[std::size_t(i)]) > kEpsilon)
            InsertStep(i, step, uncertainty, before, after, lastEnd, noiseLevel);
}

void CAnalysis::InsertStep(int i, const std::vector<double>& step, const std::vector<double>& uncertainty,
    const std::vector<int>& beforeWindows, const std::vector<int>& afterWindows, int& lastEnd, double noiseLevel)
{
    const int n = N();
    const auto at = std::size_t(i);
    const int bw = beforeWindows[at];
    const int aw = afterWindows[at];
    int B = std::max(0, i - bw);
    const int R = std::min(i + bw + aw, n - 1);
    int K = i;
    int D = std::min(i + aw, n - 1);
    if (B < lastEnd && lastEnd + bw / 2 < i)
        B = lastEnd;
    SSpliceLossResult m = RefineBoundaries(B, i, i + aw, R, step[at] > 0.0, K, D, false, bw);
    double loss = m.loss;
    if (noiseLevel - 1.5 > m.levelAtStart)
        loss = 0.0;
    const double thr = ThresholdNear(bw, K);
    if (loss <= kLargeStep) {
        int r = SlopeClass(K, D);
        // A step just after another one bends the fit before it, and the refined edge may stop
        // short of the drop: the drop must then lie within the pulse after that edge.
        if (r == 0 && D + Trace().PulseSamples() + 2 < n) {
            r = SlopeClass(K, D + Trace().PulseSamples());
            if (r != 0)
                D += Trace().PulseSamples();
        }
        if (r == 0 || (r == 1 && loss < 0.0) || (r == -1 && loss > 0.0))
            loss = 0.0;
    }
    m.loss = loss;
    const bool forced = IsForcedByShape(K, D, R, B, m) && std::fabs(loss) < m.uncertainty * thr;
    bool keep = false;
    if (loss > kLargeStep)
        m = MeasureLargeStep(K, D, bw, loss, keep);
    loss = m.loss;
    if (std::fabs(loss) < Calibration().GetMinimumLoss() || IsNoiseStep(K, D, m, thr, keep, forced))
        return;
    if (std::fabs(loss) < kCertainStep && !StandsOutOfTheWander(K, D, bw, loss))
        return;
    lastEnd = D;
    auto event = m_List->NewEvent();
    event->SetType(step[at] >= 0.0 ? PositiveLossSplice : NegativeLossSplice);
    event->SetStart(K);
    event->SetEnd(D);
    event->SetLoss(loss);
    event->SetLevel(m.levelAtStart);
    m_List->InsertEvent(event);
}

bool CAnalysis::IsNoiseStep(int K, int D, const SSpliceLossResult& m, double thr, bool kept, bool forced) const
{
    double u = m.uncertainty;
    if (!kept && Trace().PulseWidth() > 30.0)
        u = UncertaintyFactor(u, m.slopeBefore, m.slopeAfter, m_NominalSlope, m.loss > 0.0);
    const int highStart = Trace().Parameters()->HighGainStartIndex;
    const double limit = (Trace().HasHighGainSegment() && K < highStart && highStart < D) ? 1.7 * u : u;
    const double size = std::fabs(m.loss);
    return size < limit * thr && size < 4.0 && !forced
        && !IsForced(m_EndOfAnalysis, K, D, m.loss, Trace().GetNoiseFloor(D));
}

// Beyond the engine's published rules. The noise of a long averaged trace wanders over many
// pulse lengths, more than the residuals of the step's own fits show, and grows along the trace
// as the signal nears the noise: where the link is longer than the dynamic range, the wander
// alone makes steps of a few tenths of a dB. A step must stand out of the wander measured over
// two detection windows on each side of it; the quieter side is taken, since a neighbouring
// event lifts the spread on its own side only.
bool CAnalysis::StandsOutOfTheWander(int K, int D, int before, double loss) const
{
    const int last = std::min(N(), m_EndOfAnalysis + 1) - 1;
    const int a = std::max(0, K - 2 * before);
    const int b = std::min(last, D + 2 * before);
    double wander = std::numeric_limits<double>::infinity();
    if (K - a >= 3)
        wander = std::min(wander, FitFull(a, K).residual);
    if (b - D >= 3)
        wander = std::min(wander, FitFull(D, b).residual);
    return std::isinf(wander) || std::fabs(loss) >= kWanderMargin * wander;
}

// Beyond the engine's published rules. Where the link is longer than the dynamic range, the
// smoothed trace reaches the noise well after the wander has grown past what a step can be told
// from, and what lies between is noise. The analysis ends at the first pair of detection windows
// near the noise that fall like fibre yet wander more than kTellableStep allows.
int CAnalysis::EndWhereTheWanderHidesASplice(int end) const
{
    if (Trace().PulseWidth() < kWanderingPulse)
        return end;
    int bw = 128;
    int aw = 0;
    double thr = 1.0;
    DetectionWindows(2, 500, bw, aw, thr);
    const double nominal = std::fabs(NominalAttenuation()) / std::max(Trace().SamplesPerKm(), 1);
    auto nearTheNoise = [&](int i) { return S(i) <= Trace().GetNoiseFloor(i) + kNearTheNoise; };
    int start = 0;
    while (start < end && nearTheNoise(start))
        ++start;
    for (int w = start; w + 2 * bw < end; w += bw) {
        if (!nearTheNoise(w))
            continue;
        const SFitResult f = FitFull(w, w + 2 * bw);
        if (std::fabs(f.slope) < 5.0 * nominal && kWanderMargin * f.residual > kTellableStep)
            return w;
    }
    return end;
}

// A weak step whose samples lie on the two sides of the nominal line the way a real step's do.
bool CAnalysis::IsForcedByShape(int K, int D, int R, int B, const SSpliceLossResult& m) const
{
    if (Trace().PulseWidth() >= 1000.0)
        return false;
    const double nom = m_NominalSlope;
    const double loss = m.loss;
    const int q1 = CountBeyondLine(K, R, m.levelAtStart + nom, nom, true);
    const int q2 = CountBeyondLine(B, D, m.levelAfter + nom, nom, false);
    const bool sides = (q1 < 0 && q2 > 0 && loss > 0.0) || (q1 > 0 && q2 < 0 && loss < 0.0);
    const double drop = (S(K - 2) + S(K - 1) + S(K)) / 3.0 - (S(D) + S(D + 1) + S(D + 2)) / 3.0;
    const bool sameSign = (drop > 0.0 && loss > 0.0) || (drop < 0.0 && loss < 0.0);
    auto plausible = [&](double s) { return 1.8 * nom < s && s < 0.3 * nom; };
    if (!sides || !sameSign || !plausible(m.slopeBefore) || !plausible(m.slopeAfter))
        return false;
    const double span = R - K;
    return span * 1.55 < std::abs(q1) + std::abs(q2) && span * 0.7 < std::abs(q1) && span * 0.7 < std::abs(q2);
}

// A step of more than 2 dB is measured between the first windows on both sides that fall no
// faster than five times the nominal attenuation; over 7 dB it keeps that measurement.
SSpliceLossResult CAnalysis::MeasureLargeStep(int& K, int& D, int before, double loss, bool& keep) const
{
    const int n = N();
    const double s5 = 5.0 * NominalAttenuation() / std::max(Trace().SamplesPerKm(), 1);
    int F = std::min(D + before, n - 1);
    for (int i = D; i <= n - 11; ++i)
        if (FitFull(i, i + 10).slope >= s5) {
            D = i;
            F = std::min(i + before, n - 1);
            break;
        }
    int W = K;
    while (W > 10 && W - 10 >= 2 && FitFull(W - 10, W).slope < s5)
        --W;
    SSpliceLossResult m = MeasureSpliceLoss(std::max(0, W - before), W, D, F, true);
    keep = m.loss > 7.0;
    if (keep) {
        K = W;
        return m;
    }
    int start = W;
    int end = D;
    m = RefineBoundaries(std::max(0, W - before), W, D, F, loss > 0.0, start, end, true, 0);
    K = std::min(start, W);
    D = std::max(end, D);
    return m;
}

} // namespace DuveLegacyAnalysis
