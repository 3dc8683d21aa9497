// The message-map entries of system commands, activation, cursors, dropped files, copied data,
// position changes, double clicks and fonts: each unpacks its message for its handler.

#include "platform/framework/CFont.h"
#include "platform/framework/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Most handlers write their unpacked arguments as one line of text, so a single comparison at the
// end checks both the values and the order of the calls. The handlers do not call the base class,
// so SC_CLOSE, for one, is logged without closing the window.
class CEntriesWnd : public CWnd {
public:
    std::vector<std::string> m_log;
    // Only the handle is kept; the CFont in the test still owns the font.
    HFONT m_font = nullptr;

protected:
    void log(std::string line) { m_log.push_back(std::move(line)); }
    void OnSysCommand(UINT id, LPARAM) { log("syscommand " + std::to_string(id)); }
    void OnActivate(UINT state, CWnd*, BOOL minimized) { log("activate " + std::to_string(state) + " " + std::to_string(minimized)); }
    BOOL OnNcActivate(BOOL active)
    {
        log("ncactivate " + std::to_string(active));
        return TRUE;
    }
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
    {
        // The first number is 1 when the handle in wParam was turned back into this very object.
        log("setcursor " + std::to_string(wnd == this) + " " + std::to_string(hitTest) + " " + std::to_string(message));
        return TRUE;
    }
    void OnDropFiles(HDROP drop)
    {
        // The handle is printed as a number and never opened, so the test can pass the made-up
        // value 0x40, logged as 64.
        log("dropfiles " + std::to_string(reinterpret_cast<ULONG_PTR>(drop)));
    }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data)
    {
        // The length comes from cbData, not from a terminator: 6 bytes give "status".
        log("copydata " + std::to_string(data->dwData) + " " + std::string(static_cast<const char*>(data->lpData), data->cbData));
        return TRUE;
    }
    void OnWindowPosChanging(WINDOWPOS* pos)
    {
        log("poschanging " + std::to_string(pos->cx));
        // The structure belongs to the sender and is changed in place, after the width asked for
        // has been logged. The log therefore says 50 while the window ends up 123 wide.
        pos->cx = 123;
    }
    void OnRButtonDblClk(UINT, CPoint point) { log("rdblclk " + std::to_string(point.x)); }
    void OnMButtonDblClk(UINT, CPoint point) { log("mdblclk " + std::to_string(point.y)); }
    void OnSetFont(CFont* font, BOOL redraw)
    {
        m_font = font ? static_cast<HFONT>(*font) : nullptr;
        log("setfont " + std::to_string(redraw));
    }
    // Writes no log line, so the eleven map entries give ten lines in the expected log.
    HFONT OnGetFont() { return m_font; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEntriesWnd, CWnd)
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_DROPFILES()
    ON_WM_COPYDATA()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MBUTTONDBLCLK()
    ON_WM_SETFONT()
    ON_WM_GETFONT()
END_MESSAGE_MAP()

TEST(MessageEntries, EachEntryUnpacksItsMessage)
{
    CEntriesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "entries", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    // Creating a window sends messages of its own; whatever they logged is dropped here.
    wnd.m_log.clear();
    // SC_CLOSE is 61536, and the handler gets 61539: the low bits of the id arrive unmasked.
    wnd.SendMessage(WM_SYSCOMMAND, SC_CLOSE | 3, 0);
    wnd.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);
    EXPECT_EQ(wnd.SendMessage(WM_NCACTIVATE, FALSE, 0), TRUE);
    EXPECT_EQ(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    wnd.SendMessage(WM_DROPFILES, 0x40, 0);
    const char payload[] = "status";
    COPYDATASTRUCT data{17, 6, const_cast<char*>(payload)};
    EXPECT_EQ(wnd.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
    // One double click logs x and the other y, so together they check both halves of the packed
    // point.
    wnd.SendMessage(WM_RBUTTONDBLCLK, 0, MAKELPARAM(7, 8));
    wnd.SendMessage(WM_MBUTTONDBLCLK, 0, MAKELPARAM(7, 8));
    CFont font;
    font.CreatePointFont(80, "Arial");
    wnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
    EXPECT_EQ(wnd.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(static_cast<HFONT>(font)));
    wnd.SetWindowPos(nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER);
    CRect rect;
    wnd.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 123) << "WM_WINDOWPOSCHANGING may change the new size";
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"syscommand 61539", "activate 1 1", "ncactivate 0", "setcursor 1 1 512",
                                                   "dropfiles 64", "copydata 17 status", "rdblclk 7", "mdblclk 8",
                                                   "setfont 1", "poschanging 50"}));
    wnd.DestroyWindow();
}

} // namespace
