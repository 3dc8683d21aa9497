/*
 * Converts a trace record to and from a versioned binary stream. Reading and writing follow the
 * same field order by hand, so a change to one side needs the same change on the other. The trace
 * holds its samples and a list of acquisitions, and each acquisition holds sample arrays, fixed
 * values and optional parts behind a presence byte. Reading accepts version 1 or the current
 * version of the trace and of the acquisitions, whereas writing produces the current one. Counts
 * are checked against the bytes left before anything is sized from them.
 */
#include "modules/ModuleOrcaDRapi/RapiTraceStream.h"

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include <algorithm>
#include <cstring>

namespace module_orcad::rapi {

namespace {

constexpr BYTE kTraceVersion = 2;
constexpr BYTE kAcquisitionVersion = 2;
constexpr BYTE kPartVersion = 1;
constexpr ULONG kAdcModelBytes = 31;

// Reads of the little-endian stream, for the signed and double fields.
LONG readI32(CByteStream& stream)
{
    // The bits are reinterpreted as signed: FF FF FF FF reads as -1, which readCount then refuses.
    return static_cast<LONG>(stream.ReadUInt32());
}

// A count checked against what is left: each item takes at least `itemBytes`, so a larger count
// cannot be genuine and nothing is allocated for it.
size_t readCount(CByteStream& stream, ULONG itemBytes)
{
    const auto count = readI32(stream);
    if (count < 0)
        ThrowError(STG_E_READFAULT);
    // A position at or past the end counts as nothing left, so the subtraction cannot go below
    // zero.
    const auto left = stream.End() > stream.Position() ? stream.End() - stream.Position() : 0u;
    // Multiplied in 64 bits, because the largest count of 2147483647 times 4 bytes would not fit
    // in 32. For example, 1000 samples of 2 bytes with 1500 bytes left need 2000 and are refused.
    if (static_cast<unsigned long long>(count) * itemBytes > left)
        ThrowError(STG_E_READFAULT);
    return static_cast<size_t>(count);
}

// Accepts 1 up to highest and throws otherwise, since the layout of another version is not known
// here. The version is handed back for callers whose later fields depend on it.
void readVersion(CByteStream& stream, BYTE& version, BYTE highest)
{
    version = stream.ReadUInt8();
    if (version < 1 || version > highest)
        ThrowError(kUnknownStreamVersion, static_cast<int>(version));
}

void readFloats(CByteStream& stream, std::vector<float>& values)
{
    const auto count = readCount(stream, sizeof(float));
    AllocSamples(values, count);
    // An empty vector may have no buffer to read into, so a count of zero skips the read.
    if (count > 0)
        stream.Read(values.data(), static_cast<ULONG>(count * sizeof(float)));
}

void readAdcPatch(CByteStream& stream, CAdcPatch& patch)
{
    BYTE version = 0;
    readVersion(stream, version, kPartVersion);
    patch.AdcPipelinePatchDurationToApply = stream.ReadDouble();
    patch.AdcPipelinePatchFilterBandwidth = stream.ReadDouble();
    patch.AdcPipelinePatchTriggerLevel = readI32(stream);
    patch.RelativeGlitchAmplitude = stream.ReadDouble();
    patch.HighSnrMaximumTraceDistortion = stream.ReadDouble();
    std::array<char, kAdcModelBytes> model {};
    // All 31 bytes are consumed, even though one is dropped, to leave the stream at the next
    // field.
    stream.Read(model.data(), kAdcModelBytes);
    // The record keeps a terminated text of 30 characters: a 31st is dropped.
    patch.AdcModel.fill(0);
    std::copy_n(model.begin(), CAdcPatch::kModelLength, patch.AdcModel.begin());
}

void readMinimumRecoveryTime(CByteStream& stream, CMinimumRecoveryTime& entry)
{
    BYTE version = 0;
    readVersion(stream, version, kPartVersion);
    entry.PeakToRbs = stream.ReadDouble();
    entry.MinimumRecoveryTime = stream.ReadDouble();
}

void readTailingCorrection(CByteStream& stream, CAcquisitionTailingCorrection& correction)
{
    BYTE version = 0;
    readVersion(stream, version, kPartVersion);
    correction.SlopeCorrection = stream.ReadDouble();
    correction.OrdinateCorrection = stream.ReadDouble();
    correction.OffsetCorrection = stream.ReadDouble();
}

// The order of the lists is the order in the stream, and writeAcquisitionValues must match it. The
// block has a fixed size: 36 doubles and 6 integers, 288 + 24 = 312 bytes, with the integers in
// pairs between the runs of doubles.
void readAcquisitionValues(CByteStream& stream, CAcquisitionData& data)
{
    for (double* field : {&data.RangeStart, &data.RangeEnd, &data.BaseClockPeriod, &data.NominalPulseWidth,
             &data.CalibratedPulseWidth, &data.PulseRiseTime, &data.PulseFallTime, &data.Bandwidth,
             &data.TypicalApdGain, &data.TypicalAnalogGain, &data.NominalWavelength, &data.ExactWavelength,
             &data.InternalModuleReflection})
        *field = stream.ReadDouble();
    data.NumberOfAverages = readI32(stream);
    data.BaseSumBits = readI32(stream);
    for (double* field : {&data.NormalizationExponent, &data.NormalizationGainAppliedForStitch,
             &data.TimeToOutputConnector, &data.UsedPortionStart, &data.UsedPortionEnd,
             &data.UnfilteredRawDataRmsNoise, &data.HighBandwidthFilteredRawDataRmsNoise,
             &data.LowBandwidthFilteredRawDataRmsNoise, &data.FresnelCorrection, &data.SaturationLevelLinear})
        *field = stream.ReadDouble();
    data.NumberOfPhases = readI32(stream);
    data.NumberOfAddedSamplesDecimation = readI32(stream);
    for (double* field : {&data.PulseSamplingDelay, &data.HighBandwidthFilter, &data.LowBandwidthFilter,
             &data.FilterTransitionPosition, &data.StitchComputationStart, &data.StitchComputationEnd,
             &data.ExpectedInjectionLinear, &data.SpeckleNoiseFor10nsPulse, &data.RepetitionPeriod})
        *field = stream.ReadDouble();
    data.ExcludedOffsetZoneStart = readI32(stream);
    data.ExcludedOffsetZoneEnd = readI32(stream);
    for (double* field : {&data.TimeFromLaserToOutputConnector, &data.AnalysisDynamicRange,
             &data.TransitionLevelForRecoveryCheck, &data.MaximumPowerBeforeOscillationLinear})
        *field = stream.ReadDouble();
}

// Fills one acquisition, whose presence byte the caller has already consumed. An absent optional
// part is a single zero byte.
void readAcquisitionData(CByteStream& stream, CAcquisitionData& data)
{
    BYTE version = 0;
    readVersion(stream, version, kAcquisitionVersion);
    data.GainMode = stream.ReadUInt8();
    readFloats(stream, data.SummedOffsetSamples);
    readFloats(stream, data.SummedSamples);
    readFloats(stream, data.SummedAddedEPForRepRateAnalysisSamples);
    readAcquisitionValues(stream, data);
    // Each minimum recovery time takes at least its presence byte.
    const auto recoveryTimes = readCount(stream, 1);
    data.AdcPatch.reset();
    if (stream.ReadUInt8() != 0)
        readAdcPatch(stream, data.AdcPatch.make());
    data.MinimumRecoveryTimes.clear();
    for (size_t i = 0; i < recoveryTimes; ++i) {
        // An entry marked absent adds nothing, so the list can end up shorter than the count.
        if (stream.ReadUInt8() != 0)
            readMinimumRecoveryTime(stream, AddMinimumRecoveryTime(data));
    }
    // A version 1 block ends here without a presence byte for the correction; reading one would
    // eat the first byte of whatever follows.
    if (version < 2)
        return;
    data.TailingCorrection.reset();
    if (stream.ReadUInt8() != 0)
        readTailingCorrection(stream, data.TailingCorrection.make());
}

// Appends values to a growing buffer in the machine's own byte order, which on Windows is the
// little-endian order the reader expects.
class StreamWriter {
public:
    void u8(BYTE value) { m_bytes.push_back(value); }
    void i16(SHORT value) { raw(&value, sizeof value); }
    void i32(LONG value) { raw(&value, sizeof value); }
    void f64(double value) { raw(&value, sizeof value); }
    void raw(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    // The count goes first, as readFloats expects; an empty vector is written as four zero bytes
    // and nothing more.
    void floats(const std::vector<float>& values)
    {
        i32(static_cast<LONG>(values.size()));
        raw(values.data(), values.size() * sizeof(float));
    }
    // Moves the buffer out, so it is the writer's last call.
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Mirrors readAcquisitionValues field by field. Swapping two doubles here would still read without
// an error, but into the wrong fields.
void writeAcquisitionValues(StreamWriter& out, const CAcquisitionData& data)
{
    for (double field : {data.RangeStart, data.RangeEnd, data.BaseClockPeriod, data.NominalPulseWidth,
             data.CalibratedPulseWidth, data.PulseRiseTime, data.PulseFallTime, data.Bandwidth, data.TypicalApdGain,
             data.TypicalAnalogGain, data.NominalWavelength, data.ExactWavelength, data.InternalModuleReflection})
        out.f64(field);
    out.i32(data.NumberOfAverages);
    out.i32(data.BaseSumBits);
    for (double field : {data.NormalizationExponent, data.NormalizationGainAppliedForStitch,
             data.TimeToOutputConnector, data.UsedPortionStart, data.UsedPortionEnd, data.UnfilteredRawDataRmsNoise,
             data.HighBandwidthFilteredRawDataRmsNoise, data.LowBandwidthFilteredRawDataRmsNoise,
             data.FresnelCorrection, data.SaturationLevelLinear})
        out.f64(field);
    out.i32(data.NumberOfPhases);
    out.i32(data.NumberOfAddedSamplesDecimation);
    for (double field : {data.PulseSamplingDelay, data.HighBandwidthFilter, data.LowBandwidthFilter,
             data.FilterTransitionPosition, data.StitchComputationStart, data.StitchComputationEnd,
             data.ExpectedInjectionLinear, data.SpeckleNoiseFor10nsPulse, data.RepetitionPeriod})
        out.f64(field);
    out.i32(data.ExcludedOffsetZoneStart);
    out.i32(data.ExcludedOffsetZoneEnd);
    for (double field : {data.TimeFromLaserToOutputConnector, data.AnalysisDynamicRange,
             data.TransitionLevelForRecoveryCheck, data.MaximumPowerBeforeOscillationLinear})
        out.f64(field);
}

void writeAcquisitionData(StreamWriter& out, const CAcquisitionData& data, bool withSummedSamples)
{
    // A named empty vector lets both branches below be references of one type, so choosing between
    // them copies no samples.
    static const std::vector<float> kNone;
    out.u8(kAcquisitionVersion);
    out.u8(static_cast<BYTE>(data.GainMode));
    // Without the summed samples the three arrays are still written, as counts of zero. The block
    // keeps its layout and the reader needs no flag.
    out.floats(withSummedSamples ? data.SummedOffsetSamples : kNone);
    out.floats(withSummedSamples ? data.SummedSamples : kNone);
    out.floats(withSummedSamples ? data.SummedAddedEPForRepRateAnalysisSamples : kNone);
    writeAcquisitionValues(out, data);
    // Written ahead of the patch and apart from its entries, because the reader takes the count
    // there.
    out.i32(static_cast<LONG>(data.MinimumRecoveryTimes.size()));
    out.u8(data.AdcPatch ? 1 : 0);
    if (const auto* patch = data.AdcPatch.get()) {
        out.u8(kPartVersion);
        for (double field : {patch->AdcPipelinePatchDurationToApply, patch->AdcPipelinePatchFilterBandwidth})
            out.f64(field);
        out.i32(patch->AdcPipelinePatchTriggerLevel);
        out.f64(patch->RelativeGlitchAmplitude);
        out.f64(patch->HighSnrMaximumTraceDistortion);
        // Writes the 30 characters and the terminator, the 31 bytes that readAdcPatch takes.
        out.raw(patch->AdcModel.data(), kAdcModelBytes);
    }
    for (const auto& entry : data.MinimumRecoveryTimes) {
        // Entries in the list exist by definition, so each is marked present.
        out.u8(1);
        out.u8(kPartVersion);
        out.f64(entry.PeakToRbs);
        out.f64(entry.MinimumRecoveryTime);
    }
    out.u8(data.TailingCorrection ? 1 : 0);
    if (const auto* correction = data.TailingCorrection.get()) {
        out.u8(kPartVersion);
        out.f64(correction->SlopeCorrection);
        out.f64(correction->OrdinateCorrection);
        out.f64(correction->OffsetCorrection);
    }
}

} // namespace

// Fills the record in place as the fields arrive, so a count or version refused partway leaves it
// partly overwritten. Callers should use the record only after a normal return.
void ReadTraceStream(CByteStream& stream, CTraceData& record)
{
    BYTE version = 0;
    readVersion(stream, version, kTraceVersion);
    record.Head = stream.ReadUInt16();
    const auto samples = readCount(stream, sizeof(USHORT));
    auto& values = record.AllocSamples(samples);
    if (samples > 0)
        stream.Read(values.data(), static_cast<ULONG>(samples * sizeof(USHORT)));
    record.ExpectedInjection = stream.ReadDouble();
    stream.ReadDouble(); // a value the desktop does not use
    for (double* field : {&record.CalibratedFrontEndConnectorLoss, &record.RmsNoise, &record.DisplayRange})
        *field = stream.ReadDouble();
    record.Duration = readI32(stream);
    for (double* field : {&record.RangeStart, &record.RangeEnd, &record.SamplingPeriod, &record.SaturationLevel,
             &record.RbsInternalModuleFiber, &record.FiberCInjectionLevelCorrection})
        *field = stream.ReadDouble();
    // Each acquisition takes at least its presence byte.
    const auto acquisitions = readCount(stream, 1);
    // Cleared before the loop, so acquisitions from an earlier use of the record do not mix with
    // the new ones.
    record.ClearAcquisitionData();
    for (size_t i = 0; i < acquisitions; ++i) {
        // A zero presence byte is skipped without adding an acquisition, so the record may hold
        // fewer than the count.
        if (stream.ReadUInt8() != 0)
            readAcquisitionData(stream, record.AddAcquisitionData());
    }
    // Version 1 traces end without a temperature, and 0.0 stands in for it.
    record.ModuleTemperature = version >= 2 ? stream.ReadDouble() : 0.0;
}

// Produces a stream that ReadTraceStream accepts. The flag governs only the summed arrays inside
// the acquisitions; the trace's own samples are written either way.
std::vector<std::uint8_t> WriteTraceStream(const CTraceData& record, bool withSummedSamples)
{
    StreamWriter out;
    out.u8(kTraceVersion);
    out.i16(static_cast<SHORT>(record.Head));
    out.i32(static_cast<LONG>(record.Samples.size()));
    out.raw(record.Samples.data(), record.Samples.size() * sizeof(USHORT));
    out.f64(record.ExpectedInjection);
    // Fills the slot of the double that ReadTraceStream discards; without it every later field
    // would shift by eight bytes.
    out.f64(0.0);
    for (double field : {record.CalibratedFrontEndConnectorLoss, record.RmsNoise, record.DisplayRange})
        out.f64(field);
    out.i32(record.Duration);
    for (double field : {record.RangeStart, record.RangeEnd, record.SamplingPeriod, record.SaturationLevel,
             record.RbsInternalModuleFiber, record.FiberCInjectionLevelCorrection})
        out.f64(field);
    out.i32(static_cast<LONG>(record.AcquisitionDataCount()));
    for (size_t i = 0; i < record.AcquisitionDataCount(); ++i) {
        out.u8(1);
        writeAcquisitionData(out, record.AcquisitionData(i), withSummedSamples);
    }
    // Belongs to version 2, the version written at the start, so it is never left out.
    out.f64(record.ModuleTemperature);
    return out.take();
}

} // namespace module_orcad::rapi
