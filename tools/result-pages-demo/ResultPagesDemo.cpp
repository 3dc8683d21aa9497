// The result pages of Duve over a measured trace: the result page with each trace's verdict and
// span values, and under it the event table page of the current trace; along the bottom, what the
// pages last asked of the frame where it would open what this window cannot show.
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
#include "platform/server/ObjectCalls.h"
#include "app/Duve/results/CEventPageGraph.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/CXCustomSheet.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"
#include "tools/pages-demo/PagesDemo.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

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
        if (!CreateEx(0, nullptr, "DUVE result pages demo", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 40, 720,
                900 + pages_demo::kStatusLineHeight,
                nullptr, nullptr))
            return false;
        // Shown first: a sheet shows its first page when it is visible.
        ShowWindow(SW_SHOW);
        m_host.Attach({this, &m_unit, &m_general, [this](int) { refresh(); }});
        CRect client;
        GetClientRect(&client);
        client.bottom -= pages_demo::kStatusLineHeight;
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
            auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
            throwIfFailed(measurements->put_Trace(current->GetTrace()), measurements.get());
            m_eventPage.SetTraceMeasurements(measurements.get());
        }
        m_eventPage.FillTable();
        return true;
    }

private:
    // The frame's data views refreshed: both pages show the data again.
    void refresh()
    {
        m_resultPage.FillList();
        m_resultPage.UpdateControls();
        m_eventPage.FillTable();
    }

    pages_demo::DemoResultHost m_host { 2 };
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

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* kProgram = "result-pages-demo";
    int status = 0;
    const auto start = pages_demo::Begin(argc, argv, kProgram, status);
    if (!start)
        return status;
    // The fields open the on-screen keyboard as Duve's frame opens it by default.
    const FixedKeyboardType keyboard(kQwertyKeyboard);
    const auto document = pages_demo::LoadAnalysed(start->m_file, kProgram);
    if (!document)
        return 1;
    CTraceStoreManager data;
    data.AddDocument(document.get(), start->m_file.filename().string().c_str());
    DemoWindow window;
    if (!window.create(data)) {
        std::fprintf(stderr, "%s: cannot create the window\n", kProgram);
        return 1;
    }
    return pages_demo::Run(window, start->m_options, kProgram);
}
