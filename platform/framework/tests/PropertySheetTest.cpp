#include "MessageBoxRecorder.h"
#include "PropSheetIds.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CPropertySheet.h"
#include "platform/framework/DataExchange.h"
#include "platform/win/Capture.h"
#include "platform/win/ModalLoops.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_RUN_SHEET_SCRIPT = WM_APP + 8;

std::vector<std::string> g_log;

// A page that writes what the sheet asks of it into the log.
class CLoggingPage : public CPropertyPage {
public:
    CLoggingPage(UINT idTemplate, UINT idCaption, const char* name) : CPropertyPage(idTemplate, idCaption), m_name(name)
    {
    }

    BOOL OnSetActive() override
    {
        note("set");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        note("kill");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        note("apply");
        return CPropertyPage::OnApply();
    }
    void OnCancel() override { note("cancel"); }

protected:
    void note(const char* what) const { g_log.push_back(m_name + ":" + what); }
    void noteExchange(CDataExchange* dx) const
    {
        if (dx->m_bSaveAndValidate)
            note("save");
    }

private:
    std::string m_name;
};

class CAcquisitionPage : public CLoggingPage {
public:
    CAcquisitionPage() : CLoggingPage(IDD_PAGE_ACQUISITION, 0, "Acquisition") { }
    int m_pulses = 10;

    void DoDataExchange(CDataExchange* dx) override
    {
        noteExchange(dx);
        DDX_Text(dx, IDC_PAGE_PULSES, m_pulses);
        DDV_MinMaxInt(dx, m_pulses, 1, 100);
    }
};

class CFibrePage : public CLoggingPage {
public:
    CFibrePage() : CLoggingPage(IDD_PAGE_FIBRE, IDS_PAGE_FIBRE, "Fibre") { }
    CString m_name = "fibre";
    double m_index = 1.4682;

    void DoDataExchange(CDataExchange* dx) override
    {
        noteExchange(dx);
        DDX_Text(dx, IDC_PAGE_FIBRE_NAME, m_name);
        DDX_Text(dx, IDC_PAGE_FIBRE_INDEX, m_index);
        DDV_MinMaxDouble(dx, m_index, 1.0, 2.0);
    }
};

// The sheet runs the test's script from inside its own modal loop, once it is up.
class CTestSheet : public CPropertySheet {
public:
    CTestSheet() : CPropertySheet("Acquisition Settings")
    {
        AddPage(&m_acquisition);
        AddPage(&m_fibre);
    }

    CAcquisitionPage m_acquisition;
    CFibrePage m_fibre;
    std::function<void(CTestSheet&)> m_script;
    // Its script answers its modal loop.
    win::ExpectedModalLoops m_answered;

    void clickTab(int index) const
    {
        HWND tab = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL));
        RECT item{};
        ::SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        ::SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageW(tab, WM_LBUTTONUP, 0, point);
    }
    void press(UINT id) const { ::SendMessageW(::GetDlgItem(m_hWnd, static_cast<int>(id)), BM_CLICK, 0, 0); }
    bool buttonEnabled(UINT id) const { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, static_cast<int>(id))); }
    CRect rectOf(HWND child) const
    {
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        return rect;
    }

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        PostMessage(WM_RUN_SHEET_SCRIPT);
        return CPropertySheet::OnCreate(cs);
    }
    LRESULT OnRunScript(WPARAM, LPARAM)
    {
        if (m_script)
            m_script(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestSheet, CPropertySheet)
    ON_WM_CREATE()
    ON_MESSAGE(WM_RUN_SHEET_SCRIPT, OnRunScript)
END_MESSAGE_MAP()

class PropertySheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        g_boxes.clear();
        SetMessageBoxHook(&recordAndPressOk);
    }
    void TearDown() override { SetMessageBoxHook(nullptr); }
};

using Log = std::vector<std::string>;

// Between its OK and the return of its modal loop the sheet's loop is ending, and only then.
TEST_F(PropertySheet, ItsModalLoopIsEndingFromItsCloseToItsReturn)
{
    CTestSheet sheet;
    bool endingWhileUp = true;
    bool endingAfterOk = false;
    sheet.m_script = [&](CTestSheet& s) {
        endingWhileUp = win::modalLoopEnding();
        s.press(IDOK);
        endingAfterOk = win::modalLoopEnding();
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(endingWhileUp);
    EXPECT_TRUE(endingAfterOk);
    EXPECT_FALSE(win::modalLoopEnding()) << "the loop has returned";
}

TEST_F(PropertySheet, SwitchingTabsLeavesOnePageAndEntersTheOther)
{
    CTestSheet sheet;
    Log seen;
    sheet.m_script = [&](CTestSheet& s) {
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_TRUE(s.m_acquisition.IsWindowVisible());
        EXPECT_FALSE(s.m_fibre.IsWindowVisible());
        EXPECT_EQ(s.m_fibre.GetCaption(), "Fibre") << "the caption string outranks the template's";
        EXPECT_EQ(s.m_acquisition.GetCaption(), "Acquisition");
        g_log.clear();
        s.clickTab(1);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        EXPECT_EQ(s.GetActivePage(), &s.m_fibre);
        EXPECT_FALSE(s.m_acquisition.IsWindowVisible());
        EXPECT_TRUE(s.m_fibre.IsWindowVisible());
        seen = g_log;
        s.press(IDCANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(seen, (Log{"Acquisition:kill", "Acquisition:save", "Fibre:set"}));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(sheet.m_acquisition.m_hWnd, nullptr) << "the pages go with the sheet";
}

// Every way off a page whose value fails validation leaves the sheet on that page.
struct LeaveCase {
    const char* name;
    std::function<void(CTestSheet&)> leave;
};

class PropertySheetLeave : public PropertySheet, public ::testing::WithParamInterface<LeaveCase> { };

TEST_P(PropertySheetLeave, AFailingPageKeepsTheSheetOnIt)
{
    CTestSheet sheet;
    bool stayed = false;
    sheet.m_script = [&](CTestSheet& s) {
        s.m_acquisition.SetModified();
        s.m_acquisition.SetDlgItemText(IDC_PAGE_PULSES, "500");
        GetParam().leave(s);
        stayed = s.m_hWnd && s.GetActiveIndex() == 0 && s.m_acquisition.IsWindowVisible() &&
                 !s.m_fibre.IsWindowVisible();
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_PAGE_PULSES) << "the failing control has the focus";
        s.press(IDCANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(u"100"), std::u16string::npos) << "the box names the range";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Acquisition:apply"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, PropertySheetLeave,
    ::testing::Values(LeaveCase{"Tab", [](CTestSheet& s) { s.clickTab(1); }},
        LeaveCase{"SetActivePage", [](CTestSheet& s) { EXPECT_FALSE(s.SetActivePage(1)); }},
        LeaveCase{"OK", [](CTestSheet& s) { s.press(IDOK); }},
        LeaveCase{"Apply", [](CTestSheet& s) { s.press(ID_APPLY_NOW); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(PropertySheet, OkExchangesEveryVisitedPageAndAppliesEveryPage)
{
    CTestSheet sheet;
    sheet.m_script = [](CTestSheet& s) {
        s.m_acquisition.SetDlgItemText(IDC_PAGE_PULSES, "42");
        s.clickTab(1);
        s.m_fibre.SetDlgItemText(IDC_PAGE_FIBRE_NAME, "span 3");
        s.m_fibre.SetDlgItemText(IDC_PAGE_FIBRE_INDEX, "1.5");
        s.clickTab(0);
        g_log.clear();
        s.press(IDOK);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_acquisition.m_pulses, 42);
    EXPECT_EQ(sheet.m_fibre.m_name, "span 3");
    EXPECT_EQ(sheet.m_fibre.m_index, 1.5);
    EXPECT_EQ(g_log, (Log{"Acquisition:kill", "Acquisition:save", "Acquisition:apply", "Fibre:apply"}));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(PropertySheet, OkLeavesAnUnvisitedPageUnexchanged)
{
    CTestSheet sheet;
    sheet.m_script = [](CTestSheet& s) {
        s.m_fibre.SetDlgItemText(IDC_PAGE_FIBRE_INDEX, "9");
        s.press(IDOK);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Fibre:save"), 0);
    EXPECT_EQ(sheet.m_fibre.m_index, 1.4682);
    EXPECT_TRUE(g_boxes.empty());
}

// Cancel, the close box and Escape in a page all cancel without exchanging.
class PropertySheetCancel : public PropertySheet, public ::testing::WithParamInterface<LeaveCase> { };

TEST_P(PropertySheetCancel, ReturnsCancelWithoutExchanging)
{
    CTestSheet sheet;
    sheet.m_script = [](CTestSheet& s) {
        s.m_acquisition.SetDlgItemText(IDC_PAGE_PULSES, "42");
        g_log.clear();
        GetParam().leave(s);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.m_acquisition.m_pulses, 10);
    EXPECT_EQ(g_log, (Log{"Acquisition:cancel", "Fibre:cancel"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, PropertySheetCancel,
    ::testing::Values(LeaveCase{"Button", [](CTestSheet& s) { s.press(IDCANCEL); }},
        LeaveCase{"Close", [](CTestSheet& s) { s.SendMessage(WM_CLOSE); }},
        LeaveCase{"EscapeInPage",
            [](CTestSheet& s) {
                MSG msg{};
                msg.hwnd = ::GetFocus();
                msg.message = WM_KEYDOWN;
                msg.wParam = VK_ESCAPE;
                EXPECT_TRUE(s.m_acquisition.PreTranslateMessage(&msg));
            }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(PropertySheet, ApplyIsOfferedOnceAPageIsModifiedAndKeepsTheSheetOpen)
{
    CTestSheet sheet;
    sheet.m_script = [](CTestSheet& s) {
        EXPECT_FALSE(s.buttonEnabled(ID_APPLY_NOW));
        s.m_acquisition.SetDlgItemText(IDC_PAGE_PULSES, "7");
        s.m_acquisition.SetModified();
        EXPECT_TRUE(s.buttonEnabled(ID_APPLY_NOW));
        s.press(ID_APPLY_NOW);
        EXPECT_FALSE(s.buttonEnabled(ID_APPLY_NOW));
        EXPECT_FALSE(s.m_acquisition.IsModified());
        EXPECT_EQ(s.m_acquisition.m_pulses, 7);
        EXPECT_NE(s.m_hWnd, nullptr);
        s.press(IDCANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Acquisition:apply"), 1);
}

TEST_F(PropertySheet, TheSheetTakesTheSizeOfItsLargestPage)
{
    CTestSheet sheet;
    sheet.m_script = [](CTestSheet& s) {
        HWND tab = ::GetDlgItem(s.m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL));
        CRect tabRect = s.rectOf(tab);
        CRect fibre = s.rectOf(s.m_fibre.m_hWnd);
        CRect acquisition = s.rectOf(s.m_acquisition.m_hWnd);
        RECT units{0, 0, 200, 90};
        ::MapDialogRect(s.m_fibre.m_hWnd, &units);
        EXPECT_EQ(fibre.Size(), CSize(units.right, units.bottom)) << "the largest page keeps its own size";
        EXPECT_EQ(acquisition, fibre) << "every page fills the same display area";
        EXPECT_TRUE(tabRect.PtInRect(fibre.TopLeft()));
        EXPECT_TRUE(tabRect.PtInRect(CPoint(fibre.right - 1, fibre.bottom - 1)));
        CRect client;
        s.GetClientRect(&client);
        CRect ok = s.rectOf(::GetDlgItem(s.m_hWnd, IDOK));
        EXPECT_GT(ok.top, tabRect.bottom) << "the buttons sit below the tabs";
        EXPECT_LT(ok.bottom, client.bottom);

        const char* folder = std::getenv("DUVE_BIN_DIR");
        auto shot = (std::filesystem::path(folder ? folder : ".") / "propsheet.png").string();
        s.clickTab(1);
        s.UpdateWindow();
        EXPECT_TRUE(captureWindowToPng(s.m_hWnd, shot));
        QImage image(QString::fromStdString(shot));
        CRect window;
        s.GetWindowRect(&window);
        EXPECT_EQ(image.size(), QSize(window.Width(), window.Height()));
        s.press(IDCANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// Bad input ends the sheet at once with -1, leaving nothing behind.
struct BrokenCase {
    const char* name;
    UINT idTemplate;
};

class PropertySheetBroken : public PropertySheet, public ::testing::WithParamInterface<BrokenCase> { };

TEST_P(PropertySheetBroken, CannotBeShown)
{
    CPropertySheet sheet("Broken");
    CAcquisitionPage good;
    CLoggingPage missing(GetParam().idTemplate, 0, "Missing");
    sheet.AddPage(&good);
    if (GetParam().idTemplate)
        sheet.AddPage(&missing);
    else
        sheet.RemovePage(&good);
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(good.m_hWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, PropertySheetBroken,
    ::testing::Values(BrokenCase{"NoPages", 0}, BrokenCase{"MissingTemplate", 999}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(PropertySheet, PagesComeAndGoWhileTheSheetIsUp)
{
    CTestSheet sheet;
    CAcquisitionPage extra;
    sheet.m_script = [&](CTestSheet& s) {
        s.AddPage(&extra);
        EXPECT_EQ(s.GetPageCount(), 3);
        EXPECT_NE(extra.m_hWnd, nullptr);
        EXPECT_EQ(s.GetPageIndex(&extra), 2);
        EXPECT_TRUE(s.SetActivePage(&extra));
        EXPECT_TRUE(extra.IsWindowVisible());
        s.RemovePage(&extra);
        EXPECT_EQ(extra.m_hWnd, nullptr);
        EXPECT_EQ(s.GetPageCount(), 2);
        EXPECT_EQ(s.GetActiveIndex(), 1) << "the page before the removed one takes over";
        EXPECT_TRUE(s.m_fibre.IsWindowVisible());
        s.RemovePage(0);
        EXPECT_EQ(s.GetActivePage(), &s.m_fibre);
        s.press(IDCANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.GetPage(0), &sheet.m_fibre);
    EXPECT_EQ(sheet.GetPage(1), nullptr);
}

} // namespace
