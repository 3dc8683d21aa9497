#pragma once
// Arguments for a late-bound call, written in declared order and handed out as DISPPARAMS
// (last argument first). Owns the values and the storage that by-reference arguments point at.

#include "platform/com/Interfaces.h"

#include <deque>
#include <string_view>
#include <vector>

class ArgList {
public:
    ArgList() = default;
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;
    ~ArgList()
    {
        for (VARIANT& value : m_values)
            VariantClear(&value);
        for (VARIANT& value : m_targets)
            VariantClear(&value);
    }

    ArgList& i2(SHORT value) { return add(VT_I2, [&](VARIANT& v) { v.iVal = value; }); }
    ArgList& i4(LONG value) { return add(VT_I4, [&](VARIANT& v) { v.lVal = value; }); }
    ArgList& r8(double value) { return add(VT_R8, [&](VARIANT& v) { v.dblVal = value; }); }
    ArgList& text(std::u16string_view value)
    {
        return add(VT_BSTR, [&](VARIANT& v) { v.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size())); });
    }
    ArgList& object(IUnknown* value)
    {
        if (value)
            value->AddRef();
        return add(VT_UNKNOWN, [&](VARIANT& v) { v.punkVal = value; });
    }
    ArgList& missing() { return add(VT_ERROR, [](VARIANT& v) { v.scode = DISP_E_PARAMNOTFOUND; }); }
    ArgList& value(const VARIANT& value)
    {
        m_values.emplace_back();
        VariantCopy(&m_values.back(), &value);
        return *this;
    }
    // A by-reference argument of this type; target() reads what the call left there.
    ArgList& byref(VARTYPE vt)
    {
        VARIANT& target = m_targets.emplace_back();
        VARIANT& arg = m_values.emplace_back();
        arg.vt = VT_BYREF | vt;
        arg.byref = vt == VT_VARIANT ? static_cast<void*>(&target) : static_cast<void*>(&target.llVal);
        target.vt = vt == VT_VARIANT ? VARTYPE{VT_EMPTY} : vt;
        return *this;
    }
    const VARIANT& target(size_t index) const { return m_targets[index]; }

    // The arguments for a call; a property put names its value DISPID_PROPERTYPUT.
    DISPPARAMS params(bool namedValue = false)
    {
        m_reversed.assign(m_values.rbegin(), m_values.rend());
        DISPPARAMS params{m_reversed.data(), nullptr, static_cast<UINT>(m_reversed.size()), 0};
        if (namedValue) {
            params.rgdispidNamedArgs = &m_propertyPut;
            params.cNamedArgs = 1;
        }
        return params;
    }

private:
    template <class Set>
    ArgList& add(VARTYPE vt, Set set)
    {
        VARIANT& value = m_values.emplace_back();
        value.vt = vt;
        set(value);
        return *this;
    }

    std::deque<VARIANT> m_values;
    std::deque<VARIANT> m_targets;
    std::vector<VARIANT> m_reversed;
    DISPID m_propertyPut = DISPID_PROPERTYPUT;
};
