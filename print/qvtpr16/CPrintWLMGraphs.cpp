/*
 * Builds the wavelength-meter charts and paints them on the printer. DrawGraph copies what the
 * wdmdatamngr getters return into a WlmPlot held in label units, chooses the view, and passes plot
 * and divisions to Build, which converts to mapper units and fills a graphic container. Markers
 * and legend texts are added after that, and Render paints the finished panes, so DrawGraph has to
 * run first. The drift graph works in a fixed order: ComputeViews collects the points, FillGaps
 * closes the holes while missing values can still be told apart, and BuildCharts makes the two
 * stacked containers. COM objects are reference counted by hand, and legend anchors stay alive
 * until the graph is destroyed.
 */
#include "print/qvtpr16/CPrintWLMGraphs.h"

#include "print/qvtpr16/CDriftDivision.h"
#include "print/qvtpr16/CPowerDivision.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/WavelengthDivision.h"
#include "print/qvtpr16/WavelengthDriftDivision.h"
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/ReportBlocks.h"
#include "print/qvtpr16/ValueFormat.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CString.h"

#include <algorithm>
#include <cmath>

namespace qvtp {
namespace {

constexpr double kTimeSteps[] = { 36000000, 180000000, 7200000, 3600000, 1800000, 720000, 360000, 180000, 72000, 36000, 18000,
    3600, 1800, 1200, 600, 300, 60 };
// Both drift charts use this one list, for the position axis in nm or THz and for the power axis
// in dBm or mW.
constexpr double kValueSteps[] = { 5, 2, 1, 0.5, 0.1, 0.05, 0.01, 0.005, 0.001, 0.0005, 0.0001 };
constexpr double kSpectralSteps[] = { 40, 10, 5, 1, 0.5, 0.1, 0.05, 0.01 };
constexpr double kPowerSteps[] = { 5, 1, 0.5, 0.1, 0.05, 0.01 };
constexpr COLORREF kCurveColour = RGB(0, 0, 160);
constexpr COLORREF kGridColour = RGB(160, 160, 160);
// Gap runs are painted in this colour over the curve in the same layer, so they hide it only on a
// white page.
constexpr COLORREF kGapColour = RGB(255, 255, 255);
// The layers: axes in 1 (where the container puts them), grid, curves, markers, legend.
constexpr long kAxisLayer = 1;
constexpr long kGridLayer = 2;
constexpr long kCurveLayer = 3;
constexpr long kMarkerLayer = 4;
constexpr long kLegendLayer = 5;
// Build adds this many panes, numbered 0 to 7. The layer constants and the lists given to
// DrawLayers have to stay inside that range.
constexpr int kLayers = 8;
// Spacing of the divisions, hundredths of a millimetre: labels never touch.
constexpr long kTimeSpacing = 2000;
constexpr long kSpectralSpacing = 2000;
// 500 is 5 mm down the page, and the 2000 used across the page is 20 mm. Himetric turns both into
// device units before a division gets them.
constexpr long kValueSpacing = 500;

// The result starts as the input, so a conversion that writes nothing hands the value back
// unchanged.
double Convert(long from, double value, long to)
{
    double out = value;
    CUnit(from).Convert(value, to, &out);
    return out;
}

// Zero when no offset is stored. The divisions get this offset, while the curve points are passed
// on without it.
double VerticalOffset() { return wdmdatamngr_GetNbOfVerticalOffset(0) > 0 ? wdmdatamngr_GetVerticalOffset(0) : 0.0; }

// Returns an interface pointer that the caller has to release, or null when the object cannot be
// made.
template <class Interface>
Interface* Create(const CLSID& clsid)
{
    Interface* object = nullptr;
    if (!qpg::GHOBJCRT_CreateObject(clsid, Interface::iid, reinterpret_cast<void**>(&object)))
        return nullptr;
    return object;
}

// A null object or an unsupported interface gives null. On success the result carries its own
// reference, and the caller still owes the release of the object it passed in.
template <class Interface>
Interface* Query(IUnknown* object)
{
    Interface* result = nullptr;
    if (!object || FAILED(object->QueryInterface(Interface::iid, reinterpret_cast<void**>(&result))))
        return nullptr;
    return result;
}

// Accepts null and clears the pointer, so cleanup code can call it for each object whether or not
// its creation succeeded.
template <class Interface>
void Release(Interface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// Takes the first reference for the caller, who gives it up with Release once Build has passed the
// division to the chart.
template <class Division>
Division* NewDivision()
{
    auto* division = new Division();
    division->AddRef();
    return division;
}

// The container's IUnknown is dropped as soon as the mapper interface has been asked for. The
// caller releases the returned mapper and has to expect null.
qpg::IMapper* MapperOf(CGraphicContainer& chart)
{
    IUnknown* unknown = nullptr;
    if (FAILED(chart.GetMapper(&unknown)))
        return nullptr;
    auto* mapper = Query<qpg::IMapper>(unknown);
    unknown->Release();
    return mapper;
}

// Kind 0 is used here for curves and marker lines and kind 1 for the grid. The caller releases the
// style and may get null.
qpg::IStyle* NewStyle(COLORREF colour, long kind)
{
    auto* style = Create<qpg::IStyle>(qpg::CLSID_Style);
    if (style) {
        style->SetKind(kind);
        style->SetWidth(0);
        style->SetColor(colour);
    }
    return style;
}

// The formatter of one of the container's axes.
void SetAxisFormat(CGraphicContainer& chart, HRESULT (CGraphicContainer::*axisOf)(IUnknown**), const char* format)
{
    // The axis getter comes in as a member pointer, so the same steps serve the X and the Y axis.
    IUnknown* unknown = nullptr;
    if (FAILED((chart.*axisOf)(&unknown)))
        return;
    auto* axis = Query<qpg::IAxis>(unknown);
    unknown->Release();
    auto* formatter = Create<qpg::IFormatter>(qpg::CLSID_Formatter);
    // The axis gets the new formatter only when the format string was accepted; otherwise it keeps
    // the one it has.
    if (axis && formatter && SUCCEEDED(formatter->SetFormat(format, 5)))
        axis->SetFormatter(formatter);
    Release(formatter);
    Release(axis);
}

// A curve of points given in the plot's units, in the mapper's.
void AddCurve(CGraphicContainer& chart, qpg::IMapper* mapper, const WlmPlot& plot, std::size_t from, std::size_t to, COLORREF colour)
{
    auto* curve = Create<qpg::ICurve>(qpg::CLSID_Curve);
    if (!curve)
        return;
    std::vector<double> x;
    std::vector<double> y;
    // The range includes its last index, as gap pairs do. The size test keeps a range that ends
    // too far from reading past the points.
    for (std::size_t i = from; i <= to && i < plot.m_x.size(); ++i) {
        x.push_back(Convert(plot.m_xUnit, plot.m_x[i], plot.m_xMapperUnit));
        y.push_back(Convert(plot.m_yUnit, plot.m_y[i], plot.m_yMapperUnit));
    }
    // A mapper in wavenumbers runs the other way.
    if (x.size() > 1 && x.front() > x.back()) {
        // Wavenumber is 1e7 divided by nm, so 1548 nm becomes 6459.948 and 1552 nm becomes
        // 6443.299: rising wavelengths turn into falling x values. Both arrays are reversed
        // together so that each y stays with its x.
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
    }
    auto* style = NewStyle(colour, 0);
    curve->SetMapper(mapper);
    curve->SetStyle(style);
    curve->SetData(x.data(), y.data(), long(x.size()));
    chart.AddObject(kCurveLayer, curve);
    Release(style);
    Release(curve);
}

// The difference between two adjacent major lines of a division.
double GridStep(qpg::IDivision& division)
{
    qpg::IEnumDivision* lines = nullptr;
    if (FAILED(division.GetEnum(&lines)) || !lines)
        return 0.0;
    // Lines of any level other than 0 are read and dropped, since minor lines would make the step
    // too small.
    std::vector<double> values;
    double value = 0.0;
    long x = 0, y = 0, level = 0;
    lines->Reset();
    while (lines->Next(&value, &x, &y, &level) == S_OK) {
        if (level == 0)
            values.push_back(value);
    }
    lines->Release();
    std::sort(values.begin(), values.end());
    // Looks for the smallest gap between sorted neighbours. Lines at -4, -3 and -2 give 1.
    // Differences up to 1e-12 count as the same line, and fewer than two distinct lines give 0.
    double step = 0.0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double difference = values[i] - values[i - 1];
        if (difference > 1e-12 && (step == 0.0 || difference < step))
            step = difference;
    }
    return step;
}

// The time under the upper of two stacked graphs would stand inside the lower one: only the lower
// one labels it.
void HideTimeLabels(CGraphicContainer& chart)
{
    IUnknown* unknown = nullptr;
    if (FAILED(chart.GetXAxis(&unknown)))
        return;
    if (auto* axis = Query<qpg::IAxis>(unknown)) {
        axis->SetLabelMode(0);
        axis->Release();
    }
    unknown->Release();
}

} // namespace

// Gives back the one reference that AddLegend kept for each anchor.
CPrintWLMGraph::~CPrintWLMGraph()
{
    for (IUnknown* anchor : m_anchors)
        anchor->Release();
}

// 2540 hundredths of a millimetre make an inch, so 2000 at 600 dots per inch is 472 device units.
// The direction matters because a printer may have different resolutions across and down. Without
// an engine or printer context the result is 0.
long CPrintWLMGraph::Himetric(long length, bool down) const
{
    CDC* dc = m_engine ? m_engine->GetPrinterDC() : nullptr;
    if (!dc)
        return 0;
    return long(std::lround(double(length) * dc->GetDeviceCaps(down ? LOGPIXELSY : LOGPIXELSX) / 2540.0));
}

// The order matters: panes come before anything is added to a layer, the mapper has its units and
// ranges before the divisions are tied to it, and the axes are created before their formats are
// set. The caller keeps its own references to both divisions. Without a mapper the chart is left
// with bare panes.
void CPrintWLMGraph::Build(CGraphicContainer& chart, const WlmPlot& plot, qpg::IDivision* x, qpg::IDivision* y)
{
    for (int i = 0; i < kLayers; ++i)
        chart.AddPane();
    qpg::IMapper* mapper = MapperOf(chart);
    if (!mapper)
        return;
    mapper->SetUnits(plot.m_xMapperUnit, plot.m_yMapperUnit);
    // The view is converted end by end and not sorted again. A view from 1548 to 1552 nm reaches
    // the mapper as 6459.948 to 6443.299, which keeps short wavelengths at the start of the axis.
    mapper->SetValueRanges(Convert(plot.m_xUnit, plot.m_x0, plot.m_xMapperUnit), Convert(plot.m_xUnit, plot.m_x1, plot.m_xMapperUnit),
        Convert(plot.m_yUnit, plot.m_y0, plot.m_yMapperUnit), Convert(plot.m_yUnit, plot.m_y1, plot.m_yMapperUnit), 31);
    x->SetMapper(mapper);
    y->SetMapper(mapper);
    chart.SetXDivision(x);
    chart.SetYDivision(y);
    chart.SetPlotRect(plot.m_rect);
    chart.CreateAxes();
    SetAxisFormat(chart, &CGraphicContainer::GetXAxis, plot.m_xFormat);
    SetAxisFormat(chart, &CGraphicContainer::GetYAxis, plot.m_yFormat);
    chart.SetXUnitText(plot.m_xLabel.c_str());
    chart.SetYUnitText(plot.m_yLabel.c_str());
    auto* grid = NewStyle(kGridColour, 1);
    chart.AddGrid(kGridLayer, 3, 0, 0, grid, grid);
    Release(grid);
    // An empty plot has to be skipped because size() - 1 is unsigned and would wrap to a huge
    // index.
    if (!plot.m_x.empty())
        AddCurve(chart, mapper, plot, 0, plot.m_x.size() - 1, kCurveColour);
    // The gaps hidden under white runs over the values filled into them.
    for (const auto& [first, last] : plot.m_gaps) {
        // A gap of one point has no length to cover, so its filled value stays visible in the
        // curve. Longer gaps are covered from their first to their last point.
        if (last > first)
            AddCurve(chart, mapper, plot, first, last, kGapColour);
    }
    mapper->Release();
}

// With a letter the container makes the curve together with its marker; without one a plain curve
// is added to the marker layer. Both are a two-point vertical line at x, which is given in the
// plot's label unit.
void CPrintWLMGraph::AddMarker(CGraphicContainer& chart, const WlmPlot& plot, double x, const char* letter, long labelPoint)
{
    qpg::IMapper* mapper = MapperOf(chart);
    if (!mapper)
        return;
    double y0 = 0.0, y1 = 0.0;
    // The range comes from the mapper and so is already in its units. Only x needs converting, and
    // the line spans whatever view Build has set, zoomed or not.
    mapper->GetYRange(&y0, &y1);
    const double at = Convert(plot.m_xUnit, x, plot.m_xMapperUnit);
    const double xs[] = { at, at };
    const double ys[] = { y0, y1 };
    auto* style = NewStyle(RGB(0, 0, 0), 0);
    qpg::ICurve* curve = nullptr;
    if (letter) {
        // A marker's curve: its marker points at the line's foot, its letter stands at its top.
        curve = chart.AddCurve(kMarkerLayer, 2, letter, labelPoint, nullptr, &qpg::IMarker::iid);
        // The pointer from AddCurve is not counted for this method, while a created curve is. The
        // extra reference lets both branches share the single Release below.
        if (curve)
            curve->AddRef();
    } else if ((curve = Create<qpg::ICurve>(qpg::CLSID_Curve))) {
        chart.AddObject(kMarkerLayer, curve);
    }
    if (curve) {
        curve->SetMapper(mapper);
        curve->SetStyle(style);
        curve->SetData(xs, ys, 2);
        IUnknown* marker = nullptr;
        if (letter && SUCCEEDED(chart.FindCurveMarker(curve, &marker))) {
            if (auto* placed = Query<qpg::IMarker>(marker)) {
                // Marker positions are in mapper units, so this takes the converted value and not
                // the x that was passed in.
                placed->SetPosition(at);
                placed->Release();
            }
            marker->Release();
        }
        curve->Release();
    }
    Release(style);
    mapper->Release();
}

void CPrintWLMGraph::AddLegend(CGraphicContainer& chart, const std::string& text, long right, long down)
{
    qpg::IMapper* mapper = MapperOf(chart);
    auto* item = Create<qpg::IText>(qpg::CLSID_Text);
    auto* anchor = Create<qpg::IAnchor>(qpg::CLSID_Anchor);
    // If one of the three objects is missing, the text is left out and whatever was created is
    // still released below.
    if (mapper && item && anchor) {
        item->SetText(text.c_str());
        if (auto* object = Query<qpg::IGraphObject>(item)) {
            object->SetReferencePoint(5);
            anchor->SetMapper(mapper);
            anchor->SetAnchorPoint(6);
            // The offsets are device units measured from the anchor point, so callers work them
            // out from text extents or through Himetric.
            anchor->SetOffset(right, down);
            anchor->SetObject(object);
            chart.AddObject(kLegendLayer, object);
            object->Release();
            // The list needs a reference of its own, since the local one is dropped at the end of
            // the method. The destructor releases it.
            anchor->AddRef();
            m_anchors.push_back(anchor);
        }
    }
    Release(anchor);
    Release(item);
    Release(mapper);
}

void CPrintWLMGraph::DrawLayers(CGraphicContainer& chart, const RECT& plot, std::initializer_list<long> layers)
{
    CDC* dc = m_engine->GetPrinterDC();
    for (long layer : layers) {
        // Only the curves are clipped. Axis labels, legend texts and marker letters stand outside
        // the plot rectangle and would be cut off.
        if (layer != kCurveLayer) {
            chart.DrawPane(dc, layer);
            continue;
        }
        const int saved = dc->SaveDC();
        // A clip rectangle leaves out its right and bottom edges. With a plot ending at 500 the
        // clip ends at 501, so a curve on the border is still printed. The saved state is restored
        // before the next layer.
        dc->IntersectClipRect(plot.left, plot.top, plot.right + 1, plot.bottom + 1);
        chart.DrawPane(dc, layer);
        dc->RestoreDC(saved);
    }
}

// Prints the last sub-acquisition. The view is set first to the whole measured range, then
// replaced by a stored zoom if one applies, and the samples are added without regard to the zoom,
// because DrawLayers clips them.
void CPrintWLMWDM::DrawGraph()
{
    const int s = wdmdatamngr_GetNbOfSubAcq(0) - 1;
    const int n = wdmdatamngr_GetNumberOfSamples(0, s);
    const float* samples = wdmdatamngr_GetSamplesPTR(0, s);
    const bool nm = wdmdatamngr_GetSpectralUnit(0) == kNanometre;
    const bool dbm = wdmdatamngr_GetPowerUnit(0) == kDbm;
    // In nm the axis is linear in wavenumber, labelled in nm.
    m_plot.m_xUnit = nm ? kNanometre : kTerahertz;
    m_plot.m_xMapperUnit = nm ? kWavenumber : kTerahertz;
    m_plot.m_yUnit = m_plot.m_yMapperUnit = dbm ? kDbm : kMilliwatt;
    m_plot.m_xLabel = nm ? "nm" : "THz";
    m_plot.m_yLabel = dbm ? "dBm" : "mW";
    m_plot.m_xFormat = nm ? "%0.3f" : "%0.4f";
    m_plot.m_rect = m_rect;
    const double firstBin = wdmdatamngr_GetFirstBin(0, s);
    const double lastBin = wdmdatamngr_GetLastBin(0, s);
    const double a = Convert(kWavenumber, firstBin, m_plot.m_xUnit);
    const double b = Convert(kWavenumber, lastBin, m_plot.m_xUnit);
    // The bins are wavenumbers, and converting them to nm turns their order round, so the ends are
    // sorted again in the label unit.
    m_plot.m_x0 = std::min(a, b);
    m_plot.m_x1 = std::max(a, b);
    m_plot.m_y0 = Convert(kDbm, LowestPowerBound(samples, n), m_plot.m_yUnit);
    // The top of the full view is fixed at 20 dBm, which is 100 on an axis in mW.
    m_plot.m_y1 = Convert(kDbm, 20.0, m_plot.m_yUnit);
    // Zoom limits are stored in nm and dBm whatever units are displayed, hence the conversions. A
    // zoom with equal limits on either axis is ignored as a whole, since it would leave the mapper
    // an empty range.
    if (m_zoom == 1 && wdmdatamngr_GetNbOfHorizontalZoom(0) > 0) {
        const double z0 = Convert(kNanometre, wdmdatamngr_GetHorizontalZoom(0), m_plot.m_xUnit);
        const double z1 = Convert(kNanometre, wdmdatamngr_GetHorizontalZoom(1), m_plot.m_xUnit);
        const double v0 = Convert(kDbm, wdmdatamngr_GetVerticalZoom(0), m_plot.m_yUnit);
        const double v1 = Convert(kDbm, wdmdatamngr_GetVerticalZoom(1), m_plot.m_yUnit);
        if (z0 != z1 && v0 != v1) {
            m_plot.m_x0 = std::min(z0, z1);
            m_plot.m_x1 = std::max(z0, z1);
            m_plot.m_y0 = std::min(v0, v1);
            m_plot.m_y1 = std::max(v0, v1);
        }
    }
    // Sample 0 lies at the last bin.
    for (int i = 0; samples && i < n; ++i) {
        // The bins are spread evenly from last to first. With a last bin of 6500, a first bin of
        // 6400 and 101 samples, sample 1 lies at 6499. A single sample takes the last bin, which
        // avoids dividing by zero.
        const double bin = n > 1 ? lastBin + i * (firstBin - lastBin) / (n - 1) : lastBin;
        m_plot.m_x.push_back(Convert(kWavenumber, bin, m_plot.m_xUnit));
        // The floor of 1e-15 W is -120 dBm. It keeps zero and negative samples away from the
        // logarithm.
        const double watts = std::max(double(samples[i]), 1e-15);
        m_plot.m_y.push_back(Convert(kWatt, watts, m_plot.m_yUnit));
    }

    auto* spectral = NewDivision<CSpectrumDivision>();
    spectral->SetMedium(wdmdatamngr_GetMedium());
    spectral->SetTemperature(wdmdatamngr_GetTemperature());
    spectral->SetPressure(wdmdatamngr_GetPressure());
    spectral->SetUnit(m_plot.m_xUnit);
    spectral->SetSteps(kSpectralSteps, long(std::size(kSpectralSteps)));
    spectral->SetMinSpacing(Himetric(kSpectralSpacing, false));
    spectral->SetOrientation(0);
    auto* power = NewDivision<CPowerDivision>();
    power->SetOffset(VerticalOffset());
    power->SetUnit(m_plot.m_yUnit);
    power->SetSteps(kPowerSteps, long(std::size(kPowerSteps)));
    power->SetMinSpacing(Himetric(kValueSpacing, true));
    power->SetOrientation(1);
    Build(m_chart, m_plot, spectral, power);
    // Has to follow Build: the legend reads the division's grid lines, and those depend on the
    // mapper that Build ties to it.
    AddDivisionLegend(*power);
    // Markers 0 and 1 are wavelengths in nm. AddMarker expects the label unit, so in a THz chart
    // they are converted first.
    if (m_markers == 1 && wdmdatamngr_GetNbOfMarker(0) > 0) {
        AddMarker(m_chart, m_plot, Convert(kNanometre, wdmdatamngr_GetMarker(0), m_plot.m_xUnit), "A", 6);
        AddMarker(m_chart, m_plot, Convert(kNanometre, wdmdatamngr_GetMarker(1), m_plot.m_xUnit), "B", 10);
    }
    spectral->Release();
    power->Release();
}

// The power span between two grid lines over a rule over "Div.", beside the plot.
void CPrintWLMWDM::AddDivisionLegend(qpg::IDivision& power)
{
    const double step = GridStep(power);
    m_divisionText = Printf(m_plot.m_yUnit == kDbm ? "%.2f dB" : "%.2f mW", step);
    std::string rule = "____";
    CDC* dc = m_engine ? m_engine->GetPrinterDC() : nullptr;
    long margin = 0;
    long line = 0;
    if (dc) {
        // The font is selected before measuring, because text extents and line height belong to
        // the font that is current in the device context.
        m_engine->SelectFont(kBodyFontSlot);
        const auto width = [&](const std::string& text) { return dc->GetTextExtent(CString(text.c_str())).cx; };
        // The underscores grow one at a time until they are at least as wide as the text, so they
        // form a rule under it.
        while (width(rule) < width(m_divisionText))
            rule += "_";
        margin = width("xx");
        TEXTMETRICW metrics {};
        dc->GetTextMetrics(&metrics);
        line = metrics.tmHeight;
    }
    // A distance from the top of the plot, not a page position, because legend offsets count from
    // the anchor.
    const long middle = (m_plot.m_rect.bottom - m_plot.m_rect.top) / 2;
    // Value and rule share one position: the underscores sit at the foot of the same text line and
    // so underline the value. The third text goes below the middle.
    AddLegend(m_chart, m_divisionText, margin, middle - line);
    AddLegend(m_chart, rule, margin, middle - line);
    AddLegend(m_chart, LibraryText(m_multLang, 32001), margin, middle + line / 4);
    m_chart.SetPlotRect(m_plot.m_rect);
}

void CPrintWLMWDM::Render()
{
    if (!m_engine || !m_engine->GetPrinterDC())
        return;
    m_engine->SelectFont(kBodyFontSlot);
    // The markers come after the legend, so their lines lie on top of it and of the curves.
    DrawLayers(m_chart, m_plot.m_rect, { 0, kAxisLayer, kGridLayer, kCurveLayer, kLegendLayer, kMarkerLayer, 6, 7 });
}

// Sets units, labels and default views for both plots, then lets ComputeViews replace the defaults
// where there is data, and builds the charts last, since they take over the views as they stand.
void CPrintWLMDrift::DrawGraph()
{
    const bool nm = wdmdatamngr_GetSpectralUnit(0) == kNanometre;
    const bool dbm = wdmdatamngr_GetPowerUnit(0) == kDbm;
    auto& spectral = m_plots[0];
    auto& power = m_plots[1];
    spectral.m_yUnit = nm ? kNanometre : kTerahertz;
    spectral.m_yMapperUnit = nm ? kWavenumber : kTerahertz;
    power.m_yUnit = power.m_yMapperUnit = dbm ? kDbm : kMilliwatt;
    spectral.m_yLabel = nm ? "nm" : "THz";
    spectral.m_yFormat = nm ? "%0.3f" : "%0.4f";
    power.m_xLabel = "h";
    power.m_yLabel = dbm ? "dB" : "mW";
    spectral.m_xFormat = power.m_xFormat = "%H:%M";
    const int middle = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    // The two plots overlap by one unit so that they share a border line. A rectangle from 100 to
    // 501 has its middle at 300, which gives 100 to 301 above and 300 to 501 below.
    spectral.m_rect = RECT { m_rect.left, m_rect.top, m_rect.right, middle + 1 };
    power.m_rect = RECT { m_rect.left, middle, m_rect.right, m_rect.bottom };
    // Defaults of a test without a peak: 1548 to 1552 nm, -4 to 0 dBm.
    spectral.m_y0 = Convert(kNanometre, nm ? 1548.0 : 1e7 / 6459.948, spectral.m_yUnit);
    spectral.m_y1 = Convert(kNanometre, nm ? 1552.0 : 1e7 / 6443.299, spectral.m_yUnit);
    // 0.398 mW is -4 dBm and 1 mW is 0 dBm, so both units start with the same view.
    power.m_y0 = dbm ? -4.0 : 0.398;
    power.m_y1 = dbm ? 0.0 : 1.0;
    ComputeViews();
    BuildCharts();
}

// The original set the references to fixed values at a sweep without the channel's peak, so that
// a later peak no longer gave them: a gap leaves them alone.
void CPrintWLMDrift::ComputeViews()
{
    const int n = wdmdatamngr_GetNbOfSubAcq(0);
    const int channel = wdmdatamngr_GetCurrentChannelIndex();
    const double interval = wdmdatamngr_GetInterval(0);
    // A stored wavelength reference of 0 means there is none yet. The loop below then takes
    // position and power from the first sweep that has the channel's peak.
    m_wavelengthRef = wdmdatamngr_GetChannelWRef(channel);
    m_powerRef = wdmdatamngr_GetChannelPRef(channel);
    auto& spectral = m_plots[0];
    auto& power = m_plots[1];
    bool anyPeak = false;
    for (int i = 0; i < n; ++i) {
        const int size = wdmdatamngr_GetEventListSize(0, i);
        const int peak = wdmdatamngr_GetMostPowerfulPeakForChannel(0, i, channel);
        // -1 marks a sweep without the peak. Valid positions in nm and powers in watts are not
        // negative, and FillGaps relies on that.
        double position = -1.0;
        double watts = -1.0;
        // The peak index has to lie inside the event list: with 3 events index 2 passes and index
        // 3 does not.
        if (size != 0 && size >= peak + 1 && peak >= 0) {
            position = wdmdatamngr_GetEventSpectralPosition(0, i, peak);
            watts = wdmdatamngr_GetEventPower(0, i, peak);
            if (m_wavelengthRef == 0.0) {
                m_wavelengthRef = position;
                m_powerRef = watts;
            }
            anyPeak = true;
        }
        spectral.m_x.push_back(i * interval);
        power.m_x.push_back(i * interval);
        spectral.m_y.push_back(position);
        power.m_y.push_back(watts);
    }
    // The time axis starts at one hour and doubles until the test fits. 1000 sweeps 10 s apart
    // last 10000 s and get an axis of 14400 s, or four hours.
    double span = 3600.0;
    while (span < interval * n)
        span *= 2.0;
    spectral.m_x0 = power.m_x0 = 0.0;
    spectral.m_x1 = power.m_x1 = span;
    // The view is 0.05 nm to either side of the reference. In THz the longer wavelength is the
    // lower value, so the two ends are sorted.
    if (m_wavelengthRef > 0.0) {
        const double a = Convert(kNanometre, m_wavelengthRef - 0.05, spectral.m_yUnit);
        const double b = Convert(kNanometre, m_wavelengthRef + 0.05, spectral.m_yUnit);
        spectral.m_y0 = std::min(a, b);
        spectral.m_y1 = std::max(a, b);
    }
    if (m_powerRef > 0.0) {
        // 75 to 125 percent of the reference, which in dBm is about 1.25 dB below it to 0.97 dB
        // above it.
        const double a = Convert(kWatt, m_powerRef * 0.75, power.m_yUnit);
        const double b = Convert(kWatt, m_powerRef * 1.25, power.m_yUnit);
        power.m_y0 = std::min(a, b);
        power.m_y1 = std::max(a, b);
        if (power.m_yUnit == kMilliwatt) {
            // The number of decimals follows the reference in mW: 0.5 mW is shown from 0.375 to
            // 0.625 and gets three decimals.
            const double r = m_powerRef * 1000.0;
            power.m_yFormat = r >= 10 ? "%0.1f" : r >= 1 ? "%0.2f" : r >= 0.1 ? "%0.3f" : r >= 0.01 ? "%0.4f" : "%0.5f";
        }
    }
    // A test with one sweep and no peak keeps its default view even when a zoom is stored.
    const bool zoomable = m_zoom == 1 && (n != 1 || anyPeak);
    // Entries 6 and 7 belong to the upper graph, 9 and 10 to the lower one. The time range is
    // taken when its end is after its start; the value range is replaced only if its two limits
    // differ.
    if (zoomable && wdmdatamngr_GetNbOfHorizontalZoom(0) > 0 && wdmdatamngr_GetHorizontalZoom(7) > wdmdatamngr_GetHorizontalZoom(6)) {
        spectral.m_x0 = wdmdatamngr_GetHorizontalZoom(6);
        spectral.m_x1 = wdmdatamngr_GetHorizontalZoom(7);
        const double a = Convert(kNanometre, wdmdatamngr_GetVerticalZoom(6), spectral.m_yUnit);
        const double b = Convert(kNanometre, wdmdatamngr_GetVerticalZoom(7), spectral.m_yUnit);
        if (a != b) {
            spectral.m_y0 = std::min(a, b);
            spectral.m_y1 = std::max(a, b);
        }
    }
    if (zoomable && wdmdatamngr_GetNbOfVerticalZoom(0) > 0 && wdmdatamngr_GetHorizontalZoom(10) > wdmdatamngr_GetHorizontalZoom(9)) {
        power.m_x0 = wdmdatamngr_GetHorizontalZoom(9);
        power.m_x1 = wdmdatamngr_GetHorizontalZoom(10);
        const double a = Convert(kDbm, wdmdatamngr_GetVerticalZoom(9), power.m_yUnit);
        const double b = Convert(kDbm, wdmdatamngr_GetVerticalZoom(10), power.m_yUnit);
        if (a != b) {
            power.m_y0 = std::min(a, b);
            power.m_y1 = std::max(a, b);
        }
    }
    // The gaps have to be filled before the conversion below. Afterwards an ordinary 0.5 mW would
    // read -3.01 dBm and be mistaken for a missing value.
    FillGaps();
    for (double& y : spectral.m_y)
        y = Convert(kNanometre, y, spectral.m_yUnit);
    for (double& y : power.m_y)
        y = Convert(kWatt, y, power.m_yUnit);
}

// A gap takes the last valid pair for its first half and the next valid pair for its second; one
// at the start takes the first valid pair.
void CPrintWLMDrift::FillGaps()
{
    auto& positions = m_plots[0].m_y;
    auto& powers = m_plots[1].m_y;
    const std::size_t n = positions.size();
    // A sweep counts as missing if either value is, and the two are filled as a pair, so both
    // graphs show the same gaps.
    const auto missing = [&](std::size_t i) { return positions[i] < 0.0 || powers[i] < 0.0; };
    std::size_t i = 0;
    while (i < n) {
        if (!missing(i)) {
            ++i;
            continue;
        }
        const std::size_t g = i;
        while (i < n && missing(i))
            ++i;
        const std::pair<std::size_t, std::size_t> gap { g, i - 1 };
        m_plots[0].m_gaps.push_back(gap);
        m_plots[1].m_gaps.push_back(gap);
        const auto copy = [&](std::size_t to, std::size_t from) {
            positions[to] = positions[from];
            powers[to] = powers[from];
        };
        if (g == 0 && i < n) {
            for (std::size_t k = 0; k < i; ++k)
                copy(k, i);
        } else if (g > 0 && i == n) {
            for (std::size_t k = g; k < n; ++k)
                copy(k, g - 1);
        } else if (g > 0 && i - g == 1) {
            // A single missing sweep takes the mean of its neighbours. The powers are still in
            // watts here, so this is a linear mean and not one of dBm values.
            positions[g] = (positions[g - 1] + positions[i]) / 2.0;
            powers[g] = (powers[g - 1] + powers[i]) / 2.0;
        } else if (g > 0) {
            // For a gap from 4 to 8 the next valid sweep is 9 and half is 6: sweeps 4 and 5 repeat
            // sweep 3, and sweeps 6 to 8 repeat sweep 9.
            const std::size_t half = g + (i - g) / 2;
            for (std::size_t k = g; k < i; ++k)
                copy(k, k < half ? g - 1 : i);
        }
    }
}

void CPrintWLMDrift::BuildCharts()
{
    for (int which = 0; which < 2; ++which) {
        const auto& plot = m_plots[which];
        // Each chart needs its own time division, because Build ties a division to the mapper of
        // one container.
        auto* time = NewDivision<qpg::CDivision>();
        time->SetSteps(kTimeSteps, long(std::size(kTimeSteps)));
        time->SetMinSpacing(Himetric(kTimeSpacing, false));
        time->SetDivider(2.0);
        time->SetLevels(1);
        time->SetOrientation(0);
        // Held through the common base so that steps, spacing and level count are set once for
        // both kinds of value division.
        qpg::CDivision* values = nullptr;
        if (which == 0) {
            auto* division = NewDivision<CSpectrumDriftDivision>();
            division->SetMedium(wdmdatamngr_GetMedium());
            division->SetTemperature(wdmdatamngr_GetTemperature());
            division->SetPressure(wdmdatamngr_GetPressure());
            division->SetUnit(plot.m_yUnit);
            // The reference is kept in nm and the division works in the label unit, so it is
            // converted here; the power reference goes from watts in the same way.
            division->SetReference(Convert(kNanometre, m_wavelengthRef, plot.m_yUnit));
            values = division;
        } else {
            auto* division = NewDivision<CDriftDivision>();
            division->SetOffset(VerticalOffset());
            division->SetUnit(plot.m_yUnit);
            division->SetReference(Convert(kWatt, m_powerRef, plot.m_yUnit));
            values = division;
        }
        values->SetSteps(kValueSteps, long(std::size(kValueSteps)));
        values->SetMinSpacing(Himetric(kValueSpacing, true));
        values->SetDivider(2.0);
        values->SetMinCount(4);
        values->SetLevels(1);
        Build(m_charts[which], plot, time, values);
        if (which == 0)
            HideTimeLabels(m_charts[0]);
        // The value unit beside the plot's top right: the graph above has its lowest label where
        // the left corner is.
        IUnknown* unknown = nullptr;
        if (SUCCEEDED(m_charts[which].GetYUnitAnchor(&unknown))) {
            if (auto* anchor = Query<qpg::IAnchor>(unknown)) {
                anchor->SetAnchorPoint(6);
                // Moves the label 1 mm to the right of its anchor point.
                anchor->SetOffset(Himetric(100, false), 0);
                IUnknown* label = nullptr;
                if (SUCCEEDED(anchor->GetObject(&label)) && label) {
                    if (auto* object = Query<qpg::IGraphObject>(label)) {
                        object->SetReferencePoint(5);
                        object->Release();
                    }
                    label->Release();
                }
                anchor->Release();
            }
            unknown->Release();
        }
        time->Release();
        values->Release();
    }
    if (m_markers == 1 && wdmdatamngr_GetNbOfMarker(0) > 4) {
        // One line through both graphs: the letter above the upper one.
        AddMarker(m_charts[0], m_plots[0], wdmdatamngr_GetMarker(4), "A", 6);
        AddMarker(m_charts[0], m_plots[0], wdmdatamngr_GetMarker(5), "B", 10);
        // The lower lines carry no letter, as the one above serves both. Markers 4 and 5 are times
        // in seconds, the same scale as the x values of the sweeps.
        AddMarker(m_charts[1], m_plots[1], wdmdatamngr_GetMarker(4), nullptr, 0);
        AddMarker(m_charts[1], m_plots[1], wdmdatamngr_GetMarker(5), nullptr, 0);
    }
}

void CPrintWLMDrift::Render()
{
    if (!m_engine || !m_engine->GetPrinterDC())
        return;
    m_engine->SelectFont(kBodyFontSlot);
    for (int which = 0; which < 2; ++which)
        DrawLayers(m_charts[which], m_plots[which].m_rect, { 0, kAxisLayer, kGridLayer, kCurveLayer, kLegendLayer });
    // Markers are painted in a second pass, after both graphs are complete, so that no layer of
    // the lower graph covers the marker lines of the upper one.
    for (int which = 0; which < 2; ++which)
        DrawLayers(m_charts[which], m_plots[which].m_rect, { kMarkerLayer, 6, 7 });
}

} // namespace qvtp
