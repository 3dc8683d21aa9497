/*
 * Merges the event tables of two traces taken from opposite ends of a fibre. ComputeBidirEvents
 * drives it: compareAcquisitions refuses traces whose settings do not fit together, rebase copies
 * both spans onto one axis with the B side mirrored, align gives unpaired events a counterpart in
 * the other list, and merge averages the items that share an index. The two Side objects carry
 * parameters, samples and working lists from step to step, so they must be filled first,
 * parameters before samples. FindMatchingEvent stands apart and searches a finished table.
 */
#include "files/TraceTranscoder/FileModel/BidirectionnalAnalysis.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/SampleFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace transcoder {

namespace {

// Status bit of an event that makeCounterpart placed on a trace where none was found. It usually
// makes the two statuses of a pair unequal, so merge stores kStatusSidesDiffer, unless the source
// event already had the bit.
constexpr std::uint32_t kCounterpartMade = 0x80;

using U = std::uint32_t;

// Comparisons through this cast treat a negative position as a huge one: u(-1) is 4294967295, so a
// lower bound that falls below 0 is not met by ordinary positions.
U u(std::int64_t value)
{
    return static_cast<U>(value);
}

struct Line {
    double slope = 0.0;
    double intercept = 0.0; // at x = 0

    double at(double x) const { return intercept + slope * x; }
};

// Least squares over (x, samples[x]) for x = first .. last, in stored units.
Line fitLine(std::span<const std::uint16_t> samples, std::int64_t first, std::int64_t last)
{
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    double n = 0.0;
    for (auto x = first; x <= last; ++x) {
        const double y = SampleDb(samples, x) * kStoredPerDb;
        sx += static_cast<double>(x);
        sy += y;
        sxx += static_cast<double>(x) * static_cast<double>(x);
        sxy += static_cast<double>(x) * y;
        n += 1.0;
    }
    Line line;
    const double denominator = n * sxx - sx * sx;
    // One point, or none, makes the denominator 0: for a single x it is x * x - x * x. The result
    // is then the flat line at 0 instead of a division by zero.
    if (n < 2.0 || denominator == 0.0)
        return line;
    line.slope = (n * sxy - sx * sy) / denominator;
    line.intercept = (sy - line.slope * sx) / n;
    return line;
}

// Pearson coefficient of two series, from -1 to 1. y must be at least as long as x. A constant
// series has no deviation and gives 0, so it cannot pass for a good fit.
double correlation(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double>(x.size());
    if (n < 2.0)
        return 0.0;
    double mx = 0.0, my = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= n;
    my /= n;
    double cxy = 0.0, cxx = 0.0, cyy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        cxy += (x[i] - mx) * (y[i] - my);
        cxx += (x[i] - mx) * (x[i] - mx);
        cyy += (y[i] - my) * (y[i] - my);
    }
    const double deviations = std::sqrt(cxx / (n - 1.0)) * std::sqrt(cyy / (n - 1.0));
    return deviations == 0.0 ? 0.0 : (cxy / (n - 1.0)) / deviations;
}

// The order of the tests is the priority, and a and b are not interchangeable: 8 on A gives 8,
// while 8 on B with another type on A gives 5 if A is 5 and otherwise 4.
int mergedType(int a, int b, double meanLoss)
{
    if (a == 8)
        return 8;
    if (a == 5 || b == 5)
        return 5;
    if (b == 8 || a == 4 || b == 4)
        return 4;
    // One direction shows a rise and the other a drop, so the sign of the mean decides: losses of
    // 0.3 and -0.1 average 0.1 and give 2.
    if ((a == 1 && b == 2) || (a == 2 && b == 1))
        return meanLoss >= 0.0 ? 2 : 1;
    if (a == 2 && b == 2)
        return 2;
    if (a == 1 || b == 1)
        return 1;
    if (a == 2 || b == 2)
        return 2;
    if (a == 6 || a == 9)
        return 6;
    if (a == 10 || b == 10)
        return 10;
    return 0;
}

// Overlap of event e (a1, b1) and x (a2, b2) within v, on unsigned values as the analysis
// compares them.
bool overlapTest(const CBaseEvent& e, const CBaseEvent& x, std::int64_t v, bool fromAB)
{
    if (x.IsSection())
        return false;
    const std::int64_t a1 = e.GetCursorA(), b1 = e.GetCursorB(), a2 = x.GetCursorA(), b2 = x.GetCursorB();
    if (fromAB) {
        // 2 * a - b mirrors cursor B about cursor A: 100 and 110 give 90. An event extends to
        // opposite sides of its cursor A in the two directions, so both its own extent and the
        // mirrored one are tried.
        const std::int64_t m1 = 2 * a1 - b1, m2 = 2 * a2 - b2;
        return (u(a2) >= u(m1 - v) && u(a1 + v) >= u(a2)) || (u(b2) >= u(m1 - v) && u(a1 + v) >= u(b2))
            || (u(a2 + v) >= u(a1) && u(a1) >= u(b2 - v)) || (u(a1 + v) >= u(a2) && u(m2 + v) >= u(a1))
            || (u(b1 + v) >= u(a2) && u(m2 + v) >= u(b1)) || (u(a2) >= u(a1 - v) && u(b1) >= u(m2 - v));
    }
    // For an event of the B list cursor B lies before cursor A, so the mirrored point falls after
    // it: 100 and 90 give 110. The margin v is already included in m1 here.
    const std::int64_t m1 = 2 * a1 - b1 + v, m2 = 2 * a2 - b2;
    return (u(m1) >= u(a2) && u(a2) >= u(a1 - v)) || (u(m1) >= u(b2) && u(b2) >= u(a1 - v))
        || (u(a1) >= u(a2 - v) && u(b2 + v) >= u(a1)) || (u(a2) >= u(a1 - v) && u(a1) >= u(m2 - v))
        || (u(a2) >= u(b1 - v) && u(b1) >= u(m2 - v)) || (u(a1 + v) >= u(a2) && u(m2 + v) >= u(b1));
}

// The next item after `from` that is not a section, or -1.
int nextEvent(const std::vector<std::unique_ptr<CBaseEvent>>& list, int from)
{
    for (int k = from + 1; k < static_cast<int>(list.size()); ++k)
        if (!list[static_cast<std::size_t>(k)]->IsSection())
            return k;
    return -1;
}

// Whether a later event of the list than `after` lies within v of `at` and closer than `distance`.
bool closerLater(const std::vector<std::unique_ptr<CBaseEvent>>& list, int after, std::int64_t at, std::int64_t v,
    std::int64_t distance)
{
    for (int k = nextEvent(list, after); k >= 0; k = nextEvent(list, k)) {
        const auto d = std::llabs(list[static_cast<std::size_t>(k)]->GetCursorA() - at);
        if (d <= v && d < distance)
            return true;
    }
    return false;
}

} // namespace

// The table is borrowed and is read again by rebase and align, so it must outlive the computation;
// the output is owned by the side.
void CBidirectionnalAnalysis::setEvents(Side& side, const COTDRListMng* table, std::unique_ptr<COTDRListMng> output)
{
    side.table = table;
    side.output = std::move(output);
    m_Prepared = false;
}

void CBidirectionnalAnalysis::setParameters(Side& side, const COTDRTrace& parameters)
{
    side.parameters = parameters;
    // The first direction to supply parameters sets the window; the second leaves it alone unless
    // it came out as 0.
    if (m_Window == 0)
        m_Window = PulseWindow(parameters.PulseWidth(), parameters.SamplingPeriod(), 20);
    m_Prepared = false;
}

void CBidirectionnalAnalysis::setSamples(Side& side, std::span<const std::uint16_t> samples)
{
    // Keeps no more samples than the parameters announce and treats a negative count as 0, which
    // is why the parameters have to be set first.
    const auto count = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(std::max(side.parameters.SampleCount(), 0)));
    side.samples.assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count));
    m_Prepared = false;
}

void CBidirectionnalAnalysis::SetSpans(int startAB, int endAB, int startBA, int endBA)
{
    m_AB.spanStartEvent = startAB;
    m_AB.spanEndEvent = endAB;
    m_BA.spanStartEvent = startBA;
    m_BA.spanEndEvent = endBA;
}

// Returns the code of the first setting that does not fit, or 0. Apart from the pulse widths the
// settings must be exactly equal, since the later steps compare sample positions of the two traces
// directly.
std::uint32_t CBidirectionnalAnalysis::compareAcquisitions() const
{
    const auto& a = m_AB.parameters;
    const auto& b = m_BA.parameters;
    if (a.DistanceRange() != b.DistanceRange())
        return 61699;
    const double ratio = static_cast<double>(a.PulseWidth()) / b.PulseWidth();
    // Widths of 100 and 400 pass with 0.25, while 100 and 500 fail with 0.2. The condition is
    // negated as a whole so that the NaN of two zero widths is refused too.
    if (!(ratio >= 0.25 && ratio <= 4.0))
        return 61700;
    if (a.Wavelength() != b.Wavelength())
        return 61701;
    if (a.SamplingPeriod() != b.SamplingPeriod())
        return 61702;
    if (a.Offset() != b.Offset())
        return 61703;
    return 0;
}

// Copies both spans onto an axis whose zero is A's span start, which is also where B's span end
// falls. The tables themselves are not changed. With g = 200, an A event at 1400 moves to 1200;
// with J = 5000, a B event with cursors 1200 and 1210 becomes 3800 and 3790.
std::uint32_t CBidirectionnalAnalysis::rebase()
{
    m_AB.work.clear();
    m_BA.work.clear();
    if (!m_AB.table || !m_BA.table)
        return 61953;
    const auto* startAB = m_AB.table->GetAt(m_AB.spanStartEvent);
    const auto g = startAB ? startAB->GetCursorA() : 0;
    for (int i = m_AB.spanStartEvent; i <= m_AB.spanEndEvent && i < m_AB.table->Count(); ++i) {
        auto copy = m_AB.table->GetAt(i)->Clone();
        copy->SetCursorA(copy->GetCursorA() - g);
        copy->SetCursorB(copy->GetCursorB() - g);
        if (!copy->IsSection()) {
            copy->SetSubCursorA(copy->GetSubCursorA() > g ? copy->GetSubCursorA() - g : 0);
            // Uses the cursor B already shifted above, so the cursors must be set first. With g =
            // 200, a cursor B of 210 has become 10, and a sub cursor B of 0 becomes 11.
            copy->SetSubCursorB(copy->GetSubCursorB() > g ? copy->GetSubCursorB() - g : copy->GetCursorB() + 1);
        }
        m_AB.work.push_back(std::move(copy));
    }
    const auto* endBA = m_BA.table->GetAt(m_BA.spanEndEvent);
    const auto J = endBA ? endBA->GetCursorA() : 0;
    m_Mirror = J;
    // Runs from the span end backwards because mirroring reverses the order; the copies then come
    // out from low to high positions.
    for (int i = std::min(m_BA.spanEndEvent, m_BA.table->Count() - 1); i >= m_BA.spanStartEvent && i >= 0; --i) {
        auto copy = m_BA.table->GetAt(i)->Clone();
        // A sub cursor B that does not lie after sub cursor A is taken as unset and put just
        // behind cursor B, before the mirroring turns the order round.
        if (!copy->IsSection() && copy->GetSubCursorB() <= copy->GetSubCursorA())
            copy->SetSubCursorB(copy->GetCursorB() + 1);
        const auto b = copy->GetCursorB();
        copy->SetCursorA(J - copy->GetCursorA());
        // Limited to 0 because the end event reaches past J: with J = 5000 and a cursor B of 5010
        // the difference would be -10.
        copy->SetCursorB(b < J ? J - b : 0);
        if (!copy->IsSection()) {
            copy->SetSubCursorA(J - copy->GetSubCursorA());
            copy->SetSubCursorB(copy->GetSubCursorB() < J ? J - copy->GetSubCursorB() : 0);
        }
        m_BA.work.push_back(std::move(copy));
    }
    // Each side needs at least three items; the two codes tell which side is too short.
    if (m_AB.work.size() < 3)
        return 61953;
    if (m_BA.work.size() < 3)
        return 61954;
    m_Prepared = true;
    return 0;
}

// Returns the index in `other` of the item that pairs with event p, or -1 if one has to be made. q
// is the last item already paired: the search starts behind it, so pairs do not cross.
int CBidirectionnalAnalysis::counterpartOf(Side& own, int p, Side& other, int q, std::int64_t v, bool fromAB) const
{
    auto& mine = own.work;
    auto& theirs = other.work;
    const auto& e = *mine[static_cast<std::size_t>(p)];
    // On the B walk the other list is A's, where cursor B lies after cursor A. If the last paired
    // item reaches past this event, it is cut back to end one sample before it.
    if (!fromAB && q >= 0 && theirs[static_cast<std::size_t>(q)]->GetCursorB() > e.GetCursorA())
        theirs[static_cast<std::size_t>(q)]->SetCursorB(e.GetCursorA() - 1);
    // The next event of the own list may be the better partner for a candidate. If only sections
    // follow, the last item takes its place.
    int n = nextEvent(mine, p);
    if (n < 0 && p + 1 < static_cast<int>(mine.size()))
        n = static_cast<int>(mine.size()) - 1;
    const std::int64_t at = e.GetCursorA();
    int found = -1;
    for (int k = q + 1; k < static_cast<int>(theirs.size()); ++k) {
        const auto& x = *theirs[static_cast<std::size_t>(k)];
        if (x.IsSection())
            continue;
        // A candidate gives way to a later one that is strictly nearer and within the window; at
        // equal distance the earlier one stays.
        if (closerLater(theirs, k, at, v, std::llabs(x.GetCursorA() - at)))
            continue;
        // This also accepts a candidate far behind the event, since only the lower side is
        // bounded. The distance tests below settle whether it really pairs.
        if (u(x.GetCursorA() + v) >= u(at) || overlapTest(e, x, v, fromAB)) {
            found = k;
            break;
        }
    }
    if (found < 0)
        return -1;
    const auto& x = *theirs[static_cast<std::size_t>(found)];
    const std::int64_t delta = x.GetCursorA() - at;
    if (delta >= -v && delta <= 0) {
        const int next = nextEvent(theirs, found);
        if (next >= 0 && std::llabs(theirs[static_cast<std::size_t>(next)]->GetCursorA() - at) < std::llabs(delta))
            return next;
        return found;
    }
    if (delta > 0 && delta <= v) {
        // The candidate is left to the next own event if that one is nearer: with v = 10, the
        // event at 100, the candidate at 108 and the next event at 110, the distances are 8 and 2,
        // so the result is -1.
        if (n >= 0 && std::llabs(mine[static_cast<std::size_t>(n)]->GetCursorA() - x.GetCursorA()) < delta)
            return -1;
        return found;
    }
    // Outside the window only an overlap of the extents can pair the two, and not when a later own
    // event lies nearer to the candidate.
    if (closerLater(mine, p, x.GetCursorA(), v, std::llabs(delta)))
        return -1;
    return overlapTest(e, x, v, fromAB) ? found : -1;
}

std::unique_ptr<CBaseEvent> CBidirectionnalAnalysis::makeCounterpart(const CBaseEvent& event, Side& target, bool targetIsBA) const
{
    auto copy = event.Clone();
    // Nothing was detected at this place, so the source's reflectance and loss must not be carried
    // over. On the A side, place measures a loss afterwards; on the B side it stays 0.
    copy->SetReflectance(kNoReflectance);
    copy->SetLoss(0.0);
    auto& list = target.work;
    const std::int64_t sA0 = copy->GetSubCursorA(), q0 = copy->GetCursorA(), b0 = copy->GetCursorB(),
                       sB0 = copy->GetSubCursorB();
    const std::int64_t w = m_Window;
    const int count = static_cast<int>(list.size());
    const auto item = [&](int k) -> CBaseEvent& { return *list[static_cast<std::size_t>(k)]; };
    CBaseEvent* last = count > 0 ? &item(count - 1) : nullptr;
    int i = 0;
    int l = -1;
    if (targetIsBA) {
        // With cursor A at 1000, cursor B at 1010 and sub cursors at 980 and 1030, the mirrored
        // values are f = 990 for cursor B, g = 970 for sub cursor B and h = 1020 for sub cursor A.
        std::int64_t f = std::max<std::int64_t>(0, 2 * q0 - b0), g = std::max<std::int64_t>(0, 2 * q0 - sB0), h = 2 * q0 - sA0;
        // Looks for the left neighbour: the last event in the list whose extent, counted as at
        // least the window, ends before q0. Item 0 serves if there is none.
        for (int k = count - 1; k >= 0; --k) {
            const auto& x = item(k);
            const std::int64_t t = x.GetCursorB() + w < x.GetCursorA() ? x.GetCursorA() : x.GetCursorB() + w;
            if (!x.IsSection() && t < q0) {
                i = k;
                break;
            }
        }
        // Looks for the right neighbour: the first event behind q0, or else the last item, but not
        // one in front of the left neighbour.
        for (int k = 0; k < count && l < 0; ++k)
            if (!item(k).IsSection() && item(k).GetCursorA() > q0)
                l = k;
        l = l < 0 ? count - 1 : std::max(l, i);
        if (count > 0) {
            CBaseEvent* left = &item(i);
            // walk appends new items at the end, out of order, so the last item can be nearer on
            // the left than the one found by the scan.
            if (last && left->GetCursorA() < last->GetCursorA() && last->GetCursorA() < q0)
                left = last;
            const std::int64_t m = left->GetCursorA();
            std::int64_t o = left->GetSubCursorA();
            // The left neighbour's range runs into the new one. It is held below f, and g falls
            // back to the neighbour's cursor, at most 500 samples from f: with f = 990, a
            // neighbour at 900 gives g = 900 and one at 300 gives g = 490.
            if (o >= g) {
                if (o >= f)
                    o = f - 1;
                g = f - m > 500 ? f - 500 : m;
            }
            // An event at the very start would get -1, which is no sample.
            item(i).SetSubCursorA(static_cast<std::int32_t>(std::max<std::int64_t>(o, 0)));
            if (m >= f)
                f = m + 1;
            auto& right = item(l);
            std::int64_t uu = right.GetSubCursorB();
            const std::int64_t y = right.GetCursorB();
            // The same on the right: the neighbour's range must start behind q0, and h reaches to
            // its cursor B, but no more than 500 samples past q0.
            if (uu <= h) {
                if (uu <= q0)
                    uu = q0 + 1;
                h = y - q0 > 500 ? q0 + 500 : y;
            }
            right.SetSubCursorB(static_cast<std::int32_t>(uu));
            if (y <= q0)
                right.SetCursorB(static_cast<std::int32_t>(q0 + 1));
        }
        copy->SetSubCursorA(static_cast<std::int32_t>(h));
        copy->SetCursorB(static_cast<std::int32_t>(f));
        copy->SetSubCursorB(static_cast<std::int32_t>(g));
    } else {
        // The source is a B event here, so the mirroring runs the other way: cursors 1000 and 990
        // with sub cursors 1020 and 970 give f = 980, g = 1010 and h = 1030. The trimming below is
        // the same with the roles of cursors A and B exchanged.
        std::int64_t f = 2 * q0 - sA0, g = 2 * q0 - b0, h = 2 * q0 - sB0;
        for (int k = count - 1; k >= 0; --k) {
            const auto& x = item(k);
            const std::int64_t t = x.GetCursorA() + w < x.GetCursorB() ? x.GetCursorB() : x.GetCursorA() + w;
            if (!x.IsSection() && t <= q0) {
                i = k;
                break;
            }
        }
        for (int k = 0; k < count && l < 0; ++k)
            if (!item(k).IsSection() && item(k).GetCursorA() > q0)
                l = k;
        l = l < 0 ? count - 1 : std::max(l, i);
        if (count > 0) {
            CBaseEvent* left = &item(i);
            if (last && left->GetCursorA() < last->GetCursorA() && last->GetCursorA() < q0)
                left = last;
            const std::int64_t m = left->GetCursorB();
            std::int64_t o = left->GetSubCursorB();
            if (o >= f) {
                if (o >= q0)
                    o = q0 - 1;
                f = q0 - m > 500 ? q0 - 500 : m;
            }
            left->SetSubCursorB(static_cast<std::int32_t>(o));
            if (m >= q0)
                left->SetCursorB(static_cast<std::int32_t>(q0 - 1));
            auto& right = item(l);
            std::int64_t uu = right.GetSubCursorA();
            const std::int64_t y = right.GetCursorA();
            if (uu <= h) {
                if (uu <= g)
                    uu = g + 1;
                h = y - g > 500 ? g + 500 : y;
            }
            right.SetSubCursorA(static_cast<std::int32_t>(uu));
            // The new event must end before the right neighbour begins.
            if (y <= g)
                g = y - 1;
        }
        copy->SetSubCursorA(static_cast<std::int32_t>(f));
        copy->SetCursorB(static_cast<std::int32_t>(g));
        copy->SetSubCursorB(static_cast<std::int32_t>(h));
        // Needs the limits set just above, since it searches the samples between the two sub
        // cursors.
        place(*copy, target);
    }
    copy->SetStatus(copy->GetStatus() | kCounterpartMade);
    return copy;
}

// Finds where a step fits the target's samples best. For each trial position a line is fitted on
// either side, a ramp joins them across the event's width, and this model is correlated with the
// measured curve between the sub cursors. The best position gives the loss and, if the fit is good
// enough, the cursors.
void CBidirectionnalAnalysis::place(CBaseEvent& copy, const Side& target) const
{
    const std::int64_t S = copy.GetSubCursorA(), A = copy.GetCursorA(), B = copy.GetCursorB(), E = copy.GetSubCursorB();
    double step = 0.0;
    bool tried = false;
    // Lower than any correlation, so the first position tried is accepted.
    double best = -3.0;
    std::int64_t bestJ = A;
    // With fewer than 5 samples on either side there is no search; the event keeps its cursors and
    // gets loss 0 and type 2.
    if (A - S >= 5 && E - B >= 5) {
        const double pulse = std::max(m_AB.parameters.PulseWidth(), m_BA.parameters.PulseWidth());
        const double period = std::max(m_AB.parameters.SamplingPeriod(), m_BA.parameters.SamplingPeriod());
        std::int64_t F = PulseWindow(pulse, period, 20);
        // Shrinks the search when the window would leave the range: with 12 samples before the
        // event, 20 after it and F = 15, F becomes 12 - 4 = 8. The minimum of 5 samples leaves at
        // least 1.
        if (E <= B + F || A - F <= S)
            F = std::min(A - S, E - B) - 4;
        const std::int64_t width = B - A;
        std::vector<double> measured;
        for (auto x = S; x <= E; ++x)
            measured.push_back(SampleDb(target.samples, x) * kStoredPerDb);
        for (auto j = A - F; j <= A + F; ++j) {
            // Leaves each line at least two points, the fewest fitLine can use.
            if (j <= S || j + width >= E)
                continue;
            const auto first = fitLine(target.samples, S, j);
            const auto second = fitLine(target.samples, j + width, E);
            std::vector<double> model;
            for (auto x = S; x <= E; ++x) {
                if (x <= j)
                    model.push_back(first.at(static_cast<double>(x)));
                else if (x >= j + width)
                    model.push_back(second.at(static_cast<double>(x)));
                else
                    model.push_back(first.at(static_cast<double>(j))
                        + (second.at(static_cast<double>(j + width)) - first.at(static_cast<double>(j)))
                            * static_cast<double>(x - j) / static_cast<double>(std::max<std::int64_t>(width, 1)));
            }
            const double r = correlation(measured, model);
            tried = true;
            if (r > best) {
                best = r;
                bestJ = j;
                // Height of the second line above the first at the trial position, converted from
                // stored units to dB; positive where the curve rises.
                step = (second.at(static_cast<double>(j)) - first.at(static_cast<double>(j))) / kStoredPerDb;
            }
        }
    }
    // A weaker fit does not move the event, though the loss below is still taken from the best
    // position tried.
    if (tried && best > 0.9) {
        const auto width = B - A;
        copy.SetCursorA(static_cast<std::int32_t>(bestJ));
        copy.SetCursorB(static_cast<std::int32_t>(bestJ + width));
    }
    // A drop is a positive loss: a step of -0.25 gives loss 0.25 and type 2, while a rise gives a
    // negative loss and type 1.
    copy.SetLoss(tried ? -step : 0.0);
    copy.SetType(step > 0.0 ? 1 : 2);
}

// Pairs the events of one list with the other and fills the gaps in the other. Both lists may
// change: counterparts are appended to `other`, and unpaired items of type 7 are removed from
// `own`.
void CBidirectionnalAnalysis::walk(Side& own, Side& other, bool fromAB, std::int64_t limit)
{
    const std::int64_t window = std::max<std::int64_t>(10, m_Window);
    int last = -1;
    for (int p = 0; p < static_cast<int>(own.work.size()); ++p) {
        auto& e = *own.work[static_cast<std::size_t>(p)];
        if (e.GetCursorA() > limit)
            break;
        if (e.IsSection())
            continue;
        const int found = counterpartOf(own, p, other, last, window, fromAB);
        if (found >= 0) {
            // A type 10 that has a partner in the other direction becomes 4; an unpaired one keeps
            // its type.
            if (e.GetType() == 10)
                e.SetType(4);
            last = found;
            continue;
        }
        // Such an item gets no counterpart and is dropped. The index steps back because the erase
        // moves the next item into this place.
        if (e.GetType() == 7) {
            own.work.erase(own.work.begin() + p);
            --p;
            continue;
        }
        // Appending instead of inserting in order keeps the index in `last` valid; align sorts
        // afterwards.
        other.work.push_back(makeCounterpart(e, other, fromAB));
    }
}

// Rebuilds the side's output table from its working list. Sections are not handed over, so those
// looked up below are the output's own.
std::uint32_t CBidirectionnalAnalysis::fillOutput(Side& side, bool mirrored)
{
    if (!side.output)
        return kFileGeneralFailure;
    side.output->Init(side.parameters.SampleCount());
    std::uint32_t code = 0;
    for (const auto& item : side.work) {
        if (item->IsSection())
            continue;
        auto copy = side.output->NewItem();
        copy->CopyFrom(*item);
        code = side.output->AddEvent(copy);
    }
    if (!mirrored)
        return code;
    side.output->AttachSamples(side.samples);
    // Positions in the output are mirrored, but B's samples are in their measured order, so the
    // limits are turned back and change places: with a mirror of 5000, a section from 1000 to an
    // event's cursor B at 3790 is updated over 1210 to 4000.
    for (int k = 2; k <= side.output->Count() - 2; ++k) {
        auto* section = side.output->GetAt(k - 1);
        const auto* event = side.output->GetAt(k);
        if (section->IsSection() && !event->IsSection())
            side.output->UpdateSection(section, m_Mirror - event->GetCursorB(), m_Mirror - section->GetCursorA());
    }
    return code;
}

// Makes both lists hold the same events in the same order, which merge relies on when it pairs by
// index. A's walk comes first, so B's walk already sees the counterparts made for A's events.
std::uint32_t CBidirectionnalAnalysis::align()
{
    const auto spanLength = [](const Side& side) -> std::int64_t {
        const auto* start = side.table->GetAt(side.spanStartEvent);
        const auto* end = side.table->GetAt(side.spanEndEvent);
        return start && end ? end->GetCursorA() - start->GetCursorA() : 0;
    };
    // Events beyond the shorter span, plus two windows, get no partner: spans of 4000 and 4050
    // with a window of 10 give a limit of 4020.
    const std::int64_t limit = std::min(spanLength(m_AB), spanLength(m_BA)) + 2 * static_cast<std::int64_t>(m_Window);
    walk(m_AB, m_BA, true, limit);
    walk(m_BA, m_AB, false, limit);
    const auto byPosition = [](const auto& a, const auto& b) { return a->GetCursorA() < b->GetCursorA(); };
    // The walks append out of order, so both lists are sorted before the outputs are filled. Items
    // at the same position keep the order in which they were added.
    std::stable_sort(m_AB.work.begin(), m_AB.work.end(), byPosition);
    std::stable_sort(m_BA.work.begin(), m_BA.work.end(), byPosition);
    fillOutput(m_AB, false);
    return fillOutput(m_BA, true);
}

// Joins the two outputs index by index, up to the end of the shorter one. Without a merged table
// to fill it does nothing.
void CBidirectionnalAnalysis::merge()
{
    if (!m_Merged)
        return;
    m_Merged->Init(std::max(m_AB.parameters.SampleCount(), m_BA.parameters.SampleCount()));
    const int count = std::min(m_AB.output->Count(), m_BA.output->Count());
    for (int i = 0; i < count; ++i) {
        const auto* a = m_AB.output->GetAt(i);
        const auto* b = m_BA.output->GetAt(i);
        if (a->IsSection() || b->IsSection())
            continue;
        auto item = m_Merged->NewItem();
        auto* pair = dynamic_cast<CBidirEvent*>(item.get());
        if (!pair)
            return;
        pair->SetSideA(*a);
        pair->SetSideB(*b);
        // The merged event sits halfway between the two cursors and is one sample wide: 3800 and
        // 3805 give 3802 and 3803, the half being cut off.
        const auto M = (b->GetCursorA() + a->GetCursorA()) / 2;
        pair->SetSubCursorA(M);
        pair->SetCursorA(M);
        pair->SetCursorB(M + 1);
        pair->SetSubCursorB(M + 1);
        const bool bothLosses = a->GetLoss() != kNoValue && b->GetLoss() != kNoValue;
        // Averaging cancels the direction-dependent part of a splice's apparent loss: 0.30 one way
        // and -0.10 the other give 0.10. If one value is missing, no mean is formed.
        const double meanLoss = bothLosses ? (a->GetLoss() + b->GetLoss()) / 2 : kNoValue;
        pair->SetLoss(meanLoss);
        pair->SetCurveLevel(kNoValue);
        pair->SetType(mergedType(a->GetType(), b->GetType(), meanLoss));
        pair->SetStatus(a->GetStatus() == b->GetStatus() ? a->GetStatus() : kStatusSidesDiffer);
        const double ra = a->GetReflectance(), rb = b->GetReflectance();
        // Values of -1000 or less count as absent. Two present values are averaged, and a single
        // one is used as it is.
        pair->SetReflectance(ra > -1000 && rb > -1000 ? (ra + rb) / 2 : ra > -1000 ? ra : rb);
        m_Merged->AddEvent(item);
        if (i < 2)
            continue;
        // The section before this event is filled in only now, once the event that closes it has
        // been added. Index 2 is the first that can have an event and a section in front of it.
        auto* sectionA = m_AB.output->GetAt(i - 1);
        auto* sectionB = m_BA.output->GetAt(i - 1);
        auto* merged = dynamic_cast<CBidirEvent*>(m_Merged->GetAt(i - 1));
        if (sectionA->IsSection() && sectionB->IsSection() && merged && merged->IsSection()) {
            merged->SetAttenuation((sectionA->GetAttenuation() + sectionB->GetAttenuation()) / 2);
            merged->SetLoss((sectionA->GetLoss() + sectionB->GetLoss()) / 2);
            merged->SetSideA(*sectionA);
            merged->SetSideB(*sectionB);
        }
    }
}

// A code from the first two steps returns early and leaves the merged table as it was. A code from
// align is returned only after merge has run.
std::uint32_t CBidirectionnalAnalysis::ComputeBidirEvents()
{
    if (const auto code = compareAcquisitions())
        return code;
    if (const auto code = rebase())
        return code;
    const auto code = align();
    merge();
    return code;
}

// Searches the list behind `last` for the item that corresponds to e; returns 0 with `matched`
// set, or kNoMatchingEvent with it null. oL shifts the list's positions and oE those of e, so
// equal shifts cancel out and the pulse window alone decides. The final item of the list is not a
// candidate.
std::uint32_t CBidirectionnalAnalysis::FindMatchingEvent(const COTDRListMng* list, const COTDRTrace* parameters,
    const CBaseEvent* last, const CBidirEvent* e, CBaseEvent*& matched, std::int32_t oL, std::int32_t oE)
{
    matched = nullptr;
    if (!list || list->Count() < 2 || !parameters || !e)
        return kNoMatchingEvent;
    const std::int64_t w2 = std::max(10, PulseWindow(parameters->PulseWidth(), parameters->SamplingPeriod(), 20));
    const int first = last ? list->IndexOf(last) + 1 : 0;
    // Smallest distance over the merged position and the two sides, so agreement in one direction
    // is enough to count as near.
    const auto nearness = [&](const CBaseEvent& y) {
        const auto* side = dynamic_cast<const CBidirEvent*>(&y);
        std::int64_t d = std::llabs((y.GetCursorA() + oL) - (e->GetCursorA() + oE));
        if (side) {
            d = std::min<std::int64_t>(d, std::llabs((side->SideA().cursorA + oL) - (e->SideA().cursorA + oE)));
            d = std::min<std::int64_t>(d, std::llabs((side->SideB().cursorA + oL) - (e->SideB().cursorA + oE)));
        }
        return d;
    };
    for (int k = std::max(first, 0); k < list->Count() - 1; ++k) {
        auto* x = list->GetAt(k);
        if (x == last)
            continue;
        // Sections are compared by extent and length, without the shifts: with a window of 10
        // their lengths may differ by up to 20 samples.
        if (x->IsSection() || e->IsSection()) {
            const bool fits = u(e->GetCursorA() + w2) >= u(x->GetCursorA()) && u(x->GetCursorB() + w2) >= u(e->GetCursorB())
                && u(e->GetLength()) <= u(x->GetLength() + 2 * w2) && u(x->GetLength()) <= u(e->GetLength() + 2 * w2);
            if (fits) {
                matched = x;
                return 0;
            }
            continue;
        }
        const auto* pair = dynamic_cast<const CBidirEvent*>(x);
        if (!pair)
            continue;
        const std::int64_t v = w2;
        const std::int64_t a1 = e->SideA().cursorA + oE, b1 = e->SideA().cursorB + oE;
        const std::int64_t a1p = e->SideB().cursorA + oE, b1p = e->SideB().cursorB + oE;
        const std::int64_t a2 = pair->SideA().cursorA + oL, b2 = pair->SideA().cursorB + oL;
        const std::int64_t a2p = pair->SideB().cursorA + oL, b2p = pair->SideB().cursorB + oL;
        // Cursor B comes before cursor A on the B side, so there the ranges run from b to a, the
        // reverse of the A side.
        const bool sides = (a1 - v <= b2 && b2 <= b1 + v) || (a1 - v <= a2 && a2 <= b1 + v) || (a2 + v >= a1 && b2 - v <= b1)
            || (a2 - v <= a1 && b2 + v >= b1) || (b1p - v <= b2p && b2p <= a1p + v) || (b1p - v <= a2p && a2p <= a1p + v)
            || (b2p + v >= b1p && a2p - v <= a1p) || (a2p + v >= a1p && b2p + v <= b1p);
        if (!sides)
            continue;
        const auto mine = nearness(*x);
        bool nearerLater = false;
        for (int n = k + 1; n < list->Count() && !nearerLater; ++n) {
            const auto* y = list->GetAt(n);
            // A later event that is just as near wins, as long as it lies within the window. With
            // both at distance 6 this candidate is passed over and the loop goes on to the later
            // one.
            nearerLater = !y->IsSection() && nearness(*y) <= std::min(w2, mine);
        }
        if (!nearerLater) {
            matched = x;
            return 0;
        }
    }
    return kNoMatchingEvent;
}

} // namespace transcoder
