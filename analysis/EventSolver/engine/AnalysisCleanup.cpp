// The passes of the legacy run after the detection: echoes, losses measured again, levels,
// cleanup after the fibre end and the user's thresholds.

#include "analysis/EventSolver/engine/Analysis.h"

#include "analysis/EventSolver/engine/EngineMath.h"

#include <algorithm>
#include <cmath>

namespace DuveLegacyAnalysis {

namespace {

// An element already made Echo is no source, so it does not explain a further echo, while a
// PossibleEcho still can.
bool IsEchoSource(const CBaseEvent& e)
{
    const int t = e.GetType();
    return t == Reflection || t == MultiReflection || t == Launch || t == PossibleEcho;
}

bool IsEchoCandidate(const CBaseEvent& e) { return e.GetType() == Reflection || e.GetType() == MultiReflection; }

void MakeEcho(CBaseEvent& e)
{
    e.SetType(Echo);
    e.SetLoss(kNoValue);
}

} // namespace

int CAnalysis::PeakOf(const CBaseEvent& event) const
{
    if (event.GetStart() == event.GetEnd())
        return event.GetEnd();
    return Trace().FindMaximum(event.GetStart(), event.GetEnd());
}

// An echo between A and B lies as far behind B as B lies behind A, so C is expected at pA + x. The
// window runs from 1.5 % of x short of that place to 2 % past it. With peaks at 100 for A and 605
// for B, x is 1010, g is 1094 and h is 1130, so C fits from 1095 to 1129 around the ideal 1110.
bool CAnalysis::IsEchoDistance(const CBaseEvent& A, const CBaseEvent& B, const CBaseEvent& C) const
{
    const double pA = PeakOf(A);
    const double x = 2.0 * (PeakOf(B) - PeakOf(A));
    const double g = std::trunc(pA + 0.985 * x);
    const double h = std::trunc(pA + 1.02 * x);
    const double pC = PeakOf(C);
    return g < pC && pC < h;
}

bool CAnalysis::IsEchoLevel(const CBaseEvent& C, const CBaseEvent& A, const CBaseEvent& B) const
{
    const double PB = S(PeakOf(B));
    // The part of B's peak power that its reflection adds to the level under it. A peak 5 dB above
    // its level gives 1 - 10^-1 = 0.9, and X then takes about 0.23 dB off PB.
    const double share = 1.0 - std::pow(10.0, -0.2 * (PB - B.GetLevel()));
    if (!(share > 0.0))
        return false; // B's peak stands nowhere above its level: no echo to expect from it
    const double X = 5.0 * std::log10(share);
    // The expected echo is B's reflected peak, weakened by the mean of both reflectances and by
    // the fall in level from behind A to B.
    const double E = (A.GetReflectance() + B.GetReflectance()) / 2.0 + X + PB -
                     (A.GetLevel() - A.GetLoss() - B.GetLevel());
    const double W = 5.0 * std::log10(PowerOf(E) + PowerOf(C.GetLevel()));
    // The echo and the local level add as powers. C passes when its peak stands less than 2 dB
    // above that sum; a higher peak needs a reflection of its own.
    return W + 2.0 > S(PeakOf(C));
}

void CAnalysis::ClassifyEchoes()
{
    const double v = NominalAttenuation() / std::max(Trace().SamplesPerKm(), 1);
    const double T = m_EndOfFiberThresholdCopy;
    const int n = m_List->Count();
    for (int a = 0; a < n; ++a) {
        const CBaseEvent& A = *m_List->GetAt(a);
        if (!IsEchoSource(A))
            continue;
        double RA = A.GetReflectance();
        if (A.GetType() == Launch && RA < -12.0)
            RA = -6.0;
        // Works out as -30.77 - RA / 2, so the stronger A reflects, the lower the limit for C. RA
        // = -6 gives about -27.8, and C must then read under about -25.3.
        const double H = 10.0 * std::log10(std::sqrt(7e-7 / std::pow(10.0, 0.1 * RA)));
        const CBaseEvent* An = m_List->GetAt(a + 1);
        for (int b = a + 1; b < n; ++b) {
            const CBaseEvent& B = *m_List->GetAt(b);
            if (!IsEchoSource(B))
                continue;
            for (int c = b + 1; c < n; ++c) {
                CBaseEvent& C = *m_List->GetAt(c);
                // C stops being a candidate once it is relabelled, so the first pair of A and B
                // that fits decides.
                if (!IsEchoCandidate(C) || !IsEchoDistance(A, B, C))
                    continue;
                const CBaseEvent& Pc = *m_List->GetAt(c - 1);
                auto slope = [&](int from, int to) {
                    return from + 2 < to ? Fit(from, to).slope : GetAttenuation(from, to);
                };
                // Q collects the signs that C is no real event: little loss, a neighbouring
                // stretch over 4.5 times as steep as nominal, or a place in the noise. L asks
                // whether A and B could produce it. C is relabelled only when both hold.
                bool Q = C.GetLoss() < 0.75;
                if (std::fabs(slope(C.GetLeftCursor(), C.GetStart())) > 4.5 * std::fabs(v) ||
                    std::fabs(slope(C.GetEnd(), C.GetRightCursor())) > 4.5 * std::fabs(v))
                    Q = true;
                const double N = Trace().GetNoiseFloor(C.GetStart());
                const double LC = C.GetLevel();
                // v is a negative slope per sample, so -attenuation > 2 * v means a fall of less
                // than twice the nominal one. F needs a B whose loss is over the end threshold,
                // such shallow sections after A and before C, and a place in the first 20 km. It
                // forces both Q and L and picks Echo below.
                const bool F = B.GetLoss() > T && An && -An->GetAttenuation() > 2 * v &&
                               -Pc.GetAttenuation() > 2 * v && C.GetStart() < 20 * Trace().SamplesPerKm();
                if (N > LC || F || (LC < N + 3.0 && C.GetNoise() > C.GetLoss()))
                    Q = true;
                bool L = false;
                // A clipped peak has no true height for IsEchoLevel to work from, so a saturated A
                // or B is judged by reflectances alone.
                if (A.HasStatus(StatusSaturated) || B.HasStatus(StatusSaturated)) {
                    const double RC = C.GetReflectance();
                    L = RC < RA + 2.5 && RC < H + 2.5 && RC <= -14.0;
                } else {
                    L = IsEchoLevel(C, A, B);
                }
                L = L || F;
                if (!Q || !L)
                    continue;
                // C is settled as an echo when it is lost in the noise, or when the section before
                // it rises or falls over five times as fast as nominal.
                if (C.GetNoise() + N >= LC || -Pc.GetAttenuation() < 5 * v || Pc.GetAttenuation() < 0.0 || F)
                    MakeEcho(C);
                else
                    C.SetType(PossibleEcho);
            }
        }
    }
}

// Measured again over the whole of its sections, a splice found on a stretch of noise that
// mimicked a step reads what the noise there explains: pass 1's own test then drops it.
bool CAnalysis::IsNoiseSplice(const CBaseEvent& splice) const
{
    const int B = splice.GetLeftCursor();
    const int K = splice.GetStart();
    const int D = splice.GetEnd();
    const int R = splice.GetRightCursor();
    // An empty section or step leaves nothing to measure on one side, so the splice is kept.
    if (!(B < K && K < D && D < R))
        return false;
    const SSpliceLossResult m = MeasureSpliceLoss(B, K, D, R);
    const double thr = ThresholdNear(K - B, K);
    const bool forced = IsForcedByShape(K, D, R, B, m) && std::fabs(m.loss) < m.uncertainty * thr;
    return IsNoiseStep(K, D, m, thr, false, forced);
}

void CAnalysis::RefineLosses()
{
    const double threshold = std::max(m_SpliceThreshold, m_MinimumSpliceLoss);
    // Each repeat has removed one element from a finite list, so the loop ends.
    while (RefineLossesScan(threshold)) {
    }
    AdjustReflectionStarts();
}

// One scan of the loss refinement; true when it removed a splice and the scan must start again.
// A splice the list will not give up (the fibre end of a long list) stays and the scan goes on:
// starting again would find it again, for ever.
bool CAnalysis::RefineLossesScan(double threshold)
{
    for (int i = 0; i < m_List->Count() - 1; ++i) {
        CBaseEvent* E = m_List->GetAt(i);
        const int type = E->GetType();
        if (!(E->IsSplice() || type == Reflection || type == MultiReflection || type == PossibleEcho))
            continue;
        const double L = GetSpliceLoss(E->GetLeftCursor(), E->GetStart(), E->GetEnd(), E->GetRightCursor());
        if (E->IsSplice() && (std::fabs(L) < threshold || IsNoiseSplice(*E))) {
            if (m_List->RemoveAndDelete(E) == 0)
                return true;
            continue;
        }
        if (E->GetStart() != 0) {
            auto remeasure = [L](CBaseEvent& event) {
                event.SetLoss(L);
                if (event.GetType() == NegativeLossSplice && L > 0.0)
                    event.SetType(PositiveLossSplice);
                else if (event.GetType() == PositiveLossSplice && L < 0.0)
                    event.SetType(NegativeLossSplice);
            };
            std::unique_ptr<CBaseEvent> taken;
            // The event is taken out, changed and inserted again, so the list places it with its
            // new loss. When the list does not release it, it is changed where it stands.
            if (m_List->RemoveEvent(E, taken) == 0) {
                remeasure(*taken);
                E = taken.get();
                if (m_List->InsertEvent(taken) != 0)
                    continue;
            } else {
                remeasure(*E);
            }
        }
        if (E->HasStatus(StatusEndOfFiber))
            E->SetLoss(kNoValue);
    }
    return false;
}

// A single reflection starts where the trace first rises above its level by half its noise.
void CAnalysis::AdjustReflectionStarts()
{
    for (int i = 1; i < m_List->Count() - 1; ++i) {
        CBaseEvent* E = m_List->GetAt(i);
        if (!E->IsReflective() || E->GetType() == MultiReflection)
            continue;
        const double level = E->GetLevel() + 0.5 * E->GetNoise();
        const int s = E->GetStart();
        // Only the first half of the reflection is searched: from 100 to 120 the search stops at
        // 110. A first rise at 104 moves the start to 103, the last sample not above the level. A
        // rise at 100 or 101 would not move the start forward, so it is passed over.
        const int limit = s + (E->GetEnd() - s) / 2;
        int j = s;
        while (j < limit && !(S(j) > level))
            ++j;
        if (j >= limit || j == s || j == s + 1)
            continue;
        std::unique_ptr<CBaseEvent> taken;
        if (m_List->RemoveEvent(E, taken) != 0)
            continue;
        taken->SetStart(j - 1);
        m_List->InsertEvent(taken);
    }
}

void CAnalysis::SetSectionLevels()
{
    for (int i = 0; i < m_List->Count() - 1; ++i) {
        CBaseEvent* E = m_List->GetAt(i);
        if (!(E->GetLevel() > 0.0)) {
            if (i > 0) {
                E->SetLevel(S(E->GetStart()));
            } else {
                const double launch = GetLaunchLevel();
                // Without a launch level, the sample at the element's end is carried back to index
                // 0 along the nominal slope: 30 dB at index 50 with a slope of -0.001 gives 30.05.
                E->SetLevel(launch > 0.0 ? launch : S(E->GetEnd()) - E->GetEnd() * m_NominalSlope);
            }
        }
        if (E->IsSection() && i > 0) {
            const CBaseEvent* P = m_List->GetAt(i - 1);
            // The loop runs forwards, so the element before already has its level. A level of 30
            // with a loss of 0.5 starts the section at 29.5; without a loss, the trace at that
            // element's end is read instead.
            E->SetLevel(P->GetLoss() == kNoValue ? S(P->GetEnd()) : P->GetLevel() - P->GetLoss());
        }
    }
}

void CAnalysis::CleanupAfterEnd()
{
    const CBaseEvent* Z = m_List->FindEndEvent();
    if (!Z)
        return;
    // Z stays valid during the loop, as only elements behind it are removed.
    for (int i = m_List->IndexOf(Z) + 1; i < m_List->Count() - 1; ++i) {
        CBaseEvent* E = m_List->GetAt(i);
        if (E->IsSplice()) {
            if (m_List->RemoveAndDelete(E) == 0)
                --i;
        } else if (E->GetType() == PossibleEcho) {
            E->SetType(Echo);
        } else if (IsEchoCandidate(*E)) {
            CheckEchoAfterEnd(*E);
        }
    }
}

// Needs an end event in the list, which CleanupAfterEnd has checked. A fitting distance to a pair
// up to and including the end is enough here, without the level test of ClassifyEchoes. The noise
// and the section before C only choose between Echo and PossibleEcho.
void CAnalysis::CheckEchoAfterEnd(CBaseEvent& C)
{
    const int z = m_List->IndexOf(m_List->FindEndEvent());
    const double v = NominalAttenuation() / std::max(Trace().SamplesPerKm(), 1);
    for (int a = 0; a < z; ++a) {
        const CBaseEvent& A = *m_List->GetAt(a);
        if (!IsEchoSource(A))
            continue;
        for (int b = a + 1; b <= z; ++b) {
            const CBaseEvent& B = *m_List->GetAt(b);
            if (!IsEchoSource(B) || !IsEchoCandidate(C) || !IsEchoDistance(A, B, C))
                continue;
            const double N = Trace().GetNoiseFloor(C.GetStart());
            if (C.GetNoise() + N >= C.GetLevel()) {
                MakeEcho(C);
                continue;
            }
            // The section before the echo tells, as for the echoes before the end.
            const CBaseEvent* section = m_List->GetAt(m_List->IndexOf(&C) - 1);
            SetEchoFromSection(C, B, m_List->GetAt(a + 1), section, v);
        }
    }
}

void CAnalysis::SetEchoFromSection(CBaseEvent& C, const CBaseEvent& B, const CBaseEvent* An, const CBaseEvent* S,
    double v)
{
    const double attenuation = S ? S->GetAttenuation() : kNoValue;
    const bool F = B.GetLoss() > m_EndOfFiberThresholdCopy && An && -An->GetAttenuation() > 2 * v &&
                   -attenuation > 2 * v && C.GetStart() < 20 * Trace().SamplesPerKm();
    if (-attenuation < 5 * v || attenuation < 0.0 || F)
        MakeEcho(C);
    else
        C.SetType(PossibleEcho);
}

void CAnalysis::ApplyThresholds()
{
    if (!Trace().HasSamples() || !m_List)
        return;
    if (m_List->Count() >= 6) {
        for (int i = 2; i < m_List->Count(); ++i) {
            CBaseEvent* E = m_List->GetAt(i);
            if (!E->IsReflective())
                continue;
            // A clipped peak reads less than it reflects: it stays a reflection, marked saturated.
            if (E->GetReflectance() < m_ReflectanceThreshold && !E->HasStatus(StatusSaturated)) {
                E->SetReflectance(kNoReflectance);
                E->ClearStatus(StatusSaturated);
                // A loss of exactly zero makes a positive splice. RefineLosses, called last, then
                // holds the new splice to the splice threshold and may drop it.
                E->SetType(E->GetLoss() >= 0.0 ? PositiveLossSplice : NegativeLossSplice);
                continue;
            }
            if (E->GetType() != MultiReflection)
                continue;
            for (int j = 0; j < E->GetSubEventCount(); ++j) {
                if (!(E->GetSubEvent(j)->GetReflectance() < m_ReflectanceThreshold))
                    continue;
                // The group must go on starting where it did, so the second peak takes over the
                // start of the first before that one is removed.
                if (j == 0 && E->GetSubEventCount() > 1)
                    E->GetSubEvent(1)->SetStart(E->GetSubEvent(0)->GetStart());
                E->RemoveSubEvent(j--);
            }
            if (E->GetSubEventCount() == 1)
                E->SetType(Reflection);
        }
    }
    for (int i = 1; m_List->Count() >= 2 && i < m_List->Count(); ++i) {
        CBaseEvent* E = m_List->GetAt(i);
        if (E->IsSection() && E->GetLoss() < 0.0) {
            E->SetLoss(kNoValue);
            E->SetAttenuation(kNoValue);
        }
    }
    RefineLosses();
}

} // namespace DuveLegacyAnalysis
