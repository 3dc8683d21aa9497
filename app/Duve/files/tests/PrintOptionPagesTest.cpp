// The print option pages as a user meets them in the configuration's tabbed sheet: taps on the
// check boxes and radio buttons, the tab shown after the report format was chosen, and what the
// pages write into the report printer's options.

#include "app/Duve/files/COptionsDlg.h"
#include "app/Duve/files/COptionsDlgBidir.h"
#include "app/Duve/files/PrintDialogsResource.h"
#include "app/Duve/files/tests/PrintPageTesting.h"
#include "app/Duve/results/CXCustomSheet.h"
#include "app/SheetPress/CPrintData.h"

#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace input = duve::testing;
using namespace print_page_testing;

// A top-level window holding a sheet whose first tab is a blank page and whose second is the
// page under test, shown once the test taps its tab.
class PageHost {
public:
    template <class Page>
    void Open(Page& page, UINT templateId)
    {
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, "print configuration", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 520, 440, nullptr, nullptr));
        ASSERT_TRUE(m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &m_window));
        m_sheet.GetTabCtrl().SetItemSize(100, 30);
        m_blank = std::make_unique<CXCustomPage>(IDD_PRINT_OPTIONS_BIDIR, &m_sheet);
        ASSERT_TRUE(m_blank->Create(IDD_PRINT_OPTIONS_BIDIR, &m_sheet));
        m_sheet.AddPage(m_blank.get(), "Report");
        ASSERT_TRUE(page.Create(templateId, &m_sheet));
        m_sheet.AddPage(&page, "Options");
        m_sheet.SetActivePage(0);
        input::pumpQueued();
    }
    ~PageHost()
    {
        if (m_window.GetSafeHwnd())
            m_window.DestroyWindow();
    }
    void ShowOptions()
    {
        CRect item;
        m_sheet.GetTabCtrl().GetItemRect(1, &item);
        input::tap(m_sheet.GetTabCtrl().GetSafeHwnd(), item.CenterPoint());
        input::pumpQueued();
    }

private:
    CWnd m_window;
    CXCustomSheet m_sheet;
    std::unique_ptr<CXCustomPage> m_blank;
};


TEST(PrintOptionsPage, TheZoomChoicesFollowPrintWithZoom)
{
    shp::CPrintData data;
    data.SetUseZoomAndMarkersOfSelectedEvent(1);
    COptionsDlg page(&data, nullptr);
    page.LoadFromPrintData();
    PageHost host;
    host.Open(page, IDD_PRINT_OPTIONS);
    host.ShowOptions();
    EXPECT_FALSE(Enabled(page, IDC_MANUAL_ZOOM));
    EXPECT_FALSE(Enabled(page, IDC_ZOOM_SELECTED_EVENT));
    EXPECT_FALSE(Checked(page, IDC_MANUAL_ZOOM) || Checked(page, IDC_ZOOM_SELECTED_EVENT));
    page.SaveToPrintData();
    EXPECT_EQ(data.GetUseZoomAndMarkersOfSelectedEvent(), 1) << "kept as loaded while zoom is off";

    TapControl(page, IDC_PRINT_ZOOM);
    EXPECT_TRUE(Enabled(page, IDC_MANUAL_ZOOM));
    EXPECT_TRUE(Checked(page, IDC_ZOOM_SELECTED_EVENT)) << "the stored choice";
    EXPECT_FALSE(Checked(page, IDC_MANUAL_ZOOM));

    TapControl(page, IDC_MANUAL_ZOOM);
    EXPECT_TRUE(Checked(page, IDC_MANUAL_ZOOM));
    EXPECT_FALSE(Checked(page, IDC_ZOOM_SELECTED_EVENT));
    TapControl(page, IDC_PRINT_CURRENT_FIBER);
    page.SaveToPrintData();
    EXPECT_EQ(data.GetZoom(), 1);
    EXPECT_EQ(data.GetUseZoomAndMarkersOfSelectedEvent(), 0);
    EXPECT_EQ(data.GetPrintRange(), 3);
    EXPECT_EQ(data.GetPrintABBA(), 0) << "a normal measurement has one direction";
}

TEST(PrintOptionsPage, TheSpanOptionIsHiddenForTheMultiTraceFormat)
{
    struct Case {
        int m_format;
        bool m_shown;
    };
    for (const Case c : { Case { 0, true }, Case { 1, true }, Case { 2, false } }) {
        shp::CPrintData data;
        COptionsDlg page(&data, nullptr);
        page.LoadFromPrintData();
        PageHost host;
        host.Open(page, IDD_PRINT_OPTIONS);
        // The report tab stores its format as soon as it is chosen.
        data.Setup().m_nPrintMode = c.m_format;
        host.ShowOptions();
        EXPECT_EQ(Visible(page, IDC_PRINT_SPAN_ONLY), c.m_shown) << c.m_format;
    }
}

TEST(PrintOptionsPage, WithoutMarkersTheReferenceTakesTheirRowAndNoMarkersAreStored)
{
    shp::CPrintData data;
    data.SetMarkers(1);
    data.SetReference(0);
    COptionsDlg page(&data, nullptr);
    page.SetMarkersUnavailable(1);
    page.LoadFromPrintData();
    PageHost host;
    host.Open(page, IDD_PRINT_OPTIONS);
    host.ShowOptions();
    EXPECT_FALSE(Visible(page, IDC_PRINT_MARKERS));
    RECT markers {};
    RECT reference {};
    ::GetWindowRect(Item(page, IDC_PRINT_MARKERS), &markers);
    ::GetWindowRect(Item(page, IDC_PRINT_REFERENCE), &reference);
    EXPECT_EQ(reference.top, markers.top);
    TapControl(page, IDC_PRINT_REFERENCE);
    page.SaveToPrintData();
    EXPECT_EQ(data.GetMarkers(), 0);
    EXPECT_EQ(data.GetReference(), 1);
}

// Unchecking both directions clears and disables the span option; checking them again gives it
// back as it was.
TEST(PrintOptionsPageBidir, TheSpanOptionNeedsBothDirections)
{
    for (const int span : { 1, 0 }) {
        shp::CPrintData data;
        data.SetPrintABBA(1);
        data.SetFiberSpan(span);
        COptionsDlgBidir page(&data, nullptr);
        page.LoadFromPrintData();
        PageHost host;
        host.Open(page, IDD_PRINT_OPTIONS_BIDIR);
        host.ShowOptions();
        EXPECT_TRUE(Enabled(page, IDC_PRINT_SPAN_ONLY));
        EXPECT_EQ(Checked(page, IDC_PRINT_SPAN_ONLY), span == 1);

        TapControl(page, IDC_PRINT_AB_BA_BIDIR);
        EXPECT_FALSE(Enabled(page, IDC_PRINT_SPAN_ONLY)) << span;
        EXPECT_FALSE(Checked(page, IDC_PRINT_SPAN_ONLY)) << span;
        page.SaveToPrintData();
        EXPECT_EQ(data.GetPrintABBA(), 0);
        EXPECT_EQ(data.GetFiberSpan(), 0);

        TapControl(page, IDC_PRINT_AB_BA_BIDIR);
        EXPECT_TRUE(Enabled(page, IDC_PRINT_SPAN_ONLY)) << span;
        EXPECT_EQ(Checked(page, IDC_PRINT_SPAN_ONLY), span == 1) << "restored";
        TapControl(page, IDC_PRINT_ZOOM);
        page.SaveToPrintData();
        EXPECT_EQ(data.GetPrintABBA(), 1);
        EXPECT_EQ(data.GetFiberSpan(), span);
        EXPECT_EQ(data.GetZoom(), 1);
    }
}

} // namespace
