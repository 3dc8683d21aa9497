#pragma once
// The composer of the normal report: job, cable and test information, the trace graph with its
// markers and event marks, marker information, the event tables, link measurements, comments and
// the pass/fail thresholds, each a titled frame with a table of the page engine.

#include "app/SheetPress/CBasePrint.h"
#include "app/SheetPress/CPrintData.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shp {

class CL_GRAPHIC_DUVE;

class CSheetPress : public CBasePrint {
public:
    CSheetPress(qvtp::CPrintUser* engine, const std::string& unitSystem, const CPrintModeBatch* batch);

    void PrintJobInfo(ITrace* trace) override;
    void PrintCableInfo(IFiber* fiber, HKEY root, const CString& key1, const CString& key2) override;
    void PrintBidirTrace(IBidirectionalTrace* pair, CSerializableSetupAcceptance* acceptance, GraphView view, int zoom,
        int useSelected) override;
    void PrintTrace(ISinglePulseTrace* trace, GraphView view, IFiber* reference, int markers, int zoom,
        CSerializableSetupAcceptance* acceptance, int useSelected) override;
    void PrintBidirTestSetup(IBidirectionalTrace* pair, int pulseDisplay) override;
    void PrintTestSetup(ISinglePulseTrace* trace, int pulseDisplay) override;
    void PrintEventTable(ITrace* trace, const CSerializableSetupEventTable* setup,
        CSerializableSetupAcceptance* acceptance, int spanOnly) override;
    void PrintLinkMeasurements(ITrace* trace, int includeStart, int includeEnd) override;
    void PrintBidirLinkMeasurements(IBidirectionalTrace* pair, int includeStart, int includeEnd, int title) override;
    void PrintMarkerInfo(ITrace* trace, int marker, int useSelected) override;
    void PrintPassFailThresholds(ITrace* trace, CSerializableSetupAcceptance* acceptance) override;
    void PrintBidirEventTable(IBidirectionalTrace* pair, const CSerializableSetupEventTable* setup,
        CSerializableSetupAcceptance* acceptance);

    void SetGraphRange(double minimum, double maximum)
    {
        m_graphMin = minimum;
        m_graphMax = maximum;
    }

    // Value texts, shared by the sections and their tests.
    std::string FormatLength(double metres) const;
    static std::string LossRule(double value, int decimals);
    static int WavelengthNm(ITrace* trace);

protected:
    struct Cell {
        int m_row;
        int m_column;
        std::string m_text;
    };
    struct GraphLayout {
        int m_graphHeight;
        int m_bandHeight;
        int m_labelFactor;
        int m_plotLeft;
        int m_plotTop;
        int m_plotWidth;
        int m_plotHeight;
        int m_markerWidth;
        int m_baseH;
    };

    virtual void EnsureLines(int lines);
    virtual void EnsureHeight(int height);
    virtual void AdjustGraphSize(int& labelFactor, int& graphHeight) { (void)labelFactor, (void)graphHeight; }
    virtual void AdjustPlotRect(int& height, int& top) { (void)height, (void)top; }

    // Thermal decision at the start of every section: the margins and the table font follow it.
    void DecideThermal();
    int Indent() const { return m_thermal ? 0 : 300; }
    void TitledFrame(int titleId, int rows);
    void Table(int rows, int columns, const std::vector<int>& widths, const std::vector<Cell>& cells, int x);
    void FillJobInfoTable(ITrace* trace, int rows);
    void FillLinkTable(ITrace* trace, int rows, int includeStart, int includeEnd);
    void FillMarkerTable(ITrace* trace, int rows, int useSelected);
    GraphLayout Layout() const;
    // Sample indexes of the markers a, A, B and b; -1 where one is not placed.
    struct MarkerSamples {
        LONG m_a = -1;
        LONG m_A = -1;
        LONG m_B = -1;
        LONG m_b = -1;
    };
    // What is drawn over the curves: the markers in their box (device units) and the event marks.
    struct GraphOverlay {
        bool m_markers = false;
        MarkerSamples m_samples;
        RECT m_markerBox {};
        int m_pointerLength = 0;
        std::function<void(HDC, CL_GRAPHIC_DUVE&)> m_eventMarks;
    };
    // The graph's 500 x 500 drawing window over the text band, from the section's top.
    struct DrawingWindow {
        int m_originX = 0;
        int m_originY = 0;
        int m_width = 0;
        double m_scaleX = 1.0;
        double m_scaleY = 1.0;
        int X(int units) const { return m_originX + static_cast<int>(units * m_scaleX); }
        int Y(int units) const { return m_originY + static_cast<int>(units * m_scaleY); }
    };
    DrawingWindow WindowOf(const GraphLayout& layout, int left, int right, int top) const;
    // A graph section: its framed place on the page, and whether a new page follows it.
    struct GraphSection {
        GraphLayout m_layout;
        int m_line = 0;
        int m_top = 0;
        bool m_pageAfter = false;
        int m_left = 0;
        int m_right = 0;
        DrawingWindow m_window;
    };
    GraphSection BeginGraphSection();
    void EndGraphSection(const GraphSection& section);
    std::unique_ptr<CL_GRAPHIC_DUVE> MakePlotter(const DrawingWindow& window, const GraphLayout& layout) const;
    // The markers from the view's cursors, or from the selected item's samples, and the zoom:
    // the view's stored zoom, or 2x steps onto the selected item.
    MarkerSamples ApplyView(ITrace* trace, const ReportGraphView* view, int zoom, int useSelected, CL_GRAPHIC_DUVE& plotter);
    void ApplyStoredZoom(const ReportGraphView& view, CL_GRAPHIC_DUVE& plotter) const;
    void ZoomToSampleRange(LONG centre, LONG first, LONG last, CL_GRAPHIC_DUVE& plotter) const;
    void AddTraceEventMarks(ITrace* trace, int curve, HDC hdc, CL_GRAPHIC_DUVE& plotter, const DrawingWindow& window) const;
    void AddPairEventMarks(IBidirectionalTrace* pair, HDC hdc, CL_GRAPHIC_DUVE& plotter, const DrawingWindow& window) const;
    void DrawGraph(CL_GRAPHIC_DUVE& plotter, const GraphLayout& layout, const DrawingWindow& window, const GraphOverlay& overlay);
    double DisplayDistance(double metres) const;
    void AddTraceCurve(CL_GRAPHIC_DUVE& plotter, ITrace* trace, std::vector<int>& buffer, COLORREF colour);
    // The trace in black and, under a reference fibre, its nearest trace in grey; the level axis
    // reaches the larger display range of the two.
    void AddTraceAndReference(CL_GRAPHIC_DUVE& plotter, ISinglePulseTrace* trace, IFiber* reference);
    std::string Decimals(const char* format, int decimals, double value) const;
    int Resolution(int which) const;
    double HighestLevel() const;

    const CPrintModeBatch* m_batch;
    CDistanceUnit m_unit;
    std::string m_unitText;
    std::string m_unitSystem;
    double m_graphMin = -1.0;
    double m_graphMax = -1.0;
    int m_tableFont = 0;
    bool m_thermal = false;
    bool m_quarterPointer = false;
    // Level units of the curves drawn by the graph section.
    std::vector<int> m_curveA;
    std::vector<int> m_curveB;
};

// Two report pages side by side on each sheet: half-size graph and labels.
class CSheetPressComp : public CSheetPress {
public:
    CSheetPressComp(qvtp::CPrintUser* engine, const std::string& unitSystem, const CPrintModeBatch* batch);

protected:
    void EnsureHeight(int height) override;
    void AdjustGraphSize(int& labelFactor, int& graphHeight) override;
    void AdjustPlotRect(int& height, int& top) override;
};

// Blocks of many traces in two columns: each block a graph and its marker information or link
// measurements.
class CSheetPressLight : public CSheetPress {
public:
    CSheetPressLight(qvtp::CPrintUser* engine, const std::string& unitSystem, const CPrintModeBatch* batch);

    void PrintTrace(ISinglePulseTrace* trace, GraphView view, IFiber* reference, int markers, int zoom,
        CSerializableSetupAcceptance* acceptance, int useSelected) override;
    void PrintLinkMeasurements(ITrace* trace, int includeStart, int includeEnd) override;
    void PrintMarkerInfo(ITrace* trace, int marker, int useSelected) override;

protected:
    void EnsureLines(int) override { }
    void AdjustPlotRect(int& height, int& top) override;

private:
    // The tables' small text, through the multi-trace engine.
    void CompactMode();

    int m_tracesPerSheet;
};

} // namespace shp
