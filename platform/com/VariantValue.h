#pragma once
// Owning VARIANT: copies deeply, clears its content when it goes.

#include "platform/com/Variant.h"

#include <cstdint>

class Variant {
public:
    Variant() = default;
    Variant(bool value);
    Variant(std::int32_t value);
    Variant(double value);
    Variant(const char16_t* text);
    Variant(const Bstr& text);
    // Narrow text would silently become a bool.
    Variant(const char*) = delete;
    Variant(IUnknown* object);
    Variant(IDispatch* object);
    // Takes the array over; its element type gives VT_ARRAY | type. An array that carries no
    // element type cannot be held: it is destroyed and the value is VT_ERROR E_INVALIDARG.
    explicit Variant(SAFEARRAY* array);
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;
    ~Variant();

    // The types no constructor can tell apart: a float would widen to VT_R8 and a DATE is a double.
    static Variant fromFloat(float value);
    static Variant fromDate(DATE value);
    static Variant fromError(SCODE code);
    // The optional argument left out: VT_ERROR DISP_E_PARAMNOTFOUND.
    static Variant missing();
    // A fresh record of the type (VT_RECORD); VT_EMPTY when there is no memory for it.
    static Variant newRecord(IRecordInfo* info);
    // Takes over the content of a VARIANT filled elsewhere.
    static Variant attach(const VARIANT& value);
    VARIANT detach();

    VARIANT* get() { return &m_value; }
    const VARIANT* get() const { return &m_value; }
    // Clears the content and hands out the VARIANT for an out-parameter.
    VARIANT* put();

    VARTYPE vt() const { return m_value.vt; }
    // Each reads its own type only; any other type gives false, 0, 0.0 or null.
    bool boolValue() const { return m_value.vt == VT_BOOL && m_value.boolVal != VARIANT_FALSE; }
    std::int32_t int32Value() const { return m_value.vt == VT_I4 ? m_value.lVal : 0; }
    double doubleValue() const { return m_value.vt == VT_R8 ? m_value.dblVal : 0.0; }
    float floatValue() const { return m_value.vt == VT_R4 ? m_value.fltVal : 0.0f; }
    DATE dateValue() const { return m_value.vt == VT_DATE ? m_value.date : 0.0; }
    BSTR bstrValue() const { return m_value.vt == VT_BSTR ? m_value.bstrVal : nullptr; }
    IUnknown* unknownValue() const { return m_value.vt == VT_UNKNOWN ? m_value.punkVal : nullptr; }
    IDispatch* dispatchValue() const { return m_value.vt == VT_DISPATCH ? m_value.pdispVal : nullptr; }
    void* recordValue() const { return m_value.vt == VT_RECORD ? m_value.pvRecord : nullptr; }
    SAFEARRAY* arrayValue() const { return (m_value.vt & VT_ARRAY) && !(m_value.vt & VT_BYREF) ? m_value.parray : nullptr; }

    // Converts in place; the value is unchanged when the conversion fails.
    HRESULT changeType(VARTYPE vt, USHORT flags = 0);

private:
    VARIANT m_value{};
};
