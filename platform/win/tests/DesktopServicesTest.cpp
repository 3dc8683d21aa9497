// Placement of windows, the keyboard layout's character keys, system sounds and the display
// change notice.

#include "MessageLog.h"

#include "platform/win/GuiThread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Holds one top-level window per test and empties the shared message log first, so that entries of
// earlier tests are not counted.
class Placement : public ::testing::Test {
protected:
    void SetUp() override { MessageLog::instance().clear(); }
    void TearDown() override
    {
        // A test may have destroyed the window itself or failed before making it.
        if (IsWindow(m_top))
            DestroyWindow(m_top);
    }

    HWND m_top = nullptr;
};

TEST_F(Placement, ANormalWindowReportsItsRectangleAndNoMinimizedOrMaximizedPlace)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 30, 40, 200, 100);
    WINDOWPLACEMENT placement;
    // Set to 0 on purpose: the call has to succeed and fill in the structure's length by itself.
    placement.length = 0;
    ASSERT_TRUE(GetWindowPlacement(m_top, &placement));
    EXPECT_EQ(placement.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(placement.rcNormalPosition.left, 30);
    EXPECT_EQ(placement.rcNormalPosition.top, 40);
    // Right and bottom are edges, not sizes: 30 + 200 = 230 and 40 + 100 = 140.
    EXPECT_EQ(placement.rcNormalPosition.right, 230);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 140);
    // -1 marks a position that has not been set, as the window was never minimized or maximized.
    EXPECT_EQ(placement.ptMinPosition.x, -1);
    EXPECT_EQ(placement.ptMaxPosition.y, -1);
}

TEST_F(Placement, AChildReportsItsPlaceInTheParentsClientArea)
{
    // The parent lies well away from the origin, so an answer in screen coordinates, near (305,
    // 306), could not pass for the expected (5, 6).
    m_top = createLogged(nullptr, WS_OVERLAPPED, 300, 300, 200, 100);
    auto child = createLogged(m_top, WS_CHILD, 5, 6, 50, 40);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(child, &placement));
    EXPECT_EQ(placement.rcNormalPosition.left, 5);
    EXPECT_EQ(placement.rcNormalPosition.top, 6);
    EXPECT_EQ(placement.rcNormalPosition.right, 55);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 46);
}

TEST_F(Placement, AMaximizedWindowReportsWhereARestorePutsIt)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 30, 40, 200, 100);
    ShowWindow(m_top, SW_SHOWMAXIMIZED);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(m_top, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));

    // The placement was taken while the window was maximized, so its normal rectangle is a
    // prediction; restoring the window shows whether it holds.
    ShowWindow(m_top, SW_RESTORE);
    RECT restored;
    GetWindowRect(m_top, &restored);
    EXPECT_EQ(placement.rcNormalPosition.left, restored.left);
    EXPECT_EQ(placement.rcNormalPosition.top, restored.top);
    EXPECT_EQ(placement.rcNormalPosition.right, restored.right);
    EXPECT_EQ(placement.rcNormalPosition.bottom, restored.bottom);
}

TEST_F(Placement, AGoneWindowOrAMissingRecordFails)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 10, 10);
    // Tried while the window still exists, so the missing record is the only reason to fail.
    EXPECT_FALSE(GetWindowPlacement(m_top, nullptr));
    DestroyWindow(m_top);
    WINDOWPLACEMENT placement;
    EXPECT_FALSE(GetWindowPlacement(m_top, &placement));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// The expected value packs two things: the low byte is the virtual key, the high byte the
// modifiers, 1 for Shift and 2 for Ctrl. '!' is therefore 0x100 | '1', and -1 means that no key
// types the character.
struct KeyScanCase {
    const char* name;
    char character;
    SHORT expected;
};

class CharacterKeys : public ::testing::TestWithParam<KeyScanCase> { };

TEST_P(CharacterKeys, TypeTheCharacterOnTheUsLayout)
{
    EXPECT_EQ(VkKeyScanA(GetParam().character), GetParam().expected);
    // Goes through unsigned char because plain char may be signed: 0xE9 would otherwise widen to
    // 0xFFE9, a different character.
    EXPECT_EQ(VkKeyScanW(static_cast<WCHAR>(static_cast<unsigned char>(GetParam().character))), GetParam().expected);
}

// The names become part of the test names, so they are limited to letters and digits. Control
// characters map to Ctrl with a key, such as 0x03 to Ctrl+C, except those with a key of their own:
// Backspace, Enter and Escape.
INSTANTIATE_TEST_SUITE_P(Layout, CharacterKeys,
    ::testing::Values(KeyScanCase{"SmallLetterAlone", 'q', 'Q'}, KeyScanCase{"CapitalWithShift", 'Q', 0x100 | 'Q'},
        KeyScanCase{"Digit", '7', '7'}, KeyScanCase{"ShiftedDigitSign", '!', 0x100 | '1'},
        KeyScanCase{"ShiftedZero", ')', 0x100 | '0'}, KeyScanCase{"Space", ' ', VK_SPACE},
        KeyScanCase{"DecimalPoint", '.', VK_OEM_PERIOD}, KeyScanCase{"Colon", ':', 0x100 | VK_OEM_1},
        KeyScanCase{"Quote", '"', 0x100 | VK_OEM_7}, KeyScanCase{"Backslash", '\\', VK_OEM_5},
        KeyScanCase{"Backspace", '\b', VK_BACK}, KeyScanCase{"Enter", '\r', VK_RETURN},
        KeyScanCase{"LineFeedIsCtrlEnter", '\n', 0x200 | VK_RETURN}, KeyScanCase{"Escape", 0x1B, VK_ESCAPE},
        KeyScanCase{"CtrlLetter", 0x03, 0x200 | 'C'}, KeyScanCase{"DeleteHasNoCharacterKey", 0x7F, -1},
        KeyScanCase{"NonAsciiHasNoKey", static_cast<char>(0xE9), -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Kept outside the tests because the hook lambdas capture nothing and need a place to record what
// they hear. It lasts for the whole run, so each test clears it first.
std::vector<UINT>& beeps()
{
    static std::vector<UINT> heard;
    return heard;
}

TEST(SystemSound, KnownSoundsReachTheHookAndUnknownOnesAreRefused)
{
    beeps().clear();
    auto previous = SetMessageBeepHook([](UINT type) { beeps().push_back(type); });
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
    EXPECT_FALSE(MessageBeep(0x1234));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The earlier hook is put back before the comparison, so a failed check can't leave this one
    // installed.
    SetMessageBeepHook(previous);
    // The refused type 0x1234 must not show up here: an unknown sound may not reach the hook.
    EXPECT_EQ(beeps(), (std::vector<UINT>{0x30, 0xFFFFFFFF}));
}

TEST(SystemSound, ABeepSoundsAsTheSimpleBeepAndRefusesInaudibleTones)
{
    beeps().clear();
    auto previous = SetMessageBeepHook([](UINT type) { beeps().push_back(type); });
    EXPECT_TRUE(Beep(750, 0));
    EXPECT_FALSE(Beep(20, 0)) << "below 37 Hz";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(Beep(40000, 0)) << "above 32767 Hz";
    SetMessageBeepHook(previous);
    // One entry for three calls: the tone of 750 Hz arrives as the simple beep 0xFFFFFFFF whatever
    // its frequency, and the two refused ones stay silent.
    EXPECT_EQ(beeps(), (std::vector<UINT>{0xFFFFFFFF}));
}

TEST_F(Placement, ANewScreenSizeIsAnnouncedToTopLevelWindowsOnly)
{
    ASSERT_TRUE(GuiThread::ensureApplication());
    // Remembered so that the second change below can restore it; the screen size is shared with
    // the tests that follow.
    auto original = GuiThread::screenSize();
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    auto child = createLogged(m_top, WS_CHILD, 0, 0, 10, 10);
    // Cleared again after the windows are made, as creating them logs messages of its own,
    // including some for the child.
    MessageLog::instance().clear();

    GuiThread::displayChanged(QSize(1024, 768));
    GuiThread::displayChanged(original);

    std::vector<LPARAM> announced;
    for (const auto& e : MessageLog::instance().entries()) {
        // Stricter than the display notice alone: the child may receive no message at all during
        // the two changes.
        EXPECT_NE(e.m_hwnd, child);
        if (e.m_hwnd == m_top && e.m_message == WM_DISPLAYCHANGE) {
            // For this message wParam carries the colour depth in bits per pixel.
            EXPECT_EQ(e.m_wParam, 32U);
            announced.push_back(e.m_lParam);
        }
    }
    // Both changes must arrive, in order and once each. The lParam holds the width in its low word
    // and the height in its high word.
    EXPECT_EQ(announced, (std::vector<LPARAM>{MAKELPARAM(1024, 768), MAKELPARAM(original.width(), original.height())}));
}

} // namespace
