#pragma once
// The limits of one limiter: the window it serves, the minimum and maximum tracking sizes in
// pixels, whether each applies, the form's earlier window procedure and its key in the records collection.

#include "controls/XFrameClamp/XFrameClamp.h"
#include "controls/XFrameClamp/XFrameClampModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/Variant.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

class CSpec : public ObjectRoot, public DispatchImpl<_CSpec>, public XFrameClampObject {
public:
    using Interfaces = InterfaceList<_CSpec, Entry<IDispatch, _CSpec>>;

    CSpec() { VariantInit(&m_key); }
    ~CSpec() { VariantClear(&m_key); }

    DUVE_STORED_PROPERTY(_CSpec, hWnd, m_hWnd)
    DUVE_STORED_PROPERTY(_CSpec, MinWidth, m_minWidth)
    DUVE_STORED_PROPERTY(_CSpec, MinHeight, m_minHeight)
    DUVE_STORED_PROPERTY(_CSpec, MaxWidth, m_maxWidth)
    DUVE_STORED_PROPERTY(_CSpec, MaxHeight, m_maxHeight)
    DUVE_STORED_PROPERTY(_CSpec, LimitMin, m_limitMin)
    DUVE_STORED_PROPERTY(_CSpec, LimitMax, m_limitMax)
    DUVE_STORED_PROPERTY(_CSpec, PrevHwnd, m_prevHwnd)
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
