// The result pages of Duve over a measured trace: the result page with each trace's verdict and
// span values, and under it the event table page of the current trace.
//
//   result-pages-demo [FILE]                        shows the window until it is closed
//   result-pages-demo --screenshot out.png --exit   headless: shows once, writes the PNG and ends
//   --input "click:X,Y ..."                         replays clicks and keys first
//
// FILE is a trace file (default: the converter's demonstration trace of the 25 km link). The
// data-model, analysis and converter servers of the build are registered first.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/ComCalls.h"
#include "app/Duve/results/CEventPageGraph.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/CXCustomSheet.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DemoRun.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"

#include <cstdio>
#include <filesystem>
#include <string>

using com_calls::Check;
using com_calls::Create;

namespace {

// The frame the pages talk to: nothing runs, every right is granted.
class DemoHost : public CResultPageHost {
public:
    int GetWorkingMode() const override { return 1; }
    int GetMeasurementMode() const override { return 1; }
    int GetCurrentPageMode() const override { return 2; }
    bool IsBusy() const override { return false; }
    bool IsZoomOnEvent() const override { return false; }
    long GetTracePermission(ITrace*) override { return 30; }
    void UpdateDataViews(int) override { }
    void RefreshCurrentDocument() override { }
    void RefreshTitle() override { }
    void StoreMarkerPositions(double, double, double, double) override { }
    void ZoomGraphOnPositions(int, int, int, int) override { }
    int MessageBox(UINT, UINT, UINT) override { return IDOK; }
    void ShowComError(HRESULT) override { }
    void ShowPassFailDialog(IUnknown*, CDuveResultTable&) override { }
    void ApplyUserRights() override { }
    void OpenEventDialog(CPropertyPageEvent&, int, int) override { }
    void RunDocumentCommand(UINT, int) override { }
};

// No graph in this window: the pages' marker requests go nowhere.
class NoGraph : public CEventPageGraph {
public:
    bool HasCurves() const override { return false; }
    void SetMarkerPosition(int, int, int, bool) override { }
    void SetMarkerVisible(int, bool) override { }
    void SetMarkerMode(int) override { }
    void RemoveEventMarks() override { }
    void Repaint() override { }
    double GetLastSampleDistance(int) const override { return 0.0; }
};

class DemoWindow : public CWnd {
public:
    bool create(CTraceStoreManager& data)
    {
        using S = CSerializableSetupAcceptance;
        // Thresholds the demonstration link misses: a failed reflectance, a splice that warns.
        m_acceptance.Set(S::FailActive, 1);
        m_acceptance.Set(S::WarningActive, 1);
        m_acceptance.GetFailThreshold(7).m_reflectance = -50.0;
        m_acceptance.GetWarningThreshold(7).m_spliceLoss = 0.1;
        if (!CreateEx(0, nullptr, "DUVE result pages demo", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 40, 720, 900,
                nullptr, nullptr))
            return false;
        // Shown first: a sheet shows its first page when it is visible.
        ShowWindow(SW_SHOW);
        CRect client;
        GetClientRect(&client);
        m_sheet.SetMargins(4, 4, 4, 4);
        m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.right, 560), this);
        m_resultPage.SetHost(&m_host);
        m_resultPage.SetDataManager(&data);
        m_resultPage.SetFormatter(&m_formatter);
        m_resultPage.SetEventTableSetup(&m_eventTable);
        m_resultPage.SetGeneralSetup(&m_general);
        m_resultPage.SetDistanceUnit(&m_unit);
        m_resultPage.Create(&m_sheet);
        m_sheet.GetTabCtrl().SetItemSize(120, 30);
        m_sheet.AddPage(&m_resultPage, "Result");
        m_sheet.SetActivePage(0);
        m_resultPage.ApplyNormalLayout();
        m_resultPage.FillList();

        m_eventPage.SetHost(&m_host);
        m_eventPage.SetGraph(&m_graph);
        m_eventPage.SetFormatter(&m_formatter);
        m_eventPage.SetEventTableSetup(&m_eventTable);
        m_eventPage.SetAcceptanceSetup(&m_acceptance);
        m_eventPage.SetDistanceUnit(&m_unit);
        m_eventPage.Create(this);
        m_eventPage.MoveWindow(0, 564, client.right, client.bottom - 564);
        m_eventPage.ShowWindow(SW_SHOW);
        CTraceInfo* current = data.GetCurrentTraceInfo();
        m_eventPage.SetTraceInfo(current);
        if (current && current->GetTrace()) {
            auto measurements = com_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
            Check(measurements->put_Trace(current->GetTrace()), measurements.get());
            m_eventPage.SetTraceMeasurements(measurements.get());
        }
        m_eventPage.FillTable();
        return true;
    }

private:
    DemoHost m_host;
    NoGraph m_graph;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    CSrzSetupGeneral m_general;
    CDistanceUnit m_unit;
    CEventRowFormatter m_formatter{&m_acceptance, &m_general, &m_unit};
    CXCustomSheet m_sheet;
    CResultMainPage m_resultPage{nullptr};
    CPropertyPageEvent m_eventPage{0, nullptr};
};

// Loads the file and analyses every trace of its first fibre.
void LoadAnalysed(const std::filesystem::path& file, CTraceStoreManager& data)
{
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    Check(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), converter.get());
    ComPtr<IFiberCollection> fibers;
    Check(document->get_Fibers(fibers.put()), document.get());
    LONG fiberCount = 0;
    if (fibers)
        Check(fibers->get_Count(&fiberCount), fibers.get());
    for (LONG f = 0; f < fiberCount; ++f) {
        ComPtr<IFiber> fiber;
        Check(fibers->get_Item(f, fiber.put()), fibers.get());
        ComPtr<ITraceCollection> traces;
        Check(fiber->get_Traces(traces.put()), fiber.get());
        LONG count = 0;
        if (traces)
            Check(traces->get_Count(&count), traces.get());
        for (LONG t = 0; t < count; ++t) {
            ComPtr<ITrace> trace;
            Check(traces->get_Item(t, trace.put()), traces.get());
            auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
            Check(analysis->put_Trace(trace.get()), analysis.get());
            Check(analysis->Analyse(), analysis.get());
        }
    }
    data.AddDocument(document.get(), file.filename().string().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || options->m_rest.size() > 1) {
        std::fprintf(stderr, "usage: result-pages-demo [--screenshot FILE.png] [--exit] [--input SCRIPT] [TRACE-FILE]\n");
        return 2;
    }
    const std::filesystem::path file = options->m_rest.empty()
        ? duve::testing::sourceDir() / "files/TraceTranscoder/demo/span-25km.sor"
        : std::filesystem::path(options->m_rest[0]);
    duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "LegacySolver",
        "EventSolver"});
    // The fields open the on-screen keyboard as Duve's frame opens it by default.
    const FixedKeyboardType keyboard(kQwertyKeyboard);
    CTraceStoreManager data;
    try {
        LoadAnalysed(file, data);
    } catch (const ComError& error) {
        std::fprintf(stderr, "result-pages-demo: %s: %s\n", file.string().c_str(), error.what());
        return 1;
    }
    DemoWindow window;
    if (!window.create(data)) {
        std::fprintf(stderr, "result-pages-demo: cannot create the window\n");
        return 1;
    }
    const int status = runDemoWindow(window.GetSafeHwnd(), *options, "result-pages-demo");
    if (window.GetSafeHwnd())
        window.DestroyWindow();
    return status;
}
