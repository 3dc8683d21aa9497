#pragma once
// The DUVE report composer: job information, the trace graph, the event table and the link
// measurements of the current acquisition of the main file, read through the file manager.

#include "print/qvtpr16/CBasePrint.h"
#include "print/qvtpr16/CPrintDistanceUnit.h"

#include "platform/framework/CString.h"

#include <string>
#include <utility>
#include <vector>

class CDC;

namespace qvtp {

class CFormatTextEvent;
class CL_GRAPHIC;
class para_ParamPostAnalyse;

class CSheetPress : public CBasePrint {
public:
    CSheetPress(CPrint* engine, std::string unitName);

    void PrintJobInfo() override;
    void PrintGraph(int zoom) override;
    void PrintEventTable() override;
    void PrintLinkMeasurements() override;
    void PrintMarkerInfo() override;
    void PrintComments() override;
    void PrintTestSetup() override;
    void PrintCableInfo(const RegistryRecord& record) override;
    void PrintLinearityTable(int errorOnly) override;
    // The attenuation of each section over distance, between the two limit lines.
    void PrintUniformityGraph() override;
    // The aligned faults of a bidirectional fibre: averaged values and the loss from each end.
    void PrintBidirEventTable() override;
    // The link of a bidirectional file, always of acquisition 0 of the main file.
    void PrintLinkSummary() override;

    // A cell text's lines, cut at each CR LF; a closing line feed adds an empty line.
    static std::vector<std::string> SplitLines(const std::string& text);
    // Metres of a sample index of the current acquisition of the file manager.
    static double CurrentSampleToDistance(unsigned sample);
    // Metres of the current event: where the file places it, else its sample's distance.
    static double CurrentEventDistance();
    // The launch level the current acquisition's module should reach, dB.
    static float CurrentExpectedLaunchLevel();
    // Kilometres ("%.3f km"), miles ("%.2f mi") or kilofeet; "N/A" for 0, which no link or marker
    // has (the original printed "0.000").
    std::string FormatLength(double metres) const;
    void SetHasMainFile(int flag) { m_hasMainFile = flag; }
    // Both directions of a bidirectional file in one report.
    void SetSecondAcquisition(int flag) { m_secondAcquisition = flag; }

protected:
    // The trace block's layout: heights in page units, the plot and its markers in units of the
    // logical square the graph is mapped from.
    struct GraphLayout {
        int m_labelFont;
        int m_block;
        int m_mapped;
        int m_weight;
        int m_markerBox;
        int m_markerBase;
        int m_plotLeft;
        int m_plotTop;
        int m_plotWidth;
        int m_plotHeight;
    };
    // The box the markers must stand in, and the pointers' length.
    struct GraphBox {
        int m_left;
        int m_top;
        int m_width;
        int m_height;
        int m_pointerLength;
    };
    static const GraphLayout& GraphLayoutFor(bool thermal);
    // Hooks of the page styles whose pages are smaller: (label font, block), then (plot height,
    // plot top) and (marker box width, marker line base).
    virtual void AdjustGraphSize(int& /*labelFont*/, int& /*block*/) { }
    virtual void AdjustGraphBox(int& /*first*/, int& /*second*/) { }
    virtual void BeginGraphFont(CL_GRAPHIC& /*graph*/) { }
    virtual void EndGraphFont(CL_GRAPHIC& /*graph*/) { }
    virtual void EnsureSpaceForGraph(int height);
    // The renderer over the block at y0 with the trace (and the reference or far-end trace), the
    // markers when asked and the event tick marks. A font shift of -1 keeps the renderer's.
    void DrawGraphBlock(int zoomAndMarkers, int y0, const GraphLayout& layout, const GraphBox& box, int twoDecimals, int fontShift);
    void DrawEventMarks(CDC& dc, const CL_GRAPHIC& graph);
    // Marks between the two directions' curves at each aligned fault that gets a row.
    void DrawBidirEventMarks(CDC& dc, const CL_GRAPHIC& graph);
    // Fill the table begun and print it.
    void FillLinkMeasurements(int rows);
    void FillMarkerInfo(int rows);
    int FontSlot() const { return m_fontSlot; }
    int Indent() const { return m_indent; }
    // The thermal printer's state, font and indent for a framed table; its rows on this printer.
    int Prologue(int rows, int thermalRows);

private:
    // A row of the event table: an event, or the fibre section printed before it.
    struct EventRow {
        bool m_section = false;
        std::string m_number;
        std::string m_location;
        std::string m_type;
        std::string m_note;
        // Loss, reflectance, attenuation, cumulative loss.
        std::string m_values[4];
    };
    // The formatter over the report's options and thresholds, for one trace's rows
    // (kSingleTraceRows) or the aligned rows of a bidirectional measurement (kBidirRows).
    static constexpr int kSingleTraceRows = 1;
    static constexpr int kBidirRows = 2;
    void SetUpFormatter(CFormatTextEvent& formatter, int mode) const;
    void SetUpMarkFormatter(CFormatTextEvent& formatter) const;
    void DrawMarkers(CDC& dc, const CL_GRAPHIC& graph, const GraphBox& box);
    void ShowPairWindow(CL_GRAPHIC& graph);
    double GraphOrigin();
    float DisplayDistance(double metres) const;
    std::vector<EventRow> CollectEventRows();
    void PrintEventsInfo(const std::vector<EventRow>& rows);
    void FillJobInfo(int rows);
    void EnsureSpaceForLines(int lines);
    void BeginFramedTable(const CString& title, int rows, int columns);
    void FillTestSetupColumn(int column, int secondColumn);
    std::string AcquisitionTimeText();
    std::string AverageSpliceText(para_ParamPostAnalyse& link);
    std::string WavelengthText();
    std::string SoftwareText();
    // Loads aligned fault i into the formatter; whether it gets a row.
    int LoadBidirFault(CFormatTextEvent& formatter, int i, std::string& number) const;
    std::string FileName() const;
    void SetLabelValueWidths();
    void Cell(int row, int column, const std::string& value);
    std::pair<int, int> SecondGroupCell(int row, int thermalRow) const;
    // Metres of the span-start event of the current acquisition; 0 without one.
    double SpanStartDistance();
    double ToDisplay(double metres) const { return m_units.MetersToDisplay(float(metres)); }
    const char* UnitLabel() const { return m_units.GetUnitText().c_str(); }
    AttenuationUnit AttenuationColumn() const { return m_units.AttenuationColumn(); }

    std::string m_unitName;
    CPrintDistanceUnit m_units;
    int m_fontSlot = 0;
    int m_indent = 300;
    int m_hasMainFile = 1;
    int m_secondAcquisition = 0;
    int m_directionToggle = 0;
    // Of the last bidirectional graph, metres: the alignment events from each end and their shift.
    float m_alignDistanceA = 0.0f;
    float m_alignDistanceB = 0.0f;
    float m_alignShift = 0.0f;
};

} // namespace qvtp
