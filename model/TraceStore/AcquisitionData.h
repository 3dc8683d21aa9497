/*
 * Declares a COM object whose properties are rows of one field table, so that a getter or setter
 * is mostly a row index passed to a shared helper. The enum supplies the index, kFields the kind,
 * default and first stream version of the row, and the helpers do the reading, writing and error
 * reporting. Sample arrays are the exception: their rows are marked External, their data sits in
 * m_arrays, and four row methods carry them to and from a stream or a bag. A last group of
 * read-only properties is calculated from the stored rows. Clients reach the same state through a
 * versioned interface and a dispatch interface.
 */
#pragma once
// The raw acquisition and calibration record of one pulse and one gain mode: the summed sample
// arrays as the module delivered them, the constants that turn them into a trace, noise
// figures, and the optional ADC patch, minimum recovery times and tailing correction. Times are
// seconds (most counted from TimeToOutputConnector), levels "DUVE dB" unless the name says
// linear; not-set values are NaN.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/FloatArray.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

// DataObject gives the row storage and the plain get and put helpers, ExternalRows the hooks for
// rows whose data is held outside that storage. The two COM bases lead to the same data:
// IAcquisitionData4 carries the typed SAFEARRAY properties, _IAcquisitionData the VARIANT forms.
// Where both declare a method with the same signature, the single override below serves both.
class AcquisitionData : public DataObject<AcquisitionData>,
                        public ExternalRows,
                        public IAcquisitionData4,
                        public DispatchImpl<_IAcquisitionData> {
public:
    static constexpr CLSID kClsid = CLSID_AcquisitionData;
    // Equals the highest firstVersion in kFields. A row added for a newer layout needs its own
    // firstVersion and a higher number here, so that older streams can still be told apart.
    static constexpr DWORD kStreamVersion = 3;
    // Version 1 is still accepted, which is why loadStream has a branch for versions below 2.
    static constexpr DWORD kOldestStreamVersion = 1;
    // Each enumerator's value is the position of its row in kFields: kGainMode is 0,
    // kBaseClockPeriod is 5 and kTailingCorrection is 48, as are their rows. Inserting or moving a
    // name on one side only would make the accessors after it use the wrong row, with no compile
    // error when the kinds happen to agree.
    enum Field : size_t {
        kGainMode, kSummedOffsetSamples, kSummedSamples, kRangeStart, kRangeEnd, kBaseClockPeriod,
        kNominalPulseWidth, kCalibratedPulseWidth, kPulseRiseTime, kPulseFallTime, kBandwidth,
        kTypicalApdGain, kTypicalAnalogGain, kNominalWavelength, kExactWavelength,
        // The averages row starts at 1, not 0, so a new record already has a usable divisor. The
        // exponent and the stitch gain start as not set and carry an oldName spelled with
        // "Normalisation", so both spellings must be kept when a row is renamed again.
        kInternalModuleReflection, kNumberOfAverages, kBaseSumBits, kNormalizationExponent,
        kNormalizationGainAppliedForStitch, kTimeToOutputConnector, kUsedPortionStart, kUsedPortionEnd,
        kUnfilteredRawDataRmsNoise, kHighBandwidthFilteredRawDataRmsNoise,
        kLowBandwidthFilteredRawDataRmsNoise, kFresnelCorrection, kSaturationLevelLinear,
        // The two counts start differently: decimation has a default of 1, while the phase count
        // names no default in its row.
        kPulseSamplingDelay, kNumberOfPhases, kNumberOfAddedSamplesDecimation, kHighBandwidthFilter,
        kLowBandwidthFilter, kFilterTransitionPosition, kStitchComputationStart, kStitchComputationEnd,
        kExpectedInjectionLinear, kSpeckleNoiseFor10nsPulse, kRepetitionPeriod, kExcludedOffsetZoneStart,
        // The dynamic range and the transition level have real defaults, 50.0 and 15.0, instead of
        // the not-set value, so a test for NaN does not tell whether a client has set them.
        kExcludedOffsetZoneEnd, kTimeFromLaserToOutputConnector, kAnalysisDynamicRange,
        // Interface version and stream version are separate numbers. The maximum power belongs to
        // interface 2 but has no firstVersion; the recovery time list belongs to interface 3 and
        // first appears in stream version 2; the last two rows belong to interface 4 and stream
        // version 3. Rows with a firstVersion stand after the older ones, apart from none in
        // between, in rising order.
        kTransitionLevelForRecoveryCheck, kAdcPatch, kMaximumPowerBeforeOscillationLinear,
        kMinimumRecoveryTimeList, kSummedAddedEPForRepRateAnalysisSamples, kTailingCorrection
    };
    // The three sample arrays are held in m_arrays; their rows keep their place in both forms.
    static constexpr FieldDesc kFields[] = {
        {.name = u"GainMode", .kind = FieldKind::Int32},
        {.name = u"SummedOffsetSamples", .kind = FieldKind::External},
        {.name = u"SummedSamples", .kind = FieldKind::External},
        {.name = u"RangeStart", .kind = FieldKind::Double},
        {.name = u"RangeEnd", .kind = FieldKind::Double},
        {.name = u"BaseClockPeriod", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"NominalPulseWidth", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"CalibratedPulseWidth", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"PulseRiseTime", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"PulseFallTime", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"Bandwidth", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"TypicalApdGain", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"TypicalAnalogGain", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"NominalWavelength", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"ExactWavelength", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"InternalModuleReflection", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"NumberOfAverages", .kind = FieldKind::Int32, .intDefault = 1},
        {.name = u"BaseSumBits", .kind = FieldKind::Int32},
        {.name = u"NormalizationExponent", .kind = FieldKind::Double, .doubleDefault = kNotSet,
            .oldName = u"NormalisationExponent"},
        {.name = u"NormalizationGainAppliedForStitch", .kind = FieldKind::Double, .doubleDefault = kNotSet,
            .oldName = u"NormalisationGainAppliedForStitch"},
        {.name = u"TimeToOutputConnector", .kind = FieldKind::Double},
        {.name = u"UsedPortionStart", .kind = FieldKind::Double},
        {.name = u"UsedPortionEnd", .kind = FieldKind::Double},
        {.name = u"UnfilteredRawDataRmsNoise", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"HighBandwidthFilteredRawDataRmsNoise", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"LowBandwidthFilteredRawDataRmsNoise", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"FresnelCorrection", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"SaturationLevelLinear", .kind = FieldKind::Double},
        {.name = u"PulseSamplingDelay", .kind = FieldKind::Double},
        {.name = u"NumberOfPhases", .kind = FieldKind::Int32},
        {.name = u"NumberOfAddedSamplesDecimation", .kind = FieldKind::Int32, .intDefault = 1},
        {.name = u"HighBandwidthFilter", .kind = FieldKind::Double},
        {.name = u"LowBandwidthFilter", .kind = FieldKind::Double},
        {.name = u"FilterTransitionPosition", .kind = FieldKind::Double},
        {.name = u"StitchComputationStart", .kind = FieldKind::Double},
        {.name = u"StitchComputationEnd", .kind = FieldKind::Double},
        {.name = u"ExpectedInjectionLinear", .kind = FieldKind::Double},
        {.name = u"SpeckleNoiseFor10nsPulse", .kind = FieldKind::Double},
        {.name = u"RepetitionPeriod", .kind = FieldKind::Double},
        {.name = u"ExcludedOffsetZoneStart", .kind = FieldKind::Int32},
        {.name = u"ExcludedOffsetZoneEnd", .kind = FieldKind::Int32},
        {.name = u"TimeFromLaserToOutputConnector", .kind = FieldKind::Double},
        {.name = u"AnalysisDynamicRange", .kind = FieldKind::Double, .doubleDefault = 50.0},
        {.name = u"TransitionLevelForRecoveryCheck", .kind = FieldKind::Double, .doubleDefault = 15.0},
        {.name = u"AdcPatch", .kind = FieldKind::Child, .childInterface = &IID_IAdcPatch, .bagAsDispatch = true},
        {.name = u"MaximumPowerBeforeOscillationLinear", .kind = FieldKind::Double},
        {.name = u"MinimumRecoveryTimeList", .kind = FieldKind::Child,
            .childInterface = &IID_IMinimumRecoveryTimeCollection, .firstVersion = 2, .bagAsDispatch = true},
        {.name = u"SummedAddedEPForRepRateAnalysisSamples", .kind = FieldKind::External, .firstVersion = 3},
        // A change inside the tailing correction alone does not make the record dirty.
        {.name = u"TailingCorrection", .kind = FieldKind::Child, .childInterface = &IID_ITailingCorrection,
            .firstVersion = 3, .bagAsDispatch = true, .takesPartInIsDirty = false},
    };
    using Interfaces = DataInterfaces<Entry<IAcquisitionData, IAcquisitionData4>,
        Entry<IAcquisitionData2, IAcquisitionData4>, Entry<IAcquisitionData3, IAcquisitionData4>, IAcquisitionData4,
        _IAcquisitionData, Entry<IDispatch, _IAcquisitionData>>;
    using ErrorInterfaces = InterfaceList<_IAcquisitionData, IAcquisitionData, IAcquisitionData2, IAcquisitionData3,
        IAcquisitionData4>;

    // The enum is kept in an Int32 row. Getters pass the interface they answer for along with the
    // row, while scalar setters pass just the row and the value; the same pattern holds for the
    // plain properties that follow.
    HRESULT get_GainMode(EGainMode* value) override { return getInt32(kIid, kGainMode, value); }
    HRESULT put_GainMode(EGainMode value) override { return putInt32(kGainMode, value); }
    // Each sample array has three pairs of accessors that work on one FloatArray: a bare
    // SAFEARRAY, a VARIANT holding an array of floats, and a VARIANT holding an array of VARIANTs.
    // A write through one form is therefore what the other two read next.
    HRESULT get_SummedOffsetSamples(SAFEARRAY** value) override { return getArray(kIid, kSummedOffsetSamples, value); }
    HRESULT put_SummedOffsetSamples(SAFEARRAY* value) override { return putArray(kIid, kSummedOffsetSamples, value); }
    // This overload differs from the one above by parameter type alone. It answers with an empty
    // array when no samples are held, so a dispatch client need not handle a missing one.
    HRESULT get_SummedOffsetSamples(VARIANT* value) override { return getArrayVariant(kSummedOffsetSamples, value); }
    HRESULT put_SummedOffsetSamples(VARIANT value) override { return putArrayVariant(kSummedOffsetSamples, value); }
    // Script engines such as VBScript can index only arrays whose elements are VARIANTs, so this
    // form wraps every sample in its own VARIANT. That costs far more memory than the four bytes
    // of a float; code that can take the typed form should prefer it for long arrays.
    HRESULT get_SummedOffsetSamplesVariant(VARIANT* value) override
    {
        return getScriptArray(kSummedOffsetSamples, value);
    }
    // Accepts elements of mixed types as long as each converts to a float. The conversion finishes
    // before the held array is touched.
    HRESULT put_SummedOffsetSamplesVariant(VARIANT value) override
    {
        return putScriptArray(kSummedOffsetSamples, value);
    }
    // Same three forms as the offset samples, on the second slot of m_arrays. The two arrays are
    // set independently, and no setter compares their lengths.
    HRESULT get_SummedSamples(SAFEARRAY** value) override { return getArray(kIid, kSummedSamples, value); }
    HRESULT put_SummedSamples(SAFEARRAY* value) override { return putArray(kIid, kSummedSamples, value); }
    HRESULT get_SummedSamples(VARIANT* value) override { return getArrayVariant(kSummedSamples, value); }
    HRESULT put_SummedSamples(VARIANT value) override { return putArrayVariant(kSummedSamples, value); }
    HRESULT get_SummedSamplesVariant(VARIANT* value) override { return getScriptArray(kSummedSamples, value); }
    HRESULT put_SummedSamplesVariant(VARIANT value) override { return putScriptArray(kSummedSamples, value); }
    // The setters do not compare the two bounds, so a client may set them in either order. The
    // same goes for the used portion, the stitch bounds and the excluded offset zone.
    HRESULT get_RangeStart(double* value) override { return getDouble(kIid, kRangeStart, value); }
    HRESULT put_RangeStart(double value) override { return putDouble(kRangeStart, value); }
    HRESULT get_RangeEnd(double* value) override { return getDouble(kIid, kRangeEnd, value); }
    HRESULT put_RangeEnd(double value) override { return putDouble(kRangeEnd, value); }
    // One of the three inputs of DeltaT. While it is not set, DeltaT is NaN as well, unless the
    // phase count is zero, which gives 0.0 first.
    HRESULT get_BaseClockPeriod(double* value) override { return getDouble(kIid, kBaseClockPeriod, value); }
    HRESULT put_BaseClockPeriod(double value) override { return putDouble(kBaseClockPeriod, value); }
    // From here to the internal module reflection the rows start as not set. Test such a value
    // with isnan: NaN compares unequal even to itself, so == against the not-set constant is false
    // for an unset row.
    HRESULT get_NominalPulseWidth(double* value) override { return getDouble(kIid, kNominalPulseWidth, value); }
    HRESULT put_NominalPulseWidth(double value) override { return putDouble(kNominalPulseWidth, value); }
    HRESULT get_CalibratedPulseWidth(double* value) override { return getDouble(kIid, kCalibratedPulseWidth, value); }
    HRESULT put_CalibratedPulseWidth(double value) override { return putDouble(kCalibratedPulseWidth, value); }
    HRESULT get_PulseRiseTime(double* value) override { return getDouble(kIid, kPulseRiseTime, value); }
    HRESULT put_PulseRiseTime(double value) override { return putDouble(kPulseRiseTime, value); }
    HRESULT get_PulseFallTime(double* value) override { return getDouble(kIid, kPulseFallTime, value); }
    HRESULT put_PulseFallTime(double value) override { return putDouble(kPulseFallTime, value); }
    HRESULT get_Bandwidth(double* value) override { return getDouble(kIid, kBandwidth, value); }
    HRESULT put_Bandwidth(double value) override { return putDouble(kBandwidth, value); }
    HRESULT get_TypicalApdGain(double* value) override { return getDouble(kIid, kTypicalApdGain, value); }
    HRESULT put_TypicalApdGain(double value) override { return putDouble(kTypicalApdGain, value); }
    HRESULT get_TypicalAnalogGain(double* value) override { return getDouble(kIid, kTypicalAnalogGain, value); }
    HRESULT put_TypicalAnalogGain(double value) override { return putDouble(kTypicalAnalogGain, value); }
    HRESULT get_NominalWavelength(double* value) override { return getDouble(kIid, kNominalWavelength, value); }
    HRESULT put_NominalWavelength(double value) override { return putDouble(kNominalWavelength, value); }
    HRESULT get_ExactWavelength(double* value) override { return getDouble(kIid, kExactWavelength, value); }
    HRESULT put_ExactWavelength(double value) override { return putDouble(kExactWavelength, value); }
    HRESULT get_InternalModuleReflection(double* value) override
    {
        return getDouble(kIid, kInternalModuleReflection, value);
    }
    HRESULT put_InternalModuleReflection(double value) override { return putDouble(kInternalModuleReflection, value); }
    HRESULT get_NumberOfAverages(LONG* value) override { return getInt32(kIid, kNumberOfAverages, value); }
    // Goes through putPositive, unlike the other LONG setters apart from the decimation: 0 or -1
    // returns E_INVALIDARG, 1 is the lowest accepted value.
    HRESULT put_NumberOfAverages(LONG value) override { return putPositive(kNumberOfAverages, value); }
    HRESULT get_BaseSumBits(LONG* value) override { return getInt32(kIid, kBaseSumBits, value); }
    // Subtracted from the normalization exponent. One more bit halves the normalization factor and
    // lowers every computed level by 5 * log10(2), about 1.5.
    HRESULT put_BaseSumBits(LONG value) override { return putInt32(kBaseSumBits, value); }
    HRESULT get_NormalizationExponent(double* value) override { return getDouble(kIid, kNormalizationExponent, value); }
    // A double, so a fractional exponent is possible: 16.5 with 16 base bits scales by 2^0.5,
    // about 1.41.
    HRESULT put_NormalizationExponent(double value) override { return putDouble(kNormalizationExponent, value); }
    HRESULT get_NormalizationGainAppliedForStitch(double* value) override
    {
        return getDouble(kIid, kNormalizationGainAppliedForStitch, value);
    }
    // Multiplies the factor and both linear levels, so 1.0 is the neutral value. It starts as not
    // set, and until it is given the computed levels are NaN; setting the exponent alone is not
    // enough.
    HRESULT put_NormalizationGainAppliedForStitch(double value) override
    {
        return putDouble(kNormalizationGainAppliedForStitch, value);
    }
    HRESULT get_TimeToOutputConnector(double* value) override { return getDouble(kIid, kTimeToOutputConnector, value); }
    HRESULT put_TimeToOutputConnector(double value) override { return putDouble(kTimeToOutputConnector, value); }
    HRESULT get_UsedPortionStart(double* value) override { return getDouble(kIid, kUsedPortionStart, value); }
    HRESULT put_UsedPortionStart(double value) override { return putDouble(kUsedPortionStart, value); }
    HRESULT get_UsedPortionEnd(double* value) override { return getDouble(kIid, kUsedPortionEnd, value); }
    HRESULT put_UsedPortionEnd(double value) override { return putDouble(kUsedPortionEnd, value); }
    // The three raw noise figures are values before normalization. Their computed counterparts,
    // which lack RawData in the name, apply the normalization factor and the logarithm, so the two
    // sets must not be mixed.
    HRESULT get_UnfilteredRawDataRmsNoise(double* value) override
    {
        return getDouble(kIid, kUnfilteredRawDataRmsNoise, value);
    }
    HRESULT put_UnfilteredRawDataRmsNoise(double value) override
    {
        return putDouble(kUnfilteredRawDataRmsNoise, value);
    }
    HRESULT get_HighBandwidthFilteredRawDataRmsNoise(double* value) override
    {
        return getDouble(kIid, kHighBandwidthFilteredRawDataRmsNoise, value);
    }
    HRESULT put_HighBandwidthFilteredRawDataRmsNoise(double value) override
    {
        return putDouble(kHighBandwidthFilteredRawDataRmsNoise, value);
    }
    HRESULT get_LowBandwidthFilteredRawDataRmsNoise(double* value) override
    {
        return getDouble(kIid, kLowBandwidthFilteredRawDataRmsNoise, value);
    }
    HRESULT put_LowBandwidthFilteredRawDataRmsNoise(double value) override
    {
        return putDouble(kLowBandwidthFilteredRawDataRmsNoise, value);
    }
    HRESULT get_FresnelCorrection(double* value) override { return getDouble(kIid, kFresnelCorrection, value); }
    HRESULT put_FresnelCorrection(double value) override { return putDouble(kFresnelCorrection, value); }
    // The linear value is what is stored. SaturationLevel has no setter here and is derived from
    // this row on each read.
    HRESULT get_SaturationLevelLinear(double* value) override { return getDouble(kIid, kSaturationLevelLinear, value); }
    HRESULT put_SaturationLevelLinear(double value) override { return putDouble(kSaturationLevelLinear, value); }
    HRESULT get_PulseSamplingDelay(double* value) override { return getDouble(kIid, kPulseSamplingDelay, value); }
    HRESULT put_PulseSamplingDelay(double value) override { return putDouble(kPulseSamplingDelay, value); }
    HRESULT get_NumberOfPhases(LONG* value) override { return getInt32(kIid, kNumberOfPhases, value); }
    // Takes zero, unlike the decimation setter below; get_DeltaT handles that case itself.
    HRESULT put_NumberOfPhases(LONG value) override { return putInt32(kNumberOfPhases, value); }
    HRESULT get_NumberOfAddedSamplesDecimation(LONG* value) override
    {
        return getInt32(kIid, kNumberOfAddedSamplesDecimation, value);
    }
    // Affects two results in opposite directions: going from 1 to 2 doubles DeltaT and halves the
    // normalization factor. The saturation and expected injection levels do not change.
    HRESULT put_NumberOfAddedSamplesDecimation(LONG value) override
    {
        return putPositive(kNumberOfAddedSamplesDecimation, value);
    }
    // The filter, transition and stitch values down to StitchComputationEnd are not read by any
    // computed property, so changing them leaves DeltaT, the factor and the levels alone.
    HRESULT get_HighBandwidthFilter(double* value) override { return getDouble(kIid, kHighBandwidthFilter, value); }
    HRESULT put_HighBandwidthFilter(double value) override { return putDouble(kHighBandwidthFilter, value); }
    HRESULT get_LowBandwidthFilter(double* value) override { return getDouble(kIid, kLowBandwidthFilter, value); }
    HRESULT put_LowBandwidthFilter(double value) override { return putDouble(kLowBandwidthFilter, value); }
    HRESULT get_FilterTransitionPosition(double* value) override
    {
        return getDouble(kIid, kFilterTransitionPosition, value);
    }
    HRESULT put_FilterTransitionPosition(double value) override { return putDouble(kFilterTransitionPosition, value); }
    HRESULT get_StitchComputationStart(double* value) override
    {
        return getDouble(kIid, kStitchComputationStart, value);
    }
    HRESULT put_StitchComputationStart(double value) override { return putDouble(kStitchComputationStart, value); }
    HRESULT get_StitchComputationEnd(double* value) override { return getDouble(kIid, kStitchComputationEnd, value); }
    HRESULT put_StitchComputationEnd(double value) override { return putDouble(kStitchComputationEnd, value); }
    // Linear source of ExpectedInjection. A stored zero reads back there as minus infinity, not as
    // an error, so clients that format the level must allow for it.
    HRESULT get_ExpectedInjectionLinear(double* value) override
    {
        return getDouble(kIid, kExpectedInjectionLinear, value);
    }
    HRESULT put_ExpectedInjectionLinear(double value) override { return putDouble(kExpectedInjectionLinear, value); }
    HRESULT get_SpeckleNoiseFor10nsPulse(double* value) override
    {
        return getDouble(kIid, kSpeckleNoiseFor10nsPulse, value);
    }
    HRESULT put_SpeckleNoiseFor10nsPulse(double value) override { return putDouble(kSpeckleNoiseFor10nsPulse, value); }
    HRESULT get_RepetitionPeriod(double* value) override { return getDouble(kIid, kRepetitionPeriod, value); }
    HRESULT put_RepetitionPeriod(double value) override { return putDouble(kRepetitionPeriod, value); }
    // The zone bounds are whole numbers, while the range, used portion and stitch bounds are
    // doubles; do not pass one kind where the other is meant.
    HRESULT get_ExcludedOffsetZoneStart(LONG* value) override
    {
        return getInt32(kIid, kExcludedOffsetZoneStart, value);
    }
    HRESULT put_ExcludedOffsetZoneStart(LONG value) override { return putInt32(kExcludedOffsetZoneStart, value); }
    HRESULT get_ExcludedOffsetZoneEnd(LONG* value) override { return getInt32(kIid, kExcludedOffsetZoneEnd, value); }
    HRESULT put_ExcludedOffsetZoneEnd(LONG value) override { return putInt32(kExcludedOffsetZoneEnd, value); }
    HRESULT get_TimeFromLaserToOutputConnector(double* value) override
    {
        return getDouble(kIid, kTimeFromLaserToOutputConnector, value);
    }
    HRESULT put_TimeFromLaserToOutputConnector(double value) override
    {
        return putDouble(kTimeFromLaserToOutputConnector, value);
    }
    HRESULT get_AnalysisDynamicRange(double* value) override { return getDouble(kIid, kAnalysisDynamicRange, value); }
    HRESULT put_AnalysisDynamicRange(double value) override { return putDouble(kAnalysisDynamicRange, value); }
    HRESULT get_TransitionLevelForRecoveryCheck(double* value) override
    {
        return getDouble(kIid, kTransitionLevelForRecoveryCheck, value);
    }
    HRESULT put_TransitionLevelForRecoveryCheck(double value) override
    {
        return putDouble(kTransitionLevelForRecoveryCheck, value);
    }
    // Child objects name the interface on both get and put, unlike the scalar setters. This row
    // has no firstVersion, so it is part of the oldest stream layout too.
    HRESULT get_AdcPatch(IAdcPatch** value) override { return getChild(kIid, kAdcPatch, value); }
    HRESULT put_AdcPatch(IAdcPatch* value) override { return putChild(kIid, kAdcPatch, value); }
    // Names the second interface, where this property was added. The setter takes no interface, as
    // with the other doubles.
    HRESULT get_MaximumPowerBeforeOscillationLinear(double* value) override
    {
        return getDouble(kIid2, kMaximumPowerBeforeOscillationLinear, value);
    }
    HRESULT put_MaximumPowerBeforeOscillationLinear(double value) override
    {
        return putDouble(kMaximumPowerBeforeOscillationLinear, value);
    }
    // A record loaded from a version-1 stream has no list, so callers must be ready for its
    // absence.
    HRESULT get_MinimumRecoveryTimeList(IMinimumRecoveryTimeCollection** value) override
    {
        return getChild(kIid3, kMinimumRecoveryTimeList, value);
    }
    HRESULT put_MinimumRecoveryTimeList(IMinimumRecoveryTimeCollection* value) override
    {
        return putChild(kIid3, kMinimumRecoveryTimeList, value);
    }
    // Uses the third slot of m_arrays and the fourth interface. This is why getArray and putArray
    // take the interface as a parameter instead of assuming the first one.
    HRESULT get_SummedAddedEPForRepRateAnalysisSamples(SAFEARRAY** value) override
    {
        return getArray(kIid4, kSummedAddedEPForRepRateAnalysisSamples, value);
    }
    HRESULT put_SummedAddedEPForRepRateAnalysisSamples(SAFEARRAY* value) override
    {
        return putArray(kIid4, kSummedAddedEPForRepRateAnalysisSamples, value);
    }
    // The VARIANT forms report errors under the dispatch interface for all three arrays, whichever
    // numbered interface introduced the typed property.
    HRESULT get_SummedAddedEPForRepRateAnalysisSamples(VARIANT* value) override
    {
        return getArrayVariant(kSummedAddedEPForRepRateAnalysisSamples, value);
    }
    HRESULT put_SummedAddedEPForRepRateAnalysisSamples(VARIANT value) override
    {
        return putArrayVariant(kSummedAddedEPForRepRateAnalysisSamples, value);
    }
    HRESULT get_SummedAddedEPForRepRateAnalysisSamplesVariant(VARIANT* value) override
    {
        return getScriptArray(kSummedAddedEPForRepRateAnalysisSamples, value);
    }
    HRESULT put_SummedAddedEPForRepRateAnalysisSamplesVariant(VARIANT value) override
    {
        return putScriptArray(kSummedAddedEPForRepRateAnalysisSamples, value);
    }
    // An edit made through the returned object stays inside that object; see the note on its row
    // in kFields before relying on the dirty state to trigger a save.
    HRESULT get_TailingCorrection(ITailingCorrection** value) override
    {
        return getChild(kIid4, kTailingCorrection, value);
    }
    HRESULT put_TailingCorrection(ITailingCorrection* value) override
    {
        return putChild(kIid4, kTailingCorrection, value);
    }

    // None of these seven results is cached, so each follows its source rows at once and there is
    // nothing to refresh after a put. They share the template computed, whose body stands in the
    // .cpp, so a new property of this kind must be defined there too.
    HRESULT get_DeltaT(double* value) override;
    // Gives 0.0 when either count is not positive. The setters refuse such counts, but this guard
    // also covers values that did not come through a setter.
    HRESULT get_NormalizationFactor(double* value) override;
    // Saturation and expected injection leave the averages and the decimation out; the three noise
    // levels include them. Going from 1 to 100 averages lowers a noise level by 5 * log10(100) =
    // 10 and leaves these two where they were.
    HRESULT get_SaturationLevel(double* value) override;
    HRESULT get_ExpectedInjection(double* value) override;
    HRESULT get_UnfilteredRmsNoise(double* value) override;
    HRESULT get_HighBandwidthFilteredRmsNoise(double* value) override;
    HRESULT get_LowBandwidthFilteredRmsNoise(double* value) override;

    // Adds a version-dependent step after the DataObject load, which it must call itself. A rule
    // for another old version belongs after that call as well.
    void loadStream(StreamReader& in, DWORD version);

    // The sample arrays' rows: a count and the values, in a bag their bytes.
    void loadRow(StreamReader& in, size_t field) override;
    // Must mirror loadRow exactly: a DWORD count, then that many four-byte floats. Changing the
    // layout in one of them means changing the other and raising kStreamVersion, or existing
    // streams would be misread.
    void saveRow(StreamWriter& out, size_t field) override;
    // The bag form has no count in front, so its bytes cannot be fed to loadRow, nor a stream row
    // to takeBagValueOfRow.
    Variant bagValueOfRow(size_t field) override;
    void takeBagValueOfRow(size_t field, Variant& value) override;

private:
    // References to the interface IDs, not copies. Each is passed by the accessors of the
    // properties that its interface introduced, so that an error is reported under the right one.
    static constexpr const IID& kIid = IID_IAcquisitionData;
    static constexpr const IID& kIid2 = IID_IAcquisitionData2;
    static constexpr const IID& kIid3 = IID_IAcquisitionData3;
    static constexpr const IID& kIid4 = IID_IAcquisitionData4;

    // Only the averages and the decimation use this; both are divisors.
    HRESULT putPositive(size_t field, LONG value);
    // The array helpers look up their slot with arrayOf and do not test the result, so field must
    // be one of the three sample rows.
    HRESULT getArray(REFIID iid, size_t field, SAFEARRAY** out);
    HRESULT putArray(REFIID iid, size_t field, SAFEARRAY* array);
    // No interface parameter, since the VARIANT helpers serve the dispatch interface alone.
    HRESULT getArrayVariant(size_t field, VARIANT* out);
    HRESULT putArrayVariant(size_t field, const VARIANT& value);
    HRESULT getScriptArray(size_t field, VARIANT* out);
    HRESULT putScriptArray(size_t field, const VARIANT& value);
    // A computed property, read under one hold of the lock.
    template <class Compute>
    HRESULT computed(double* out, Compute&& compute);

    // These three read the rows without opening a method frame. Call them from inside the function
    // passed to computed, as the getters do, so that all rows of one result are read under the
    // same lock.
    double normalizationExponentOverBase();
    double normalizationFactor();
    // Expects a value still in linear form; passing one that is already a level would apply the
    // logarithm twice.
    double levelOf(double linear);

    // The array held for one of the three array rows, null for any other row.
    FloatArray* arrayOf(size_t field);

    // Slots 0, 1 and 2 are the offset samples, the summed samples and the added samples for
    // repetition rate analysis, an order fixed in arrayOf alone. The length must equal the number
    // of External rows in kFields.
    FloatArray m_arrays[3];
};

} // namespace trace_store
