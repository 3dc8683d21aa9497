#pragma once
// A thread hook of the calling thread whose calls reach an owner before and after the rest of the
// hook chain. A second Hook removes the first hook before it installs the next; the hook goes
// with UnHook, when the owner goes and when the object ends.
//
// The typed views copy only a record the running hook call delivered: the address a caller gives
// is compared with those, never read. Any other address, or a view outside a hook call, fails.

#include "controls/XBaseKit/HookRecords.h"
#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/win/ProcedureSlots.h"

#include <functional>
#include <optional>

class CHook : public ObjectRoot, public DispatchImpl<_cHook>, public WeakReferenceSource, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_cHook;
    using Interfaces = InterfaceList<_cHook, Entry<IDispatch, _cHook>, IWeakReferenceSource>;

    CHook();
    ~CHook();

    // The owner is required: there is no event to fall back on.
    HRESULT Hook(LONG* HookType, iHook* Owner) override;
    HRESULT UnHook() override;
    HRESULT get_xCWPSTRUCT(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xCWPRETSTRUCT(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xCBT_CREATEWND(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xCREATESTRUCT(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xDEBUGSTRUCT(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xEVENTMSG(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xMSG(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xMOUSEHOOKSTRUCT(LONG lParam, VARIANT* pVal) override;
    HRESULT get_xRECT(LONG lParam, VARIANT* pVal) override;

    bool isHooked() const { return m_hook != nullptr; }

    // An owner inside the library sees full-width values; it unhooks before it goes.
    using NativeBefore = std::function<bool(int&, WPARAM&, LPARAM&, LRESULT&)>;
    using NativeAfter = std::function<void(LRESULT&, int, WPARAM, LPARAM)>;
    void HookNative(int type, NativeBefore before, NativeAfter after);

private:
    LRESULT hookProcedure(int code, WPARAM wParam, LPARAM lParam);
    LRESULT nativeCall(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
    // Runs an owner callback with the call's record open to the views.
    template <class Callback>
    void callOwner(const hookrecords::HookCall& call, Callback&& callback);
    HRESULT view(hookrecords::Kind kind, const char16_t* name, LONG address, VARIANT* pVal);

    procedureslots::HookSlot m_slot;
    OwnerLink<iHook> m_owner;
    NativeBefore m_nativeBefore;
    NativeAfter m_nativeAfter;
    HHOOK m_hook = nullptr;
    int m_hookType = 0;
    // What the hook call whose callback runs now delivered.
    std::optional<hookrecords::HookCall> m_call;
    // A hook call that comes while a callback of this object runs passes along the chain only.
    bool m_busy = false;
};
