/*
 * Keeps one VARIANT and owns whatever it holds. The constructors and factories set the type code
 * together with the matching union member, because the destructor passes the struct to
 * VariantClear, which goes by that code. Copies go through VariantCopy, while moving and detaching
 * hand over the raw struct and leave VT_EMPTY behind.
 */
#include "platform/com/VariantValue.h"

#include "platform/com/Interfaces.h"
#include "platform/com/RecordInfo.h"

#include <utility>

Variant::Variant(bool value)
{
    m_value.vt = VT_BOOL;
    m_value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(std::int32_t value)
{
    m_value.vt = VT_I4;
    m_value.lVal = value;
}

Variant::Variant(double value)
{
    m_value.vt = VT_R8;
    m_value.dblVal = value;
}

Variant::Variant(const char16_t* text)
{
    m_value.vt = VT_BSTR;
    m_value.bstrVal = SysAllocString(text);
}

Variant::Variant(const Bstr& text)
{
    m_value.vt = VT_BSTR;
    m_value.bstrVal = text.copy();
}

Variant::Variant(IUnknown* object)
{
    m_value.vt = VT_UNKNOWN;
    m_value.punkVal = object;
    // The Variant takes its own reference, since clearing a VT_UNKNOWN releases one.
    if (object)
        object->AddRef();
}

Variant::Variant(IDispatch* object)
{
    m_value.vt = VT_DISPATCH;
    m_value.pdispVal = object;
    if (object)
        object->AddRef();
}

Variant::Variant(SAFEARRAY* array)
{
    VARTYPE element = VT_EMPTY;
    if (!array)
        return;
    if (FAILED(SafeArrayGetVartype(array, &element))) {
        SafeArrayDestroy(array);
        m_value.vt = VT_ERROR;
        m_value.scode = E_INVALIDARG;
        return;
    }
    // A vector of VT_UI1 becomes 0x2000 | 17 = 0x2011.
    m_value.vt = static_cast<VARTYPE>(VT_ARRAY | element);
    m_value.parray = array;
}

Variant::Variant(const Variant& other)
{
    VariantCopy(&m_value, &other.m_value);
}

Variant::Variant(Variant&& other) noexcept : m_value(std::exchange(other.m_value, VARIANT{}))
{
}

// The parameter is already a copy or a moved value, so self-assignment works, and the old content
// is cleared when the parameter goes.
Variant& Variant::operator=(Variant other) noexcept
{
    std::swap(m_value, other.m_value);
    return *this;
}

Variant::~Variant()
{
    VariantClear(&m_value);
}

Variant Variant::fromFloat(float value)
{
    Variant result;
    result.m_value.vt = VT_R4;
    result.m_value.fltVal = value;
    return result;
}

Variant Variant::fromDate(DATE value)
{
    Variant result;
    result.m_value.vt = VT_DATE;
    result.m_value.date = value;
    return result;
}

Variant Variant::fromError(SCODE code)
{
    Variant result;
    result.m_value.vt = VT_ERROR;
    result.m_value.scode = code;
    return result;
}

Variant Variant::missing()
{
    return fromError(DISP_E_PARAMNOTFOUND);
}

Variant Variant::newRecord(IRecordInfo* info)
{
    Variant result;
    if (void* record = info->RecordCreate()) {
        result.m_value.vt = VT_RECORD;
        result.m_value.pvRecord = record;
    }
    return result;
}

Variant Variant::attach(const VARIANT& value)
{
    Variant result;
    // The struct is taken bit by bit without a new reference, so the caller must not clear its own
    // afterwards.
    result.m_value = value;
    return result;
}

VARIANT Variant::detach()
{
    return std::exchange(m_value, VARIANT{});
}

VARIANT* Variant::put()
{
    // An out-parameter is overwritten without being released, so the old content has to go first.
    VariantClear(&m_value);
    return &m_value;
}

HRESULT Variant::changeType(VARTYPE vt, USHORT flags)
{
    return VariantChangeType(&m_value, &m_value, flags, vt);
}
