/*
 * Serves the transmitter calibration as COM properties whose names, types, defaults and versions
 * sit in one table, kFields. Each property call passes a Field enumerator to a typed helper of
 * CalibrationObject, so the class holds no data members of its own. Simple puts pass the value
 * straight on, while those with a limit name it in the call. The interfaces grew in three steps,
 * and the IID passed with a field follows the step that introduced it.
 */
#pragma once
// The transmitter section: the laser-voltage (VLas) DAC with its delays (s), the VLas bleed delay
// (s), the thermistor pull-up resistor (ohm), the TEC DAC resolution and the resolution table of
// each kind of measurement; its pulsor list, the VLas and TEC supply currents and the optional
// visual fault locator.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// All property methods override through the single base IEepromTxSection3, and ChainInterfaces
// lists the two earlier interfaces beside it, so one implementation answers for the three. A new
// property therefore needs a newer interface at the head of that chain, not a change to a
// published one.
class CEepromTxSection : public CalibrationObject<CEepromTxSection>, public DispatchImpl<IEepromTxSection3> {
public:
    static constexpr CLSID kClsid = CLSID_EepromTxSection;
    // Raised whenever rows are added: version 2 brought the pull-up resistor and the TEC DAC
    // resolution, version 3 the three resolution tables. Rows without a firstVersion are those of
    // the oldest version, 1.
    static constexpr DWORD kStreamVersion = 3;
    static constexpr DWORD kOldestStreamVersion = 1;
    // The enumerators number the rows of kFields, so both must keep the same order:
    // kVlasDacResolution is 4 and its row is the fifth. A row inserted in one list alone would
    // make each later property use its neighbour's description.
    enum Field : size_t {
        kVfl, kPulsorList, kVlasSupplyCurrent, kTecSupplyCurrent, kVlasDacResolution, kVlasDacC0, kVlasDacC1,
        kVlasDacDelay, kVlasDacDelayPeriod, kVlasBleedDelay, kThermistorPullUpResistor, kTecDacResolution,
        kStandardResolutionTableToUse, kHighResolutionTableToUse, kRealTimeResolutionTableToUse,
    };
    // FixedChild rows name the class of their child and have a get but no put, so a caller changes
    // such a child through the object it gets. Vfl is a plain Child with no class named and can be
    // replaced by a put.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Vfl", .kind = FieldKind::Child, .childInterface = &IID_IEepromVfl, .bagAsDispatch = true},
        {.name = u"PulsorList", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromPulsorCollection,
            .childClass = &CLSID_EepromPulsorCollection},
        {.name = u"VlasSupplyCurrent", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromSupplyCurrent,
            .childClass = &CLSID_EepromSupplyCurrent},
        {.name = u"TecSupplyCurrent", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromSupplyCurrent,
            .childClass = &CLSID_EepromSupplyCurrent},
        {.name = u"VlasDacResolution", .kind = FieldKind::UInt8},
        {.name = u"VlasDacC0", .kind = FieldKind::Double},
        {.name = u"VlasDacC1", .kind = FieldKind::Double},
        {.name = u"VlasDacDelay", .kind = FieldKind::Double},
        {.name = u"VlasDacDelayPeriod", .kind = FieldKind::Double, .doubleDefault = 1e-6},
        {.name = u"VlasBleedDelay", .kind = FieldKind::Double, .doubleDefault = 0.05},
        {.name = u"ThermistorPullUpResistor", .kind = FieldKind::Double, .doubleDefault = 10000.0, .firstVersion = 2},
        {.name = u"TecDacResolution", .kind = FieldKind::UInt8, .intDefault = 12, .firstVersion = 2},
        {.name = u"StandardResolutionTableToUse", .kind = FieldKind::Int32, .firstVersion = 3},
        {.name = u"HighResolutionTableToUse", .kind = FieldKind::Int32, .firstVersion = 3},
        {.name = u"RealTimeResolutionTableToUse", .kind = FieldKind::Int32, .firstVersion = 3},
    };
    using Interfaces = ChainInterfaces<IEepromTxSection3, IEepromTxSection, IEepromTxSection2>;
    using ErrorInterfaces = InterfaceList<IEepromTxSection, IEepromTxSection2, IEepromTxSection3>;

    HRESULT get_Vfl(IEepromVfl** value) override { return getChild(kIid, kVfl, value); }
    // The only child that can be set from outside, which is what lets the optional locator be
    // attached to a section.
    HRESULT put_Vfl(IEepromVfl* value) override { return putChild(kIid, kVfl, value); }
    HRESULT get_PulsorList(IEepromPulsorCollection** value) override { return getChild(kIid, kPulsorList, value); }
    HRESULT get_VlasSupplyCurrent(IEepromSupplyCurrent** value) override
    {
        return getChild(kIid, kVlasSupplyCurrent, value);
    }
    HRESULT get_TecSupplyCurrent(IEepromSupplyCurrent** value) override { return getChild(kIid, kTecSupplyCurrent, value); }
    // getInt32 serves integer properties of several widths: here the out pointer is a BYTE, for
    // the resolution tables it is an enum.
    HRESULT get_VlasDacResolution(BYTE* value) override { return getInt32(kIid, kVlasDacResolution, value); }
    // No limit is given, so the BYTE type is the only bound this class sets: 0 to 255.
    HRESULT put_VlasDacResolution(BYTE value) override { return putInt32(kVlasDacResolution, value); }
    HRESULT get_VlasDacC0(double* value) override { return getDouble(kIid, kVlasDacC0, value); }
    HRESULT put_VlasDacC0(double value) override { return putDouble(kVlasDacC0, value); }
    HRESULT get_VlasDacC1(double* value) override { return getDouble(kIid, kVlasDacC1, value); }
    HRESULT put_VlasDacC1(double value) override { return putDouble(kVlasDacC1, value); }
    HRESULT get_VlasDacDelay(double* value) override { return getDouble(kIid, kVlasDacDelay, value); }
    HRESULT put_VlasDacDelay(double value) override { return putDouble(kVlasDacDelay, value); }
    HRESULT get_VlasDacDelayPeriod(double* value) override { return getDouble(kIid, kVlasDacDelayPeriod, value); }
    HRESULT put_VlasDacDelayPeriod(double value) override
    {
        // The period must be above 0.0, so zero is refused as well as negative values; the default
        // of 1e-6 s meets the rule.
        return putDoubleAbove(kIid, kVlasDacDelayPeriod, value, 0.0);
    }
    HRESULT get_VlasBleedDelay(double* value) override { return getDouble(kIid, kVlasBleedDelay, value); }
    // Same strict bound as the delay period; the default is 0.05 s, that is 50 ms.
    HRESULT put_VlasBleedDelay(double value) override { return putDoubleAbove(kIid, kVlasBleedDelay, value, 0.0); }
    HRESULT get_ThermistorPullUpResistor(double* value) override
    {
        // Passes the IID of IEepromTxSection2 rather than kIid, because the property first appears
        // there, in step with firstVersion 2 of its row.
        return getDouble(IID_IEepromTxSection2, kThermistorPullUpResistor, value);
    }
    HRESULT put_ThermistorPullUpResistor(double value) override
    {
        // Unlike the two delays bounded above zero, this limit is inclusive: 0.0 ohm is accepted
        // and -1.0 is not.
        return putDoubleAtLeast(IID_IEepromTxSection2, kThermistorPullUpResistor, value, 0.0);
    }
    HRESULT get_TecDacResolution(BYTE* value) override
    {
        return getInt32(IID_IEepromTxSection2, kTecDacResolution, value);
    }
    HRESULT put_TecDacResolution(BYTE value) override { return putInt32(kTecDacResolution, value); }
    HRESULT get_StandardResolutionTableToUse(EResolutionTable* value) override
    {
        return getInt32(IID_IEepromTxSection3, kStandardResolutionTableToUse, value);
    }
    HRESULT put_StandardResolutionTableToUse(EResolutionTable value) override
    {
        // The three table puts share putTable, so one range holds for each kind of measurement.
        return putTable(kStandardResolutionTableToUse, value);
    }
    HRESULT get_HighResolutionTableToUse(EResolutionTable* value) override
    {
        return getInt32(IID_IEepromTxSection3, kHighResolutionTableToUse, value);
    }
    HRESULT put_HighResolutionTableToUse(EResolutionTable value) override
    {
        return putTable(kHighResolutionTableToUse, value);
    }
    HRESULT get_RealTimeResolutionTableToUse(EResolutionTable* value) override
    {
        return getInt32(IID_IEepromTxSection3, kRealTimeResolutionTableToUse, value);
    }
    HRESULT put_RealTimeResolutionTableToUse(EResolutionTable value) override
    {
        return putTable(kRealTimeResolutionTableToUse, value);
    }

private:
    // The IID for properties of the first interface. Those added later must name IEepromTxSection2
    // or IEepromTxSection3 themselves.
    static constexpr const IID& kIid = IID_IEepromTxSection;

    // An enum argument coming through COM can carry any 32-bit number, so the value is taken as a
    // LONG and checked against the first and last table allowed. A table added after
    // ResolutionTablePowerLevel2DVQR stays refused until the upper limit here moves with it.
    HRESULT putTable(size_t field, LONG value)
    {
        return putInt32Within(IID_IEepromTxSection3, field, value, ResolutionTableAutomatic,
            ResolutionTablePowerLevel2DVQR);
    }
};

} // namespace module_orcad
