#include "controls/ReraVirtualKeyboard/KeyboardDialog.h"

#include "platform/activex/ScaleUnits.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/vbrt/Rounding.h"
#include "platform/win/WinApi.h"

KeyboardDialog::KeyboardDialog(std::u16string caption, int clientWidth, int clientHeight)
    : m_caption(std::move(caption)), m_clientWidth(clientWidth), m_clientHeight(clientHeight)
{
}

int KeyboardDialog::pixelsX(int twips) { return TwipsToPixels(twips, Axis::Horizontal); }
int KeyboardDialog::pixelsY(int twips) { return TwipsToPixels(twips, Axis::Vertical); }

HWND KeyboardDialog::makeChild(const char16_t* windowClass, const std::u16string& text, DWORD style, int id, int left,
    int top, int width, int height, HWND parent)
{
    return ::CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, pixelsX(left), pixelsY(top),
        pixelsX(width), pixelsY(height), parent ? parent : m_dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        nullptr, nullptr);
}

void KeyboardDialog::showModal(HWND owner)
{
    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    box.title = m_caption;
    box.cx = 100;
    box.cy = 50;
    m_cancelClose = true;
    ::DialogBoxFromTemplate(box, nullptr, owner, &KeyboardDialog::procedure, reinterpret_cast<LPARAM>(this));
    m_dialog = nullptr;
}

void KeyboardDialog::finish(bool cancel)
{
    m_cancelClose = cancel;
    ::EndDialog(m_dialog, cancel ? IDCANCEL : IDOK);
}

INT_PTR KeyboardDialog::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<KeyboardDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<KeyboardDialog*>(lParam);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        self->m_dialog = hwnd;
        RECT frame{0, 0, pixelsX(self->m_clientWidth), pixelsY(self->m_clientHeight)};
        ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
            static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        ::SetWindowPos(hwnd, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);
        self->onCreate();
        return FALSE;
    }
    if (!self)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        self->onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_CLOSE:
        self->finish(true);
        return TRUE;
    default:
        return FALSE;
    }
}
