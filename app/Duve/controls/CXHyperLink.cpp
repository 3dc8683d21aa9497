/*
 * Shows a link and opens its target, trying the desktop's association first and the registered
 * HTML browser second. Mouse and key handlers all end in OpenLink, which reports a failure through
 * ErrorText or marks the link visited. The hover, focus and visited flags they keep decide the
 * colour OnPaint takes from CurrentColour. The browser is started through a replaceable function
 * shared by all links.
 */
#include "app/Duve/controls/CXHyperLink.h"

#include "platform/controls/ControlConstants.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/win/ShellApi.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinApi.h"

#include <atomic>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

BEGIN_MESSAGE_MAP(CXHyperLink, CStatic)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// The code that ErrorText words as a file not found, used when the browser cannot be started.
constexpr long kBrowserFailed = 2;

// The program and its arguments started directly; reaped when it ends.
bool startProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    // posix_spawnp takes writable char pointers, so the words are copied. The copy must not change
    // once argv points into it.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // A detached thread waits for the child, so it does not linger as a zombie and the caller is
    // not held up until the program ends.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

std::atomic<CXHyperLink::Starter> g_starter { startProgram };

// Splits at spaces and tabs outside double quotes, and drops the quotes themselves. The text
// "/opt/my app/run" -new "" gives three words: /opt/my app/run, -new and an empty one. A quote
// left open runs to the end of the text.
std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    // Tells an empty quoted word, which is kept, from a run of blanks, which yields nothing.
    bool any = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        words.push_back(word);
    return words;
}

} // namespace

CXHyperLink::Starter CXHyperLink::SetStarter(Starter starter)
{
    // Returns the former starter so a test can put it back; null restores the default.
    return g_starter.exchange(starter ? starter : startProgram);
}

std::vector<std::string> CXHyperLink::CommandArguments(const std::string& command, const std::string& target)
{
    // The placeholder ends the command's own words; what follows it is dropped with it.
    std::string own = command;
    // The quoted form is looked for first. Cutting only at the bare %1 would leave its opening
    // quote behind, and splitWords would make an extra empty word of it.
    if (const auto quoted = own.find("\"%1\""); quoted != std::string::npos)
        own.resize(quoted);
    else if (const auto bare = own.find("%1"); bare != std::string::npos)
        own.resize(bare);
    auto words = splitWords(own);
    // A command without a placeholder also gets the target as its last word. An empty command
    // stays empty, which startProgram refuses.
    if (!words.empty())
        words.push_back(target);
    return words;
}

CString CXHyperLink::ErrorText(long result)
{
    switch (result) {
    case 0:
        return "The operating system is out\nof memory or resources.";
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied\naccess to the specified file.";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 11:
        return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26:
        return "A sharing violation occurred. ";
    case 27:
        return "The filename association is\nincomplete or invalid.";
    case 28:
        return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31:
        return "There is no application associated\nwith the given filename extension.";
    case 32:
        return "The specified dynamic-link library was not found.";
    default: {
        CString text;
        text.Format("Unknown Error (%ld) occurred.", result);
        return text;
    }
    }
}

void CXHyperLink::SetURL(const CString& target)
{
    m_target = target;
    if (m_hWnd)
        Invalidate(TRUE);
}

// Hover wins over focus, and focus over visited. The default style lacks kUseHover, so hovering
// then changes no colour.
COLORREF CXHyperLink::CurrentColour() const
{
    if (m_hovering && (m_style & kUseHover))
        return kHoverColour;
    if (m_focused && !(m_style & kNoActiveColour))
        return kFocusColour;
    return m_visited ? kVisitedColour : kLinkColour;
}

// Returns -1 when the registry names no browser command, 33 when the browser started and
// kBrowserFailed when it did not. These fit ShellExecuteW's scale, where values above 32 mean
// success.
long CXHyperLink::openWithBrowser() const
{
    const auto htmlClass = registry::readString(HKEY_CLASSES_ROOT, ".htm");
    if (!htmlClass)
        return -1;
    const auto command = registry::readString(HKEY_CLASSES_ROOT, *htmlClass + "\\shell\\open\\command");
    if (!command)
        return -1;
    return g_starter.load()(CommandArguments(*command, std::string(m_target))) ? 33 : kBrowserFailed;
}

bool CXHyperLink::OpenLink()
{
    // The hover's hold on the mouse ends here: the box below or the program started takes the
    // screen, and a tap on the box is no tap on the link.
    leaveHover();
    const std::u16string target = utf8ToUtf16(std::string(m_target));
    // The returned handle is really a number, hence the cast through intptr_t.
    long result = static_cast<long>(reinterpret_cast<intptr_t>(
        ShellExecuteW(m_hWnd, u"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)));
    if (result <= 32) {
        const long fallback = openWithBrowser();
        // With no browser registered the shell's own error is kept, as it tells the user more than
        // -1 would.
        if (fallback >= 0)
            result = fallback;
    }
    if (result <= 32) {
        MessageBeep(MB_ICONEXCLAMATION);
        AfxMessageBox(CString("Can't open link:\n\n") + ErrorText(result), MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    m_visited = true;
    if (m_hWnd)
        Invalidate(TRUE);
    return true;
}

// Text and target fill in for each other: a target set earlier is kept, otherwise the window text
// becomes the target, and an empty window shows the target.
void CXHyperLink::PreSubclassWindow()
{
    CString text = GetWindowText();
    if (m_target.IsEmpty())
        m_target = text;
    if (text.IsEmpty())
        SetWindowText(m_target);
}

void CXHyperLink::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(CurrentColour());
    if (const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)))
        dc.SelectObject(font);
    const CString text = GetWindowText();
    dc.DrawText(text, &client, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    if (m_style & kUnderline) {
        CSize size = dc.GetTextExtent(text);
        // The text is centred vertically, so this is its bottom pixel row. A client from 0 to 20
        // with text 12 high gives (0 + 20 + 12) / 2 - 1 = 15.
        const int y = (client.top + client.bottom + size.cy) / 2 - 1;
        CPen pen(PS_SOLID, 1, CurrentColour());
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(client.left, y);
        dc.LineTo(client.left + size.cx, y);
        // The local pen must leave the device context before it is destroyed at the end of this
        // block.
        dc.SelectObject(old);
    }
}

void CXHyperLink::OnLButtonDown(UINT, CPoint)
{
    if (m_style & kGetFocusOnClick)
        SetFocus();
    if (m_style & kDownClick)
        OpenLink();
    // Set even when the style takes no keyboard focus, since OnLButtonUp opens the link only if
    // this flag is set.
    m_focused = true;
}

void CXHyperLink::OnLButtonUp(UINT, CPoint)
{
    if (m_focused && !(m_style & kDownClick))
        OpenLink();
}

void CXHyperLink::OnMouseMove(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const bool inside = client.PtInRect(point) != FALSE;
    if (inside && !m_hovering) {
        m_hovering = true;
        // With the mouse captured, moves outside the window still arrive here; without that,
        // leaving the link would go unnoticed.
        SetCapture();
        Invalidate(FALSE);
    } else if (!inside) {
        leaveHover();
    }
}

void CXHyperLink::leaveHover()
{
    if (!m_hovering)
        return;
    m_hovering = false;
    // Releases the mouse only if this window holds it, so a capture taken by another window
    // survives.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    Invalidate(FALSE);
}

void CXHyperLink::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_SPACE)
        OpenLink();
    else
        CStatic::OnKeyDown(key, repeat, flags);
}

void CXHyperLink::OnSetFocus(CWnd*)
{
    m_focused = true;
    Invalidate(FALSE);
}

void CXHyperLink::OnKillFocus(CWnd*)
{
    m_hovering = false;
    m_focused = false;
    Invalidate(FALSE);
}
