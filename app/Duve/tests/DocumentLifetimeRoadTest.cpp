// What the pages show after the documents under them changed, in one process with real taps after
// a measurement: a save that splits the measured fibre into a file per wavelength, then the tabs.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/SideBarRights.h"
#include "app/Duve/results/CDuveEventGrid.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/tests/MeasuredFrameRoad.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using namespace browser_testing;
using namespace measured_frame;

long nanometres(const CTraceInfo* record)
{
    ComPtr<IAcquisitionSettings> settings;
    double metres = 0.0;
    if (record && record->GetTrace()
        && SUCCEEDED(record->GetTrace()->QueryInterface(IAcquisitionSettings::iid, settings.putVoid())))
        settings->get_Wavelength(&metres);
    return std::lround(metres * 1e9);
}

class DocumentLifetimeRoad : public MeasuredFrameRoad {
protected:
    static CTraceStoreManager& documents() { return s_frame->GetDataManager(); }
    static CDataViewDuve* dataView() { return dynamic_cast<CDataViewDuve*>(s_frame->GetDataView()); }
    static CResultMainPage& resultPage() { return s_frame->GetMainView()->GetResultPage(); }
    // A tap on the data view's tab of the page, the strip scrolled by its arrow until the tab shows.
    static void showDataPage(CWnd* page)
    {
        CButtonScrollBar& strip = dataView()->GetTabStrip();
        int tab = 0;
        while (tab < dataView()->GetTabCount() && dataView()->GetTabPage(tab) != page)
            ++tab;
        ASSERT_LT(tab, dataView()->GetTabCount()) << "no tab for the page";
        HWND button = strip.m_items[static_cast<std::size_t>(tab)].m_pButton->GetSafeHwnd();
        for (int step = 0; step < dataView()->GetTabCount() && !shownInStrip(strip, button); ++step) {
            duve::testing::tap(strip.GetDownArrow().GetSafeHwnd());
            duve::testing::pumpQueued();
        }
        ASSERT_TRUE(shownInStrip(strip, button));
        duve::testing::tap(button);
        duve::testing::pumpQueued();
        ASSERT_EQ(dataView()->GetTabPage(dataView()->GetCurrentTab()), page);
    }
    static bool shownInStrip(CButtonScrollBar& strip, HWND button)
    {
        RECT shown{};
        RECT item{};
        ::GetWindowRect(strip.GetScrollWnd().GetSafeHwnd(), &shown);
        ::GetWindowRect(button, &item);
        return item.top >= shown.top && item.bottom <= shown.bottom;
    }
    static bool enabled(int button) { return ::IsWindowEnabled(s_frame->GetButtonBar()->GetButton(button)->GetSafeHwnd()) != FALSE; }
    // The files the save wrote, one per wavelength.
    static std::vector<std::filesystem::path> s_saved;
    // The row the result list marks as the current trace, -1 when none.
    static int currentRow()
    {
        CResultListCtrl& list = resultPage().GetList();
        for (int row = 0; row < list.GetRowCount(); ++row) {
            if (list.GetMarkerIcon(row) == 1)
                return row;
        }
        return -1;
    }
};

std::vector<std::filesystem::path> DocumentLifetimeRoad::s_saved;

// Save with "Bellcore Version 200" on the measured fibre of two wavelengths writes a file per
// wavelength, each its own document; then the Result tab and the Graph tab tapped: the result
// list, the data view and the event table all hold the trace that was current before the save.
TEST_F(DocumentLifetimeRoad, AfterASaveAsSorEveryPageHoldsTheCurrentTrace)
{
    const long shownBefore = nanometres(documents().GetCurrentTraceInfo());
    ASSERT_NE(shownBefore, 0);
    ASSERT_EQ(documents().GetCurrentFiberInfo()->GetTraceCount(), 2);
    ASSERT_NO_FATAL_FAILURE(showDataPage(dataView()->GetEventPage()));
    Steps steps;
    addFormatTapped(steps, "Bellcore Version 200");
    steps.add([] {
        ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
        TapControl(ActiveWindow(), IDOK);
    });
    play(side_bar::kSave, steps);
    ASSERT_EQ(documents().GetDataInfoCount(), 2) << "a document per wavelength";
    for (int i = 0; i < documents().GetDataInfoCount(); ++i)
        s_saved.emplace_back(std::string(documents().GetDataInfo(i)->m_strPath));

    tapMainTab(s_frame->GetMainView()->GetResultTab());
    const int row = currentRow();
    tapMainTab(s_frame->GetMainView()->GetGraphTab());

    CTraceInfo* current = documents().GetCurrentTraceInfo();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(nanometres(current), shownBefore);
    ASSERT_GE(row, 0) << "no row marked current";
    EXPECT_EQ(resultPage().GetList().GetDocumentIndex(row), documents().GetCurrentIndex());
    EXPECT_EQ(dataView()->GetCurrentTrace(), current);
    CPropertyPageEvent* events = dataView()->GetEventPage();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetTraceInfo(), current);
    EXPECT_EQ(events->GetGrid()->GetTraceInfo(), current);
}

// Close, then Open with "Allow Multiple Selection" ticked and both saved files tapped, OK: the last
// file opened is the current trace, as a measured one is: the views hold it, its events are ticked
// on the graph and listed, and the side bar offers to save, close and print it.
TEST_F(DocumentLifetimeRoad, TheFilesOpenedThroughTheBrowserShowAsAMeasurementDoes)
{
    ASSERT_EQ(s_saved.size(), 2u) << "the save case runs first";
    Steps closing;
    closing.add([] { TapControl(ActiveWindow(), IDC_CLOSE_FILES_SELECT_ALL); });
    closing.add([] { TapControl(ActiveWindow(), IDOK); });
    play(side_bar::kClose, closing);
    ASSERT_EQ(documents().GetDataInfoCount(), 0);

    Steps steps;
    steps.add([] {
        auto* browser = activeDialog<CBrowserOpenFilePreviewDuve>();
        ASSERT_NE(browser, nullptr) << "no open browser";
        if (::IsDlgButtonChecked(browser->GetSafeHwnd(), IDC_OPEN_MULTIPLE) != BST_CHECKED)
            TapControl(browser->GetSafeHwnd(), IDC_OPEN_MULTIPLE);
    });
    for (const auto& file : s_saved) {
        steps.add([file] {
            auto* browser = activeDialog<CBrowserOpenFilePreviewDuve>();
            ASSERT_NE(browser, nullptr) << "no open browser";
            // The folder's row opens and closes it: tapped only when its files are not listed yet.
            if (RowNamed(browser->List(), file.filename().string()) < 0)
                TapRowNamed(browser->List(), file.parent_path().filename().string());
        });
        steps.add([file] { TapRowNamed(activeDialog<CBrowserOpenFilePreviewDuve>()->List(), file.filename().string()); });
    }
    steps.add([] { TapControl(ActiveWindow(), IDOK); });
    play(side_bar::kOpen, steps);

    ASSERT_EQ(documents().GetDataInfoCount(), 2);
    CTraceInfo* current = documents().GetCurrentTraceInfo();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->IsVisible());
    EXPECT_EQ(dataView()->GetCurrentTrace(), current);
    ASSERT_NO_FATAL_FAILURE(showDataPage(dataView()->GetEventPage()));
    EXPECT_EQ(dataView()->GetEventPage()->GetTraceInfo(), current);
    EXPECT_GT(dataView()->GetEventPage()->GetGrid()->GetRowCount(), 2) << "its events listed";
    CGraphWnd* graph = s_frame->GetGraphWnd();
    EXPECT_EQ(graph->GetCurrentCurve(), current->GetIndex());
    EXPECT_NE(graph->FindEventMark(0, current->GetIndex()), nullptr) << "its events ticked";
    for (const int button : {side_bar::kSave, side_bar::kClose, side_bar::kPrint})
        EXPECT_TRUE(enabled(button)) << button;
}

} // namespace
