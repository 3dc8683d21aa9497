#pragma once
// What the page demos share: their command line (a trace file, by default the converter's
// demonstration trace of the 25 km link), the build's data-model, analysis and converter servers
// registered first, the file loaded with its traces analysed, and a frame the pages talk to that
// runs nothing, grants every right and declines every dialog.

#include "app/Duve/results/CResultPageHost.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/win/DemoOptions.h"

#include <filesystem>
#include <optional>

class CWnd;

namespace pages_demo {

struct Start {
    DemoOptions m_options;
    std::filesystem::path m_file;
};

// The command line read and the servers registered; nothing, after the usage (printUsage) and
// with the status to end with, when asked for it or when the command line is wrong.
std::optional<Start> Begin(int argc, char** argv, const char* program, int& status);

// The file with every trace of its fibres analysed; null, after saying why on the standard
// error, when it cannot be loaded or analysed.
ComPtr<ITraceStore> LoadAnalysed(const std::filesystem::path& file, const char* program);

// The first trace of the document's first fibre; a ComError without one.
ComPtr<ITrace> FirstTrace(ITraceStore* document);

// The window shown until it is closed (or once, headless), then destroyed: the program's status.
int Run(CWnd& window, const DemoOptions& options, const char* program);

class DemoResultHost : public CResultPageHost {
public:
    // The page mode the pages see: 2 the result pages, 5 the data pages.
    explicit DemoResultHost(int pageMode) : m_pageMode(pageMode) { }

    int GetWorkingMode() const override { return 1; }
    int GetMeasurementMode() const override { return 1; }
    int GetCurrentPageMode() const override { return m_pageMode; }
    bool IsBusy() const override { return false; }
    bool IsZoomOnEvent() const override { return false; }
    long GetTracePermission(ITrace*) override { return 30; }
    void UpdateDataViews(int) override { }
    void RefreshCurrentDocument() override { }
    void RefreshTitle() override { }
    void StoreMarkerPositions(double, double, double, double) override { }
    void ZoomGraphOnPositions(int, int, int, int) override { }
    int MessageBox(UINT, UINT, UINT) override;
    void ShowComError(HRESULT) override { }
    void ShowPassFailDialog(IUnknown*, CDuveResultTable&) override { }
    void ApplyUserRights() override { }
    void OpenEventDialog(CPropertyPageEvent&, int, int) override { }
    void RunDocumentCommand(UINT, int) override { }

private:
    int m_pageMode;
};

} // namespace pages_demo
