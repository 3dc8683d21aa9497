#include "controls/XBaseKit/CHook.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "platform/activex/RaiseError.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

#include <string>
#include <utility>

using hookrecords::Kind;
using xbasekit::NarrowValue;

namespace {

constexpr HRESULT kInvalidCall = hresultOf(0x800A0005);

} // namespace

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
    m_hookType = *HookType;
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
    m_hookType = type;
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
    const hookrecords::HookCall delivered{m_hookType, code, wParam, lParam};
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
        callOwner(delivered, [&] { owner->Before(&handled, ret.ref(), &nCode, w.ref(), l.ref()); });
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
            callOwner(delivered,
                      [&] { owner->After(ret.ref(), code, static_cast<LONG>(wParam), static_cast<LONG>(lParam)); });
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

template <class Callback>
void CHook::callOwner(const hookrecords::HookCall& call, Callback&& callback)
{
    m_busy = true;
    m_call = call;
    std::forward<Callback>(callback)();
    m_call.reset();
    m_busy = false;
}

HRESULT CHook::view(Kind kind, const char16_t* name, LONG address, VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    if (!m_call)
        return RaiseError(kInvalidCall, u"cHook", std::u16string(name) + u": no hook call is running");
    const void* record = hookrecords::DeliveredRecord(*m_call, kind, address);
    if (!record)
        return RaiseError(kInvalidCall, u"cHook",
                          std::u16string(name) + u": the address is not a record the running hook call delivered");
    return hookrecords::CopyRecord(kind, record, pVal);
}

HRESULT CHook::get_xCWPSTRUCT(LONG lParam, VARIANT* pVal) { return view(Kind::CwpStruct, u"xCWPSTRUCT", lParam, pVal); }
HRESULT CHook::get_xCWPRETSTRUCT(LONG lParam, VARIANT* pVal)
{
    return view(Kind::CwpRetStruct, u"xCWPRETSTRUCT", lParam, pVal);
}
HRESULT CHook::get_xCBT_CREATEWND(LONG lParam, VARIANT* pVal)
{
    return view(Kind::CbtCreateWnd, u"xCBT_CREATEWND", lParam, pVal);
}
HRESULT CHook::get_xCREATESTRUCT(LONG lParam, VARIANT* pVal)
{
    return view(Kind::CreateStruct, u"xCREATESTRUCT", lParam, pVal);
}
HRESULT CHook::get_xDEBUGSTRUCT(LONG lParam, VARIANT* pVal) { return view(Kind::DebugStruct, u"xDEBUGSTRUCT", lParam, pVal); }
HRESULT CHook::get_xEVENTMSG(LONG lParam, VARIANT* pVal) { return view(Kind::EventMsg, u"xEVENTMSG", lParam, pVal); }
HRESULT CHook::get_xMSG(LONG lParam, VARIANT* pVal) { return view(Kind::Msg, u"xMSG", lParam, pVal); }
HRESULT CHook::get_xMOUSEHOOKSTRUCT(LONG lParam, VARIANT* pVal)
{
    return view(Kind::MouseHookStruct, u"xMOUSEHOOKSTRUCT", lParam, pVal);
}
HRESULT CHook::get_xRECT(LONG lParam, VARIANT* pVal) { return view(Kind::Rect, u"xRECT", lParam, pVal); }
