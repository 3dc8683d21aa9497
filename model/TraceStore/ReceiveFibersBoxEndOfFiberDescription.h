#pragma once
// How the end of a receive-fibres box's fibre shows on a trace. Its puts count no change, so it
// never reports itself dirty.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxEndOfFiberDescription : public DataObject<ReceiveFibersBoxEndOfFiberDescription>,
                                              public DispatchImpl<IReceiveFibersBoxEndOfFiberDescription> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxEndOfFiberDescription;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kLoss, kReflectance, kABMinDistanceForLoss };
    // Loss and reflectance in dB, the distance in metres.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Loss", .kind = FieldKind::Double},
        {.name = u"Reflectance", .kind = FieldKind::Double},
        {.name = u"ABMinDistanceForLoss", .kind = FieldKind::Double},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxEndOfFiberDescription,
        Entry<IDispatch, IReceiveFibersBoxEndOfFiberDescription>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxEndOfFiberDescription>;

    HRESULT get_Loss(double* value) override { return getDouble(kInterface, kLoss, value); }
    HRESULT put_Loss(double value) override { return putUncounted(kLoss, value); }
    HRESULT get_Reflectance(double* value) override { return getDouble(kInterface, kReflectance, value); }
    HRESULT put_Reflectance(double value) override { return putUncounted(kReflectance, value); }
    HRESULT get_ABMinDistanceForLoss(double* value) override { return getDouble(kInterface, kABMinDistanceForLoss, value); }
    HRESULT put_ABMinDistanceForLoss(double value) override { return putUncounted(kABMinDistanceForLoss, value); }

private:
    static constexpr const IID& kInterface = IID_IReceiveFibersBoxEndOfFiberDescription;

    HRESULT putUncounted(size_t field, double value)
    {
        ObjectLock::Guard guard(objectLock());
        fields().number(field) = value;
        return S_OK;
    }
};

} // namespace trace_store
