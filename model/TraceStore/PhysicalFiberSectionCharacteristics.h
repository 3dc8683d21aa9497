#pragma once
// The physical constants of the fibre from a start position on.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class PhysicalFiberSectionCharacteristics : public DataObject<PhysicalFiberSectionCharacteristics>,
                                            public IPhysicalFiberSectionCharacteristics2,
                                            public DispatchImpl<_IPhysicalFiberSectionCharacteristics> {
public:
    static constexpr CLSID kClsid = CLSID_PhysicalFiberSectionCharacteristics;
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t {
        kStartPosition, kIor, kRbs, kHelixFactor, kTypicalFiberAttenuation, kMinimumFiberAttenuation,
        kMaximumFiberAttenuation, kFiberCode,
    };
    static constexpr FieldDesc kFields[] = {
        {.name = u"StartPosition", .kind = FieldKind::Double},
        {.name = u"Ior", .kind = FieldKind::Double},
        {.name = u"Rbs", .kind = FieldKind::Double},
        {.name = u"HelixFactor", .kind = FieldKind::Double},
        {.name = u"TypicalFiberAttenuation", .kind = FieldKind::Double},
        {.name = u"MinimumFiberAttenuation", .kind = FieldKind::Double},
        {.name = u"MaximumFiberAttenuation", .kind = FieldKind::Double},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .intDefault = FiberB, .firstVersion = 2},
    };
    using Interfaces = DataInterfaces<Entry<IPhysicalFiberSectionCharacteristics, IPhysicalFiberSectionCharacteristics2>,
        IPhysicalFiberSectionCharacteristics2, _IPhysicalFiberSectionCharacteristics,
        Entry<IDispatch, _IPhysicalFiberSectionCharacteristics>>;
    using ErrorInterfaces = InterfaceList<_IPhysicalFiberSectionCharacteristics, IPhysicalFiberSectionCharacteristics,
        IPhysicalFiberSectionCharacteristics2>;

    HRESULT get_StartPosition(double* value) override { return getDouble(kInterface, kStartPosition, value); }
    HRESULT put_StartPosition(double value) override { return putDouble(kStartPosition, value); }
    HRESULT get_Ior(double* value) override { return getDouble(kInterface, kIor, value); }
    HRESULT put_Ior(double value) override { return putDouble(kIor, value); }
    HRESULT get_Rbs(double* value) override { return getDouble(kInterface, kRbs, value); }
    HRESULT put_Rbs(double value) override { return putDouble(kRbs, value); }
    HRESULT get_HelixFactor(double* value) override { return getDouble(kInterface, kHelixFactor, value); }
    HRESULT put_HelixFactor(double value) override { return putDouble(kHelixFactor, value); }
    HRESULT get_TypicalFiberAttenuation(double* value) override
    {
        return getDouble(kInterface, kTypicalFiberAttenuation, value);
    }
    HRESULT get_MinimumFiberAttenuation(double* value) override
    {
        return getDouble(kInterface, kMinimumFiberAttenuation, value);
    }
    HRESULT get_MaximumFiberAttenuation(double* value) override
    {
        return getDouble(kInterface, kMaximumFiberAttenuation, value);
    }
    HRESULT ChangeFiberAttenuation(double minimum, double maximum, double typical) override;
    HRESULT get_FiberCode(EFiberCode* value) override
    {
        return getInt32(IID_IPhysicalFiberSectionCharacteristics2, kFiberCode, value);
    }
    HRESULT put_FiberCode(EFiberCode value) override;

    // A bag without "FiberCode" marks the code unknown.
    void loadBag(IPropertyBag* bag, IErrorLog* log);

private:
    static constexpr const IID& kInterface = IID_IPhysicalFiberSectionCharacteristics;
};

} // namespace trace_store
