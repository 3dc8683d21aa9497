// The graph window's markers: their distances, validation, clamping and moves.

#include "app/Duve/display/CGraphWnd.h"

#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CXGraphItemPointer.h"
#include "app/Duve/display/CXTickManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves away from zero, as the limits are compared with the sample positions.
double round4(double value)
{
    // For example 12.34567 becomes 123456.7, rounds to 123457 and returns as 12.3457.
    return std::round(value * 10000.0) / 10000.0;
}

} // namespace

// The first sample a marker may take: the later of the curve's start and the lower distance limit.
// With a curve from 0 and a limit of 2.5 it is the sample at 2.5. The marker curve must exist,
// which ValidateMarkers checks before it calls.
int CGraphWnd::validSampleFirst() const
{
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetCurveRange(m_nMarkerCurve, start, end);
    double low = 0.0;
    double high = 0.0;
    m_pEngine->GetDistanceLimits(low, high);
    return m_pEngine->DistanceToSample(m_nMarkerCurve, round4(std::max(start, low)));
}

// Mirrors validSampleFirst with the earlier of the curve's end and the upper limit.
int CGraphWnd::validSampleLast() const
{
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetCurveRange(m_nMarkerCurve, start, end);
    double low = 0.0;
    double high = 0.0;
    m_pEngine->GetDistanceLimits(low, high);
    return m_pEngine->DistanceToSample(m_nMarkerCurve, round4(std::min(end, high)));
}

// Brings the four marker distances onto samples, corrects them there and converts them back. The
// outer two are stored as offsets, before A and after B, so they are turned into positions first.
// With keep set, positions are limited but not replaced by the default layout; without it, one
// marker of the mode outside the range resets all four.
void CGraphWnd::ValidateMarkers(bool keep)
{
    if (!hasCurves() || !m_pMarkers)
        return;
    const int curve = m_nMarkerCurve;
    int a = m_pEngine->DistanceToSample(curve, m_dMarkerA);
    int b = m_pEngine->DistanceToSample(curve, m_dMarkerB);
    int subA = m_pEngine->DistanceToSample(curve, m_dMarkerA - m_dOffsetA);
    int subB = m_pEngine->DistanceToSample(curve, m_dMarkerB + m_dOffsetB);
    const int f = validSampleFirst();
    const int g = validSampleLast();
    auto outside = [&](int s) { return s < f || s > g; };
    bool valid = true;
    if (keep) {
        subA = std::max(subA, f);
        subB = std::min(subB, g);
    } else if (a == 0 && b == 0 && subA == 0 && subB == 0) {
        // Four markers on sample 0 count as not yet placed and get the default layout.
        valid = false;
    } else {
        switch (m_pMarkers->GetMode()) {
        // In these modes A alone decides, so a stale B or sub-marker cannot cause a reset.
        case 1:
        case 8:
            valid = !outside(a);
            a = std::clamp(a, f, std::max(f, g));
            break;
        case 3:
        case 6:
            // Validity is judged before the values are altered; the clamps below would otherwise
            // hide a marker that lay outside.
            valid = !outside(subA) && !outside(a) && !outside(b) && !outside(subB);
            subA = std::min(subA, a - 1);
            b = std::max(b, a + 1);
            subB = std::max(subB, b + 1);
            // The limits are staggered so that the order sub A, A, B, sub B survives at either end
            // with a sample for each. With f = 0 and g = 100, the input 98, 99, 100, 100 becomes
            // 97, 98, 99, 100.
            subA = std::clamp(subA, f, g - 3);
            a = std::clamp(a, f + 1, g - 2);
            b = std::clamp(b, f + 2, g - 1);
            subB = std::clamp(subB, f + 3, g);
            break;
        case 7:
            valid = !outside(subA) && !outside(a) && !outside(b);
            subA = std::min(subA, a - 1);
            b = std::max(b, a + 1);
            // Three markers here, so the stagger needs room for two neighbours where the
            // four-marker modes need three.
            subA = std::clamp(subA, f, g - 2);
            a = std::clamp(a, f + 1, g - 1);
            b = std::clamp(b, f + 2, g);
            break;
        default:
            valid = !outside(a) && !outside(b);
            // B must lie at least one sample after A; a B at or before A moves to the sample right
            // behind it.
            if (b <= a)
                b = a + 1;
            a = std::clamp(a, f, g - 1);
            b = std::clamp(b, f + 1, g);
            break;
        }
    }
    // Covers the values the chosen branch left alone. The upper bound is raised to f if need be,
    // since std::clamp requires its bounds in order.
    for (int* s : {&a, &b, &subA, &subB})
        *s = std::clamp(*s, f, std::max(f, g));
    if (!valid) {
        // Default layout by share of the last valid sample: for g = 1000, A goes to 400, B to 600
        // and the outer two to 200 and 800.
        a = static_cast<int>(0.4 * g);
        b = static_cast<int>(0.6 * g);
        subA = static_cast<int>(0.2 * g);
        subB = static_cast<int>(0.8 * g);
    }
    // A and B are written first because the two offsets below are measured from their new values.
    m_dMarkerA = m_pEngine->SampleToDistance(a, curve);
    m_dMarkerB = m_pEngine->SampleToDistance(b, curve);
    m_dOffsetA = m_dMarkerA - m_pEngine->SampleToDistance(subA, curve);
    m_dOffsetB = m_pEngine->SampleToDistance(subB, curve) - m_dMarkerB;
}

// Gives the drawn point of the sample nearest to the distance, so the result lies on the trace,
// not between samples. Without curves it is 0, 0.
POINT CGraphWnd::PointOfDistance(double distance) const
{
    POINT point{0, 0};
    if (hasCurves())
        m_pEngine->SampleToPoint(m_nMarkerCurve, m_pEngine->DistanceToSample(m_nMarkerCurve, distance), point);
    return point;
}

// Carries the stored distances over to the marker items. Validation comes first, so the items show
// corrected values, and ClampMarkers comes last, since it adjusts the pixel positions this loop
// has just set.
void CGraphWnd::UpdateMarkers(bool keep)
{
    if (!hasCurves() || !m_pMarkers)
        return;
    // The limits are also kept for placeItemAgain, which clamps to them later.
    m_pEngine->GetDistanceLimits(m_dTickLimitMin, m_dTickLimitMax);
    ValidateMarkers(keep);
    const double a = m_dMarkerA;
    const double b = m_dMarkerB;
    const double subA = std::max(a - m_dOffsetA, m_dTickLimitMin);
    const double subB = std::min(b + m_dOffsetB, m_dTickLimitMax);
    // Indexed by marker id minus one: 1 is A, 2 is B, 3 lies before A and 4 after B.
    const double distances[] = {a, b, subA, subB};
    for (int id = 1; id <= 4; ++id) {
        CXGraphItemMarker* item = m_pMarkers->FindMarker(id);
        if (!item)
            continue;
        item->SetDistance(distances[id - 1]);
        POINT point = PointOfDistance(distances[id - 1]);
        item->SetPosition(&point);
    }
    if (m_hWnd)
        m_pMarkers->Invalidate(this, FALSE);
    ClampMarkers();
}

// Separates markers on the screen. Zoomed out, different samples can share a column, and the
// markers would cover each other. It changes positions alone; the stored distances stay as they
// are.
void CGraphWnd::ClampMarkers()
{
    if (!hasCurves() || !m_pMarkers)
        return;
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetCurveRange(m_nMarkerCurve, start, end);
    double low = 0.0;
    double high = 0.0;
    m_pEngine->GetDistanceLimits(low, high);
    const int c0 = m_pEngine->DistanceToPixel(round4(std::max(start, low)));
    const int c1 = m_pEngine->DistanceToPixel(round4(std::min(end, high)));
    const int mode = m_pMarkers->GetMode();
    // The markers in order, each with its room from the left and from the right.
    std::vector<CXGraphItemMarker*> order;
    // The ids in their order from left to right, not in numeric order. Markers the current mode
    // lacks are left out, so an index here is a place in the row and not an id.
    for (int id : {3, 1, 2, 4}) {
        if (CXGraphItemMarker* item = m_pMarkers->FindMarker(id))
            order.push_back(item);
    }
    if (mode == 1 || mode == 8) {
        if (CXGraphItemMarker* a = m_pMarkers->FindMarker(1)) {
            POINT point = a->GetPosition();
            point.x = std::clamp<LONG>(point.x, c0, std::max(c0, c1));
            a->SetPosition(&point);
        }
        return;
    }
    for (size_t i = 1; i < order.size(); ++i) {
        POINT point = order[i]->GetPosition();
        // A marker at or left of its neighbour moves one column past it. Going from left to right
        // lets one push carry on to the next.
        if (point.x <= order[i - 1]->GetPosition().x && order[i]->GetId() != 3) {
            point.x = order[i - 1]->GetPosition().x + 1;
            order[i]->SetPosition(&point);
        }
    }
    const int count = static_cast<int>(order.size());
    for (int i = 0; i < count; ++i) {
        POINT point = order[static_cast<size_t>(i)]->GetPosition();
        // Marker i leaves i columns free on its left and one for each marker on its right. With c1
        // = 200, four markers pushed to 200, 201, 202 and 203 end at 197, 198, 199 and 200.
        point.x = std::max<LONG>(point.x, c0 + i);
        point.x = std::min<LONG>(point.x, c1 - (count - 1 - i));
        order[static_cast<size_t>(i)]->SetPosition(&point);
    }
}

// A drag can leave B stored at or before A while B is drawn after it: B is then where it is drawn,
// so that what reads B (the navigator, the measurements) agrees with the graph. Only drags: a
// position typed on A stays on A.
void CGraphWnd::KeepBWhereDrawn()
{
    CXGraphItemMarker* b = m_pMarkers->FindMarker(2);
    if (!b || !m_pMarkers->FindMarker(1) || m_dMarkerB > m_dMarkerA)
        return;
    const int count = m_pEngine->GetSampleCount(m_nMarkerCurve);
    // The sample under B's drawn column, held within the curve. The upper bound does not drop
    // below 0, so the clamp keeps valid bounds.
    const int sample = std::clamp(m_pEngine->PixelToSample(m_nMarkerCurve, b->GetPosition().x), 0, std::max(0, count - 1));
    m_dMarkerB = m_pEngine->SampleToDistance(sample, m_nMarkerCurve);
    b->SetDistance(m_dMarkerB);
}

// Accepts samples beyond the curve: 0 or less gives its start, and the sample count or more its
// end. trackMarker relies on the upper case, as it passes the count itself for a drag past the
// last sample.
double CGraphWnd::GetMarkerDistance(int sample) const
{
    if (!hasCurves())
        return 0.0;
    const int count = m_pEngine->GetSampleCount(m_nMarkerCurve);
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetCurveRange(m_nMarkerCurve, start, end);
    if (sample <= 0)
        return start;
    if (sample >= count)
        return end;
    return m_pEngine->SampleToDistance(sample, m_nMarkerCurve);
}

// The last two arguments are offsets, not positions: a = 5 with beforeA = 0.8 puts marker 3 at
// 4.2. Nothing is checked here; UpdateMarkers validates when it runs.
void CGraphWnd::SetMarkerDistances(double a, double b, double beforeA, double afterB)
{
    m_dMarkerA = a;
    m_dMarkerB = b;
    m_dOffsetA = beforeA;
    m_dOffsetB = afterB;
    markersDirtyWhenCurves();
}

// The mode must be set before UpdateMarkers, whose validation depends on it. Since keep is false,
// markers outside the range of the new mode fall back to the default layout. Returns 0 without a
// marker manager.
int CGraphWnd::SetMarkerMode(int mode)
{
    if (!m_pMarkers)
        return 0;
    m_pMarkers->SetMode(mode);
    m_pMarkers->SetDarkScheme(m_bDark);
    layoutMarkers();
    UpdateMarkers(false);
    markersDirtyWhenCurves();
    if (m_hWnd)
        Invalidate(FALSE);
    return 1;
}

// Places a marker by sample on a curve that need not be the marker curve; the distance links the
// two. A bad curve index or an unknown marker id changes nothing.
void CGraphWnd::SetMarkerPosition(int marker, int sample, int curve, BOOL visible)
{
    if (!hasCurves() || !m_pMarkers || curve < 0 || curve >= m_pEngine->GetCurveCount())
        return;
    const double d = m_pEngine->SampleToDistance(sample, curve);
    switch (marker) {
    case 1: m_dMarkerA = d; break;
    case 2: m_dMarkerB = d; break;
    // A sub-marker on the wrong side of its main marker collapses onto it. With A at 5.0, a
    // distance of 4.2 stores 0.8, and 5.5 stores 0.
    case 3: m_dOffsetA = d >= m_dMarkerA ? 0.0 : m_dMarkerA - d; break;
    case 4: m_dOffsetB = d <= m_dMarkerB ? 0.0 : d - m_dMarkerB; break;
    default: return;
    }
    UpdateMarkers(true);
    // UpdateMarkers has snapped to the marker curve and spread the columns, so the item is set
    // again to the exact sample on the requested curve.
    if (CXGraphItemMarker* item = m_pMarkers->FindMarker(marker)) {
        item->SetDistance(d);
        POINT point{0, 0};
        m_pEngine->SampleToPoint(curve, sample, point);
        item->SetPosition(&point);
        item->SetVisible(visible);
    }
    if (m_hWnd)
        m_pMarkers->Invalidate(this, TRUE);
    if (m_pMarkers->GetMode() != 4 && m_pMarkers->GetMode() != 5)
        m_bMarkersDirty = TRUE;
}

void CGraphWnd::SetMarkerPositionAndNotify(int marker, int sample, int curve, BOOL visible)
{
    // The position is stored before the notice goes out, so an owner that asks for it in reply
    // gets the new one.
    SetMarkerPosition(marker, sample, curve, visible);
    notifyOwner(kMarkerPlaced, static_cast<WPARAM>(marker));
}

// Marker positions are held as distances, so the sample is derived on demand for the marker curve.
// A result of 0 can mean the first sample, no curves or an unknown id.
int CGraphWnd::GetMarkerSample(int marker) const
{
    if (!hasCurves())
        return 0;
    switch (marker) {
    case 1: return m_pEngine->DistanceToSample(m_nMarkerCurve, m_dMarkerA);
    case 2: return m_pEngine->DistanceToSample(m_nMarkerCurve, m_dMarkerB);
    case 3: return m_pEngine->DistanceToSample(m_nMarkerCurve, m_dMarkerA - m_dOffsetA);
    case 4: return m_pEngine->DistanceToSample(m_nMarkerCurve, m_dMarkerB + m_dOffsetB);
    default: return 0;
    }
}

void CGraphWnd::SetMarkerVisible(int marker, BOOL visible)
{
    if (!m_pMarkers)
        return;
    if (CXGraphItemMarker* item = m_pMarkers->FindMarker(marker))
        item->SetVisible(visible);
    if (m_hWnd)
        m_pMarkers->Invalidate(this, TRUE);
    m_bMarkersDirty = TRUE;
}

void CGraphWnd::EnableMarkerPicking(BOOL pickable)
{
    if (m_pMarkers)
        m_pMarkers->SetSelectable(pickable);
}

void CGraphWnd::ShowMarkers(BOOL visible)
{
    if (m_pMarkers)
        m_pMarkers->SetVisible(visible);
}

// Moves a marker by columns, or by samples once a sample is wider than a column. Linked markers
// move together through MoveLinkedMarkers. Returns 0 when there is no curve, manager or such
// marker.
int CGraphWnd::MoveMarker(int marker, int columns)
{
    if (!hasCurves() || !m_pMarkers)
        return 0;
    if (m_pMarkers->IsLinked()) {
        MoveLinkedMarkers(marker, columns);
        return 1;
    }
    CXGraphItemMarker* item = m_pMarkers->FindMarker(marker);
    if (!item)
        return 0;
    // At 8 columns per sample, a move by 1 becomes 8 columns. A move by a single column would land
    // between two samples.
    if (m_pEngine->GetSamplesPerColumn(m_nMarkerCurve) < 1.0) {
        const int sample = m_pEngine->PixelToSample(m_nMarkerCurve, item->GetPosition().x);
        POINT from{0, 0};
        POINT to{0, 0};
        m_pEngine->SampleToPoint(m_nMarkerCurve, sample, from);
        m_pEngine->SampleToPoint(m_nMarkerCurve, sample + columns, to);
        columns = to.x - from.x;
    }
    const RECT& area = item->GetArea();
    int column = item->GetPosition().x + columns;
    // Walks the target back into the item's area one column at a time, 100 at most.
    for (int step = 0; step < 100 && (column < area.left || column > area.right); ++step)
        column += column < area.left ? 1 : -1;
    return m_pMarkers->MoveBy(marker, column - item->GetPosition().x);
}

// Shifts A and B by the same number of samples, so their spacing holds. The marker id is not used:
// holding either one gives the same move.
void CGraphWnd::MoveLinkedMarkers(int, int columns)
{
    if (!hasCurves() || !m_pMarkers)
        return;
    // While this is off, trackMarker adjusts an item's position but leaves the stored distances
    // alone, and trackPointer does nothing. The distances are set by SetMarkerPosition below, and
    // a second write from a pixel column would be coarser. It must be on again at the end.
    m_bMarkerFollow = FALSE;
    const double perColumn = m_pEngine->GetSamplesPerColumn(m_nMarkerCurve);
    // Rounds half away from zero, so both directions move alike: 2.5 samples per column times 3
    // gives 8, and times -3 gives -8.
    int move = static_cast<int>(perColumn * columns + (columns < 0 ? -0.5 : 0.5));
    const int count = m_pEngine->GetSampleCount(m_nMarkerCurve);
    const int n = static_cast<int>(perColumn + 0.5);
    const int a = GetMarkerSample(1);
    const int b = GetMarkerSample(2);
    // The move is cut, not each marker, which keeps the spacing. A stops at sample 0 and B one
    // column's samples plus one short of the count: with 1000 samples at 4 per column, at 995.
    move = std::max(move, -a);
    move = std::min(move, count - n - 1 - b);
    if (move != 0) {
        auto place = [&](int marker, int sample) {
            SetMarkerPosition(marker, sample, m_nMarkerCurve, TRUE);
            POINT point{0, 0};
            m_pEngine->SampleToPoint(m_nMarkerCurve, sample, point);
            m_pMarkers->MoveMarkerTo(marker, point);
        };
        // The marker in front goes first, so A does not step onto or over B between the two calls.
        if (move < 0) {
            place(1, a + move);
            place(2, b + move);
        } else {
            place(2, b + move);
            place(1, a + move);
        }
        m_pMarkers->Notify(n);
        if (m_hWnd) {
            Invalidate(FALSE);
            UpdateWindow();
        }
    }
    m_bMarkerFollow = TRUE;
}

// Item notice 1: the held marker's column snapped to a sample; the marker distances follow.
void CGraphWnd::trackMarker(CXGraphItemMarker* item)
{
    if (!hasCurves())
        return;
    const int id = item->GetId();
    const int count = m_pEngine->GetSampleCount(m_nMarkerCurve);
    // The count itself is allowed, one more than the last index: it makes GetMarkerDistance return
    // the curve's end. Reading the point below uses count - 1 at most.
    const int sample = std::clamp(m_pEngine->PixelToSample(m_nMarkerCurve, item->GetPosition().x), 0, count);
    POINT point{0, 0};
    m_pEngine->SampleToPoint(m_nMarkerCurve, std::min(sample, count - 1), point);
    double distance = GetMarkerDistance(sample);
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetCurveRange(m_nMarkerCurve, start, end);
    const bool ordered = m_pMarkers->GetMode() == 3 || m_pMarkers->GetMode() == 6;
    // At the start of the curve the ordered modes fan the markers out by id, A by 1 column, B by 2
    // and marker 4 by 3, so each can still be seen and grabbed. The end mirrors this with 2, 1 and
    // 3 to the left.
    if (distance <= start) {
        m_pEngine->SampleToPoint(m_nMarkerCurve, 0, point);
        if (ordered && id != 3)
            point.x += id == 1 ? 1 : id == 2 ? 2 : 3;
    } else if (distance >= end) {
        m_pEngine->SampleToPoint(m_nMarkerCurve, count - 1, point);
        if (ordered && id != 4)
            point.x -= id == 1 ? 2 : id == 2 ? 1 : 3;
    }
    item->SetPosition(&point);
    if (!m_bMarkerFollow)
        return;
    item->SetDistance(distance);
    const bool fine = m_pEngine->GetSamplesPerColumn(m_nMarkerCurve) < 1.0;
    switch (id) {
    case 1:
        m_dMarkerA = distance;
        // Zoomed in this far, a marker pushes the other one ahead of it: A dragged to sample 50
        // with B at 50 puts B at 51, or on the last sample if there is no next one.
        if (fine && m_pMarkers->FindMarker(2) && GetMarkerSample(1) >= GetMarkerSample(2))
            m_dMarkerB = m_pEngine->SampleToDistance(std::min(GetMarkerSample(1) + 1, count - 1), m_nMarkerCurve);
        break;
    case 2:
        m_dMarkerB = distance;
        if (fine && GetMarkerSample(2) <= GetMarkerSample(1))
            m_dMarkerA = m_pEngine->SampleToDistance(std::max(GetMarkerSample(2) - 1, 0), m_nMarkerCurve);
        break;
    // A sub-marker dragged past its main marker gets offset 0, not a negative one.
    case 3: m_dOffsetA = std::max(0.0, m_dMarkerA - distance); break;
    case 4: m_dOffsetB = std::max(0.0, distance - m_dMarkerB); break;
    default: break;
    }
    // The notice follows the stored distance, so the owner can read it. Scrolling comes after it,
    // as that may pan the view and send a notice of its own.
    notifyOwner(kMarkerMoved, static_cast<WPARAM>(id));
    autoScroll(item);
}

// Notes a scroll when the marker stands at an edge of its area and the curve goes on beyond the
// view there. With m_bAutoScroll off, the request waits for ResumeAutoScroll.
void CGraphWnd::autoScroll(CXGraphItemMarker* item)
{
    const RECT& area = item->GetArea();
    const int x = item->GetPosition().x;
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetDistanceView(start, end);
    double low = 0.0;
    double high = 0.0;
    m_pEngine->GetCurveRange(m_nMarkerCurve, low, high);
    m_bScrollLeftPending = x <= area.left && low < start;
    m_bScrollRightPending = x >= area.right && high > end;
    if (m_bAutoScroll)
        runPendingScroll();
}

void CGraphWnd::ResumeAutoScroll()
{
    m_bAutoScroll = true;
    runPendingScroll();
}

void CGraphWnd::runPendingScroll()
{
    if (!m_bScrollLeftPending && !m_bScrollRightPending)
        return;
    // One request pans by a tenth of the view. The flags are cleared after they are read, so the
    // same request does not pan twice.
    m_pEngine->Pan(-1, m_bScrollLeftPending ? -0.1 : 0.1);
    m_bScrollLeftPending = false;
    m_bScrollRightPending = false;
    m_bMarkersDirty = TRUE;
    if (m_hWnd)
        Invalidate(FALSE);
    notifyOwner(kViewChanged, 0);
}

// Item notice 3: a sub-marker dragged along the trace by the distance the mouse moved.
void CGraphWnd::trackPointer(CXGraphItemMarker* item)
{
    if (!m_bMarkerFollow || !hasCurves())
        return;
    const int count = m_pEngine->GetSampleCount(m_nMarkerCurve);
    POINT first{0, 0};
    POINT last{0, 0};
    m_pEngine->SampleToPoint(m_nMarkerCurve, 0, first);
    m_pEngine->SampleToPoint(m_nMarkerCurve, count - 1, last);
    const int column = std::clamp<int>(item->GetPosition().x, first.x, std::max(first.x, last.x));
    // Measured from the press and not summed up per move, so rounding does not build up. From
    // distance 2.0 at column 300, column 350 at 0.01 per pixel gives 2.5.
    const double distance = m_dPointerStartDistance + (column - m_ptPointerStart.x) * m_pEngine->GetDistancePerPixel();
    // The point snaps to the nearest sample, while the item keeps the unrounded distance.
    POINT point = PointOfDistance(distance);
    item->SetDistance(distance);
    item->SetPosition(&point);
    if (item->GetId() == 3)
        m_dOffsetA = m_dMarkerA - distance;
    else if (item->GetId() == 4)
        m_dOffsetB = distance - m_dMarkerB;
}

// Moves the item back onto the trace at its own distance, held within the limits UpdateMarkers
// stored. The item's distance itself is not changed.
void CGraphWnd::placeItemAgain(CXGraphItemMarker* item)
{
    const double distance = std::clamp(item->GetDistance(), m_dTickLimitMin, std::max(m_dTickLimitMin, m_dTickLimitMax));
    POINT point = PointOfDistance(distance);
    item->SetPosition(&point);
    // The qualified name calls CXGraphItemMarker's version even if the item's class overrides it.
    if (m_hWnd)
        item->CXGraphItemMarker::Invalidate(this, TRUE);
}

// Answers with the row of the trace at the item's column, which travels back as the message
// result. Without curves the item's own row comes back, so it stays where it is.
LRESULT CGraphWnd::snapY(CXGraphItemMarker* item)
{
    if (!hasCurves())
        return item->GetPosition().y;
    const int count = m_pEngine->GetSampleCount(m_nMarkerCurve);
    const int sample = std::clamp(m_pEngine->PixelToSample(m_nMarkerCurve, item->GetPosition().x), 0, count);
    POINT point{0, 0};
    m_pEngine->SampleToPoint(m_nMarkerCurve, std::min(sample, count - 1), point);
    return point.y;
}

void CGraphWnd::placeTick(CXGraphItemTickMark* tick)
{
    if (!hasCurves() || tick->GetTrace() < 0 || tick->GetTrace() >= m_pEngine->GetCurveCount())
        return;
    // At the event's own level: the column's mean would put a fibre end's tick on its reflection's
    // peak, at the top of the scale under the zoom preview.
    POINT point{0, 0};
    m_pEngine->SampleToOwnPoint(tick->GetTrace(), tick->GetSample(), point);
    tick->SetPosition(&point);
}

void CGraphWnd::pickTick(CXGraphItemTickMark* tick)
{
    // The pointer resting on one tick reports it once. A press turns m_bTickPick off for its hit
    // test and so reports the same tick again.
    if (m_bTickPick && tick->GetId() == m_nLastTick)
        return;
    m_nLastTick = tick->GetId();
    notifyOwner(kTickPicked, static_cast<WPARAM>(tick->GetId()));
}

// Handles the notices the items send. The kind determines which class the pointer is cast to, so a
// sender must pair the two correctly and pass a CXGraphItem pointer. The result matters for
// kItemWantsTraceY, where it is a row; the other kinds return 0.
LRESULT CGraphWnd::OnGraphItem(WPARAM kind, LPARAM item)
{
    auto* graphItem = reinterpret_cast<CXGraphItem*>(item);
    switch (kind) {
    case kItemMoved: trackMarker(static_cast<CXGraphItemMarker*>(graphItem)); return 0;
    case kItemWantsTraceY: return snapY(static_cast<CXGraphItemMarker*>(graphItem));
    case kItemPointerMoved: trackPointer(static_cast<CXGraphItemMarker*>(graphItem)); return 0;
    case kItemWantsInvalidate: placeItemAgain(static_cast<CXGraphItemMarker*>(graphItem)); return 0;
    case kItemWantsPosition: placeTick(static_cast<CXGraphItemTickMark*>(graphItem)); return 0;
    case kItemTickHit: pickTick(static_cast<CXGraphItemTickMark*>(graphItem)); return 0;
    // Here the parameter is passed on as a number and is not used as a pointer.
    case kItemPlacedByValue: notifyOwner(kMarkerPlaced, static_cast<WPARAM>(item)); return 0;
    default: return 0;
    }
}

CXGraphItemTickMark* CGraphWnd::AddEventMark(int trace, const CString& label, int sample, int id, int offset)
{
    // Without a tick manager there is no mark to return, so callers must expect null.
    return m_pTicks ? m_pTicks->AddTickMark(trace, label, sample, id, offset, 2) : nullptr;
}

void CGraphWnd::LabelEventMarks(int trace, BOOL reversed, int first, int last, BOOL span)
{
    if (m_pTicks)
        m_pTicks->LabelTicks(trace, reversed, first, last, span, nullptr, 0);
}

void CGraphWnd::LayoutEventMarks()
{
    if (m_pTicks)
        m_pTicks->InvalidateAll();
}

void CGraphWnd::RemoveAllEventMarks()
{
    if (m_pTicks)
        m_pTicks->RemoveAll();
}

CXGraphItemTickMark* CGraphWnd::FindEventMark(int n, int trace) const
{
    return m_pTicks ? m_pTicks->FindTickMark(n, trace) : nullptr;
}

void CGraphWnd::EnableEventMarkPicking(int trace, BOOL enable)
{
    if (m_pTicks)
        m_pTicks->SetTraceTicksSelectable(trace, enable);
}
