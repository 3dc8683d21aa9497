// BUTTON: checking by style, clicks by mouse and keyboard, radio groups, images, owner drawing.

#include "NotificationLog.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

// The length of checksAfterClicks also sets the number of clicks: {1, 0, 1} clicks three times and
// expects that check state after each click in turn.
struct ClickCase {
    const char* reason;
    DWORD style;
    std::vector<UINT> checksAfterClicks;
};

// Cases print as their reason, which names them in the test list.
void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.reason;
}

// Holds no state of its own; each case builds its own parent window and button, so no check state
// carries over from one case to the next.
class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, EachClickNotifiesAndMovesTheCheckAsTheStyleSays)
{
    const auto& c = GetParam();
    NotificationLog log;
    // The id 7 ties the button to its notifications: the parent records it with each code, and
    // log.codes(7) later filters by it.
    auto button = log.create(WC_BUTTONW, c.style, 10, 10, 80, 20, 7, u"Press");
    ASSERT_TRUE(button);
    std::vector<UINT> checks;
    for (std::size_t i = 0; i < c.checksAfterClicks.size(); ++i) {
        click(button, 5, 5);
        // SendMessageW returns only when the button has handled the message, so the state read
        // here is already the one after the click.
        checks.push_back(static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)));
    }
    EXPECT_EQ(checks, c.checksAfterClicks) << c.reason;
    // One BN_CLICKED is expected for each click, even for the styles whose check never moves.
    EXPECT_EQ(log.codes(7), std::vector<UINT>(c.checksAfterClicks.size(), BN_CLICKED)) << c.reason;
}

// The numbers are BM_GETCHECK answers: 0 is unchecked, 1 checked and 2 indeterminate. The
// three-state box therefore goes 1, 2 and back to 0, while the radio button answers 1 again on its
// second click.
INSTANTIATE_TEST_SUITE_P(
    Button, ButtonClicks,
    ::testing::Values(ClickCase{"a push button has no check", BS_PUSHBUTTON, {0, 0}},
                      ClickCase{"a plain check box leaves checking to its parent", BS_CHECKBOX, {0, 0}},
                      ClickCase{"an automatic check box toggles", BS_AUTOCHECKBOX, {1, 0, 1}},
                      ClickCase{"an automatic three-state box cycles", BS_AUTO3STATE, {1, 2, 0}},
                      ClickCase{"an automatic radio button stays checked", BS_AUTORADIOBUTTON, {1, 1}}));

TEST(Button, APressReleasedOutsideTheButtonIsNoClick)
{
    NotificationLog log;
    auto button = log.create(WC_BUTTONW, BS_PUSHBUTTON, 10, 10, 80, 20, 7, u"Press");
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The button is 80 wide, so x = 200 lies outside it. Moving there with the mouse button held
    // must drop the pushed look before the release comes, and the release at the same place must
    // notify nobody.
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
    EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    EXPECT_TRUE(log.codes(7).empty());
}

TEST(Button, SpaceClicksOnRelease)
{
    NotificationLog log;
    auto button = log.create(WC_BUTTONW, BS_AUTOCHECKBOX, 10, 10, 80, 20, 7, u"Check");
    SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
    // Key down alone must stay silent. Checking between the two messages is what tells a click on
    // release from a click on press.
    EXPECT_TRUE(log.codes(7).empty());
    SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(log.codes(7), std::vector<UINT>{BN_CLICKED});
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(Button, CheckingARadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    NotificationLog log;
    // WS_GROUP starts a new group that runs on through the siblings created after it. A and B thus
    // form one group and C another, so the order of these three calls matters.
    auto first = log.create(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP, 0, 0, 80, 20, 1, u"A");
    auto second = log.create(WC_BUTTONW, BS_AUTORADIOBUTTON, 0, 20, 80, 20, 2, u"B");
    auto other = log.create(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP, 0, 40, 80, 20, 3, u"C");
    // Both groups begin with a checked button, set directly and without a click. Clicking B must
    // then clear A, while C shows whether the clearing goes past the group's end.
    SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
    click(second, 5, 5);
    EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group is left alone";
}

TEST(Button, TheDialogCodeTellsTheDialogManagerWhatKindOfButtonItIs)
{
    NotificationLog log;
    // The codes are compared for equality and not bit by bit, so an extra flag fails as well: a
    // check box must answer DLGC_BUTTON alone, and a group box must not claim to be a button at
    // all.
    struct Case {
        DWORD style;
        LRESULT code;
    } cases[] = {{BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                 {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
                 {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                 {BS_AUTOCHECKBOX, DLGC_BUTTON},
                 {BS_GROUPBOX, DLGC_STATIC}};
    for (const auto& c : cases) {
        auto button = log.create(WC_BUTTONW, c.style, 0, 0, 50, 20);
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        DestroyWindow(button);
    }
}

TEST(Button, SetImageReturnsThePreviousImage)
{
    NotificationLog log;
    auto button = log.create(WC_BUTTONW, BS_PUSHBUTTON | BS_BITMAP, 0, 0, 50, 20);
    auto first = CreateBitmap(8, 8, 1, 32, nullptr);
    auto second = CreateBitmap(8, 8, 1, 32, nullptr);
    // No image was set before, so the first call has nothing to hand back and answers 0.
    EXPECT_EQ(SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
    EXPECT_EQ(SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(second));
    // No pixel is checked here; the call only asks for pending painting while the bitmap is set
    // and still exists.
    UpdateWindow(log.parent());
    // The button goes before the bitmaps it refers to. BM_SETIMAGE leaves ownership with the
    // caller, so the test deletes both bitmaps itself.
    DestroyWindow(button);
    DeleteObject(first);
    DeleteObject(second);
}

TEST(Button, AnOwnerDrawnButtonIsDrawnByItsParent)
{
    NotificationLog log;
    auto button = log.create(WC_BUTTONW, BS_OWNERDRAW, 0, 0, 50, 20);
    UpdateWindow(log.parent());
    // The count rises in the parent's WM_DRAWITEM branch, so a value above 0 shows that the
    // request to draw reached the parent.
    EXPECT_GT(log.drawItemCount(), 0);
    ASSERT_TRUE(button);
}

TEST(Button, SetFontIsWhatGetFontAnswers)
{
    NotificationLog log;
    auto button = log.create(WC_BUTTONW, BS_PUSHBUTTON, 0, 0, 50, 20);
    // A control that was never given a font answers 0, which stands for the system font.
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), 0);
    // Stock objects belong to the system, so this font is not deleted at the end.
    auto font = GetStockObject(ANSI_VAR_FONT);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
}

} // namespace
