/*
 * Holds one trace as a table of fields plus a separate array of raw samples, and shows them
 * through typed COM interfaces and one dispatch interface for scripts. The Field enumerators index
 * kFields, which describes how each value is kept and persisted. Most accessors only pass an
 * index, and often an interface id for error reports, to a helper of the base. Samples are the
 * exception: they are computed from the raw array and the scale factor at each call, so the scale
 * factor must be right before levels are written. Loading goes through the same table and comes
 * back here for the raw samples' row.
 */
#pragma once
// The result of one acquisition at one wavelength and pulse: 16-bit raw samples read through the
// scale factor, the acquisition settings, the event-detection thresholds, the analysis results
// and the records that documents, files and reports keep with it.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/RawSampleArray.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

// The typed interfaces and _ISinglePulseTrace share many method names. Where the parameter types
// are equal, one override serves every base that declares it; where they differ, as with
// IDispatch* against IEventCollection*, the class has an overload for each. ExternalRows supplies
// the hooks for a row whose value is not kept in the field table.
class SinglePulseTrace : public DataObject<SinglePulseTrace>,
                         public ExternalRows,
                         public ISinglePulseTrace2,
                         public ITrace4,
                         public IEventDetectionThresholds,
                         public IAcquisitionSettings,
                         public ITemplateInformation,
                         public IRawSamples,
                         public IBinaryBlock,
                         public DispatchImpl<_ISinglePulseTrace> {
public:
    static constexpr CLSID kClsid = CLSID_SinglePulseTrace;
    // Equals the highest firstVersion in kFields. A new row needs the next number both here and as
    // its firstVersion, or images already written would be read as if they contained it.
    static constexpr DWORD kStreamVersion = 4;
    static constexpr DWORD kOldestStreamVersion = 1;
    // Raw values per dB. Stream versions 1 to 3 have no ScaleFactor row, so their samples are read
    // with this default: a raw 2048 is 2 dB.
    static constexpr double kDefaultScaleFactor = 1024.0;

    // Both persistent forms hold the fields in this order.
    enum Field : size_t {
        // An enumerator is the index of its row in kFields, so both lists must change together at
        // the same place. kSpliceLoss, for example, is 9, and row 9 is SpliceLossThreshold. An
        // insertion in one list alone would make the later accessors reach their neighbour's row.
        kEventTable, kSamplingPeriod, kDisplayRange, kInjectionLevel, kRawSamples, kComment, kAcquisitionDatas,
        kJobInformation, kTemplateComment, kSpliceLoss, kReflectance, kEndOfFiber, kDate, kWavelength, kRange,
        // The persisted name is the string in kFields, which can differ from the enumerator and
        // the property: kOffset is stored as AcquisitionOffset, and kPhysicalFiberCharacteristics
        // as FiberSectionCharacteristics.
        kPulse, kDuration, kOffset, kRealTime, kHighResolution, kModuleInformation, kPhysicalFiberCharacteristics,
        kMonitoringInformation, kMonitoringThresholds, kSoftwareContext, kBinaryBlock, kUsedAsReference,
        kReferenceFileName, kRemovedUnmatchedEvents, kExpectedInjection, kInjectionCorrection,
        kCalibratedFrontEndConnectorLoss, kRmsNoise, kRangeStart, kRangeEnd, kSaturationLevel, kTemplateSuccess,
        kSpansLoss, kSpansLength, kTotalOrl, kRbsInternalModuleFiber, kFiberCInjectionLevelCorrection,
        // The rows that came with later stream versions stand at the end, in order of version: two
        // from version 2, kModuleTemperature from 3, and the last two from 4. The order lets an
        // older image simply stop early; a version 3 image ends after kModuleTemperature.
        kModuleTemperature, kScaleFactor, kApdTemperature,
    };
    // The kind of a row has to fit the helper its accessors use: Double and Date rows go through
    // getDouble, plain Int32 rows through getInt32, and Int32 rows with byteFlag through getFlag.
    // A child row names the interface its object is held by. Rows with doubleDefault start from
    // that value, and kNotSet there keeps a missing result apart from a real one.
    static constexpr FieldDesc kFields[] = {
        {.name = u"EventTable", .kind = FieldKind::Child, .childInterface = &IID_IEventCollection},
        {.name = u"SamplingPeriod", .kind = FieldKind::Double},
        {.name = u"DisplayRange", .kind = FieldKind::Double},
        {.name = u"InjectionLevel", .kind = FieldKind::Double},
        // Held in m_rawSamples; the row keeps its place in both forms.
        {.name = u"RawSamples", .kind = FieldKind::External},
        {.name = u"Comment", .kind = FieldKind::String},
        {.name = u"AcquisitionDatas", .kind = FieldKind::Child, .childInterface = &IID_IAcquisitionDataCollection},
        {.name = u"JobInformation", .kind = FieldKind::Child, .childInterface = &IID_IJobInformation,
            .oldName = u"JobInformations"},
        {.name = u"TemplateComment", .kind = FieldKind::String},
        {.name = u"SpliceLossThreshold", .kind = FieldKind::Double},
        {.name = u"ReflectanceThreshold", .kind = FieldKind::Double},
        {.name = u"EndOfFiberThreshold", .kind = FieldKind::Double},
        {.name = u"Date", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"Wavelength", .kind = FieldKind::Double},
        {.name = u"Range", .kind = FieldKind::Double},
        {.name = u"Pulse", .kind = FieldKind::Double},
        {.name = u"Duration", .kind = FieldKind::Int32},
        {.name = u"AcquisitionOffset", .kind = FieldKind::Int32},
        {.name = u"RealTime", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"HighResolution", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"ModuleInformation", .kind = FieldKind::Child, .childInterface = &IID_IModuleInformation,
            .oldName = u"ModuleInformations"},
        {.name = u"FiberSectionCharacteristics", .kind = FieldKind::Child,
            .childInterface = &IID_IPhysicalFiberSectionCharacteristicsCollection,
            .oldName = u"FiberSectionCaracteristics"},
        {.name = u"MonitoringInformation", .kind = FieldKind::Child, .childInterface = &IID_IMonitoringInformation},
        {.name = u"MonitoringThresholds", .kind = FieldKind::Child, .childInterface = &IID_IMonitoringThresholds},
        {.name = u"SoftwareContext", .kind = FieldKind::Child, .childInterface = &IID_ISoftwareContext},
        {.name = u"BinaryBlock", .kind = FieldKind::ByteBlock},
        {.name = u"UsedAsReference", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"ReferenceFileName", .kind = FieldKind::String},
        {.name = u"RemovedUnmatchedEvents", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"ExpectedInjection", .kind = FieldKind::Double},
        {.name = u"InjectionCorrection", .kind = FieldKind::Double},
        {.name = u"CalibratedFrontEndConnectorLoss", .kind = FieldKind::Double},
        {.name = u"RmsNoise", .kind = FieldKind::Double},
        {.name = u"RangeStart", .kind = FieldKind::Double},
        {.name = u"RangeEnd", .kind = FieldKind::Double},
        {.name = u"SaturationLevel", .kind = FieldKind::Double},
        {.name = u"TemplateSuccess", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"SpansLoss", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"SpansLength", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"TotalOrl", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"RbsInternalModuleFiber", .kind = FieldKind::Double, .doubleDefault = kNotSet, .firstVersion = 2},
        {.name = u"FiberCInjectionLevelCorrection", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"ModuleTemperature", .kind = FieldKind::Double, .doubleDefault = kNotSet, .firstVersion = 3},
        {.name = u"ScaleFactor", .kind = FieldKind::Double, .doubleDefault = kDefaultScaleFactor, .firstVersion = 4},
        {.name = u"ApdTemperature", .kind = FieldKind::Double, .doubleDefault = kNotSet, .firstVersion = 4},
    };
    using Interfaces = DataInterfaces<Entry<ISinglePulseTrace, ISinglePulseTrace2>, ISinglePulseTrace2,
        Entry<ITrace, ITrace4>, Entry<ITrace2, ITrace4>, Entry<ITrace3, ITrace4>, ITrace4, IEventDetectionThresholds,
        IAcquisitionSettings, ITemplateInformation, IRawSamples, IBinaryBlock, _ISinglePulseTrace,
        Entry<IDispatch, _ISinglePulseTrace>>;
    using ErrorInterfaces = InterfaceList<_ISinglePulseTrace, ITrace, ITrace2, ITrace3, ITrace4, ISinglePulseTrace,
        ISinglePulseTrace2, IEventDetectionThresholds, IAcquisitionSettings, ITemplateInformation, IRawSamples,
        IBinaryBlock>;

    // The stored form of a sample in dB: saturated to the 16-bit range instead of wrapping, so
    // that a slightly negative level does not read back as a strong one. NaN gives 0.
    static USHORT rawFromLevel(double level, double scaleFactor);

    // ITrace
    HRESULT get_EventTable(IEventCollection** value) override { return getChild(IID_ITrace, kEventTable, value); }
    // The typed put and the IDispatch put further down write the same field through putChild, so a
    // child set by either kind of client is seen by both.
    HRESULT put_EventTable(IEventCollection* value) override { return putChild(IID_ITrace, kEventTable, value); }
    HRESULT get_DisplayRange(double* value) override { return getDouble(IID_ITrace, kDisplayRange, value); }
    // putDouble, putInt32 and putFlag take just the field and the value; the getters, which have
    // an out pointer to check, also pass the interface id under which an error is reported.
    HRESULT put_DisplayRange(double value) override { return putDouble(kDisplayRange, value); }
    HRESULT get_InjectionLevel(double* value) override { return getDouble(IID_ITrace, kInjectionLevel, value); }
    // Stored as given. The expected injection and the injection correction are fields of their own
    // and are not recomputed from it.
    HRESULT put_InjectionLevel(double value) override { return putDouble(kInjectionLevel, value); }
    HRESULT get_Comment(BSTR* value) override { return getString(IID_ITrace, kComment, value); }
    HRESULT put_Comment(BSTR value) override { return putString(IID_ITrace, kComment, value); }
    HRESULT get_JobInformation(IJobInformation** value) override { return getChild(IID_ITrace, kJobInformation, value); }
    HRESULT put_JobInformation(IJobInformation* value) override { return putChild(IID_ITrace, kJobInformation, value); }
    // DATE is a double in COM, so the double helpers serve a field whose kind is Date. The kind
    // still matters for persistence, where the row is also marked bagWithDefault.
    HRESULT get_Date(DATE* value) override { return getDouble(IID_ITrace, kDate, value); }
    HRESULT put_Date(DATE value) override { return putDouble(kDate, value); }
    HRESULT get_ModuleInformation(IModuleInformation** value) override
    {
        return getChild(IID_ITrace, kModuleInformation, value);
    }
    HRESULT put_ModuleInformation(IModuleInformation* value) override
    {
        return putChild(IID_ITrace, kModuleInformation, value);
    }
    HRESULT get_PhysicalFiberCharacteristics(IPhysicalFiberSectionCharacteristicsCollection** value) override
    {
        // The property, the enumerator and the persisted name differ here: the row is
        // FiberSectionCharacteristics, with a second spelling as its oldName.
        return getChild(IID_ITrace, kPhysicalFiberCharacteristics, value);
    }
    HRESULT put_PhysicalFiberCharacteristics(IPhysicalFiberSectionCharacteristicsCollection* value) override
    {
        return putChild(IID_ITrace, kPhysicalFiberCharacteristics, value);
    }
    HRESULT get_MonitoringInformation(IMonitoringInformation** value) override
    {
        return getChild(IID_ITrace, kMonitoringInformation, value);
    }
    HRESULT put_MonitoringInformation(IMonitoringInformation* value) override
    {
        return putChild(IID_ITrace, kMonitoringInformation, value);
    }
    HRESULT get_MonitoringThresholds(IMonitoringThresholds** value) override
    {
        return getChild(IID_ITrace, kMonitoringThresholds, value);
    }
    HRESULT put_MonitoringThresholds(IMonitoringThresholds* value) override
    {
        return putChild(IID_ITrace, kMonitoringThresholds, value);
    }
    HRESULT get_SoftwareContext(ISoftwareContext** value) override { return getChild(IID_ITrace, kSoftwareContext, value); }
    HRESULT put_SoftwareContext(ISoftwareContext* value) override { return putChild(IID_ITrace, kSoftwareContext, value); }
    HRESULT get_RmsNoise(double* value) override { return getDouble(IID_ITrace, kRmsNoise, value); }
    HRESULT put_RmsNoise(double value) override { return putDouble(kRmsNoise, value); }
    // Starts as kNotSet, as do the spans' length and the total ORL, so a caller has to tell that
    // value from a measured loss before calculating with it.
    HRESULT get_SpansLoss(double* value) override { return getDouble(IID_ITrace, kSpansLoss, value); }
    HRESULT put_SpansLoss(double value) override { return putDouble(kSpansLoss, value); }
    HRESULT get_SpansLength(double* value) override { return getDouble(IID_ITrace, kSpansLength, value); }
    HRESULT put_SpansLength(double value) override { return putDouble(kSpansLength, value); }
    HRESULT get_TotalOrl(double* value) override { return getDouble(IID_ITrace, kTotalOrl, value); }
    HRESULT put_TotalOrl(double value) override { return putDouble(kTotalOrl, value); }

    // ITrace2, ITrace3, ITrace4
    HRESULT get_RbsInternalModuleFiber(double* value) override
    {
        // The id passed is that of the interface which introduced the property. In this group
        // interface and stream version rise together: ITrace2 goes with version 2, ITrace3 with 3
        // and ITrace4 with 4.
        return getDouble(IID_ITrace2, kRbsInternalModuleFiber, value);
    }
    HRESULT put_RbsInternalModuleFiber(double value) override { return putDouble(kRbsInternalModuleFiber, value); }
    HRESULT get_FiberCInjectionLevelCorrection(double* value) override
    {
        // Unlike its version 2 neighbour, this row has no kNotSet default, so an absent correction
        // is not marked as missing.
        return getDouble(IID_ITrace2, kFiberCInjectionLevelCorrection, value);
    }
    HRESULT put_FiberCInjectionLevelCorrection(double value) override
    {
        return putDouble(kFiberCInjectionLevelCorrection, value);
    }
    HRESULT get_ModuleTemperature(double* value) override { return getDouble(IID_ITrace3, kModuleTemperature, value); }
    // Sets the module's value only. The APD temperature follows the module's during loading and
    // not on a put, so a caller who wants both has to set both.
    HRESULT put_ModuleTemperature(double value) override { return putDouble(kModuleTemperature, value); }
    // After loading this may be a copy of the module temperature, when the image or bag had no
    // value for the APD; nothing in the object records which of the two it is.
    HRESULT get_ApdTemperature(double* value) override { return getDouble(IID_ITrace4, kApdTemperature, value); }
    HRESULT put_ApdTemperature(double value) override { return putDouble(kApdTemperature, value); }

    // ISinglePulseTrace, ISinglePulseTrace2
    HRESULT get_SamplingPeriod(double* value) override { return getDouble(IID_ISinglePulseTrace, kSamplingPeriod, value); }
    HRESULT put_SamplingPeriod(double value) override { return putDouble(kSamplingPeriod, value); }
    // Builds a new array of levels at each call, raw value divided by scale factor, so a loop
    // should fetch it once and not once per sample.
    HRESULT get_Samples(SAFEARRAY** value) override;
    // Replaces the whole trace and can change its length. Levels are converted with the scale
    // factor set at that moment, and only the 16-bit result is kept, so reading back gives the
    // level to within one raw step.
    HRESULT put_Samples(SAFEARRAY* value) override;
    HRESULT get_AcquisitionDatas(IAcquisitionDataCollection** value) override
    {
        return getChild(IID_ISinglePulseTrace, kAcquisitionDatas, value);
    }
    HRESULT put_AcquisitionDatas(IAcquisitionDataCollection* value) override
    {
        return putChild(IID_ISinglePulseTrace, kAcquisitionDatas, value);
    }
    // Counts the stored raw values, so it needs no conversion and is the cheap way to learn the
    // length. It has no put: the length follows from the array given to Samples or RawSamples.
    HRESULT get_NumberOfSamples(LONG* value) override;
    HRESULT get_ExpectedInjection(double* value) override
    {
        return getDouble(IID_ISinglePulseTrace, kExpectedInjection, value);
    }
    HRESULT put_ExpectedInjection(double value) override { return putDouble(kExpectedInjection, value); }
    HRESULT get_InjectionCorrection(double* value) override
    {
        return getDouble(IID_ISinglePulseTrace, kInjectionCorrection, value);
    }
    HRESULT put_InjectionCorrection(double value) override { return putDouble(kInjectionCorrection, value); }
    HRESULT get_CalibratedFrontEndConnectorLoss(double* value) override
    {
        return getDouble(IID_ISinglePulseTrace, kCalibratedFrontEndConnectorLoss, value);
    }
    HRESULT put_CalibratedFrontEndConnectorLoss(double value) override
    {
        return putDouble(kCalibratedFrontEndConnectorLoss, value);
    }
    // The start and end of the range are independent fields; neither put compares one with the
    // other or with the acquisition range in kRange.
    HRESULT get_RangeStart(double* value) override { return getDouble(IID_ISinglePulseTrace, kRangeStart, value); }
    HRESULT put_RangeStart(double value) override { return putDouble(kRangeStart, value); }
    HRESULT get_RangeEnd(double* value) override { return getDouble(IID_ISinglePulseTrace, kRangeEnd, value); }
    HRESULT put_RangeEnd(double value) override { return putDouble(kRangeEnd, value); }
    // A stored value that callers interpret: rawFromLevel does not use it and limits samples by
    // the 16-bit range alone.
    HRESULT get_SaturationLevel(double* value) override { return getDouble(IID_ISinglePulseTrace, kSaturationLevel, value); }
    HRESULT put_SaturationLevel(double value) override { return putDouble(kSaturationLevel, value); }
    HRESULT get_ScaleFactor(double* value) override { return getDouble(IID_ISinglePulseTrace2, kScaleFactor, value); }
    // Changes how the stored samples are read without converting them. A level of 2 dB put at 1024
    // is stored as 2048; after the factor is set to 1000 the same sample reads 2.048 dB. Set the
    // factor before putting levels, and together with raw values that use another scale.
    HRESULT put_ScaleFactor(double value) override { return putDouble(kScaleFactor, value); }

    // IEventDetectionThresholds
    HRESULT get_SpliceLoss(double* value) override { return getDouble(IID_IEventDetectionThresholds, kSpliceLoss, value); }
    HRESULT put_SpliceLoss(double value) override { return putDouble(kSpliceLoss, value); }
    HRESULT get_Reflectance(double* value) override { return getDouble(IID_IEventDetectionThresholds, kReflectance, value); }
    HRESULT put_Reflectance(double value) override { return putDouble(kReflectance, value); }
    HRESULT get_EndOfFiber(double* value) override { return getDouble(IID_IEventDetectionThresholds, kEndOfFiber, value); }
    HRESULT put_EndOfFiber(double value) override { return putDouble(kEndOfFiber, value); }

    // IAcquisitionSettings
    HRESULT get_Wavelength(double* value) override { return getDouble(IID_IAcquisitionSettings, kWavelength, value); }
    HRESULT put_Wavelength(double value) override { return putDouble(kWavelength, value); }
    // The acquisition range has its own field, apart from kDisplayRange; setting one does not move
    // the other.
    HRESULT get_Range(double* value) override { return getDouble(IID_IAcquisitionSettings, kRange, value); }
    HRESULT put_Range(double value) override { return putDouble(kRange, value); }
    HRESULT get_Pulse(double* value) override { return getDouble(IID_IAcquisitionSettings, kPulse, value); }
    HRESULT put_Pulse(double value) override { return putDouble(kPulse, value); }
    // A whole number, unlike the range and pulse beside it, so it goes through the Int32 helpers
    // and cannot hold a fraction.
    HRESULT get_Duration(LONG* value) override { return getInt32(IID_IAcquisitionSettings, kDuration, value); }
    HRESULT put_Duration(LONG value) override { return putInt32(kDuration, value); }
    HRESULT get_Offset(LONG* value) override { return getInt32(IID_IAcquisitionSettings, kOffset, value); }
    HRESULT put_Offset(LONG value) override { return putInt32(kOffset, value); }
    // Flags are Int32 rows marked byteFlag; getFlag and putFlag translate between the stored
    // number and VARIANT_BOOL, whose true is -1 and not 1.
    HRESULT get_RealTime(VARIANT_BOOL* value) override { return getFlag(IID_IAcquisitionSettings, kRealTime, value); }
    HRESULT put_RealTime(VARIANT_BOOL value) override { return putFlag(kRealTime, value); }
    HRESULT get_HighResolution(VARIANT_BOOL* value) override
    {
        return getFlag(IID_IAcquisitionSettings, kHighResolution, value);
    }
    HRESULT put_HighResolution(VARIANT_BOOL value) override { return putFlag(kHighResolution, value); }

    // ITemplateInformation
    HRESULT get_TemplateComment(BSTR* value) override { return getString(IID_ITemplateInformation, kTemplateComment, value); }
    // Separate from the trace's own comment in kComment; both are strings, and each put touches
    // only its own field.
    HRESULT put_TemplateComment(BSTR value) override { return putString(IID_ITemplateInformation, kTemplateComment, value); }
    HRESULT get_UsedAsReference(VARIANT_BOOL* value) override
    {
        return getFlag(IID_ITemplateInformation, kUsedAsReference, value);
    }
    HRESULT put_UsedAsReference(VARIANT_BOOL value) override { return putFlag(kUsedAsReference, value); }
    HRESULT get_ReferenceFileName(BSTR* value) override
    {
        return getString(IID_ITemplateInformation, kReferenceFileName, value);
    }
    HRESULT put_ReferenceFileName(BSTR value) override
    {
        return putString(IID_ITemplateInformation, kReferenceFileName, value);
    }
    HRESULT get_RemovedUnmatchedEvents(VARIANT_BOOL* value) override
    {
        return getFlag(IID_ITemplateInformation, kRemovedUnmatchedEvents, value);
    }
    HRESULT put_RemovedUnmatchedEvents(VARIANT_BOOL value) override { return putFlag(kRemovedUnmatchedEvents, value); }
    HRESULT get_TemplateSuccess(VARIANT_BOOL* value) override
    {
        return getFlag(IID_ITemplateInformation, kTemplateSuccess, value);
    }
    HRESULT put_TemplateSuccess(VARIANT_BOOL value) override { return putFlag(kTemplateSuccess, value); }

    // IRawSamples, IBinaryBlock
    HRESULT get_RawSamples(SAFEARRAY** value) override;
    // Stores the values as they are, with no use of the scale factor, so the levels seen through
    // Samples depend on the factor in force when they are read.
    HRESULT put_RawSamples(SAFEARRAY* value) override;
    // The bytes live in the field table as a ByteBlock row, unlike the raw samples, which have an
    // array of their own and need the row hooks.
    HRESULT get_BinaryBlock(SAFEARRAY** value) override { return getBlock(IID_IBinaryBlock, kBinaryBlock, value); }
    HRESULT put_BinaryBlock(SAFEARRAY* value) override { return putBlock(IID_IBinaryBlock, kBinaryBlock, value); }

    // _ISinglePulseTrace: what a script cannot take is converted on the way.
    HRESULT get_EventTable(IDispatch** value) override
    {
        // The three collections, here and below, are fetched with the class id of their
        // collection, while the single records go through getDispatchOrNull and may come back
        // null.
        return getChildDispatch(IID__ISinglePulseTrace, kEventTable, CLSID_EventCollection, value);
    }
    // Takes the object by its dispatch interface; the row's childInterface, IID_IEventCollection,
    // says which interface the field is meant to hold.
    HRESULT put_EventTable(IDispatch* value) override { return putChild(IID_ITrace, kEventTable, value); }
    // Null with S_OK means that the trace has no such record. Scripts can ask the matching
    // Is...Present property first and so avoid handling a null object.
    HRESULT get_JobInformation(IDispatch** value) override { return getDispatchOrNull(kJobInformation, value); }
    HRESULT put_JobInformation(IDispatch* value) override { return putChild(IID_ITrace, kJobInformation, value); }
    HRESULT get_ModuleInformation(IDispatch** value) override { return getDispatchOrNull(kModuleInformation, value); }
    HRESULT put_ModuleInformation(IDispatch* value) override { return putChild(IID_ITrace, kModuleInformation, value); }
    HRESULT get_PhysicalFiberCharacteristics(IDispatch** value) override
    {
        return getChildDispatch(IID__ISinglePulseTrace, kPhysicalFiberCharacteristics,
            CLSID_PhysicalFiberSectionCharacteristicsCollection, value);
    }
    HRESULT put_PhysicalFiberCharacteristics(IDispatch* value) override
    {
        return putChild(IID_ITrace, kPhysicalFiberCharacteristics, value);
    }
    HRESULT get_MonitoringInformation(IDispatch** value) override { return getDispatchOrNull(kMonitoringInformation, value); }
    HRESULT put_MonitoringInformation(IDispatch* value) override
    {
        return putChild(IID_ITrace, kMonitoringInformation, value);
    }
    HRESULT get_MonitoringThresholds(IDispatch** value) override { return getDispatchOrNull(kMonitoringThresholds, value); }
    HRESULT put_MonitoringThresholds(IDispatch* value) override { return putChild(IID_ITrace, kMonitoringThresholds, value); }
    HRESULT get_SoftwareContext(IDispatch** value) override { return getDispatchOrNull(kSoftwareContext, value); }
    HRESULT put_SoftwareContext(IDispatch* value) override { return putChild(IID_ITrace, kSoftwareContext, value); }
    HRESULT get_AcquisitionDatas(IDispatch** value) override
    {
        return getChildDispatch(IID__ISinglePulseTrace, kAcquisitionDatas, CLSID_AcquisitionDataCollection, value);
    }
    HRESULT put_AcquisitionDatas(IDispatch* value) override
    {
        return putChild(IID_ISinglePulseTrace, kAcquisitionDatas, value);
    }
    // Gives an array of doubles, of length zero for an empty trace, so the script does not meet a
    // null array. Script engines that can index only arrays of VARIANT need SamplesVariant
    // instead.
    HRESULT get_Samples(VARIANT* value) override;
    // Accepts exactly an array of doubles. A script's own array, whose elements are VARIANTs, has
    // to go through SamplesVariant.
    HRESULT put_Samples(VARIANT value) override;
    // Forwards to the IEventDetectionThresholds method, so both names read one field, and an error
    // is reported under that interface and not the dispatch one.
    HRESULT get_SpliceLossThreshold(double* value) override { return get_SpliceLoss(value); }
    HRESULT put_SpliceLossThreshold(double value) override { return put_SpliceLoss(value); }
    HRESULT get_ReflectanceThreshold(double* value) override { return get_Reflectance(value); }
    HRESULT put_ReflectanceThreshold(double value) override { return put_Reflectance(value); }
    HRESULT get_EndOfFiberThreshold(double* value) override { return get_EndOfFiber(value); }
    HRESULT put_EndOfFiberThreshold(double value) override { return put_EndOfFiber(value); }
    // The elements are unsigned 16-bit numbers, VT_UI2, and the put takes the same type only, so
    // what is read can be handed back unchanged.
    HRESULT get_RawSamples(VARIANT* value) override;
    HRESULT put_RawSamples(VARIANT value) override;
    HRESULT get_BinaryBlock(VARIANT* value) override
    {
        // The same bytes as the SAFEARRAY overload, wrapped in a VARIANT, with errors reported
        // under the dispatch interface.
        return getBlockVariant(IID__ISinglePulseTrace, kBinaryBlock, value);
    }
    HRESULT put_BinaryBlock(VARIANT value) override { return putBlockVariant(IID__ISinglePulseTrace, kBinaryBlock, value); }
    // Tests the field for a child without creating or returning one. The five properties of this
    // kind match the five records whose dispatch getter may give null.
    HRESULT get_IsJobInformationPresent(VARIANT_BOOL* value) override { return isPresent(kJobInformation, value); }
    HRESULT get_IsModuleInformationPresent(VARIANT_BOOL* value) override { return isPresent(kModuleInformation, value); }
    HRESULT get_IsMonitoringInformationPresent(VARIANT_BOOL* value) override
    {
        return isPresent(kMonitoringInformation, value);
    }
    HRESULT get_IsMonitoringThresholdsPresent(VARIANT_BOOL* value) override
    {
        return isPresent(kMonitoringThresholds, value);
    }
    HRESULT get_IsSoftwareContextPresent(VARIANT_BOOL* value) override { return isPresent(kSoftwareContext, value); }
    // Wraps each level in a VARIANT of its own. A long trace therefore takes more memory and time
    // this way than through Samples.
    HRESULT get_SamplesVariant(VARIANT* value) override;
    // Converts each element to a double first, so mixed numbers are accepted, and then stores them
    // through put_Samples with its saturation and current scale factor.
    HRESULT put_SamplesVariant(VARIANT value) override;

    // The persistence steps of the frame: an image or a bag without the APD's temperature
    // gives the APD the module's.
    void loadStream(StreamReader& in, DWORD version);
    // Decides by the presence of the row, while the stream form decides by version number. Both
    // must run after the rows are loaded, since the module temperature they copy comes from there.
    void loadBag(IPropertyBag* bag, IErrorLog* log);

    // The raw samples' row: a count and the 16-bit values, in a bag their bytes.
    void loadRow(StreamReader& in, size_t field) override;
    // Must mirror loadRow exactly: the row sits in the middle of the stream, so a difference of
    // one byte would shift all the fields after it.
    void saveRow(StreamWriter& out, size_t field) override;
    // The field argument of the four hooks goes unused, because RawSamples is the only External
    // row in kFields; a second such row would need them to look at it.
    Variant bagValueOfRow(size_t field) override;
    // Takes only a byte array, so a bag value of another type stops with E_INVALIDARG before the
    // samples are touched.
    void takeBagValueOfRow(size_t field, Variant& value) override;

private:
    // For the optional records: an absent child is a normal answer, S_OK with null, and only a
    // null out pointer is an error.
    HRESULT getDispatchOrNull(size_t field, IDispatch** out);
    // Reads the field under the object's lock, so the answer was true at that moment; another
    // thread may set or clear the record before the caller acts on it.
    HRESULT isPresent(size_t field, VARIANT_BOOL* out);

    // The only copy of the samples; levels are never kept beside it. Any code that replaces the
    // contents for a caller should finish with changed(), as both puts do, while the loading hooks
    // fill it without that call.
    RawSampleArray m_rawSamples;
};

} // namespace trace_store
