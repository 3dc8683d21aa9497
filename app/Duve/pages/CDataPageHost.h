#pragma once
// What the data view's pages ask of the main frame beyond the result pages' host: the dialogs
// they open (owned by the dialog side), the current fibre's zoom flags, the bidirectional pair's
// re-analysis and verdict. The main window implements it; the pages borrow it.

#include "app/Duve/pages/TraceSettingsChange.h"
#include "analysis/EventSolver/EventSolver.h"

#include <string>

class CTraceInfo;
class CWnd;

class CDataPageHost {
public:
    virtual ~CDataPageHost() = default;

    // The trace settings dialog over parent; IDOK or IDCANCEL. initial receives the values shown
    // when it opened.
    virtual int EditTraceSettings(CWnd* parent, CTraceInfo& record, bool useDefaultThresholds,
        TraceSettingsValues& initial) = 0;
    // The bidirectional tolerance dialog on the analysis object; IDOK or IDCANCEL.
    virtual int EditTolerance(CWnd* parent, IBidirectionalAnalysis* analysis, int option) = 0;
    // "Update Span Position..." asked with the two positions shown; on IDOK the acquisition setup
    // keeps the span (metres) for the next acquisitions.
    virtual int UpdateSpanPosition(CWnd* parent, const std::string& startText, const std::string& endText,
        double start, double end) = 0;
    // The graph no longer follows the selected event (every trace of the current fibre).
    virtual void ClearZoomOnEvent() = 0;
    // The current bidirectional pair analysed again, the bidirectional pages refreshed, and
    // whether both directions still share their fibre settings.
    virtual bool ReanalyseCurrentPair() = 0;
    virtual void ShowPairPassFail() = 0;
};
