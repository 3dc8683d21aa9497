// The template mode's two questions as a user answers them: the comment of an event added to the
// reference, typed on the on-screen keyboard or the keys, and the open document to take as the
// reference, tapped in its list; and what the template analysis does with each answer.

#include "DialogTestSupport.h"
#include "ModalScript.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CDialogEnterComment.h"
#include "app/Duve/dialogs/CDialogWave.h"
#include "app/Duve/dialogs/CTemplateAnalyse.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/com/Bstr.h"
#include "platform/uitesting/RealInput.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace dialogs_test;
namespace fs = std::filesystem;

// The text is captured by value, so the step can run long after this call has returned. It ignores
// the window it is given: the keys go to whatever holds the focus, so an earlier step or the
// dialog itself must have put the focus in the right control.
Step typeKeys(std::u16string text)
{
    return [text](HWND) { duve::testing::typeText(text); };
}

Step keyStep(int key)
{
    return [key](HWND) { duve::testing::pressKey(key); };
}

TEST(CommentDialog, TheCommentIsWhatOkTook)
{
    // Only the first case's keyboard steps write here, through the pointer handed to
    // typeOnKeyboard, so the string has to outlive every step.
    std::string title;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        INT_PTR result;
        const char* comment;
    };
    std::vector<Case> cases;
    cases.push_back({"typed on the on-screen keyboard", typeOnKeyboard(IDC_COMMENT_EDIT, "splice", &title), IDOK,
        "splice"});
    // The keyboard steps only fill the edit. The comment dialog is still open after them and needs
    // its own OK.
    cases.back().steps.push_back(tapControl(IDOK));
    // The edit has the focus from the start.
    cases.push_back({"typed on the keys", {typeKeys(u"Box 4"), tapControl(IDOK)}, IDOK, "Box 4"});
    // Escape must discard what was typed: GetComment returns an empty string, not "Box 4".
    cases.push_back({"typed, then Escape", {typeKeys(u"Box 4"), keyStep(VK_ESCAPE)}, IDCANCEL, ""});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogEnterComment dialog(nullptr);
        EXPECT_EQ(runModal(dialog, c.steps), c.result);
        EXPECT_EQ(dialog.GetComment().str(), c.comment);
    }
    EXPECT_EQ(title, "New Event Comments") << "the keyboard is titled as the dialog";
}

// Reads the lines as the list box holds them, after any shortening by the dialog. A failed
// LB_GETCOUNT gives -1, so the loop is skipped and the result is empty.
std::vector<std::string> listLines(HWND list)
{
    std::vector<std::string> lines;
    const auto count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT is not told the size of the buffer, so a line must stay below 256 UTF-16
        // units including its terminator. The longest line used here is about 100 characters.
        char16_t text[256] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(utf16ToUtf8(text));
    }
    return lines;
}

// Rows count from zero, so tapRow(2) taps the third line. The rectangle is asked for when the step
// runs, because the list does not exist while the script is being built. The rectangle is in the
// list's client coordinates, as is the point tapped at its centre, and the row must be scrolled
// into view.
Step tapRow(int row)
{
    return [row](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_TEMPLATE_TRACE_LIST);
        RECT item{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        duve::testing::tap(list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    };
}

const char* const kLongLine = "/media/usb/measurements/2026/december/route-7-central-office-to-street-cabinet.trc "
                              "(1310 nm/1550 nm)";

// Cancelling reports selection 0 even after the third row was tapped, the same value as choosing
// the first line. A caller therefore has to look at the modal result before it uses the selection.
TEST(TemplateTraceChoice, TheTappedLineIsChosen)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        INT_PTR result;
        int selection;
    };
    const Case cases[] = {
        {"the first, chosen from the start", {tapControl(IDOK)}, IDOK, 0},
        {"the third, tapped", {tapRow(2), tapControl(IDOK)}, IDOK, 2},
        {"the second, by the arrow key", {keyStep(VK_DOWN), tapControl(IDOK)}, IDOK, 1},
        {"cancelled", {tapRow(2), tapControl(IDCANCEL)}, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own dialog, so neither lines nor selection carry over from the case
        // before.
        CDialogWave dialog(nullptr);
        // The lines are added before the dialog has a window, so the dialog has to hold them until
        // its list is created.
        for (const char* line : {"a.trc (1310 nm)", "Unnamed (1550 nm)", kLongLine})
            dialog.AddItem(line);
        EXPECT_EQ(runModal(dialog, c.steps), c.result);
        EXPECT_EQ(dialog.GetSelection(), c.selection);
    }
}

TEST(TemplateTraceChoice, ALineTooLongKeepsItsWavelengths)
{
    CDialogWave dialog(nullptr);
    dialog.AddItem("a.trc (1310 nm)");
    dialog.AddItem(kLongLine);
    // The lines and the height are copied out by a step because the list window is gone once
    // runModal returns.
    std::vector<std::string> lines;
    int height = 0;
    runModal(dialog, {[&](HWND shown) {
        HWND list = ::GetDlgItem(shown, IDC_TEMPLATE_TRACE_LIST);
        lines = listLines(list);
        height = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 1, 0));
    }, tapControl(IDOK)});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a.trc (1310 nm)");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the line begins with the dots.
    EXPECT_EQ(lines[1].rfind("...", 0), 0u) << lines[1];
    // This check is needed beside the next one: dots put in front of the whole line would still
    // end like the original, but would make it three characters longer.
    EXPECT_LT(lines[1].size(), std::string(kLongLine).size());
    EXPECT_TRUE(std::string(kLongLine).ends_with(lines[1].substr(3))) << lines[1];
    EXPECT_EQ(height, CDialogWave::kItemHeight);
}

// The template analysis with the program's own dialogs: nothing replaced but the messages.
class TemplateQuestions : public ::testing::Test {
protected:
    // Runs once, before the first fixture is built, so the measurement objects can be created by
    // each test.
    static void SetUpTestSuite() { registerServers(); }
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("template-questions");
        m_template.SetMessage([](const CString&, const CString&) { });
        // The reference is saved to this path when an event is added to it. It lies in the scratch
        // folder, so TearDown removes it with the rest.
        m_template.m_strReferencePath = CString((m_folder / "reference.trc").string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A measured document of our own module, as template mode takes it.
    ComPtr<ITraceStore> opened(std::initializer_list<double> wavelengths, const char* name)
    {
        auto document = measuredDocument(wavelengths);
        for (const auto& trace : traces(document.get())) {
            ComPtr<IModuleInformation> module;
            trace->get_ModuleInformation(module.put());
            module->put_ModelName(Bstr(u"FTB-7000"));
            query<IAcquisitionSettings>(trace.get())->put_Duration(10);
        }
        // An empty name is accepted; the choice list then shows the document as "Unnamed".
        m_data.AddDocument(document.get(), name);
        return document;
    }
    // Takes the traces of the first fibre only, in collection order, so index 0 is the first
    // wavelength given to opened().
    static std::vector<ComPtr<ITrace>> traces(ITraceStore* document)
    {
        ComPtr<IFiberCollection> fibers;
        ComPtr<IFiber> fiber;
        ComPtr<ITraceCollection> collection;
        document->get_Fibers(fibers.put());
        fibers->get_Item(0, fiber.put());
        fiber->get_Traces(collection.put());
        LONG count = 0;
        collection->get_Count(&count);
        // The vector gets its full size first, so that each get_Item can write straight into its
        // own slot.
        std::vector<ComPtr<ITrace>> result(static_cast<std::size_t>(count));
        for (LONG i = 0; i < count; ++i)
            collection->get_Item(i, result[static_cast<std::size_t>(i)].put());
        return result;
    }
    // The table's physical events (null for the fibre sections between them).
    static std::vector<ComPtr<IPhysicalEvent>> events(ITrace* trace)
    {
        ComPtr<IEventCollection> table;
        trace->get_EventTable(table.put());
        LONG count = 0;
        table->get_Count(&count);
        std::vector<ComPtr<IPhysicalEvent>> result;
        for (LONG i = 0; i < count; ++i) {
            ComPtr<IEvent> event;
            table->get_Item(i, event.put());
            // The query gives null for a fibre section, and the null is kept on purpose: positions
            // in the result then equal positions in the event table, which firstSplice relies on.
            result.push_back(query<IPhysicalEvent>(event.get()));
        }
        return result;
    }
    // The index of the first event after the launch.
    static LONG firstSplice(ITrace* trace)
    {
        const auto all = events(trace);
        // Index 0 is the launch and is passed over. With launch, section, splice in the table the
        // result is 2, an index that DeleteEvent and AddEventToReference can take directly.
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (all[i])
                return static_cast<LONG>(i);
        }
        return -1;
    }
    // Gives one entry for each physical event whose comment can be read, empty comments included.
    // The number of entries thus grows by one when an event is added, whether or not it has a
    // comment.
    static std::vector<std::string> comments(ITrace* trace)
    {
        std::vector<std::string> result;
        for (const auto& event : events(trace)) {
            Bstr comment;
            if (event && SUCCEEDED(event->get_Comment(comment.put())))
                result.push_back(comment.utf8());
        }
        return result;
    }

    fs::path m_folder;
    // Declared before m_template, which keeps to the pointer it is given here: members are
    // destroyed in reverse order, so the store outlives the analysis.
    CTraceStoreManager m_data;
    // The predicate takes metres while opened() takes nanometres: 1310 arrives as 1310e-9. Both
    // limits are exclusive, so 1310 and 1550 pass and 1625 would not.
    CTemplateAnalyse m_template{&m_data,
        {{10e-9, 20e-6}, [](double wavelength) { return wavelength > 1300e-9 && wavelength < 1560e-9; }}};
};

TEST_F(TemplateQuestions, TheReferenceIsTheDocumentTappedInTheList)
{
    opened({1310, 1550}, "reference.trc");
    opened({1550}, "");
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int chosen;
    };
    std::vector<std::string> shown;
    const Case cases[] = {
        {"the second tapped", {[&shown](HWND dialog) { shown = listLines(::GetDlgItem(dialog, IDC_TEMPLATE_TRACE_LIST)); },
            tapRow(1), tapControl(IDOK)}, 1},
        {"cancelled", {tapRow(1), tapControl(IDCANCEL)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value that is neither a row nor the -1 of a cancelled choice, so a call that
        // never delivered a result would show.
        int chosen = -2;
        // ChooseWavelength creates its dialog itself, so the script is run around the call instead
        // of around a dialog object.
        runOpened([&] { chosen = m_template.ChooseWavelength(); }, c.steps);
        EXPECT_EQ(chosen, c.chosen);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"reference.trc (1310 nm/1550 nm)", "Unnamed (1550 nm)"}));
}

// An event without a comment added to the reference asks for one; the reference's copy has it.
TEST_F(TemplateQuestions, AnEventAddedToTheReferenceTakesTheTypedComment)
{
    auto reference = opened({1310}, "reference.trc");
    const auto referenceTrace = traces(reference.get())[0];
    auto management = object_calls::Create<IEventManagement>(CLSID_EventManagement);
    management->put_Trace(referenceTrace.get());
    // Both documents come from the same kind of measurement. Removing a splice here, before the
    // reference is loaded, gives the current trace an event that the reference lacks.
    ASSERT_EQ(management->DeleteEvent(firstSplice(referenceTrace.get())), S_OK);
    ASSERT_EQ(m_template.LoadReference(reference.get(), TraceStoreFormat), 0);
    auto current = opened({1310}, "current.trc");
    const auto trace = traces(current.get())[0];
    // Counted after the deletion, so the added event must bring exactly one entry more.
    const auto before = comments(referenceTrace.get());
    std::string title;
    auto steps = typeOnKeyboard(IDC_COMMENT_EDIT, "splice", &title);
    steps.push_back(tapControl(IDOK));
    // The index refers to the current trace's table, not to the reference's, whose splice has been
    // deleted.
    runOpened([&] { m_template.AddEventToReference(firstSplice(trace.get()), trace.get()); }, steps);
    auto after = comments(referenceTrace.get());
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "splice"), 1);
    EXPECT_TRUE(fs::exists(m_folder / "reference.trc")) << "the reference is saved with it";
}

} // namespace
