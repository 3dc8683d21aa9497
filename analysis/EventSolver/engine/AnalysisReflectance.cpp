// Pass 3 of the legacy run: the reflectance of every reflective event, the peaks it holds, its
// bounds around them and its loss.

#include "analysis/EventSolver/engine/Analysis.h"

#include "analysis/EventSolver/engine/EngineMath.h"

#include <algorithm>
#include <cmath>

namespace DuveLegacyAnalysis {

namespace {

// Farthest, in samples, that a window edge may lie from the event: it bounds the level window
// before the start and the right cursor after a shortened end.
constexpr int kReflectanceWindowReach = 500;

bool IsUnmeasured(double reflectance) { return reflectance == kNoReflectance || std::isnan(reflectance); }

} // namespace

void CAnalysis::MeasureReflectiveEvents()
{
    for (int k = 0; k < m_List->Count(); ++k) {
        CBaseEvent* event = m_List->GetAt(k);
        if (!event->IsReflective())
            continue;
        // The call takes the pointer by reference because it can delete the event or take it out
        // and put it back elsewhere, so the loop finds its place again from the list.
        MeasureReflectiveEvent(event);
        // Gone: the element now at this place has not been seen yet.
        if (!event)
            --k;
        else
            k = m_List->IndexOf(event);
    }
}

void CAnalysis::MeasureReflectiveEvent(CBaseEvent*& J)
{
    const int s = J->GetStart();
    const int e = J->GetEnd();
    const int cl = J->GetLeftCursor();
    const int pk = s == e ? e : Trace().FindMaximum(s, e);
    // The window before the event starts at the left cursor, but at most 500 samples back: with a
    // start of 800 and a cursor at 100 it starts at 300. It never starts below sample 0.
    const int a = s - cl > kReflectanceWindowReach ? (s < kReflectanceWindowReach + 1 ? 0 : s - kReflectanceWindowReach)
                                                   : cl;
    bool saturated = false;
    double R = GetReflectance(a, s, pk, saturated, false);
    // No usable value from the level before the event, so the peak is measured against the window
    // after it.
    if (R == 0.0 || std::isnan(R))
        R = GetReflectance(e, J->GetRightCursor(), pk, saturated, true);
    // Read once, since a sub-peak found below turns the type into MultiReflection and the launch
    // must keep its exemptions to the end.
    const bool launch = J->GetType() == Launch;
    if (IsUnmeasured(R) && !launch) {
        if (m_List->RemoveAndDelete(J) == 0)
            J = nullptr;
        return;
    }
    // A clipped peak is a reflection whatever it reads: its value is only a lower bound.
    if (R < m_MinimumReflectance && !launch && !saturated) {
        J->SetType(PositiveLossSplice);
        return;
    }
    if (saturated)
        J->AddStatus(StatusSaturated);
    // The main peak goes in before the searches below, which read its position back from the
    // sub-event list.
    auto sub = J->NewSubEvent();
    sub->SetKind(Reflection);
    sub->SetStart(s);
    sub->SetPeak(pk);
    sub->SetReflectance(R);
    J->AddSubEvent(std::move(sub));
    // The sub-peak thresholds are multiples of the noise; at zero noise they would vanish and any
    // ripple could pass.
    if (J->GetNoise() > kEpsilon) {
        FindSubPeaks(J, pk, s, false);
        if (J)
            FindSubPeaks(J, pk, e, true);
        if (!J)
            return;
    }
    if (saturated && !launch && !ExtendOverRecovery(J))
        return;
    // Comes after the steps that move the bounds and cursors, since the loss is taken from all
    // four. The first event in the list gets none here.
    if (m_List->IndexOf(J) != 0)
        J->SetLoss(GetSpliceLoss(J->GetLeftCursor(), J->GetStart(), J->GetEnd(), J->GetRightCursor()));
    // The event reports its strongest peak. A launch peak that read NaN fails the comparison and
    // leaves kNoReflectance.
    double highest = kNoReflectance;
    for (int i = 0; i < J->GetSubEventCount(); ++i) {
        CReflectiveBaseEvent* peak = J->GetSubEvent(i);
        if (peak->GetReflectance() > highest)
            highest = peak->GetReflectance();
        if (peak->GetStart() < J->GetStart())
            peak->SetStart(J->GetStart());
    }
    J->SetReflectance(highest);
    J->SortSubEvents();
}

bool CAnalysis::ExtendOverRecovery(CBaseEvent*& J)
{
    // The fall is judged over q samples: with 4 samples per 50 ns and a pulse of 60 samples, q is
    // max(20, 30, 2) = 30.
    const int q = std::max({5 * Trace().SamplesPer50ns(), Trace().PulseSamples() / 2, 2});
    const double fibre = 2.0 * q * std::fabs(m_NominalSlope);
    const double noise = 3.0 * std::max(J->GetNoise(), MinimumNoise());
    int next = N();
    for (int i = m_List->IndexOf(J) + 1; i < m_List->Count(); ++i)
        if (const CBaseEvent* e = m_List->GetAt(i); !e->IsSection() && e->GetStart() > J->GetEnd()) {
            next = e->GetStart();
            break;
        }
    auto mean = [&](int x) { return (S(x) + S(x + 1) + S(x + 2)) / 3.0; };
    const int end = J->GetEnd();
    int k = end;
    // The end moves on while the trace drops over q samples by at least twice the nominal fibre
    // loss plus three times the noise. Each level is a mean of three samples, so stopping at next
    // - q - 3 keeps the reads short of the next event or the trace's end.
    while (k < next - q - 3 && mean(k) - mean(k + q) >= fibre + noise)
        ++k;
    if (k == end)
        return true;
    // The window after the event moves on with it.
    const int cursor = std::min(J->GetRightCursor() + k - end, next);
    return Reinsert(J, [&](CBaseEvent& event) {
        event.SetEnd(k);
        event.SetRightCursor(std::max(cursor, k));
    });
}

// Walks to the first local low at or below the level, not merely to the crossing: from the first
// of 10, 8, 6, 7 with level 9 it returns the 6. Without such a low it stops at the limit.
int CAnalysis::FindLevelCrossing(int from, int limit, double level, bool forward) const
{
    int i = std::clamp(from, 0, Trace().Last());
    if (forward) {
        const int last = std::min(limit, Trace().Last());
        while (i < last && (S(i + 1) <= S(i) || S(i) > level))
            ++i;
        return i;
    }
    const int first = std::max(limit, 0);
    while (i > first && (S(i - 1) <= S(i) || S(i) > level))
        --i;
    return i;
}

// Bounds change only while the event is out of the list, so insertion sees the new ones. False
// means that insertion failed and the pointer is now null; if removal is refused, the change is
// skipped and the result is true.
template <typename Change>
bool CAnalysis::Reinsert(CBaseEvent*& event, Change change)
{
    std::unique_ptr<CBaseEvent> taken;
    if (m_List->RemoveEvent(event, taken) != 0)
        return true;
    change(*taken);
    if (m_List->InsertEvent(taken) != 0) {
        event = nullptr;
        return false;
    }
    return true;
}

// A peak found beside the main one: measured, and kept as a sub-event when it reaches the minimum
// reflectance.
bool CAnalysis::AddSubPeak(CBaseEvent& J, int start, int peak, int a, int index)
{
    bool saturated = false;
    const double R = GetReflectance(a, index, peak, saturated, false);
    if (saturated)
        J.AddStatus(StatusSaturated);
    // Written as a negation so that NaN is rejected too.
    if (!(R >= m_MinimumReflectance))
        return false;
    auto sub = J.NewSubEvent();
    sub->SetKind(Reflection);
    sub->SetStart(start);
    sub->SetPeak(peak);
    sub->SetReflectance(R);
    J.AddSubEvent(std::move(sub));
    J.SetType(MultiReflection);
    return true;
}

void CAnalysis::FindSubPeaks(CBaseEvent*& J, int pk, int limit, bool after)
{
    // For an event at sample 0 the limit is 0 as well, so the backward call passes through here
    // and returns once x = pk + 1 is past the limit.
    if (!after && J->GetStart() > 0) {
        FindSubPeaksBefore(J, pk);
        return;
    }
    const int n = N();
    limit = std::min(limit, n - 1);
    const double f = J->GetNoise();
    const double g = 3.0 * f;
    // Least spacing of separate peaks, three quarters of a pulse: 15 samples for a pulse of 20.
    const int h = DuveSignalProcessing::TruncIndex(0.75 * Trace().PulseSamples());
    const int s = J->GetStart();
    const int cl = J->GetLeftCursor();
    auto lastSub = [&] { return J->GetSubEvent(J->GetSubEventCount() - 1); };
    auto isNewPeak = [&](int p, int x, double height) {
        return height > 0.0 && limit - p > h && p - lastSub()->GetPeak() > h &&
               lastSub()->GetReflectance() >= m_MinimumReflectance &&
               S(x) > Trace().GetNoiseFloor(x) + m_SubPeakMargin;
    };
    int reference = pk;
    int x = pk + 1;
    while (x < limit && S(x) > S(limit) + 2.0 * f) {
        x = FindLevelCrossing(reference, limit, S(reference) - 4.0 * f, true);
        // Either condition also makes the loop condition false, so this continue leaves the loop.
        if (x >= limit || std::fabs(S(x) - S(limit)) <= 2.0 * f)
            continue;
        const int p = Trace().FindMaximum(x, limit);
        if (!isNewPeak(p, x, S(p) - g - S(x)))
            break;
        const int st = FindLevelCrossing(p, J->GetSubEvent(0)->GetPeak(), S(pk) - 4.0 * f, false);
        // A peak no higher than the event's start plus the noise is measured from its own foot; a
        // higher one from the level before the event.
        const bool low = S(p) < S(s) + f;
        AddSubPeak(*J, st, p, low ? st : cl, low ? st : s);
        reference = p;
    }
    if (x >= limit)
        return;
    const int p = Trace().FindMaximum(x, limit);
    if (isNewPeak(p, x, S(p) - S(limit) - g)) {
        const int st = std::max(FindLevelCrossing(p, J->GetSubEvent(0)->GetPeak(), S(p) - g, false), x + 1);
        const bool low = S(p) < S(s) + f;
        AddSubPeak(*J, st, p, low ? st : cl, low ? st : s);
        const int end = FindLevelCrossing(p, J->GetEnd(), S(limit) + f, true);
        if (end < limit)
            Reinsert(J, [&](CBaseEvent& event) { event.SetEnd(std::max(end, event.GetStart() + 1)); });
        return;
    }
    // No further peak, but the low at x is still 0.2 dB or more above the event's start: the event
    // ends there, and its right cursor is drawn in to within reach.
    if (S(x) >= S(s) + 0.2) {
        Reinsert(J, [&](CBaseEvent& event) {
            event.SetEnd(x);
            if (event.GetRightCursor() - x > kReflectanceWindowReach)
                event.SetRightCursor(std::min(x + kReflectanceWindowReach, n - 1));
        });
    }
}

// Peaks between the start of the event and its main peak, or where the rise to it really starts.
void CAnalysis::FindSubPeaksBefore(CBaseEvent*& J, int pk)
{
    const double nom = m_NominalSlope;
    const int k = Trace().SamplesPer50ns();
    const double f = J->GetNoise();
    const double g = 3.0 * f;
    const int h = DuveSignalProcessing::TruncIndex(0.75 * Trace().PulseSamples());
    // With a factor of 3, noise of 0.02 dB and 4 samples per 50 ns, an earlier peak must exceed
    // the level by 3 * 1.21 * 0.02 + 0.01 = 0.0826 dB.
    const double b = m_SubPeakFactor * 1.1 * (k >= 4 ? 1.1 : 1.0);
    const double c = k >= 4 ? 0.01 : Trace().PulseWidth() > 275.0 ? 0.0 : 0.02;
    const int d = J->GetStart();
    const int e = J->GetEnd();
    if (pk <= d + 3)
        return;
    const int x = (pk - d <= h || 1.75 * Trace().PulseSamples() >= e - d)
                      ? d
                      : FindLevelCrossing(pk, d, S(pk) - 4.0 * f, false);
    // Level and left cursor move with the start: 10 samples later at a slope of -0.001 dB a sample
    // lowers the level by 0.01 dB.
    auto moveStart = [&](int to) {
        Reinsert(J, [&](CBaseEvent& event) {
            const int shift = to - event.GetStart();
            event.SetLevel(event.GetLevel() + shift * nom);
            event.SetStart(to);
            event.SetLeftCursor(std::max(event.GetLeftCursor() + shift, to - kReflectanceWindowReach));
        });
    };
    if (x - d <= 2) {
        if (x > d)
            moveStart(x);
        return;
    }
    const int p = Trace().FindMaximum(d, x);
    // Nothing before x counts as a peak, so the rise starts at x, unless x already lies 2 dB or
    // more above the event's level.
    if (S(p) <= J->GetLevel() + f * b + c || x - d <= h) {
        if (S(x) - J->GetLevel() < 2.0)
            moveStart(x);
        return;
    }
    const int mainPeak = J->GetSubEvent(J->GetSubEventCount() - 1)->GetPeak();
    const int crossing = FindLevelCrossing(std::max(p, d + h), mainPeak, S(p) - g, true);
    if (crossing - d <= h || mainPeak - p <= h)
        return;
    if (!AddSubPeak(*J, x, p, J->GetLeftCursor(), d))
        return;
    // The new peak comes first: it takes the old start, the main peak starts where it ends.
    CReflectiveBaseEvent* added = J->GetSubEvent(J->GetSubEventCount() - 1);
    CReflectiveBaseEvent* previous = J->GetSubEvent(J->GetSubEventCount() - 2);
    // If the main peak started at 100 and the new one was given 140, they end up as 140 and 100.
    const int start = added->GetStart();
    added->SetStart(previous->GetStart());
    previous->SetStart(start);
}

} // namespace DuveLegacyAnalysis
