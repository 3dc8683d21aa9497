// Analyse refuses what it cannot analyse with the error's code and a text, and leaves the trace
// as it was: its event table and its injection level.

#include "LegacySolverTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace legacy_solver_test {
namespace {

// Spoils one property of a good trace per case, runs Analyse on it and checks the returned code,
// the error text and that the trace's table and launch level are untouched. A case can act at two
// moments: on the recipe, before the trace is filled from it, or on the finished trace double, for
// faults a recipe cannot express. Either hook may be null and is then skipped. Two single tests
// cover an analysis without a trace and a trace without raw samples, which is no error.
struct ErrorCase {
    const char* name;
    std::function<void(TraceRecipe&)> changeRecipe;  // before the trace is filled
    std::function<void(TraceDouble&)> changeTrace;   // after
    HRESULT expected;
    const char* description; // a part of the error text; empty: not checked
};

// Found by GoogleTest through the argument's namespace, so a failing case is reported by its name
// instead of a dump of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

// The values are ordinary positive ones, so only the element type sets this array apart from a
// usable one. detach gives the array up to the caller, which must see to its release.
SAFEARRAY* SignedSamples()
{
    const std::vector<std::int16_t> samples(100, 1000);
    return SafeArrayValue::fromSpan<std::int16_t>(samples).detach();
}

// Ten real samples for the case whose count says zero: the array must not be empty, since a trace
// without raw samples is answered with S_OK and not with an error.
SAFEARRAY* TenSamples()
{
    const std::vector<std::uint16_t> samples(10, 20000);
    return SafeArrayValue::fromSpan<std::uint16_t>(samples).detach();
}

void WithoutAcquisitions(TraceDouble& trace)
{
    trace.put_AcquisitionDatas(nullptr);
}

// The trace does have a module here, only of another class; Analyse is expected to answer as it
// does when there is none, with E_POINTER.
void WithNewerFamilyModule(TraceDouble& trace)
{
    trace.put_ModuleInformation(create<IModuleInformation>(CLSID_ModuleOrcaDInformation).get());
}

class AnalyseRefuses : public ::testing::TestWithParam<ErrorCase> { };

TEST_P(AnalyseRefuses, WithItsCodeAndLeavesTheTraceAsItWas)
{
    auto trace = TraceDouble::make();
    TraceRecipe recipe = fibreRecipe();
    if (GetParam().changeRecipe)
        GetParam().changeRecipe(recipe);
    fillTrace(trace.get(), recipe);
    // The old table goes in before changeTrace runs: EventTableRefused makes the trace's table
    // setter fail, and this preparation would fail with it.
    auto oldTable = create<IEventCollection>(CLSID_EventCollection);
    ASSERT_EQ(trace->put_EventTable(oldTable.get()), S_OK);
    if (GetParam().changeTrace)
        GetParam().changeTrace(*trace);
    double levelBefore = 0.0;
    trace->get_InjectionLevel(&levelBefore);

    EXPECT_EQ(analyse(trace.get()), GetParam().expected);
    const ErrorRecord error = takeError();
    EXPECT_NE(error.description.find(GetParam().description), std::string::npos) << error.description;

    ComPtr<IEventCollection> table;
    ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
    // Compares the objects, not their contents: even an equal or empty new table in place of the
    // old one would fail here.
    EXPECT_EQ(table.get(), oldTable.get());
    double levelAfter = 0.0;
    trace->get_InjectionLevel(&levelAfter);
    EXPECT_EQ(levelAfter, levelBefore);
}

// Missing objects give E_POINTER and unusable values E_INVALIDARG, while a failure of the trace's
// own calls comes back with its own code, such as E_ACCESSDENIED. Limits are tried just outside:
// 32001 samples where 32000 is the most. The period of 1e-60 is positive and finite, so a plain
// test for zero on the double would let it through. The names become test names and must stay
// unique, of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyseRefuses,
    ::testing::Values(
        ErrorCase{"NotASinglePulseTrace", nullptr, [](TraceDouble& t) { t.answersSinglePulse = false; }, E_POINTER,
            ""},
        ErrorCase{"WithoutAcquisitionRecords", nullptr, WithoutAcquisitions, E_POINTER, ""},
        ErrorCase{"WithoutModuleInformation", [](TraceRecipe& r) { r.withModule = false; }, nullptr, E_POINTER, ""},
        ErrorCase{"ModuleOfTheNewerFamily", nullptr, WithNewerFamilyModule, E_POINTER, ""},
        ErrorCase{"WithoutFibreCharacteristics", [](TraceRecipe& r) { r.withFibre = false; }, nullptr, E_POINTER, ""},
        ErrorCase{"SignedRawSamples", nullptr, [](TraceDouble& t) { t.rawSamples = SignedSamples; }, E_INVALIDARG,
            ""},
        ErrorCase{"NoSamplesCounted", nullptr,
            [](TraceDouble& t) {
                t.rawSamples = TenSamples;
                // The count contradicts the array on purpose, and the expected text quotes the
                // count.
                t.numberOfSamples = 0;
            },
            E_INVALIDARG, "holds 0 samples"},
        ErrorCase{"MoreSamplesThanTheEngineHolds", [](TraceRecipe& r) { r.samples.resize(32001, 8000); }, nullptr,
            E_INVALIDARG, "holds 32001 samples; the analysis of this module takes 1 to 32000 samples"},
        ErrorCase{"ZeroPulse", [](TraceRecipe& r) { r.pulse = 0.0; }, nullptr, E_INVALIDARG, "pulse width"},
        ErrorCase{"InfinitePulse", [](TraceRecipe& r) { r.pulse = std::numeric_limits<double>::infinity(); }, nullptr,
            E_INVALIDARG, "pulse width"},
        ErrorCase{"NotANumberPeriod", [](TraceRecipe& r) { r.samplingPeriod = std::nan(""); }, nullptr, E_INVALIDARG,
            "sampling period"},
        ErrorCase{"PeriodBelowTheRecordsResolution", [](TraceRecipe& r) { r.samplingPeriod = 1e-60; }, nullptr,
            E_INVALIDARG, "sampling period"},
        ErrorCase{"ZeroRange", [](TraceRecipe& r) { r.range = 0.0; }, nullptr, E_INVALIDARG, "range"},
        ErrorCase{"SamplingPeriodUnreadable", nullptr, [](TraceDouble& t) { t.failsSamplingPeriod = true; }, E_FAIL,
            "No sampling period."},
        // The launch level and the event table are written together or not at all.
        ErrorCase{"EventTableRefused", nullptr, [](TraceDouble& t) { t.eventTableResult = E_ACCESSDENIED; },
            E_ACCESSDENIED, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is put into the analysis before the call. The error must name the analysis as its source
// and its interface, so that a client can tell whose pointer was missing.
TEST(Analyse, WithoutATraceIsAPointerErrorOfTheAnalysis)
{
    auto analysis = createAnalysis();
    EXPECT_EQ(analysis->Analyse(), E_POINTER);
    const ErrorRecord error = takeError();
    EXPECT_EQ(error.source, "Rera.LegacySolver.EventAnalysis.1");
    EXPECT_EQ(error.iid, IID_IEventAnalysis);
    EXPECT_FALSE(error.description.empty());
}

// Having nothing to analyse counts as success, but the old table and the recipe's launch level
// must survive it: no empty table is written.
TEST(Analyse, OfATraceWithoutRawSamplesChangesNothing)
{
    TraceRecipe recipe = fibreRecipe();
    recipe.samples.clear();
    auto trace = makeTrace(recipe);
    auto oldTable = create<IEventCollection>(CLSID_EventCollection);
    ASSERT_EQ(trace->put_EventTable(oldTable.get()), S_OK);
    EXPECT_EQ(analyse(trace.get()), S_OK);
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    EXPECT_EQ(table.get(), oldTable.get());
    double level = 0.0;
    trace->get_InjectionLevel(&level);
    EXPECT_EQ(level, recipe.injectionLevel);
}

} // namespace
} // namespace legacy_solver_test
