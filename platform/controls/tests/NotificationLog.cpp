/*
 * Gives controls under test a real parent window and keeps what they report to it. The window
 * stores a pointer to its log, through which the static window procedure finds the object and
 * appends each notification; codes then filters that list by control id. The free functions play
 * the user: they send key and mouse messages straight to a control, so its notifications are
 * already recorded when they return. pictureOf lets a control draw into a bitmap in memory, which
 * tests examine pixel by pixel.
 */
#include "NotificationLog.h"

#include <cstdint>
#include <cstring>

NotificationLog::NotificationLog()
{
    // The static initialiser runs once per process, however many logs are made, since registering
    // the same class name again would fail.
    static ATOM atom = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &NotificationLog::procedure;
        description.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        description.lpszClassName = u"DuveControlsTestParent";
        return RegisterClassExW(&description);
    }();
    (void)atom;
    m_parent = CreateWindowExW(0, u"DuveControlsTestParent", u"Test", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
    // Messages sent during CreateWindowExW arrive before this line. The procedure then finds a
    // null log and leaves them to DefWindowProcW.
    SetWindowLongPtrW(m_parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NotificationLog::~NotificationLog()
{
    // The pointer is cleared first, so that messages sent while the window and its children are
    // destroyed no longer reach a log that is going away.
    SetWindowLongPtrW(m_parent, GWLP_USERDATA, 0);
    DestroyWindow(m_parent);
}

HWND NotificationLog::create(LPCWSTR className, DWORD style, int x, int y, int width, int height, int id, LPCWSTR text)
{
    // For a child window the menu argument carries the control id, the same id that comes back in
    // WM_COMMAND and WM_NOTIFY.
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, m_parent,
                           reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
}

std::vector<UINT> NotificationLog::codes(int id) const
{
    std::vector<UINT> result;
    for (const auto& heard : m_heard) {
        if (heard.id == id)
            result.push_back(heard.code);
    }
    return result;
}

LRESULT NotificationLog::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* log = reinterpret_cast<NotificationLog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!log)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // WM_COMMAND packs two values into wParam: the control id in the low word and the
        // notification code in the high word.
        log->m_heard.push_back({message, LOWORD(wParam), HIWORD(wParam)});
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        log->m_heard.push_back({message, static_cast<int>(header->idFrom), header->code});
        // The same answer goes to each WM_NOTIFY until answerNotify sets another.
        return log->m_notifyAnswer;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Scroll messages carry the control's handle and no id, so the id is looked up to let
        // codes find them like the others.
        log->m_heard.push_back({message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)});
        return 0;
    case WM_DRAWITEM: {
        ++log->m_drawItems;
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Two plain colours, green for selected and yellow otherwise, let a test read an item's
        // state from its pixels.
        FillSolidRect(item->hDC, &item->rcItem, (item->itemState & ODS_SELECTED) ? RGB(0, 128, 0) : RGB(255, 255, 0));
        return TRUE;
    }
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = log->m_itemHeight;
        return TRUE;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void typeText(HWND control, std::u16string_view text)
{
    // Sends one WM_CHAR for each UTF-16 unit, so a character outside the basic plane arrives as
    // two messages.
    for (auto c : text)
        SendMessageW(control, WM_CHAR, c, 1);
}

void pressKey(HWND control, int key)
{
    SendMessageW(control, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    SendMessageW(control, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001));
}

void click(HWND control, int x, int y, WPARAM keys)
{
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
    // The release leaves out MK_LBUTTON, because the button is no longer down by then; other keys
    // passed in stay set.
    SendMessageW(control, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
}

std::u16string windowText(HWND hwnd)
{
    // Holds 511 characters and the terminator, so longer text is cut. It starts zeroed, which
    // makes a failed call return an empty string.
    char16_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return buffer;
}

QImage pictureOf(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    QImage picture(client.right, client.bottom, QImage::Format_RGB32);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = client.right;
    // The negative height asks for rows from top to bottom, the order in which QImage keeps them;
    // a positive one would turn the picture upside down.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biBitCount = 32;
    auto dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    auto bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto old = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GDI may hold drawing back in a batch, so it is flushed before the bits are read directly.
    GdiFlush();
    // At 32 bits a pixel a row takes exactly width * 4 bytes with no padding, which gives the
    // offset of row y in the section.
    for (int y = 0; y < client.bottom; ++y)
        std::memcpy(picture.scanLine(y), static_cast<const std::uint8_t*>(bits) + y * client.right * 4,
                    static_cast<std::size_t>(client.right) * 4);
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back into the
    // context first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return picture;
}
