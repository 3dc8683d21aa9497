// A measurement through the module interfaces over the simulated module: its events, its result
// trace, and the signal-processing class rebuilding that trace.

#include "ModuleClassTestSupport.h"

#include "modules/ModuleOrcaD/CSignalProcessing.h"
#include "modules/ModuleOrcaD/ResultTrace.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/server/ComApi.h"

#include <cmath>
#include <functional>

namespace module_orcad::class_test {

namespace {

// An absent array and a failed conversion both come back as an empty vector, so a caller that
// needs samples has to check for emptiness itself.
std::vector<USHORT> rawSamplesOf(ITrace* trace)
{
    auto raw = comQuery<IRawSamples>(trace);
    SafeArrayValue samples;
    EXPECT_EQ(raw->get_RawSamples(samples.put()), S_OK);
    return samples ? samples.toVector<USHORT>().value_or(std::vector<USHORT>()) : std::vector<USHORT>();
}

} // namespace

class MeasuredModuleTest : public ModuleClassTest {
protected:
    // Initialises, measures once in averaging mode and waits for the end.
    void measure()
    {
        bringUp();
        auto config = as<IAcquisitionConfig>();
        // Averaging ends by itself after its averages, so the wait below needs no Stop. A mode
        // such as RealTime would run on until stopped.
        ASSERT_EQ(config->put_Mode(Averaging), S_OK);
        ASSERT_EQ(config->put_NumberOfAverages(256), S_OK);
        ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK) << com_testing::takeThreadError().description;
        ASSERT_EQ(m_events->waitFor(event::AcquisitionCompleted).dispid, event::AcquisitionCompleted)
            << "no AcquisitionCompleted";
    }

    // ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer. A failed get_Trace is therefore recorded by EXPECT, and the result may be null.
    ComPtr<ITrace> resultTrace()
    {
        ComPtr<ITrace> trace;
        EXPECT_EQ(as<IAcquisitionResults2>()->get_Trace(trace.put()), S_OK) << com_testing::takeThreadError().description;
        return trace;
    }
};

TEST_F(MeasuredModuleTest, AMeasurementStartsReadiesAndCompletesOnceThenTheTraceCarriesItsSamples)
{
    measure();
    const auto ids = m_events->ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), event::AcquisitionStarted), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), event::AcquisitionCompleted), 1);
    // Positions in the event list are compared. An event that never came would count as the list's
    // size, so a missing start also fails here.
    EXPECT_LT(std::find(ids.begin(), ids.end(), event::AcquisitionStarted) - ids.begin(),
        std::find(ids.begin(), ids.end(), event::AcquisitionCompleted) - ids.begin());
    auto trace = resultTrace();
    ASSERT_TRUE(trace);
    SafeArrayValue raw;
    ASSERT_EQ(as<IAcquisitionResults>()->get_RawSamples(raw.put()), S_OK);
    // value() throws when the conversion yields nothing, so a wrong element type ends the test
    // here instead of passing as an empty vector.
    const auto samples = raw.toVector<USHORT>().value();
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(rawSamplesOf(trace.get()), samples);
    SafeArrayValue levels;
    ASSERT_EQ(as<IAcquisitionResults>()->get_Samples(levels.put()), S_OK);
    const auto dB = levels.toVector<double>().value();
    ASSERT_EQ(dB.size(), samples.size());
    // The 16-bit codes count 1024 to the dB: a code of 10240 has to read as 10.0 dB. The middle
    // sample stands for the rest.
    EXPECT_DOUBLE_EQ(dB[samples.size() / 2], samples[samples.size() / 2] / 1024.0);
    ComPtr<IAcquisitionDataCollection> records;
    ASSERT_EQ(comQuery<ISinglePulseTrace>(trace.get())->get_AcquisitionDatas(records.put()), S_OK);
    ASSERT_TRUE(records);
    // Starting from 0 lets the check below catch a failed get_Count too, as its result is not
    // looked at.
    LONG count = 0;
    records->get_Count(&count);
    EXPECT_GE(count, 1);
}

TEST_F(MeasuredModuleTest, SignalProcessingRegeneratesAStoredTraceIntoIdenticalCodes)
{
    measure();
    auto trace = resultTrace();
    ASSERT_TRUE(trace);
    // Copied before the call below, because the same trace object is handed to GenerateDuveTrace
    // and read again afterwards.
    const auto measured = rawSamplesOf(trace.get());
    ComPtr<ISignalProcessing> processing;
    ASSERT_EQ(CoCreateInstance(CLSID_SignalProcessing, nullptr, CLSCTX_INPROC_SERVER, ISignalProcessing::iid,
                  processing.putVoid()),
        S_OK);
    // The second argument of GenerateDuveTrace is the inverse of the module's NumericFilter
    // option: with the option on it is VARIANT_FALSE. The codes can only match if the rebuild
    // filters as the measurement did.
    VARIANT_BOOL filtered = VARIANT_TRUE;
    as<IDuveAcquisitionOptions>()->get_NumericFilter(&filtered);
    ASSERT_EQ(processing->GenerateDuveTrace(comQuery<ISinglePulseTrace>(trace.get()).get(),
                  filtered ? VARIANT_FALSE : VARIANT_TRUE),
        S_OK)
        << com_testing::takeThreadError().description;
    EXPECT_EQ(rawSamplesOf(trace.get()), measured);
}

TEST_F(MeasuredModuleTest, SignalProcessingRefusesMalformedStoredRecords)
{
    measure();
    // Through the class: a stored range that reaches past its samples is refused, not read.
    ComPtr<ISignalProcessing> processing;
    ASSERT_EQ(CoCreateInstance(CLSID_SignalProcessing, nullptr, CLSCTX_INPROC_SERVER, ISignalProcessing::iid,
                  processing.putVoid()),
        S_OK);
    // This one trace is kept for the whole check, so that the record changed below belongs to the
    // trace that is then processed.
    auto trace = comQuery<ISinglePulseTrace>(resultTrace().get());
    ComPtr<IAcquisitionDataCollection> records;
    ASSERT_EQ(trace->get_AcquisitionDatas(records.put()), S_OK);
    ComPtr<IAcquisitionData> first;
    ASSERT_EQ(records->get_Item(0, first.put()), S_OK);
    double end = 0.0;
    first->get_RangeEnd(&end);
    // Only the end moves, while the samples stay as measured. An end of 2e-4 becomes 8e-4, far
    // more range than the samples cover.
    ASSERT_EQ(first->put_RangeEnd(end * 4.0), S_OK);
    EXPECT_EQ(processing->GenerateDuveTrace(trace.get(), VARIANT_FALSE), E_INVALIDARG);

    // The records as read from a stored trace, each spoilt one way (the data objects refuse some
    // of these values themselves; a stored file need not).
    struct Case {
        const char* fault;
        std::function<void(CAcquisitionData&)> spoil;
    };
    // Each entry spoils one aspect of an otherwise measured record, so a refusal can be put down
    // to that change. In the longer range case a start of 0 and an end of 2e-4 give an end of
    // 8e-4, four times the span over the same samples.
    const std::vector<Case> cases = {
        {"no phases", [](CAcquisitionData& r) { r.NumberOfPhases = 0; }},
        {"negative phases", [](CAcquisitionData& r) { r.NumberOfPhases = -4; }},
        {"no averages", [](CAcquisitionData& r) { r.NumberOfAverages = 0; }},
        {"no added samples", [](CAcquisitionData& r) { r.NumberOfAddedSamplesDecimation = 0; }},
        {"range longer than its samples", [](CAcquisitionData& r) { r.RangeEnd = r.RangeStart + 4 * (r.RangeEnd - r.RangeStart); }},
        {"empty range", [](CAcquisitionData& r) { r.RangeEnd = r.RangeStart; }},
        {"range that is not a number", [](CAcquisitionData& r) { r.RangeEnd = std::nan(""); }},
        {"sum bits past a 32-bit sum", [](CAcquisitionData& r) { r.BaseSumBits = 40; }},
        {"zero clock period", [](CAcquisitionData& r) { r.BaseClockPeriod = 0.0; }},
        {"gain mode outside the three", [](CAcquisitionData& r) { r.GainMode = 7; }},
        {"no samples", [](CAcquisitionData& r) { r.SummedSamples.clear(); }},
        {"no offset samples", [](CAcquisitionData& r) { r.SummedOffsetSamples.clear(); }},
        {"excluded zone past the offsets", [](CAcquisitionData& r) { r.ExcludedOffsetZoneEnd = 1 << 30; }},
        {"excluded zone backwards", [](CAcquisitionData& r) {
             // Both ends are set, so the zone runs backwards whatever the measured record held.
             r.ExcludedOffsetZoneStart = 2;
             r.ExcludedOffsetZoneEnd = 1;
         }},
    };
    for (const auto& c : cases) {
        // Read anew for each case, so that the damage of one case does not carry over into the
        // next.
        CTraceData stored;
        ReadTraceObject(comQuery<ISinglePulseTrace>(resultTrace().get()).get(), stored);
        ASSERT_GE(stored.AcquisitionDataCount(), 1u);
        // The record has to pass before it is spoilt, or the refusal below would prove nothing
        // about the change.
        ASSERT_NO_THROW(ValidateStoredTrace(stored)) << c.fault;
        c.spoil(stored.AcquisitionData(0));
        try {
            ValidateStoredTrace(stored);
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.fault << " accepted";
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), E_INVALIDARG) << c.fault;
        }
    }
}

TEST_F(ModuleClassTest, SignalProcessingRefusesMissingTracesAndEmptySampleArrays)
{
    ComPtr<_ISignalProcessing> processing;
    ASSERT_EQ(CoCreateInstance(CLSID_SignalProcessing, nullptr, CLSCTX_INPROC_SERVER, _ISignalProcessing::iid,
                  processing.putVoid()),
        S_OK);
    // The pointer passed through this interface is a plain IDispatch, so a null one has to be
    // refused before it can be asked for a trace interface.
    EXPECT_EQ(processing->GenerateDuveTrace(static_cast<IDispatch*>(nullptr), VARIANT_FALSE), E_INVALIDARG);
    // A valid array of the right element type with no elements, so the length is the only thing
    // wrong with it.
    SafeArrayValue empty = SafeArrayValue::createVector(VT_R4, 0);
    VARIANT samples{};
    samples.vt = VT_ARRAY | VT_R4;
    // The variant only borrows the array. SafeArrayValue keeps ownership, so the variant must not
    // be cleared and the array has to outlive the call.
    samples.parray = empty.get();
    SafeArrayValue filtered;
    EXPECT_EQ(processing->LowPassFilter(samples, 1e6, 1e8, filtered.put()), E_INVALIDARG);
    VARIANT text{};
    // A scalar integer instead of an array: this covers the wrong type, where the call before
    // covered the wrong length.
    text.vt = VT_I4;
    EXPECT_EQ(processing->LowPassFilter(text, 1e6, 1e8, filtered.put()), E_INVALIDARG);
    const std::vector<float> ones(512, 1.0f);
    SafeArrayValue values = SafeArrayValue::fromSpan(std::span<const float>(ones));
    // The variant type set earlier still fits, so only the array pointer changes.
    samples.parray = values.get();
    ASSERT_EQ(processing->LowPassFilter(samples, 1e6, 1e8, filtered.put()), S_OK);
    const auto out = filtered.toVector<float>().value();
    ASSERT_EQ(out.size(), ones.size());
    // A low-pass filter leaves a constant level as it is once it has settled. Sample 400 of 512
    // lies well past the start, so it is checked in place of the first samples, where the filter
    // may still be settling.
    EXPECT_NEAR(out[400], 1.0f, 1e-3);
}

} // namespace module_orcad::class_test
