// The data view's pages of Duve over a measured trace: the graph with its markers, under it the
// span page on the trace's span start and the trace information page, then the measurement page
// with the loss between the markers, and below the merged table of a bidirectional pair made of
// the trace and a second copy of it.
//
//   data-pages-demo [FILE]                        shows the window until it is closed
//   data-pages-demo --screenshot out.png --exit   headless: shows once, writes the PNG and ends
//   --input "click:X,Y ..."                       replays clicks and keys first
//
// FILE is a trace file (default: the converter's demonstration trace of the 25 km link). The
// data-model, analysis and converter servers of the build are registered first.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/ComCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/CPropertyPageBidirTable.h"
#include "app/Duve/pages/CPropertyPageMeasure.h"
#include "app/Duve/pages/CPropertyPageSpan.h"
#include "app/Duve/pages/CPropertyPageTraceInfo.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/controls/ControlConstants.h"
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

namespace {

// The frame the pages talk to: single direction, nothing runs, every dialog declined.
class DemoHost : public CResultPageHost, public CDataPageHost {
public:
    int GetWorkingMode() const override { return 1; }
    int GetMeasurementMode() const override { return 1; }
    int GetCurrentPageMode() const override { return 5; }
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

    int EditTraceSettings(CWnd*, CTraceInfo&, bool, TraceSettingsValues&) override { return IDCANCEL; }
    int EditTolerance(CWnd*, IBidirectionalAnalysis*, int) override { return IDCANCEL; }
    int UpdateSpanPosition(CWnd*, const std::string&, const std::string&, double, double) override { return IDCANCEL; }
    void ClearZoomOnEvent() override { }
    bool ReanalyseCurrentPair() override { return true; }
    void ShowPairPassFail() override { }
};

class DemoWindow : public CWnd {
public:
    bool create(ITrace* trace, IBidirectionalFiber* pair)
    {
        if (!CreateEx(0, nullptr, "DUVE data pages demo", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 40, 1120, 1040,
                nullptr, nullptr))
            return false;
        ShowWindow(SW_SHOW);
        CRect client;
        GetClientRect(&client);
        m_record.SetTrace(trace);
        m_graph.SetDistanceUnit(&m_unit);
        m_graph.Create(this, CRect(0, 0, client.right, 300), 1);
        m_graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
        m_graph.CreateMarkerManager(1);
        m_graph.CreateTickManager();
        m_record.SetIndex(m_graph.AddTrace(0, 1, RGB(0, 0, 255), &m_record, 0));
        m_graph.SetCurrentTrace(m_record.GetIndex());
        m_measurements = com_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        Check(m_measurements->put_Trace(trace), m_measurements.get());

        m_span.SetHost(&m_host);
        m_span.SetDataHost(&m_host);
        m_span.SetGeneralSetup(&m_general);
        m_span.SetGraphWnd(&m_graph);
        m_span.Create(this);
        CRect page;
        m_span.GetWindowRect(&page);
        const int half = page.Width();
        m_span.MoveWindow(0, 304, half, 236);
        m_span.ShowWindow(SW_SHOW);
        m_span.SetTraceAB(&m_record);
        m_span.SetTraceMeasurements(m_measurements.get());
        m_span.OnActivatePage();

        m_info.SetHost(&m_host);
        m_info.SetDataHost(&m_host);
        m_info.SetDistanceUnit(&m_unit);
        m_info.SetGeneralSetup(&m_general);
        m_info.Create(this);
        m_info.MoveWindow(half, 304, client.right - half, 236);
        m_info.ShowWindow(SW_SHOW);
        m_info.SetTraceInfo(&m_record);
        m_info.SetTraceMeasurements(m_measurements.get());
        m_info.Refresh();

        m_measure.SetHost(&m_host);
        m_measure.SetDataHost(&m_host);
        m_measure.SetGeneralSetup(&m_general);
        m_measure.SetGraphWnd(&m_graph);
        m_measure.Create(this);
        m_measure.MoveWindow(0, 544, half, 236);
        m_measure.ShowWindow(SW_SHOW);
        m_measure.SetTraceMeasurements(m_measurements.get());
        m_measure.SetTraceAndMarkers(&m_record, 4900.0, 5000.0, 12000.0, 12100.0, 0);
        m_measure.EnableControls(true);
        m_measure.OnActivatePage();

        m_data.AddBidirInfo(pair);
        CBidirTraceEntry* entry = m_data.GetCurrentBidirInfo()->GetCurrentBidirTrace();
        m_pairMeasurements = com_calls::Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
        Check(m_pairMeasurements->put_BidirectionalTrace(entry->trace.get()), m_pairMeasurements.get());
        m_eventTable.Set(CSerializableSetupEventTable::ShowFiberSections, 1);
        m_table.SetHost(&m_host);
        m_table.SetFormatter(&m_formatter);
        m_table.SetEventTableSetup(&m_eventTable);
        m_table.Create(this);
        m_table.MoveWindow(0, 784, client.right, client.bottom - 784);
        m_table.ShowWindow(SW_SHOW);
        m_table.SetBidirDataManager(&m_data);
        m_table.SetBidirMeasurements(m_pairMeasurements.get());
        m_table.FillTable();
        return true;
    }

private:
    DemoHost m_host;
    CSrzSetupGeneral m_general;
    CDistanceUnit m_unit;
    CTraceInfo m_record;
    ComPtr<ITraceMeasurements> m_measurements;
    CGraphWnd m_graph;
    CPropertyPageSpan m_span{&m_unit, this, 0};
    CPropertyPageTraceInfo m_info{this};
    CPropertyPageMeasure m_measure{this, &m_unit};
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    CEventRowFormatter m_formatter{&m_acceptance, &m_general, &m_unit};
    CBidirDataManager m_data;
    ComPtr<IBidirectionalTraceMeasurements> m_pairMeasurements;
    CPropertyPageBidirTable m_table{this};
};

// Both directions of a pair: the trace and a second copy of it, analysed together.
ComPtr<IBidirectionalFiber> MakePair(ITrace* ab, ITrace* ba)
{
    auto pair = com_calls::Create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    Check(pair->put_TraceAB(ab), pair.get());
    Check(pair->put_TraceBA(ba), pair.get());
    auto analysis = com_calls::Create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
    Check(analysis->put_TraceAB(ab), analysis.get());
    Check(analysis->put_TraceBA(ba), analysis.get());
    Check(analysis->Analyse(), analysis.get());
    ComPtr<IBidirectionalEventCollection> table;
    Check(analysis->get_BidirectionalEventTable(table.put()), analysis.get());
    Check(pair->put_EventTable(table.get()), pair.get());
    auto traces = com_calls::Create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    Check(traces->Add(pair.get()), traces.get());
    auto fiber = com_calls::Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    Check(fiber->put_BidirectionalTraces(traces.get()), fiber.get());
    return fiber;
}

ComPtr<ITrace> LoadAnalysed(const std::filesystem::path& file)
{
    auto converter = com_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    Check(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), converter.get());
    ComPtr<IFiberCollection> fibers;
    Check(document->get_Fibers(fibers.put()), document.get());
    ComPtr<IFiber> fiber;
    Check(fibers->get_Item(0, fiber.put()), fibers.get());
    ComPtr<ITraceCollection> traces;
    Check(fiber->get_Traces(traces.put()), fiber.get());
    ComPtr<ITrace> trace;
    Check(traces->get_Item(0, trace.put()), traces.get());
    auto analysis = com_calls::Create<IEventAnalysis>(CLSID_EventAnalysis);
    Check(analysis->put_Trace(trace.get()), analysis.get());
    Check(analysis->Analyse(), analysis.get());
    return trace;
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || options->m_rest.size() > 1) {
        std::fprintf(stderr, "usage: data-pages-demo [--screenshot FILE.png] [--exit] [--input SCRIPT] [TRACE-FILE]\n");
        return 2;
    }
    const std::filesystem::path file = options->m_rest.empty()
        ? duve::testing::sourceDir() / "files/TraceTranscoder/demo/span-25km.sor"
        : std::filesystem::path(options->m_rest[0]);
    duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "LegacySolver",
        "EventSolver"});
    // The fields open the on-screen keyboard as Duve's frame opens it by default.
    const FixedKeyboardType keyboard(kQwertyKeyboard);
    ComPtr<ITrace> trace;
    ComPtr<IBidirectionalFiber> pair;
    try {
        trace = LoadAnalysed(file);
        pair = MakePair(trace.get(), LoadAnalysed(file).get());
    } catch (const ComError& error) {
        std::fprintf(stderr, "data-pages-demo: %s: %s\n", file.string().c_str(), error.what());
        return 1;
    }
    DemoWindow window;
    try {
        if (!window.create(trace.get(), pair.get())) {
            std::fprintf(stderr, "data-pages-demo: cannot create the window\n");
            return 1;
        }
    } catch (const ComError& error) {
        std::fprintf(stderr, "data-pages-demo: %s\n", error.what());
        return 1;
    }
    const int status = runDemoWindow(window.GetSafeHwnd(), *options, "data-pages-demo");
    if (window.GetSafeHwnd())
        window.DestroyWindow();
    return status;
}
