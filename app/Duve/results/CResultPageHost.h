#pragma once
// What the result pages ask of the main frame: its modes and running state, the refresh of its
// views and title, the graph zoom and markers it keeps, its messages and dialogs. The main window
// implements it; the pages borrow it.

#include "model/TraceStore/TraceStore.h"

class CDuveResultTable;
class CPropertyPageEvent;

class CResultPageHost {
public:
    virtual ~CResultPageHost() = default;

    // The mode manager's values: working mode (2 bidirectional, 3 template), measurement mode
    // (2 automatic) and the page mode last reported with message 0x6E4.
    virtual int GetWorkingMode() const = 0;
    virtual int GetMeasurementMode() const = 0;
    virtual int GetCurrentPageMode() const = 0;
    // A measurement or another process runs.
    virtual bool IsBusy() const = 0;
    // The graph follows the selected event (the data manager's current fibre's first trace).
    virtual bool IsZoomOnEvent() const = 0;
    // The trace's editing rights for the current document's format (30 without a document).
    virtual long GetTracePermission(ITrace* trace) = 0;

    virtual void UpdateDataViews(int level) = 0;
    virtual void RefreshCurrentDocument() = 0;
    virtual void RefreshTitle() = 0;
    virtual void StoreMarkerPositions(double a, double A, double B, double b) = 0;
    virtual void ZoomGraphOnPositions(int centre, int start, int end, int traceIndex) = 0;

    // A message box of the program's strings; the button pressed.
    virtual int MessageBox(UINT textId, UINT captionId, UINT style) = 0;
    virtual void ShowComError(HRESULT hr) = 0;
    // The pass/fail dialog on a table of a fibre, a trace or a bidirectional trace.
    virtual void ShowPassFailDialog(IUnknown* subject, CDuveResultTable& table) = 0;
    // The span a first analysis gives a trace, from its fibre end; false when the setup sets none.
    virtual bool ComputeSpanLimits(double fiberEnd, double* start, double* end) { return false; }
    // The user rights applied again to the frame's controls.
    virtual void ApplyUserRights() = 0;
    // The result page's roads through the frame for a document: "Save As...", the
    // "Report/Documentation..." notepad and "Retest Channels..." (the button's command id).
    virtual void RunDocumentCommand(UINT command, int document) = 0;
    // The change or insert dialog of an event, over the data view (mode 1 change, 2 insert).
    virtual void OpenEventDialog(CPropertyPageEvent& page, int mode, int eventIndex) = 0;

    // Template mode: the reference is still being built (the mode setup's switch and the template
    // controller both say so), and new events stay on the traces.
    virtual bool IsReferenceUpdateSetup() const { return false; }
    virtual bool IsReferenceUpdateOn() const { return false; }
    virtual bool KeepsNewEvents() const { return false; }
    // "Add to Ref.": the event copied into the reference; true when files analysed before must
    // now be analysed again against it (UpdateAnalysedFiles then does it).
    virtual bool AddEventToReference(int eventIndex, ITrace* trace) { return false; }
    virtual void UpdateAnalysedFiles() { }
};
