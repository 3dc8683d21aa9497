/*
 * Fills one acquisition record from the few values a file gives, and fills the fields the file has
 * no value for with fixed constants. The time axis is rebuilt so that clock, phases and decimation
 * together give the file's sampling period, and the noise level is converted from dB to linear.
 * The order matters at the end, where the noise is divided by a factor read back from the same
 * record.
 */
#include "files/TraceTranscoder/StandardRecord.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/SorUnits.h"

#include <cmath>

namespace transcoder {

void FillStandardRecord(IAcquisitionData* record, EGainMode gain, const StandardRecordValues& v)
{
    const double dt = v.samplingPeriod;
    put(record, &IAcquisitionData::put_GainMode, gain);
    // The phases and decimation are whole numbers: the clock is the one that gives back the file's
    // own sampling period from them, else the samples after some point fall outside the record.
    const auto phases = PhasesFromSamplingPeriod(dt);
    const auto decimation = DecimationFromSamplingPeriod(dt);
    // With 10 phases and a decimation of 1, a 5 ns period gives a 50 ns clock. A zero or negative
    // period gives 5e-8.
    put(record, &IAcquisitionData::put_BaseClockPeriod, dt > 0.0 ? dt * phases / decimation : 5e-8);
    put(record, &IAcquisitionData::put_NominalPulseWidth, v.pulse);
    put(record, &IAcquisitionData::put_CalibratedPulseWidth, v.pulse);
    put(record, &IAcquisitionData::put_NominalWavelength, v.nominalWavelength);
    put(record, &IAcquisitionData::put_ExactWavelength, v.exactWavelength);
    put(record, &IAcquisitionData::put_InternalModuleReflection, 0.0);
    put(record, &IAcquisitionData::put_NumberOfAverages, v.averages == 0 ? 1 : v.averages);
    put(record, &IAcquisitionData::put_NumberOfPhases, static_cast<LONG>(phases));
    put(record, &IAcquisitionData::put_NumberOfAddedSamplesDecimation, static_cast<LONG>(decimation));
    put(record, &IAcquisitionData::put_BaseSumBits, 10);
    put(record, &IAcquisitionData::put_NormalizationExponent, 25.0);
    put(record, &IAcquisitionData::put_NormalizationGainAppliedForStitch, 1.0);
    put(record, &IAcquisitionData::put_TimeToOutputConnector, 0.0);
    put(record, &IAcquisitionData::put_FresnelCorrection, 0.0);
    put(record, &IAcquisitionData::put_SaturationLevelLinear, 1.0);
    put(record, &IAcquisitionData::put_ExpectedInjectionLinear, 1.0);
    put(record, &IAcquisitionData::put_Bandwidth, 2e7);
    put(record, &IAcquisitionData::put_PulseRiseTime, 0.0);
    put(record, &IAcquisitionData::put_PulseFallTime, 0.0);
    put(record, &IAcquisitionData::put_HighBandwidthFilter, 2e7);
    put(record, &IAcquisitionData::put_LowBandwidthFilter, 2e7);
    put(record, &IAcquisitionData::put_SpeckleNoiseFor10nsPulse, 0.02);
    put(record, &IAcquisitionData::put_RangeStart, v.offset * dt);
    // The range ends on the last sample, not one past it: offset 100 with 1000 samples ends at
    // 1099 * dt. Without samples it is 0.
    const double rangeEnd = v.sampleCount > 0 ? (v.offset + v.sampleCount - 1) * dt : 0.0;
    put(record, &IAcquisitionData::put_RangeEnd, rangeEnd);
    put(record, &IAcquisitionData::put_UsedPortionStart, 0.0);
    put(record, &IAcquisitionData::put_UsedPortionEnd, gain == NormalGain && v.usedPortion ? rangeEnd : 0.0);
    // Five dB make one decade here, so -10 dB becomes 0.01 before the division by the record's
    // factor.
    const double linear = std::pow(10.0, v.noise * 0.2) / get(record, &IAcquisitionData::get_NormalizationFactor);
    put(record, &IAcquisitionData::put_UnfilteredRawDataRmsNoise, linear);
    put(record, &IAcquisitionData::put_HighBandwidthFilteredRawDataRmsNoise, linear);
    put(record, &IAcquisitionData::put_LowBandwidthFilteredRawDataRmsNoise, linear);
}

} // namespace transcoder
