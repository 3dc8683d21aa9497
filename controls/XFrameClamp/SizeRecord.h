#pragma once
// The limits of one limiter: the window it serves, the minimum and maximum tracking sizes in
// pixels, whether each applies, the form's earlier window procedure and its key in the records collection.

#include "controls/XFrameClamp/XFrameClamp.h"
#include "controls/XFrameClamp/XFrameClampModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/Variant.h"
#include "platform/dispatch/DispatchImpl.h"

class CSpec : public ObjectRoot, public DispatchImpl<_CSpec>, public XFrameClampObject {
public:
    using Interfaces = InterfaceList<_CSpec, Entry<IDispatch, _CSpec>>;

    CSpec() { VariantInit(&m_key); }
    ~CSpec() { VariantClear(&m_key); }

    HRESULT get_hWnd(LONG* pVal) override;
    HRESULT put_hWnd(LONG newVal) override;
    HRESULT get_MinWidth(LONG* pVal) override;
    HRESULT put_MinWidth(LONG newVal) override;
    HRESULT get_MinHeight(LONG* pVal) override;
    HRESULT put_MinHeight(LONG newVal) override;
    HRESULT get_MaxWidth(LONG* pVal) override;
    HRESULT put_MaxWidth(LONG newVal) override;
    HRESULT get_MaxHeight(LONG* pVal) override;
    HRESULT put_MaxHeight(LONG newVal) override;
    HRESULT get_LimitMin(VARIANT_BOOL* pVal) override;
    HRESULT put_LimitMin(VARIANT_BOOL newVal) override;
    HRESULT get_LimitMax(VARIANT_BOOL* pVal) override;
    HRESULT put_LimitMax(VARIANT_BOOL newVal) override;
    HRESULT get_PrevHwnd(LONG* pVal) override;
    HRESULT put_PrevHwnd(LONG newVal) override;
    HRESULT get_Key(VARIANT* pVal) override;
    HRESULT put_Key(VARIANT newVal) override;

private:
    LONG m_hWnd = 0;
    LONG m_minWidth = 0;
    LONG m_minHeight = 0;
    LONG m_maxWidth = 0;
    LONG m_maxHeight = 0;
    bool m_limitMin = false;
    bool m_limitMax = false;
    LONG m_prevHwnd = 0;
    VARIANT m_key;
};
