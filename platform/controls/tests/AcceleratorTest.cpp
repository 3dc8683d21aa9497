// Accelerator tables: keys with exactly their modifiers become commands.

#include "ControlsTestResource.h"
#include "NotificationLog.h"

#include "platform/win/InputRouter.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* reason;
    UINT message;
    WPARAM key;
    std::vector<int> held;
    // The command expected, or 0 when the key must not be translated.
    int command;
};

// Cases print as their reason, which names them in the test list.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.reason;
}

class Accelerators : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Accelerators, AKeyWithExactlyItsModifiersSendsItsCommand)
{
    const auto& c = GetParam();
    NotificationLog log;
    auto table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_KEYS));
    // Checked before any key is pressed, because a failure returns from the test at once and would
    // leave the keys held for later cases.
    ASSERT_TRUE(table);
    for (auto key : c.held)
        InputRouter::setKeyDown(key, true);
    MSG msg;
    msg.hwnd = log.parent();
    msg.message = c.message;
    msg.wParam = c.key;
    auto translated = TranslateAcceleratorW(log.parent(), table, &msg);
    // The router's key state is static and outlives the test, so the keys are let go before
    // anything is checked.
    for (auto key : c.held)
        InputRouter::setKeyDown(key, false);
    DestroyAcceleratorTable(table);
    EXPECT_EQ(translated, c.command ? 1 : 0) << c.reason;
    std::vector<UINT> expected;
    // WM_COMMAND from an accelerator carries 1 as its notification code; without a command the log
    // must stay empty.
    if (c.command)
        expected.push_back(1);
    EXPECT_EQ(log.codes(c.command), expected) << c.reason;
}

// Ctrl+O comes with its modifier, without it and with Shift added, so both a missing and a surplus
// modifier are covered.
INSTANTIATE_TEST_SUITE_P(
    ControlsTest, Accelerators,
    ::testing::Values(KeyCase{"Ctrl+O", WM_KEYDOWN, 'O', {VK_CONTROL}, ID_OPEN},
                      KeyCase{"O alone is no accelerator", WM_KEYDOWN, 'O', {}, 0},
                      KeyCase{"Ctrl+Shift+O has a modifier too many", WM_KEYDOWN, 'O', {VK_CONTROL, VK_SHIFT}, 0},
                      KeyCase{"F4", WM_KEYDOWN, VK_F4, {}, ID_REFRESH},
                      KeyCase{"Ctrl+Shift+S", WM_KEYDOWN, 'S', {VK_CONTROL, VK_SHIFT}, ID_SAVE},
                      KeyCase{"a character entry", WM_CHAR, '?', {}, ID_HELP_KEY},
                      KeyCase{"a key up is no accelerator", WM_KEYUP, VK_F4, {}, 0}));

TEST(AcceleratorTable, TablesMadeFromEntriesCopyBackAndDieOnce)
{
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'C', 10}, {FVIRTKEY, VK_DELETE, 11}};
    auto table = CreateAcceleratorTableW(entries, 2);
    ASSERT_TRUE(table);
    // Without a buffer the call only counts the entries.
    EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 2);
    ACCEL copy[2];
    EXPECT_EQ(CopyAcceleratorTableW(table, copy, 2), 2);
    EXPECT_EQ(copy[1].cmd, 11);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // The handle is dead after the first call, so a second one must fail and the Delete key below
    // must no longer translate.
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_DELETE;
    EXPECT_EQ(TranslateAcceleratorW(nullptr, table, &msg), 0);
    EXPECT_EQ(CreateAcceleratorTableW(entries, 0), nullptr);
}

} // namespace
