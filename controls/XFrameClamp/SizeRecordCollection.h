#pragma once
// The limits of every limiter of the thread, keyed "k" and the limiter's own window handle.

#include "controls/XFrameClamp/XFrameClamp.h"
#include "controls/XFrameClamp/XFrameClampModule.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

class colSpecs : public ObjectRoot, public DispatchImpl<_colSpecs>, public XFrameClampObject {
public:
    using Interfaces = InterfaceList<_colSpecs, Entry<IDispatch, _colSpecs>>;

    HRESULT GetKey(LONG CurrentHwnd, VARIANT* pVal) override;
    HRESULT Add(LONG hWnd, LONG MinWidth, LONG MinHeight, LONG MaxWidth, LONG MaxHeight, VARIANT_BOOL LimitMin,
        VARIANT_BOOL LimitMax, LONG PrevHwnd, BSTR sKey, _CSpec** pVal) override;
    HRESULT get_Item(VARIANT vntIndexKey, _CSpec** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT vntIndexKey) override;
    HRESULT get_NewEnum(IUnknown** pVal) override;

private:
    ItemCollection m_items;
};
