// The 16-bit trace from the stitched records: the low and the high gain at the normal gain's
// level, each gain's used stretch in turn, and the codes where a higher gain saturates taken
// from the lower one.

#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

namespace {


// Ratios this close to 1 stay out of the samples and travel as a code offset.
bool AppliedToSamples(double r)
{
    // At the edge, 1.0001 is about 0.22 of a code, so the offset ComposeTrace derives from such a
    // ratio truncates to 0.
    return r < 0.9999 || r > 1.0001;
}

bool CloneRatio(double r)
{
    // About 0.02 dB either way.
    return r > 0.9907 && r < 1.0093;
}

bool HasWindow(const CAcquisitionData& r)
{
    // A single stitch point has start equal to end and a cleared window has both at zero; neither
    // counts as a window.
    return r.StitchComputationStart < r.StitchComputationEnd;
}

double At(const std::vector<float>& s, LONG i)
{
    return i >= 0 && static_cast<size_t>(i) < s.size() ? s[static_cast<size_t>(i)] : 0.0;
}

LONG Code(double x)
{
    return RatioToTraceLevelCode(x);
}

USHORT Floored(LONG code)
{
    // Without the clamp a negative code would wrap in the 16-bit type, and -1 would become 65535,
    // the highest level.
    return static_cast<USHORT>(std::clamp<LONG>(code, 0, 65535));
}

void Scale(std::vector<float>& samples, double factor)
{
    for (float& v : samples)
        v = static_cast<float>(v * factor);
}

// The part a record supplies, never more than its samples hold.
LONG PartLength(const CAcquisitionData* r, const std::vector<float>& samples)
{
    if (!r)
        return 0;
    const LONG first = PositionToIndex(*r, r->UsedPortionStart);
    const LONG n = PositionToIndex(*r, r->UsedPortionEnd) - first;
    // With 1000 samples, a first index of 900 and an end index of 1050, the part asks for 150
    // samples but gets 100. A reversed portion gives 0.
    const LONG available = static_cast<LONG>(samples.size()) - std::max<LONG>(first, 0);
    return std::clamp<LONG>(n, 0, std::max<LONG>(available, 0));
}

// Codes strictly between F and E on the straight line between theirs.
void StraightenBetween(std::vector<USHORT>& codes, LONG F, LONG E)
{
    const double cF = codes[static_cast<size_t>(F)], cE = codes[static_cast<size_t>(E)];
    // The weights are the distances to the opposite ends. From 1000 at F to 600 at F + 4, the code
    // at F + 1 is (600 * 1 + 1000 * 3) / 4 = 900.
    for (LONG q = F + 1; q < E; ++q)
        codes[static_cast<size_t>(q)] = Floored(static_cast<LONG>(std::trunc((cE * (q - F) + cF * (E - q)) / (E - F))));
}

// After a blend: a code that overshoots the last rise is levelled onto the line to it.
void CleanBlend(std::vector<USHORT>& codes, LONG from, LONG to)
{
    // The loop compares with the code before, so it must not start at 0. That also leaves F = 0
    // free to mean that nothing was found.
    from = std::max<LONG>(from, 1);
    to = std::min<LONG>(to, static_cast<LONG>(codes.size()) - 1);
    LONG M = 0, E = -1;
    for (LONG q = from; q <= to; ++q) {
        if (codes[static_cast<size_t>(q)] > codes[static_cast<size_t>(q - 1)]) {
            M = std::max<LONG>(M, codes[static_cast<size_t>(q)]);
            E = q;
        }
    }
    if (M <= 0)
        return;
    LONG F = 0;
    for (LONG q = from; q < E; ++q) {
        const LONG c = codes[static_cast<size_t>(q)];
        // F is the first code above the highest rise M, moved on to later codes that exceed M by
        // more than 1 dB. For 9000, 5000, 4000, 4500 the last code is the rise and M = 4500, F is
        // the 9000, and the two codes between become 7500 and 6000.
        if ((F == 0 && c > M) || c > M + 1024)
            F = q;
    }
    if (F > 0)
        StraightenBetween(codes, F, E);
}

// A dip the blend leaves just after its start is lifted onto the line from two codes before it.
void LiftBlendStart(std::vector<USHORT>& codes, LONG p0, LONG p)
{
    // Acts on the first four codes after p0, and needs two codes before the blend as an anchor.
    if (p0 < 2 || p >= p0 + 5 || p <= p0)
        return;
    const double R = codes[static_cast<size_t>(p0 - 2)];
    const double v = codes[static_cast<size_t>(p)];
    if (!(v > codes[static_cast<size_t>(p - 1)] && v < R))
        return;
    for (LONG q = p0 - 2; q < p; ++q) {
        // With p0 = 10, 8000 at index 8 and 7400 at p = 11, the line gives 7800 and 7600 at
        // indices 9 and 10, so a dip to 7000 at 10 is raised to 7600. Codes above the line stay.
        const double line = R + (v - R) * (q - (p0 - 2)) / (p - (p0 - 2));
        if (codes[static_cast<size_t>(q)] < line)
            codes[static_cast<size_t>(q)] = Floored(static_cast<LONG>(std::trunc(line)));
    }
}

} // namespace

// Writes the parts back to back in the order low, normal, high, with p as the running position.
// The counts must come from PartLength, which gives 0 for a missing record; that is why the record
// pointers are used without a check. The normal gain sets the level, so it takes no offset.
void CTraceGenerator::FillTrace(CTraceData& traceData, LONG nLow, LONG nNormal, LONG nHigh,
    HighStitchTransition transition, LONG lowOffset, LONG highOffset) const
{
    std::vector<USHORT>& codes = traceData.AllocSamples(static_cast<size_t>(nLow + nNormal + nHigh));
    std::fill(codes.begin(), codes.end(), USHORT(0));
    const CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    const CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    LONG p = 0;
    if (nLow > 0) {
        const LONG k = PositionToIndex(*low, low->UsedPortionStart);
        for (LONG i = 0; i < nLow; ++i)
            codes[static_cast<size_t>(p++)] = Floored(Code(At(m_LowSamples, k + i)) + lowOffset);
    }
    if (nNormal > 0) {
        const LONG k = PositionToIndex(*normal, normal->UsedPortionStart);
        for (LONG i = 0; i < nNormal; ++i)
            codes[static_cast<size_t>(p++)] = Floored(Code(At(m_NormalSamples, k + i)));
    }
    if (nHigh > 0)
        FillHighPart(traceData, p, nNormal, transition, highOffset);
}

// Fills from p to the end of the trace. Sample index k of the high gain, index j of the normal
// gain and code index p advance together through the transition; after it the high gain stands
// alone.
void CTraceGenerator::FillHighPart(
    CTraceData& traceData, LONG p, LONG nNormal, HighStitchTransition transition, LONG highOffset) const
{
    std::vector<USHORT>& codes = traceData.Samples;
    const auto total = static_cast<LONG>(codes.size());
    const CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    const CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    LONG k = PositionToIndex(*high, high->UsedPortionStart);
    const LONG c = transition.start, n = transition.end;
    // The normal sample that follows the normal part.
    LONG j = nNormal > 0 ? PositionToIndex(*normal, normal->UsedPortionStart) + nNormal : 0;
    if (nNormal > 0 && (transition.type == 0 || transition.type == 1)) {
        const LONG p0 = p;
        // The two weights add up to K at each step. For n - c = 10, K is 12: at j = c the high
        // gain counts 1/12 and the normal gain 11/12, and at j = n it is the other way round.
        const double K = n - c + 2;
        const double t = GetSampleScale(*normal) * normal->LowBandwidthFilteredRawDataRmsNoise;
        double smallest = 2e30;
        for (; p < total && j <= n; ++k, ++j, ++p) {
            const double x = At(m_NormalSamples, j);
            double A = x > t ? x / K : t;
            // In a type 1 blend the normal gain's contribution uses the smallest value so far, so
            // a bump in its noise cannot lift the trace again while it fades out.
            if (transition.type == 1)
                A = smallest = std::min(A, smallest);
            codes[static_cast<size_t>(p)] = Floored(Code(At(m_HighSamples, k) * (j - c + 1) / K + A * (n - j + 1)));
            if (transition.type == 1 && p > 2)
                LiftBlendStart(codes, p0, p);
        }
        // CleanBlend reads the code just after the blend as a possible last rise, so it has to be
        // in place first. The closing loop writes it again with the offset.
        if (p < total)
            codes[static_cast<size_t>(p)] = Floored(Code(At(m_HighSamples, k)));
        if (p > p0)
            CleanBlend(codes, p - (n - c) - 1, p);
    } else if (nNormal > 0 && transition.type == 2 && n != c) {
        // A straight line in codes, thus in dB, from the normal sample at c to the high sample at
        // n. With 20000 and 12000 four samples apart, the code at c + 1 is 18000. The n != c test
        // protects the division.
        const double t = Code(At(m_NormalSamples, c)), o = Code(At(m_HighSamples, n));
        for (; p < total && j <= n; ++k, ++j, ++p)
            codes[static_cast<size_t>(p)] = Floored(static_cast<LONG>(std::trunc((o * (j - c) + t * (n - j)) / (n - c))));
    }
    for (; p < total; ++p, ++k)
        codes[static_cast<size_t>(p)] = Floored(Code(At(m_HighSamples, k)) + highOffset);
}

// Replaces codes of the upper gain by those of the lower gain where the lower one reads above both
// the code and the upper limit. With a limit of 30000, a code of 29800 and a lower reading of
// 31000, 31000 is stored; a reading of 29900 changes nothing.
void CTraceGenerator::RepairSaturation(CTraceData& traceData, LONG from, LONG to, const CAcquisitionData& upper,
    const CAcquisitionData& lower, const std::vector<float>& lowerSamples, LONG offset) const
{
    std::vector<USHORT>& codes = traceData.Samples;
    const double saturation = std::trunc(GetLevelDbA(upper) * 1024.0);
    LONG i = PositionToIndex(lower, upper.UsedPortionStart);
    // Lower gain samples per upper gain sample, so that differently spaced records stay in line:
    // half the spacing in the lower gain gives a step of 2.
    const LONG step = PositionToIndex(lower, upper.UsedPortionStart + SampleSpacing(upper)) - i;
    to = std::min(to, static_cast<LONG>(codes.size()));
    // Where the lower gain reads above the upper one's limit, the upper gain clipped, however far
    // its filter has pulled the clipped stretch below that limit.
    for (LONG p = std::max<LONG>(from, 0); p < to; ++p, i += step) {
        USHORT& code = codes[static_cast<size_t>(p)];
        if (i < 0 || static_cast<size_t>(i) >= lowerSamples.size())
            continue;
        LONG l = Code(lowerSamples[static_cast<size_t>(i)]);
        if (l + offset > 0)
            l += offset;
        if (l > code && l > saturation)
            code = Floored(l);
    }
}

// Levels the low and high gains to the normal one, looks for a single stitch point where no window
// gives a ratio, then measures the parts and writes the trace. Saturation is repaired last because
// it compares against finished codes.
void CTraceGenerator::ComposeTrace(CTraceData& traceData)
{
    CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    LONG lowOffset = 0, highOffset = 0;
    const auto bringToNormal = [&](CAcquisitionData& r, std::vector<float>& samples, LONG& offset) {
        const double from = ToAbsolute(r, r.StitchComputationStart), to = ToAbsolute(r, r.StitchComputationEnd);
        if (!(from < to))
            return false;
        const LevelRatioResult ratio = LevelRatio(normal->PulseSamplingDelay, r.PulseSamplingDelay,
            SampleSpacing(*normal), SampleSpacing(r), from, to, m_NormalSamples, samples);
        if (!ratio.found || ratio.ratio == 0.0)
            return false;
        // 5 * 1024 codes per decade of ratio. Once the ratio is multiplied into the samples the
        // offset goes back to 0, or it would count twice.
        offset = static_cast<LONG>(std::trunc(5.0 * std::log10(ratio.ratio) * 1024.0));
        if (AppliedToSamples(ratio.ratio)) {
            r.NormalizationGainAppliedForStitch *= ratio.ratio;
            Scale(samples, ratio.ratio);
            offset = 0;
        }
        return true;
    };
    // The order of the conditions matters: normal is checked before the lambda dereferences it,
    // and the point search, which empties the low part, runs only after the ratio failed and the
    // normal gain is within 2 dB of its limit.
    if (low && normal && !bringToNormal(*low, m_LowSamples, lowOffset) &&
        GetLevelDbB(*normal) + 2.0 > GetLevelDbA(*normal) && FindStitchPoint(*normal, m_NormalSamples, *low, m_LowSamples)) {
        // A point past the end of the normal part is pulled back to that end, so the normal part
        // becomes empty rather than reversed.
        if (normal->UsedPortionEnd < low->StitchComputationStart)
            low->StitchComputationStart = normal->UsedPortionEnd;
        low->UsedPortionEnd = normal->UsedPortionStart = low->StitchComputationStart;
    }
    if (high && normal && !bringToNormal(*high, m_HighSamples, highOffset) &&
        FindHighGainStitch(*normal, m_NormalSamples, *high, m_HighSamples))
        JoinHighGain(traceData);
    // The lengths are taken after both joins, since these move the used portions. SetTraceFields
    // must also wait, because ForcedHighStitchTest inside JoinHighGain reads the previous fields
    // and codes.
    const LONG nLow = PartLength(low, m_LowSamples), nNormal = PartLength(normal, m_NormalSamples);
    const LONG nHigh = PartLength(high, m_HighSamples);
    SetTraceFields(traceData, nLow, nNormal, nHigh, false);
    FillTrace(traceData, nLow, nNormal, nHigh, m_HighStitchTransition, lowOffset, highOffset);
    RepairBothSaturations(traceData, nLow, nNormal, lowOffset);
}

// The high gain starts at the stitch point found without a window; a receiver that oscillates
// leaves the high gain out.
void CTraceGenerator::JoinHighGain(CTraceData& traceData)
{
    CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    const TraceGrid grid = ComputeTraceGrid(*high, m_OutputConnectorTime);
    high->UsedPortionEnd = grid.last;
    if (ForcedHighStitchTest(traceData)) {
        // An empty high part at the start of the grid, which ComposeWithForcedHighStitch later
        // recognises by its equal start and end indices.
        high->UsedPortionStart = high->UsedPortionEnd = grid.first;
        m_HighStitchAtEnd = true;
    } else {
        high->UsedPortionStart = normal->UsedPortionEnd = high->StitchComputationStart;
        m_HighStitchAtEnd = false;
    }
    // The high gain took over before the normal part began, so the normal part is stretched back
    // to the start of the grid and the low part is emptied.
    if (normal->UsedPortionStart > normal->UsedPortionEnd) {
        normal->UsedPortionStart = grid.first;
        if (low)
            low->UsedPortionStart = low->UsedPortionEnd = grid.first;
    }
}

// Takes injection, range start and sampling period from the first gain that supplies samples, and
// noise and range end from the last. If none supplies samples those fields keep their old values.
void CTraceGenerator::SetTraceFields(CTraceData& traceData, LONG nLow, LONG nNormal, LONG nHigh, bool allFromUsed) const
{
    const CAcquisitionData* records[3] = {
        traceData.FindAcquisitionData(kLowGain), traceData.FindAcquisitionData(kNormalGain), traceData.FindAcquisitionData(kHighGain)};
    const LONG counts[3] = {nLow, nNormal, nHigh};
    const CAcquisitionData* first = nullptr;
    const CAcquisitionData* last = nullptr;
    for (int g = 0; g < 3; ++g) {
        if (counts[g] == 0)
            continue;
        if (!first)
            first = records[g];
        last = records[g];
    }
    if (first) {
        traceData.ExpectedInjection = GetLevelDbB(*first);
        traceData.RangeStart = first->RangeStart;
        traceData.SamplingPeriod = SampleSpacing(*first);
        traceData.RmsNoise = NoiseLevelDb(*last);
        traceData.RangeEnd = last->RangeEnd;
    }
    // The flag decides whose limit becomes the trace's saturation level: the first gain that
    // contributes, or the first record present even if its part is empty.
    if (allFromUsed) {
        if (first)
            traceData.SaturationLevel = GetLevelDbA(*first);
        return;
    }
    for (const CAcquisitionData* r : records) {
        if (r) {
            traceData.SaturationLevel = GetLevelDbA(*r);
            return;
        }
    }
}

void CTraceGenerator::RepairBothSaturations(CTraceData& traceData, LONG nLow, LONG nNormal, LONG lowOffset) const
{
    const CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    const CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    const CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    const auto total = static_cast<LONG>(traceData.Samples.size());
    // The high part is repaired from the normal gain first. The second pass runs from the normal
    // part to the end of the trace, so where the normal gain clipped as well, the low gain can
    // raise the high part's codes further.
    if (normal && high)
        RepairSaturation(traceData, nLow + nNormal, total, *high, *normal, m_NormalSamples, 0);
    if (low && normal)
        RepairSaturation(traceData, nLow, total, *normal, *low, m_LowSamples, lowOffset);
}

// Reduces the trace to the one record of the requested gain, filters it and lets it supply its
// full range. With a single record ComposeTrace skips both joins.
void CTraceGenerator::ComposeInForcedGainMode(LONG gainMode, CTraceData& traceData)
{
    while (traceData.AcquisitionDataCount() >= 2) {
        // Looked up again on each pass, and the inner loop stops after one removal, because
        // removing a record shifts the others. If the gain is missing, keep is null, the records
        // go down to one, and the error below is thrown.
        const CAcquisitionData* keep = traceData.FindAcquisitionData(gainMode);
        for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i) {
            if (&traceData.AcquisitionData(i) != keep) {
                traceData.RemoveAcquisitionData(&traceData.AcquisitionData(i));
                break;
            }
        }
    }
    CAcquisitionData* record = traceData.FindAcquisitionData(gainMode);
    if (!record)
        ThrowError(engine_error::kAcquisitionDataNotFound, gainMode, LONG(-1), LONG(-1));
    FilterRecord(*record, Samples(gainMode), &Offsets(gainMode), false, false);
    record->UsedPortionStart = record->RangeStart;
    record->UsedPortionEnd = record->RangeEnd;
    ComposeTrace(traceData);
}

// Composes normally first. If that left the high part empty, the high gain is put in from the
// first code under its saturation level, and the trace is written a second time.
void CTraceGenerator::ComposeWithForcedHighStitch(CTraceData& traceData)
{
    ComposeTrace(traceData);
    CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    if (!normal || !high || PositionToIndex(*high, high->UsedPortionStart) != PositionToIndex(*high, high->UsedPortionEnd) ||
        !(traceData.SamplingPeriod > 0.0))
        return;
    const double saturation = GetLevelDbA(*high) * 1024.0;
    const std::vector<USHORT>& codes = traceData.Samples;
    // Skips one pulse width of the high gain before looking for that code.
    const auto from = static_cast<size_t>(std::max(0.0, std::trunc(high->NominalPulseWidth / traceData.SamplingPeriod)));
    const auto below = std::find_if(codes.begin() + static_cast<std::ptrdiff_t>(std::min(from, codes.size())), codes.end(),
        [&](USHORT c) { return c < saturation; });
    if (below != codes.end()) {
        // The high part inherits the normal part's old end, so this must come before the next
        // statement overwrites it.
        high->UsedPortionEnd = normal->UsedPortionEnd;
        normal->UsedPortionEnd = high->UsedPortionStart =
            normal->RangeStart + traceData.SamplingPeriod * static_cast<double>(below - codes.begin());
    }
    const LONG nLow = PartLength(low, m_LowSamples), nNormal = PartLength(normal, m_NormalSamples);
    const LONG nHigh = PartLength(high, m_HighSamples);
    SetTraceFields(traceData, nLow, nNormal, nHigh, true);
    LONG lowOffset = 0;
    if (low && HasWindow(*low)) {
        const LevelRatioResult r = LevelRatio(normal->PulseSamplingDelay, low->PulseSamplingDelay, SampleSpacing(*normal),
            SampleSpacing(*low), ToAbsolute(*low, low->StitchComputationStart), ToAbsolute(*low, low->StitchComputationEnd),
            m_NormalSamples, m_LowSamples);
        if (r.found && r.ratio != 0.0) {
            // The remaining ratio goes into the codes as an offset while the samples stay
            // untouched: 1.02 gives 44 codes. RepairBothSaturations needs the same offset to
            // compare low readings at the right level.
            lowOffset = static_cast<LONG>(std::trunc(5120.0 * std::log10(r.ratio)));
            low->NormalizationGainAppliedForStitch *= r.ratio;
        }
    }
    FillTrace(traceData, nLow, nNormal, nHigh, {}, lowOffset, 0);
    RepairBothSaturations(traceData, nLow, nNormal, lowOffset);
}

// Takes over the reference trace's stitch windows and used portions where this trace's gains agree
// over them, so that both traces change gain at the same positions. A gain that fails the test
// keeps its own positions.
void CTraceGenerator::ComposeCloneTrace(const CTraceData& reference, CTraceData& traceData)
{
    CAcquisitionData* p = traceData.FindAcquisitionData(kNormalGain);
    CAcquisitionData* r = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* q = traceData.FindAcquisitionData(kHighGain);
    const CAcquisitionData* s = reference.FindAcquisitionData(kNormalGain);
    const CAcquisitionData* lowRef = reference.FindAcquisitionData(kLowGain);
    const CAcquisitionData* highRef = reference.FindAcquisitionData(kHighGain);
    // The reference's window, when the trace's own gain sits at the same level over it.
    const auto cloneRatio = [&](const CAcquisitionData& own, const CAcquisitionData& ref, const std::vector<float>& samples) {
        const double from = ToAbsolute(ref, ref.StitchComputationStart), to = ToAbsolute(ref, ref.StitchComputationEnd);
        // Zero serves as the refusal. It cannot be confused with a result, since accepted ratios
        // lie above 0.9907.
        if (!HasWindow(own) || !(from < to))
            return 0.0;
        const LevelRatioResult h = LevelRatio(p->PulseSamplingDelay, own.PulseSamplingDelay, SampleSpacing(*p),
            SampleSpacing(own), from, to, m_NormalSamples, samples);
        return h.found && CloneRatio(h.ratio) ? h.ratio : 0.0;
    };
    if (p && r && s && lowRef) {
        if (const double h = cloneRatio(*r, *lowRef, m_LowSamples); h != 0.0) {
            r->NormalizationGainAppliedForStitch *= h;
            r->StitchComputationStart = lowRef->StitchComputationStart;
            r->StitchComputationEnd = lowRef->StitchComputationEnd;
            r->UsedPortionEnd = lowRef->UsedPortionEnd;
            // Both sides of the join come from the reference together; copying one alone could
            // leave a gap or an overlap between the low and normal parts.
            p->UsedPortionStart = s->UsedPortionStart;
            Scale(m_LowSamples, h);
        }
    }
    if (p && q && s && highRef) {
        if (const double h = cloneRatio(*q, *highRef, m_HighSamples); h != 0.0) {
            q->NormalizationGainAppliedForStitch *= h;
            q->StitchComputationStart = highRef->StitchComputationStart;
            q->StitchComputationEnd = highRef->StitchComputationEnd;
            p->UsedPortionEnd = s->UsedPortionEnd;
            q->UsedPortionStart = highRef->UsedPortionStart;
            Scale(m_HighSamples, h);
        }
    }
    const LONG nLow = PartLength(r, m_LowSamples), nNormal = PartLength(p, m_NormalSamples);
    const LONG nHigh = PartLength(q, m_HighSamples);
    SetTraceFields(traceData, nLow, nNormal, nHigh, false);
    // The ratios have been multiplied into the samples, so no code offsets are passed.
    FillTrace(traceData, nLow, nNormal, nHigh, m_HighStitchTransition, 0, 0);
    RepairBothSaturations(traceData, nLow, nNormal, 0);
}

// Raises or lowers a whole trace by addDb by scaling samples, noise values, limits and injection
// with one linear factor, which keeps their distances in dB. 1 dB is a factor of about 1.585.
void CTraceGenerator::NormalizeInjection(CTraceData& traceData, double addDb)
{
    const auto f = static_cast<float>(std::pow(10.0, 0.2 * addDb));
    // The field is a double, but the product is formed in float, the precision of the sample
    // arrays.
    const auto times = [f](double& field) { field = static_cast<float>(static_cast<float>(field) * f); };
    for (size_t i = 0; i < traceData.AcquisitionDataCount(); ++i) {
        CAcquisitionData& r = traceData.AcquisitionData(i);
        if (Samples(r.GainMode).empty())
            AllocSamples(Samples(r.GainMode), r.SummedSamples.size());
        for (std::vector<float>* array :
            {&r.SummedOffsetSamples, &r.SummedSamples, &r.SummedAddedEPForRepRateAnalysisSamples}) {
            for (float& v : *array)
                v *= f;
        }
        for (double* field : {&r.UnfilteredRawDataRmsNoise, &r.HighBandwidthFilteredRawDataRmsNoise,
                 &r.LowBandwidthFilteredRawDataRmsNoise, &r.SaturationLevelLinear, &r.ExpectedInjectionLinear,
                 &r.MaximumPowerBeforeOscillationLinear})
            times(*field);
        if (CAdcPatch* patch = r.AdcPatch.get())
            patch->AdcPipelinePatchTriggerLevel = static_cast<LONG>(f * static_cast<float>(patch->AdcPipelinePatchTriggerLevel));
    }
}

} // namespace module_orcad
