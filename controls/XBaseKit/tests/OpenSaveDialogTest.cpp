// The open and save dialog used as a user uses it, on a folder of its own: files picked by taps
// and by a typed name, several files with the multi-select box, the preview at the right and the
// minimum size, with the events the client follows.

#include "controls/XBaseKit/COpenSaveDlg.h"

#include "controls/testing/ControlTesting.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ListViewRows.h"
#include "platform/uitesting/LoopCall.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::u16string text16(const fs::path& path) { return utf8ToUtf16(path.string()); }

class OpenSaveDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("opensavedlg");
        for (const char* name : {"alpha.txt", "beta.txt", "gamma.log"})
            std::ofstream(m_folder / name) << "x";
        m_dialog = ComObject<COpenSaveDlg>::make();
        Bstr folder(text16(m_folder));
        m_dialog->put_FolderName(folder.get());
        m_sink = DispatchSink<__OpenSaveDlg>::create();
        m_sink->on(1, [this](const EventArgs& args) { record("FileSelectionChanged", args.toBstr(0)); });
        m_sink->on(2, [this](const EventArgs& args) { record("FileSelected", args.toBstr(0)); });
        m_sink->on(3, [this](const EventArgs& args) {
            record("FolderChanged", args.toBstr(0));
            if (m_onFolder)
                m_later.post(std::exchange(m_onFolder, nullptr));
        });
        m_sink->on(4, [this](const EventArgs&) { record("FileNameTextClick", Bstr()); });
        m_connection = EventConnection(static_cast<_OpenSaveDlg*>(m_dialog.get()), __OpenSaveDlg::iid, m_sink.get());
    }
    void TearDown() override
    {
        m_connection.Disconnect();
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    void record(const std::string& name, const Bstr& argument)
    {
        m_events.push_back(name);
        m_arguments.push_back(argument.get() ? std::u16string(argument.get()) : std::u16string());
    }
    std::u16string inFolder(const char* name) const { return text16(m_folder / name); }
    HWND dialogWindow()
    {
        LONG handle = 0;
        m_dialog->get_hWnd(&handle);
        return reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
    }
    HWND item(int id) { return ::GetDlgItem(dialogWindow(), id); }
    HWND list() { return ::GetDlgItem(item(lst2), kShellListId); }
    // A tap on the list's row of that name.
    void tapFile(const std::u16string& name)
    {
        const HWND view = list();
        const int row = duve::testing::listViewItem(view, name);
        if (row >= 0) {
            RECT rect{};
            rect.left = LVIR_LABEL;
            ::SendMessageW(view, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
            duve::testing::tap(view, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
            return;
        }
        ADD_FAILURE() << "no row for the file";
    }
    std::vector<std::u16string> selected()
    {
        ComPtr<_FileNameCollection> files;
        m_dialog->get_SelectedFiles(files.put());
        LONG count = 0;
        files->get_Count(&count);
        std::vector<std::u16string> out;
        for (LONG i = 1; i <= count; ++i) {
            BSTR path = nullptr;
            files->get_Item(i, &path);
            out.emplace_back(path ? path : u"");
            SysFreeString(path);
        }
        return out;
    }
    std::u16string property(HRESULT (_OpenSaveDlg::*get)(BSTR*))
    {
        BSTR value = nullptr;
        (m_dialog.get()->*get)(&value);
        std::u16string out = value ? value : u"";
        SysFreeString(value);
        return out;
    }
    bool showOpen(HWND owner = nullptr, HWND preview = nullptr)
    {
        VARIANT ownerArgument = owner ? duve::testing::variantNumber(static_cast<LONG>(reinterpret_cast<LONG_PTR>(owner)))
                                      : duve::testing::variantMissing();
        VARIANT previewArgument = preview
            ? duve::testing::variantNumber(static_cast<LONG>(reinterpret_cast<LONG_PTR>(preview)))
            : duve::testing::variantMissing();
        VARIANT_BOOL chosen = VARIANT_FALSE;
        m_dialog->ShowOpenDlg(&ownerArgument, &previewArgument, &chosen);
        return chosen != VARIANT_FALSE;
    }
    std::ptrdiff_t indexOf(const std::string& event) const
    {
        auto found = std::find(m_events.begin(), m_events.end(), event);
        return found == m_events.end() ? -1 : found - m_events.begin();
    }

    fs::path m_folder;
    ComPtr<ComObject<COpenSaveDlg>> m_dialog;
    ComPtr<DispatchSink<__OpenSaveDlg>> m_sink;
    EventConnection m_connection;
    duve::testing::LoopCalls m_later;
    // Each case's steps answer the dialog it opens, once it has shown its folder.
    win::ExpectedModalLoops m_answered;
    std::function<void()> m_onFolder;
    std::vector<std::string> m_events;
    std::vector<std::u16string> m_arguments;
};

TEST_F(OpenSaveDialog, AFileTappedInTheListReachesTheCaller)
{
    m_dialog->put_MultiSelect(VARIANT_FALSE);
    m_onFolder = [this] {
        tapFile(u"beta.txt");
        duve::testing::tap(item(IDOK));
    };
    ASSERT_TRUE(showOpen());
    EXPECT_EQ(selected(), (std::vector<std::u16string>{inFolder("beta.txt")}));
    EXPECT_EQ(property(&_OpenSaveDlg::get_FileName), inFolder("beta.txt"));
    EXPECT_EQ(property(&_OpenSaveDlg::get_FolderName), text16(m_folder));
    VARIANT_BOOL canceled = VARIANT_TRUE;
    m_dialog->get_Canceled(&canceled);
    EXPECT_EQ(canceled, VARIANT_FALSE);
    const auto folderChanged = indexOf("FolderChanged");
    ASSERT_GE(folderChanged, 0);
    EXPECT_EQ(m_arguments[static_cast<std::size_t>(folderChanged)], text16(m_folder));
    const auto fileSelected = indexOf("FileSelected");
    const auto selectionChanged = indexOf("FileSelectionChanged");
    ASSERT_GE(fileSelected, 0) << "the tap pressed the row that is now selected";
    EXPECT_EQ(m_arguments[static_cast<std::size_t>(fileSelected)], inFolder("beta.txt"));
    EXPECT_LT(fileSelected, selectionChanged) << "FileSelected comes first";
    EXPECT_EQ(m_arguments[static_cast<std::size_t>(selectionChanged)], u"beta.txt");
    LONG handle = -1;
    m_dialog->get_hWnd(&handle);
    EXPECT_EQ(handle, 0) << "no dialog after it closed";
}

TEST_F(OpenSaveDialog, AFileNameTypedInTheBoxReachesTheCaller)
{
    m_onFolder = [this] {
        duve::testing::tap(item(edt1));
        duve::testing::typeText(u"gamma.log");
        duve::testing::pressKey(VK_RETURN);
    };
    ASSERT_TRUE(showOpen());
    EXPECT_EQ(selected(), (std::vector<std::u16string>{inFolder("gamma.log")}));
    EXPECT_GE(indexOf("FileNameTextClick"), 0) << "the tap into the file-name box";
}

TEST_F(OpenSaveDialog, TheMultiSelectBoxMakesEveryTapAddAFile)
{
    std::u16string label;
    m_onFolder = [&] {
        char16_t text[64] = {};
        ::GetWindowTextW(item(chx1), text, 64);
        label = text;
        duve::testing::tap(item(chx1));
        tapFile(u"alpha.txt");
        tapFile(u"gamma.log");
        duve::testing::tap(item(IDOK));
    };
    ASSERT_TRUE(showOpen());
    EXPECT_EQ(label, u"&Allow Multiple Selections");
    EXPECT_EQ(selected(), (std::vector<std::u16string>{inFolder("alpha.txt"), inFolder("gamma.log")}));
    EXPECT_EQ(property(&_OpenSaveDlg::get_FolderName), text16(m_folder));
}

TEST_F(OpenSaveDialog, ThePreviewTakesAColumnAtTheRightAndTheDialogKeepsItsMinimumSize)
{
    HWND form = ::CreateWindowExW(0, u"STATIC", u"form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
        nullptr, nullptr, nullptr);
    HWND preview = ::CreateWindowExW(0, u"STATIC", u"preview", WS_CHILD, 0, 0, 10, 10, form, nullptr, nullptr,
        nullptr);
    m_dialog->put_PreviewWidth(120);
    m_dialog->put_MinDialogWidth(700);
    m_dialog->put_MinDialogHeight(420);
    Bstr open(u"\u00D6ffnen");
    m_dialog->put_ButtonOpen(open.get());
    RECT dialogRect{};
    RECT previewRect{};
    RECT listRect{};
    RECT client{};
    MINMAXINFO limits{};
    HWND previewParent = nullptr;
    HWND dialogSeen = nullptr;
    std::u16string okText;
    LONG listTop = 0;
    LONG margin = 0;
    m_onFolder = [&] {
        const HWND dialog = dialogWindow();
        dialogSeen = dialog;
        ::GetWindowRect(dialog, &dialogRect);
        ::GetClientRect(dialog, &client);
        previewParent = ::GetParent(preview);
        previewRect = duve::testing::rectIn(preview, dialog);
        listRect = duve::testing::rectIn(item(lst2), dialog);
        ::SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        char16_t text[32] = {};
        ::GetWindowTextW(item(IDOK), text, 32);
        okText = text;
        listTop = m_dialog->listTop();
        margin = m_dialog->margin();
        Bstr folder(u"/elsewhere");
        m_dialog->put_FolderName(folder.get()); // refused while open
        duve::testing::tap(item(IDCANCEL));
    };
    EXPECT_FALSE(showOpen(form, preview));
    EXPECT_GE(dialogRect.right - dialogRect.left, 700);
    EXPECT_GE(dialogRect.bottom - dialogRect.top, 420);
    EXPECT_EQ(previewParent, dialogSeen) << "the preview sits in the dialog while it runs";
    EXPECT_EQ(previewRect.left, client.right - 120 - margin);
    EXPECT_EQ(previewRect.top, listTop);
    EXPECT_EQ(previewRect.right - previewRect.left, 120);
    EXPECT_EQ(previewRect.bottom - previewRect.top, client.bottom - listTop - 2 * margin);
    EXPECT_LE(listRect.right, previewRect.left) << "the file list gave up the preview's column";
    EXPECT_GE(limits.ptMinTrackSize.x, 700);
    EXPECT_GE(limits.ptMinTrackSize.x, 120 + 436);
    EXPECT_GE(limits.ptMinTrackSize.y, 420);
    EXPECT_EQ(okText, u"\u00D6ffnen");
    EXPECT_EQ(::GetParent(preview), form) << "the preview is handed back";
    EXPECT_FALSE(::IsWindowVisible(preview));
    EXPECT_EQ(property(&_OpenSaveDlg::get_FolderName), text16(m_folder));
    VARIANT_BOOL canceled = VARIANT_FALSE;
    m_dialog->get_Canceled(&canceled);
    EXPECT_EQ(canceled, VARIANT_TRUE);
    ::DestroyWindow(form);
}

TEST_F(OpenSaveDialog, SaveTurnsMultiSelectOffForGood)
{
    m_onFolder = [this] {
        duve::testing::tap(item(edt1));
        duve::testing::typeText(u"new.txt");
        duve::testing::pressKey(VK_RETURN);
    };
    VARIANT owner = duve::testing::variantMissing();
    VARIANT_BOOL chosen = VARIANT_FALSE;
    m_dialog->ShowSaveDlg(&owner, &chosen);
    EXPECT_EQ(chosen, VARIANT_TRUE);
    EXPECT_EQ(selected(), (std::vector<std::u16string>{inFolder("new.txt")}));
    VARIANT_BOOL multi = VARIANT_TRUE;
    m_dialog->get_MultiSelect(&multi);
    EXPECT_EQ(multi, VARIANT_FALSE);
}

} // namespace

namespace {

HWND toolbarOf(HWND dialog) { return ::FindWindowExW(dialog, nullptr, TOOLBARCLASSNAMEW, nullptr); }

constexpr int kDeleteCommand = 50000;

void tapToolButton(HWND dialog, int command)
{
    HWND toolbar = toolbarOf(dialog);
    RECT button{};
    ASSERT_TRUE(::SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&button)));
    duve::testing::tap(toolbar, POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
}

std::vector<std::u16string> g_questions;
int g_answer = IDYES;

int answerQuestion(HWND, std::u16string_view text, std::u16string_view, UINT)
{
    g_questions.emplace_back(text);
    return g_answer;
}

struct AnsweredBoxes {
    explicit AnsweredBoxes(int answer) : old(SetMessageBoxHook(&answerQuestion))
    {
        g_questions.clear();
        g_answer = answer;
    }
    ~AnsweredBoxes() { SetMessageBoxHook(old); }
    MessageBoxHook old;
};

} // namespace

TEST_F(OpenSaveDialog, TheDeleteButtonIsGreyUntilAFileIsSelectedThenDeletesItAfterAsking)
{
    AnsweredBoxes boxes(IDYES);
    LRESULT before = -1, selectedState = -1;
    std::vector<std::u16string> listedAfter;
    m_onFolder = [&] {
        before = ::SendMessageW(toolbarOf(dialogWindow()), TB_GETSTATE, kDeleteCommand, 0);
        tapFile(u"beta.txt");
        m_later.post([&] {
            selectedState = ::SendMessageW(toolbarOf(dialogWindow()), TB_GETSTATE, kDeleteCommand, 0);
            tapToolButton(dialogWindow(), kDeleteCommand);
            // The button posts the list a Delete key; the list's deletion follows from the queue.
            m_later.post([&] {
                const HWND view = list();
                const int count = static_cast<int>(::SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    char16_t text[260] = {};
                    LVITEMW row;
                    row.pszText = text;
                    row.cchTextMax = 260;
                    ::SendMessageW(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row));
                    listedAfter.emplace_back(text);
                }
                duve::testing::tap(item(IDCANCEL));
            }, 4);
        }, 2);
    };
    EXPECT_FALSE(showOpen());
    EXPECT_EQ(before, 0) << "grey while nothing is selected";
    EXPECT_EQ(selectedState, TBSTATE_ENABLED);
    ASSERT_EQ(g_questions.size(), 1u) << "the deletion is asked first";
    EXPECT_NE(g_questions.front().find(u"beta.txt"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(m_folder / "beta.txt"));
    EXPECT_TRUE(fs::exists(m_folder / "alpha.txt"));
    EXPECT_EQ(listedAfter, (std::vector<std::u16string>{u"alpha.txt", u"gamma.log"})) << "the list is refreshed";
}

TEST_F(OpenSaveDialog, NoToTheDeleteQuestionDeletesNothing)
{
    AnsweredBoxes boxes(IDNO);
    m_onFolder = [&] {
        tapFile(u"beta.txt");
        m_later.post([&] {
            tapToolButton(dialogWindow(), kDeleteCommand);
            m_later.post([&] { duve::testing::tap(item(IDCANCEL)); }, 4);
        });
    };
    EXPECT_FALSE(showOpen());
    EXPECT_EQ(g_questions.size(), 1u);
    EXPECT_TRUE(fs::exists(m_folder / "beta.txt"));
}

struct IconCase {
    const char* why;
    bool enableSmallIcons;
    bool large;
    int folderRow;
};

TEST_F(OpenSaveDialog, WithoutSmallIconsEveryViewShowsTheLargeIconsAndTheFolderRowsAreTaller)
{
    const IconCase cases[] = {
        {"small icons off: large icons in the list view, taller folder rows", false, true, 23},
        {"small icons on: the list keeps its small icons", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_dialog->put_EnableSmallIcons(c.enableSmallIcons ? VARIANT_TRUE : VARIANT_FALSE);
        int listIcon = 0, iconsIcon = 0, listAgainIcon = 0;
        LRESULT folderRow = 0;
        const auto iconHeight = [this] {
            RECT icon{};
            icon.left = LVIR_ICON;
            ::SendMessageW(list(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon));
            return static_cast<int>(icon.bottom - icon.top);
        };
        m_onFolder = [&] {
            listIcon = iconHeight();
            folderRow = ::SendMessageW(item(cmb2), CB_GETITEMHEIGHT, 0, 0);
            tapToolButton(dialogWindow(), kViewLargeIcons);
            m_later.post([&] {
                iconsIcon = iconHeight();
                tapToolButton(dialogWindow(), kViewList);
                m_later.post([&] {
                    listAgainIcon = iconHeight();
                    duve::testing::tap(item(IDCANCEL));
                });
            });
        };
        EXPECT_FALSE(showOpen());
        EXPECT_EQ(listIcon >= 32, c.large);
        EXPECT_EQ(listAgainIcon >= 32, c.large) << "back in the list view";
        EXPECT_GE(iconsIcon, 32) << "the large-icon view";
        if (c.folderRow)
            EXPECT_EQ(folderRow, c.folderRow);
        else
            EXPECT_LT(folderRow, 23);
    }
}
