#pragma once
// What the page demos share: their command line (a trace file, by default the converter's
// demonstration trace of the 25 km link), the build's data-model, analysis and converter servers
// registered first, the file loaded with its traces analysed, and a frame the pages talk to that
// runs nothing and grants every right: it opens the dialogs Duve's frame opens where the demo has
// what they show, and says on the window's status line what the pages asked of it otherwise.

#include "app/Duve/results/CResultPageHost.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CStatic.h"
#include "platform/win/DemoOptions.h"

#include <filesystem>
#include <functional>
#include <optional>

class CDistanceUnit;
class CSrzSetupGeneral;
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

// The status line's id among the demo window's children.
constexpr UINT kStatusLine = 9000;
// The status line's height under the pages, in pixels.
constexpr int kStatusLineHeight = 22;

class DemoResultHost : public CResultPageHost {
public:
    // What the demo window lends the frame: itself (its status line, the dialogs' parent), the
    // values the dialogs show, and its pages refreshed as the frame's data views are.
    struct Window {
        CWnd* window = nullptr;
        const CDistanceUnit* unit = nullptr;
        const CSrzSetupGeneral* general = nullptr;
        std::function<void(int level)> updateDataViews;
    };

    // The page mode the pages see: 2 the result pages, 5 the data pages.
    explicit DemoResultHost(int pageMode) : m_pageMode(pageMode) { }

    // The status line is made along the bottom of the window's client area.
    void Attach(Window window);
    // What the frame was asked, on the status line.
    void Say(const char* text);

    int GetWorkingMode() const override { return 1; }
    int GetMeasurementMode() const override { return 1; }
    int GetCurrentPageMode() const override { return m_pageMode; }
    bool IsBusy() const override { return false; }
    bool IsZoomOnEvent() const override { return false; }
    long GetTracePermission(ITrace*) override { return 30; }
    void UpdateDataViews(int level) override;
    void RefreshCurrentDocument() override { }
    void RefreshTitle() override { }
    void StoreMarkerPositions(double, double, double, double) override { }
    void ZoomGraphOnPositions(int, int, int, int) override { }
    int MessageBox(UINT, UINT, UINT) override;
    void ShowComError(HRESULT) override { }
    void ShowPassFailDialog(IUnknown* subject, CDuveResultTable& table) override;
    void ApplyUserRights() override { }
    void OpenEventDialog(CPropertyPageEvent& page, int mode, int eventIndex) override;
    void RunDocumentCommand(UINT command, int document) override;

protected:
    CWnd* window() const { return m_window.window; }
    const Window& lent() const { return m_window; }

private:
    int m_pageMode;
    Window m_window;
    CStatic m_status;
};

} // namespace pages_demo
