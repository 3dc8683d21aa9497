#include "controls/XBaseKit/CHook.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

using xbasekit::NarrowValue;

CHook::CHook()
    : WeakReferenceSource(this),
      m_slot([this](int code, WPARAM wParam, LPARAM lParam) { return hookProcedure(code, wParam, lParam); })
{
}

CHook::~CHook() { UnHook(); }

HRESULT CHook::Hook(LONG* HookType, iHook* Owner)
{
    if (!HookType)
        return E_POINTER;
    if (!Owner)
        return E_INVALIDARG;
    UnHook();
    if (!m_slot.procedure())
        return S_OK;
    m_owner.set(Owner);
    m_hook = ::SetWindowsHookExW(*HookType, m_slot.procedure(), nullptr, ::GetCurrentThreadId());
    if (!m_hook)
        m_owner.reset();
    return S_OK;
}

void CHook::HookNative(int type, NativeBefore before, NativeAfter after)
{
    UnHook();
    if (!m_slot.procedure())
        return;
    m_nativeBefore = std::move(before);
    m_nativeAfter = std::move(after);
    m_hook = ::SetWindowsHookExW(type, m_slot.procedure(), nullptr, ::GetCurrentThreadId());
    if (!m_hook)
        UnHook();
}

HRESULT CHook::UnHook()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
    m_owner.reset();
    m_nativeBefore = nullptr;
    m_nativeAfter = nullptr;
    return S_OK;
}

LRESULT CHook::hookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    ComPtr<IUnknown> keep = referenceIfAlive();
    const HHOOK hook = m_hook;
    LRESULT result = 0;
    if (m_nativeBefore || m_nativeAfter)
        return nativeCall(hook, code, wParam, lParam);
    if (!m_busy && hook) {
        ComPtr<iHook> owner = m_owner.get();
        if (!owner) {
            UnHook();
            return ::CallNextHookEx(hook, code, wParam, lParam);
        }
        VARIANT_BOOL handled = VARIANT_FALSE;
        NarrowValue ret(result);
        LONG nCode = code;
        NarrowValue w(static_cast<LONG_PTR>(wParam));
        NarrowValue l(lParam);
        m_busy = true;
        owner->Before(&handled, ret.ref(), &nCode, w.ref(), l.ref());
        m_busy = false;
        result = ret.value();
        if (handled != VARIANT_FALSE)
            return result;
        code = nCode;
        wParam = static_cast<WPARAM>(w.value());
        lParam = l.value();
    }
    result = ::CallNextHookEx(hook, code, wParam, lParam);
    if (!m_busy && m_hook) {
        if (ComPtr<iHook> owner = m_owner.get()) {
            NarrowValue ret(result);
            m_busy = true;
            owner->After(ret.ref(), code, static_cast<LONG>(wParam), static_cast<LONG>(lParam));
            m_busy = false;
            result = ret.value();
        }
    }
    return result;
}

LRESULT CHook::nativeCall(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!m_busy && m_nativeBefore) {
        auto before = m_nativeBefore;
        m_busy = true;
        const bool handled = before(code, wParam, lParam, result);
        m_busy = false;
        if (handled)
            return result;
    }
    result = ::CallNextHookEx(hook, code, wParam, lParam);
    if (!m_busy && m_nativeAfter) {
        auto after = m_nativeAfter;
        m_busy = true;
        after(result, code, wParam, lParam);
        m_busy = false;
    }
    return result;
}
