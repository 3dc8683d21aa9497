/*
 * Registers and unregisters window classes by name and runs the body of their window procedures: a
 * window without a framework object is given one by the factory before the message is dispatched,
 * so even its first message reaches the control.
 */
#include "ruro/Ruro/CustomControlClass.h"

#include "platform/win/CursorApi.h"

#include <string>

BOOL registerCustomControlClass(std::u16string_view name, HINSTANCE instance, WNDPROC procedure)
{
    const std::u16string className(name);
    WNDCLASSW description{};
    description.style = CS_GLOBALCLASS;
    description.lpfnWndProc = procedure;
    description.hInstance = instance;
    description.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = className.c_str();
    return ::RegisterClassW(&description) != 0;
}

BOOL unregisterCustomControlClass(std::u16string_view name, HINSTANCE instance)
{
    const std::u16string className(name);
    return ::UnregisterClassW(className.c_str(), instance);
}

LRESULT dispatchToCustomControl(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, CustomControlFactory factory)
{
    // FromHandlePermanent, unlike FromHandle, makes no temporary object, so null here means that
    // no control is attached yet.
    if (!CWnd::FromHandlePermanent(hwnd)) {
        CWnd* control = factory();
        control->Attach(hwnd);
    }
    return AfxWndProc(hwnd, message, wParam, lParam);
}
