#pragma once
// Subclasses one window of the calling thread: messages of the before list reach the owner ahead
// of the window's own procedure (which the owner may change or swallow), messages of the after
// list once it ran. Without an owner the object raises its own Before and After events. The owner
// is held weakly when it offers weak references; the window gets its procedure back when the
// owner goes, when the window is destroyed, at UnSubclass and when the object ends.

#include "controls/XBaseKit/MessageList.h"
#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/win/ProcedureSlots.h"

#include <functional>

class CSubclass : public ObjectRoot,
                  public DispatchImpl<_cSubclass>,
                  public ConnectionPointContainerImpl<__cSubclass>,
                  public WeakReferenceSource,
                  public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_cSubclass;
    using Interfaces =
        InterfaceList<_cSubclass, Entry<IDispatch, _cSubclass>, IConnectionPointContainer, IWeakReferenceSource>;

    CSubclass();
    ~CSubclass();

    HRESULT get_hWndSubclassWin(LONG* pVal) override;
    HRESULT put_hWndSubclassWin(LONG newVal) override;
    HRESULT AddMsg(LONG* uMsg, LONG* When) override;
    HRESULT CallOrigWndProc(LONG uMsg, LONG wParam, LONG lParam, LONG* pVal) override;
    HRESULT DelMsg(LONG* uMsg, LONG* When) override;
    // A second Subclass ends the first subclassing before it starts the next.
    HRESULT Subclass(LONG* hWnd, iSubclass* Owner) override;
    HRESULT UnSubclass() override;

    // The window's own procedure with full-width values, for owners inside the library.
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);

    // An owner inside the library sees full-width values; it ends the subclassing before it goes.
    using NativeBefore = std::function<bool(HWND, UINT&, WPARAM&, LPARAM&, LRESULT&)>;
    using NativeAfter = std::function<void(LRESULT&, HWND, UINT, WPARAM, LPARAM)>;
    void SubclassNative(HWND window, NativeBefore before, NativeAfter after);
    // The window subclassed now, or null.
    HWND isSubclassing() const { return m_subclassed; }

private:
    LRESULT windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool before(HWND hwnd, UINT& message, WPARAM& wParam, LPARAM& lParam, LRESULT& result);
    void after(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // False when the owner went: the window is then restored.
    bool ownerAlive(ComPtr<iSubclass>& owner);
    void restore();
    void install(HWND window);
    void forgetOwner();

    procedureslots::WindowSlot m_slot;
    MessageList m_before;
    MessageList m_after;
    OwnerLink<iSubclass> m_owner;
    NativeBefore m_nativeBefore;
    NativeAfter m_nativeAfter;
    bool m_ownOwner = false;
    HWND m_window = nullptr;
    HWND m_subclassed = nullptr;
    WNDPROC m_previous = nullptr;
};
