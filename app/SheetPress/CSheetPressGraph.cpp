/*
 * Draws the graph sections of a report: a trace with an optional reference behind it, or a
 * bidirectional pair with its second trace reversed. BeginGraphSection reserves the paper and
 * fixes the scales, MakePlotter builds the plotter, and the curves and axis ranges go in before
 * any zoom, which works on the ranges already set. DrawGraph then paints curves, markers and event
 * marks, and EndGraphSection moves the print position on. The samples pass through m_curveA and
 * m_curveB, which HighestLevel reads back for the level axis, so both must belong to the current
 * graph. Curve 0 is the main trace; zoom and markers refer to it.
 */
#include "app/SheetPress/CSheetPress.h"

#include "app/SheetPress/CL_GRAPHIC_DUVE.h"
#include "app/SheetPress/EventRows.h"
#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "print/qvtpr16/CPrintUser.h"

#include "platform/gdi/GdiApi.h"
#include "platform/physics/PairWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace shp {
namespace {

using namespace qvtp;

// Levels are kept as integers in 1/1024 steps: 3.5 becomes 3584. levelsOf, SetLevelScale and
// HighestLevel must share this factor.
constexpr int kLevelScale = 1024;
constexpr COLORREF kReferenceGrey = 0xC0C0C0;
// The zoom counters run 1, 2, 4 and so on up to this value, so an axis takes at most ten
// doublings.
constexpr int kMaxZoom = 1024;
constexpr int kTickLength = 30;

// The trace's samples in level units.
std::vector<int> levelsOf(ITrace* trace)
{
    // A trace without the single-pulse interface has no samples to read here, so it raises an
    // error instead of giving an empty curve.
    auto single = ComPtr<ITrace>(trace).as<ISinglePulseTrace>();
    if (!single)
        throw ComError(E_POINTER);
    // A missing sample array counts as an empty one; the callers handle a count of 0.
    const auto samples = get(single.get(), &ISinglePulseTrace::get_Samples).toVector<double>().value_or(std::vector<double> {});
    std::vector<int> levels(samples.size());
    // Converting NaN or an infinity to int is undefined, so such samples become level 0. They keep
    // their place, since index and distance must go on matching.
    std::transform(samples.begin(), samples.end(), levels.begin(),
        [](double dB) { return std::isfinite(dB) ? static_cast<int>(dB * kLevelScale) : 0; });
    return levels;
}

void graphText(HDC hdc, int x, int y, const std::string& text)
{
    TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

SIZE extentOf(HDC hdc, const std::string& text)
{
    SIZE size {};
    GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void line(HDC hdc, int x0, int y0, int x1, int y1)
{
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
}

// A marker: its line from the box's top down to its letter, which stands on the box's bottom.
void drawMarker(HDC hdc, POINT at, const RECT& box, const char* letter)
{
    if (at.x < box.left || at.x > box.right)
        return;
    const SIZE size = extentOf(hdc, letter);
    // The line ends one text height above the bottom so that it does not run through the letter.
    line(hdc, at.x, box.top, at.x, box.bottom - size.cy);
    graphText(hdc, at.x - size.cx / 2, box.bottom - size.cy, letter);
}

// A pointer: a short line across the curve, cut at the box.
void drawPointer(HDC hdc, POINT at, const RECT& box, int length)
{
    if (at.x < box.left || at.x > box.right)
        return;
    line(hdc, at.x, std::max<int>(box.top, at.y - length / 2), at.x, std::min<int>(box.bottom, at.y + length / 2));
}

// An arrow head at (x, y) pointing right (dx > 0) or left, filled.
void drawArrow(HDC hdc, int x, int y, int dx, int head)
{
    // With x = 100, dx = 10 and head = 5 the tip is at 110 and the back edge at 105, reaching 5
    // above and below y. Polygon fills with the brush selected in the DC, so the head is solid
    // only while DrawGraph has its black brush in place.
    line(hdc, x, y, x + dx, y);
    const int back = dx > 0 ? x + dx - head : x + dx + head;
    const POINT triangle[] = { { x + dx, y }, { back, y - head }, { back, y + head } };
    Polygon(hdc, triangle, 3);
}

// Where a mark's number goes: under the mark's lower end, ending at the mark. A number that would
// come down to the graph's bottom edge, where the distance labels are read, goes over the upper
// end instead; one that would stand over the level labels, left of the graph, starts beyond the
// mark's arrows.
POINT numberPlace(const RECT& plot, int x, int top, int bottom, SIZE size, double sx, double sy)
{
    // Example with sy = 1, a text 12 high and the plot's bottom at 400: a mark ending at 370 needs
    // 370 + 10 + 24 = 404, so its number goes over the top end; one ending at 360 needs 394 and
    // keeps it below. The 12 units to the right clear the arrows, which are 10 units long.
    const int gap = static_cast<int>(10 * sy);
    const int textTop = bottom + gap + 2 * size.cy > plot.bottom ? top - gap - size.cy : bottom + gap;
    const int left = x - size.cx < plot.left ? x + static_cast<int>(12 * sx) : x - size.cx;
    return {left, std::max<int>(plot.top, textTop)};
}

// A tick mark over an event, its number next to it (numberPlace); arrows at both ends tell the
// span start (right), the span end (left) or both. `adjust` stretches it (a pair's mark spans
// both curves). Lengths are units of the graph's drawing window.
void drawTick(HDC hdc, POINT at, const RECT& plot, const std::string& number, int arrows, int adjust, double sx,
    double sy)
{
    // An event out of the zoomed window has no mark: its number would stand off the graph.
    if (at.x < plot.left || at.x > plot.right || at.y < plot.top || at.y > plot.bottom)
        return;
    const int h = static_cast<int>(kTickLength / 2 * sy);
    // y grows downwards, so a negative adjust lifts the top end and a positive one lowers the
    // bottom end. An adjust of -40 makes the mark reach 40 further up and leaves its lower end
    // alone.
    const int top = at.y - h + std::min(adjust, 0);
    const int bottom = at.y + h + std::max(adjust, 0);
    const int dx = static_cast<int>(10 * sx);
    // At a small scale the head would truncate to 0 and vanish, hence the minimum of 1.
    const int head = std::max(1, static_cast<int>(5 * sy));
    for (int end : { top, bottom }) {
        if (arrows & 1)
            drawArrow(hdc, at.x, end, dx, head);
        if (arrows & 2)
            drawArrow(hdc, at.x, end, -dx, head);
    }
    line(hdc, at.x, top, at.x, bottom);
    const POINT place = numberPlace(plot, at.x, top, bottom, extentOf(hdc, number), sx, sy);
    graphText(hdc, place.x, place.y, number);
}

// Turns the status flags into the bits drawTick tests: 1 for the span start, 2 for the span end, 3
// for an event that is both.
int arrowsOf(long status) { return ((status & SpanStart) ? 1 : 0) | ((status & SpanEnd) ? 2 : 0); }

std::string trimmed(const std::string& text)
{
    // Only blanks are stripped. The early return for an all-blank text also means that the search
    // from the end below finds a character.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The samples a selected event-table item gives: the zoom's centre, first and last, and the
// markers a, A, B, b.
struct SelectedSamples {
    LONG m_centre = 0;
    LONG m_first = 0;
    LONG m_last = 0;
    LONG m_markers[4] {};
};

// Tries the item as a physical event first, then as a fiber section. Any other item gives nullopt,
// and the callers then do not zoom to it.
std::optional<SelectedSamples> samplesOf(IEvent* item)
{
    if (auto physical = ComPtr<IEvent>(item).as<IPhysicalEvent>()) {
        const LONG a = get(physical.get(), &IPhysicalEvent::get_SubCursorA);
        const LONG A = get(physical.get(), &IPhysicalEvent::get_CursorA);
        const LONG B = get(physical.get(), &IPhysicalEvent::get_CursorB);
        const LONG b = get(physical.get(), &IPhysicalEvent::get_SubCursorB);
        // For a launch level the range starts at cursor A itself, so centre and first are the same
        // sample; ZoomToSampleRange allows for that. Other events span from sub-cursor to
        // sub-cursor around A.
        if (get(physical.get(), &IPhysicalEvent::get_Status) & LaunchLevel)
            return SelectedSamples { A, A, B, { a, A, B, b } };
        return SelectedSamples { A, a, b, { a, A, B, b } };
    }
    if (auto section = ComPtr<IEvent>(item).as<IFiberSection>()) {
        const LONG A = get(section.get(), &IFiberSection::get_CursorA);
        const LONG B = get(section.get(), &IFiberSection::get_CursorB);
        // A section from 100 to 301 has its centre at 200 and its outer markers one sample
        // outside, at 99 and 302. With A at 0 the outer marker stays at 0, as there is no sample
        // before it.
        return SelectedSamples { A + (B - A) / 2, A, B, { A > 0 ? A - 1 : A, A, B, B + 1 } };
    }
    return std::nullopt;
}

// A null table, a negative index or one past the end gives a null pointer, so a stored selection
// that no longer fits the table counts as no selection.
ComPtr<IEvent> itemAt(const ComPtr<IEventCollection>& table, long index)
{
    if (!table || index < 0 || index >= countOf(table))
        return {};
    return itemOf(table, index);
}

// One zoom step of an axis: doubles (in) or halves (out) its counter, refusing to pass 1 or 1024.
bool zoomStep(CL_GRAPHIC_DUVE& plotter, int axis, bool out, int& counter)
{
    // A refused step changes neither the counter nor the plotter. The loops in ZoomToSampleRange
    // rely on the false result to end.
    const int next = out ? counter / 2 : counter * 2;
    if (next < 1 || next > kMaxZoom)
        return false;
    counter = next;
    const RECT plot = plotter.GetRect();
    const int height = plot.bottom - plot.top;
    // Axis -1 is distance and 0 is level. The last argument is a share of the plot height, (400 -
    // 16) / 400 = 0.96 for a height of 400; a plot without height gets 1.0 instead of a division
    // by zero.
    plotter.Zoom(out ? 1 : 0, axis, plot.left, height > 0 ? double(height - 16) / height : 1.0);
    return true;
}

} // namespace

// The values are positional and depend on m_thermal, so DecideThermal has to run before this. The
// plot's left, top, width and height count in 1/500 of the drawing window, see WindowOf.
CSheetPress::GraphLayout CSheetPress::Layout() const
{
    if (m_thermal)
        return { 1280, 2000, 10, 55, 22, 440, 300, 440, 760 };
    return { 4000, 4300, 16, 50, 60, 410, 400, 399, 409 };
}

// Miles are taken as FromMeters gives them; for the other units its result is divided by 1000, so
// 2500 becomes 2.5. Curve ends, ranges and event positions must all go through the same conversion
// to meet on one axis.
double CSheetPress::DisplayDistance(double metres) const
{
    const double base = m_unit.FromMeters(metres);
    return m_unitText == "mi" ? base : base * 0.001;
}

// Lays a grid of 500 by 500 units over the window: a width of 2000 device units gives m_scaleX =
// 4. The vertical scale comes from m_bandHeight, not m_graphHeight, so a subclass that shrinks the
// graph height leaves it unchanged and has to shrink the plot height and top itself.
CSheetPress::DrawingWindow CSheetPress::WindowOf(const GraphLayout& layout, int left, int right, int top) const
{
    DrawingWindow window;
    window.m_originX = m_engine->PageToDeviceX(left);
    window.m_originY = m_engine->PageToDeviceY(top);
    window.m_width = m_engine->PageToDeviceX(right) - window.m_originX;
    window.m_scaleX = window.m_width / 500.0;
    window.m_scaleY = m_engine->PageToDeviceY(layout.m_bandHeight) / 500.0;
    return window;
}

std::unique_ptr<CL_GRAPHIC_DUVE> CSheetPress::MakePlotter(const DrawingWindow& window, const GraphLayout& layout) const
{
    auto plotter = std::make_unique<CL_GRAPHIC_DUVE>(window.X(layout.m_plotLeft), window.Y(layout.m_plotTop),
        static_cast<int>(layout.m_plotWidth * window.m_scaleX), static_cast<int>(layout.m_plotHeight * window.m_scaleY), 3, 3,
        11, 1);
    // The plotter's 640 x 480 design grid over the drawing window, not the sheet: ticks and the
    // labels' gaps shrink with a half-size graph and keep its labels inside its frame.
    plotter->SetDesignUnits(static_cast<int>(std::lround(500.0 / 640.0 * window.m_scaleX)),
        static_cast<int>(std::lround(500.0 / 480.0 * window.m_scaleY)));
    // The grid units above are rounded to whole numbers: a scale of 4 gives 3.125, so 3 across,
    // and 4.17, so 4 down.
    plotter->SetDifferenceDisplay(0);
    plotter->SetLevelScale(kLevelScale);
    // The labels have to agree with DisplayDistance. A unit text other than km or mi is labelled
    // as kf and f.
    if (m_unitText == "km")
        plotter->SetUnitLabels("km", "m");
    else if (m_unitText == "mi")
        plotter->SetUnitLabels("mi", "mi");
    else
        plotter->SetUnitLabels("kf", "f");
    plotter->SetGrid(1);
    return plotter;
}

// Fills the caller's buffer and hands the plotter its address. The buffer is a member of the class
// because HighestLevel needs the samples again after the curve has been added.
void CSheetPress::AddTraceCurve(CL_GRAPHIC_DUVE& plotter, ITrace* trace, std::vector<int>& buffer, COLORREF colour)
{
    buffer = levelsOf(trace);
    auto measurements = MeasurementsOf(trace);
    const LONG count = static_cast<LONG>(buffer.size());
    const double first = DistanceOfIndex(measurements.get(), 0);
    // An empty trace uses index 0 for both ends, as count - 1 would be negative.
    const double last = DistanceOfIndex(measurements.get(), count > 0 ? count - 1 : 0);
    // A new curve is the last one, so its index is the count less one. If it was not accepted,
    // that index would belong to an earlier curve, whose colour must stay.
    if (plotter.AddCurve(buffer.data(), count, DisplayDistance(first), DisplayDistance(last)))
        plotter.SetCurveStyle(plotter.GetCurveCount() - 1, 0, 1, colour);
}

void CSheetPress::AddTraceAndReference(CL_GRAPHIC_DUVE& plotter, ISinglePulseTrace* trace, IFiber* reference)
{
    // The level axis has to suit both curves, so the larger of the two display ranges is used.
    // Without a reference fiber, or without a matching trace in it, the trace stands alone.
    double range = get(trace, &ITrace::get_DisplayRange);
    ComPtr<ITrace> referenceTrace;
    if (reference) {
        if (auto traces = get(reference, &IFiber::get_Traces))
            call(traces.get(), &ITraceCollection::FindNearestTrace, static_cast<ITrace*>(trace), referenceTrace.put());
        if (referenceTrace)
            range = std::max(range, get(referenceTrace.get(), &ITrace::get_DisplayRange));
    }
    // Without this, a reference left from the previous graph would still raise HighestLevel when
    // the present graph has none.
    m_curveB.clear();
    // The trace goes in before the reference so that it becomes curve 0.
    AddTraceCurve(plotter, trace, m_curveA, 0x000000);
    if (referenceTrace)
        AddTraceCurve(plotter, referenceTrace.get(), m_curveB, kReferenceGrey);
    // Must follow both AddTraceCurve calls, which fill the buffers HighestLevel reads. With a
    // display range of 30 and a highest sample of 34.5 the axis reaches 34.5.
    plotter.SetLevelRange(0.0, std::max(range, HighestLevel()), true);
}

// A display range below the trace's highest sample would cut the curve off at the top of the
// graph: the level axis reaches the highest sample of the curves drawn.
double CSheetPress::HighestLevel() const
{
    // Starting at 0 means that empty curves, or curves wholly below 0, leave the choice to the
    // display range.
    int highest = 0;
    for (const auto* curve : { &m_curveA, &m_curveB })
        if (!curve->empty())
            highest = std::max(highest, *std::max_element(curve->begin(), curve->end()));
    return double(highest) / kLevelScale;
}

void CSheetPress::ApplyStoredZoom(const ReportGraphView& view, CL_GRAPHIC_DUVE& plotter) const
{
    // The stored distance window is in kilometres, so it needs the factor for 1000 metres in the
    // display unit: FromMeters(1.0) times 1000 for miles, and times 1000 and 0.001, which cancel,
    // for the others. The level window is passed on unchanged.
    const double kmToDisplay = m_unit.FromMeters(1.0) * (m_unitText == "mi" ? 1000.0 : 1.0);
    plotter.SetView(kmToDisplay * view.m_xWindowMin, kmToDisplay * view.m_xWindowMax, view.m_yWindowMin, view.m_yWindowMax,
        view.m_horizontalZoom, view.m_verticalZoom);
}

// Zooms in by doublings until the view is no wider than the range, takes some steps back, centres
// the view on the range, and at last zooms out again until the whole range shows. The samples
// refer to curve 0 and may come in any order.
void CSheetPress::ZoomToSampleRange(LONG centre, LONG first, LONG last, CL_GRAPHIC_DUVE& plotter) const
{
    // The view is reset first, because both zoom counters below start at 1 and count from the
    // unzoomed view.
    plotter.ZoomToRect({ 0, 0, 0, 0 });
    const double d0 = plotter.SampleDistance(first, 0);
    const double d1 = plotter.SampleDistance(last, 0);
    const double span = std::fabs(d1 - d0);
    // Every sample of the range, not the three the steps are named after as drawn at full view:
    // a decimation block there mixes a section's far end with the next reflection.
    const LONG middle = centre == first ? centre + 1 : centre;
    // The middle sample gives low and high a starting value from the range. Where centre and first
    // coincide, its neighbour is taken instead.
    double low = plotter.SampleLevel(middle, 0);
    double high = low;
    plotter.SampleLevelRange(0, std::min({first, last, middle}), std::max({first, last, middle}), low, high);
    int distanceZoom = 1;
    int steps = 0;
    const auto distanceView = [&] {
        double start = 0.0, end = 0.0;
        plotter.GetDistanceView(start, end);
        return std::pair {start, end};
    };
    const auto levelView = [&] {
        double bottom = 0.0, top = 0.0;
        plotter.GetLevelView(bottom, top);
        return std::pair {bottom, top};
    };
    const auto visible = [&] { return distanceView().second - distanceView().first; };
    // If each step halves the view, 100 units against a span of 10 go 50, 25, 12.5, 6.25; that is
    // four steps, and the one step back below leaves 12.5 in view. After a single step nothing is
    // taken back here, and the check at the end decides.
    while (visible() > span && zoomStep(plotter, -1, false, distanceZoom))
        ++steps;
    if (steps >= 2)
        zoomStep(plotter, -1, true, distanceZoom);
    int levelZoom = 1;
    // A range of one sample has no height to zoom to. Otherwise up to two steps back leave room
    // around the curve: a view of 40 over a height of 3 goes down to 2.5 and back to 10. A flat
    // range drives the counter to 1024 and returns it to 256.
    if (first != last) {
        const auto levelSpan = [&] { return levelView().second - levelView().first; };
        while (levelSpan() > high - low && zoomStep(plotter, 0, false, levelZoom)) { }
        for (int i = 0; i < 2 && levelZoom >= 2; ++i)
            zoomStep(plotter, 0, true, levelZoom);
    }
    // Pan takes a share of the visible width: with 10 to 20 in view and the range centred on 18 it
    // moves by (18 - 15) / 10 = 0.3. An empty view is left alone to avoid dividing by zero.
    const auto centreViews = [&] {
        const auto [start, end] = distanceView();
        if (end > start)
            plotter.Pan(-1, ((d0 + d1) / 2.0 - (start + end) / 2.0) / (end - start));
        const auto [bottom, top] = levelView();
        if (top > bottom)
            plotter.Pan(0, ((low + high) / 2.0 - (bottom + top) / 2.0) / (top - bottom));
    };
    centreViews();
    // The steps' rounding, or an end of the axes the view is held at, can leave part of the range
    // out: the whole range stays in view.
    const auto holdsDistances = [&] {
        // The small tolerance keeps rounding in the distance sums from forcing a needless step
        // out.
        const auto [start, end] = distanceView();
        return start <= std::min(d0, d1) + 1e-12 && std::max(d0, d1) <= end + 1e-12;
    };
    const auto holdsLevels = [&] {
        const auto [bottom, top] = levelView();
        return bottom <= low && high <= top;
    };
    // Each step out changes the view's centre, so it is centred again before the next check. At
    // counter 1 zoomStep refuses, which ends the loop even if the range still does not fit.
    while (!holdsDistances() && zoomStep(plotter, -1, true, distanceZoom))
        centreViews();
    while (!holdsLevels() && zoomStep(plotter, 0, true, levelZoom))
        centreViews();
}

// Returns the marker samples and, if asked, zooms the plotter. The markers come from the selected
// event when it yields samples, otherwise from the cursors stored in the view. They are returned
// without a zoom too, since the caller may want only the markers.
CSheetPress::MarkerSamples CSheetPress::ApplyView(
    ITrace* trace, const ReportGraphView* view, int zoom, int useSelected, CL_GRAPHIC_DUVE& plotter)
{
    MarkerSamples markers;
    if (!view)
        return markers;
    std::optional<SelectedSamples> selected;
    if (useSelected)
        if (auto item = itemAt(get(trace, &ITrace::get_EventTable), view->m_selectedItem))
            selected = samplesOf(item.get());
    if (selected) {
        markers = { selected->m_markers[0], selected->m_markers[1], selected->m_markers[2], selected->m_markers[3] };
    } else {
        auto measurements = MeasurementsOf(trace);
        // A negative distance stands for a cursor that is not set and becomes sample -1; DrawGraph
        // draws no markers if A or B is negative.
        const auto sample = [&](double metres) { return metres < 0.0 ? LONG(-1) : IndexOfDistance(measurements.get(), metres); };
        markers = { sample(view->m_subCursorA), sample(view->m_cursorA), sample(view->m_cursorB), sample(view->m_subCursorB) };
    }
    if (!zoom)
        return markers;
    // If a selected item was asked for but gave no samples, neither branch runs and the graph
    // stays at full view; the stored zoom is not used in its place.
    if (selected)
        ZoomToSampleRange(selected->m_centre, selected->m_first, selected->m_last, plotter);
    else if (!useSelected)
        ApplyStoredZoom(*view, plotter);
    return markers;
}

void CSheetPress::DrawGraph(CL_GRAPHIC_DUVE& plotter, const GraphLayout& layout, const DrawingWindow& window, const GraphOverlay& overlay)
{
    // In a measuring pass nothing is painted, yet the callers still reserve and release the space,
    // so the page layout comes out the same.
    CDC* dc = m_engine->GetPrinterDC();
    if (m_engine->IsMeasureOnly() || !dc || !dc->GetSafeHdc())
        return;
    HDC hdc = dc->GetSafeHdc();
    const int saved = SaveDC(hdc);
    // Truncation(500 × 0.0025) of the window, times the size factor.
    const int labelHeight = std::max(1, static_cast<int>(static_cast<int>(500 * 0.0025) * layout.m_labelFactor * window.m_scaleY));
    // m_baseH serves here as the font weight, while PrintTrace derives the marker box height from
    // it; changing it affects both.
    HFONT font = CreateFontW(labelHeight, 0, 0, 0, layout.m_baseH, 0, 0, 0, 0, 0, 0, 0, 0, u"Times New Roman");
    HGDIOBJ oldFont = SelectObject(hdc, font);
    // Outlines stay hollow from here on. The brush is a stock object and needs no deletion, unlike
    // the font, pens and solid brush created here.
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // The curves are painted first so that markers and event marks lie on top of them.
    plotter.Draw(hdc, 0, 1, 1);
    const MarkerSamples& m = overlay.m_samples;
    if (overlay.m_markers && m.m_A >= 0 && m.m_B >= 0) {
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        drawPointer(hdc, plotter.SamplePoint(m.m_a, 0), overlay.m_markerBox, overlay.m_pointerLength);
        drawMarker(hdc, plotter.SamplePoint(m.m_A, 0), overlay.m_markerBox, "A");
        drawMarker(hdc, plotter.SamplePoint(m.m_B, 0), overlay.m_markerBox, "B");
        drawPointer(hdc, plotter.SamplePoint(m.m_b, 0), overlay.m_markerBox, overlay.m_pointerLength);
        // The old pen goes back before the deletion, because GDI does not properly delete an
        // object still selected into a DC. Brush and font below follow the same order.
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    }
    if (overlay.m_eventMarks) {
        // The marks keep to the plot's height but their numbers may stand beside it: the first
        // event's number lies left of the plot's edge.
        const RECT plot = plotter.GetRect();
        // The clip takes the window's full width, and one label height above the plot. The extra 1
        // is there because a clip rectangle leaves out its bottom edge. RestoreDC lifts the clip
        // again.
        IntersectClipRect(hdc, window.m_originX, plot.top - labelHeight, window.m_originX + window.m_width, plot.bottom + 1);
        HBRUSH black = CreateSolidBrush(0);
        HGDIOBJ oldBrush = SelectObject(hdc, black);
        overlay.m_eventMarks(hdc, plotter);
        SelectObject(hdc, oldBrush);
        DeleteObject(black);
    }
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    RestoreDC(hdc, saved);
}

// Marks the physical events of one trace on the given curve, with the same numbers the formatter
// gives the event table. Arrows follow each event's own status flags, and adjust is 0 because the
// mark crosses one curve only.
void CSheetPress::AddTraceEventMarks(ITrace* trace, int curve, HDC hdc, CL_GRAPHIC_DUVE& plotter, const DrawingWindow& window) const
{
    auto table = get(trace, &ITrace::get_EventTable);
    if (!table || countOf(table) == 0)
        return;
    const SpanLimits limits = SpanLimitsOf(table.get());
    EventRowFormatter formatter(m_unit, m_general);
    for (long i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        // The number is requested before sections are skipped, so the formatter sees each item in
        // table order.
        const std::string number = trimmed(formatter.Number(item.get(), limits));
        auto event = item.as<IPhysicalEvent>();
        if (!event)
            continue;
        drawTick(hdc, plotter.SamplePoint(get(event.get(), &IPhysicalEvent::get_CursorA), curve), plotter.GetRect(),
            number, arrowsOf(get(event.get(), &IPhysicalEvent::get_Status)), 0, window.m_scaleX, window.m_scaleY);
    }
}

// The pair's own numbering at the mean positions; each mark spans both curves, the first and the
// last with their arrows.
void CSheetPress::AddPairEventMarks(IBidirectionalTrace* pair, HDC hdc, CL_GRAPHIC_DUVE& plotter, const DrawingWindow& window) const
{
    auto table = get(pair, &IBidirectionalTrace::get_EventTable);
    if (!table || countOf(table) == 0)
        return;
    auto ab = get(pair, &IBidirectionalTrace::get_TraceAB);
    auto measurements = MeasurementsOf(ab.get());
    // Mean positions count from the span start, while the A→B trace's distances include the part
    // before it: 1200 with a span start of 50 lies at 1250.
    const double spanStart = SpanLimitsOf(get(ab.get(), &ITrace::get_EventTable).get()).m_start;
    EventRowFormatter formatter(m_unit, m_general);
    struct Mark {
        POINT m_at;
        std::string m_number;
        int m_adjust;
    };
    // The marks are collected first because the last one, which gets the end arrow, is known only
    // once the items without a mark have been left out.
    std::vector<Mark> marks;
    for (long i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if (!item.as<IBidirectionalPhysicalEvent>())
            continue;
        const double mean = get(item.get(), &IBidirectionalEvent::get_MeanPosition) + spanStart;
        const POINT at = plotter.SamplePoint(IndexOfDistance(measurements.get(), mean), 0);
        // Curve 1 was reversed and shifted when it was added, so the sample is looked up by
        // distance in the plotter and not in the trace's own measurements.
        const POINT other = plotter.SamplePoint(plotter.DistanceToSample(1, DisplayDistance(mean)), 1);
        // An x of -16000 tells that curve 1 has no point there; the mark then keeps its normal
        // length on curve 0.
        const int adjust = other.x == -16000 ? 0 : other.y - at.y;
        marks.push_back({ at, trimmed(formatter.BidirNumber(item.get())), adjust });
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // A pair with a single event gets the start arrow only, as the first test wins.
        const int arrows = i == 0 ? 1 : i + 1 == marks.size() ? 2 : 0;
        drawTick(hdc, marks[i].m_at, plotter.GetRect(), marks[i].m_number, arrows, marks[i].m_adjust, window.m_scaleX,
            window.m_scaleY);
    }
}

// The order matters: the thermal decision picks the layout, the subclass may shrink it, and only
// then is the space reserved. The position is read after that, since reserving space can start a
// new page.
CSheetPress::GraphSection CSheetPress::BeginGraphSection()
{
    DecideThermal();
    GraphSection section;
    GraphLayout& layout = section.m_layout;
    layout = Layout();
    AdjustGraphSize(layout.m_labelFactor, layout.m_graphHeight);
    if (m_thermal)
        EnsureLines(30);
    else
        EnsureHeight(layout.m_graphHeight);
    section.m_line = m_engine->GetLineHeight(m_tableFont);
    section.m_top = m_engine->GetY(kPageUnits);
    // Decided now from the section's top and used in EndGraphSection. With the bottom margin at
    // 10000, a top of 5900, lines of 100 and a height of 4000, the end would be at 10100, so a new
    // page follows the graph.
    section.m_pageAfter
        = m_engine->GetMargin(kMarginBottom, kPageUnits) < section.m_top + 2 * section.m_line + layout.m_graphHeight;
    section.m_left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    section.m_right = m_engine->GetMargin(kMarginRight, kPageUnits);
    m_engine->DrawSectionFrame(section.m_left, section.m_top, section.m_right - section.m_left, layout.m_graphHeight,
        ShpString(3320).c_str(), kTitleFont, 0);
    // Plot height and top are adjusted apart from the graph height, and before MakePlotter reads
    // them.
    AdjustPlotRect(layout.m_plotHeight, layout.m_plotTop);
    section.m_window = WindowOf(layout, section.m_left, section.m_right, section.m_top);
    return section;
}

void CSheetPress::EndGraphSection(const GraphSection& section)
{
    if (section.m_pageAfter)
        m_engine->NewPage();
    else
        m_engine->SetPosition(section.m_left, section.m_top + 2 * section.m_line + section.m_layout.m_graphHeight);
}

void CSheetPress::PrintTrace(ISinglePulseTrace* trace, GraphView view, IFiber* reference, int markers, int zoom,
    CSerializableSetupAcceptance*, int useSelected)
{
    if (!trace)
        throw ComError(E_POINTER);
    const GraphSection section = BeginGraphSection();
    const GraphLayout& layout = section.m_layout;
    const DrawingWindow& window = section.m_window;
    auto plotter = MakePlotter(window, layout);
    AddTraceAndReference(*plotter, trace, reference);
    const double kmToDisplay = m_unit.FromMeters(1.0) * (m_unitText == "mi" ? 1000.0 : 1.0);
    // A view sets the range from its own kilometres: the start may be negative but is not raised
    // above 0, so -0.5 stays and 3 becomes 0. Without a view, m_graphMin and m_graphMax are used
    // as they are, with -1.0 meaning not set.
    if (view)
        plotter->SetDistanceRange(0, view->m_xWindowMin < 0.0 ? view->m_xWindowMin * kmToDisplay : 0.0,
            view->m_traceLengthKm > 0.0 ? view->m_traceLengthKm * kmToDisplay : 0.0);
    else if (m_graphMin != -1.0 && m_graphMax != -1.0)
        plotter->SetDistanceRange(0, m_graphMin, m_graphMax);
    GraphOverlay overlay;
    if (markers || zoom)
        overlay.m_samples = ApplyView(trace, view.get(), zoom, useSelected, *plotter);
    // Without a view ApplyView has no cursor positions to return, so no markers are drawn.
    overlay.m_markers = markers && view;
    int markerWidth = layout.m_markerWidth;
    int baseH = layout.m_baseH;
    // The same hook that halves the plot's height and top is applied here to copies of the marker
    // box's width and base height; the layout in the section keeps its values.
    AdjustPlotRect(markerWidth, baseH);
    // With a base height of 405 the box runs from 60 to 60 + 332 = 392 units, the 332.1 being
    // truncated.
    overlay.m_markerBox = { window.X(layout.m_plotLeft), window.Y(60), window.X(layout.m_plotLeft + markerWidth),
        window.Y(60 + static_cast<int>(0.82 * baseH)) };
    if (m_thermal)
        overlay.m_markerBox.top = window.Y(22), overlay.m_markerBox.bottom = window.Y(22 + static_cast<int>(0.82 * baseH));
    // At a base height of 400 and a scale of 2 the pointer is 400 device units long, or 200 with
    // m_quarterPointer.
    overlay.m_pointerLength = static_cast<int>(static_cast<int>(baseH / 2) * window.m_scaleY) / (m_quarterPointer ? 2 : 1);
    // The lambda holds references to locals; that works because DrawGraph calls it before this
    // method returns.
    overlay.m_eventMarks = [&](HDC hdc, CL_GRAPHIC_DUVE& p) { AddTraceEventMarks(trace, 0, hdc, p, window); };
    DrawGraph(*plotter, layout, window, overlay);
    EndGraphSection(section);
}

void CSheetPress::PrintBidirTrace(
    IBidirectionalTrace* pair, CSerializableSetupAcceptance*, GraphView view, int zoom, int useSelected)
{
    if (!pair)
        throw ComError(E_POINTER);
    auto ab = get(pair, &IBidirectionalTrace::get_TraceAB);
    auto ba = get(pair, &IBidirectionalTrace::get_TraceBA);
    if (!ab)
        throw ComError(E_POINTER);
    // The B→A trace may be missing, and then nothing else would empty this buffer before
    // HighestLevel reads it.
    m_curveB.clear();
    const GraphSection section = BeginGraphSection();
    const GraphLayout& layout = section.m_layout;
    const DrawingWindow& window = section.m_window;
    auto plotter = MakePlotter(window, layout);
    AddTraceCurve(*plotter, ab.get(), m_curveA, 0x000000);
    const SpanLimits limitsAB = SpanLimitsOf(get(ab.get(), &ITrace::get_EventTable).get());
    if (ba) {
        // The B→A trace reversed, its span end laid on the A→B span start.
        m_curveB = levelsOf(ba.get());
        std::reverse(m_curveB.begin(), m_curveB.end());
        auto measuresBA = MeasurementsOf(ba.get());
        const LONG countBA = static_cast<LONG>(m_curveB.size());
        const SpanLimits limitsBA = SpanLimitsOf(get(ba.get(), &ITrace::get_EventTable).get());
        // After the reversal, sample endIndex sits at countBA - 1 - endIndex. With 1001 samples
        // one unit apart, a span end at 900 moves to 100; if the A→B span starts at 20, the offset
        // is 80, the curve runs from -80 to 920 and the two points meet at 20. An unknown span end
        // counts as index 0.
        const LONG endIndex = std::isfinite(limitsBA.m_end) ? IndexOfDistance(measuresBA.get(), limitsBA.m_end) : 0;
        const double offset = DistanceOfIndex(measuresBA.get(), std::max<LONG>(0, countBA - 1 - endIndex)) - limitsAB.m_start;
        plotter->AddCurve(m_curveB.data(), countBA, DisplayDistance(DistanceOfIndex(measuresBA.get(), 0) - offset),
            DisplayDistance(DistanceOfIndex(measuresBA.get(), countBA > 0 ? countBA - 1 : 0) - offset));
        plotter->SetCurveStyle(1, 0, 1, kReferenceGrey);
    }
    plotter->SetLevelRange(0.0, std::max(get(ab.get(), &ITrace::get_DisplayRange), HighestLevel()), true);
    if (m_graphMin != -1.0 && m_graphMax != -1.0) {
        plotter->SetDistanceRange(0, m_graphMin, m_graphMax);
    } else if (std::isfinite(limitsAB.m_end) && limitsAB.m_end > limitsAB.m_start) {
        // Without the window the program showed, the pair's as it would show it: over the link,
        // not over both directions' whole ranges, which reach a link's length beyond each end.
        const auto window = physics::PairWindow(limitsAB.m_start, limitsAB.m_end);
        plotter->SetDistanceRange(0, DisplayDistance(window.start), DisplayDistance(window.end));
    }
    // The zoom only matters for painting, so a measuring pass skips it.
    if (zoom && view && !m_engine->IsMeasureOnly()) {
        std::optional<SelectedSamples> selected;
        // The pair's item carries no samples; its A→B event does, on curve 0.
        if (useSelected)
            if (auto item = get(pair, &IBidirectionalTrace::get_EventTable); item && view->m_selectedItem >= 0
                && view->m_selectedItem < countOf(item))
                if (auto event = get(itemOf(item, view->m_selectedItem).get(), &IBidirectionalEvent::get_EventAB))
                    selected = samplesOf(event.get());
        // As in ApplyView, a selection without samples leaves the view unzoomed.
        if (selected)
            ZoomToSampleRange(selected->m_centre, selected->m_first, selected->m_last, *plotter);
        else if (!useSelected)
            ApplyStoredZoom(*view, *plotter);
    }
    GraphOverlay overlay;
    overlay.m_eventMarks = [&](HDC hdc, CL_GRAPHIC_DUVE& p) { AddPairEventMarks(pair, hdc, p, window); };
    DrawGraph(*plotter, layout, window, overlay);
    EndGraphSection(section);
}

} // namespace shp
