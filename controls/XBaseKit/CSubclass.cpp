#include "controls/XBaseKit/CSubclass.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "platform/activex/PropertyOut.h"
#include "platform/win/WinApi.h"

using xbasekit::HandleOf;
using xbasekit::NarrowValue;
using xbasekit::WindowOf;

namespace {

constexpr LONG kBeforeList = 1;

} // namespace

CSubclass::CSubclass()
    : WeakReferenceSource(this),
      m_slot([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
          return windowProcedure(hwnd, message, wParam, lParam);
      })
{
}

CSubclass::~CSubclass() { restore(); }

HRESULT CSubclass::get_hWndSubclassWin(LONG* pVal) { return valueOut(HandleOf(m_window), pVal); }

HRESULT CSubclass::put_hWndSubclassWin(LONG newVal)
{
    m_window = WindowOf(newVal);
    return S_OK;
}

HRESULT CSubclass::AddMsg(LONG* uMsg, LONG* When)
{
    if (!uMsg || !When)
        return E_POINTER;
    (*When == kBeforeList ? m_before : m_after).add(*uMsg);
    return S_OK;
}

HRESULT CSubclass::CallOrigWndProc(LONG uMsg, LONG wParam, LONG lParam, LONG* pVal)
{
    return valueOut(static_cast<LONG>(CallOriginal(static_cast<UINT>(uMsg), static_cast<WPARAM>(wParam), lParam)), pVal);
}

LRESULT CSubclass::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_subclassed || !m_previous)
        return 0;
    return ::CallWindowProcW(m_previous, m_subclassed, message, wParam, lParam);
}

HRESULT CSubclass::DelMsg(LONG* uMsg, LONG* When)
{
    if (!uMsg || !When)
        return E_POINTER;
    (*When == kBeforeList ? m_before : m_after).remove(*uMsg);
    return S_OK;
}

HRESULT CSubclass::Subclass(LONG* hWnd, iSubclass* Owner)
{
    if (!hWnd)
        return E_POINTER;
    restore();
    m_ownOwner = Owner == nullptr;
    m_owner.set(Owner);
    install(WindowOf(*hWnd));
    return S_OK;
}

void CSubclass::SubclassNative(HWND window, NativeBefore before, NativeAfter after)
{
    restore();
    m_nativeBefore = std::move(before);
    m_nativeAfter = std::move(after);
    install(window);
}

void CSubclass::install(HWND window)
{
    const LONG_PTR previous = m_slot.procedure() && ::IsWindow(window)
        ? ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_slot.procedure()))
        : 0;
    if (!previous) {
        forgetOwner();
        return;
    }
    m_window = window;
    m_subclassed = window;
    m_previous = reinterpret_cast<WNDPROC>(previous);
}

void CSubclass::forgetOwner()
{
    m_owner.reset();
    m_ownOwner = false;
    m_nativeBefore = nullptr;
    m_nativeAfter = nullptr;
}

HRESULT CSubclass::UnSubclass()
{
    restore();
    m_before.clear();
    m_after.clear();
    return S_OK;
}

void CSubclass::restore()
{
    if (m_subclassed) {
        if (::IsWindow(m_subclassed))
            ::SetWindowLongPtrW(m_subclassed, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        m_window = nullptr;
    }
    m_subclassed = nullptr;
    forgetOwner();
}

bool CSubclass::ownerAlive(ComPtr<iSubclass>& owner)
{
    if (m_ownOwner || m_nativeBefore || m_nativeAfter)
        return true;
    owner = m_owner.get();
    if (owner)
        return true;
    restore();
    return false;
}

bool CSubclass::before(HWND hwnd, UINT& message, WPARAM& wParam, LPARAM& lParam, LRESULT& result)
{
    if (m_nativeBefore) {
        auto callback = m_nativeBefore;
        return callback(hwnd, message, wParam, lParam, result);
    }
    ComPtr<iSubclass> owner;
    if (!ownerAlive(owner))
        return false;
    VARIANT_BOOL handled = VARIANT_FALSE;
    NarrowValue ret(result);
    NarrowValue w(static_cast<LONG_PTR>(wParam));
    NarrowValue l(lParam);
    LONG window = HandleOf(hwnd);
    auto msg = static_cast<LONG>(message);
    if (owner)
        owner->Before(&handled, ret.ref(), &window, &msg, w.ref(), l.ref());
    else
        Fire_Before(&handled, ret.ref(), window, msg, w.ref(), l.ref());
    result = ret.value();
    message = static_cast<UINT>(msg);
    wParam = static_cast<WPARAM>(w.value());
    lParam = l.value();
    return handled != VARIANT_FALSE;
}

void CSubclass::after(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (m_nativeAfter) {
        auto callback = m_nativeAfter;
        callback(result, hwnd, message, wParam, lParam);
        return;
    }
    ComPtr<iSubclass> owner;
    if (!ownerAlive(owner))
        return;
    NarrowValue ret(result);
    const LONG window = HandleOf(hwnd);
    const auto msg = static_cast<LONG>(message);
    if (owner) {
        owner->After(ret.ref(), window, msg, static_cast<LONG>(wParam), static_cast<LONG>(lParam));
    } else {
        // The event's wParam and lParam are by reference, but changes go nowhere.
        LONG w = static_cast<LONG>(wParam);
        LONG l = static_cast<LONG>(lParam);
        Fire_After(ret.ref(), window, msg, &w, &l);
    }
    result = ret.value();
}

LRESULT CSubclass::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The owner may release this object, or unsubclass, from inside a callback.
    ComPtr<IUnknown> keep = referenceIfAlive();
    const WNDPROC previous = m_previous;
    LRESULT result = 0;
    if (m_subclassed == hwnd && m_before.selects(static_cast<LONG>(message)) &&
        before(hwnd, message, wParam, lParam, result))
        return result;
    result = previous ? ::CallWindowProcW(previous, hwnd, message, wParam, lParam)
                      : ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (m_subclassed == hwnd && m_after.selects(static_cast<LONG>(message)))
        after(hwnd, message, wParam, lParam, result);
    // The window is gone: nothing is left to restore.
    if (message == WM_NCDESTROY && m_subclassed == hwnd) {
        m_subclassed = nullptr;
        m_window = nullptr;
        forgetOwner();
    }
    return result;
}
