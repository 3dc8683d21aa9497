// The data view's pages of Duve over a measured trace: the graph with its markers, under it the
// span page on the trace's span start and the trace information page, then the measurement page
// with the loss between the markers, and below the merged table of a bidirectional pair made of
// the trace and a second copy of it; along the bottom, what the pages last asked of the frame.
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
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CDialUpdSpanPosSetup.h"
#include "app/Duve/dialogs/CEditTraceSettings.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/CPropertyPageBidirTable.h"
#include "app/Duve/pages/CPropertyPageMeasure.h"
#include "app/Duve/pages/CPropertyPageSpan.h"
#include "app/Duve/pages/CPropertyPageTraceInfo.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/ComError.h"
#include "platform/controls/ControlConstants.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DemoScroll.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"
#include "tools/pages-demo/PagesDemo.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The frame the pages talk to: single direction, nothing runs; the trace settings and the span
// position are asked in Duve's dialogs.
class DemoHost : public pages_demo::DemoResultHost, public CDataPageHost {
public:
    DemoHost() : DemoResultHost(5) { }

    int EditTraceSettings(CWnd* parent, CTraceInfo& record, bool useDefaultThresholds,
        TraceSettingsValues& initial) override
    {
        CEditTraceSettings::Frame frame;
        frame.distanceUnit = lent().unit;
        return AskTraceSettings(parent, record, useDefaultThresholds, std::move(frame), initial);
    }
    // No bidirectional information page here.
    int EditTolerance(CWnd*, IBidirectionalAnalysis*, int) override { return IDCANCEL; }
    // "Yes" keeps the span for the next acquisitions, as Duve's frame does.
    int UpdateSpanPosition(CWnd* parent, const std::string& startText, const std::string& endText, double start,
        double end) override
    {
        CDialUpdSpanPosSetup dialog(parent);
        dialog.m_strSpanStart = CString(startText);
        dialog.m_strSpanEnd = CString(endText);
        const int answer = static_cast<int>(dialog.DoModal());
        if (answer == IDOK) {
            m_acquisition.m_spanStart = start;
            m_acquisition.m_spanEnd = end;
            m_acquisition.m_spanEndFromFiberEnd = 0;
            Say(("The next acquisitions measure from " + startText + " to " + endText).c_str());
        }
        return answer;
    }
    void ClearZoomOnEvent() override { }
    bool ReanalyseCurrentPair() override { return true; }
    void ShowPairPassFail() override { }

    CSrzSetupAcquisition* acquisition() { return &m_acquisition; }

private:
    CSrzSetupAcquisition m_acquisition;
};

class DemoWindow : public CWnd {
public:
    bool create(ITrace* trace, IBidirectionalFiber* pair)
    {
        // The face colour where no page lies, which scrolling on a small screen uncovers.
        const auto face = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
        if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, face), "DUVE data pages demo",
                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 40, 1120, 1040 + pages_demo::kStatusLineHeight, nullptr,
                nullptr))
            return false;
        ShowWindow(SW_SHOW);
        CRect client;
        GetClientRect(&client);
        m_record->SetTrace(trace);
        m_graph.SetDistanceUnit(&m_unit);
        m_graph.Create(this, CRect(0, 0, client.right, 300), 1);
        m_graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
        m_graph.CreateMarkerManager(1);
        m_graph.CreateTickManager();
        m_record->SetIndex(m_graph.AddTrace(0, 1, RGB(0, 0, 255), m_record.get(), 0));
        m_graph.SetCurrentTrace(m_record->GetIndex());
        m_measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        throwIfFailed(m_measurements->put_Trace(trace), m_measurements.get());

        m_span.SetHost(&m_host);
        m_span.SetDataHost(&m_host);
        m_span.SetGeneralSetup(&m_general);
        m_span.SetGraphWnd(&m_graph);
        m_span.SetSpanPositionSetup(m_host.acquisition());
        m_span.Create(this);
        CRect page;
        m_span.GetWindowRect(&page);
        const int half = page.Width();
        m_span.MoveWindow(0, 304, half, 236);
        m_span.ShowWindow(SW_SHOW);
        m_span.SetTraceAB(m_record.get());
        m_span.SetTraceMeasurements(m_measurements.get());
        m_span.OnActivatePage();

        m_info.SetHost(&m_host);
        m_info.SetDataHost(&m_host);
        m_info.SetDistanceUnit(&m_unit);
        m_info.SetGeneralSetup(&m_general);
        m_info.Create(this);
        widenToHold(half, m_info, client);
        m_info.MoveWindow(half, 304, client.right - half, 236);
        m_info.ShowWindow(SW_SHOW);
        m_info.SetTraceInfo(m_record.get());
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
        m_measure.SetTraceAndMarkers(m_record.get(), 4900.0, 5000.0, 12000.0, 12100.0, 0);
        m_measure.EnableControls(true);
        m_measure.OnActivatePage();

        m_data.AddBidirInfo(pair);
        CBidirTraceEntry* entry = m_data.GetCurrentBidirInfo()->GetCurrentBidirTrace();
        m_pairMeasurements = object_calls::Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
        throwIfFailed(m_pairMeasurements->put_BidirectionalTrace(entry->trace.get()), m_pairMeasurements.get());
        m_eventTable.Set(CSerializableSetupEventTable::ShowFiberSections, 1);
        m_table.SetHost(&m_host);
        m_table.SetFormatter(&m_formatter);
        m_table.SetEventTableSetup(&m_eventTable);
        m_table.Create(this);
        m_table.MoveWindow(0, 784, client.right, client.bottom - pages_demo::kStatusLineHeight - 784);
        m_table.ShowWindow(SW_SHOW);
        m_table.SetBidirDataManager(&m_data);
        m_table.SetBidirMeasurements(m_pairMeasurements.get());
        m_table.FillTable();
        // Made after the pages, whose widening it follows.
        m_host.Attach({this, &m_unit, &m_general, [this](int) { refresh(); }});
        m_scroll.fitToScreen(m_hWnd);
        return true;
    }

private:
    // The frame's data views refreshed: the pages show the trace again.
    void refresh()
    {
        m_span.OnActivatePage();
        m_info.Refresh();
        m_measure.OnActivatePage();
        m_table.FillTable();
    }

    // The window widened, the graph with it, so that the page right of `left` keeps its
    // template's width: its Settings list is not cut at the window's edge.
    void widenToHold(int left, CWnd& page, CRect& client)
    {
        CRect designed;
        page.GetWindowRect(&designed);
        const int lacking = left + designed.Width() - client.right;
        if (lacking <= 0)
            return;
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width() + lacking, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(&client);
        m_graph.MoveWindow(0, 0, client.right, 300);
    }

public:
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_scroll.handle(message, wParam, lParam))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    DemoScroll m_scroll;
    DemoHost m_host;
    CSrzSetupGeneral m_general;
    CDistanceUnit m_unit;
    // Shared, as the data manager gives its records: the pages keep what they show.
    std::shared_ptr<CTraceInfo> m_record = std::make_shared<CTraceInfo>();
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
    auto pair = object_calls::Create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    throwIfFailed(pair->put_TraceAB(ab), pair.get());
    throwIfFailed(pair->put_TraceBA(ba), pair.get());
    auto analysis = object_calls::Create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
    throwIfFailed(analysis->put_TraceAB(ab), analysis.get());
    throwIfFailed(analysis->put_TraceBA(ba), analysis.get());
    throwIfFailed(analysis->Analyse(), analysis.get());
    ComPtr<IBidirectionalEventCollection> table;
    throwIfFailed(analysis->get_BidirectionalEventTable(table.put()), analysis.get());
    throwIfFailed(pair->put_EventTable(table.get()), pair.get());
    auto traces = object_calls::Create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    throwIfFailed(traces->Add(pair.get()), traces.get());
    auto fiber = object_calls::Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    throwIfFailed(fiber->put_BidirectionalTraces(traces.get()), fiber.get());
    return fiber;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* kProgram = "data-pages-demo";
    int status = 0;
    const auto start = pages_demo::Begin(argc, argv, kProgram, status);
    if (!start)
        return status;
    // The fields open the on-screen keyboard as Duve's frame opens it by default.
    const FixedKeyboardType keyboard(kQwertyKeyboard);
    // The pair's second direction is a copy of its own.
    const auto document = pages_demo::LoadAnalysed(start->m_file, kProgram);
    const auto copy = document ? pages_demo::LoadAnalysed(start->m_file, kProgram) : nullptr;
    if (!copy)
        return 1;
    ComPtr<ITrace> trace;
    ComPtr<IBidirectionalFiber> pair;
    DemoWindow window;
    try {
        trace = pages_demo::FirstTrace(document.get());
        pair = MakePair(trace.get(), pages_demo::FirstTrace(copy.get()).get());
        if (!window.create(trace.get(), pair.get())) {
            std::fprintf(stderr, "%s: cannot create the window\n", kProgram);
            return 1;
        }
    } catch (const ComError& error) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, start->m_file.string().c_str(), error.what());
        return 1;
    }
    return pages_demo::Run(window, start->m_options, kProgram);
}
