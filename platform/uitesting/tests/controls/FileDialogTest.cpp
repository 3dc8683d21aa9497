// The open and save dialogs as a user drives them (touches on the rows and buttons, typed names),
// with the hook procedure hearing the notifications and asking with the CDM_* messages.

#include "platform/controls/tests/ControlsTestResource.h"

#include "platform/com/Bstr.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/controls/WindowScrollApi.h"
#include "platform/testing/HangLimit.h"
#include "platform/uitesting/ListViewRows.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WindowScrollBars.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using duve::testing::tap;

// Runs the open and save dialogs, whose calls return only once the dialog is closed, by letting
// the hook procedure play the user from inside. A test fills in the structure and a list of steps,
// then calls open() or save(). CDN_INITDONE starts the chain: each kNextUserStep message runs one
// step and is posted again for the next, while the hook records the notifications. The hook and
// the message-box replacement are plain functions, so they share their state with the test through
// globals that SetUp prepares. A timer cancels a dialog that the steps fail to end, and the test
// then fails instead of hanging.
constexpr UINT kNextUserStep = WM_APP + 77;

// What the hook heard, and the steps of the user's part, one run after the other: each step
// queues its input and the next starts once that input has been handled.
struct Session {
    // Run in order, each with the main dialog's window and not the hook's child window.
    std::vector<std::function<void(HWND dialog)>> steps;
    // Index of the first step not yet run.
    std::size_t next = 0;
    std::vector<UINT> codes;
    // The folder asked from the dialog at each CDN_FOLDERCHANGE. The folder it starts in is not
    // expected here.
    std::vector<std::u16string> folders;
    std::vector<std::u16string> specs;
    // The path offered at each CDN_FILEOK, including the ones then refused.
    std::vector<std::u16string> fileOks;
    // How many of the coming CDN_FILEOK notifications to refuse; counts down to zero.
    int vetoes = 0;
    bool initDialog = false;
    LPARAM initParam = 0;
    // Set when the timer had to cancel the dialog; open() and save() turn it into a failure.
    bool timedOut = false;
    // Runs within CDN_INITDONE, before the first step, so it sees the dialog as it opens.
    std::function<void(HWND dialog)> onInitDone;
};

// Points to the running fixture's session. The hook uses it unchecked, so a dialog with this hook
// may only run between SetUp and TearDown.
Session* g_session = nullptr;
// The texts of the message boxes raised so far, in order; tests also read its size as the number
// of boxes.
std::vector<std::u16string> g_boxes;
// The button pressed in boxes that offer a choice.
int g_boxAnswer = IDOK;

// Stands in for message boxes: keeps the text and answers at once, so no box waits for a user. The
// low four bits of the type hold the set of buttons: MB_YESNO with an icon leaves 4 there and gets
// g_boxAnswer.
int answerBox(HWND, std::u16string_view text, std::u16string_view, UINT type)
{
    g_boxes.emplace_back(text);
    // A box with only OK (a report) is closed with it.
    return (type & 0xF) == MB_OK ? IDOK : g_boxAnswer;
}

std::u16string askText(HWND dialog, UINT message)
{
    // Zeroed, so that a message that copies nothing yields an empty string.
    char16_t buffer[512] = {};
    SendMessageW(dialog, message, 512, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// The window passed in is the hook's own child dialog; the file dialog is its parent, which the
// CDM_* messages and the steps need.
UINT_PTR hook(HWND child, UINT message, WPARAM, LPARAM lParam)
{
    auto& session = *g_session;
    auto dialog = GetParent(child);
    switch (message) {
    case WM_INITDIALOG:
        session.initDialog = true;
        session.initParam = lParam;
        SetTimer(child, 1, duve::testing::kHangLimitMs, nullptr);
        return TRUE;
    case WM_TIMER:
        session.timedOut = true;
        // Cancelling makes the modal call return, so the test can report the failure.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case kNextUserStep:
        // Not while a message box the last step raised is still up: its loop hands this on.
        if (!IsWindowEnabled(dialog)) {
            // Posts the same message again without using up a step, until the dialog is enabled.
            PostMessageW(child, kNextUserStep, 0, 0);
            return TRUE;
        }
        if (session.next < session.steps.size()) {
            // The index moves on before the step runs, so a message loop inside the step cannot
            // run it a second time.
            session.steps[session.next++](dialog);
            // Also posted after the last step; that message finds nothing left to do and ends the
            // chain.
            PostMessageW(child, kNextUserStep, 0, 0);
        }
        return TRUE;
    case WM_NOTIFY: {
        // Only the header may be relied on until the code is known; OFNOTIFYW begins with it.
        const auto* note = reinterpret_cast<const OFNOTIFYW*>(lParam);
        session.codes.push_back(note->hdr.code);
        EXPECT_EQ(note->hdr.hwndFrom, dialog);
        switch (note->hdr.code) {
        case CDN_INITDONE:
            if (session.onInitDone)
                session.onInitDone(dialog);
            // Starts the user's steps only now, when the controls exist and are laid out.
            PostMessageW(child, kNextUserStep, 0, 0);
            break;
        case CDN_FOLDERCHANGE:
            // Asked within the notification, so the entry is the folder as it is at this moment,
            // whatever follows.
            session.folders.push_back(askText(dialog, CDM_GETFOLDERPATH));
            break;
        case CDN_SELCHANGE:
            session.specs.push_back(askText(dialog, CDM_GETSPEC));
            break;
        case CDN_FILEOK:
            session.fileOks.push_back(note->lpOFN->lpstrFile);
            if (session.vetoes > 0) {
                --session.vetoes;
                // A dialog procedure hands back a notification's result through DWLP_MSGRESULT,
                // and returning TRUE makes it count. The nonzero result keeps the dialog open.
                SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
                return TRUE;
            }
            break;
        default:
            break;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// The list view lies two levels down: lst2 is the container in the dialog and the list is its
// child.
HWND fileList(HWND dialog)
{
    return GetDlgItem(GetDlgItem(dialog, lst2), kShellListId);
}

// The names in display order, so comparing the whole vector checks sorting and filtering at once.
std::vector<std::u16string> listed(HWND dialog)
{
    auto list = fileList(dialog);
    std::vector<std::u16string> names;
    for (int i = 0; i < duve::testing::listViewCount(list); ++i)
        names.push_back(duve::testing::listViewText(list, i));
    return names;
}

POINT rowPoint(HWND dialog, const std::u16string& name)
{
    auto names = listed(dialog);
    auto at = std::find(names.begin(), names.end(), name);
    // ASSERT_ cannot be used in a function that returns a value, so a missing name is reported and
    // the function goes on.
    EXPECT_NE(at, names.end()) << utf16ToUtf8(name);
    RECT rect;
    // LVM_GETITEMRECT reads from rect.left which part is wanted, then overwrites the structure
    // with the rectangle.
    rect.left = LVIR_LABEL;
    SendMessageW(fileList(dialog), LVM_GETITEMRECT, static_cast<WPARAM>(at - names.begin()), reinterpret_cast<LPARAM>(&rect));
    // A little inside the label at half height, in the list's client coordinates, which tap takes.
    return {rect.left + 6, (rect.top + rect.bottom) / 2};
}

// The user's actions, each one step.
std::function<void(HWND)> touchRow(std::u16string name)
{
    // The name is captured by value because the step runs long after this function has returned.
    // The row is looked up when the step runs, so it may lie in a folder that an earlier step
    // opened.
    return [name](HWND dialog) { tap(fileList(dialog), rowPoint(dialog, name)); };
}

std::function<void(HWND)> doubleTouchRow(std::u16string name)
{
    return [name](HWND dialog) { duve::testing::doubleTap(fileList(dialog), rowPoint(dialog, name)); };
}

std::function<void(HWND)> touchButton(int id)
{
    return [id](HWND dialog) { tap(GetDlgItem(dialog, id)); };
}

std::function<void(HWND)> typed(std::u16string text)
{
    // Goes to whichever control has the focus, so a step that touches the name field comes before
    // it.
    return [text](HWND) { duve::testing::typeText(text); };
}

std::function<void(HWND)> pressed(int key)
{
    return [key](HWND) { duve::testing::pressKey(key); };
}

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders. A parameterised test's name contains a slash, which makes one level
        // more for create_directories to build.
        m_folder = fs::temp_directory_path() / ("duve-file-dialog-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run with the same process id may have left files, and the tests compare exact
        // listings.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "sub");
        // Chosen so that each rule has something to show: a second extension for the filters, a
        // file in the subfolder and a hidden one that must not be listed. The subfolder has to
        // exist before its file is written.
        for (const char* name : {"alpha.txt", "beta.txt", "gamma.sor", "sub/inner.txt", ".hidden.txt"})
            std::ofstream(m_folder / name) << "x";
        m_folderText = utf8ToUtf16(m_folder.string());
        m_ofn.lpstrFile = m_file;
        // Counted in characters, and the same as the size of m_file; a larger value would let the
        // dialog write past the array.
        m_ofn.nMaxFile = 512;
        // The structure only borrows this text, so m_folderText must stay unchanged while a dialog
        // runs.
        m_ofn.lpstrInitialDir = m_folderText.c_str();
        m_ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
        m_ofn.lpfnHook = &hook;
        m_ofn.lCustData = 42;
        g_session = &m_session;
        // The globals outlive each test, so what an earlier one left is cleared.
        g_boxes.clear();
        g_boxAnswer = IDOK;
        m_oldBoxHook = SetMessageBoxHook(&answerBox);
    }
    void TearDown() override
    {
        SetMessageBoxHook(m_oldBoxHook);
        g_session = nullptr;
        // With an error code the clean-up reports failure quietly instead of throwing out of
        // TearDown.
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    // The path the dialog is expected to return, with a forward slash also where the input had a
    // backslash.
    std::u16string in(const std::u16string& name) const { return m_folderText + u"/" + name; }

    // The hook's steps answer the dialog.
    BOOL open()
    {
        const win::ExpectedModalLoops answered;
        auto result = GetOpenFileNameW(&m_ofn);
        // Checked here so that a dialog cancelled by the timer is not mistaken for one cancelled
        // by a step.
        EXPECT_FALSE(m_session.timedOut) << "the steps did not end the dialog";
        return result;
    }
    BOOL save()
    {
        const win::ExpectedModalLoops answered;
        auto result = GetSaveFileNameW(&m_ofn);
        EXPECT_FALSE(m_session.timedOut) << "the steps did not end the dialog";
        return result;
    }

    fs::path m_folder;
    std::u16string m_folderText;
    // Goes both ways: the name to start with is read from it and the chosen path is written to it.
    // Empty unless a test fills it.
    char16_t m_file[512] = {};
    OPENFILENAMEW m_ofn;
    Session m_session;
    MessageBoxHook m_oldBoxHook = nullptr;
};

TEST_F(FileDialogs, ATouchedFileIsReturnedWithItsNameAndExtensionOffsets)
{
    char16_t title[64] = {};
    m_ofn.lpstrFileTitle = title;
    m_ofn.nMaxFileTitle = 64;
    m_ofn.Flags |= OFN_FILEMUSTEXIST;
    // Capturing by reference works because the dialog is over before the test function returns.
    m_session.onInitDone = [&](HWND dialog) {
        EXPECT_EQ(listed(dialog), (std::vector<std::u16string>{u"sub", u"alpha.txt", u"beta.txt", u"gamma.sor"}))
            << "folders first, hidden files left out";
        EXPECT_EQ(askText(dialog, CDM_GETFOLDERPATH), m_folderText);
    };
    m_session.steps = {touchRow(u"beta.txt"), touchButton(IDOK)};
    ASSERT_TRUE(open());
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_TRUE(m_session.initDialog);
    EXPECT_EQ(m_session.initParam, reinterpret_cast<LPARAM>(&m_ofn)) << "the hook's WM_INITDIALOG carries the structure";
    std::u16string path(m_file);
    EXPECT_EQ(path, in(u"beta.txt"));
    // The offsets are character indices into the path. For "/tmp/d/beta.txt" the name starts at 7
    // and the extension, without its point, at 12.
    EXPECT_EQ(path.substr(m_ofn.nFileOffset), u"beta.txt");
    EXPECT_EQ(path.substr(m_ofn.nFileExtension), u"txt");
    EXPECT_EQ(std::u16string(title), u"beta.txt");
    // The whole sequence is compared, so the starting folder must not be announced as a change and
    // the single touch must give a single CDN_SELCHANGE.
    EXPECT_EQ(m_session.codes,
              (std::vector<UINT>{CDN_INITDONE, CDN_SELCHANGE, CDN_FILEOK}));
    EXPECT_EQ(m_session.specs, (std::vector<std::u16string>{u"beta.txt"}));
}

TEST_F(FileDialogs, ADoubleTouchOpensAFolderThenAFile)
{
    // The row of inner.txt exists only after the first step has opened the folder.
    m_session.steps = {doubleTouchRow(u"sub"), doubleTouchRow(u"inner.txt")};
    ASSERT_TRUE(open());
    EXPECT_EQ(std::u16string(m_file), in(u"sub/inner.txt"));
    EXPECT_EQ(m_session.folders, (std::vector<std::u16string>{in(u"sub")}));
    EXPECT_NE(std::find(m_session.codes.begin(), m_session.codes.end(), CDN_FOLDERCHANGE), m_session.codes.end());
}

// A name given with backslashes, as the instrument's files write paths, opens its folder.
TEST_F(FileDialogs, AnInitialWindowsPathOpensItsFolderWithItsName)
{
    // Relative, so the dialog has to resolve it against lpstrInitialDir.
    std::u16string initial = u"sub\\inner.txt";
    // No terminator is copied; m_file is zeroed, so the name ends properly.
    std::copy(initial.begin(), initial.end(), m_file);
    m_session.onInitDone = [this](HWND dialog) {
        EXPECT_EQ(askText(dialog, CDM_GETFOLDERPATH), in(u"sub"));
        EXPECT_EQ(askText(dialog, CDM_GETSPEC), u"inner.txt");
    };
    // Nothing is touched or typed: OK must accept the name the dialog started with.
    m_session.steps = {touchButton(IDOK)};
    ASSERT_TRUE(open());
    EXPECT_EQ(std::u16string(m_file), in(u"sub/inner.txt"));
}

TEST_F(FileDialogs, UpGoesToTheParentFolder)
{
    m_session.steps = {doubleTouchRow(u"sub"), touchButton(ctl1), touchRow(u"gamma.sor"), touchButton(IDOK)};
    ASSERT_TRUE(open());
    EXPECT_EQ(std::u16string(m_file), in(u"gamma.sor"));
    // Going up is announced like going down, so the starting folder appears here the second time
    // it is shown.
    EXPECT_EQ(m_session.folders, (std::vector<std::u16string>{in(u"sub"), m_folderText}));
}

struct TypedCase {
    const char* name;
    bool save;
    // Added to the flags from SetUp, not put in their place.
    DWORD flags;
    // Null means that no extension is added.
    const char16_t* defaultExtension;
    std::u16string typed;
    // Matters only when the box offers a choice; one with just OK is answered with IDOK.
    int boxAnswer;
    // Whether a message box was shown, and then the dialog's answer and path.
    bool asked;
    BOOL result;
    // Relative to the test's folder, and compared only when the dialog succeeds.
    std::u16string path;
};

class TypedNames : public FileDialogs, public ::testing::WithParamInterface<TypedCase> { };

TEST_P(TypedNames, TheFlagsDecideWhatATypedNameGives)
{
    const auto& typedCase = GetParam();
    m_ofn.Flags |= typedCase.flags;
    m_ofn.lpstrDefExt = typedCase.defaultExtension;
    g_boxAnswer = typedCase.boxAnswer;
    // The last step cancels a dialog that OK left open, after a refusal or after opening a folder.
    // When OK closes the dialog, that step no longer runs.
    m_session.steps = {touchButton(edt1), typed(typedCase.typed), touchButton(IDOK), touchButton(IDCANCEL)};
    auto result = typedCase.save ? save() : open();
    EXPECT_EQ(result, typedCase.result);
    // Zero also for the cases that end in FALSE: cancelling is not an error.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(!g_boxes.empty(), typedCase.asked);
    if (result) {
        EXPECT_EQ(std::u16string(m_file), in(typedCase.path));
    }
}

// "report" with the default extension "sor" becomes "report.sor", while "report.txt" keeps its
// own. A typed "sub" opens the folder and leaves the dialog up, so Cancel ends it with FALSE and
// no box. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNames,
    ::testing::Values(TypedCase{"DefaultExtensionAdded", true, 0, u"sor", u"report", IDOK, false, TRUE, u"report.sor"},
                      TypedCase{"OwnExtensionKept", true, 0, u"sor", u"report.txt", IDOK, false, TRUE, u"report.txt"},
                      TypedCase{"ExistingFileReplacedWhenTheUserAgrees", true, OFN_OVERWRITEPROMPT, nullptr,
                                u"alpha.txt", IDYES, true, TRUE, u"alpha.txt"},
                      TypedCase{"ExistingFileKeptWhenTheUserRefuses", true, OFN_OVERWRITEPROMPT, nullptr,
                                u"alpha.txt", IDNO, true, FALSE, u""},
                      TypedCase{"MissingFileRefused", false, OFN_FILEMUSTEXIST, nullptr, u"missing.txt", IDOK, true,
                                FALSE, u""},
                      TypedCase{"MissingFileAllowed", false, 0, nullptr, u"missing.txt", IDOK, false, TRUE,
                                u"missing.txt"},
                      TypedCase{"MissingFolderRefused", true, OFN_PATHMUSTEXIST, nullptr, u"nowhere/a.txt", IDOK, true,
                                FALSE, u""},
                      TypedCase{"ExistingFileFoundWithoutTheDefaultExtension", false, OFN_FILEMUSTEXIST, u"sor",
                                u"alpha.txt", IDOK, false, TRUE, u"alpha.txt"},
                      TypedCase{"TypedFolderIsOpened", false, 0, nullptr, u"sub", IDOK, false, FALSE, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogs, ATypedFolderIsOpenedAndTheNameFieldCleared)
{
    // The typed name only changes the folder. The dialog must stay open for the double touch,
    // which then finds the file inside.
    m_session.steps = {touchButton(edt1), typed(u"sub"), touchButton(IDOK), doubleTouchRow(u"inner.txt")};
    ASSERT_TRUE(open());
    EXPECT_EQ(std::u16string(m_file), in(u"sub/inner.txt"));
}

TEST_F(FileDialogs, SeveralNamesComeAsTheFolderThenEachNameEndedTwice)
{
    m_ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    m_session.steps = {touchButton(edt1), typed(u"\"alpha.txt\" \"gamma.sor\""), touchButton(IDOK)};
    ASSERT_TRUE(open());
    // The zeros are added as single characters, since a plain literal would be read only up to the
    // first one.
    std::u16string expected = m_folderText + u'\0' + u"alpha.txt" + u'\0' + u"gamma.sor" + u'\0' + u'\0';
    // The length is given so that the comparison goes past the zeros, including the second one
    // that ends the list.
    EXPECT_EQ(std::u16string(m_file, expected.size()), expected);
    // With several names the offset skips the folder and its zero, and so points to the first
    // name.
    EXPECT_EQ(m_ofn.nFileOffset, m_folderText.size() + 1);
}

TEST_F(FileDialogs, AShortBufferGetsTheSizeNeededAndTheError)
{
    m_ofn.Flags |= OFN_ALLOWMULTISELECT;
    // Too small even for the two names, whatever the length of the folder.
    m_ofn.nMaxFile = 12;
    m_session.steps = {touchButton(edt1), typed(u"\"alpha.txt\" \"beta.txt\""), touchButton(IDOK)};
    EXPECT_FALSE(open());
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // The folder and its zero, "alpha.txt" with its zero (10), "beta.txt" with its zero (9) and
    // the closing zero. A folder of 30 characters gives 30 + 1 + 10 + 9 + 1 = 51.
    auto needed = m_folderText.size() + 1 + 10 + 9 + 1;
    // The size needed comes back as a number in the first element of the buffer, not as text.
    EXPECT_EQ(static_cast<std::size_t>(m_file[0]), needed);
}

TEST_F(FileDialogs, TheHookVetoesAChoiceInFileOk)
{
    // The first OK is refused and the dialog stays, so the steps go on to another file and the
    // second OK is accepted.
    m_session.vetoes = 1;
    m_session.steps = {touchRow(u"alpha.txt"), touchButton(IDOK), touchRow(u"beta.txt"), touchButton(IDOK)};
    ASSERT_TRUE(open());
    EXPECT_EQ(m_session.fileOks, (std::vector<std::u16string>{in(u"alpha.txt"), in(u"beta.txt")}));
    EXPECT_EQ(std::u16string(m_file), in(u"beta.txt"));
}

TEST_F(FileDialogs, FiltersShowTheirFilesAndTheChosenTypeIsReturned)
{
    // Pairs of label and patterns, each ended by a zero. The literal's own terminator after the
    // last written zero gives the double zero that closes the list.
    m_ofn.lpstrFilter = u"Text files\0*.txt\0Traces\0*.sor;*.trc\0All files\0*.*\0";
    // Counted from 1, so 2 is "Traces", whose patterns match only gamma.sor here.
    m_ofn.nFilterIndex = 2;
    m_session.onInitDone = [](HWND dialog) {
        // The folder is listed although it matches no pattern; otherwise it could not be reached
        // under this filter.
        EXPECT_EQ(listed(dialog), (std::vector<std::u16string>{u"sub", u"gamma.sor"}));
    };
    // The type list by the keyboard: from the name field, Tab past OK to the types, Up for the one above.
    m_session.steps = {touchButton(edt1), pressed(VK_TAB), pressed(VK_TAB), pressed(VK_UP),
                       [](HWND dialog) {
                           EXPECT_EQ(GetFocus(), GetDlgItem(dialog, cmb1));
                           EXPECT_EQ(listed(dialog), (std::vector<std::u16string>{u"sub", u"alpha.txt", u"beta.txt"}));
                       },
                       touchRow(u"alpha.txt"), touchButton(IDOK)};
    ASSERT_TRUE(open());
    // The structure also returns the type that was chosen, from 2 up to 1.
    EXPECT_EQ(m_ofn.nFilterIndex, 1u);
    EXPECT_NE(std::find(m_session.codes.begin(), m_session.codes.end(), CDN_TYPECHANGE), m_session.codes.end());
}

TEST_F(FileDialogs, TheHookChangesTheDialogThroughItsMessages)
{
    m_ofn.lpstrDefExt = u"sor";
    m_session.onInitDone = [](HWND dialog) {
        SendMessageW(dialog, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(u"Store"));
        SendMessageW(dialog, CDM_HIDECONTROL, stc2, 0);
        // Replaces the "sor" set above, so "splice" is saved as "splice.trc".
        SendMessageW(dialog, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(u"trc"));
        char16_t tiny[2] = {};
        // The answer is the size needed, with the terminating zero, so a caller can ask again with
        // enough room.
        auto needed = SendMessageW(dialog, CDM_GETFOLDERPATH, 2, reinterpret_cast<LPARAM>(tiny));
        EXPECT_EQ(needed, static_cast<LRESULT>(askText(dialog, CDM_GETFOLDERPATH).size() + 1));
        EXPECT_EQ(tiny[0], 0) << "nothing copied into a buffer too short";
    };
    m_session.steps = {[](HWND dialog) {
                           char16_t buffer[32] = {};
                           GetWindowTextW(GetDlgItem(dialog, IDOK), buffer, 32);
                           EXPECT_EQ(std::u16string(buffer), u"Store");
                           EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, stc2)));
                       },
                       touchButton(edt1), typed(u"splice"),
                       [this](HWND dialog) {
                           EXPECT_EQ(askText(dialog, CDM_GETSPEC), u"splice");
                           // The path is the folder with the name as typed; the default extension
                           // is added only when the choice is accepted.
                           EXPECT_EQ(askText(dialog, CDM_GETFILEPATH), in(u"splice"));
                       },
                       touchButton(IDOK)};
    ASSERT_TRUE(save());
    EXPECT_EQ(std::u16string(m_file), in(u"splice.trc"));
}

TEST_F(FileDialogs, TheCallersTemplateLiesUnderTheStandardControls)
{
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    // The module whose resources hold the template, here the test program itself.
    m_ofn.hInstance = GetModuleHandleW(nullptr);
    m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_OPEN_EXTRA);
    // Filled in by a step while the dialog is up, because its controls are gone once the call has
    // returned.
    bool checked = false;
    m_session.steps = {[](HWND dialog) {
                           // The template's check box, in the hook's child dialog.
                           HWND child = nullptr;
                           // The child dialog is recognised by what it holds: GetDlgItem looks
                           // only among a window's direct children, so just the one with the check
                           // box matches.
                           for (auto at = GetWindow(dialog, GW_CHILD); at; at = GetWindow(at, GW_HWNDNEXT)) {
                               if (GetDlgItem(at, IDC_WITH_REFERENCE))
                                   child = at;
                           }
                           // Leaves only this step; the later ones still run and close the dialog.
                           ASSERT_TRUE(child);
                           auto box = GetDlgItem(child, IDC_WITH_REFERENCE);
                           RECT boxRect;
                           RECT okRect;
                           GetWindowRect(box, &boxRect);
                           // The lower edge of the Cancel button stands for the bottom of the
                           // standard controls.
                           GetWindowRect(GetDlgItem(dialog, IDCANCEL), &okRect);
                           EXPECT_GE(boxRect.top, okRect.bottom) << "under the standard controls";
                           RECT client;
                           GetClientRect(dialog, &client);
                           POINT bottom{boxRect.left, boxRect.bottom};
                           // The box was measured in screen coordinates and the dialog's client
                           // area starts at 0, so the point is converted before they are compared.
                           ScreenToClient(dialog, &bottom);
                           EXPECT_LE(bottom.y, client.bottom) << "the dialog grew to hold it";
                           tap(box, POINT{5, 5});
                       },
                       [&checked](HWND dialog) {
                           // A step of its own, so that the touch has been handled before the
                           // state is read.
                           for (auto at = GetWindow(dialog, GW_CHILD); at; at = GetWindow(at, GW_HWNDNEXT)) {
                               if (GetDlgItem(at, IDC_WITH_REFERENCE))
                                   checked = IsDlgButtonChecked(at, IDC_WITH_REFERENCE) == BST_CHECKED;
                           }
                       },
                       touchRow(u"alpha.txt"), touchButton(IDOK)};
    ASSERT_TRUE(open());
    EXPECT_TRUE(checked);
    EXPECT_EQ(std::u16string(m_file), in(u"alpha.txt"));
}

TEST_F(FileDialogs, ManyFilesScrollByTheBarAndTheLastIsPicked)
{
    // More files than the view can show at once. The three-digit numbers make the order by name
    // the order by number, so trace-149 comes last.
    for (int i = 0; i < 150; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "trace-%03d.sor", i);
        std::ofstream(m_folder / name) << "x";
    }
    m_session.steps = {[](HWND dialog) {
                           auto list = fileList(dialog);
                           // In list view the rows fill columns, so what does not fit lies to the
                           // right and the bar is the horizontal one.
                           auto bar = win::windowScrollBar(list, SB_HORZ);
                           ASSERT_TRUE(bar) << "the list view scrolls sideways";
                           EXPECT_TRUE(IsWindowVisible(bar));
                           RECT track;
                           GetClientRect(bar, &track);
                           int arrow = GetSystemMetrics(SM_CXHSCROLL);
                           // Grabs the thumb just past the left arrow and pulls it to the far end,
                           // which brings the last column, and with it the row to touch, into
                           // view.
                           duve::testing::drag(bar, POINT{arrow + 3, track.bottom / 2},
                                               POINT{track.right - arrow, track.bottom / 2});
                       },
                       touchRow(u"trace-149.sor"), touchButton(IDOK)};
    m_ofn.Flags |= OFN_FILEMUSTEXIST;
    ASSERT_TRUE(open());
    EXPECT_EQ(std::u16string(m_file), in(u"trace-149.sor"));
}

// A toolbar's buttons are not windows, so the button's rectangle is asked for by its command and
// the touch goes to the toolbar.
std::function<void(HWND)> touchViewButton(int command)
{
    return [command](HWND dialog) {
        HWND toolbar = GetDlgItem(dialog, kViewToolbarId);
        RECT button{};
        ASSERT_TRUE(SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&button)));
        tap(toolbar, POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    };
}

// Returns its argument as it is; it only marks a step that looks and does not act.
std::function<void(HWND)> check(std::function<void(HWND)> expectations)
{
    return expectations;
}

int iconHeight(HWND dialog)
{
    RECT icon{};
    // Selects the icon's part of the item, as LVIR_LABEL does for the label.
    icon.left = LVIR_ICON;
    SendMessageW(fileList(dialog), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon));
    return icon.bottom - icon.top;
}

TEST_F(FileDialogs, TheViewButtonsShowLargeIconsAndTheListAgain)
{
    // Filled in by the steps through references and compared once the dialog has closed.
    DWORD iconView = 0, listView = 0;
    int largeHeight = 0, smallHeight = 0;
    // LVS_TYPEMASK keeps only the bits of the style that say which view is on.
    const auto view = [](HWND dialog) { return static_cast<DWORD>(GetWindowLongPtrW(fileList(dialog), GWL_STYLE)) & LVS_TYPEMASK; };
    m_session.steps = {touchViewButton(kViewLargeIcons), check([&](HWND dialog) {
                           iconView = view(dialog);
                           largeHeight = iconHeight(dialog);
                       }),
                       touchViewButton(kViewList), check([&](HWND dialog) {
                           listView = view(dialog);
                           smallHeight = iconHeight(dialog);
                       }),
                       touchRow(u"beta.txt"), touchButton(IDOK)};
    ASSERT_TRUE(open());
    EXPECT_EQ(iconView, LVS_ICON);
    EXPECT_GE(largeHeight, 32) << "large icons are 32 pixels";
    EXPECT_EQ(listView, LVS_LIST);
    EXPECT_LT(smallHeight, 32);
    EXPECT_EQ(std::u16string(m_file), in(u"beta.txt")) << "a row is picked in the list again";
}

struct DeleteCase {
    const char* why;
    // What the box that asks before deleting gets.
    int answer;
    // The file is gone before the key is pressed: its deletion fails and is reported.
    bool goneBefore;
    // Whether a second box must follow the question to say that the deletion failed.
    bool reported;
};

TEST_F(FileDialogs, TheDeleteKeyAsksThenDeletesTheSelectedFilesAndShowsWhatIsLeft)
{
    const DeleteCase cases[] = {
        {"Yes deletes the file", IDYES, false, false},
        {"No deletes nothing", IDNO, false, false},
        {"a file that cannot be deleted is reported", IDYES, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An earlier case may have deleted the file, so it is written anew for each one.
        std::ofstream(m_folder / "beta.txt") << "x";
        // Assigned in place: g_session keeps pointing to this same object, now with no steps run
        // and nothing recorded.
        m_session = Session{};
        g_boxes.clear();
        g_boxAnswer = c.answer;
        // Filled in while the dialog is open, since the list cannot be read after it closes.
        std::vector<std::u16string> shown;
        m_session.steps = {touchRow(u"beta.txt"), check([&](HWND) {
                               if (c.goneBefore)
                                   fs::remove(m_folder / "beta.txt");
                           }),
                           // The deletion follows the key from the queue, before the next step.
                           pressed(VK_DELETE), check([](HWND) {}), check([&](HWND dialog) { shown = listed(dialog); }),
                           touchButton(IDCANCEL)};
        EXPECT_FALSE(open());
        // True also for the file that was already gone: after a Yes the row must leave the list
        // either way.
        const bool deleted = c.answer == IDYES;
        // Left in place only after a No: Yes deletes it, and in the last case the step had already
        // removed it.
        EXPECT_EQ(fs::exists(m_folder / "beta.txt"), !deleted && !c.goneBefore);
        EXPECT_EQ(std::find(shown.begin(), shown.end(), u"beta.txt") != shown.end(), !deleted)
            << "the list shows what is left";
        // The question alone, or the question and then the report.
        ASSERT_EQ(g_boxes.size(), c.reported ? 2u : 1u);
        EXPECT_NE(g_boxes.front().find(u"beta.txt"), std::u16string::npos) << "the question names the file";
        if (c.reported) {
            EXPECT_NE(g_boxes.back().find(u"beta.txt"), std::u16string::npos);
        }
        EXPECT_TRUE(fs::exists(m_folder / "alpha.txt")) << "only the selected file is touched";
    }
}

TEST_F(FileDialogs, DeleteLeavesSelectedFolders)
{
    // With Yes ready as the answer, a question raised by mistake would lead to a deletion, and the
    // checks would show it.
    g_boxAnswer = IDYES;
    m_session.steps = {touchRow(u"sub"), pressed(VK_DELETE), touchButton(IDCANCEL)};
    EXPECT_FALSE(open());
    EXPECT_TRUE(fs::is_directory(m_folder / "sub"));
    EXPECT_TRUE(g_boxes.empty()) << "nothing to delete, nothing asked";
}

// Uses no fixture: the arguments are refused before a dialog is made, so neither the hook nor a
// session is needed.
TEST(FileDialogArguments, AWrongSizeOrNoBufferIsRefusedWithoutADialog)
{
    OPENFILENAMEW ofn;
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    OPENFILENAMEW noBuffer;
    // The size is left as constructed, and the different error code shows that here the absent
    // buffer is what gets refused.
    EXPECT_FALSE(GetSaveFileNameW(&noBuffer));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_INVALIDFILENAME);
    EXPECT_FALSE(GetOpenFileNameW(nullptr));
    // A null structure gives the same error as one of the wrong size.
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

} // namespace
