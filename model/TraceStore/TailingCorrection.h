#pragma once
// The three coefficients of an acquisition's tailing correction; the servers that acquire and
// analyse traces compute and use them, the object only keeps them.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class TailingCorrection : public DataObject<TailingCorrection>, public DispatchImpl<ITailingCorrection> {
public:
    static constexpr CLSID kClsid = CLSID_TailingCorrection;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kSlopeCorrection, kOrdinateCorrection, kOffsetCorrection };
    // DUVE dB per second, DUVE dB, DUVE dB.
    static constexpr FieldDesc kFields[] = {
        {.name = u"SlopeCorrection", .kind = FieldKind::Double},
        {.name = u"OrdinateCorrection", .kind = FieldKind::Double},
        {.name = u"OffsetCorrection", .kind = FieldKind::Double},
    };
    using Interfaces = DataInterfaces<ITailingCorrection, Entry<IDispatch, ITailingCorrection>>;
    using ErrorInterfaces = InterfaceList<ITailingCorrection>;

    HRESULT get_SlopeCorrection(double* value) override { return getDouble(IID_ITailingCorrection, kSlopeCorrection, value); }
    HRESULT put_SlopeCorrection(double value) override { return putDouble(kSlopeCorrection, value); }
    HRESULT get_OrdinateCorrection(double* value) override
    {
        return getDouble(IID_ITailingCorrection, kOrdinateCorrection, value);
    }
    HRESULT put_OrdinateCorrection(double value) override { return putDouble(kOrdinateCorrection, value); }
    HRESULT get_OffsetCorrection(double* value) override
    {
        return getDouble(IID_ITailingCorrection, kOffsetCorrection, value);
    }
    HRESULT put_OffsetCorrection(double value) override { return putDouble(kOffsetCorrection, value); }
};

} // namespace trace_store
