/*
 * Tests the splice records of a candidate table for significance and then moves the starts of
 * those that remain. Both passes run from back to front and set the sub-cursors of a record before
 * using them, because the four cursors bound the two line fits that a loss is taken from.
 * Validation does more than answer yes or no: it stores loss and type in the record, and for a
 * refused one it may push the end of the previous event forward. Placing starts uses the loss but
 * removes nothing.
 */
#include "analysis/EventSolver/engine/FindCursorSplice.h"

#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/Event.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kSmallestLoss = 0.007; // dB

} // namespace

CFindCursorSplice::CFindCursorSplice(const CCursorContext& context)
    : m_Context(context)
{
}

// The fit after a splice may reach 20 us past the usable end, but not past the last sample.
int CFindCursorSplice::SubCursorLimit() const
{
    return std::min(TruncIndex(20e-6 / m_Context.T()) + m_Context.UsableEnd(), m_Context.SampleCount() - 1);
}

double CFindCursorSplice::SpliceLoss(int a, int b, int c, int d) const
{
    const auto& measurements = m_Context.Measurements();
    const double Tr = m_Context.Tr();
    if (m_Context.Layer().Envelope(d) > m_Context.Rms() + 3.0)
        return measurements.GetSpliceLossBounded(a, b, c, d, -Tr, 0.0, -1.0);
    return measurements.GetSpliceLossWithSlope(a, b, c, d, -Tr);
}

// The smallest loss that stands out for a fit over m samples with residual x. Longer fits average
// more: the deviation shrinks with the number of whole pulses, the residual with the number of
// filter time constants. With m = 100, P = 20 and r = 4 the result is k * dev / 2.24 + 1.2 * x.
// Under five samples averaging means little, and the local noise is used instead.
double CFindCursorSplice::NoiseThreshold(double x, int m, int index) const
{
    const double k = m_Context.Layer().m_DetectionFactor;
    const double dev = m_Context.Deviation();
    if (m < 5)
        return 6.0 * m_Context.Layer().GetLocalNoiseAt(index) + k * dev;
    const int P = m_Context.Layer().GetPulseWidthSamplesAt(index);
    const double r = std::max(1.0, m_Context.FilterTimeConstants(m_Context.Layer().GetGainModeAt(index)) / m_Context.T());
    return k * dev / std::max(1.0, std::sqrt(static_cast<double>(m / std::max(P, 1)))) + 6.0 * x / std::sqrt(m / r);
}

// Estimates how far a fitted line may be off when it is extended to the middle of the event. The
// level error of the fit is combined with its slope error, which grows with the distance k from
// the middle of the fit.
double CFindCursorSplice::LevelUncertainty(const CLSA& line, int i0, int i1, int index, int offset) const
{
    const int m = i1 - i0;
    const double dev = m_Context.Deviation();
    const double localNoise = m_Context.Layer().GetLocalNoiseAt(index);
    if (m < 5)
        return localNoise + dev;
    const double r = std::max(1.0, m_Context.FilterTimeConstants(m_Context.Layer().GetGainModeAt(index)) / m_Context.T());
    // Few sign changes in the residuals mean that neighbouring samples are not independent, so
    // they limit the number of samples that count.
    const double g = std::min(m / r, static_cast<double>(std::max(1, line.m_SignChanges)));
    const int P = std::max(m_Context.Layer().GetPulseWidthSamplesAt(index), 1);
    const double q = std::max(1, m / P);
    double a = line.m_RmsResidual / std::sqrt(g);
    const double b = dev / std::sqrt(q);
    if (g < 20.0) {
        a = 3.0 * std::max(a, localNoise);
        offset = 0;
    }
    const double k = offset + m / 2;
    // m / sqrt(12) is the spread of m evenly spaced positions. For an even m and no offset, k / z
    // is sqrt(3), so the result is twice sqrt(a * a + b * b).
    const double z = m / std::sqrt(12.0);
    return std::sqrt(std::pow(k * a / z, 2) + std::pow(k * b / z, 2) + a * a + b * b);
}

void CFindCursorSplice::ValidateSplices(CEventCandidateTable& table) const
{
    // Going backwards, a removal shifts just the records that have been dealt with. The tail must
    // be handed over before the record is gone.
    for (int i = table.Count() - 1; i >= 0; --i) {
        if (!table[i].IsSplice() || IsValidSplice(table, i))
            continue;
        KeepTailInReflection(table, i);
        table.Remove(i);
    }
}

// A loss refused right where a reflection ends is that reflection's tail (a second reflection
// too close to be told apart, the receiver's recovery): the reflection keeps its extent, so the
// fibre line before the next event is not fitted across it.
void CFindCursorSplice::KeepTailInReflection(CEventCandidateTable& table, int i) const
{
    if (i == 0)
        return;
    CEventCandidate& previous = table[i - 1];
    const CEventCandidate& r = table[i];
    if (!previous.IsReflective() || r.cursorB <= previous.cursorB)
        return;
    // For an effective pulse of 1 us, a loss that starts up to 350 ns after the reflection's end
    // counts as its tail.
    const double duration = m_Context.Layer().GetEffectivePulseDuration(previous.gainMode);
    if ((r.cursorA - previous.cursorB) * m_Context.T() <= 0.25 * duration + 100e-9)
        previous.cursorB = r.cursorB;
}

// Runs from cheap tests to costly ones: size, noise threshold, then stability when the fit windows
// change, and last the distance to a strong reflection. Sub-cursors, loss and type are written to
// the record whatever the answer.
bool CFindCursorSplice::IsValidSplice(CEventCandidateTable& table, int i) const
{
    const CTraceLayerForAnalysis& layer = m_Context.Layer();
    const double T = m_Context.T();
    table.SetSubCursors(i, SubCursorLimit());
    CEventCandidate& r = table[i];
    const int sA = r.subCursorA, A = r.cursorA, B = r.cursorB, sB = r.subCursorB;
    const double L = SpliceLoss(sA, A, B, sB);
    r.loss = L;
    // The type follows the step in level, not the sign of the loss: a positive loss lowers the
    // level and is a NegativeSplice.
    r.type = L > 0.0 ? NegativeSplice : PositiveSplice;
    // Written as a negated comparison so that a loss that is not a number is refused too.
    if (!(std::fabs(L) >= kSmallestLoss))
        return false;

    const int w = TruncIndex(2.5 * layer.GetPulseWidthSamplesAt(A) + 100e-9 / T);
    const CLSA line1 = m_Context.FitRaw(sA, A, true);
    const CLSA line2 = m_Context.FitRaw(B, sB, true);
    const double t1 = NoiseThreshold(line1.m_RmsResidual, A - sA, A);
    const double t2 = NoiseThreshold(line2.m_RmsResidual, sB - B, A);
    // When the far side is much noisier, the near side alone decides: 0.3 and 2.5 give 0.3, while
    // 0.3 and 1.5 give 1.5.
    double t = t2 - t1 > 2.0 ? t1 : std::max(t1, t2);
    t = std::min(t, m_Context.Rms() + 4.0);

    const int h = (B - A) / 2;
    const double u1 = LevelUncertainty(line1, sA, A, A, h);
    const double u2 = LevelUncertainty(line2, B, sB, A, h);
    if (std::fabs(L) < t || std::fabs(L) < std::min(std::sqrt(u1 * u1 + u2 * u2), t))
        return false;
    if (B - A > w && L < 6.0 && std::fabs(L) < 4.0 * (u1 + u2))
        return true;

    // A real step gives the same loss when both fit windows are halved. d is the change in
    // percent, with t added to the divisor so that small losses do not look unstable: L = 0.50, Lh
    // = 0.40 and t = 0.10 give 0.10 / 0.55, about 18, which stays below the limit of 20 used
    // further down.
    const double Lh = SpliceLoss(sA + (A - sA) / 2, A, B, B + (sB - B) / 2);
    const double q = 0.5 * std::fabs(Lh + L) + t;
    const double d = std::fabs(100.0 * (Lh - L)) / q;
    const double e = layer.Envelope(sB);
    const double z = m_Context.Rms() + 3.0;
    if ((B - A > w || e < z) && i > 0 && (table[i - 1].IsReflective() || e < z)) {
        const CEventCandidate& previous = table[i - 1];
        const double duration = layer.GetEffectivePulseDuration(previous.gainMode);
        const double span = (A - sA) * T;
        if (span > std::max(0.25 * duration, 50e-9)) {
            // The trace before the event falls over 2 dB more than the fibre's attenuation
            // explains, so it is no fibre line to measure a loss against.
            if (span > 2.0 * duration + 1e-6 &&
                -(A - sA) * line1.m_Slope - span * layer.m_AttenuationRate > 2.0)
                return false;
            if ((A - previous.cursorB) * T < 2.0 * duration + 2e-6) {
                // L2 repeats the loss with the second window no longer than the first. A curved
                // recovery after the previous event gives different values for the two, a true
                // splice does not.
                const double L2 = SpliceLoss(sA, A, B, std::min(B + (A - sA), sB));
                const double f = -(B - A) * line1.m_Slope;
                if (std::fabs(L2 - L) > 1.0 && d > 25.0) {
                    table[i - 1].cursorB = B;
                    return false;
                }
                // f is the drop that the slope before the event would cause between A and B
                // anyway. If it makes up more than half of L2, the loss is mostly that slope going
                // on.
                if (L2 > 3.0 && (2.0 * f > L2 || std::fabs(100.0 * (L2 - L) / L) > 40.0))
                    return false;
                if (L2 > 3.0 && L2 > 4.0 * u1 + 0.1)
                    return true;
                if (e < z && layer.PulseWidthAt(A) >= 1e-6) {
                    table[i - 1].cursorB = B;
                    return false;
                }
            }
        }
    }
    if (d > 20.0 && L < 3.0)
        return false;
    return FollowsReflection(table, i);
}

// Returns true when the splice may stand. Close behind a reflection of 10 dB or more, the trace
// before the splice must be clearly flatter than inside it, at most half as steep. Otherwise the
// supposed step is part of the same decay.
bool CFindCursorSplice::FollowsReflection(const CEventCandidateTable& table, int i) const
{
    if (i == 0)
        return true;
    const CEventCandidate& previous = table[i - 1];
    const CEventCandidate& r = table[i];
    if (!previous.IsReflective() || previous.height < 10.0)
        return true;
    const double duration = m_Context.Layer().GetEffectivePulseDuration(r.gainMode);
    if ((r.cursorA - previous.cursorB) * m_Context.T() > 0.25 * duration + 100e-9)
        return true;
    const CLSA before = m_Context.FitRaw(r.subCursorA, r.cursorA, false);
    const CLSA inside = m_Context.FitRaw(r.cursorA, r.cursorB, false);
    return std::fabs(before.m_Slope) <= 0.5 * std::max(std::fabs(inside.m_Slope), m_Context.Tr());
}

void CFindCursorSplice::PlaceSpliceCursors(CEventCandidateTable& table) const
{
    for (int i = table.Count() - 1; i >= 0; --i) {
        if (!table[i].IsSplice())
            continue;
        table.SetSubCursors(i, SubCursorLimit());
        RefineSpliceStart(table[i]);
    }
}

void CFindCursorSplice::RefineSpliceStart(CEventCandidate& r) const
{
    const int P = m_Context.Layer().GetPulseWidthSamplesAt(r.cursorA);
    // For pulses shorter than 100 ns the start found earlier is kept.
    if (P * m_Context.T() < 100e-9)
        return;
    const double L =
        m_Context.Measurements().GetSpliceLossWithSlope(r.subCursorA, r.cursorA, r.cursorB, r.subCursorB, -m_Context.Tr());
    // Gains and very small losses keep their start too, as the search below follows a falling
    // level.
    if (!(L > 0.05))
        return;
    CLSA line = m_Context.FitRaw(r.subCursorA, r.cursorA, true);
    int first = std::max(r.subCursorA, 0);
    double e = std::max({0.05 * L, 3.0 * line.m_RmsResidual, 0.01});
    // Captures line and first by reference, so after the refit below it measures against the new
    // line.
    auto below = [&](int x) { return line.At(x - first) - m_Context.Level(x); };
    const int lo = std::max(r.subCursorA, r.cursorA - P / 2);
    int l = r.cursorB - P / 2;
    if (lo < l) {
        // Walks back from half a pulse before the end to where the level is almost on the line.
        // For a loss of 2 dB and a residual of 0.02 dB, that means less than 0.1 dB below it. If
        // the search reaches its lower bound, the old start is used.
        while (l > lo && !(below(l) < e))
            --l;
        if (l <= lo)
            l = r.cursorA;
    } else {
        l = r.cursorA;
    }
    const int m = l - P / 4;
    // The first fit ran up to the old start and may include part of the fall, which tilts it. The
    // refit stops a quarter pulse before the point just found, if enough samples remain.
    if (P / 4 < m - r.subCursorA) {
        line = m_Context.FitRaw(r.subCursorA, m, true);
        first = std::max(r.subCursorA, 0);
        e = 3.0 * line.m_RmsResidual;
    }
    if (m < l) {
        // A deep fall (a fibre end) is still falling a quarter pulse before the point 0.05 L down:
        // its start is sought on, as far as the search's lower bound.
        int found = m;
        for (int x = l; x > std::min(m, lo); --x)
            if (below(x) < std::min(e, 0.01)) {
                found = x;
                break;
            }
        l = found;
    }
    r.cursorA = std::clamp(l, 0, m_Context.SampleCount() - 1);
}

} // namespace DuveSignalProcessing
