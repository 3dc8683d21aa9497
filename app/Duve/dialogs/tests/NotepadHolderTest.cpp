// The notepad as a view of a trace: lines filled from the fibre and the trace, changed lines written
// back and unchanged ones not, the comment and the job information kept even on a trace without them.

#include "DialogTestSupport.h"
#include "ModalScript.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/dialogs/CDataNotepadHolder.h"
#include "app/Duve/setup/CDialogNotepadDuve.h"
#include "app/Duve/setup/NotepadResource.h"
#include "platform/uitesting/RealInput.h"
#include "ruro/Ruro/CMultlangMessageBox.h"
#include "platform/com/Bstr.h"

#include "platform/server/ComApi.h"

#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace dialogs_test;

// The getter is passed as a member pointer, so one helper reads any text of the job information.
// The object must not be null and must have that interface, since the result of the query is
// called without a check.
std::string textOf(IUnknown* object, HRESULT (IJobInformation::*get)(BSTR*))
{
    Bstr value;
    (query<IJobInformation>(object).get()->*get)(value.put());
    return value.utf8();
}

// Every test starts with one fibre holding one 1550 nm trace, with a comment, a location A and a
// module name but no job information. Tests that need a job call giveJob().
class NotepadHolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerServers(); }
    NotepadHolder()
    {
        ComPtr<IFiber> fiber;
        // The creation sits in a function of its own because ASSERT_EQ returns without a value,
        // which a constructor does not allow.
        makeFiber(fiber);
        m_fiber.SetFiber(fiber.get());
        m_trace = m_fiber.AddTrace(measuredTrace(1550).get(), true);
        ITrace* trace = m_trace->GetTrace();
        trace->put_Comment(Bstr(u"splice box 4"));
        fiber->put_LocationA(Bstr(u"Central office"));
        ComPtr<IModuleInformation> module;
        trace->get_ModuleInformation(module.put());
        module->put_ModelName(Bstr(u"FTB-7000"));
    }
    static void makeFiber(ComPtr<IFiber>& fiber)
    {
        ASSERT_EQ(createInstance(CLSID_Fiber, fiber), S_OK);
    }
    void giveJob()
    {
        ComPtr<IJobInformation> job;
        ASSERT_EQ(createInstance(CLSID_JobInformation, job), S_OK);
        job->put_CustomerName(Bstr(u"Telco"));
        m_trace->GetTrace()->put_JobInformation(job.get());
    }
    // Null while the trace has no job information, which several tests check to see that none was
    // created on the way.
    ComPtr<IJobInformation> job()
    {
        ComPtr<IJobInformation> result;
        m_trace->GetTrace()->get_JobInformation(result.put());
        return result;
    }

    CFiberInfo m_fiber;
    // Comes from AddTrace and is used beside `m_fiber`; the fixture does not delete it.
    CTraceInfo* m_trace = nullptr;
};

// The notepad is addressed by line number: 0 is location A, 4 the file path, 13 the customer, 17
// the module's model and 29 the comment. These come from three different objects, so a shifted
// number shows up as the wrong text.
TEST_F(NotepadHolder, LinesComeFromTheFibreTheJobAndTheTrace)
{
    giveJob();
    auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "C:\\meas\\link.trc");
    const CDataNotepadDuve& notepad = *holder->GetNotepad();
    EXPECT_EQ(notepad[0], "Central office");
    EXPECT_EQ(notepad[4], "C:\\meas\\link.trc");
    EXPECT_EQ(notepad[13], "Telco");
    EXPECT_EQ(notepad[17], "FTB-7000");
    EXPECT_EQ(notepad[29], "splice box 4");
    // Reset writes changed lines back and lets go of the notepad, so a pointer taken from
    // GetNotepad must not be used after it.
    holder->Reset();
    EXPECT_EQ(holder->GetNotepad(), nullptr);
}

TEST_F(NotepadHolder, TheCommentLineIsThereWithoutJobInformation)
{
    auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "", "AUTO001");
    EXPECT_EQ((*holder->GetNotepad())[29], "splice box 4");
    EXPECT_EQ((*holder->GetNotepad())[4], "AUTO001");
    (*holder->GetNotepad())[29] = "splice box 5";
    holder->Reset();
    Bstr comment;
    m_trace->GetTrace()->get_Comment(comment.put());
    EXPECT_EQ(comment.utf8(), "splice box 5");
    // The comment belongs to the trace itself, so changing it must not create job information as a
    // side effect.
    EXPECT_EQ(job(), nullptr);
}

TEST_F(NotepadHolder, AJobLineTypedForATraceWithoutJobGivesItOne)
{
    auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "x.trc");
    (*holder->GetNotepad())[13] = "New customer";
    holder->Reset();
    ASSERT_NE(job(), nullptr);
    EXPECT_EQ(textOf(job().get(), &IJobInformation::get_CustomerName), "New customer");
}

TEST_F(NotepadHolder, OnlyEditableChangedLinesAreWrittenBack)
{
    giveJob();
    // Both flags are cleared after the job is attached, so a change reported below can only come
    // from the holder.
    markSaved(m_trace->GetTrace());
    markSaved(m_fiber.GetFiber());
    {
        // This holder ends with the block, before a second one is made on the same trace.
        auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "x.trc");
        // Lines shown but never written: path, module, template sentence.
        for (const int line : {4, 17, 19, 62})
            (*holder->GetNotepad())[line] = "edited";
        holder->Reset();
    }
    // Stronger than comparing texts: writing back even an identical value could set the flag.
    EXPECT_FALSE(isDirty(m_trace->GetTrace()));
    EXPECT_FALSE(isDirty(m_fiber.GetFiber()));
    ComPtr<IModuleInformation> module;
    m_trace->GetTrace()->get_ModuleInformation(module.put());
    Bstr model;
    module->get_ModelName(model.put());
    EXPECT_EQ(model.utf8(), "FTB-7000");

    // The second round edits one line of the fibre and one of the job. Customer, on a line not
    // touched, has to keep "Telco" although its neighbour in the same object is written.
    auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "x.trc");
    (*holder->GetNotepad())[1] = "Street cabinet";
    (*holder->GetNotepad())[15] = "Ann";
    holder->Reset();
    Bstr locationB;
    m_fiber.GetFiber()->get_LocationB(locationB.put());
    EXPECT_EQ(locationB.utf8(), "Street cabinet");
    EXPECT_EQ(textOf(job().get(), &IJobInformation::get_UserNameA), "Ann");
    EXPECT_EQ(textOf(job().get(), &IJobInformation::get_CustomerName), "Telco");
}

TEST_F(NotepadHolder, TheTemplateSentenceSaysHowTheTraceWasUsed)
{
    struct Case {
        const char* name;
        const char16_t* comment;
        const char16_t* reference;
        bool used, removed, success;
        const char* line;
    };
    const Case cases[] = {
        {"a template comment", u"kept as is", u"ref.trc", true, true, true, "kept as is"},
        {"the reference", u"", u"", true, false, false, "This trace was used as a reference in Template mode."},
        {"a success keeping events", u"", u"ref.trc", false, false, true,
            "This trace was used in Template Mode (selected option: Keep All Events) using ref.trc as a reference file."},
        {"a failure with reference events only", u"", u"ref.trc", false, true, false,
            "This trace was used in Template Mode (selected option: Analyze Reference Events Only)  using ref.trc as a "
            "reference file but events do not match."},
        {"never in template mode", u"", u"", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same trace serves all cases, so all five values are set each time and nothing
        // carries over from the case before.
        auto info = query<ITemplateInformation>(m_trace->GetTrace());
        info->put_TemplateComment(Bstr(c.comment));
        info->put_ReferenceFileName(Bstr(c.reference));
        info->put_UsedAsReference(c.used ? VARIANT_TRUE : VARIANT_FALSE);
        info->put_RemovedUnmatchedEvents(c.removed ? VARIANT_TRUE : VARIANT_FALSE);
        info->put_TemplateSuccess(c.success ? VARIANT_TRUE : VARIANT_FALSE);
        // The sentence is composed when the holder is created, so a new one is needed after the
        // values have changed.
        auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "x.trc");
        EXPECT_EQ((*holder->GetNotepad())[62], c.line);
    }
}

// The measurement's date, not today's, in the zone's local time with its offset.
TEST_F(NotepadHolder, TheDateLinesAreTheMeasurementsInLocalTime)
{
    const char* old = std::getenv("TZ");
    // Copied because the text returned by getenv may change or vanish once setenv is called.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "<+0545>-5:45", 1);
    ::tzset();
    // The fields are year, month, day of week, day, hour and minute: Monday 14 December 2026,
    // 03:00. It is taken as UTC, and the zone adds 5:45, giving 08:45. In a TZ value the minus
    // sign means east of Greenwich.
    SYSTEMTIME measured{2026, 12, 1, 14, 3, 0, 0, 0};
    DATE date = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&measured, &date));
    m_trace->GetTrace()->put_Date(date);
    auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "x.trc");
    // The lines are copied and the old zone is put back before anything is compared, so a failed
    // expectation does not leave later tests in this zone.
    const std::string day = (*holder->GetNotepad())[10].str();
    const std::string time = (*holder->GetNotepad())[11].str();
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(day, "2026-12-14");
    EXPECT_EQ(time, "08:45:00 GMT+5:45");
}

// The notepad of the trace edited in its dialog as a user does, and the holder reset: the trace
// and its fibre hold what the dialog showed at OK, and nothing changes when nothing was edited.
TEST_F(NotepadHolder, WhatTheDialogShowsAtOkGoesBackIntoTheTrace)
{
    // The button that confirms the question the Clear button brings up.
    constexpr int kYes = CMultlangMessageBox::kFirstButtonId;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        INT_PTR result;
        const char* comment;
        const char* locationA;
        const char* customer; // null: the trace still has no job information
        bool changed;
    };
    // The cases are built before any dialog exists, so their steps hold a reference to this
    // pointer. It has to be set to the current dialog before each run.
    CDialogNotepadDuve* open = nullptr;
    const auto tapTab = [&open](int index) -> Step {
        return [&open, index](HWND) {
            CXCustomTab& tabs = open->GetSheet().GetTabCtrl();
            CRect item;
            // Tabs are counted from 0. The rectangle is in the tab control's own coordinates, as
            // the tap on that control expects.
            tabs.GetItemRect(index, &item);
            duve::testing::tap(tabs.GetSafeHwnd(), item.CenterPoint());
        };
    };
    // Flattens single steps and the lists made by the typing helpers into one script, keeping
    // their order.
    const auto join = [](std::vector<std::vector<Step>> parts) {
        std::vector<Step> steps;
        for (auto& part : parts)
            steps.insert(steps.end(), part.begin(), part.end());
        return steps;
    };
    // The customer is on page 1 and the comment on page 2, while location A is on the page shown
    // first. The newline typed in the comment is stored as "\r\n". After clearing, no job
    // information is expected, because empty job lines do not create any.
    const Case cases[] = {
        {"OK without an edit", {tapControl(IDOK)}, IDOK, "splice box 4", "Central office", nullptr, false},
        {"a customer typed on the job page", join({{tapTab(1)}, typeOnKeyboard(IDC_NOTEPAD_CUSTOMER, "acme"),
            {tapControl(IDOK)}}), IDOK, "splice box 4", "Central office", "acme", true},
        {"the fields cleared and a comment typed", join({{tapControl(IDC_NOTEPAD_CLEAR), tapControl(kYes), tapTab(2)},
            typeOnKeyboard(IDC_NOTEPAD_COMMENT, "splice\nbox five"), {tapControl(IDOK)}}), IDOK, "splice\r\nbox five",
            "", nullptr, true},
        {"typed, then Cancel", join({typeOnKeyboard(IDC_NOTEPAD_LOCATION_A, "hall"), {tapControl(IDCANCEL)}}),
            IDCANCEL, "splice box 4", "Central office", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITrace* trace = m_trace->GetTrace();
        // The cases share one trace and fibre, so what the previous one wrote is undone here. The
        // flags are cleared last, as these assignments are changes themselves.
        trace->put_Comment(Bstr(u"splice box 4"));
        trace->put_JobInformation(nullptr);
        m_fiber.GetFiber()->put_LocationA(Bstr(u"Central office"));
        markSaved(trace);
        markSaved(m_fiber.GetFiber());
        auto holder = CDataNotepadHolder::Create(&m_fiber, m_trace, "x.trc");
        // Masking out kReadOnly makes the pages editable, which the typing steps depend on.
        CDialogNotepadDuve dialog(nullptr, 0x1CB97FC7 & ~CNotepadPageDuve::kReadOnly, nullptr, TRUE);
        // The dialog gets the holder's own notepad, so the holder must not be reset until the
        // dialog has finished with it.
        dialog.SetData(holder->GetNotepad(), "DUVE.NPD");
        open = &dialog;
        EXPECT_EQ(runModal(dialog, c.steps), c.result);
        // Runs after Cancel too: the holder then finds its lines as they were filled and writes
        // nothing, which the `changed` check below confirms.
        holder->Reset();
        Bstr comment, locationA;
        trace->get_Comment(comment.put());
        m_fiber.GetFiber()->get_LocationA(locationA.put());
        EXPECT_EQ(comment.utf8(), c.comment);
        EXPECT_EQ(locationA.utf8(), c.locationA);
        // A null customer stands for a trace without job information, which is different from one
        // whose customer is empty.
        if (c.customer) {
            ASSERT_NE(job(), nullptr);
            EXPECT_EQ(textOf(job().get(), &IJobInformation::get_CustomerName), c.customer);
        } else {
            EXPECT_EQ(job(), nullptr);
        }
        // Either object may carry the change: the customer goes to the trace, the location to the
        // fibre.
        EXPECT_EQ(isDirty(trace) || isDirty(m_fiber.GetFiber()), c.changed);
    }
}

} // namespace
