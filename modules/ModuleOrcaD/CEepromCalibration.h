/*
 * Lays the root record out as one table of typed rows, with thin accessors that name a row and,
 * for the enumerations, the range a put accepts. The four interface generations share that table:
 * a member added by a later interface passes that interface's id in its get and has a matching
 * firstVersion in its row. Loading goes through loadStream or loadBag, which let the base class
 * fill the rows and then complete data that lacks the newer ones.
 */
#pragma once
// The root of the calibration-memory tree: the record's texts (PCB and product versions and serial
// numbers, model name, supported fibre codes), its two dates (UTC), the box type, the development
// phase and the DUVE family, the five sections (numeric board, receiver, transmitter, optical block
// and power-enable supply current) and the optional ADC patch and second optical block. It is dirty
// when any put changed it or when a child is.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// The class derives from the newest interface, so one set of overrides serves the older ones too.
// Interfaces and ErrorInterfaces both have to name the four generations; a fifth one would be
// added to both, and would take the place of IEepromCalibration4 as the base and as the first
// entry of the chain.
class CEepromCalibration : public CalibrationObject<CEepromCalibration>, public DispatchImpl<IEepromCalibration4> {
public:
    static constexpr CLSID kClsid = CLSID_EepromCalibration;
    // Version 2 added SupportedFiberCodes and Optical2, version 3 TxPcbSerialNumber and
    // NonStandardProductNumber, and version 4 DuveFamily. A new row needs a higher number here and
    // the same number as its firstVersion, so that inVersion can tell older streams from newer
    // ones.
    static constexpr DWORD kStreamVersion = 4;
    static constexpr DWORD kOldestStreamVersion = 1;
    // Each value is the index of its row in kFields, and the loaders rely on it:
    // kSupportedFiberCodes is 17 and must find the row of that name. A new field goes at the same
    // place in both lists, at the end, so that firstVersion never falls from one row to the next.
    enum Field : size_t {
        kOriginalPcbVersion, kUpdatedPcbVersion, kPcbSerialNumber, kOriginalProductVersion, kUpdatedProductVersion,
        kProductionDate, kLastCalibrationDate, kNumeric, kRxSection, kTxSection, kOptical, kPowerEnableSupplyCurrent,
        kProductSerialNumber, kBoxType, kDevelopmentPhase, kModelName, kAdcPatch, kSupportedFiberCodes, kOptical2,
        kTxPcbSerialNumber, kNonStandardProductNumber, kDuveFamily,
    };
    // A stream load reads each section into a new object that replaces the held one once it
    // has loaded whole.
    static constexpr FieldDesc kFields[] = {
        {.name = u"OriginalPcbVersion", .kind = FieldKind::String},
        {.name = u"UpdatedPcbVersion", .kind = FieldKind::String},
        {.name = u"PcbSerialNumber", .kind = FieldKind::String},
        {.name = u"OriginalProductVersion", .kind = FieldKind::String},
        {.name = u"UpdatedProductVersion", .kind = FieldKind::String},
        {.name = u"ProductionDate", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"LastCalibrationDate", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"Numeric", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromNumeric,
            .childClass = &CLSID_EepromNumeric, .replacedOnLoad = true},
        {.name = u"RxSection", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromRxSection,
            .childClass = &CLSID_EepromRxSection, .replacedOnLoad = true},
        {.name = u"TxSection", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromTxSection,
            .childClass = &CLSID_EepromTxSection, .replacedOnLoad = true},
        {.name = u"Optical", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromOptical,
            .childClass = &CLSID_EepromOptical, .replacedOnLoad = true},
        {.name = u"PowerEnableSupplyCurrent", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromSupplyCurrent,
            .childClass = &CLSID_EepromSupplyCurrent, .replacedOnLoad = true},
        {.name = u"ProductSerialNumber", .kind = FieldKind::String},
        {.name = u"BoxType", .kind = FieldKind::Int32, .intDefault = QvtBox},
        {.name = u"DevelopmentPhase", .kind = FieldKind::Int32, .intDefault = ProtoAlpha},
        {.name = u"ModelName", .kind = FieldKind::String},
        {.name = u"AdcPatch", .kind = FieldKind::Child, .childInterface = &IID_IEepromAdcPatch, .bagAsDispatch = true},
        {.name = u"SupportedFiberCodes", .kind = FieldKind::String, .firstVersion = 2},
        {.name = u"Optical2", .kind = FieldKind::Child, .childInterface = &IID_IEepromOptical, .firstVersion = 2,
            .bagAsDispatch = true},
        {.name = u"TxPcbSerialNumber", .kind = FieldKind::String, .firstVersion = 3},
        {.name = u"NonStandardProductNumber", .kind = FieldKind::Int32, .firstVersion = 3},
        {.name = u"DuveFamily", .kind = FieldKind::Int32, .intDefault = DuveFamily_D, .firstVersion = 4},
    };
    using Interfaces = ChainInterfaces<IEepromCalibration4, IEepromCalibration, IEepromCalibration2, IEepromCalibration3>;
    using ErrorInterfaces =
        InterfaceList<IEepromCalibration, IEepromCalibration2, IEepromCalibration3, IEepromCalibration4>;

    // The text accessors pass the interface id both ways, unlike the date puts, which hand over
    // just the row and the value.
    HRESULT get_OriginalPcbVersion(BSTR* value) override { return getString(kIid, kOriginalPcbVersion, value); }
    HRESULT put_OriginalPcbVersion(BSTR value) override { return putString(kIid, kOriginalPcbVersion, value); }
    HRESULT get_UpdatedPcbVersion(BSTR* value) override { return getString(kIid, kUpdatedPcbVersion, value); }
    HRESULT put_UpdatedPcbVersion(BSTR value) override { return putString(kIid, kUpdatedPcbVersion, value); }
    HRESULT get_PcbSerialNumber(BSTR* value) override { return getString(kIid, kPcbSerialNumber, value); }
    HRESULT put_PcbSerialNumber(BSTR value) override { return putString(kIid, kPcbSerialNumber, value); }
    HRESULT get_OriginalProductVersion(BSTR* value) override { return getString(kIid, kOriginalProductVersion, value); }
    HRESULT put_OriginalProductVersion(BSTR value) override { return putString(kIid, kOriginalProductVersion, value); }
    HRESULT get_UpdatedProductVersion(BSTR* value) override { return getString(kIid, kUpdatedProductVersion, value); }
    HRESULT put_UpdatedProductVersion(BSTR value) override { return putString(kIid, kUpdatedProductVersion, value); }
    // A DATE is a double that counts days, with the time of day as the fraction, so 0.25 stands
    // for 06:00. That is why the dates share the helpers for doubles. Callers convert local time
    // to UTC before the put.
    HRESULT get_ProductionDate(DATE* value) override { return getDouble(kIid, kProductionDate, value); }
    HRESULT put_ProductionDate(DATE value) override { return putDouble(kProductionDate, value); }
    HRESULT get_LastCalibrationDate(DATE* value) override { return getDouble(kIid, kLastCalibrationDate, value); }
    HRESULT put_LastCalibrationDate(DATE value) override { return putDouble(kLastCalibrationDate, value); }
    // The five sections have a get and no put: the object creates them from the childClass of
    // their rows. As their rows are marked replacedOnLoad, a pointer fetched before a stream load
    // may refer to a section the tree no longer holds; fetch it again afterwards.
    HRESULT get_Numeric(IEepromNumeric** value) override { return getChild(kIid, kNumeric, value); }
    HRESULT get_RxSection(IEepromRxSection** value) override { return getChild(kIid, kRxSection, value); }
    HRESULT get_TxSection(IEepromTxSection** value) override { return getChild(kIid, kTxSection, value); }
    HRESULT get_Optical(IEepromOptical** value) override { return getChild(kIid, kOptical, value); }
    HRESULT get_PowerEnableSupplyCurrent(IEepromSupplyCurrent** value) override
    {
        return getChild(kIid, kPowerEnableSupplyCurrent, value);
    }
    HRESULT get_ProductSerialNumber(BSTR* value) override { return getString(kIid, kProductSerialNumber, value); }
    HRESULT put_ProductSerialNumber(BSTR value) override { return putString(kIid, kProductSerialNumber, value); }
    HRESULT get_BoxType(EBoxType* value) override { return getInt32(kIid, kBoxType, value); }
    // The range is given by its two ends, YqBox and VqrBox. The starting value, QvtBox, is neither
    // of these names, so the row has to state it as intDefault.
    HRESULT put_BoxType(EBoxType value) override { return putInt32Within(kIid, kBoxType, value, YqBox, VqrBox); }
    HRESULT get_DevelopmentPhase(EModuleDevelopmentPhase* value) override
    {
        return getInt32(kIid, kDevelopmentPhase, value);
    }
    HRESULT put_DevelopmentPhase(EModuleDevelopmentPhase value) override
    {
        // ProtoAlpha is both the lower limit and the value the row starts with.
        return putInt32Within(kIid, kDevelopmentPhase, value, ProtoAlpha, ClientProduction);
    }
    HRESULT get_ModelName(BSTR* value) override { return getString(kIid, kModelName, value); }
    HRESULT put_ModelName(BSTR value) override { return putString(kIid, kModelName, value); }
    // The patch is optional, so unlike the sections its row names an interface but no class to
    // create. The object comes from a caller's put or from loaded data.
    HRESULT get_AdcPatch(IEepromAdcPatch** value) override { return getChild(kIid, kAdcPatch, value); }
    HRESULT put_AdcPatch(IEepromAdcPatch* value) override { return putChild(kIid, kAdcPatch, value); }
    HRESULT get_SupportedFiberCodes(BSTR* value) override
    {
        // This member came with IEepromCalibration2, so that id is passed in place of kIid. The
        // same holds for the later members below with their own interfaces.
        return getString(IID_IEepromCalibration2, kSupportedFiberCodes, value);
    }
    HRESULT put_SupportedFiberCodes(BSTR value) override
    {
        return putString(IID_IEepromCalibration2, kSupportedFiberCodes, value);
    }
    // Holds no block in a module with a single optical path, and AssignOutputPorts then leaves the
    // ports alone. The put itself assigns no port; that happens at the end of a load.
    HRESULT get_Optical2(IEepromOptical** value) override { return getChild(IID_IEepromCalibration2, kOptical2, value); }
    HRESULT put_Optical2(IEepromOptical* value) override { return putChild(IID_IEepromCalibration2, kOptical2, value); }
    HRESULT get_TxPcbSerialNumber(BSTR* value) override
    {
        return getString(IID_IEepromCalibration3, kTxPcbSerialNumber, value);
    }
    HRESULT put_TxPcbSerialNumber(BSTR value) override
    {
        return putString(IID_IEepromCalibration3, kTxPcbSerialNumber, value);
    }
    HRESULT get_NonStandardProductNumber(LONG* value) override
    {
        return getInt32(IID_IEepromCalibration3, kNonStandardProductNumber, value);
    }
    // Takes any LONG: no range and no interface id are passed.
    HRESULT put_NonStandardProductNumber(LONG value) override { return putInt32(kNonStandardProductNumber, value); }
    HRESULT get_DuveFamily(EDuveFamily* value) override { return getInt32(IID_IEepromCalibration4, kDuveFamily, value); }
    HRESULT put_DuveFamily(EDuveFamily value) override
    {
        // The two named families are the ends of the range, and DuveFamily_D is also what the row
        // starts with, so data older than version 4 reads as that family.
        return putInt32Within(IID_IEepromCalibration4, kDuveFamily, value, DuveFamily_D, DuveFamily_E);
    }

    // Data from before the supported fibre codes were stored supports fibre B alone; every load
    // ends by putting the second optical path on its port.
    void loadStream(StreamReader& in, DWORD version);
    // Takes no version, so it decides by whether the bag held the SupportedFiberCodes row. A
    // stream of version 1 and a bag without that row end the same way, with the text B.
    void loadBag(IPropertyBag* bag, IErrorLog* log);

private:
    // The id of the first interface, used for the members it introduced.
    static constexpr const IID& kIid = IID_IEepromCalibration;

    // Writes the field itself and not through put_SupportedFiberCodes, so completing old data does
    // not pass for a caller's change.
    void supportFiberBAlone();
    // Needs the sections and both optical blocks loaded, so it comes last in both loaders. It may
    // run on data of any age: once the second block is on port 1 the two ports differ, and a
    // further run changes nothing.
    void AssignOutputPorts();
};

} // namespace module_orcad
