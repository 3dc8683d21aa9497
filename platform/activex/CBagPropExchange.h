#pragma once
// Properties to and from a container's property bag, by name.

#include "platform/activex/CPropExchange.h"
#include "platform/com/Interfaces.h"

class CBagPropExchange : public CPropExchange {
public:
    CBagPropExchange(IPropertyBag* bag, IErrorLog* errorLog, bool loading)
        : CPropExchange(loading), m_bag(bag), m_errorLog(errorLog)
    {
    }

    bool ExchangeProp(LPCTSTR name, VARTYPE vt, VARIANT& value, const VARIANT& defaultValue) override;

private:
    IPropertyBag* m_bag;
    IErrorLog* m_errorLog;
};
