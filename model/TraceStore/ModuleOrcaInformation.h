#pragma once
// The identity of the older-family module that took a trace.

#include "model/TraceStore/ModuleInformationBase.h"

namespace trace_store {

class ModuleOrcaInformation
    : public ModuleInformationBase<ModuleOrcaInformation, IModuleOrcaInformation, _IModuleOrcaInformation> {
public:
    static constexpr CLSID kClsid = CLSID_ModuleOrcaInformation;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t {
        kModelName, kModelType, kSerialNumber, kManufacturingDate, kFiberCode, kAnalogPcbNumber, kModelNumber,
        kPcbRevision, kHardwareRevision,
    };
    // Dates in UTC; a date missing from a bag keeps the value the object had.
    static constexpr FieldDesc kFields[] = {
        {.name = u"ModelName", .kind = FieldKind::String},
        {.name = u"ModelType", .kind = FieldKind::String},
        {.name = u"SerialNumber", .kind = FieldKind::String},
        {.name = u"ManufacturingDate", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .intDefault = FiberB},
        {.name = u"AnalogPcbNumber", .kind = FieldKind::String},
        {.name = u"ModelNumber", .kind = FieldKind::Int32},
        {.name = u"PcbRevision", .kind = FieldKind::String},
        {.name = u"HardwareRevision", .kind = FieldKind::String},
    };
    using Interfaces = DataInterfaces<IModuleOrcaInformation, IModuleInformation,
        _IModuleOrcaInformation, Entry<IDispatch, _IModuleOrcaInformation>>;
    using ErrorInterfaces = InterfaceList<_IModuleOrcaInformation, IModuleInformation, IModuleOrcaInformation>;

    HRESULT get_AnalogPcbNumber(BSTR* value) override
    {
        return getString(IID_IModuleOrcaInformation, kAnalogPcbNumber, value);
    }
    HRESULT put_AnalogPcbNumber(BSTR value) override
    {
        return putString(IID_IModuleOrcaInformation, kAnalogPcbNumber, value);
    }
    HRESULT get_ModelNumber(LONG* value) override { return getInt32(IID_IModuleOrcaInformation, kModelNumber, value); }
    HRESULT put_ModelNumber(LONG value) override { return putInt32(kModelNumber, value); }
    HRESULT get_PcbRevision(BSTR* value) override { return getString(IID_IModuleOrcaInformation, kPcbRevision, value); }
    HRESULT put_PcbRevision(BSTR value) override { return putString(IID_IModuleOrcaInformation, kPcbRevision, value); }
    HRESULT get_HardwareRevision(BSTR* value) override
    {
        return getString(IID_IModuleOrcaInformation, kHardwareRevision, value);
    }
    HRESULT put_HardwareRevision(BSTR value) override
    {
        return putString(IID_IModuleOrcaInformation, kHardwareRevision, value);
    }
};

} // namespace trace_store
