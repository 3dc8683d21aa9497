#include "print/qvtpr16/CPrintWLMGraphs.h"

#include "print/qvtpr16/CDriftDivision.h"
#include "print/qvtpr16/CPowerDivision.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/WavelengthDivision.h"
#include "print/qvtpr16/WavelengthDriftDivision.h"
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/ReportBlocks.h"
#include "print/qvtpr16/TracePlot.h"
#include "print/qvtpr16/ValueFormat.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/framework/CDC.h"

#include <algorithm>
#include <cmath>

namespace qvtp {
namespace {

constexpr double kTimeSteps[] = { 36000000, 180000000, 7200000, 3600000, 1800000, 720000, 360000, 180000, 72000, 36000, 18000,
    3600, 1800, 1200, 600, 300, 60 };
constexpr double kValueSteps[] = { 5, 2, 1, 0.5, 0.1, 0.05, 0.01, 0.005, 0.001, 0.0005, 0.0001 };
constexpr double kSpectralSteps[] = { 40, 10, 5, 1, 0.5, 0.1, 0.05, 0.01 };
constexpr double kPowerSteps[] = { 5, 1, 0.5, 0.1, 0.05, 0.01 };
constexpr COLORREF kCurveColour = RGB(0, 0, 160);

double Convert(long from, double value, long to)
{
    double out = value;
    CUnit(from).Convert(value, to, &out);
    return out;
}

double VerticalOffset() { return wdmdatamngr_GetNbOfVerticalOffset(0) > 0 ? wdmdatamngr_GetVerticalOffset(0) : 0.0; }

std::string HoursMinutes(double seconds)
{
    const long whole = long(std::max(0.0, seconds));
    return Printf("%02ld:%02ld", whole / 3600, (whole / 60) % 60);
}

template <class Division>
Division* NewDivision()
{
    auto* division = new Division();
    division->AddRef();
    return division;
}

// The plot's frame, divisions, curve with its gaps left out, and unit labels.
void DrawPlot(CDC& dc, const WlmPlot& plot, qpg::IDivision& xDivision, qpg::IDivision& yDivision,
    const std::function<std::string(double)>& xLabel)
{
    TracePlot trace(dc, plot.m_rect);
    trace.SetRanges(plot.m_x0, plot.m_x1, plot.m_y0, plot.m_y1);
    trace.DrawFrame();
    if (auto* mapper = trace.NewMapper()) {
        xDivision.SetMapper(mapper);
        yDivision.SetMapper(mapper);
        trace.DrawDivision(xDivision, false, xLabel, true);
        const char* format = plot.m_yFormat;
        trace.DrawDivision(yDivision, true, [format](double v) { return Printf(format, v + 0.0); }, true);
        xDivision.SetMapper(nullptr);
        yDivision.SetMapper(nullptr);
        mapper->Release();
    }
    std::size_t from = 0;
    for (const auto& gap : plot.m_gaps) {
        if (gap.first > from)
            trace.DrawRun(plot.m_x, plot.m_y, from, gap.first - 1 > from ? gap.first - 1 : from, kCurveColour);
        from = gap.second + 1;
    }
    if (from + 1 < plot.m_x.size())
        trace.DrawRun(plot.m_x, plot.m_y, from, plot.m_x.size() - 1, kCurveColour);
    trace.DrawUnits(plot.m_xLabel, plot.m_yLabel);
}

} // namespace

void CPrintWLMWDM::DrawGraph()
{
    const int s = wdmdatamngr_GetNbOfSubAcq(0) - 1;
    const int n = wdmdatamngr_GetNumberOfSamples(0, s);
    const float* samples = wdmdatamngr_GetSamplesPTR(0, s);
    const bool nm = wdmdatamngr_GetSpectralUnit(0) == kNanometre;
    const bool dbm = wdmdatamngr_GetPowerUnit(0) == kDbm;
    // The stand-in mapper converts no units: the axis is linear in the unit it is labelled in.
    m_plot.m_xUnit = nm ? kNanometre : kTerahertz;
    m_plot.m_yUnit = dbm ? kDbm : kMilliwatt;
    m_plot.m_xLabel = nm ? "nm" : "THz";
    m_plot.m_yLabel = dbm ? "dBm" : "mW";
    m_plot.m_rect = m_rect;
    const double firstBin = wdmdatamngr_GetFirstBin(0, s);
    const double lastBin = wdmdatamngr_GetLastBin(0, s);
    const double a = Convert(kWavenumber, firstBin, m_plot.m_xUnit);
    const double b = Convert(kWavenumber, lastBin, m_plot.m_xUnit);
    m_plot.m_x0 = std::min(a, b);
    m_plot.m_x1 = std::max(a, b);
    m_plot.m_y0 = Convert(kDbm, LowestPowerBound(samples, n), m_plot.m_yUnit);
    m_plot.m_y1 = Convert(kDbm, 20.0, m_plot.m_yUnit);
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
    for (int i = 0; samples && i < n; ++i) {
        const double bin = n > 1 ? lastBin + i * (firstBin - lastBin) / (n - 1) : lastBin;
        m_plot.m_x.push_back(Convert(kWavenumber, bin, m_plot.m_xUnit));
        const double watts = std::max(double(samples[i]), 1e-15);
        m_plot.m_y.push_back(Convert(kWatt, watts, m_plot.m_yUnit));
    }
    if (m_markers == 1 && wdmdatamngr_GetNbOfMarker(0) > 0) {
        m_markerPositions.push_back({ Convert(kNanometre, wdmdatamngr_GetMarker(0), m_plot.m_xUnit), "A" });
        m_markerPositions.push_back({ Convert(kNanometre, wdmdatamngr_GetMarker(1), m_plot.m_xUnit), "B" });
    }
}

void CPrintWLMWDM::Render()
{
    CDC* dc = m_engine ? m_engine->GetPrinterDC() : nullptr;
    if (!dc)
        return;
    m_engine->SelectFont(kBodyFontSlot);
    auto* spectral = NewDivision<CSpectrumDivision>();
    spectral->SetMedium(wdmdatamngr_GetMedium());
    spectral->SetTemperature(wdmdatamngr_GetTemperature());
    spectral->SetPressure(wdmdatamngr_GetPressure());
    spectral->SetUnit(m_plot.m_xUnit);
    spectral->SetSteps(kSpectralSteps, long(std::size(kSpectralSteps)));
    spectral->SetOrientation(0);
    auto* power = NewDivision<CPowerDivision>();
    power->SetOffset(VerticalOffset());
    power->SetUnit(m_plot.m_yUnit);
    power->SetSteps(kPowerSteps, long(std::size(kPowerSteps)));
    power->SetOrientation(1);
    const bool nm = m_plot.m_xUnit == kNanometre;
    DrawPlot(*dc, m_plot, *spectral, *power, [nm](double v) { return Printf(nm ? "%0.3f" : "%0.4f", v); });
    m_divisionText = Printf(m_plot.m_yUnit == kDbm ? "%.2f dB" : "%.2f mW", power->Step());
    TracePlot trace(*dc, m_plot.m_rect);
    trace.SetRanges(m_plot.m_x0, m_plot.m_x1, m_plot.m_y0, m_plot.m_y1);
    for (const auto& [position, letter] : m_markerPositions)
        trace.DrawMarker(position, letter);
    const int line = std::max(1, int(m_plot.m_rect.bottom - m_plot.m_rect.top) / 12);
    std::string rule = "____";
    while (rule.size() < m_divisionText.size())
        rule += "_";
    const int top = m_plot.m_rect.top + (m_plot.m_rect.bottom - m_plot.m_rect.top) / 3;
    trace.DrawLegend(top, m_divisionText);
    trace.DrawLegend(top + line / 2, rule);
    trace.DrawLegend(top + line + line / 2, LibraryText(m_multLang, 32001));
    spectral->Release();
    power->Release();
}

void CPrintWLMDrift::DrawGraph()
{
    const bool nm = wdmdatamngr_GetSpectralUnit(0) == kNanometre;
    const bool dbm = wdmdatamngr_GetPowerUnit(0) == kDbm;
    auto& spectral = m_plots[0];
    auto& power = m_plots[1];
    spectral.m_xUnit = power.m_xUnit = 0;
    spectral.m_yUnit = nm ? kNanometre : kTerahertz;
    power.m_yUnit = dbm ? kDbm : kMilliwatt;
    spectral.m_yLabel = nm ? "nm" : "THz";
    spectral.m_yFormat = nm ? "%0.3f" : "%0.4f";
    power.m_xLabel = "h";
    power.m_yLabel = dbm ? "dB" : "mW";
    const int middle = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    spectral.m_rect = RECT { m_rect.left, m_rect.top, m_rect.right, middle + 1 };
    power.m_rect = RECT { m_rect.left, middle, m_rect.right, m_rect.bottom };
    // Defaults of a test without a peak: 1548 to 1552 nm, -4 to 0 dBm.
    spectral.m_y0 = Convert(kNanometre, nm ? 1548.0 : 1e7 / 6459.948, spectral.m_yUnit);
    spectral.m_y1 = Convert(kNanometre, nm ? 1552.0 : 1e7 / 6443.299, spectral.m_yUnit);
    power.m_y0 = dbm ? -4.0 : 0.398;
    power.m_y1 = dbm ? 0.0 : 1.0;
    ComputeViews();
    if (m_markers == 1 && wdmdatamngr_GetNbOfMarker(0) > 4) {
        m_markerTimes.push_back({ wdmdatamngr_GetMarker(4), "A" });
        m_markerTimes.push_back({ wdmdatamngr_GetMarker(5), "B" });
    }
}

// The original set the references to fixed values at a sweep without the channel's peak, so that
// a later peak no longer gave them: a gap leaves them alone.
void CPrintWLMDrift::ComputeViews()
{
    const int n = wdmdatamngr_GetNbOfSubAcq(0);
    const int channel = wdmdatamngr_GetCurrentChannelIndex();
    const double interval = wdmdatamngr_GetInterval(0);
    m_wavelengthRef = wdmdatamngr_GetChannelWRef(channel);
    m_powerRef = wdmdatamngr_GetChannelPRef(channel);
    auto& spectral = m_plots[0];
    auto& power = m_plots[1];
    bool anyPeak = false;
    for (int i = 0; i < n; ++i) {
        const int size = wdmdatamngr_GetEventListSize(0, i);
        const int peak = wdmdatamngr_GetMostPowerfulPeakForChannel(0, i, channel);
        double position = -1.0;
        double watts = -1.0;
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
    double span = 3600.0;
    while (span < interval * n)
        span *= 2.0;
    spectral.m_x0 = power.m_x0 = 0.0;
    spectral.m_x1 = power.m_x1 = span;
    if (m_wavelengthRef > 0.0) {
        const double a = Convert(kNanometre, m_wavelengthRef - 0.05, spectral.m_yUnit);
        const double b = Convert(kNanometre, m_wavelengthRef + 0.05, spectral.m_yUnit);
        spectral.m_y0 = std::min(a, b);
        spectral.m_y1 = std::max(a, b);
    }
    if (m_powerRef > 0.0) {
        const double a = Convert(kWatt, m_powerRef * 0.75, power.m_yUnit);
        const double b = Convert(kWatt, m_powerRef * 1.25, power.m_yUnit);
        power.m_y0 = std::min(a, b);
        power.m_y1 = std::max(a, b);
        if (power.m_yUnit == kMilliwatt) {
            const double r = m_powerRef * 1000.0;
            power.m_yFormat = r >= 10 ? "%0.1f" : r >= 1 ? "%0.2f" : r >= 0.1 ? "%0.3f" : r >= 0.01 ? "%0.4f" : "%0.5f";
        }
    }
    const bool zoomable = m_zoom == 1 && (n != 1 || anyPeak);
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
    FillGaps();
    for (double& y : spectral.m_y)
        y = Convert(kNanometre, y, spectral.m_yUnit);
    for (double& y : power.m_y)
        y = Convert(kWatt, y, power.m_yUnit);
}

// A gap takes the last valid pair for its first half and the next valid pair for its second; one
// at the start takes the first valid pair. The runs stay hidden when drawn.
void CPrintWLMDrift::FillGaps()
{
    auto& positions = m_plots[0].m_y;
    auto& powers = m_plots[1].m_y;
    const std::size_t n = positions.size();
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
            positions[g] = (positions[g - 1] + positions[i]) / 2.0;
            powers[g] = (powers[g - 1] + powers[i]) / 2.0;
        } else if (g > 0) {
            const std::size_t half = g + (i - g) / 2;
            for (std::size_t k = g; k < i; ++k)
                copy(k, k < half ? g - 1 : i);
        }
    }
}

void CPrintWLMDrift::Render()
{
    CDC* dc = m_engine ? m_engine->GetPrinterDC() : nullptr;
    if (!dc)
        return;
    m_engine->SelectFont(kBodyFontSlot);
    const double offset = VerticalOffset();
    for (int which = 0; which < 2; ++which) {
        const auto& plot = m_plots[which];
        auto* time = NewDivision<qpg::CDivision>();
        time->SetSteps(kTimeSteps, long(std::size(kTimeSteps)));
        time->SetDivider(2.0);
        time->SetLevels(1);
        time->SetOrientation(0);
        qpg::IDivision* values = nullptr;
        if (which == 0) {
            auto* division = NewDivision<CSpectrumDriftDivision>();
            division->SetMedium(wdmdatamngr_GetMedium());
            division->SetTemperature(wdmdatamngr_GetTemperature());
            division->SetPressure(wdmdatamngr_GetPressure());
            division->SetUnit(plot.m_yUnit);
            division->SetReference(Convert(kNanometre, m_wavelengthRef, plot.m_yUnit));
            values = division;
        } else {
            auto* division = NewDivision<CDriftDivision>();
            division->SetOffset(offset);
            division->SetUnit(plot.m_yUnit);
            division->SetReference(Convert(kWatt, m_powerRef, plot.m_yUnit));
            values = division;
        }
        values->SetSteps(kValueSteps, long(std::size(kValueSteps)));
        values->SetDivider(2.0);
        values->SetMinCount(4);
        values->SetLevels(1);
        const bool withTime = which == 1;
        DrawPlot(*dc, plot, *time, *values, [withTime](double v) { return withTime ? HoursMinutes(v) : std::string(); });
        time->Release();
        values->Release();
    }
    TracePlot upper(*dc, RECT { m_plots[0].m_rect.left, m_plots[0].m_rect.top, m_plots[0].m_rect.right, m_plots[1].m_rect.bottom });
    upper.SetRanges(m_plots[0].m_x0, m_plots[0].m_x1, 0.0, 1.0);
    for (const auto& [seconds, letter] : m_markerTimes)
        upper.DrawMarker(seconds, letter);
}

} // namespace qvtp
