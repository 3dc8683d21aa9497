// The acquisition records, the typed SAFEARRAY vectors and the acquisition window's counts.

#include "EngineTestSupport.h"

#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionParameters.h"
#include "modules/ModuleOrcaD/engine/CSafeVector.h"
#include "modules/ModuleOrcaD/engine/CTraceData.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

namespace module_orcad::engine_test {
namespace {

TEST(AcquisitionRecords, SampleScaleAndLookUps)
{
    CTraceData trace;
    EXPECT_EQ(trace.FindAcquisitionData(1), nullptr);
    CAcquisitionData& first = trace.AddAcquisitionData();
    first.GainMode = 1;
    first.NormalizationExponent = 20;
    first.BaseSumBits = 4;
    first.NumberOfAverages = 1000;
    first.NumberOfAddedSamplesDecimation = 2;
    EXPECT_DOUBLE_EQ(GetSampleScale(first), 32.768);
    CAcquisitionData& second = trace.AddAcquisitionData();
    second.GainMode = 1;
    EXPECT_EQ(trace.FindAcquisitionData(1), &first);
    CAcquisitionData stranger;
    trace.RemoveAcquisitionData(&stranger);
    EXPECT_EQ(trace.AcquisitionDataCount(), 2u);
    trace.RemoveAcquisitionData(&first);
    EXPECT_EQ(trace.FindAcquisitionData(1), &second);
    trace.ScaleFactor = 3.0;
    trace.Clear();
    EXPECT_EQ(trace.ScaleFactor, 1024.0);
    EXPECT_EQ(trace.AcquisitionDataCount(), 0u);
}

TEST(AcquisitionRecords, CopiesWithOrWithoutTheirArrays)
{
    CAcquisitionData source;
    source.GainMode = 2;
    source.SummedSamples = {1.0f, 2.0f};
    source.MinimumRecoveryTimes.push_back({3.0, 4.0});
    source.TailingCorrection.make().SlopeCorrection = 0.5;
    CAcquisitionData target;
    target.SummedSamples = {9.0f};
    target.AdcPatch.make();
    CopyFrom(target, source, false);
    EXPECT_EQ(target.GainMode, 2);
    EXPECT_EQ(target.SummedSamples, std::vector<float>{9.0f});
    EXPECT_FALSE(target.AdcPatch);
    EXPECT_EQ(target.MinimumRecoveryTimes, source.MinimumRecoveryTimes);
    EXPECT_EQ(target.TailingCorrection.get()->SlopeCorrection, 0.5);
    CopyFrom(target, source, true);
    EXPECT_EQ(target.SummedSamples, source.SummedSamples);
    const CAdcPatch& patch = GetAdcPatch(target);
    EXPECT_EQ(&patch, &GetAdcPatch(target));
    EXPECT_EQ(patch.AdcPipelinePatchTriggerLevel, 400);
    std::vector<float> samples{1.0f, 2.0f};
    EXPECT_EQ(AllocSamples(samples, 2), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(AllocSamples(samples, 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST(SafeVector, AcceptsItsOwnTypeAndElementSizeOnly)
{
    SAFEARRAY* shorts = SafeArrayCreateVector(VT_I2, 0, 4);
    CSafeVector<unsigned short> samples;
    EXPECT_THROW(samples.Attach(shorts, false, false), ComError);
    SafeArrayDestroy(shorts);

    SAFEARRAY* words = SafeArrayCreateVector(VT_UI2, 0, 3);
    {
        CSafeVector<unsigned short> borrowed;
        borrowed.Attach(words, false, false);
        borrowed.Data()[1] = 7;
    }
    unsigned short* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(words, reinterpret_cast<void**>(&data)), S_OK);
    EXPECT_EQ(data[1], 7);
    SafeArrayUnaccessData(words);
    SafeArrayDestroy(words);

    CSafeVector<float> floats;
    floats.Assign(nullptr, 0);
    EXPECT_NE(floats.Array(), nullptr);
    EXPECT_EQ(floats.GetCount(), 0u);
    const float values[] = {1.5f, 2.5f};
    floats.Assign(values, 2);
    EXPECT_EQ(floats.GetCount(), 2u);
    EXPECT_EQ(floats.Data()[1], 2.5f);
}

TEST(AcquisitionGeometry, CountsOffsetAndTraceSamples)
{
    CCalibration c;
    c.RxSection.HsAdcSamplingRate = 100e6f;
    c.RxSection.MinimumEPP = 64;
    c.Numeric.MemoryDepth = 17;
    CAcquisitionGeometry geometry(c);
    AcquisitionWindow window;
    geometry.ComputeCounts(10e-9, 1e-4, 0.0, window);
    EXPECT_EQ(window.EPP, 64);
    EXPECT_EQ(window.EP, 10000u);
    geometry.ComputeCounts(2e-6, 1e-4, -1.0, window);
    EXPECT_EQ(window.EPP, 2000);
    EXPECT_EQ(window.dEP, 0);
    geometry.ComputeCounts(10e-9, 1e-4, 1.0, window);
    EXPECT_EQ(window.dEP, 65535);
    c.RxSection.MinimumEPP = 39;
    EXPECT_THROW(geometry.ComputeCounts(10e-9, 1e-4, 0.0, window), ComError);
    c.RxSection.MinimumEPP = 64;
    try {
        geometry.ComputeCounts(10e-9, 2e-3, 0.0, window);
        FAIL();
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), engine_error::kTraceMemoryTooSmall);
    }
}

using AcquisitionParameters = EngineTest;

TEST_F(AcquisitionParameters, FillsARecordFromTheCalibrationAndTheChain)
{
    ASSERT_TRUE(initializeToIdle());
    m_engine->Lock();
    CAcquisitionParameters parameters(m_engine->GetCalibration(), m_engine->Laser(), m_engine->Hardware(),
        m_engine->Hardware().Fpga());
    CAcquisitionData record;
    parameters.FillAcquisitionData(1310e-9, 1e-7, 1, 0.0, record, true, 1.468, 0.0);
    EXPECT_EQ(parameters.GetDefaultGainMode(1310e-9, 1e-7), 2);
    CTraceData trace;
    parameters.PrepareTraceHeader(1310e-9, 0, 1e-7, trace);
    const double range = parameters.GetSingleAcquisitionDynamicRange(2, 1310e-9, 1e-7, false);
    m_engine->Unlock();
    EXPECT_DOUBLE_EQ(record.TypicalApdGain, 5.0 * std::log10(10.0));
    EXPECT_DOUBLE_EQ(record.HighBandwidthFilter, 16e6);
    EXPECT_DOUBLE_EQ(record.TimeToOutputConnector, 5e-9 + 1e-7);
    EXPECT_GT(record.ExpectedInjectionLinear, 0.0);
    EXPECT_LT(record.ExpectedInjectionLinear, record.SaturationLevelLinear);
    EXPECT_EQ(trace.Head, 155);
    EXPECT_GT(range, 0.0);
}

} // namespace
} // namespace module_orcad::engine_test
