#pragma once
// The composer of the normal report: job, cable and test information, the trace graph with its
// markers and event marks, marker information, the event tables, link measurements, comments and
// the pass/fail thresholds, each a titled frame with a table of the page engine.

#include "app/SheetPress/CBasePrint.h"
#include "app/SheetPress/CPrintData.h"

#include "app/Duve/core/CDistanceUnit.h"

#include <string>
#include <vector>

namespace shp {

class CL_GRAPHIC_DUVE;

// Marks of a value checked against the pass/fail thresholds.
enum ValueState : int { StatePass = 0, StateWarning = 1, StateFail = 2 };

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
    void DrawGraph(CL_GRAPHIC_DUVE& plotter, const GraphLayout& layout, ITrace* trace,
        const ReportGraphView* view, int markers, CSerializableSetupAcceptance* acceptance, int pointerDivisor);
    std::string Decimals(const char* format, int decimals, double value) const;
    int Resolution(int which) const;
    std::string LocationText(double metres) const;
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
    int m_tracesPerSheet;
};

} // namespace shp
