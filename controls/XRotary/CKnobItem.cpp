#include "controls/XRotary/CKnobItem.h"

#include "platform/activex/PropertyOut.h"

namespace xrotary {

CKnobItem::~CKnobItem() { VariantClear(&m_tag); }

HRESULT CKnobItem::get_Key(BSTR* pVal) { return textOut(m_key, pVal); }

// A put keeps a copy of the value; a put by reference keeps the object itself.
HRESULT CKnobItem::put_Tag(VARIANT newVal) { return VariantCopy(&m_tag, &newVal); }

HRESULT CKnobItem::putref_Tag(VARIANT newVal) { return VariantCopy(&m_tag, &newVal); }

HRESULT CKnobItem::get_Tag(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, &m_tag);
}

} // namespace xrotary
