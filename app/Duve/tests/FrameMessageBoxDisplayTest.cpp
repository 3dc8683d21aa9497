// The program's boxes on a real display, as the user meets them: a question asked through the
// framework, and each question of the file side (revert, save, save with Yes to all, overwrite),
// comes up as the program's multilingual box over the frame, its buttons worded from the language
// library of the language the user chose and written in the frame's font; the button tapped from
// outside (xdotool) is the answer, and the flow does what that answer asks.

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/files/SaveFileList.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "app/Duve/tests/ShownBox.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/resources/ModuleTable.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/TapInFront.h"
#include "ruro/Ruro/RuroLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace display = duve::testing::display;
namespace fs = std::filesystem;

// Real modal boxes are answered by taps while the code that asked is still waiting. For both
// suites showFrame stores the language and creates the application and frame, tapping() turns each
// expected Box into a reader that records the box and picks its button, and expectSeen compares
// the records once the flow has returned. The taps must be set up before the question is asked,
// because the asking call blocks until it is answered. Files adds the documents, folder and save
// browser that the file flows need.
constexpr const char* kUserKey = "SOFTWARE\\Rera\\Qvt";
// Language identifiers in hexadecimal, as the "Language" value holds them: 40C is 1036 and 409 is
// 1033.
constexpr const char* kFrench = "40C";
constexpr const char* kEnglish = "409";

// One box as it should come up, and the button tapped in it (from the first).
struct Box {
    // Only the start of the text is compared, so a case can leave out the rest of a long message.
    // The tapped index counts from 0 in the order of the words: with {"Oui", "Non"}, 1 taps "Non".
    const char* textStart;
    std::vector<std::string> words;
    int tapped;
};

// Duve's frame shown on the display in the language the user chose ("Language", hexadecimal),
// the framework's application Duve's own.
class FrameOnDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Files::save creates its transcoder through createInstance, which needs the server
        // registered first.
        duve::testing::registerBuiltServers(
            {"HiveFile", "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    }
    void SetUp() override
    {
        // The questions are the real boxes, answered by the taps.
        SetMessageBoxHook(nullptr);
    }
    void TearDown() override
    {
        // The frame is null when a test failed before making one. The application lets go of its
        // main window before that window is destroyed, and the frame goes before the application.
        if (m_frame) {
            m_app->m_pMainWnd = nullptr;
            m_frame->DestroyWindow();
        }
        m_app.reset();
        // The module drops its language resources before the library that holds them is freed; in
        // the other order it would still refer to a freed library.
        ModuleTable::instance().setLibraryResources(ruroModule(), nullptr);
        ruroFreeLanguageLibrary();
        // The registry value outlives the fixture, so a French case sets it back to English for
        // the tests that follow.
        registry::writeString(HKEY_CURRENT_USER, kUserKey, "Language", kEnglish);
    }

    void showFrame(const char* language)
    {
        registry::writeString(HKEY_CURRENT_USER, kUserKey, "Language", language);
        // The library starts from English whatever an earlier test left, so French words in a box
        // come from the "Language" value written above, which must be there before the application
        // and frame are created.
        ruro_SetLanguage(kEnglishLcid);
        m_app = std::make_unique<CMainApp>();
        ProgramCommandLine() = "SLOT:1 NOSHELL";
        m_frame = new CMainWinEnhancedToolBar;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        // AfxMessageBox takes no owner window, so the application's main window is what ties its
        // box to this frame.
        m_app->m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
        // Taps land on the screen, so the test stops here if the frame does not show.
        ASSERT_TRUE(display::shown(m_frame->m_hWnd));
    }

    // Each box read when it is up and tapped; what it showed, in order.
    std::vector<ShownBox> m_seen;
    display::TapInFront::Reader tapping(const Box& box)
    {
        // The index is copied into the reader, which therefore does not depend on the Box staying
        // alive. The box is recorded before a button is chosen, so expectSeen can report its words
        // even when the wanted button is absent: index 2 in a box of two buttons returns 0 instead
        // of reading past the end.
        return [this, tapped = box.tapped](HWND window) {
            m_seen.push_back(ShownBox::Read(window));
            const auto& buttons = m_seen.back().buttons;
            return tapped < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(tapped)] : 0;
        };
    }
    void expectSeen(const std::vector<Box>& boxes)
    {
        // This has to be fatal: the loop indexes m_seen by the expected count, and a missing box
        // would send it past the end. An extra, unexpected box fails here too.
        ASSERT_EQ(m_seen.size(), boxes.size()) << "the boxes that came up";
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(boxes[i].textStart);
            EXPECT_TRUE(m_seen[i].multilingual) << "the program's own box";
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the text begins with textStart.
            EXPECT_EQ(m_seen[i].text.rfind(boxes[i].textStart, 0), 0u) << m_seen[i].text;
            EXPECT_EQ(m_seen[i].words, boxes[i].words);
            // Handles are compared, so a separate font that merely looks the same would fail.
            for (HFONT font : m_seen[i].fonts)
                EXPECT_EQ(font, m_frame->GetFrameFont()->GetSafeHandle()) << "the text and buttons in the frame's font";
        }
    }

    // Both are null until showFrame. The application is owned here; the frame is a plain pointer
    // that TearDown ends through DestroyWindow.
    std::unique_ptr<CMainApp> m_app;
    CMainWinEnhancedToolBar* m_frame = nullptr;
};

// The style decides which buttons the box has, and the answer is the identifier expected back. In
// "FrenchNo", MB_YESNO gives "Oui" and "Non", index 1 taps "Non", and the call must return IDNO.
struct BoxCase {
    const char* name;
    const char* language;
    UINT style;
    Box box;
    int answer;
};

// GoogleTest prints a parameter through this function when it reports a case; without it, the raw
// bytes of the struct would be shown.
void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrameMessageBoxOnDisplay : public FrameOnDisplay, public ::testing::WithParamInterface<BoxCase> { };

TEST_P(FrameMessageBoxOnDisplay, TheTappedButtonOfTheFramesBoxInTheChosenLanguageIsTheAnswer)
{
    const BoxCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(showFrame(c.language));
    int answer = 0;
    {
        // The taps live just for this block: they are in place before AfxMessageBox blocks, and
        // gone before expectSeen reads what they recorded.
        display::TapInFront taps(m_frame->m_hWnd, {tapping(c.box)});
        answer = AfxMessageBox("Save the trace?", c.style);
    }
    expectSeen({c.box});
    EXPECT_EQ(answer, c.answer);
}

// The message is passed in as English text and stays so in the French cases; the language changes
// just the button words.
INSTANTIATE_TEST_SUITE_P(Frame, FrameMessageBoxOnDisplay,
    ::testing::Values(BoxCase{"FrenchNo", kFrench, MB_YESNO | MB_ICONQUESTION, {"Save", {"Oui", "Non"}, 1}, IDNO},
        BoxCase{"FrenchYes", kFrench, MB_YESNO, {"Save", {"Oui", "Non"}, 0}, IDYES},
        BoxCase{"FrenchRetry", kFrench, MB_ABORTRETRYIGNORE, {"Save", {"Abandonner", "Réessayer", "Ignorer"}, 1}, IDRETRY},
        BoxCase{"EnglishCancel", kEnglish, MB_YESNOCANCEL, {"Save", {"Yes", "No", "Cancel"}, 2}, IDCANCEL},
        BoxCase{"EnglishOk", kEnglish, MB_OKCANCEL, {"Save", {"OK", "Cancel"}, 0}, IDOK}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// The file side's world: a folder, the documents, the storage and the cables the flows are given,
// and a save browser that chooses `chosen` (cancelled when none).
struct Files {
    // Each Files has its own scratch folder, removed by the destructor, so a case meets only the
    // files it wrote itself.
    fs::path folder = duve::testing::makeScratchFolder("file-questions");
    CTraceStoreManager data;
    CDataStorageDuve storage{CString()};
    CSerializableMultipleSetupCable cables;
    std::optional<std::string> chosen;
    bool browsed = false;

    Files()
    {
        cables.ResetToDefault();
        // The installed browser keeps a pointer to this object, so a Files must stay where it was
        // built until its destructor removes the browser. The choice is read when the browser is
        // called, which lets a case set `chosen` after construction. `browsed` is set even when
        // the browser is cancelled, so it tells whether the flow got that far.
        SetSaveBrowser([this](const SaveBrowserRequest&) -> std::optional<SaveBrowserChoice> {
            browsed = true;
            if (!chosen)
                return std::nullopt;
            return SaveBrowserChoice{path(*chosen), CString(*chosen), CString(folder.string() + "/"), TraceStoreFormat};
        });
    }
    ~Files()
    {
        // The browser goes first, since it points into this object.
        SetSaveBrowser({});
        fs::remove_all(folder);
    }

    CString path(const std::string& name) const { return CString((folder / name).string()); }
    std::string text(const std::string& name) const { return duve::testing::readWholeText(folder / name); }
    // A measured document of one trace (with a bidirectional pair when asked), written natively.
    void save(const std::string& name, bool bidirectional = false) const
    {
        ComPtr<ITraceTranscoder> converter;
        ASSERT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
        const auto document = bidirectional ? transcoder_test::buildBidirectionalDocument({{1550e-9}}, {1550e-9})
                                            : transcoder_test::buildDocument({{1550e-9}});
        // A fatal failure here leaves just this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(converter->SaveToFile(document.get(), Bstr::fromUtf8(std::string(path(name))), TraceStoreFormat, 1),
            S_OK);
    }
    // A modified document of that name, never saved.
    CTraceStoreInfo* modified(const std::string& name)
    {
        // The path is merely given to the document; no file is written there. The next line relies
        // on the added document becoming the current one.
        data.AddDocument(transcoder_test::buildDocument({{1550e-9}}).get(), path(name));
        return data.GetCurrentDataInfo();
    }
    // Each call adds a fresh unsaved document and offers to save it. True means that the caller
    // may go on, after No as well as after a completed save; false means that it must stop, after
    // Cancel or a refused overwrite.
    bool offer(BYTE* askAgain = nullptr, bool fourButtons = false)
    {
        return OfferToSaveDocument(modified("measured.trc"), storage, TraceStoreFormat, &cables, askAgain, fourButtons);
    }
};

constexpr const char* kTheUsersOwn = "the user's own";

// The boxes are listed in the order they should come up. `ask` is a plain function pointer, so the
// lambdas below capture nothing and reach everything through the Files they are given.
struct QuestionCase {
    const char* name;
    const char* language;
    std::vector<Box> boxes;
    // Readies the files, asks through the flow and checks what the answers did.
    void (*ask)(Files& files);
};

void PrintTo(const QuestionCase& c, std::ostream* out)
{
    *out << c.name;
}

// Opening a file that is open already asks to revert to it.
void revert(Files& files, bool reverted)
{
    ASSERT_NO_FATAL_FAILURE(files.save("a.trc"));
    // The first opening must ask nothing: a box here would use up the one reader and break the
    // count in expectSeen.
    ASSERT_TRUE(OpenOrRevertTraceFile(files.data, files.path("a.trc"), nullptr, true));
    ITraceStore* first = files.data.GetCurrentDataInfo()->GetDocument();
    // Both answers return true; what tells them apart is whether the document object was replaced.
    EXPECT_TRUE(OpenOrRevertTraceFile(files.data, files.path("a.trc"), nullptr, true));
    // Reverting replaces the entry and does not add a second one. The check is fatal because the
    // next line uses the current entry.
    ASSERT_EQ(files.data.GetDataInfoCount(), 1);
    EXPECT_EQ(files.data.GetCurrentDataInfo()->GetDocument() != first, reverted) << "the file read again";
}

// The save offer, the browser choosing a file that holds the user's own bytes.
void saveOver(Files& files, bool result)
{
    // The file must exist before the offer, or no overwrite question would follow. The temporary
    // stream closes at the end of this statement, so the bytes are on disk by then.
    std::ofstream(files.folder / "kept.trc") << kTheUsersOwn;
    files.chosen = "kept.trc";
    // Yes to saving is not enough for true: in "OverwriteNo" the first box gets "Oui", the second
    // "Non", and the offer returns false.
    EXPECT_EQ(files.offer(), result);
    if (result)
        EXPECT_NE(files.text("kept.trc"), kTheUsersOwn) << "replaced by the measured document";
    else
        EXPECT_EQ(files.text("kept.trc"), kTheUsersOwn) << "the old file intact";
}

// The words stand in button order, which is also the order the tapped index counts in.
const std::vector<std::string> kFrenchYesNo = {"Oui", "Non"};
const std::vector<std::string> kFrenchYesNoCancel = {"Oui", "Non", "Annuler"};
const std::vector<std::string> kEnglishYesNo = {"Yes", "No"};
const std::vector<std::string> kEnglishYesNoCancel = {"Yes", "No", "Cancel"};

class FileQuestionOnDisplay : public FrameOnDisplay, public ::testing::WithParamInterface<QuestionCase> { };

TEST_P(FileQuestionOnDisplay, TheTappedButtonOfTheProgramsBoxDecidesTheFlow)
{
    const QuestionCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(showFrame(c.language));
    std::vector<display::TapInFront::Reader> readers;
    // One reader for each expected box, in order: "OverwriteYes" gets one for the save question
    // and one for the overwrite question.
    for (const Box& box : c.boxes)
        readers.push_back(tapping(box));
    Files files;
    {
        display::TapInFront taps(m_frame->m_hWnd, readers);
        // A fatal failure inside `ask` ends just that function, so the boxes are still compared
        // below.
        c.ask(files);
    }
    expectSeen(c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Files, FileQuestionOnDisplay,
    ::testing::Values(
        QuestionCase{"RevertNo", kFrench, {{"Do you want to revert to the saved", kFrenchYesNo, 1}},
            [](Files& f) { revert(f, false); }},
        QuestionCase{"RevertYes", kEnglish, {{"Do you want to revert to the saved", kEnglishYesNo, 0}},
            [](Files& f) { revert(f, true); }},
        QuestionCase{"BidirectionalRefused", kFrench, {{"Unable to load bidirectional file", {"OK"}, 0}},
            [](Files& f) {
                ASSERT_NO_FATAL_FAILURE(f.save("pair.trc", true));
                // A refused file still returns true, so the refusal shows only in the box and in
                // the document count of 0.
                EXPECT_TRUE(OpenOrRevertTraceFile(f.data, f.path("pair.trc"), nullptr, true));
                EXPECT_EQ(f.data.GetDataInfoCount(), 0) << "nothing opened";
            }},
        QuestionCase{"SaveNo", kFrench, {{"Unsaved data. Would you like to save", kFrenchYesNoCancel, 1}},
            [](Files& f) {
                // A name is ready although the browser should stay closed: if No were taken for
                // Yes, the save would go through and the checks below would catch it.
                f.chosen = "saved.trc";
                EXPECT_TRUE(f.offer()) << "the caller goes on";
                EXPECT_FALSE(f.browsed);
                EXPECT_FALSE(fs::exists(f.folder / "saved.trc"));
            }},
        QuestionCase{"SaveCancel", kEnglish, {{"Unsaved data. Would you like to save", kEnglishYesNoCancel, 2}},
            [](Files& f) {
                f.chosen = "saved.trc";
                // The files end up as they do after No; only the returned value separates Cancel
                // from it.
                EXPECT_FALSE(f.offer()) << "the caller stops";
                EXPECT_FALSE(f.browsed);
                EXPECT_FALSE(fs::exists(f.folder / "saved.trc"));
            }},
        QuestionCase{"SaveYes", kFrench, {{"Unsaved data. Would you like to save", kFrenchYesNoCancel, 0}},
            [](Files& f) {
                f.chosen = "saved.trc";
                EXPECT_TRUE(f.offer());
                EXPECT_TRUE(fs::exists(f.folder / "saved.trc"));
                // The document now carries the path it was saved to, no longer the "measured.trc"
                // that offer gave it.
                EXPECT_EQ(std::string(f.data.GetCurrentDataInfo()->m_strPath), std::string(f.path("saved.trc")));
            }},
        QuestionCase{"SaveYesToAll", kEnglish,
            {{"Unsaved data. Would you like to save", {"Yes", "Yes to all", "No", "Cancel"}, 1}},
            [](Files& f) {
                f.chosen = "saved.trc";
                // Starts at 1 so that the 0 checked below can come only from the answer "Yes to
                // all".
                BYTE askAgain = 1;
                EXPECT_TRUE(f.offer(&askAgain, true));
                EXPECT_EQ(askAgain, 0) << "the next documents of the close are saved unasked";
                EXPECT_TRUE(fs::exists(f.folder / "saved.trc"));
            }},
        QuestionCase{"OverwriteNo", kFrench,
            {{"Unsaved data. Would you like to save", kFrenchYesNoCancel, 0},
                {"The file \"kept.trc\" already exists.  Do you want to overwrite it?", kFrenchYesNo, 1}},
            [](Files& f) { saveOver(f, false); }},
        QuestionCase{"OverwriteYes", kEnglish,
            {{"Unsaved data. Would you like to save", kEnglishYesNoCancel, 0},
                {"The file \"kept.trc\" already exists.  Do you want to overwrite it?", kEnglishYesNo, 0}},
            [](Files& f) { saveOver(f, true); }},
        QuestionCase{"SaveAsOverwriteCancel", kEnglish, {{"The file \"kept.trc\" already exists.", kEnglishYesNoCancel, 2}},
            [](Files& f) {
                std::ofstream(f.folder / "kept.trc") << kTheUsersOwn;
                // Asked directly, without the save offer. The box has a Cancel button here, where
                // the overwrite question inside the offer has just Yes and No; index 2 taps it,
                // and the file keeps its bytes.
                EXPECT_EQ(ConfirmOverwrite("kept.trc", f.path("kept.trc"), false), IDCANCEL);
                EXPECT_EQ(f.text("kept.trc"), kTheUsersOwn);
            }}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

} // namespace
