#pragma once
// Registers a window class whose procedure is the object's, creates windows of it or of the
// standard classes, and routes chosen messages of its windows to an owner; the rest, and every
// message before an owner is set, go to DefWindowProc. When the object ends it destroys the
// windows it created that still exist and unregisters its class.

#include "controls/XBaseKit/MessageList.h"
#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/win/ProcedureSlots.h"

#include <string>
#include <vector>

class CWindow : public ObjectRoot, public DispatchImpl<_cWindow>, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_cWindow;
    using Interfaces = InterfaceList<_cWindow, Entry<IDispatch, _cWindow>>;

    CWindow();
    ~CWindow();

    HRESULT AddMsg(LONG* uMsg) override;
    HRESULT CallDefWndProc(LONG* hWnd, LONG* uMsg, LONG* wParam, VARIANT* lParam, LONG* pVal) override;
    HRESULT get_Class(BSTR* pVal) override;
    // When is ignored: the object has one list.
    HRESULT DelMsg(LONG* uMsg, LONG* When) override;
    HRESULT putref_Owner(iWindowOwner* newVal) override;
    HRESULT WindowClassRegister(BSTR sClass, VARIANT colBackground, VARIANT style, VARIANT hCursor, VARIANT hIcon,
        VARIANT hIconSm, VARIANT cbClassExtra, VARIANT cbWndExtra, VARIANT_BOOL* pVal) override;
    // A failed creation returns 0 and records nothing.
    HRESULT WindowCreate(LONG* dwExStyle, LONG* dwStyle, VARIANT Class, VARIANT x, VARIANT y, VARIANT nWidth,
        VARIANT nHeight, VARIANT sCaption, VARIANT hWndParent, VARIANT hMenu, VARIANT lParam, LONG* pVal) override;
    HRESULT WindowDestroy(LONG hWnd, VARIANT_BOOL* pVal) override;

    // The windows created and not yet destroyed, oldest first.
    const std::vector<HWND>& windows() const { return m_windows; }

private:
    LRESULT windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void forget(HWND hwnd);

    procedureslots::WindowSlot m_slot;
    MessageList m_messages;
    OwnerLink<iWindowOwner> m_owner;
    std::u16string m_class;
    bool m_registered = false;
    std::vector<HWND> m_windows;
};
