#pragma once
// A reference event that a receive-fibres box's fibre shows before its end. Its puts count no
// change, so a reference record never reports itself dirty.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxEvent : public DataObject<ReceiveFibersBoxEvent>, public DispatchImpl<IReceiveFibersBoxEvent> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxEvent;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kPositionFromEndOfFiber, kLoss, kReflectance };
    // The position in metres from the end of the fibre, loss and reflectance in dB.
    static constexpr FieldDesc kFields[] = {
        {.name = u"PositionFromEndOfFiber", .kind = FieldKind::Double},
        {.name = u"Loss", .kind = FieldKind::Double},
        {.name = u"Reflectance", .kind = FieldKind::Double},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxEvent, Entry<IDispatch, IReceiveFibersBoxEvent>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxEvent>;

    HRESULT get_PositionFromEndOfFiber(double* value) override
    {
        return getDouble(kInterface, kPositionFromEndOfFiber, value);
    }
    HRESULT put_PositionFromEndOfFiber(double value) override { return putUncounted(kPositionFromEndOfFiber, value); }
    HRESULT get_Loss(double* value) override { return getDouble(kInterface, kLoss, value); }
    HRESULT put_Loss(double value) override { return putUncounted(kLoss, value); }
    HRESULT get_Reflectance(double* value) override { return getDouble(kInterface, kReflectance, value); }
    HRESULT put_Reflectance(double value) override { return putUncounted(kReflectance, value); }

private:
    static constexpr const IID& kInterface = IID_IReceiveFibersBoxEvent;

    HRESULT putUncounted(size_t field, double value)
    {
        ObjectLock::Guard guard(objectLock());
        fields().number(field) = value;
        return S_OK;
    }
};

} // namespace trace_store
