#pragma once
// A thread hook of the calling thread whose calls reach an owner before and after the rest of the
// hook chain. A second Hook removes the first hook before it installs the next; the hook goes
// with UnHook, when the owner goes and when the object ends.

#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/win/ProcedureSlots.h"

#include <functional>

class CHook : public ObjectRoot, public DispatchImpl<_cHook>, public WeakReferenceSource, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_cHook;
    using Interfaces = InterfaceList<_cHook, Entry<IDispatch, _cHook>, IWeakReferenceSource>;

    CHook();
    ~CHook();

    // The owner is required: there is no event to fall back on.
    HRESULT Hook(LONG* HookType, iHook* Owner) override;
    HRESULT UnHook() override;

    bool isHooked() const { return m_hook != nullptr; }

    // An owner inside the library sees full-width values; it unhooks before it goes.
    using NativeBefore = std::function<bool(int&, WPARAM&, LPARAM&, LRESULT&)>;
    using NativeAfter = std::function<void(LRESULT&, int, WPARAM, LPARAM)>;
    void HookNative(int type, NativeBefore before, NativeAfter after);

private:
    LRESULT hookProcedure(int code, WPARAM wParam, LPARAM lParam);
    LRESULT nativeCall(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

    procedureslots::HookSlot m_slot;
    OwnerLink<iHook> m_owner;
    NativeBefore m_nativeBefore;
    NativeAfter m_nativeAfter;
    HHOOK m_hook = nullptr;
    // A hook call that comes while a callback of this object runs passes along the chain only.
    bool m_busy = false;
};
