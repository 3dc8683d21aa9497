// The owner-drawn buttons: press and release with the mouse and the keys, push and toggle modes,
// cancelled presses, item placement, the two item sets and the faces drawn.

#include "ruro/Ruro/CButtonConnector.h"
#include "ruro/Ruro/CButtonGraph2s.h"
#include "ruro/Ruro/tests/OwnerDrawnSupport.h"
#include "platform/uitesting/RealInput.h"

#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ruro::ownerdrawn::drainQueue;
using ruro::ownerdrawn::Picture;
using ruro::ownerdrawn::pointAt;
using ruro::ownerdrawn::RecordingHost;
using ruro::ownerdrawn::Sent;

constexpr UINT kButtonId = 71;

class CountingButton : public CButtonGraph {
public:
    void ChangeState() override { ++changes; }
    int changes = 0;
};

class ButtonPress : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.create());
        ASSERT_TRUE(m_button.Create(CBasicButton::kPushMode, "OK", WS_VISIBLE, CRect(10, 10, 110, 60), &m_host,
            kButtonId, 1, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    void mouse(UINT message, int x, int y) { m_button.SendMessage(message, 0, pointAt(x, y)); }
    void key(UINT message, UINT code) { m_button.SendMessage(message, code, 0); }
    bool down() const { return (m_button.GetState() & CBasicButton::kDown) != 0; }
    std::vector<Sent> commands() const { return m_host.sent; }
    Sent click() const { return {WM_COMMAND, kButtonId, reinterpret_cast<LPARAM>(m_button.m_hWnd)}; }

    RecordingHost m_host{{WM_COMMAND}};
    CountingButton m_button;
};

TEST_F(ButtonPress, APushClickKeepsTheStateAndSendsOneCommand)
{
    mouse(WM_LBUTTONDOWN, 5, 5);
    EXPECT_TRUE(down()) << "pressed look while held";
    mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(down());
    EXPECT_EQ(m_button.changes, 1);
    EXPECT_EQ(commands(), (std::vector<Sent>{click()}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ButtonPress, AQuickTapSendsOneCommandAndLeavesNoCapture)
{
    duve::testing::tap(m_button.m_hWnd);
    duve::testing::pumpQueued();
    EXPECT_EQ(commands(), (std::vector<Sent>{click()}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ButtonPress, AToggleClickInvertsTheStateEachTime)
{
    m_button.SetMode(0);
    mouse(WM_LBUTTONDOWN, 5, 5);
    mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_TRUE(down());
    mouse(WM_LBUTTONDOWN, 5, 5);
    mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(down());
    EXPECT_EQ(commands().size(), 2U);
}

TEST_F(ButtonPress, AReleaseOutsideSendsNothingAndRestoresTheState)
{
    mouse(WM_LBUTTONDOWN, 5, 5);
    mouse(WM_MOUSEMOVE, 300, 5);
    mouse(WM_LBUTTONUP, 300, 5);
    EXPECT_FALSE(down());
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(m_button.changes, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ButtonPress, DraggingOutAndBackInvertsTheLookAtEachCrossing)
{
    mouse(WM_LBUTTONDOWN, 5, 5);
    std::vector<bool> looks;
    for (int x : {20, 200, 210, 30, 300}) {
        mouse(WM_MOUSEMOVE, x, 5);
        looks.push_back(down());
    }
    EXPECT_EQ(looks, (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(ButtonPress, LosingTheFocusCancelsAMousePressWithoutACommand)
{
    mouse(WM_LBUTTONDOWN, 5, 5);
    ASSERT_EQ(::GetFocus(), m_button.m_hWnd);
    m_host.SetFocus();
    EXPECT_FALSE(down());
    EXPECT_EQ(::GetCapture(), nullptr);
    mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ButtonPress, EnterOrSpaceClickOnRelease)
{
    for (UINT code : {static_cast<UINT>(VK_RETURN), static_cast<UINT>(VK_SPACE)}) {
        key(WM_KEYDOWN, code);
        EXPECT_TRUE(down());
        key(WM_KEYUP, code);
        EXPECT_FALSE(down());
    }
    EXPECT_EQ(commands(), (std::vector<Sent>{click(), click()}));
}

TEST_F(ButtonPress, OtherKeysDoNothing)
{
    key(WM_KEYDOWN, 'A');
    key(WM_KEYUP, 'A');
    EXPECT_FALSE(down());
    EXPECT_TRUE(commands().empty());
}

TEST_F(ButtonPress, LosingTheFocusCancelsAKeyPress)
{
    m_button.SetFocus();
    key(WM_KEYDOWN, VK_SPACE);
    m_host.SetFocus();
    EXPECT_FALSE(down());
    key(WM_KEYUP, VK_SPACE);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ButtonPress, MousePressAndKeyPressExcludeEachOther)
{
    mouse(WM_LBUTTONDOWN, 5, 5);
    key(WM_KEYDOWN, VK_RETURN);
    key(WM_KEYUP, VK_RETURN);
    EXPECT_TRUE(commands().empty()) << "Enter while the mouse holds the button";
    mouse(WM_LBUTTONUP, 5, 5);
    ASSERT_EQ(commands().size(), 1U);

    key(WM_KEYDOWN, VK_SPACE);
    mouse(WM_LBUTTONDOWN, 5, 5);
    EXPECT_EQ(::GetCapture(), nullptr) << "a mouse press during a key press";
    key(WM_KEYUP, VK_SPACE);
    EXPECT_EQ(commands().size(), 2U);
}

TEST_F(ButtonPress, TheButtonAsksForEveryKeyOnlyForEnter)
{
    EXPECT_EQ(m_button.SendMessage(WM_GETDLGCODE, VK_RETURN, 0), DLGC_WANTALLKEYS);
    EXPECT_EQ(m_button.SendMessage(WM_GETDLGCODE, VK_SPACE, 0) & DLGC_WANTALLKEYS, 0);
}

TEST_F(ButtonPress, FocusSetsAndClearsTheFocusBit)
{
    m_button.SetFocus();
    EXPECT_TRUE(m_button.GetState() & CBasicButton::kFocus);
    m_host.SetFocus();
    EXPECT_FALSE(m_button.GetState() & CBasicButton::kFocus);
}

TEST(ButtonCreation, AFailedWindowCreationIsReported)
{
    CBasicButton button;
    CWnd gone;
    EXPECT_FALSE(button.Create(1, "x", 0, CRect(0, 0, 10, 10), &gone, 3, 1));
    EXPECT_FALSE(button.Create("x", 0, CRect(0, 0, 10, 10), &gone, 3)) << "the form without a mode makes nothing";
}

struct PlacementCase {
    const char* name;
    UINT flags;
    int x;
    int y;
    CPoint picture;
    CPoint text;
};

class ItemPlacement : public ::testing::TestWithParam<PlacementCase> { };

// Rectangle (10, 20)-(110, 80), a 20 x 10 item.
TEST_P(ItemPlacement, FollowsTheFlagBits)
{
    const CRect r(10, 20, 110, 80);
    const CSize size(20, 10);
    const auto& c = GetParam();
    EXPECT_EQ(CButtonGraph::PicturePosition(r, size, c.flags, c.x, c.y), c.picture);
    EXPECT_EQ(CButtonGraph::TextPosition(r, size, c.flags, c.x, c.y), c.text);
}

INSTANTIATE_TEST_SUITE_P(Flags, ItemPlacement,
    ::testing::Values(PlacementCase{"NoFlagsAtTheOrigin", 0, 5, 5, {0, 0}, {0, 0}},
        PlacementCase{"CentredBothWays", 0x12, 0, 0, {50, 45}, {50, 45}},
        PlacementCase{"LeftAndTop", 0x09, 0, 0, {12, 22}, {14, 24}},
        PlacementCase{"RightAndBottom", 0x24, 0, 0, {88, 68}, {86, 66}},
        PlacementCase{"OffsetFromTheCorner", 0x40, 7, 2, {19, 24}, {21, 44}},
        PlacementCase{"OffsetXCentredY", 0x50, 7, 0, {19, 45}, {21, 45}},
        PlacementCase{"SecondLineOfTwo", 0x240, 0, 1, {12, 23}, {14, 50}},
        PlacementCase{"LinesFromTheMiddle", 0x180, 1, 1, {0, 0}, {70, 55}},
        PlacementCase{"HalfStepFromTheMiddle", 0x600, 1, 0, {0, 0}, {60, 40}},
        PlacementCase{"LeftWithOffset", 0x801, 6, 0, {12, 0}, {20, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MnemonicCase {
    const char* text;
    const char* measured;
};

TEST(ButtonText, IsMeasuredWithoutItsMnemonicMarkers)
{
    const MnemonicCase cases[] = {{"&File", "File"}, {"Salt && pepper", "Salt & pepper"}, {"a&&&b", "a&b"},
        {"end&", "end"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CButtonGraph::WithoutMnemonics(CString(c.text)), CString(c.measured)) << c.text;
}

TEST(ButtonText, TheLastAddedIsFirstAndAnEmptyListGivesAnEmptyText)
{
    CButtonGraph button;
    EXPECT_EQ(button.GetFirstString(), CString());
    button.AddString("one", 0x12);
    button.AddString("two", 0x12);
    EXPECT_EQ(button.GetFirstString(), CString("two"));
    button.DelString();
    EXPECT_EQ(button.GetFirstString(), CString());
}

TEST(ButtonIcon, ASystemIconIsBorrowedNotOwned)
{
    CButtonGraph button;
    button.AddIcon(reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(32512)), 0x12, 0, 0);
    ASSERT_EQ(button.shownItems().icons.size(), 1U);
    EXPECT_NE(button.shownItems().icons.front()->m_hIcon, nullptr);
    EXPECT_FALSE(button.shownItems().icons.front()->m_bOwned);
}

TEST(TwoSetButton, ClicksAndSetStateAlternateTheShownSet)
{
    RecordingHost host({WM_COMMAND});
    ASSERT_TRUE(host.create());
    CButtonGraph2s button;
    button.AddString(1, "On", 0x12);
    button.AddString(0, "Off", 0x12);
    ASSERT_TRUE(button.Create(1, "", WS_VISIBLE, CRect(0, 0, 80, 40), &host, 5, 1, 0));
    EXPECT_EQ(button.GetExState(), 0) << "set 2 first";
    EXPECT_EQ(button.shownItems().strings.front()->m_text, CString("Off"));

    std::vector<BOOL> shown;
    for (int i = 0; i < 2; ++i) {
        button.SendMessage(WM_LBUTTONDOWN, 0, pointAt(5, 5));
        button.SendMessage(WM_LBUTTONUP, 0, pointAt(5, 5));
        shown.push_back(button.GetExState());
    }
    button.SetState(TRUE, FALSE);
    shown.push_back(button.GetExState());
    button.SetState(TRUE, FALSE);
    shown.push_back(button.GetExState());
    EXPECT_EQ(shown, (std::vector<BOOL>{1, 0, 1, 0}));
    EXPECT_EQ(button.GetFirstString(1), CString("On"));
    EXPECT_EQ(button.GetFirstString(0), CString("Off"));
    host.DestroyWindow();
}

TEST(TwoSetButton, FaceColoursFollowTheShownSet)
{
    CButtonGraph2s button;
    button.SetRgbFgColor1(RGB(0, 255, 0));
    button.SetRgbFgColor2(RGB(0, 0, 255));
    Picture picture(60, 30);
    auto request = picture.drawRequest(nullptr);
    button.DrawItem(&request);
    EXPECT_EQ(picture.at(30, 15), RGB(0, 0, 255));
    button.ChangeState();
    button.DrawItem(&request);
    EXPECT_EQ(picture.at(30, 15), RGB(0, 255, 0));
}

class ButtonFace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.create());
        ASSERT_TRUE(m_button.Create(1, "", WS_VISIBLE, CRect(0, 0, 80, 40), &m_host, 9, 1, 0));
        m_button.SetFaceColors(RGB(200, 0, 0), RGB(0, 0, 200));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    COLORREF faceAfterDrawing(UINT itemState = 0)
    {
        auto request = m_picture.drawRequest(m_button.m_hWnd, itemState);
        m_button.DrawItem(&request);
        return m_picture.at(40, 20);
    }

    RecordingHost m_host{{}};
    CButtonGraph m_button;
    Picture m_picture{80, 40};
};

TEST_F(ButtonFace, UpAndDownLooksUseTheirFaceColours)
{
    EXPECT_EQ(faceAfterDrawing(), RGB(200, 0, 0));
    m_button.SetState(TRUE, FALSE);
    EXPECT_EQ(faceAfterDrawing(), RGB(0, 0, 200));
}

TEST_F(ButtonFace, NothingIsDrawnWhileDrawingIsLocked)
{
    m_button.LockDraw();
    EXPECT_EQ(faceAfterDrawing(), RGB(1, 2, 3));
    m_button.UnlockDraw();
    EXPECT_EQ(faceAfterDrawing(), RGB(200, 0, 0));
}

TEST_F(ButtonFace, TheSquareFocusMarkIsDottedFromItsCorner)
{
    faceAfterDrawing(ODS_FOCUS);
    EXPECT_EQ(m_picture.at(3, 3), RGB(64, 64, 64));
    EXPECT_EQ(m_picture.at(4, 3), RGB(200, 0, 0));
    EXPECT_EQ(m_picture.at(5, 3), RGB(64, 64, 64));
    m_button.SetShowFocus(FALSE);
    faceAfterDrawing(ODS_FOCUS);
    EXPECT_EQ(m_picture.at(3, 3), RGB(200, 0, 0));
}

TEST_F(ButtonFace, ARoundButtonLeavesItsCornersUnpainted)
{
    m_button.ChangeStyle(CButtonGraph::kRoundLeft | CButtonGraph::kRoundRight);
    EXPECT_EQ(faceAfterDrawing(), RGB(200, 0, 0));
    EXPECT_EQ(m_picture.at(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(m_picture.at(77, 37), RGB(1, 2, 3));
}

struct ConnectorCase {
    const char* name;
    bool down;
    bool enabled;
    COLORREF dot;
};

class ConnectorDot : public ::testing::TestWithParam<ConnectorCase> { };

TEST_P(ConnectorDot, ShowsTheStateColour)
{
    RecordingHost host({});
    ASSERT_TRUE(host.create());
    CButtonConnector button;
    ASSERT_TRUE(button.Create(0, "", WS_VISIBLE, CRect(0, 0, 96, 96), &host, 4, 1, 0));
    button.SetState(GetParam().down, FALSE);
    button.EnableWindow(GetParam().enabled);
    Picture picture(96, 96);
    auto request = picture.drawRequest(button.m_hWnd);
    button.DrawItem(&request);
    // The dot spans (35, 35)-(59, 59); the sleeve is white around it.
    EXPECT_EQ(picture.at(47, 47), GetParam().dot);
    EXPECT_EQ(picture.at(48, 4), RGB(255, 255, 255)) << "body";
    host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(States, ConnectorDot,
    ::testing::Values(ConnectorCase{"OnIsRed", true, true, RGB(255, 0, 0)},
        ConnectorCase{"OffIsWhite", false, true, RGB(255, 255, 255)},
        ConnectorCase{"DisabledOnIsGrey", true, false, RGB(192, 192, 192)},
        ConnectorCase{"DisabledOffIsWhite", false, false, RGB(255, 255, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
