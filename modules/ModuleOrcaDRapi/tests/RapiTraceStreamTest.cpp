#include "modules/ModuleOrcaDRapi/RapiTraceStream.h"
#include "platform/com/ComError.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace module_orcad;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A trace record as an acquisition leaves it: two gain acquisitions, one with every optional part.
void fillRecord(CTraceData& record)
{
    record.Samples = {10240, 2048, 0};
    record.ExpectedInjection = 12.5;
    record.RmsNoise = 0.25;
    record.Duration = 30;
    record.SamplingPeriod = 2e-9;
    record.ModuleTemperature = 41.5;
    auto& low = record.AddAcquisitionData();
    low.GainMode = 0;
    low.SummedSamples = {1.0f, 2.0f};
    low.NominalWavelength = 1.55e-6;
    low.AdcPatch.make().SetAdcModel("AD9235");
    AddMinimumRecoveryTime(low) = {3.0, 4.0};
    AddMinimumRecoveryTime(low) = {5.0, 6.0};
    low.TailingCorrection.make() = {0.1, 0.2, 0.3};
    auto& high = record.AddAcquisitionData();
    high.GainMode = 2;
    high.NumberOfAverages = 4096;
}

Bytes streamOf(const CTraceData& record, bool withSummedSamples = true)
{
    return rapi::WriteTraceStream(record, withSummedSamples);
}

// Reads the bytes; the HRESULT raised, or S_OK.
HRESULT readInto(const Bytes& bytes, CTraceData& record)
{
    CByteStream stream(rapi::kTraceStreamCapacity);
    if (!bytes.empty())
        stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()));
    stream.SetPosition(0);
    try {
        rapi::ReadTraceStream(stream, record);
    } catch (const ComError& error) {
        return error.code();
    }
    return S_OK;
}

void putI32(Bytes& bytes, size_t offset, std::int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Offsets inside a stream written by WriteTraceStream.
constexpr size_t kSampleCountOffset = 3;
size_t acquisitionCountOffset(const CTraceData& record)
{
    return 7 + record.Samples.size() * 2 + 8 * 5 + 4 + 8 * 6;
}

TEST(TraceStream, ReadsBackWhatTheAgentWrote)
{
    CTraceData record;
    fillRecord(record);
    CTraceData read;
    ASSERT_EQ(readInto(streamOf(record), read), S_OK);
    EXPECT_EQ(read.Samples, record.Samples);
    EXPECT_EQ(read.ExpectedInjection, 12.5);
    EXPECT_EQ(read.Duration, 30);
    EXPECT_EQ(read.ModuleTemperature, 41.5);
    ASSERT_EQ(read.AcquisitionDataCount(), 2u);
    EXPECT_EQ(read.AcquisitionData(0), record.AcquisitionData(0));
    EXPECT_EQ(read.AcquisitionData(1), record.AcquisitionData(1));
}

TEST(TraceStream, WithoutSummedSamplesTheArraysTravelEmpty)
{
    CTraceData record;
    fillRecord(record);
    CTraceData read;
    ASSERT_EQ(readInto(streamOf(record, false), read), S_OK);
    EXPECT_TRUE(read.AcquisitionData(0).SummedSamples.empty());
    EXPECT_EQ(read.AcquisitionData(0).NominalWavelength, 1.55e-6);
}

TEST(TraceStream, AbsentAcquisitionsAreSkippedInStreamOrder)
{
    CTraceData record;
    fillRecord(record);
    auto bytes = streamOf(record);
    // A third item, absent, before the module temperature: 1 present, 1 present, 0 absent.
    const auto count = acquisitionCountOffset(record);
    putI32(bytes, count, 3);
    bytes.insert(bytes.end() - 8, std::uint8_t {0});
    CTraceData read;
    ASSERT_EQ(readInto(bytes, read), S_OK);
    ASSERT_EQ(read.AcquisitionDataCount(), 2u);
    EXPECT_EQ(read.AcquisitionData(1).GainMode, 2);
    EXPECT_EQ(read.ModuleTemperature, 41.5);
}

TEST(TraceStream, VersionOneHasNoModuleTemperatureAndNoSamplesNeeded)
{
    CTraceData record;
    record.ExpectedInjection = 7.0;
    auto bytes = streamOf(record);
    bytes[0] = 1;
    bytes.resize(bytes.size() - 8);
    bytes.push_back(0xEE); // extra bytes after the record change nothing
    CTraceData read;
    ASSERT_EQ(readInto(bytes, read), S_OK);
    EXPECT_TRUE(read.Samples.empty());
    EXPECT_EQ(read.ExpectedInjection, 7.0);
    EXPECT_EQ(read.ModuleTemperature, 0.0);
}

TEST(TraceStream, AnAdcModelOfMaximumLengthKeepsTheTextTheRecordHolds)
{
    CTraceData record;
    fillRecord(record);
    auto& patch = *record.AcquisitionData(0).AdcPatch.get();
    patch.AdcModel.fill('M');
    CTraceData read;
    ASSERT_EQ(readInto(streamOf(record), read), S_OK);
    const auto& model = read.AcquisitionData(0).AdcPatch.get()->AdcModel;
    EXPECT_EQ(std::string(model.data()), std::string(CAdcPatch::kModelLength, 'M'));
}

struct DamagedCase {
    std::string name;
    // Changes a good stream of fillRecord's record.
    void (*damage)(Bytes& bytes, const CTraceData& record);
    HRESULT expected;
};

class DamagedStream : public testing::TestWithParam<DamagedCase> { };

TEST_P(DamagedStream, IsRefusedBeforeAnythingIsAllocated)
{
    CTraceData record;
    fillRecord(record);
    auto bytes = streamOf(record);
    GetParam().damage(bytes, record);
    CTraceData read;
    EXPECT_EQ(readInto(bytes, read), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedStream,
    testing::Values(
        DamagedCase {"CutInsideTheSamples", [](Bytes& b, const CTraceData&) { b.resize(kSampleCountOffset + 4 + 3); },
            STG_E_READFAULT},
        DamagedCase {"Empty", [](Bytes& b, const CTraceData&) { b.clear(); }, STG_E_READFAULT},
        DamagedCase {"UnknownTraceVersion", [](Bytes& b, const CTraceData&) { b[0] = 3; }, rapi::kUnknownStreamVersion},
        DamagedCase {"NegativeSampleCount", [](Bytes& b, const CTraceData&) { putI32(b, kSampleCountOffset, -1); },
            STG_E_READFAULT},
        DamagedCase {"HugeSampleCount",
            [](Bytes& b, const CTraceData&) { putI32(b, kSampleCountOffset, 0x7FFFFFFF); }, STG_E_READFAULT},
        DamagedCase {"NegativeAcquisitionCount",
            [](Bytes& b, const CTraceData& r) { putI32(b, acquisitionCountOffset(r), -3); }, STG_E_READFAULT},
        DamagedCase {"HugeAcquisitionCount",
            [](Bytes& b, const CTraceData& r) { putI32(b, acquisitionCountOffset(r), 1 << 30); }, STG_E_READFAULT},
        DamagedCase {"NegativeSummedSampleCount",
            [](Bytes& b, const CTraceData& r) { putI32(b, acquisitionCountOffset(r) + 4 + 1 + 2, -1); },
            STG_E_READFAULT},
        DamagedCase {"UnknownAcquisitionVersion",
            [](Bytes& b, const CTraceData& r) { b[acquisitionCountOffset(r) + 4 + 1] = 9; },
            rapi::kUnknownStreamVersion}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

} // namespace
