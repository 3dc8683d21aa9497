// The report page and the print configuration page as a user meets them: formats chosen on the
// keyboard, sections tapped, moved and broken into pages, copies typed, and a thermal printer
// chosen through the print setup dialog.

#include "app/Duve/files/CPrintConfigDlg.h"
#include "app/Duve/files/CReportDlg.h"
#include "app/Duve/files/PrintDialogsResource.h"
#include "app/Duve/files/tests/BrowserTesting.h"
#include "app/Duve/files/tests/PrintPageTesting.h"
#include "app/SheetPress/CPrintData.h"

#include "platform/controls/PrintDialogApi.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/RecordingPrinter.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/InputApi.h"
#include "platform/win/WinApi.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using browser_testing::Steps;
using namespace print_page_testing;

constexpr int kCompressedFormat = 1;

// A top-level window holding one page, as the sheet or the dialog holds it.
class Host {
public:
    Host() { EXPECT_TRUE(m_window.CreateEx(0, nullptr, "print", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 700, 560, nullptr, nullptr)); }
    ~Host() { m_window.DestroyWindow(); }
    CWnd* window() { return &m_window; }

private:
    CWnd m_window;
};

// A key on a focused control, as the keyboard gives it.
void keyOn(CWnd& page, int id, int key)
{
    ::SetFocus(Item(page, id));
    input::pressKey(key);
    input::pumpQueued();
}

std::vector<std::string> rowsOf(CWnd& page)
{
    HWND list = Item(page, IDC_REPORT_SECTIONS);
    std::vector<std::string> rows;
    const int count = int(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char16_t text[64] = {};
        LVITEMW row {};
        row.iSubItem = 1;
        row.pszText = text;
        row.cchTextMax = 64;
        ::SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&row));
        rows.push_back(QString::fromStdU16String(text).toStdString());
    }
    return rows;
}

// A tap on a row's text, or on its check box.
void tapRow(CWnd& page, int row, bool checkBox = false)
{
    HWND list = Item(page, IDC_REPORT_SECTIONS);
    RECT place {};
    place.left = LVIR_BOUNDS;
    ::SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place));
    input::tap(list, { checkBox ? place.left + 10 : place.left + 60, (place.top + place.bottom) / 2 });
    input::pumpQueued();
}

class ReportPage : public ::testing::Test {
protected:
    void Open()
    {
        m_page = std::make_unique<CReportDlg>(&m_data, nullptr);
        m_page->LoadFromPrintData();
        ASSERT_TRUE(m_page->Create(IDD_PRINT_REPORT, m_host.window()));
        m_page->ShowWindow(SW_SHOW);
        input::pumpQueued();
    }

    Host m_host;
    shp::CPrintData m_data;
    std::unique_ptr<CReportDlg> m_page;
};

TEST_F(ReportPage, TheCompressedFormatListsNoPageBreaksAndAddsNone)
{
    Open();
    EXPECT_EQ(rowsOf(*m_page).size(), 10u) << "the default list with marker information";
    keyOn(*m_page, IDC_REPORT_FORMAT, 'C');
    EXPECT_EQ(m_data.Setup().m_nPrintMode, kCompressedFormat) << "stored as soon as chosen";
    const auto rows = rowsOf(*m_page);
    EXPECT_EQ(rows.size(), 9u);
    for (const auto& row : rows)
        EXPECT_NE(row, "Page break");
    tapRow(*m_page, 3);
    EXPECT_FALSE(Enabled(*m_page, IDC_REPORT_ADD_BREAK));
    EXPECT_FALSE(Enabled(*m_page, IDC_REPORT_FOOTER));
}

TEST_F(ReportPage, SectionsAreMovedCheckedAndBrokenByTaps)
{
    m_data.AddPrintContentItem({ 1, 1 });
    m_data.AddPrintContentItem({ 2, 1 });
    m_data.AddPrintContentItem({ 3, 1 });
    Open();
    tapRow(*m_page, 2);
    TapControl(*m_page, IDC_REPORT_MOVE_UP);
    EXPECT_EQ(rowsOf(*m_page), (std::vector<std::string> { "Job Information", "Trace", "Cable information" }));
    TapControl(*m_page, IDC_REPORT_ADD_BREAK);
    EXPECT_EQ(rowsOf(*m_page), (std::vector<std::string> { "Job Information", "Page break", "Trace", "Cable information" }));
    EXPECT_TRUE(Enabled(*m_page, IDC_REPORT_REMOVE_BREAK));
    EXPECT_FALSE(Enabled(*m_page, IDC_REPORT_MOVE_UP)) << "a break at row 1 cannot go above the first section";
    tapRow(*m_page, 3, true);
    m_page->SaveToPrintData();
    ASSERT_EQ(m_data.GetPrintContentCount(), 4);
    const std::vector<shp::defStructPrintContent> expected { { 1, 1 }, { 11, 1 }, { 3, 1 }, { 2, 0 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_data.GetPrintContentItem(i), expected[std::size_t(i)]) << i;
    tapRow(*m_page, 1);
    TapControl(*m_page, IDC_REPORT_REMOVE_BREAK);
    EXPECT_EQ(rowsOf(*m_page), (std::vector<std::string> { "Job Information", "Trace", "Cable information" }));
}

TEST_F(ReportPage, AStoredFiveTracesPerSheetShowsFourAndTheLogoNeedsTheCover)
{
    m_data.Setup().m_nPrintMode = 2;
    m_data.Setup().m_nTracesPerSheet = 5;
    Open();
    EXPECT_EQ(browser_testing::TextOf(m_page->GetSafeHwnd(), IDC_REPORT_TRACES_PER_SHEET), "Four");
    EXPECT_FALSE(Enabled(*m_page, IDC_REPORT_CUSTOM_LOGO));
    TapControl(*m_page, IDC_REPORT_COVER);
    EXPECT_TRUE(Enabled(*m_page, IDC_REPORT_CUSTOM_LOGO));
    EXPECT_FALSE(Enabled(*m_page, IDC_REPORT_LOGO_SELECT));
    TapControl(*m_page, IDC_REPORT_CUSTOM_LOGO);
    EXPECT_TRUE(Enabled(*m_page, IDC_REPORT_LOGO_SELECT));
    m_page->SaveToPrintData();
    EXPECT_EQ(m_data.Setup().m_nTracesPerSheet, 4);
    EXPECT_EQ(m_data.Setup().m_bCoverPage, 1);
    int use = 0;
    CString path;
    m_data.GetSignatureFile(use, path);
    EXPECT_EQ(use, 1);
}

class ConfigurationPage : public ::testing::Test {
protected:
    void Open(BYTE bidirectional)
    {
        m_page = std::make_unique<CPrintConfigDlg>(IDD_PRINT_CONFIG, &m_data, bidirectional, 0, nullptr);
        ASSERT_TRUE(m_page->Create(IDD_PRINT_CONFIG, m_host.window()));
        m_page->ShowWindow(SW_SHOW);
        input::pumpQueued();
    }
    std::vector<std::string> formats()
    {
        HWND combo = Item(m_page->ReportPage(), IDC_REPORT_FORMAT);
        std::vector<std::string> names;
        const int count = int(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char16_t text[64] = {};
            ::SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            names.push_back(QString::fromStdU16String(text).toStdString());
        }
        return names;
    }

    Host m_host;
    shp::CPrintData m_data;
    std::unique_ptr<CPrintConfigDlg> m_page;
};

TEST_F(ConfigurationPage, TypedCopiesAreStoredAndLimitedToThreeDigits)
{
    struct Case {
        std::u16string m_typed;
        int m_stored;
    };
    for (const Case& c : { Case { u"12", 12 }, Case { u"1234", 123 } }) {
        Open(0);
        ::SetWindowTextW(Item(*m_page, IDC_COPIES), u"");
        input::tap(Item(*m_page, IDC_COPIES));
        // The field takes the focus before the user types.
        input::pumpQueued();
        input::typeText(c.m_typed);
        input::pumpQueued();
        m_page->OnApply();
        EXPECT_EQ(m_data.GetNbOfCopies(), c.m_stored) << QString::fromStdU16String(c.m_typed).toStdString();
        m_page.reset();
    }
}

// A thermal roll printer chosen in the print setup dialog leaves only the normal format; another
// printer brings the others back (the multi-trace format only outside the bidirectional case).
TEST_F(ConfigurationPage, AThermalPrinterPrintsTheNormalFormatOnly)
{
    for (const BYTE bidirectional : { BYTE(0), BYTE(1) }) {
        const std::vector<std::string> all = bidirectional ? std::vector<std::string> { "Normal", "Compressed" }
                                                           : std::vector<std::string> { "Normal", "Compressed", "Multi-Trace" };
        for (const char16_t* name : { u"Star LTP1245", u"Office Laser" })
            PrintSpooler::instance().install(std::make_shared<RecordingPrinter>(name, PageFormat {}));
        m_data.Setup().m_nPrintMode = 1;
        Open(bidirectional);
        EXPECT_EQ(formats(), all);
        for (const char key : { 'S', 'O' }) {
            Steps steps;
            steps.add([] {
                HWND dialog = ::GetActiveWindow();
                ::SetFocus(::GetDlgItem(dialog, kPrinterNameCombo));
            });
            steps.add([key] { input::pressKey(key); });
            steps.add([] { browser_testing::TapControl(::GetActiveWindow(), IDOK); });
            steps.start();
            TapControl(*m_page, IDC_PRINT_SETUP);
            EXPECT_TRUE(steps.done());
            if (key == 'S') {
                EXPECT_EQ(browser_testing::TextOf(m_page->GetSafeHwnd(), IDC_PRINTER_NAME), "Star LTP1245");
                EXPECT_EQ(formats(), (std::vector<std::string> { "Normal" })) << int(bidirectional);
                EXPECT_EQ(m_data.Setup().m_nPrintMode, 0) << "the format became Normal";
            } else {
                EXPECT_EQ(formats(), all) << int(bidirectional);
            }
        }
        m_page->OnApply();
        EXPECT_EQ(m_data.Setup().m_strPrinterName, "Office Laser");
        m_page.reset();
        for (const char16_t* name : { u"Star LTP1245", u"Office Laser" })
            PrintSpooler::instance().uninstall(name);
    }
}

} // namespace
