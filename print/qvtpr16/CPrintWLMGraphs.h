#pragma once
// The wavelength-meter trace graphs, each made, drawn and deleted within one graph section: the
// spectrum of a WDM test with a legend of one power division, and the drift of the current
// channel over time as two stacked graphs (peak position above, peak power below). DrawGraph reads
// the file manager and lays the graphs out; Render draws them on the page engine's printer device
// context, their axes divided by the spectrum, power and drift divisions.

#include "platform/win/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

class CMultLang;

namespace qvtp {

class CPrint;

// One plot: its view, its curve and the runs of the curve hidden as gaps.
struct WlmPlot {
    RECT m_rect { 0, 0, 1, 1 };
    double m_x0 = 0.0;
    double m_x1 = 1.0;
    double m_y0 = 0.0;
    double m_y1 = 1.0;
    std::vector<double> m_x;
    std::vector<double> m_y;
    // Points first to last of each gap.
    std::vector<std::pair<std::size_t, std::size_t>> m_gaps;
    long m_xUnit = 0;
    long m_yUnit = 0;
    std::string m_xLabel;
    std::string m_yLabel;
    const char* m_yFormat = "%0.2f";
};

class CPrintWLMGraph {
public:
    virtual ~CPrintWLMGraph() = default;
    void SetPrint(CPrint* engine) { m_engine = engine; }
    void SetGraphRect(int left, int top, int right, int bottom) { m_rect = RECT { left, top, right, bottom }; }
    void SetShowMarkers(int flag) { m_markers = flag; }
    void SetApplyZoom(int flag) { m_zoom = flag; }
    virtual void DrawGraph() = 0;
    virtual void Render() = 0;

protected:
    CPrint* m_engine = nullptr;
    RECT m_rect { 0, 0, 1, 1 };
    int m_markers = 0;
    int m_zoom = 0;
};

class CPrintWLMWDM : public CPrintWLMGraph {
public:
    void DrawGraph() override;
    void Render() override;
    const WlmPlot& Plot() const { return m_plot; }
    // The power span of one vertical division, as the legend prints it; set by Render.
    const std::string& DivisionText() const { return m_divisionText; }
    // Where the legend's texts come from in build 14; none: the string table.
    void SetMultLang(CMultLang* texts) { m_multLang = texts; }

private:
    CMultLang* m_multLang = nullptr;
    WlmPlot m_plot;
    std::vector<std::pair<double, const char*>> m_markerPositions;
    std::string m_divisionText;
};

class CPrintWLMDrift : public CPrintWLMGraph {
public:
    void DrawGraph() override;
    void Render() override;
    // [0] the peak's position, [1] its power, against seconds; gaps filled.
    const WlmPlot& Plot(int which) const { return m_plots[which]; }
    double WavelengthReference() const { return m_wavelengthRef; }
    double PowerReference() const { return m_powerRef; }

private:
    void ComputeViews();
    void FillGaps();

    WlmPlot m_plots[2];
    double m_wavelengthRef = 0.0;
    double m_powerRef = 0.0;
    std::vector<std::pair<double, const char*>> m_markerTimes;
};

} // namespace qvtp
