/*
 * Answers the result pages from public fields that a test sets beforehand, and turns their
 * requests into counters and vectors that the test reads afterwards. No request is forwarded, so
 * no dialog opens and no document changes through the host. Both classes keep their state in the
 * object itself, which means a fresh object per test starts from the defaults below.
 */
#pragma once
// A main frame and a trace graph that record what the result pages ask of them.

#include "app/Duve/results/CDuveResultTable.h"
#include "app/Duve/results/CEventPageGraph.h"
#include "app/Duve/results/CResultPageHost.h"
#include "platform/controls/ControlConstants.h"

#include <vector>

namespace results_test {

class FakeHost : public CResultPageHost {
public:
    int GetWorkingMode() const override { return workingMode; }
    int GetMeasurementMode() const override { return measurementMode; }
    int GetCurrentPageMode() const override { return 2; }
    bool IsBusy() const override { return busy; }
    bool IsZoomOnEvent() const override { return zoomOnEvent; }
    long GetTracePermission(ITrace*) override { return permission; }
    void UpdateDataViews(int) override { ++dataViewUpdates; }
    void RefreshCurrentDocument() override { ++documentRefreshes; }
    void RefreshTitle() override { }
    void StoreMarkerPositions(double, double, double, double) override { }
    void ZoomGraphOnPositions(int centre, int start, int end, int) override { zooms.push_back({centre, start, end}); }
    // Returns at once with `answer`, IDYES unless the test changes it, so a question to the user
    // cannot block the run. Of the arguments the text id alone is kept.
    int MessageBox(UINT textId, UINT, UINT) override
    {
        messages.push_back(textId);
        return answer;
    }
    void ShowComError(HRESULT hr) override { errors.push_back(hr); }
    void ShowPassFailDialog(IUnknown*, CDuveResultTable& table) override;
    void ApplyUserRights() override { ++userRights; }
    void OpenEventDialog(CPropertyPageEvent&, int mode, int index) override { dialogs.push_back({mode, index}); }
    // The commands share the Dialog struct: `mode` holds the command id and `index` the document.
    // The cast is needed because brace initialisation refuses to narrow a UINT to int.
    void RunDocumentCommand(UINT command, int document) override { commands.push_back({static_cast<int>(command), document}); }

    struct Zoom {
        int centre, start, end;
        // Memberwise equality lets a test compare a whole vector of records in one expectation.
        bool operator==(const Zoom&) const = default;
    };
    struct Dialog {
        int mode, index;
        bool operator==(const Dialog&) const = default;
    };
    int workingMode = 1;
    int measurementMode = 1;
    bool busy = false;
    bool zoomOnEvent = false;
    long permission = 30;
    int answer = IDYES;
    int dataViewUpdates = 0;
    int documentRefreshes = 0;
    int passFailDialogs = 0;
    // Stays -1 until the dialog is first asked for, which tells "not shown" from a table with 0
    // items.
    int passFailItems = -1;
    int userRights = 0;
    std::vector<UINT> messages;
    std::vector<HRESULT> errors;
    std::vector<Zoom> zooms;
    std::vector<Dialog> dialogs;
    std::vector<Dialog> commands;
};

// Reads the item count during the call, since the table belongs to the caller and is not kept.
inline void FakeHost::ShowPassFailDialog(IUnknown*, CDuveResultTable& table)
{
    ++passFailDialogs;
    passFailItems = table.GetItemCount(0);
}

class FakeGraph : public CEventPageGraph {
public:
    struct Marker {
        int index = -1;
        bool visible = false;
    };
    bool HasCurves() const override { return true; }
    // The marker number indexes the array directly, so it has to lie within 0 to 4. The second
    // argument is dropped.
    void SetMarkerPosition(int marker, int, int index, bool visible) override { markers[marker] = {index, visible}; }
    // Changes the visibility and leaves the recorded index as it was.
    void SetMarkerVisible(int marker, bool visible) override { markers[marker].visible = visible; }
    void SetMarkerMode(int mode) override { markerMode = mode; }
    void RemoveEventMarks() override { ++marksRemoved; }
    void Repaint() override { }
    double GetLastSampleDistance(int) const override { return lastSampleDistance; }

    Marker markers[5];
    int markerMode = 0;
    int marksRemoved = 0;
    double lastSampleDistance = 10.0; // km
};

} // namespace results_test
