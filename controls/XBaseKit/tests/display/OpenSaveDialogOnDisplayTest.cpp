// The open dialog on the display, tapped and typed into from outside (xdotool on Xvfb, as the
// touch screen and the keyboard give input): it returns a file tapped in its list, one tapped in
// its large-icon view and one whose name is typed.

#include "controls/XBaseKit/COpenSaveDlg.h"

#include "controls/testing/ControlTesting.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/DialogSteps.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/ListViewRows.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace display = duve::testing::display;

enum class Pick { TapInList, TapInLargeIcons, Typed };

struct PickCase {
    const char* why;
    Pick pick;
    const char* file;
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.why; }

HWND fileList(HWND dialog) { return ::GetDlgItem(::GetDlgItem(dialog, lst2), kShellListId); }

std::u16string textOf(HWND window)
{
    char16_t text[260] = {};
    ::GetWindowTextW(window, text, 260);
    return text;
}

DWORD viewOf(HWND list) { return static_cast<DWORD>(::GetWindowLongPtrW(list, GWL_STYLE)) & LVS_TYPEMASK; }

int selectedRow(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }

bool tapLargeIcons(HWND dialog)
{
    const HWND toolbar = ::GetDlgItem(dialog, kViewToolbarId);
    RECT button{};
    return ::SendMessageW(toolbar, TB_GETRECT, kViewLargeIcons, reinterpret_cast<LPARAM>(&button))
        && display::tap(toolbar, POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
}

bool tapFile(HWND dialog, const std::u16string& name)
{
    const HWND list = fileList(dialog);
    RECT icon{};
    icon.left = LVIR_ICON;
    ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(duve::testing::listViewItem(list, name)), reinterpret_cast<LPARAM>(&icon));
    return display::tap(list, POINT{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2});
}

// The user's steps for each way of picking `file`; the last closes the dialog.
std::vector<display::DialogStep> stepsFor(Pick pick, const std::u16string& file)
{
    const auto nothing = [](HWND) { return true; };
    std::vector<display::DialogStep> steps{
        {"the folder listed", nothing, [file](HWND dialog) { return duve::testing::listViewItem(fileList(dialog), file) >= 0; }}};
    if (pick == Pick::TapInLargeIcons)
        steps.push_back({"the large icons shown", tapLargeIcons, [](HWND dialog) { return viewOf(fileList(dialog)) == LVS_ICON; }});
    if (pick == Pick::Typed) {
        steps.push_back({"the name field takes the keys", [](HWND dialog) { return display::tap(::GetDlgItem(dialog, edt1)); },
            [](HWND dialog) { return ::GetFocus() == ::GetDlgItem(dialog, edt1); }});
        steps.push_back({"the name typed", [file](HWND dialog) { return display::type(dialog, utf16ToUtf8(file)); },
            [file](HWND dialog) { return textOf(::GetDlgItem(dialog, edt1)) == file; }});
        steps.push_back({"Enter closed the dialog", [](HWND dialog) { return display::keys(dialog, {"Return"}); },
            [](HWND dialog) { return !::IsWindowVisible(dialog); }});
        return steps;
    }
    steps.push_back({"the tapped file selected", [file](HWND dialog) { return tapFile(dialog, file); },
        [file](HWND dialog) { return selectedRow(fileList(dialog)) == duve::testing::listViewItem(fileList(dialog), file); }});
    steps.push_back({"Open closed the dialog", [](HWND dialog) { return display::tap(::GetDlgItem(dialog, IDOK)); },
        [](HWND dialog) { return !::IsWindowVisible(dialog); }});
    return steps;
}

class OpenSaveDialogOnDisplay : public ::testing::TestWithParam<PickCase> {};

TEST_P(OpenSaveDialogOnDisplay, ReturnsTheFilePicked)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    duve::testing::ScratchFolder folder("opensavedlg-display");
    for (const char* name : {"alpha.sor", "beta.sor", "gamma.sor"})
        std::ofstream(folder.file(name)) << "x";
    auto dialog = ComObject<COpenSaveDlg>::make();
    Bstr folderName(utf8ToUtf16(folder.path().string()));
    dialog->put_FolderName(folderName.get());
    dialog->put_MultiSelect(VARIANT_FALSE);

    const PickCase& c = GetParam();
    const std::u16string file = utf8ToUtf16(c.file);
    display::DialogSteps steps(WC_DIALOGW, u"Open", stepsFor(c.pick, file));
    VARIANT owner = duve::testing::variantMissing();
    VARIANT preview = duve::testing::variantMissing();
    VARIANT_BOOL chosen = VARIANT_FALSE;
    ASSERT_EQ(dialog->ShowOpenDlg(&owner, &preview, &chosen), S_OK);
    ASSERT_EQ(chosen, VARIANT_TRUE) << steps.failure();
    EXPECT_EQ(steps.failure(), "");
    ComPtr<_FileNameCollection> files;
    ASSERT_EQ(dialog->get_SelectedFiles(files.put()), S_OK);
    LONG count = 0;
    files->get_Count(&count);
    ASSERT_EQ(count, 1);
    BSTR path = nullptr;
    files->get_Item(1, &path);
    EXPECT_EQ(std::u16string(path ? path : u""), utf8ToUtf16((folder.path() / c.file).string()));
    SysFreeString(path);
}

INSTANTIATE_TEST_SUITE_P(Picks, OpenSaveDialogOnDisplay,
    ::testing::Values(PickCase{"a file tapped in the list", Pick::TapInList, "beta.sor"},
        PickCase{"a file tapped in the large-icon view", Pick::TapInLargeIcons, "beta.sor"},
        PickCase{"a file name typed", Pick::Typed, "gamma.sor"}));

} // namespace
