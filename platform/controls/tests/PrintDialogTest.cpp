/*
 * Drives the print, print-setup and page-setup dialogs with no user present. The fixture installs
 * a recording printer and a dialog hook; the hook forwards to g_onShow, where a test puts a
 * function that works the controls and returns the button the dialog is to end with. PrintDlgW or
 * PageSetupDlgW then hands the choice back in its structure and in two global blocks, which modeIn
 * and nameIn read. Because g_onShow is shared, a test sets it before each dialog call it wants
 * answered, and teardown clears it.
 */
#include "platform/controls/ControlConstants.h"
#include "platform/controls/PrintDialogApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/RecordingPrinter.h"
#include "platform/win/Capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr char16_t kPrinter[] = u"Dialog Recorder";

// The hook is a plain function pointer and can carry no state, so the current test's behaviour is
// kept here.
std::function<int(HWND)> g_onShow;

int onShow(HWND dialog, bool)
{
    // With nothing set the dialog is cancelled, so it cannot wait for a user.
    return g_onShow ? g_onShow(dialog) : IDCANCEL;
}

void selectIn(HWND dialog, int combo, const char16_t* text)
{
    auto box = GetDlgItem(dialog, combo);
    // Starting at -1 searches the list from its first entry, and the whole text has to match.
    auto index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    // A text that is not in the list gives index -1, which clears the selection. The message sends
    // no CBN_SELCHANGE, so the dialog learns of the choice only by reading the combo box.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

DEVMODEW modeIn(HGLOBAL block)
{
    DEVMODEW mode;
    // Copies the fixed part of the mode, so the result stays valid after the unlock; private
    // driver data behind it is left out. The block must not be null.
    std::memcpy(&mode, GlobalLock(block), sizeof mode);
    GlobalUnlock(block);
    return mode;
}

std::u16string nameIn(HGLOBAL names, WORD DEVNAMES::*offset)
{
    auto* base = static_cast<const char16_t*>(GlobalLock(names));
    // DEVNAMES offsets count characters, not bytes, from the start of the block: an offset of 8
    // means byte 16. The string is copied up to its terminator before the block is unlocked.
    std::u16string text(base + reinterpret_cast<const DEVNAMES*>(base)->*offset);
    GlobalUnlock(names);
    return text;
}

class PrintDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrintSpooler::instance().install(std::make_shared<RecordingPrinter>(kPrinter, PageFormat{}));
        m_old = SetPrintDialogHook(&onShow);
    }
    void TearDown() override
    {
        SetPrintDialogHook(m_old);
        g_onShow = nullptr;
        PrintSpooler::instance().uninstall(kPrinter);
        // The blocks belong to the caller of PrintDlgW. They stay in m_pd for the whole test,
        // because a second call reads them, and are freed once here; a test that got none leaves
        // them null.
        for (auto block : {m_pd.hDevMode, m_pd.hDevNames})
            if (block)
                GlobalFree(block);
        if (m_pd.hDC)
            DeleteDC(m_pd.hDC);
    }

    PRINTDLGW m_pd;
    PrintDialogHook m_old = nullptr;
};

TEST_F(PrintDialogs, PrintSetupGivesTheChosenPrinterPaperAndOrientation)
{
    m_pd.Flags = PD_PRINTSETUP;
    g_onShow = [](HWND dialog) {
        selectIn(dialog, kPrinterNameCombo, kPrinter);
        selectIn(dialog, kPaperSizeCombo, u"Letter");
        // Clears the radio buttons in the id range from portrait to landscape, then checks the
        // last argument.
        CheckRadioButton(dialog, kPortraitRadio, kLandscapeRadio, kLandscapeRadio);
        // Kept beside the build for a person to look at.
        const char* bin = std::getenv("DUVE_BIN_DIR");
        // With DUVE_BIN_DIR as /work/build/bin the picture goes to /work/build; without it, to the
        // temporary folder.
        auto folder = bin ? std::filesystem::path(bin).parent_path() : std::filesystem::temp_directory_path();
        captureWindowToPng(dialog, (folder / "controls-print-setup.png").string());
        return IDOK;
    };
    ASSERT_TRUE(PrintDlgW(&m_pd));
    auto mode = modeIn(m_pd.hDevMode);
    EXPECT_EQ(std::u16string(mode.dmDeviceName), kPrinter);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(nameIn(m_pd.hDevNames, &DEVNAMES::wDeviceOffset), kPrinter);
    EXPECT_EQ(nameIn(m_pd.hDevNames, &DEVNAMES::wDriverOffset), u"winspool");
    EXPECT_EQ(nameIn(m_pd.hDevNames, &DEVNAMES::wOutputOffset), u"REC:");

    // Opened again, the dialog starts from that choice.
    g_onShow = [](HWND dialog) {
        // Nothing is selected this time: landscape can only come from the hDevMode block that the
        // first call left in m_pd.
        EXPECT_EQ(IsDlgButtonChecked(dialog, kLandscapeRadio), BST_CHECKED);
        return IDCANCEL;
    };
    // FALSE stands for both cancelling and failing; the extended error, zero here, tells them
    // apart.
    EXPECT_FALSE(PrintDlgW(&m_pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancelling is not an error";
}

TEST_F(PrintDialogs, ThePrintDialogReturnsAContextAndTheCopies)
{
    m_pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_NOSELECTION;
    m_pd.nCopies = 1;
    g_onShow = [](HWND dialog) {
        EXPECT_EQ(GetDlgItem(dialog, kPrintToFileCheck), nullptr) << "hidden by PD_HIDEPRINTTOFILE";
        // The two flags act differently: print-to-file is missing from the dialog, while the
        // selection button is there but disabled.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSelectionRadio)));
        selectIn(dialog, kPrinterNameCombo, kPrinter);
        SetDlgItemInt(dialog, kCopiesEdit, 3, FALSE);
        return IDOK;
    };
    ASSERT_TRUE(PrintDlgW(&m_pd));
    ASSERT_NE(m_pd.hDC, nullptr);
    EXPECT_EQ(GetDeviceCaps(m_pd.hDC, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(m_pd.nCopies, 3);
    // The copies are expected in both places, the structure and the device mode.
    EXPECT_EQ(modeIn(m_pd.hDevMode).dmCopies, 3);
}

// A setup hook sees the dialog first, as MFC's print dialog and its portrait-only variant do.
TEST_F(PrintDialogs, TheSetupHookGetsTheDialogAtItsStart)
{
    m_pd.Flags = PD_PRINTSETUP | PD_ENABLESETUPHOOK;
    m_pd.lCustData = 42;
    m_pd.lpfnSetupHook = [](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
        // The hook gets other messages too; returning 0 leaves them to the dialog.
        if (message != WM_INITDIALOG)
            return 0;
        // At WM_INITDIALOG lParam points to the caller's own structure, which is how lCustData
        // reaches the hook.
        EXPECT_EQ(reinterpret_cast<const PRINTDLGW*>(lParam)->lCustData, 42);
        CheckRadioButton(dialog, kPortraitRadio, kLandscapeRadio, kPortraitRadio);
        ShowWindow(GetDlgItem(dialog, kLandscapeRadio), SW_HIDE);
        return TRUE;
    };
    g_onShow = [](HWND dialog) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kLandscapeRadio)));
        // Accepts without touching a control, so the result is what the setup hook left.
        return IDOK;
    };
    ASSERT_TRUE(PrintDlgW(&m_pd));
    EXPECT_EQ(modeIn(m_pd.hDevMode).dmOrientation, DMORIENT_PORTRAIT);
}

TEST_F(PrintDialogs, TheDefaultsComeWithoutADialog)
{
    m_pd.Flags = PD_RETURNDEFAULT;
    g_onShow = [](HWND) {
        ADD_FAILURE() << "no dialog is shown";
        return IDCANCEL;
    };
    ASSERT_TRUE(PrintDlgW(&m_pd));
    WCHAR name[64];
    // Goes in as the room in characters, terminator included.
    DWORD size = 64;
    ASSERT_TRUE(GetDefaultPrinterW(name, &size));
    EXPECT_EQ(nameIn(m_pd.hDevNames, &DEVNAMES::wDeviceOffset), name);
    EXPECT_EQ(reinterpret_cast<const DEVNAMES*>(GlobalLock(m_pd.hDevNames))->wDefault, DN_DEFAULTPRN);
    GlobalUnlock(m_pd.hDevNames);
    // PD_RETURNDEFAULT wants both block handles null, and the first call has just filled them.
    EXPECT_FALSE(PrintDlgW(&m_pd)) << "blocks already given";
    EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);

    PRINTDLGW wrong;
    wrong.lStructSize = 12;
    EXPECT_FALSE(PrintDlgW(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(PrintDialogs, PageSetupEditsMarginsInTheCallersUnits)
{
    PAGESETUPDLGW ps;
    ps.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS;
    ps.rtMargin = {2000, 1500, 2000, 2500};
    g_onShow = [](HWND dialog) {
        // The edits show whole millimetres: 1500 hundredths is 15. Typing 30 below comes back as
        // 3000, and the untouched bottom margin stays 2500.
        EXPECT_EQ(GetDlgItemInt(dialog, kMarginTopEdit, nullptr, FALSE), 15u);
        selectIn(dialog, kPrinterNameCombo, kPrinter);
        selectIn(dialog, kPaperSizeCombo, u"A5");
        SetDlgItemInt(dialog, kMarginLeftEdit, 30, FALSE);
        return IDOK;
    };
    ASSERT_TRUE(PageSetupDlgW(&ps));
    EXPECT_EQ(ps.rtMargin.left, 3000);
    EXPECT_EQ(ps.rtMargin.bottom, 2500);
    // A5 is 148 by 210 mm, in hundredths.
    EXPECT_EQ(ps.ptPaperSize.x, 14800);
    EXPECT_EQ(ps.ptPaperSize.y, 21000);
    EXPECT_EQ(modeIn(ps.hDevMode).dmPaperSize, DMPAPER_A5);
    // This structure is local, so the fixture's teardown does not reach its blocks.
    GlobalFree(ps.hDevMode);
    GlobalFree(ps.hDevNames);
}

} // namespace
