// A modal window that nothing in the test answers fails the test at once, naming its caption, and
// its loop ends, whatever runs the loop (a message box, a dialog box, a dialog class, a property
// sheet); one the test answers (a loop call, a message-box hook) runs as usual.

#include "PropSheetIds.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CPropertySheet.h"
#include "platform/uitesting/LoopCall.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A dialog captioned "Unexpected dialog" without items, in the plain in-memory layout.
struct alignas(4) CaptionedTemplate {
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD windowClass = 0;
    char16_t title[18] = u"Unexpected dialog";

    CaptionedTemplate()
    {
        dialog.style = WS_POPUP | WS_CAPTION;
        dialog.cx = 120;
        dialog.cy = 60;
    }
};

INT_PTR plainProcedure(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

struct UnexpectedCase {
    const char* name;
    const char* caption;
    // Runs the modal loop; what it returns once the loop has ended.
    std::function<INT_PTR()> open;
};

const CaptionedTemplate g_template;

class UnexpectedModal : public testing::TestWithParam<UnexpectedCase> {
protected:
    // No hook answers the boxes here.
    void SetUp() override { m_hook = SetMessageBoxHook(nullptr); }
    void TearDown() override { SetMessageBoxHook(m_hook); }

    MessageBoxHook m_hook = nullptr;
};

TEST_P(UnexpectedModal, FailsTheTestNamingItsCaptionAndEnds)
{
    const UnexpectedCase& c = GetParam();
    INT_PTR result = 0;
    EXPECT_NONFATAL_FAILURE(result = c.open(), "\"" + std::string(c.caption) + "\"");
    EXPECT_NE(result, IDOK) << "nobody answered";
    const std::u16string caption(c.caption, c.caption + std::char_traits<char>::length(c.caption));
    EXPECT_EQ(::FindWindowW(nullptr, caption.c_str()), nullptr) << "its window is gone";
}

INSTANTIATE_TEST_SUITE_P(Loops, UnexpectedModal,
    testing::Values(UnexpectedCase{"MessageBox", "Unexpected box",
                        [] {
                            return INT_PTR(::MessageBoxW(nullptr, u"Nobody answers", u"Unexpected box", MB_OKCANCEL));
                        }},
        UnexpectedCase{"DialogBox", "Unexpected dialog",
            [] { return ::DialogBoxIndirectParamW(nullptr, &g_template.dialog, nullptr, &plainProcedure, 0); }},
        UnexpectedCase{"DialogClass", "Unexpected dialog",
            [] {
                CDialog dialog;
                dialog.InitModalIndirect(&g_template.dialog);
                return dialog.DoModal();
            }},
        UnexpectedCase{"PropertySheet", "Unexpected sheet",
            [] {
                CPropertySheet sheet("Unexpected sheet");
                CPropertyPage page(IDD_PAGE_ACQUISITION);
                sheet.AddPage(&page);
                return sheet.DoModal();
            }}),
    [](const testing::TestParamInfo<UnexpectedCase>& info) { return std::string(info.param.name); });

int answerOk(HWND, std::u16string_view, std::u16string_view, UINT)
{
    return IDOK;
}

TEST(ExpectedModal, ABoxAHookAnswersRuns)
{
    const MessageBoxHook kept = SetMessageBoxHook(answerOk);
    EXPECT_EQ(::MessageBoxW(nullptr, u"Answered", u"Expected box", MB_OKCANCEL), IDOK);
    SetMessageBoxHook(kept);
}

TEST(ExpectedModal, ADialogALoopCallAnswersRuns)
{
    duve::testing::LoopCalls calls;
    calls.post([] { ::EndDialog(::FindWindowW(nullptr, u"Unexpected dialog"), IDOK); });
    EXPECT_EQ(::DialogBoxIndirectParamW(nullptr, &g_template.dialog, nullptr, &plainProcedure, 0), IDOK);
}

} // namespace
