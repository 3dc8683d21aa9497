// The status bar's icon as a user uses it: a tap does nothing; Control+tap opens the hidden
// advanced options only for an operator allowed to change settings; there "Show TraceStore
// viewer" and OK show the data viewer, whose "Refresh" lists the open documents' properties.

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CTraceStoreViewer.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/frame/CCustomStatusBarDuve.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/controls/DialogApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/InputApi.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace {

constexpr const char* kRightsKey = "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD";

void sendControlKey(bool down)
{
    INPUT key {};
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_CONTROL;
    key.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &key, sizeof(INPUT));
}

// The enabled visible window on top that is not the frame: a dialog the input opened.
HWND openedWindow(HWND frame)
{
    struct Search {
        HWND frame;
        HWND found = nullptr;
    } search { frame };
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        if (window == s.frame || !::IsWindowVisible(window) || !::IsWindowEnabled(window))
            return TRUE;
        s.found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the user does in the dialogs that open, one step per quiet moment of the loop; a dialog
// that no step expects is cancelled and counted.
struct Script {
    HWND frame = nullptr;
    std::deque<std::function<void(HWND)>> steps;
    std::vector<std::u16string> opened;
    int unexpected = 0;
    // Its tick answers every modal window, those it counts as unexpected too.
    win::ExpectedModalLoops answering;
};
Script* g_script = nullptr;

void runScript(HWND, UINT, UINT_PTR, DWORD)
{
    // Only a modal window (it disables the frame) is the user's to answer; the viewer is modeless.
    if (!g_script || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0 || ::IsWindowEnabled(g_script->frame))
        return;
    HWND window = openedWindow(g_script->frame);
    if (!window)
        return;
    char16_t caption[128] = {};
    ::GetWindowTextW(window, caption, 128);
    if (g_script->opened.empty() || g_script->opened.back() != caption)
        g_script->opened.emplace_back(caption);
    if (g_script->steps.empty()) {
        ++g_script->unexpected;
        ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    auto step = std::move(g_script->steps.front());
    g_script->steps.pop_front();
    step(window);
}

std::function<void(HWND)> tapItem(int id)
{
    return [id](HWND dialog) { duve::testing::tap(::GetDlgItem(dialog, id)); };
}

class AdvancedOptionsTest : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "TraceStore", "ReraQvtStatusBar", "Rera3DCtrl", "ReraBattery" });
    }
    void SetUp() override
    {
        FrameTest::SetUp();
        // A box is a window the script did not expect, not one answered behind its back.
        SetMessageBoxHook(nullptr);
        ASSERT_NO_FATAL_FAILURE(showFrame("SLOT:1 NOSHELL"));
        m_script.frame = m_window;
        g_script = &m_script;
        everyTick(runScript);
    }
    void TearDown() override
    {
        g_script = nullptr;
        FrameTest::TearDown();
        registry::deleteValue(HKEY_CURRENT_USER, kRightsKey, "ALLOWSETTINGS");
    }

    // Each tap at a point of its own: two quick taps at one point would make a double click.
    void tapIcon(bool withControl)
    {
        HWND icon = ::GetDlgItem(m_frame->GetDuveStatusBar()->m_hWnd, CCustomStatusBarDuve::kIconId);
        ASSERT_TRUE(icon);
        if (withControl)
            sendControlKey(true);
        duve::testing::tap(icon, POINT { 6 + 11 * (m_nTaps++ % 4), 6 + 3 * (m_nTaps % 3) });
        duve::testing::pumpQueued();
        if (withControl)
            sendControlKey(false);
        duve::testing::pumpQueued();
    }

    Script m_script;
    int m_nTaps = 0;
};

TEST_F(AdvancedOptionsTest, TheIconOpensTheOptionsOnlyWithControlAndTheRightToChangeSettings)
{
    const struct {
        const char* allowSettings;
        bool withControl;
        bool opens;
    } cases[] = {
        { "ON", false, false },
        { "ON", true, true },
        { "OFF", true, false },
        { nullptr, true, false },
        { "on", true, false },
    };
    for (const auto& c : cases) {
        if (c.allowSettings)
            registry::writeString(HKEY_CURRENT_USER, kRightsKey, "ALLOWSETTINGS", c.allowSettings);
        else
            registry::deleteValue(HKEY_CURRENT_USER, kRightsKey, "ALLOWSETTINGS");
        m_script.opened.clear();
        m_script.unexpected = 0;
        tapIcon(c.withControl);
        const bool opened = !m_script.opened.empty() && m_script.opened.front() == u"DUVE Advanced Options";
        EXPECT_EQ(opened, c.opens) << (c.allowSettings ? c.allowSettings : "(none)") << (c.withControl ? " with" : " without")
                                   << " Control";
    }
}

TEST_F(AdvancedOptionsTest, ShowViewerThenRefreshListsTheOpenDocuments)
{
    ComPtr<ITraceStore> document;
    ASSERT_EQ(CoCreateInstance(CLSID_TraceStore, nullptr, CLSCTX_INPROC_SERVER, ITraceStore::iid, document.putVoid()), S_OK);
    m_frame->GetDataManager().AddDocument(document.get(), "link.trc");
    m_frame->GetDataManager().GetCurrentDataInfo()->m_strPath = "link.trc";
    registry::writeString(HKEY_CURRENT_USER, kRightsKey, "ALLOWSETTINGS", "ON");

    m_script.steps = { tapItem(IDC_ADVANCED_SHOW_VIEWER), tapItem(IDOK) };
    tapIcon(true);
    EXPECT_EQ(m_script.unexpected, 0);
    ASSERT_TRUE(m_frame->IsDataViewerVisible()) << "the box was ticked and OK taken";

    CTraceStoreViewer& viewer = *m_frame->GetDataViewer();
    EXPECT_EQ(viewer.GetTree().GetCount(), 0u) << "the tree is built only on Refresh";
    duve::testing::tap(::GetDlgItem(viewer.m_hWnd, IDC_VIEWER_REFRESH));
    duve::testing::pumpQueued();
    const HTREEITEM root = viewer.GetTree().GetRootItem();
    ASSERT_TRUE(root);
    EXPECT_EQ(viewer.GetTree().GetItemText(root), "link.trc");
    EXPECT_TRUE(viewer.GetTree().ItemHasChildren(root)) << "the document's properties under its name";

    // Unticked again: the viewer goes.
    m_script.steps = { tapItem(IDC_ADVANCED_SHOW_VIEWER), tapItem(IDOK) };
    tapIcon(true);
    EXPECT_FALSE(m_frame->IsDataViewerVisible());
    EXPECT_EQ(m_frame->GetDataViewer(), nullptr);
}

TEST_F(AdvancedOptionsTest, TheViewersRefreshRate)
{
    m_frame->ShowDataViewer(true);
    CTraceStoreViewer& viewer = *m_frame->GetDataViewer();
    const struct {
        DWORD first;
        DWORD second;
        const char* rate;
    } cases[] = { { 1000, 1000, "0.00" }, { 1000, 1250, "4.00" }, { 5000, 5003, "333.33" } };
    for (const auto& c : cases) {
        viewer.UpdateRefreshRate(c.first);
        viewer.UpdateRefreshRate(c.second);
        char16_t text[32] = {};
        ::GetDlgItemTextW(viewer.m_hWnd, IDC_VIEWER_RATE, text, 32);
        EXPECT_EQ(std::u16string(text), std::u16string(c.rate, c.rate + std::char_traits<char>::length(c.rate)))
            << c.first << " then " << c.second;
    }
}

} // namespace
