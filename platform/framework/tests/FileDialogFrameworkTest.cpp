// MFC's file dialog driven as a user drives it, its virtual members hearing the dialog.

#include "platform/framework/CFileDialog.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compares each row's text with the name and gives a point inside the matching label, in the
// list's client coordinates: 6 pixels in from the left edge and halfway down. A label with left
// 20, top 40 and bottom 56 gives (26, 48). When no row matches, the test is marked failed but goes
// on with (0, 0).
POINT rowPoint(HWND dialog, const std::u16string& name)
{
    auto list = GetDlgItem(GetDlgItem(dialog, lst2), kShellListId);
    auto count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char16_t buffer[260] = {};
        LVITEMW item;
        item.pszText = buffer;
        item.cchTextMax = 260;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (name == buffer) {
            RECT rect;
            // LVM_GETITEMRECT reads from left which part of the row to measure, then overwrites
            // the rectangle with the answer.
            rect.left = LVIR_LABEL;
            SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
            return {rect.left + 6, (rect.top + rect.bottom) / 2};
        }
    }
    ADD_FAILURE() << "no row for the name";
    return {};
}

// A trace chooser that refuses the first name it is given, and acts on the dialog as a user
// would once it is up.
class TraceChooser : public CFileDialog {
public:
    // The default extension is sor although the first filter is *.txt, so the save test can tell
    // which of the two completes a typed name.
    TraceChooser(BOOL open, DWORD flags)
        : CFileDialog(open, "sor", nullptr, flags, "Text files (*.txt)|*.txt|Traces (*.sor)|*.sor||")
    {
    }

    std::function<void(HWND)> m_whenUp;
    // What it does once up answers its modal loop.
    win::ExpectedModalLoops m_answered;
    std::vector<std::string> m_heard;
    // Full paths in the order OnFileNameOK was asked about them, refused ones included.
    std::vector<std::string> m_offered;
    int m_refusals = 0;

protected:
    void OnInitDone() override
    {
        // Logged before the callback runs, so "init" stands ahead of whatever the callback's input
        // sets off.
        m_heard.push_back("init");
        if (m_whenUp)
            m_whenUp(m_hWnd);
    }
    void OnFileNameChange() override { m_heard.push_back("name " + std::string(GetFileName().GetString())); }
    void OnFolderChange() override { m_heard.push_back("folder"); }
    BOOL OnFileNameOK() override
    {
        m_offered.emplace_back(GetPathName().GetString());
        // Nonzero refuses the name and keeps the dialog open. With m_refusals at 1, the first call
        // compares 1 and refuses, leaving 0; the second compares 0 and accepts.
        return m_refusals-- > 0;
    }
};

class FrameworkFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("duve-cfiledialog-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        for (const char* name : {"alpha.txt", "beta.txt", "gamma.sor"})
            std::ofstream(m_folder / name) << "x";
        m_initial = std::u16string(m_folder.u16string());
    }
    void TearDown() override
    {
        // With an error_code, remove_all reports a failure instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    fs::path m_folder;
    // lpstrInitialDir is only a pointer into this string, so the string must stay unchanged until
    // DoModal returns.
    std::u16string m_initial;
};

TEST_F(FrameworkFileDialog, TheNameOfferedFirstIsRefusedAndTheNextKept)
{
    TraceChooser chooser(TRUE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    chooser.m_ofn.lpstrInitialDir = m_initial.c_str();
    chooser.m_refusals = 1;
    chooser.m_whenUp = [](HWND dialog) {
        auto list = GetDlgItem(GetDlgItem(dialog, lst2), kShellListId);
        duve::testing::tap(list, rowPoint(dialog, u"alpha.txt"));
        duve::testing::tap(GetDlgItem(dialog, IDOK));
        duve::testing::tap(list, rowPoint(dialog, u"beta.txt"));
        duve::testing::tap(GetDlgItem(dialog, IDOK));
    };
    ASSERT_EQ(chooser.DoModal(), IDOK);
    auto folder = m_folder.string();
    EXPECT_EQ(chooser.m_offered, (std::vector<std::string>{folder + "/alpha.txt", folder + "/beta.txt"}));
    EXPECT_EQ(chooser.m_heard, (std::vector<std::string>{"init", "name alpha.txt", "name beta.txt"}));
    EXPECT_STREQ(chooser.GetPathName().GetString(), (folder + "/beta.txt").c_str());
    EXPECT_STREQ(chooser.GetFileName().GetString(), "beta.txt");
    EXPECT_STREQ(chooser.GetFileExt().GetString(), "txt");
    EXPECT_STREQ(chooser.GetFileTitle().GetString(), "beta");
    EXPECT_STREQ(chooser.GetFolderPath().GetString(), folder.c_str());
    EXPECT_EQ(chooser.GetSafeHwnd(), nullptr) << "the window is let go when the dialog ends";
}

TEST_F(FrameworkFileDialog, SeveralTypedNamesAreWalkedOneByOne)
{
    TraceChooser chooser(TRUE, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    chooser.m_ofn.lpstrInitialDir = m_initial.c_str();
    chooser.m_whenUp = [](HWND) {
        // Nothing is clicked first, so the test relies on the name field having the focus when the
        // dialog comes up. gamma.sor can be typed although the active filter is *.txt.
        duve::testing::typeText(u"\"gamma.sor\" \"alpha.txt\"");
        duve::testing::pressKey(VK_RETURN);
    };
    ASSERT_EQ(chooser.DoModal(), IDOK);
    std::vector<std::string> paths;
    // GetNextPathName moves position on itself and makes it null after the last name, which ends
    // the loop.
    for (auto position = chooser.GetStartPosition(); position;)
        paths.emplace_back(chooser.GetNextPathName(position).GetString());
    auto folder = m_folder.string();
    EXPECT_EQ(paths, (std::vector<std::string>{folder + "/gamma.sor", folder + "/alpha.txt"}));
}

// "span" becomes "span.sor": the constructor's extension is added, not the active filter's txt. No
// such file exists in the folder, so there is nothing to overwrite.
TEST_F(FrameworkFileDialog, TheSaveDialogAddsTheDefaultExtension)
{
    TraceChooser chooser(FALSE, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    chooser.m_ofn.lpstrInitialDir = m_initial.c_str();
    chooser.m_whenUp = [&chooser](HWND) {
        chooser.SetControlText(IDOK, "Store");
        duve::testing::typeText(u"span");
        duve::testing::pressKey(VK_RETURN);
    };
    ASSERT_EQ(chooser.DoModal(), IDOK);
    EXPECT_STREQ(chooser.GetFileName().GetString(), "span.sor");
    EXPECT_FALSE(chooser.GetReadOnlyPref());
}

} // namespace
