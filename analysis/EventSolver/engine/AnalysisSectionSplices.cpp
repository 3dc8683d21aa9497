// Pass 4 of the legacy run: a finer search for splices at both ends of the sections left between
// the events, and the confirmation or removal of every splice found that way.

#include "analysis/EventSolver/engine/Analysis.h"

#include "analysis/EventSolver/engine/EngineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace DuveLegacyAnalysis {

namespace {

constexpr int kSearchCursorReach = 500;
constexpr int kConfirmationReach = 196; // samples around a splice its confirmation fits over

} // namespace

void CAnalysis::SearchSectionSplices()
{
    const int m = std::max(3, Trace().SamplesPer50ns());
    m_SearchRegions.clear();
    bool firstSection = true;
    for (int k = 0; k < m_List->Count(); ++k) {
        const CBaseEvent* element = m_List->GetAt(k);
        if (element->GetType() == EndOfAnalysis || element->GetEnd() > m_EndOfAnalysis)
            break;
        if (!element->IsSection())
            continue;
        const bool first = std::exchange(firstSection, false);
        const CBaseEvent* previous = m_List->GetAt(k - 1);
        const CBaseEvent* next = m_List->GetAt(k + 1);
        const int e = element->GetEnd();
        const int p = previous ? previous->GetEnd() : 0;
        int bw = 128;
        int aw = 0;
        double thr = 1.0;
        DetectionWindows(p, 500, bw, aw, thr);
        if (aw + 2 * m >= e - p)
            continue;
        auto addRegion = [&](int from, int to) {
            auto region = m_List->NewEvent();
            region->SetStart(std::max(from, 0));
            region->SetEnd(std::min(to, Trace().Last()));
            m_SearchRegions.push_back(std::move(region));
        };
        if (e - p <= 2 * (m + bw + aw)) {
            addRegion(p, e);
            continue;
        }
        const bool afterWeakSplice = previous && previous->IsSplice() && std::fabs(previous->GetLoss()) <= m_MinimumSpliceLoss;
        if (!first && !afterWeakSplice)
            addRegion(p, p + 2 * m + 2 * bw + aw);
        if (!(next && next->IsSplice() && std::fabs(next->GetLoss()) <= 3 * m_MinimumSpliceLoss))
            addRegion(e - 2 * m - 2 * bw - aw, e);
    }
    for (const auto& region : m_SearchRegions)
        SearchRegion(region->GetStart(), region->GetEnd(), AfterWindowSamples(region->GetStart()));
    ConfirmSectionSplices();
    m_SearchRegions.clear();
    m_SectionSplices.clear();
}

void CAnalysis::SearchRegion(int a, int b, int c)
{
    while (a <= m_EndOfAnalysis && a + c + 6 <= b) {
        const int d = FindSplit(a, b, c);
        if (d <= a)
            return;
        if (a + c + 6 < d)
            SearchRegion(a, d, c);
        a = d + c;
        if (d + 2 * c + 6 > b)
            return;
    }
}

int CAnalysis::FindSplit(int a, int b, int c)
{
    double loss = 0.0;
    int s = BestSplit(a, b, c, loss);
    const int r = SlopeClass(s, s + c);
    if ((r == 1 && loss < 0.0) || (r == -1 && loss > 0.0))
        return a;
    if (r == 0)
        s = a;
    if (s <= a)
        return s;
    auto splice = m_List->NewEvent();
    splice->SetStatus(StatusUnconfirmedSplice);
    splice->SetType(loss > 0.0 ? PositiveLossSplice : NegativeLossSplice);
    splice->SetLoss(loss);
    splice->SetLeftCursor(s - a > kSearchCursorReach ? std::max(s - kSearchCursorReach, 0) : a);
    splice->SetStart(s);
    splice->SetEnd(std::min(s + c, Trace().Last()));
    splice->SetRightCursor(s + c + kSearchCursorReach < b ? std::min(s + c + kSearchCursorReach, Trace().Last()) : b);
    auto copy = splice->Clone();
    if (m_List->InsertEvent(splice) == 0)
        m_SectionSplices.push_back(std::move(copy));
    return s;
}

int CAnalysis::BestSplit(int a, int b, int c, double& loss) const
{
    const int k = Trace().SamplesPer50ns();
    const int w = k >= 4 ? k : 3;
    if (!(c + 2 * w < b - a + 1 && w < b - a - w - c + 1))
        return a;
    const double nom = m_NominalSlope;
    double bestPooled = std::numeric_limits<double>::infinity();
    int kept = a;
    double keptLoss = 0.0;
    int largest = a;
    double largestLoss = -1.0;
    double previousPooled = std::numeric_limits<double>::infinity();
    for (int x = a + w; x <= b - w - c;) {
        const SSpliceLossResult m = MeasureSpliceLoss(a, x, x + c, b);
        const bool acceptable = (m.slopeBefore >= 20 * nom || m.loss >= 0.5) && m.slopeBefore <= -10 * nom &&
                                20 * nom <= m.slopeAfter && m.slopeAfter <= -10 * nom;
        if (acceptable && m.pooledResiduals < bestPooled) {
            bestPooled = m.pooledResiduals;
            kept = x;
            keptLoss = m.loss;
        }
        if (acceptable && std::fabs(m.loss) > largestLoss) {
            largestLoss = std::fabs(m.loss);
            largest = x;
        }
        // A position that fits no better than the one before it lets the next two go untested.
        x += (!acceptable || m.pooledResiduals >= previousPooled) ? 3 : 1;
        previousPooled = m.pooledResiduals;
    }
    auto nearBound = [&](int x) { return x - a <= 2 || b - x <= 2; };
    if (nearBound(kept) || nearBound(largest) || !(std::fabs(keptLoss) > Calibration().GetMinimumLoss()))
        return a;
    loss = keptLoss;
    return kept;
}

void CAnalysis::ConfirmSectionSplices()
{
    for (int k = 0; k < m_List->Count(); ++k) {
        CBaseEvent* element = m_List->GetAt(k);
        if (!element->IsSplice() || !element->HasStatus(StatusUnconfirmedSplice))
            continue;
        ConfirmSectionSplice(element);
        k = -1; // the list changed around the splice: look again from the start
    }
}

void CAnalysis::ConfirmSectionSplice(CBaseEvent* splice)
{
    int lc = splice->GetLeftCursor();
    int rc = splice->GetRightCursor();
    for (const auto& copy : m_SectionSplices)
        if (copy->GetStart() == splice->GetStart() && copy->GetEnd() == splice->GetEnd()) {
            lc = copy->GetLeftCursor();
            rc = copy->GetRightCursor();
            break;
        }
    lc = std::max(lc, splice->GetStart() - kConfirmationReach);
    rc = std::min(rc, splice->GetEnd() + kConfirmationReach);
    const double startLevel = S(splice->GetStart());
    int K = splice->GetStart();
    int D = splice->GetEnd();
    const SSpliceLossResult m = RefineBoundaries(lc, K, D, rc, splice->GetLoss() > 0.0, K, D, false, 0);
    const int r = SlopeClass(K, D);
    double loss = m.loss;
    if (r == 0 || (r == 1 && loss < 0.0) || (r == -1 && loss > 0.0))
        loss = 0.0;
    const bool positive = r == 1 && loss > 0.0;
    // A splice found by searching a section must stand above the noise it sits in.
    const double u = UncertaintyFactor(m.noiseUncertainty, m.slopeBefore, m.slopeAfter, m_NominalSlope, positive);
    bool valid = false;
    double thr = 0.0;
    Calibration().GetThresholdAt(ClassAt(splice->GetStart()), Trace().PulseWidthNs(),
        std::min(K - lc + 1, rc - D + 1), Trace().SamplesPer50ns(), Trace().WavelengthNm(), valid, thr);
    thr = std::min(thr, 4.0);
    if (thr == 4.0)
        thr = std::fabs(loss) >= 0.1 ? 0.8 : std::fabs(loss) >= 0.05 ? 1.4 : thr;

    std::unique_ptr<CBaseEvent> taken;
    if (m_List->RemoveEvent(splice, taken) != 0) {
        splice->ClearStatus(StatusUnconfirmedSplice); // kept as it is: the list holds it
        return;
    }
    // As a step found in the first pass, it must stand out of the trace's wander.
    int before = 128;
    int after = 0;
    double detection = 1.0;
    DetectionWindows(K, 500, before, after, detection);
    if (!StandsOutOfTheWander(K, D, before, loss))
        return;
    if (valid) {
        if (std::fabs(loss) < u * thr)
            return;
        taken->SetType(loss > kEpsilon ? PositiveLossSplice : NegativeLossSplice);
        taken->SetLevel(m.levelAtStart);
        taken->SetLoss(loss);
    } else {
        const double d = S(K) - S(D);
        const double deviation = std::fabs(d - (D - K) * m_NominalSlope);
        if (1.7 * u >= loss || loss <= 0.1 || deviation <= u || deviation <= 0.13)
            return;
        taken->SetType(d > 0.0 ? PositiveLossSplice : NegativeLossSplice);
        taken->SetLevel(startLevel);
        taken->SetLoss(d);
    }
    taken->ClearStatus(StatusUnconfirmedSplice);
    taken->SetStart(K);
    taken->SetEnd(D);
    m_List->InsertEvent(taken);
}

} // namespace DuveLegacyAnalysis
