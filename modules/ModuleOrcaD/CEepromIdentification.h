/*
 * Holds the identification as a flat table of numbers and one text, without child objects. The
 * gets read a row through the base class helpers, and the puts go through helpers that are told
 * not to count the change. Since there is no child that could be dirty either, that choice in each
 * put is what keeps the object's state unchanged for a container that asks whether to save. The
 * two enumerations are range-checked all the same.
 */
#pragma once
// The identification memory of a module: which module it is, its serial number, the box it is
// built for, its model and hardware version, its connector position and slots, the power (W) its
// embedded software needs at 3.3 V and 5 V, and its development phase. Filled from the engine and
// never converted back, it counts no change: it never reports itself dirty.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// One interface and one stream version, so the base class loaders are used as they are, with no
// step to complete older data.
class CEepromIdentification : public CalibrationObject<CEepromIdentification>,
                              public DispatchImpl<IEepromIdentification> {
public:
    static constexpr CLSID kClsid = CLSID_EepromIdentification;
    static constexpr DWORD kStreamVersion = 1;
    // The order must match kFields, because the accessors and the table are tied together by index
    // alone: kModuleId is row 0 and kDevelopmentPhase row 10.
    enum Field : size_t {
        kModuleId, kVersion, kSerialNumber, kBoxType, kModelNumber, kHardwareVersion, kConnectorPosition,
        kNumberOfSlots, kPowerEmbedSoft3Volt, kPowerEmbedSoft5Volt, kDevelopmentPhase,
    };
    // The two enumerations state their starting values, QvtBox and ProtoAlpha, because a module
    // that has not been filled in still has to report a named box type and phase.
    static constexpr FieldDesc kFields[] = {
        {.name = u"ModuleId", .kind = FieldKind::Int16},
        {.name = u"Version", .kind = FieldKind::Int16},
        {.name = u"SerialNumber", .kind = FieldKind::String},
        {.name = u"BoxType", .kind = FieldKind::Int32, .intDefault = QvtBox},
        {.name = u"ModelNumber", .kind = FieldKind::Int16},
        {.name = u"HardwareVersion", .kind = FieldKind::Int16},
        {.name = u"ConnectorPosition", .kind = FieldKind::Int16},
        {.name = u"NumberOfSlots", .kind = FieldKind::Int16},
        {.name = u"PowerEmbedSoft3Volt", .kind = FieldKind::Double},
        {.name = u"PowerEmbedSoft5Volt", .kind = FieldKind::Double},
        {.name = u"DevelopmentPhase", .kind = FieldKind::Int32, .intDefault = ProtoAlpha},
    };
    using Interfaces = ChainInterfaces<IEepromIdentification>;
    using ErrorInterfaces = InterfaceList<IEepromIdentification>;

    // The SHORT gets use the same 32-bit helper as the enumerations. The value fits when read
    // back, as the matching put took a SHORT.
    HRESULT get_ModuleId(SHORT* value) override { return getInt32(kIid, kModuleId, value); }
    HRESULT put_ModuleId(SHORT value) override { return putShort(kModuleId, value); }
    HRESULT get_Version(SHORT* value) override { return getInt32(kIid, kVersion, value); }
    HRESULT put_Version(SHORT value) override { return putShort(kVersion, value); }
    HRESULT get_SerialNumber(BSTR* value) override { return getString(kIid, kSerialNumber, value); }
    // Counting::Uncounted must be given here, as in any put added later; left out, the put would
    // count as a change and the object could report itself dirty.
    HRESULT put_SerialNumber(BSTR value) override { return putString(kIid, kSerialNumber, value, Counting::Uncounted); }
    HRESULT get_BoxType(EBoxType* value) override { return getInt32(kIid, kBoxType, value); }
    HRESULT put_BoxType(EBoxType value) override
    {
        // Uncounted affects the change count and not the check: the value still has to lie in the
        // range from YqBox to VqrBox.
        return putInt32Within(kIid, kBoxType, value, YqBox, VqrBox, Counting::Uncounted);
    }
    HRESULT get_ModelNumber(SHORT* value) override { return getInt32(kIid, kModelNumber, value); }
    HRESULT put_ModelNumber(SHORT value) override { return putShort(kModelNumber, value); }
    HRESULT get_HardwareVersion(SHORT* value) override { return getInt32(kIid, kHardwareVersion, value); }
    HRESULT put_HardwareVersion(SHORT value) override { return putShort(kHardwareVersion, value); }
    HRESULT get_ConnectorPosition(SHORT* value) override { return getInt32(kIid, kConnectorPosition, value); }
    HRESULT put_ConnectorPosition(SHORT value) override { return putShort(kConnectorPosition, value); }
    HRESULT get_NumberOfSlots(SHORT* value) override { return getInt32(kIid, kNumberOfSlots, value); }
    HRESULT put_NumberOfSlots(SHORT value) override { return putShort(kNumberOfSlots, value); }
    HRESULT get_PowerEmbedSoft3Volt(double* value) override { return getDouble(kIid, kPowerEmbedSoft3Volt, value); }
    // Doubles have a helper of their own for puts that are not counted. It is given no limits, so
    // the caller is responsible for a sensible number of watts.
    HRESULT put_PowerEmbedSoft3Volt(double value) override { return putUncounted(kPowerEmbedSoft3Volt, value); }
    HRESULT get_PowerEmbedSoft5Volt(double* value) override { return getDouble(kIid, kPowerEmbedSoft5Volt, value); }
    HRESULT put_PowerEmbedSoft5Volt(double value) override { return putUncounted(kPowerEmbedSoft5Volt, value); }
    HRESULT get_DevelopmentPhase(EModuleDevelopmentPhase* value) override
    {
        return getInt32(kIid, kDevelopmentPhase, value);
    }
    HRESULT put_DevelopmentPhase(EModuleDevelopmentPhase value) override
    {
        // ProtoAlpha, the lower limit, is also the starting value.
        return putInt32Within(kIid, kDevelopmentPhase, value, ProtoAlpha, ClientProduction, Counting::Uncounted);
    }

private:
    static constexpr const IID& kIid = IID_IEepromIdentification;

    // Keeps the uncounted choice in one place for the SHORT fields. The SHORT widens to 32 bits
    // without loss, so -1 stays -1.
    HRESULT putShort(size_t field, SHORT value) { return putInt32(field, value, Counting::Uncounted); }
};

} // namespace module_orcad
