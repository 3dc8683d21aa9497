#pragma once
// The index of refraction and backscatter coefficient of a receive-fibres box's fibres at one
// wavelength. Its puts do not count as changes, so it never reports itself dirty.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxWavelengthInfo : public DataObject<ReceiveFibersBoxWavelengthInfo>,
                                       public DispatchImpl<IReceiveFibersBoxWavelengthInfo> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxWavelengthInfo;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kWavelength, kIor, kRbs };
    // The wavelength in metres.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Wavelength", .kind = FieldKind::Double},
        {.name = u"Ior", .kind = FieldKind::Double},
        {.name = u"Rbs", .kind = FieldKind::Double},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxWavelengthInfo, Entry<IDispatch, IReceiveFibersBoxWavelengthInfo>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxWavelengthInfo>;

    HRESULT get_Wavelength(double* value) override { return getDouble(IID_IReceiveFibersBoxWavelengthInfo, kWavelength, value); }
    HRESULT put_Wavelength(double value) override { return putUncounted(kWavelength, value); }
    HRESULT get_Ior(double* value) override { return getDouble(IID_IReceiveFibersBoxWavelengthInfo, kIor, value); }
    HRESULT put_Ior(double value) override { return putUncounted(kIor, value); }
    HRESULT get_Rbs(double* value) override { return getDouble(IID_IReceiveFibersBoxWavelengthInfo, kRbs, value); }
    HRESULT put_Rbs(double value) override { return putUncounted(kRbs, value); }

private:
    HRESULT putUncounted(size_t field, double value)
    {
        ObjectLock::Guard guard(objectLock());
        fields().number(field) = value;
        return S_OK;
    }
};

} // namespace trace_store
