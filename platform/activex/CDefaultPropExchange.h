#pragma once
// Every property to its default: a new control (InitNew).

#include "platform/activex/CPropExchange.h"

class CDefaultPropExchange : public CPropExchange {
public:
    CDefaultPropExchange() : CPropExchange(true) { }

    bool ExchangeProp(LPCTSTR, VARTYPE, VARIANT& value, const VARIANT& defaultValue) override
    {
        VariantClear(&value);
        return SUCCEEDED(VariantCopy(&value, &defaultValue));
    }
};
