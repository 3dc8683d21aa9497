/*
 * Write keeps its own copy of a VARIANT under a name, Read hands out a copy or a conversion of it,
 * and the destructor clears what the map still holds.
 */
#pragma once
// A property bag in memory, for the tests: names to VARIANTs.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

#include <map>
#include <string>

class MemoryPropertyBag : public ObjectRoot, public IPropertyBag {
public:
    using Interfaces = InterfaceList<IPropertyBag>;

    ~MemoryPropertyBag()
    {
        for (auto& [name, value] : m_values)
            VariantClear(&value);
    }

    HRESULT Read(LPCOLESTR name, VARIANT* var, IErrorLog*) override
    {
        if (!name || !var)
            return E_POINTER;
        auto found = m_values.find(name);
        if (found == m_values.end())
            return E_INVALIDARG;
        // The caller asks for a type through vt, so it is read before VariantInit resets it;
        // VT_EMPTY takes the value as stored.
        VARTYPE wanted = var->vt;
        VariantInit(var);
        if (wanted == VT_EMPTY)
            return VariantCopy(var, &found->second);
        return VariantChangeType(var, &found->second, 0, wanted);
    }
    HRESULT Write(LPCOLESTR name, VARIANT* var) override
    {
        if (!name || !var)
            return E_POINTER;
        // A new name gets a zeroed slot, which is VT_EMPTY, so the clear frees something only on
        // an overwrite.
        VARIANT& slot = m_values[name];
        VariantClear(&slot);
        return VariantCopy(&slot, var);
    }

    std::map<std::u16string, VARIANT> m_values;
};
