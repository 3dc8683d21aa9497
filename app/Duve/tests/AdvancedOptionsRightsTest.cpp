// The hidden advanced options behind a Control-click: shown only with Control held and the
// operator's right to change settings ("ALLOWSETTINGS" exactly "ON"); otherwise the click is left
// to the caller as an ordinary one.

#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RightsCase {
    const char* allowSettings;
    bool controlHeld;
    bool opened;
};

HWND g_frame = nullptr;
bool g_seen = false;

// Once the options show over the frame, the user taps Cancel.
void cancelShownOptions(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND shown = ::GetActiveWindow();
    if (!shown || shown == g_frame || !::GetDlgItem(shown, IDC_ADVANCED_SHOW_EEPROM))
        return;
    g_seen = true;
    ::KillTimer(nullptr, timer);
    duve::testing::tap(::GetDlgItem(shown, IDCANCEL));
}

class AdvancedOptionsRights : public ::testing::TestWithParam<RightsCase> { };

TEST_P(AdvancedOptionsRights, OnlyAnAllowedControlClickShowsThem)
{
    registry::writeString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD", "ALLOWSETTINGS",
        GetParam().allowSettings);
    ProgramCommandLine() = "NOSHELL";
    auto* frame = new CMainWin;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    const HWND window = frame->m_hWnd;
    frame->ActivateFrame(SW_SHOW);
    duve::testing::pumpQueued();
    g_frame = window;
    g_seen = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, cancelShownOptions);
    EXPECT_EQ(frame->OpenAdvancedOptions(GetParam().controlHeld), GetParam().opened);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(g_seen, GetParam().opened);
    if (::IsWindow(window))
        frame->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Rights, AdvancedOptionsRights,
    ::testing::Values(RightsCase{"ON", true, true}, RightsCase{"ON", false, false}, RightsCase{"OFF", true, false},
        RightsCase{"on", true, false}));

} // namespace
