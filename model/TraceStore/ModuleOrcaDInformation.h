#pragma once
// The identity of a newer-family module that took a trace: the common module information and
// the family's own versions and serial numbers.

#include "model/TraceStore/ModuleInformationBase.h"

namespace trace_store {

class ModuleOrcaDInformation
    : public ModuleInformationBase<ModuleOrcaDInformation, IModuleOrcaDInformation2, _IModuleOrcaDInformation> {
public:
    static constexpr CLSID kClsid = CLSID_ModuleOrcaDInformation;
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t {
        kModelName, kModelType, kSerialNumber, kManufacturingDate, kFiberCode, kFpgaVersion, kPcbVersion,
        kPcbSerialNumber, kProductVersion, kLastCalibrationDate, kCpuPcbVersion, kCpuPcbSerialNumber,
        kPowerMeterVersion, kPowerMeterSerialNumber,
    };
    // Dates in UTC; a date missing from a bag keeps the value the object had.
    static constexpr FieldDesc kFields[] = {
        {.name = u"ModelName", .kind = FieldKind::String},
        {.name = u"ModelType", .kind = FieldKind::String},
        {.name = u"SerialNumber", .kind = FieldKind::String},
        {.name = u"ManufacturingDate", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .intDefault = FiberB},
        {.name = u"FpgaVersion", .kind = FieldKind::String},
        {.name = u"PcbVersion", .kind = FieldKind::String},
        {.name = u"PcbSerialNumber", .kind = FieldKind::String},
        {.name = u"ProductVersion", .kind = FieldKind::String},
        {.name = u"LastCalibrationDate", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"CpuPcbVersion", .kind = FieldKind::String, .firstVersion = 2},
        {.name = u"CpuPcbSerialNumber", .kind = FieldKind::String, .firstVersion = 2},
        {.name = u"PowerMeterVersion", .kind = FieldKind::String, .firstVersion = 2},
        {.name = u"PowerMeterSerialNumber", .kind = FieldKind::String, .firstVersion = 2},
    };
    using Interfaces = DataInterfaces<IModuleOrcaDInformation, IModuleOrcaDInformation2, IModuleInformation,
        _IModuleOrcaDInformation, Entry<IDispatch, _IModuleOrcaDInformation>>;
    using ErrorInterfaces = InterfaceList<_IModuleOrcaDInformation, IModuleInformation, IModuleOrcaDInformation,
        IModuleOrcaDInformation2>;

    HRESULT get_FpgaVersion(BSTR* value) override { return getString(IID_IModuleOrcaDInformation, kFpgaVersion, value); }
    HRESULT put_FpgaVersion(BSTR value) override { return putString(IID_IModuleOrcaDInformation, kFpgaVersion, value); }
    HRESULT get_PcbVersion(BSTR* value) override { return getString(IID_IModuleOrcaDInformation, kPcbVersion, value); }
    HRESULT put_PcbVersion(BSTR value) override { return putString(IID_IModuleOrcaDInformation, kPcbVersion, value); }
    HRESULT get_PcbSerialNumber(BSTR* value) override
    {
        return getString(IID_IModuleOrcaDInformation, kPcbSerialNumber, value);
    }
    HRESULT put_PcbSerialNumber(BSTR value) override
    {
        return putString(IID_IModuleOrcaDInformation, kPcbSerialNumber, value);
    }
    HRESULT get_ProductVersion(BSTR* value) override
    {
        return getString(IID_IModuleOrcaDInformation, kProductVersion, value);
    }
    HRESULT put_ProductVersion(BSTR value) override
    {
        return putString(IID_IModuleOrcaDInformation, kProductVersion, value);
    }
    HRESULT get_LastCalibrationDate(DATE* value) override
    {
        return getDouble(IID_IModuleOrcaDInformation, kLastCalibrationDate, value);
    }
    HRESULT put_LastCalibrationDate(DATE value) override { return putDouble(kLastCalibrationDate, value); }

    HRESULT get_CpuPcbVersion(BSTR* value) override
    {
        return getString(IID_IModuleOrcaDInformation2, kCpuPcbVersion, value);
    }
    HRESULT put_CpuPcbVersion(BSTR value) override
    {
        return putString(IID_IModuleOrcaDInformation2, kCpuPcbVersion, value);
    }
    HRESULT get_CpuPcbSerialNumber(BSTR* value) override
    {
        return getString(IID_IModuleOrcaDInformation2, kCpuPcbSerialNumber, value);
    }
    HRESULT put_CpuPcbSerialNumber(BSTR value) override
    {
        return putString(IID_IModuleOrcaDInformation2, kCpuPcbSerialNumber, value);
    }
    HRESULT get_PowerMeterVersion(BSTR* value) override
    {
        return getString(IID_IModuleOrcaDInformation2, kPowerMeterVersion, value);
    }
    HRESULT put_PowerMeterVersion(BSTR value) override
    {
        return putString(IID_IModuleOrcaDInformation2, kPowerMeterVersion, value);
    }
    HRESULT get_PowerMeterSerialNumber(BSTR* value) override
    {
        return getString(IID_IModuleOrcaDInformation2, kPowerMeterSerialNumber, value);
    }
    HRESULT put_PowerMeterSerialNumber(BSTR value) override
    {
        return putString(IID_IModuleOrcaDInformation2, kPowerMeterSerialNumber, value);
    }
};

} // namespace trace_store
