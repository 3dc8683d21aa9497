// The legacy engine's parameter record: the range of every setter, and how a trace record fills it.

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace DuveLegacyAnalysis::testing {
namespace {

// Checks the limits of the parameter record's setters and how FillAnalysisParameters turns a trace
// record into those parameters. Table rows drive the first part: set makes one call whose result
// must equal accepted, then field reads the record back to compare with stored, so a refusal must
// also leave the field alone. The fill tests start from TwoGainRecord, unchanged or with values
// spoilt, and end with a record that has no acquisition.
struct SetterCase {
    std::function<bool(AnalysisParameters&)> set;
    std::function<double(const AnalysisParameters&)> field;
    bool accepted;
    double stored; // the field afterwards
    const char* why;
};

// Widening a float to double is exact, so the table must give the float that was stored:
// double(5e-8f) matches where the plain double 5e-8 would not.
auto StoredRange = [](const AnalysisParameters& p) { return double(p.Range); };
auto StoredWavelength = [](const AnalysisParameters& p) { return double(p.Wavelength); };
auto StoredInjection = [](const AnalysisParameters& p) { return double(p.ExpectedInjection); };
auto StoredSaturation = [](const AnalysisParameters& p) { return double(p.NormalGainSaturationLevel); };
auto StoredPeriod = [](const AnalysisParameters& p) { return double(p.SamplingPeriod); };
auto StoredFiberType = [](const AnalysisParameters& p) { return double(p.FiberType); };
auto StoredPulse = [](const AnalysisParameters& p) { return double(p.PulseWidth); };

// The limits are not of one kind: wavelength takes 850 and 1625 themselves, expected injection
// refuses 10 and 50. A refused row expects what InitAnalysisParameters left, 0 except for the
// sampling period's 50 ns. The last row matters because a value that is not a number fails every
// ordering test, so a check that looks only for too small or too large would let it in.
const SetterCase kSetters[] = {
    {[](auto& p) { return p.SetRange(99.9f); }, StoredRange, false, 0.0, "99.9 m is too short a range"},
    {[](auto& p) { return p.SetRange(100.0f); }, StoredRange, true, 100.0, "100 m is the shortest range"},
    {[](auto& p) { return p.SetRange(260000.0f); }, StoredRange, true, 260000.0, "260 km is the longest"},
    {[](auto& p) { return p.SetWavelength(849.0f); }, StoredWavelength, false, 0.0, "849 nm is outside"},
    {[](auto& p) { return p.SetWavelength(850.0f); }, StoredWavelength, true, 850.0, "850 nm is inside"},
    {[](auto& p) { return p.SetWavelength(1625.0f); }, StoredWavelength, true, 1625.0, "1625 nm is inside"},
    {[](auto& p) { return p.SetWavelength(1626.0f); }, StoredWavelength, false, 0.0, "1626 nm is outside"},
    {[](auto& p) { return p.SetExpectedInjection(10.0f); }, StoredInjection, false, 0.0, "exactly 10 dB is refused"},
    {[](auto& p) { return p.SetExpectedInjection(50.0f); }, StoredInjection, false, 0.0, "exactly 50 dB is refused"},
    {[](auto& p) { return p.SetExpectedInjection(35.0f); }, StoredInjection, true, 35.0, "35 dB is taken"},
    {[](auto& p) { return p.SetNormalGainSaturationLevel(0.0f); }, StoredSaturation, true, 0.0, "0 dB saturates"},
    {[](auto& p) { return p.SetNormalGainSaturationLevel(60.0f); }, StoredSaturation, false, 0.0, "60 dB is refused"},
    {[](auto& p) { return p.SetNormalGainSaturationLevel(-1.0f); }, StoredSaturation, false, 0.0, "negative is refused"},
    {[](auto& p) { return p.SetSamplingPeriod(7.8125e-10f); }, StoredPeriod, true, double(7.8125e-10f), "the shortest"},
    {[](auto& p) { return p.SetSamplingPeriod(2.0001e-7f); }, StoredPeriod, true, double(2.0001e-7f),
        "the longest, compared in single precision"},
    {[](auto& p) { return p.SetSamplingPeriod(2.1e-7f); }, StoredPeriod, false, double(5e-8f), "2.1e-7 s keeps 50 ns"},
    {[](auto& p) { return p.SetFiberType(5); }, StoredFiberType, false, 0.0, "fibre type 5 does not exist"},
    {[](auto& p) { return p.SetPulseWidth(std::numeric_limits<float>::quiet_NaN()); }, StoredPulse, false, 0.0,
        "a pulse that is not a number"},
};

TEST(LegacyParameters, EverySetterStoresOnlyValuesInItsRange)
{
    for (const auto& c : kSetters) {
        AnalysisParameters p;
        p.InitAnalysisParameters();
        EXPECT_EQ(c.set(p), c.accepted) << c.why;
        EXPECT_EQ(c.field(p), c.stored) << c.why;
    }
}

TEST(LegacyParameters, SixteenBitCountsAlwaysPass)
{
    AnalysisParameters p;
    EXPECT_TRUE(p.SetNumberOfSamples(65535));
    EXPECT_TRUE(p.SetHighGainStartIndex(65535));
    EXPECT_TRUE(p.SetModelNumber(0));
}

// A trace record of two gain modes: normal from the start, high from 2 us on.
DuveSignalProcessing::CTraceRecord TwoGainRecord()
{
    DuveSignalProcessing::CTraceRecord record;
    // 65536 + 142 is 65678, too wide for 16 bits; its low 16 bits are the 142 expected after the
    // fill.
    record.m_ModelNumber = 65536 + 142;
    record.m_ExpectedInjection = 35.0;
    record.m_FrontEndConnectorLoss = 0.25;
    record.m_SamplingPeriod = 25e-9;
    record.GetSamples(4000);
    // The order counts: mode 1 becomes Acquisition(0) and mode 2 Acquisition(1), and a later test
    // changes them by index.
    for (int gain : {1, 2}) {
        DuveSignalProcessing::CAcquisitionRecord& a = record.AddAcquisition();
        a.m_GainMode = gain;
        a.NominalPulseWidth = 1e-6;
        a.NominalWavelength = 1310e-9;
        // The extra 1 ns is a fraction of a 25 ns sample and has to vanish. Kept, it would add
        // about 0.1 m to the expected 10218.13 m, far more than the float comparison tolerates.
        a.RangeEnd = 4000 * 25e-9 + 1e-9;
        a.BaseClockPeriod = 5e-8;
        a.NumberOfPhases = 2;
        a.NumberOfAverages = 4;
        a.BaseSumBits = 10;
        a.NormalizationExponent = 10;
        a.HighBandwidthFilteredRawDataRmsNoise = 400.0;
        a.FresnelCorrection = gain == 1 ? -4.5 : -1.4;
        a.SaturationLevelLinear = 1e10;
        a.UsedPortionStart = gain == 1 ? 0.0 : 2e-6;
    }
    return record;
}

TEST(LegacyParameters, AreFilledFromTheTraceRecordAsTheBridgesDescribeIt)
{
    AnalysisParameters p;
    p.InitAnalysisParameters();
    EXPECT_TRUE(FillAnalysisParameters(p, TwoGainRecord()));
    EXPECT_EQ(p.ModelNumber, 142) << "the low 16 bits";
    EXPECT_EQ(p.ExpectedInjection, 35.0f);
    EXPECT_EQ(p.FrontEndConnectorLoss, 0.25f);
    EXPECT_EQ(p.NumberOfSamples, 4000);
    EXPECT_EQ(p.FiberType, 1);
    EXPECT_EQ(p.PulseWidth, 1000.0f);
    EXPECT_EQ(p.Wavelength, 1310.0f);
    EXPECT_FLOAT_EQ(p.Range, float(4000 * 25e-9 * 102181322.42672119)) << "whole samples of the first acquisition";
    // 400 / 4 is 100, whose logarithm is 2, so the noise comes to 5 * 2 = 10 dB.
    EXPECT_FLOAT_EQ(p.NormalGainNoise, float(5.0 * std::log10(400.0 / 4.0))) << "gain factor 1/4 times the noise";
    EXPECT_FLOAT_EQ(p.HighGainFresnelCorrection, -1.4f);
    // 5 * log10(1e10) is 50 dB, under the 60 dB that the setter refuses.
    EXPECT_FLOAT_EQ(p.NormalGainSaturationLevel, 50.0f);
    EXPECT_EQ(p.NormalGainStartIndex, 0);
    EXPECT_EQ(p.HighGainStartIndex, 80) << "2 us at 25 ns a sample";
    EXPECT_EQ(p.LowGainNoise, 0.0f) << "no low-gain acquisition";
}

TEST(LegacyParameters, KeepValuesWithoutALogarithmUnset)
{
    auto record = TwoGainRecord();
    // The logarithm of 0 is minus infinity and that of -1 is not a number, so both fields have to
    // stay at 0. The negative start is raised to 0 instead: -1 us is sample -40, which 16 bits
    // would wrap to 65496.
    record.Acquisition(0).HighBandwidthFilteredRawDataRmsNoise = 0.0;
    record.Acquisition(0).SaturationLevelLinear = -1.0;
    record.Acquisition(1).UsedPortionStart = -1e-6;
    AnalysisParameters p;
    FillAnalysisParameters(p, record);
    EXPECT_EQ(p.NormalGainNoise, 0.0f);
    EXPECT_EQ(p.NormalGainSaturationLevel, 0.0f);
    EXPECT_EQ(p.HighGainStartIndex, 0) << "a start before the trace is its first sample";
}

TEST(LegacyParameters, WithoutAcquisitionKeepTheirPulseUnset)
{
    // With a sampling period but no acquisition there is nothing to take a pulse width from, and
    // the false result has to say so.
    DuveSignalProcessing::CTraceRecord record;
    record.m_SamplingPeriod = 25e-9;
    AnalysisParameters p;
    EXPECT_FALSE(FillAnalysisParameters(p, record));
    EXPECT_EQ(p.PulseWidth, 0.0f);
}

} // namespace
} // namespace DuveLegacyAnalysis::testing
