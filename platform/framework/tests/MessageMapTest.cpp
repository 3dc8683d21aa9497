/*
 * Messages sent to a window are looked up in its class's message map, then in its base's, and the
 * handler found writes a line to m_log that the tests compare with the expected text. The fixture
 * creates a fresh CDerivedWnd for each test and empties its log after creation. Command updates
 * take the same route through the maps. The handle map tests work without the fixture and check
 * which object stands for a window handle, and for how long.
 */
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT ID_SAMPLE_OPEN = 100;
constexpr UINT ID_SAMPLE_ZOOM_FIRST = 200;
// The range includes both ends, so ids 200 to 204 reach OnZoom.
constexpr UINT ID_SAMPLE_ZOOM_LAST = 204;
constexpr UINT WM_SAMPLE_REFRESH = WM_APP + 1;
constexpr int IDC_SAMPLE_BUTTON = 300;
// Negative here but unsigned in NMHDR, hence the cast where the header is filled in.
constexpr int kNotifyCode = -12;
// Zero until SetUp registers the message. It has to be a variable, because the number is known
// only at run time, after the map has been written.
UINT g_sampleRegistered = 0;

// Records each handler call as a line of text.
class CLoggingWnd : public CWnd {
public:
    std::vector<std::string> m_log;

protected:
    void log(std::string line) { m_log.push_back(std::move(line)); }
    void OnSize(UINT type, int cx, int cy) { log("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy)); }
    void OnLButtonDown(UINT flags, CPoint point)
    {
        log("lbuttondown " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnOpen() { log("open"); }
    void OnZoom(UINT id) { log("zoom " + std::to_string(id)); }
    void OnButton() { log("button"); }
    void OnUpdateOpen(CCmdUI* ui) { log("update " + std::to_string(ui->m_nID)); }
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam)
    {
        log("refresh " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 77;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        log("registered " + std::to_string(wParam));
        return 5;
    }
    // The return type is void, so the answer travels through the result pointer: the 9 stored here
    // is what SendMessage returns for WM_NOTIFY.
    void OnSampleNotify(NMHDR* header, LRESULT* result)
    {
        log("notify " + std::to_string(header->idFrom));
        *result = 9;
    }
    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        log("keydown " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_COMMAND(ID_SAMPLE_OPEN, OnOpen)
    ON_COMMAND_RANGE(ID_SAMPLE_ZOOM_FIRST, ID_SAMPLE_ZOOM_LAST, OnZoom)
    ON_BN_CLICKED(IDC_SAMPLE_BUTTON, OnButton)
    ON_UPDATE_COMMAND_UI(ID_SAMPLE_OPEN, OnUpdateOpen)
    ON_MESSAGE(WM_SAMPLE_REFRESH, OnRefresh)
    ON_REGISTERED_MESSAGE(g_sampleRegistered, OnRegistered)
    ON_NOTIFY(kNotifyCode, IDC_SAMPLE_BUTTON, OnSampleNotify)
END_MESSAGE_MAP()

// Overrides one handler of its base and adds one; the rest comes from the base's map.
class CDerivedWnd : public CLoggingWnd {
protected:
    // OnOpen is not virtual. This one runs because the derived map has its own entry for the
    // command; without that entry the base's map would call the base's OnOpen and log "open".
    void OnOpen() { log("derived open"); }
    void OnRButtonUp(UINT, CPoint) { log("rbuttonup"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CLoggingWnd)
    ON_COMMAND(ID_SAMPLE_OPEN, OnOpen)
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

struct DispatchCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string logged;
    LRESULT result;
    const char* why;
};

class MessageMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering once is enough, since the number stays the same for the whole run.
        if (!g_sampleRegistered)
            g_sampleRegistered = RegisterWindowMessageW(u"DuveFrameworkSampleMessage");
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "sample", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr));
        // Creation can log lines too, a size for instance, and the tests compare the whole log.
        m_wnd.m_log.clear();
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    CDerivedWnd m_wnd;
};

TEST_F(MessageMap, EachMessageReachesItsHandlerWithItsArgumentsUnpacked)
{
    // A packed lParam holds two 16-bit halves: MAKELPARAM(3, 0x3B) arrives as repeat count 3 and
    // flags 59. WM_COMMAND gives 1 when a handler was found, while the other void handlers give 0.
    const DispatchCase cases[] = {
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(320, 200), "size 2 320x200", 0, "sizes from the packed lParam"},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7), "lbuttondown 1 -5,7", 0, "signed coordinates"},
        {WM_KEYDOWN, VK_F1, MAKELPARAM(3, 0x3B), "keydown 112 3 59", 0, "repeat count and key flags"},
        {WM_COMMAND, ID_SAMPLE_OPEN, 0, "derived open", 1, "a derived map's entry wins over its base's"},
        {WM_COMMAND, ID_SAMPLE_ZOOM_FIRST + 3, 0, "zoom 203", 1, "a range hands over the id"},
        {WM_RBUTTONUP, 0, 0, "rbuttonup", 0, "an entry only the derived map has"},
        {WM_SAMPLE_REFRESH, 4, 6, "refresh 4 6", 77, "ON_MESSAGE returns the handler's result"},
    };
    for (const auto& c : cases) {
        m_wnd.m_log.clear();
        EXPECT_EQ(m_wnd.SendMessage(c.message, c.wParam, c.lParam), c.result) << c.why;
        EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{c.logged}) << c.why;
    }
}

TEST_F(MessageMap, RegisteredMessagesAreMatchedByTheirRuntimeNumber)
{
    EXPECT_EQ(m_wnd.SendMessage(g_sampleRegistered, 8, 0), 5);
    EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{"registered 8"});
}

TEST_F(MessageMap, ControlNotificationsAndNotifyMessagesFindTheirEntries)
{
    // A plain framework window stands in for the button. Only its id and handle matter, because
    // the test sends the notifications itself.
    HWND button = CreateWindowExW(0, kAfxWndClassW, u"", WS_CHILD, 0, 0, 5, 5, m_wnd.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(IDC_SAMPLE_BUTTON)), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SAMPLE_BUTTON, 0), reinterpret_cast<LPARAM>(button));
    // The high word is the notification code: 0 is a click and matches ON_BN_CLICKED, while 5
    // matches nothing and adds no line.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SAMPLE_BUTTON, 5), reinterpret_cast<LPARAM>(button));
    NMHDR header{button, static_cast<UINT_PTR>(IDC_SAMPLE_BUTTON), static_cast<UINT>(kNotifyCode)};
    EXPECT_EQ(m_wnd.SendMessage(WM_NOTIFY, IDC_SAMPLE_BUTTON, reinterpret_cast<LPARAM>(&header)), 9);
    EXPECT_EQ(m_wnd.m_log, (std::vector<std::string>{"button", "notify 300"}))
        << "a double click (code 5) has no entry";
}

// A control's click carries its notification code in the high word; the range's handler gets the id.
TEST_F(MessageMap, AControlInACommandRangeHandsOverItsIdAlone)
{
    const UINT id = ID_SAMPLE_ZOOM_FIRST + 2;
    HWND box = CreateWindowExW(0, kAfxWndClassW, u"", WS_CHILD, 0, 0, 5, 5, m_wnd.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    // With code 0 in the high word, wParam equals the bare id, and the handler gets 202.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{"zoom 202"});
}

TEST_F(MessageMap, UnhandledMessagesGetTheDefaultHandling)
{
    m_wnd.SetWindowText("changed");
    EXPECT_EQ(m_wnd.GetWindowText(), "changed") << "WM_SETTEXT went on to the default procedure";
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, 999, 0), 0) << "a command without an entry";
    EXPECT_TRUE(m_wnd.m_log.empty());
}

TEST_F(MessageMap, UpdateHandlersAnswerAndCommandsWithoutHandlerDisable)
{
    // enabled stays -1 until Enable is called, which tells "left alone" apart from "disabled". The
    // override replaces the base's Enable, so it has to set m_bEnableChanged itself.
    struct RecordingUI : CCmdUI {
        void Enable(BOOL on) override
        {
            m_bEnableChanged = true;
            enabled = on;
        }
        int enabled = -1;
    };
    RecordingUI ui;
    ui.m_nID = ID_SAMPLE_OPEN;
    EXPECT_TRUE(ui.DoUpdate(&m_wnd, true));
    EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{"update 100"});
    EXPECT_EQ(ui.enabled, -1) << "the handler decided and left it alone";

    RecordingUI zoom;
    zoom.m_nID = ID_SAMPLE_ZOOM_FIRST;
    // DoUpdate returns whether an update handler answered, not whether the command is available:
    // it is false here although the item gets enabled.
    EXPECT_FALSE(zoom.DoUpdate(&m_wnd, true));
    EXPECT_EQ(zoom.enabled, TRUE) << "no update handler, but a command handler";
    RecordingUI missing;
    missing.m_nID = 999;
    EXPECT_FALSE(missing.DoUpdate(&m_wnd, true));
    EXPECT_EQ(missing.enabled, FALSE) << "no handler at all";
}

TEST(HandleMap, PermanentTemporaryAndSubclassedWindows)
{
    auto className = CString(AfxRegisterWndClass(0)).toUtf16();
    // Created by a direct Win32 call, so no CWnd object is attached yet and the permanent lookup
    // finds nothing.
    HWND plain = CreateWindowExW(0, className.c_str(), u"plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
        nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    CWnd* temporary = CWnd::FromHandle(plain);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CWnd::FromHandle(plain), temporary) << "one wrapper per window until idle time";
    EXPECT_EQ(temporary->GetWindowText(), "plain");

    CDerivedWnd subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(plain));
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), &subclassed);
    // Once an object is attached, FromHandle gives that object instead of the temporary wrapper it
    // returned before.
    EXPECT_EQ(CWnd::FromHandle(plain), &subclassed);
    ::SendMessageW(plain, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(subclassed.m_log, std::vector<std::string>{"rbuttonup"});
    EXPECT_FALSE(CDerivedWnd().SubclassWindow(plain)) << "a window has one permanent object";

    // Unsubclassing gives the handle back and leaves the window open; the next button message no
    // longer reaches the object, so its log stays at one line.
    EXPECT_EQ(subclassed.UnsubclassWindow(), plain);
    ::SendMessageW(plain, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(subclassed.m_log.size(), 1u);
    // Deletes the temporary wrappers, so the temporary pointer must not be used from here on.
    CWnd::DeleteTempMap();
    ::DestroyWindow(plain);
}

TEST(HandleMap, AnObjectDestroyedWithItsWindowStillOpenTakesTheWindowAlong)
{
    // Kept outside the scope, because the object is gone when its handle is checked.
    HWND hwnd = nullptr;
    {
        CLoggingWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "short-lived", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

} // namespace
