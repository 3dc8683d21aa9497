#include "controls/XBaseKit/CWindow.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>

using xbasekit::HandleOf;
using xbasekit::NarrowValue;
using xbasekit::WindowOf;

namespace {

LONG longOr(const VARIANT& value, LONG fallback)
{
    if (xbasekit::IsOmitted(&value))
        return fallback;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4)))
        return fallback;
    return converted.lVal;
}

std::u16string textOr(const VARIANT& value, const std::u16string& fallback)
{
    if (xbasekit::IsOmitted(&value))
        return fallback;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR)))
        return fallback;
    std::u16string text = converted.bstrVal ? std::u16string(converted.bstrVal) : std::u16string();
    VariantClear(&converted);
    return text;
}

// The class codes of WindowCreate; 0 is the registered class.
const char16_t* const kStandardClasses[] = {u"BUTTON", u"COMBOBOX", u"EDIT", u"LISTBOX", u"MDICLIENT", u"RichEdit",
    u"RICHEDIT_CLASS", u"SCROLLBAR", u"STATIC"};

} // namespace

CWindow::CWindow()
    : m_slot([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
          return windowProcedure(hwnd, message, wParam, lParam);
      })
{
}

CWindow::~CWindow()
{
    m_messages.clear();
    while (!m_windows.empty()) {
        const HWND window = m_windows.back();
        m_windows.pop_back();
        if (::IsWindow(window))
            ::DestroyWindow(window);
    }
    if (m_registered)
        ::UnregisterClassW(m_class.c_str(), nullptr);
}

HRESULT CWindow::AddMsg(LONG* uMsg)
{
    if (!uMsg)
        return E_POINTER;
    m_messages.add(*uMsg);
    return S_OK;
}

HRESULT CWindow::CallDefWndProc(LONG* hWnd, LONG* uMsg, LONG* wParam, VARIANT* lParam, LONG* pVal)
{
    if (!hWnd || !uMsg || !wParam || !lParam || !pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(::DefWindowProcW(WindowOf(*hWnd), static_cast<UINT>(*uMsg),
        static_cast<WPARAM>(*wParam), longOr(*lParam, 0)));
    return S_OK;
}

HRESULT CWindow::get_Class(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocStringLen(m_class.data(), static_cast<UINT>(m_class.size()));
    return S_OK;
}

HRESULT CWindow::DelMsg(LONG* uMsg, LONG*)
{
    if (!uMsg)
        return E_POINTER;
    m_messages.remove(*uMsg);
    return S_OK;
}

HRESULT CWindow::putref_Owner(iWindowOwner* newVal)
{
    m_owner.set(newVal);
    return S_OK;
}

HRESULT CWindow::WindowClassRegister(BSTR sClass, VARIANT colBackground, VARIANT style, VARIANT hCursor,
    VARIANT hIcon, VARIANT hIconSm, VARIANT cbClassExtra, VARIANT cbWndExtra, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = VARIANT_FALSE;
    if (m_registered)
        ::UnregisterClassW(m_class.c_str(), nullptr);
    m_registered = false;
    m_class = sClass ? std::u16string(sClass) : std::u16string();
    if (!m_slot.procedure())
        return S_OK;
    WNDCLASSEXW description;
    description.style = static_cast<UINT>(longOr(style, 0));
    description.lpfnWndProc = m_slot.procedure();
    description.cbClsExtra = longOr(cbClassExtra, 0);
    description.cbWndExtra = longOr(cbWndExtra, 0);
    description.hIcon = reinterpret_cast<HICON>(static_cast<LONG_PTR>(longOr(hIcon, 0)));
    description.hCursor = reinterpret_cast<HCURSOR>(static_cast<LONG_PTR>(longOr(hCursor, 0)));
    description.hbrBackground = ::CreateSolidBrush(static_cast<COLORREF>(longOr(colBackground, 0xFFFFFF)));
    description.lpszClassName = m_class.c_str();
    description.hIconSm = reinterpret_cast<HICON>(static_cast<LONG_PTR>(longOr(hIconSm, 0)));
    m_registered = ::RegisterClassExW(&description) != 0;
    *pVal = m_registered ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CWindow::WindowCreate(LONG* dwExStyle, LONG* dwStyle, VARIANT Class, VARIANT x, VARIANT y, VARIANT nWidth,
    VARIANT nHeight, VARIANT sCaption, VARIANT hWndParent, VARIANT hMenu, VARIANT lParam, LONG* pVal)
{
    if (!dwExStyle || !dwStyle || !pVal)
        return E_POINTER;
    *pVal = 0;
    const LONG code = longOr(Class, 0);
    std::u16string className;
    if (code == 0)
        className = m_class;
    else if (code >= 1 && code <= static_cast<LONG>(std::size(kStandardClasses)))
        className = kStandardClasses[code - 1];
    if (className.empty())
        return S_OK;
    LONG parameter = longOr(lParam, 0);
    const std::u16string caption = textOr(sCaption, u"");
    const HWND window = ::CreateWindowExW(static_cast<DWORD>(*dwExStyle), className.c_str(), caption.c_str(),
        static_cast<DWORD>(*dwStyle), longOr(x, 0), longOr(y, 0), longOr(nWidth, 0), longOr(nHeight, 0),
        WindowOf(longOr(hWndParent, 0)), reinterpret_cast<HMENU>(static_cast<LONG_PTR>(longOr(hMenu, 0))), nullptr,
        &parameter);
    if (!window)
        return S_OK;
    m_windows.push_back(window);
    *pVal = HandleOf(window);
    return S_OK;
}

HRESULT CWindow::WindowDestroy(LONG hWnd, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    const HWND window = WindowOf(hWnd);
    const auto found = std::find(m_windows.begin(), m_windows.end(), window);
    if (found == m_windows.end()) {
        *pVal = VARIANT_FALSE;
        return S_OK;
    }
    m_windows.erase(found);
    *pVal = ::DestroyWindow(window) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

void CWindow::forget(HWND hwnd) { std::erase(m_windows, hwnd); }

LRESULT CWindow::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComPtr<IUnknown> keep = referenceIfAlive();
    if (message == WM_NCDESTROY)
        forget(hwnd);
    if (m_owner.isSet() && m_messages.selects(static_cast<LONG>(message))) {
        ComPtr<iWindowOwner> owner = m_owner.get();
        if (!owner) {
            // The owner went: its windows go with it.
            m_owner.reset();
            ::DestroyWindow(hwnd);
            return 0;
        }
        VARIANT_BOOL handled = VARIANT_FALSE;
        NarrowValue ret(0);
        LONG window = HandleOf(hwnd);
        auto msg = static_cast<LONG>(message);
        NarrowValue w(static_cast<LONG_PTR>(wParam));
        NarrowValue l(lParam);
        owner->WndProc(&handled, ret.ref(), &window, &msg, w.ref(), l.ref());
        if (handled != VARIANT_FALSE)
            return ret.value();
        hwnd = WindowOf(window);
        message = static_cast<UINT>(msg);
        wParam = static_cast<WPARAM>(w.value());
        lParam = l.value();
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}
