/*
 * Shows a window with a synthetic trace and a movable marker. The window carries a pointer to its
 * DemoWindow object: proc fetches it for each message, passes the message to handle, and deletes
 * the object with the window's last message. Clicks and arrow keys end in moveMarker, which stores
 * the position and asks for a repaint. The first paint starts the scripted input and then posts
 * the screenshot request. A failed screenshot is remembered and becomes the exit code when the
 * window is destroyed.
 */
#include "platform/win/Capture.h"
#include "tools/windemo/DemoWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr int kMargin = 40;
// Lies in the range Windows leaves to applications, so it cannot clash with a system message.
constexpr UINT kTakeScreenshot = WM_APP + 1;
constexpr double kSpanKm = 25.0;
// Levels in dB on the graph's vertical axis.
constexpr double kTopDb = 30.0;
// drawTrace scales by these two limits, but the axis labels in draw are literal text and must be
// changed along with them.
constexpr double kBottomDb = 0.0;

// A synthetic trace: fibre loss of 0.35 dB/km with a splice, a connector reflection and the
// fibre end, over a little noise.
std::vector<double> makeTrace(int samples)
{
    std::vector<double> trace;
    trace.reserve(static_cast<std::size_t>(samples));
    // The fixed seed makes the noise, and so the picture, the same on each run.
    unsigned noise = 12345;
    for (int i = 0; i < samples; ++i) {
        // Dividing by samples - 1 puts the last sample exactly at 25 km and needs at least two
        // samples. With 500 samples they lie about 0.05 km apart, so the reflection at 14 km
        // covers six of them.
        auto km = kSpanKm * i / (samples - 1);
        double level = 26.0 - 0.35 * km;
        if (km > 8.0)
            level -= 0.8;
        if (std::abs(km - 14.0) < 0.15)
            level += 6.0;
        if (km > 14.0)
            level -= 0.5;
        // Replaces the level instead of lowering it: past the fibre end nothing remains but a
        // floor of 2 dB and the noise.
        if (km > 21.0)
            level = 2.0;
        noise = noise * 1103515245u + 12345u;
        // Adds 0 to 0.2475 dB. The upper bits are used because the low bits of such a generator
        // repeat after short periods.
        level += ((noise >> 16) % 100) / 400.0;
        trace.push_back(level);
    }
    return trace;
}

} // namespace

DemoWindow* DemoWindow::create(const std::string& screenshot, bool exitAfterScreenshot, InputScript input)
{
    WNDCLASSEXW wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = &DemoWindow::proc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = u"DuveWindowDemo";
    if (!RegisterClassExW(&wc))
        return nullptr;
    // Once the window exists it owns this object, and proc deletes it. The caller must not delete
    // it, nor use the pointer after the window is destroyed.
    auto* window = new DemoWindow;
    window->m_screenshot = screenshot;
    window->m_exitAfterScreenshot = exitAfterScreenshot;
    window->m_input = std::move(input);
    window->m_trace = makeTrace(500);
    // The last argument hands the object to proc. Messages already arrive during this call, so the
    // members are filled in before it.
    auto hwnd = CreateWindowExW(0, u"DuveWindowDemo", u"DUVE window demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                560, 360, nullptr, nullptr, nullptr, window);
    if (!hwnd) {
        delete window;
        return nullptr;
    }
    return window;
}

LRESULT DemoWindow::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stores the handle here because handle needs m_hwnd before CreateWindowExW returns, for
    // WM_CREATE among others. Messages that come before this one find no object and get the
    // default treatment.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* window = static_cast<DemoWindow*>(create->lpCreateParams);
        window->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<DemoWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    auto result = window->handle(message, wParam, lParam);
    // This is the last message a window receives. The result is already in a local, so nothing
    // reads the object after the delete.
    if (message == WM_NCDESTROY)
        delete window;
    return result;
}

LRESULT DemoWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_marker = plotRect().left + 100;
        return 0;
    case kTakeScreenshot:
        takeScreenshot();
        return 0;
    case WM_PAINT:
        onPaint();
        return 0;
    // Nonzero reports the background as erased. onPaint covers the whole client area anyway, and a
    // separate erase would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        SetFocus(m_hwnd);
        moveMarker(GET_X_LPARAM(lParam));
        return 0;
    case WM_KEYDOWN:
        onKeyDown(static_cast<int>(wParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(m_failed ? 1 : 0);
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void DemoWindow::onKeyDown(int key)
{
    // The high bit of the key state means the key is down, so Shift makes the step 10 pixels
    // instead of 1.
    auto step = (GetKeyState(VK_SHIFT) & 0x8000) ? 10 : 1;
    switch (key) {
    case VK_LEFT:
        moveMarker(m_marker - step);
        break;
    case VK_RIGHT:
        moveMarker(m_marker + step);
        break;
    case VK_ESCAPE:
        // Destruction runs inside this call and deletes the object, so no member may be touched
        // after it on the way back to proc.
        DestroyWindow(m_hwnd);
        break;
    default:
        break;
    }
}

void DemoWindow::moveMarker(int x)
{
    auto plot = plotRect();
    // The right edge of a RECT lies outside it, hence the - 1. In a client area 560 wide the plot
    // runs from 50 to 540, and x = 5000 becomes 539.
    m_marker = std::clamp(x, static_cast<int>(plot.left), static_cast<int>(plot.right) - 1);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

RECT DemoWindow::plotRect() const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    // The extra 10 pixels on the left make room for the dB labels.
    return {client.left + kMargin + 10, client.top + kMargin, client.right - kMargin / 2, client.bottom - kMargin};
}

// Drawn in a memory bitmap and copied in one blit, as the instrument's graph does.
void DemoWindow::onPaint()
{
    PAINTSTRUCT paint;
    auto dc = BeginPaint(m_hwnd, &paint);
    RECT client;
    GetClientRect(m_hwnd, &client);
    auto memory = CreateCompatibleDC(dc);
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    auto bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    auto oldBitmap = SelectObject(memory, bitmap);
    draw(memory, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
    // first. The pens and fonts below follow the same order.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(m_hwnd, &paint);

    if (m_shown)
        return;
    // Set before the replay, so that a repaint caused by the input does not start it again.
    m_shown = true;
    // Input goes through the queue first; the screenshot follows what it changed.
    m_input.replay(m_hwnd);
    PostMessageW(m_hwnd, kTakeScreenshot, 0, 0);
}

void DemoWindow::takeScreenshot()
{
    if (m_screenshot.empty())
        return;
    // Emptying the member makes this a one-time action: a second request returns at the check
    // above.
    auto path = std::exchange(m_screenshot, std::string());
    if (!captureWindowToPng(m_hwnd, path)) {
        std::fprintf(stderr, "windemo: cannot write %s\n", path.c_str());
        m_failed = true;
    }
    // A failure closes the window even without the exit option, so the program ends and can report
    // it.
    if (m_exitAfterScreenshot || m_failed)
        PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
}

void DemoWindow::draw(HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    auto plot = plotRect();
    auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &plot, white);
    // The sunken edge is drawn on an enlarged copy, which keeps it outside the plot.
    RECT frame = plot;
    InflateRect(&frame, 2, 2);
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);

    auto grid = CreatePen(PS_DOT, 1, RGB(180, 180, 180));
    auto oldPen = SelectObject(dc, grid);
    SetBkMode(dc, TRANSPARENT);
    // Draws the four inner lines each way, at steps of 5 km and 6 dB; the frame stands for the
    // outer ones.
    for (int i = 1; i < 5; ++i) {
        auto x = plot.left + (plot.right - plot.left) * i / 5;
        MoveToEx(dc, x, plot.top, nullptr);
        LineTo(dc, x, plot.bottom);
        auto y = plot.top + (plot.bottom - plot.top) * i / 5;
        MoveToEx(dc, plot.left, y, nullptr);
        LineTo(dc, plot.right, y);
    }
    SelectObject(dc, oldPen);
    DeleteObject(grid);

    drawTrace(dc, plot);
    drawMarker(dc, plot);

    auto title = CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0, u"Arial");
    auto oldFont = SelectObject(dc, title);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT heading{client.left, client.top, client.right, plot.top};
    DrawTextW(dc, u"DUVE \u2013 trace 1550 nm", -1, &heading, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    DeleteObject(title);

    auto small = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0, u"Tahoma");
    oldFont = SelectObject(dc, small);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    for (int i = 0; i <= 5; ++i) {
        auto x = plot.left + (plot.right - plot.left) * i / 5;
        // wchar_t may be wider than the 16-bit units TextOutW takes. Copying unit by unit is exact
        // here since the label is plain ASCII.
        auto label = std::to_wstring(static_cast<int>(kSpanKm * i / 5)) + L" km";
        std::u16string text(label.begin(), label.end());
        TextOutW(dc, x, plot.bottom + 6, text.c_str(), static_cast<int>(text.size()));
    }
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    TextOutW(dc, plot.left - 6, plot.top + 8, u"30 dB", 5);
    TextOutW(dc, plot.left - 6, plot.bottom, u"0 dB", 4);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SelectObject(dc, oldFont);
    DeleteObject(small);

    // A legend with the shapes of the event kinds.
    auto oldBrush = SelectObject(dc, CreateSolidBrush(RGB(0, 160, 0)));
    Ellipse(dc, client.right - 60, client.top + 14, client.right - 48, client.top + 26);
    // SelectObject returns the brush it replaces, so this deletes the green one just after it
    // leaves the DC. The last such line does the same for the orange one and restores the
    // original.
    DeleteObject(SelectObject(dc, CreateSolidBrush(RGB(220, 120, 0))));
    Rectangle(dc, client.right - 40, client.top + 14, client.right - 28, client.top + 26);
    DeleteObject(SelectObject(dc, oldBrush));
}

void DemoWindow::drawTrace(HDC dc, const RECT& plot)
{
    std::vector<POINT> points;
    auto width = plot.right - plot.left;
    auto height = plot.bottom - plot.top;
    auto count = static_cast<int>(m_trace.size());
    for (int i = 0; i < count; ++i) {
        // Turns the level into a fraction of the axis, measured up from the bottom as y grows
        // downwards. In a plot 280 pixels high, 26 dB gives 0.867 and lies 243 pixels above the
        // bottom edge.
        auto level = (m_trace[static_cast<std::size_t>(i)] - kBottomDb) / (kTopDb - kBottomDb);
        points.push_back({plot.left + static_cast<LONG>(width * i / (count - 1)),
                          plot.bottom - static_cast<LONG>(std::lround(level * height))});
    }
    auto pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 200));
    auto oldPen = SelectObject(dc, pen);
    Polyline(dc, points.data(), static_cast<int>(points.size()));
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void DemoWindow::drawMarker(HDC dc, const RECT& plot)
{
    auto pen = CreatePen(PS_SOLID, 1, RGB(220, 0, 0));
    auto oldPen = SelectObject(dc, pen);
    MoveToEx(dc, m_marker, plot.top, nullptr);
    LineTo(dc, m_marker, plot.bottom);
    SelectObject(dc, oldPen);
    DeleteObject(pen);

    // Reverses the scaling of the x axis: with the plot from 50 to 540, a marker at 300 reads 25 *
    // 250 / 490, or 12.755 km.
    auto km = kSpanKm * (m_marker - plot.left) / (plot.right - plot.left);
    char label[32];
    std::snprintf(label, sizeof label, "A: %.3f km", km);
    SetTextColor(dc, RGB(220, 0, 0));
    // A white box behind the label keeps it readable where it crosses the trace or the grid.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 255));
    TextOutA(dc, m_marker + 4, plot.top + 4, label, static_cast<int>(std::char_traits<char>::length(label)));
    SetBkMode(dc, TRANSPARENT);
}
