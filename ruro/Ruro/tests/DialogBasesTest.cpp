// Dialog bases: registered children taken down and rebuilt as they were, the message echo, a
// resizable dialog placed over its reference window and its children scaled with it.

#include "ruro/Ruro/CResizeableDialog.h"
#include "ruro/Ruro/tests/FieldTestSupport.h"

#include "platform/com/Bstr.h"
#include "platform/framework/CEdit.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 6234; // the keypad's template: an edit and twenty buttons

// Gives the child's rectangle in the parent's client coordinates, so that it can be compared after
// the parent has moved. The null source window stands for the screen.
RECT rectIn(HWND child, HWND parent)
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(nullptr, parent, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Reads at most 63 characters, and gives an empty string if the call fails.
std::u16string classOf(HWND window)
{
    char16_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

class DialogBasesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.create()); }
    void TearDown() override { m_parent.DestroyWindow(); }

    ruro::testing::RecordingParent m_parent;
};

TEST_F(DialogBasesTest, DestroyedChildsComeBackAsTheyWere)
{
    CBasicDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, &m_parent));
    // This window is not in the template, so it can come back only from what its registration
    // recorded.
    HWND progress = ::CreateWindowExW(0, u"msctls_progress32", u"", WS_CHILD | WS_VISIBLE, 5, 170, 120, 10,
        dialog.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(900)), nullptr, nullptr);
    ASSERT_NE(progress, nullptr);
    CEdit entry;
    // Ties the template's edit to a C++ object, whose handle must follow when the window is
    // destroyed and made anew.
    ASSERT_TRUE(entry.SubclassWindow(::GetDlgItem(dialog.GetSafeHwnd(), 6013)));
    entry.SetWindowText("12.5");
    CWnd* seven = dialog.GetDlgItem(6307);
    RECT entryRect = rectIn(entry.GetSafeHwnd(), dialog.GetSafeHwnd());
    DWORD entryStyle = static_cast<DWORD>(::GetWindowLongW(entry.GetSafeHwnd(), GWL_STYLE));
    ASSERT_TRUE(dialog.RegisterChild(CWnd::FromHandle(progress), 0));
    // This mode rebuilds the window through the registered object. The two children registered
    // with 0 come back as windows, which have to be looked up again by id, since the old handles
    // are dead.
    ASSERT_TRUE(dialog.RegisterChild(&entry, CBasicDialog::kRecreateThroughObject));
    ASSERT_TRUE(dialog.RegisterChild(seven, 0));
    EXPECT_EQ(dialog.registeredChilds()[0].strClass, "msctls_progress32") << "the class name is read whole";

    dialog.DestroyChilds();
    EXPECT_EQ(::GetDlgItem(dialog.GetSafeHwnd(), 900), nullptr);
    EXPECT_EQ(::GetDlgItem(dialog.GetSafeHwnd(), 6013), nullptr);
    dialog.RestoreChilds();

    HWND progressAgain = ::GetDlgItem(dialog.GetSafeHwnd(), 900);
    ASSERT_NE(progressAgain, nullptr);
    EXPECT_EQ(classOf(progressAgain), u"msctls_progress32");
    ASSERT_NE(entry.GetSafeHwnd(), nullptr) << "mode 1: the same object has the new window";
    EXPECT_EQ(entry.GetSafeHwnd(), ::GetDlgItem(dialog.GetSafeHwnd(), 6013));
    EXPECT_EQ(entry.GetWindowText(), "12.5");
    // The visible bit is left out of the comparison; the other style bits must come back
    // unchanged.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(entry.GetSafeHwnd(), GWL_STYLE)) & ~WS_VISIBLE, entryStyle & ~WS_VISIBLE);
    RECT entryAgain = rectIn(entry.GetSafeHwnd(), dialog.GetSafeHwnd());
    EXPECT_EQ(entryAgain.left, entryRect.left);
    EXPECT_EQ(entryAgain.top, entryRect.top);
    EXPECT_EQ(entryAgain.right, entryRect.right);
    // The order of siblings is also the order in which Tab visits them, so a rebuilt field must
    // return to its old place.
    EXPECT_EQ(::GetWindow(::GetDlgItem(dialog.GetSafeHwnd(), 6057), GW_HWNDPREV), entry.GetSafeHwnd())
        << "the entry field is first again, ahead of +/-";
    // The object lets go of the edit while the window still exists, before the dialog destroys its
    // children.
    entry.UnsubclassWindow();
    dialog.DestroyWindow();
}

TEST_F(DialogBasesTest, RegistrationNeedsAWindowAndUnregistersByIdOnce)
{
    CBasicDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, &m_parent));
    CWnd unattached;
    // A null pointer and an object without a window are both refused. Later, the second
    // UnRegisterChild fails because the first has already taken the entry out.
    EXPECT_FALSE(dialog.RegisterChild(nullptr, 0));
    EXPECT_FALSE(dialog.RegisterChild(&unattached, 0));
    CWnd* key = dialog.GetDlgItem(6301);
    EXPECT_TRUE(dialog.RegisterChild(key, 0));
    EXPECT_TRUE(dialog.UnRegisterChild(key));
    EXPECT_FALSE(dialog.UnRegisterChild(key));
    // The help id is the template's id plus 0x20000: 6234 + 131072 = 137306.
    EXPECT_EQ(dialog.GetWindowContextHelpId(), kTemplate + 0x20000);
    dialog.DestroyWindow();
}

// DoModal returns only when the dialog has closed, so the dialog measures itself and keeps the
// rectangles in members that the test reads afterwards.
class PlacedDialog : public CResizeableDialog {
public:
    PlacedDialog() : CResizeableDialog(kTemplate) { }
    // It cancels itself once placed.
    win::ExpectedModalLoops m_answered;
    // The base class runs first, as it places the dialog. The cancel is posted, not sent, so it
    // waits until the modal loop runs and then ends it.
    BOOL OnInitDialog() override
    {
        BOOL result = CResizeableDialog::OnInitDialog();
        ::GetWindowRect(GetSafeHwnd(), &placed);
        key = rectIn(::GetDlgItem(GetSafeHwnd(), 6057), GetSafeHwnd());
        RECT client{};
        ::GetClientRect(GetSafeHwnd(), &client);
        // Twice as wide: every child's left and right double.
        RECT outer = placed;
        // Adding the client width to the outer width doubles the client area exactly, as the frame
        // keeps its size. With an outer width of 400 and a client width of 390, the new 790 leaves
        // 780 inside; doubling the 400 would leave 790.
        MoveWindow(outer.left, outer.top, (outer.right - outer.left) + (client.right - client.left),
            outer.bottom - outer.top);
        grown = rectIn(::GetDlgItem(GetSafeHwnd(), 6057), GetSafeHwnd());
        ::PostMessageW(GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        return result;
    }

    RECT placed{};
    RECT key{};
    RECT grown{};
};

TEST_F(DialogBasesTest, AResizableDialogCoversItsShareOfTheReferenceAndScalesItsChildren)
{
    RECT reference{};
    ::GetWindowRect(m_parent.GetSafeHwnd(), &reference);
    PlacedDialog whole;
    whole.DoModal(1.0F, 1.0F, &m_parent);
    EXPECT_EQ(whole.placed.left, reference.left);
    EXPECT_EQ(whole.placed.top, reference.top);
    EXPECT_EQ(whole.placed.right, reference.right);
    EXPECT_EQ(whole.placed.bottom, reference.bottom);
    // Each scaling truncates from the template's positions: within a pixel of twice.
    EXPECT_NEAR(whole.grown.left, whole.key.left * 2, 1);
    EXPECT_NEAR(whole.grown.right, whole.key.right * 2, 1);
    // Only the width was changed, so the vertical position must stay.
    EXPECT_EQ(whole.grown.top, whole.key.top);

    PlacedDialog half;
    half.DoModal(0.5F, 0.5F, &m_parent);
    // Half of 400 x 300, centred; the window layer may shift a second pop-up by its frame.
    EXPECT_EQ(half.placed.right - half.placed.left, 200);
    EXPECT_EQ(half.placed.bottom - half.placed.top, 150);
    // Centring leaves (400 - 200) / 2 = 100 pixels at the left and (300 - 150) / 2 = 75 at the
    // top.
    EXPECT_NEAR(half.placed.left, reference.left + 100, 2);
    EXPECT_NEAR(half.placed.top, reference.top + 75, 2);
}

// The factor is the design's share of 640 by 480 times 96 / dpi: 320 / 640 gives 0.5, and at 120
// dpi 0.5 * 96 / 120 gives 0.4. Both directions agree, since 240 / 480 is also a half.
TEST(ResizeableDialogFactors, ADesignOf320By240IsHalfTheScreenAt96DpiAndShrinksAtHigherResolutions)
{
    const struct {
        int dpi;
        float factor;
    } cases[] = {{96, 0.5F}, {120, 0.4F}, {192, 0.25F}, {288, 0.5F / 3.0F}};
    for (const auto& c : cases) {
        float width = 0.0F;
        float height = 0.0F;
        CResizeableDialog::designFactors(320, 240, c.dpi, c.dpi, width, height);
        EXPECT_NEAR(width, c.factor, 1e-6) << c.dpi;
        EXPECT_NEAR(height, c.factor, 1e-6) << c.dpi;
        // Catches whole-number division, where 96 / 288 would come out as 0.
        EXPECT_GT(width, 0.0F) << c.dpi;
    }
}

} // namespace
