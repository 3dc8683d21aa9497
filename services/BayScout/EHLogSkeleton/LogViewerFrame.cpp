/*
 * Receives the libraries' copy-data messages and shows their lines in a list. A message arrives on
 * the link's thread in deliver, which sends it to the window as WM_COPYDATA and blocks for the
 * answer; OnCopyData then runs on the window's own thread, so the list, the log file and the
 * library count are touched there alone. m_closing crosses the two threads and is therefore
 * atomic. CreateViewer must open the link last, when the window that deliver sends to exists.
 */
#include "services/BayScout/EHLogSkeleton/LogViewerFrame.h"

#include "platform/framework/CClientDC.h"
#include "platform/win/Capture.h"
#include "platform/win/WinApi.h"
#include "services/BayScout/EHLogSkeleton/LogViewerApp.h"
#include "services/BayScout/LogViewerProtocol.h"

#include <algorithm>
#include <cstdio>

BEGIN_MESSAGE_MAP(CLogViewerFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_TAKE_SCREENSHOT, OnTakeScreenshot)
END_MESSAGE_MAP()

namespace {

// How long a library's message may wait for the window; a window that is closing answers none.
constexpr UINT kDeliveryTimeout = 2000;

// A class that is already registered counts as success, since registering the same name twice
// fails.
bool registerViewerClass()
{
    const auto name = utf8ToUtf16(bayscout::kLogWindowClass);
    WNDCLASSEXW existing;
    if (::GetClassInfoExW(nullptr, name.c_str(), &existing))
        return true;
    WNDCLASSEXW wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = name.c_str();
    return ::RegisterClassExW(&wc) != 0;
}

// The text of a line message: its bytes up to the NUL that ends them.
std::string lineOf(const log_window::CopyData& message)
{
    // Without a NUL, find gives npos and substr keeps the whole text; the four bytes of "abc" and
    // its NUL give "abc".
    const auto end = message.bytes.find('\0');
    return message.bytes.substr(0, end);
}

} // namespace

bool CLogViewerFrame::CreateViewer(const std::string& logFile, std::string* reason)
{
    // Stored before Create, because OnCreate runs inside that call and reads the old lines from
    // this path.
    m_logPath = logFile;
    if (!m_logPath.empty() && !m_logFile.open(m_logPath, reason)) {
        *reason = "the log file " + m_logPath + " cannot be written: " + *reason;
        return false;
    }
    if (!registerViewerClass()) {
        *reason = "the window class cannot be registered";
        return false;
    }
    if (!Create(bayscout::kLogWindowClass, bayscout::kLogWindowTitle)) {
        *reason = "the window cannot be created";
        return false;
    }
    if (!m_endpoint.open(bayscout::kLogWindowClass, bayscout::kLogWindowTitle,
            [this](const log_window::CopyData& message) { return deliver(message); }, reason)) {
        DestroyWindow();
        return false;
    }
    return true;
}

int CLogViewerFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 1))
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_NOSEL;
    if (!m_lines.Create(style, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
        return -1;
    // Earlier lines are shown but not appended, so a restart does not double them in the file.
    for (const auto& line : LogFile::read(m_logPath))
        showLine(line);
    updateStatus();
    return 0;
}

void CLogViewerFrame::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    showNewest();
}

void CLogViewerFrame::OnDestroy()
{
    // The link's thread may be waiting for this window: it is told to stop delivering first.
    m_closing = true;
    m_endpoint.close();
    CFrameWnd::OnDestroy();
}

// On the link's thread: hands the message to the window and answers with its result.
std::int64_t CLogViewerFrame::deliver(const log_window::CopyData& message)
{
    if (m_closing)
        return 0;
    COPYDATASTRUCT data;
    data.dwData = static_cast<ULONG_PTR>(message.dwData);
    data.cbData = static_cast<DWORD>(message.bytes.size());
    data.lpData = const_cast<char*>(message.bytes.data());
    // Starts at 0, the same answer as a refusal, for a send that ends without a result.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, kDeliveryTimeout,
        &result);
    return static_cast<std::int64_t>(result);
}

BOOL CLogViewerFrame::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    if (!data)
        return FALSE;
    switch (data->dwData) {
    case bayscout::kLogLine: {
        log_window::CopyData message{data->dwData, std::string(static_cast<const char*>(data->lpData), data->cbData)};
        const std::string line = lineOf(message);
        showLine(line);
        if (m_logFile.isOpen())
            m_logFile.append(line);
        break;
    }
    case bayscout::kLibraryOpened:
        ++m_openLibraries;
        break;
    case bayscout::kLibraryClosing:
        // A closing notice from a library whose opening this viewer never saw must not take the
        // count below zero.
        if (m_openLibraries > 0)
            --m_openLibraries;
        break;
    default:
        return FALSE;
    }
    updateStatus();
    return TRUE;
}

void CLogViewerFrame::showLine(const std::string& line)
{
    m_lines.AddString(line.c_str());
    widenFor(line);
    if (m_lines.GetCount() > kMaximumLines)
        m_lines.DeleteString(0);
    showNewest();
}

// A line wider than any before widens what the horizontal scroll bar reaches.
void CLogViewerFrame::widenFor(const std::string& line)
{
    // The text is measured in the list's own font with DT_CALCRECT, which draws nothing;
    // DT_NOPREFIX keeps an & as an ordinary character. The old font goes back before dc is
    // released.
    CClientDC dc(&m_lines);
    HGDIOBJ old = dc.SelectObject(m_lines.GetFontHandle());
    CRect extent(0, 0, 0, 0);
    dc.DrawText(CString(line.c_str()), &extent, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    dc.SelectObject(old);
    // The list draws its text two pixels in from the left.
    const int width = extent.Width() + 4;
    // The extent only grows: a text 700 pixels wide asks for 704, and a later shorter line, or the
    // removal of the wide one, leaves it there.
    if (width > m_lines.GetHorizontalExtent())
        m_lines.SetHorizontalExtent(width);
}

// Scrolls so that the last line is the last one shown.
void CLogViewerFrame::showNewest()
{
    // OnSize can arrive before OnCreate has made the list.
    if (!m_lines.m_hWnd)
        return;
    CRect client;
    m_lines.GetClientRect(&client);
    const int itemHeight = std::max(1, m_lines.GetItemHeight(0));
    const int shown = std::max(1, client.Height() / itemHeight);
    // With 100 lines, 400 pixels of height and 16 per line, 25 fit and index 75 goes on top; with
    // fewer lines than fit, index 0 does.
    m_lines.SetTopIndex(std::max(0, m_lines.GetCount() - shown));
}

void CLogViewerFrame::updateStatus()
{
    CString text;
    text.Format("Libraries logging: %d    Lines: %d", m_openLibraries, m_lines.GetCount());
    m_status.SetPaneText(0, text);
}

LRESULT CLogViewerFrame::OnTakeScreenshot(WPARAM, LPARAM)
{
    auto* app = static_cast<CLogViewerApp*>(AfxGetApp());
    bool written = captureWindowToPng(m_hWnd, app->m_screenshot.GetString());
    if (!written)
        std::fprintf(stderr, "EHLogSkeleton: cannot write %s\n", app->m_screenshot.GetString());
    app->m_failed = !written;
    // A failed capture closes the viewer even without --exit, and m_failed turns into exit code 1.
    if (app->m_exitAfterScreenshot || !written)
        PostMessage(WM_CLOSE);
    return 0;
}
