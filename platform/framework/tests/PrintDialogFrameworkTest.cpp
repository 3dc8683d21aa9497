#include "platform/framework/CDC.h"
#include "platform/framework/CPrintDialog.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

namespace {

constexpr char16_t kPrinter[] = u"Framework Recorder";

// The report library's portrait-only printer choice: the landscape choice hidden, portrait
// checked and moved down, the push button 1025 hidden.
class PortraitPrinterDialog : public CPrintDialog {
public:
    PortraitPrinterDialog() : CPrintDialog(TRUE, PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES) { }

    BOOL OnInitDialog() override
    {
        CPrintDialog::OnInitDialog();
        ::SendMessageW(::GetDlgItem(m_hWnd, kPortraitRadio), BM_SETCHECK, 1, 0);
        ::ShowWindow(::GetDlgItem(m_hWnd, kLandscapeRadio), SW_HIDE);
        RECT box;
        ::GetWindowRect(::GetDlgItem(m_hWnd, kPortraitRadio), &box);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
        ::MoveWindow(::GetDlgItem(m_hWnd, kPortraitRadio), box.left, box.top + 25, box.right - box.left,
                     box.bottom - box.top, TRUE);
        ::ShowWindow(::GetDlgItem(m_hWnd, kPropertiesButton), SW_HIDE);
        m_initialised = true;
        return TRUE;
    }

    bool m_initialised = false;
};

int chooseRecorder(HWND dialog, bool)
{
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kLandscapeRadio)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kPropertiesButton)));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kPortraitRadio), BST_CHECKED);
    auto combo = GetDlgItem(dialog, kPrinterNameCombo);
    auto index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kPrinter));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return IDOK;
}

TEST(PrintDialogFramework, ADerivedDialogChangesTheDialogAndTheChoicePrints)
{
    auto printer = std::make_shared<RecordingPrinter>(kPrinter, PageFormat{});
    PrintSpooler::instance().install(printer);
    auto old = SetPrintDialogHook(&chooseRecorder);
    PortraitPrinterDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    SetPrintDialogHook(old);
    EXPECT_TRUE(dialog.m_initialised);
    EXPECT_EQ(dialog.GetDeviceName(), CString(kPrinter));
    EXPECT_EQ(dialog.GetDriverName(), CString("winspool"));
    ASSERT_NE(dialog.GetDevMode(), nullptr);
    EXPECT_EQ(dialog.GetDevMode()->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(dialog.GetCopies(), 1);

    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", CString(kPrinter), nullptr, dialog.GetDevMode()));
    EXPECT_GT(dc.StartDoc("framework"), 0);
    EXPECT_GT(dc.StartPage(), 0);
    dc.Rectangle(10, 10, 100, 50);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    auto documents = printer->documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].m_name, u"framework");
    EXPECT_EQ(documents[0].m_pages.size(), 1u);
    PrintSpooler::instance().uninstall(kPrinter);
}

TEST(PrintDialogFramework, DefaultsNameTheDefaultPrinter)
{
    CPrintDialog dialog(FALSE);
    ASSERT_TRUE(dialog.GetDefaults());
    WCHAR name[64];
    DWORD size = 64;
    ASSERT_TRUE(GetDefaultPrinterW(name, &size));
    EXPECT_EQ(dialog.GetDeviceName(), CString(name));
    auto dc = dialog.CreatePrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    DeleteDC(dc);
}

} // namespace
