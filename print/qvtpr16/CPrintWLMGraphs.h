#pragma once
// The wavelength-meter trace graphs, each made, drawn and deleted within one graph section: the
// spectrum of a WDM test with a legend of one power division, and the drift of the current
// channel over time as two stacked graphs (peak position above, peak power below). DrawGraph reads
// the file manager and builds the graphs in graph containers, their axes divided by the spectrum,
// power and drift divisions; Render draws the containers' layers on the page engine's printer
// device context.

#include "print/qvtpr16/CGraphicContainer.h"

#include "platform/win/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

class CMultLang;

namespace qvtp {

class CPrint;

// One plot in the units its axes are labelled in: its view, its curve and the runs of the curve
// that are gaps. The graph's mapper works in its own units (a wavelength axis in wavenumbers).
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
    long m_xMapperUnit = 0;
    long m_yMapperUnit = 0;
    std::string m_xLabel;
    std::string m_yLabel;
    const char* m_xFormat = "%0.3f";
    const char* m_yFormat = "%0.2f";
};

class CPrintWLMGraph {
public:
    virtual ~CPrintWLMGraph();
    void SetPrint(CPrint* engine) { m_engine = engine; }
    void SetGraphRect(int left, int top, int right, int bottom) { m_rect = RECT { left, top, right, bottom }; }
    void SetShowMarkers(int flag) { m_markers = flag; }
    void SetApplyZoom(int flag) { m_zoom = flag; }
    virtual void DrawGraph() = 0;
    virtual void Render() = 0;

protected:
    // Device units of a length in hundredths of a millimetre on the printer, across or down.
    long Himetric(long length, bool down) const;
    // Eight layers; the plot's view, divisions, axes with their labels and formats, grid and curve.
    void Build(CGraphicContainer& chart, const WlmPlot& plot, qpg::IDivision* x, qpg::IDivision* y);
    // A marker's line at x across the plot, with its letter above the plot when it has one.
    void AddMarker(CGraphicContainer& chart, const WlmPlot& plot, double x, const char* letter, long labelPoint);
    // A text beside the plot, `down` below its top; kept placed until the graph goes.
    void AddLegend(CGraphicContainer& chart, const std::string& text, long right, long down);
    // The layers in the order given, the curves clipped to the plot.
    void DrawLayers(CGraphicContainer& chart, const RECT& plot, std::initializer_list<long> layers);

    CPrint* m_engine = nullptr;
    RECT m_rect { 0, 0, 1, 1 };
    int m_markers = 0;
    int m_zoom = 0;

private:
    std::vector<IUnknown*> m_anchors;
};

class CPrintWLMWDM : public CPrintWLMGraph {
public:
    void DrawGraph() override;
    void Render() override;
    const WlmPlot& Plot() const { return m_plot; }
    // The power span of one vertical division, as the legend prints it; set by DrawGraph.
    const std::string& DivisionText() const { return m_divisionText; }
    // Where the legend's texts come from in build 14; none: the string table.
    void SetMultLang(CMultLang* texts) { m_multLang = texts; }

private:
    void AddDivisionLegend(qpg::IDivision& power);

    CMultLang* m_multLang = nullptr;
    CGraphicContainer m_chart;
    WlmPlot m_plot;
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
    void BuildCharts();

    CGraphicContainer m_charts[2];
    WlmPlot m_plots[2];
    double m_wavelengthRef = 0.0;
    double m_powerRef = 0.0;
};

} // namespace qvtp
