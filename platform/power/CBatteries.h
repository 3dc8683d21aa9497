#pragma once
// The batteries of one reading of the power status: how many, and each one's charge.

#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/power/CPowerStatus.h"
#include "platform/power/PowerStatus.h"

#include <vector>

class CBatteries : public ObjectRoot, public DispatchImpl<IBatteries> {
public:
    using Interfaces = InterfaceList<IBatteries, Entry<IDispatch, IBatteries>>;

    static ServerModule& serverModule() { return CPowerStatus::serverModule(); }

    void setCharges(std::vector<int> charges) { m_charges = std::move(charges); }

    HRESULT get_Count(LONG* pVal) override;
    // Index from 0; E_INVALIDARG beyond the last battery.
    HRESULT get_Charge(LONG Index, LONG* pVal) override;

private:
    std::vector<int> m_charges;
};
