// The keyboard settings the frame takes at creation: the default keyboard layout named in the
// registry is loaded and activated (a name that does not load changes nothing; a missing one is
// written back with the active layout's name), and the edit controls' keyboard-type question is
// answered by the frame.

#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/KeyboardLayoutApi.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each test walks a table: it writes or deletes one registry value under this key, creates a
// frame, compares the layout, registry or keyboard type with the case, and destroys the frame. The
// frame takes these settings while it is being created, so the value has to be in place before
// createFrame runs. The active layout and the registry outlive a frame, which is why the fixture
// resets them around the tests.
constexpr const char* kMakerKey = "SOFTWARE\\Rera\\";

std::string activeLayout()
{
    // KL_NAMELENGTH counts the terminating null, so the buffer holds the eight hexadecimal digits
    // of a layout name such as "0000040C".
    char16_t name[KL_NAMELENGTH] = {};
    GetKeyboardLayoutNameW(name);
    return utf16ToUtf8(name);
}

class FrameKeyboardTest : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }
    void SetUp() override { ActivateKeyboardLayout(LoadKeyboardLayoutW(u"00000409", 0), 0); }
    void TearDown() override
    {
        destroyFrame();
        registry::deleteValue(HKEY_CURRENT_USER, kMakerKey, "Default keyboard");
        registry::deleteValue(HKEY_CURRENT_USER, kMakerKey, "Keyboard");
        // SetUp runs again to put the US layout back, so the last case's layout does not leak into
        // later tests of the process.
        SetUp();
    }
    void createFrame()
    {
        ProgramCommandLine() = "SLOT:1 NOSHELL";
        m_frame = new CMainWinEnhancedToolBar;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        // destroyFrame asks IsWindow about this copy of the handle, so it need not read the handle
        // from the frame object.
        m_frameWindow = m_frame->m_hWnd;
    }
    void destroyFrame()
    {
        if (m_frame && IsWindow(m_frameWindow))
            m_frame->DestroyWindow();
        m_frame = nullptr;
    }

    CMainWin* m_frame = nullptr;
    HWND m_frameWindow = nullptr;
};

TEST_F(FrameKeyboardTest, TheDefaultKeyboardLayoutIsLoadedAtCreation)
{
    const struct {
        std::optional<std::string> setting;
        const char* active;
        const char* stored;
    } cases[] = {
        { "0000040C", "0000040C", "0000040C" },
        { "00000407", "00000407", "00000407" },
        { "Azerty", "00000409", "Azerty" },
        { std::nullopt, "00000409", "00000409" },
    };
    for (const auto& c : cases) {
        // The layout returns to 00000409 before each case. Without this "Azerty" would start from
        // the 00000407 of the case before, and an unchanged layout would not read as the expected
        // 00000409.
        SetUp();
        if (c.setting)
            registry::writeString(HKEY_CURRENT_USER, kMakerKey, "Default keyboard", *c.setting);
        else
            registry::deleteValue(HKEY_CURRENT_USER, kMakerKey, "Default keyboard");
        createFrame();
        EXPECT_EQ(activeLayout(), c.active) << c.setting.value_or("(none)");
        // A value still missing reads as "", which matches no case, so the last one passes only if
        // the frame wrote "00000409" back.
        EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, kMakerKey, "Default keyboard").value_or(""), c.stored)
            << c.setting.value_or("(none)");
        destroyFrame();
    }
}

TEST_F(FrameKeyboardTest, TheFrameAnswersTheKeyboardTypeQuestion)
{
    const struct {
        std::optional<std::string> setting;
        UINT type;
    } cases[] = {
        {"AZERTY", kAzertyKeyboard},
        {"abcdef", kAlphabeticalKeyboard},
        {"NONE", kNoKeyboard},
        // The platform has no keyboard of its own for a touch screen.
        {std::nullopt, kQwertyKeyboard},
    };
    for (const auto& c : cases) {
        if (c.setting)
            registry::writeString(HKEY_CURRENT_USER, kMakerKey, "Keyboard", *c.setting);
        else
            registry::deleteValue(HKEY_CURRENT_USER, kMakerKey, "Keyboard");
        createFrame();
        // Asked while the frame still exists, since the frame gives the answer.
        EXPECT_EQ(ruro_GetKeyBoardType(), c.type) << c.setting.value_or("(none)");
        destroyFrame();
    }
}

} // namespace
