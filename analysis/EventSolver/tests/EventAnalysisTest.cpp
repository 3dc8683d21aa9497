// The event analysis object: engine choice, validation of the trace's values, traces that lack
// thresholds, acquisition records or fibre characteristics, and the spans it writes.

#include "SolverTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>

namespace event_solver_test {
namespace {

// Builds traces from recipes, runs the analysis on them and judges it by its result code, its
// error text and the event table it leaves in the trace. The trace is the shared state: the
// analysis writes into it, and the tests read the table back from it afterwards. Case tables drive
// the broader tests, either by spoiling one value of a finished trace or by changing the recipe
// before the trace is made. The later tests call the analysis object directly, and the cursor
// calls there need a trace that has been analysed and then set on the object.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The two sizes differ on purpose: events holds the physical events alone, while count also takes
// in the fibre sections between them.
struct Table {
    std::vector<ComPtr<IPhysicalEvent>> events;
    int count = 0; // items, sections included
};

Table readTable(ITrace* trace)
{
    Table table;
    ComPtr<IEventCollection> collection;
    trace->get_EventTable(collection.put());
    // A trace without a table gives an empty Table with count 0, so callers can test for "nothing
    // written" without handling null.
    if (!collection)
        return table;
    LONG count = 0;
    collection->get_Count(&count);
    table.count = count;
    table.events = physicalEvents(collection.get());
    return table;
}

LONG statusOf(IPhysicalEvent* event)
{
    // Starts at 0, so a status that could not be read shows no flags at all.
    LONG status = 0;
    event->get_Status(&status);
    return status;
}

// Use it only on a trace that has an acquisition record, since the list is used without a null
// check.
ComPtr<IAcquisitionData> firstAcquisition(ISinglePulseTrace* trace)
{
    ComPtr<IAcquisitionDataCollection> list;
    trace->get_AcquisitionDatas(list.put());
    ComPtr<IAcquisitionData> data;
    list->get_Item(0, data.put());
    return data;
}

using Spoil = std::function<void(ISinglePulseTrace*, IAcquisitionData*)>;

// The spoiling function gets both the trace and its first acquisition record, and each case
// changes a value in just one of them.
struct ValidationCase {
    Spoil spoil;
    DWORD code;
    const char* text;
};

// Each case spoils a single value, so the code returned can only come from that value. Codes are
// not unique to a field: the acquisition record's filtered noise shares 0xC0047002 with the
// trace's RMS noise, and its linear expected injection shares 0xC0047000 with the trace's expected
// injection.
const ValidationCase kValidation[] = {
    {[](auto* t, auto*) { t->put_ExpectedInjection(kNaN); }, 0xC0047000,
        "The expected injection value in the trace is invalid."},
    {[](auto* t, auto*) { t->put_InjectionLevel(kNaN); }, 0xC0047001,
        "The injection level value in the trace is invalid."},
    {[](auto* t, auto*) { t->put_RmsNoise(INFINITY); }, 0xC0047002, "The RMS noise value in the trace is invalid."},
    {[](auto* t, auto*) { t->put_DisplayRange(0.0); }, 0xC0047003,
        "The display range value in the trace is invalid."},
    {[](auto* t, auto*) { t->put_RangeStart(kNaN); }, 0xC0047004, "The range start value in the trace is invalid."},
    {[](auto* t, auto*) { t->put_RangeEnd(kNaN); }, 0xC0047005, "The range end value in the trace is invalid."},
    {[](auto* t, auto*) { t->put_SamplingPeriod(-1e-9); }, 0xC0047006, "The DeltaT value in the trace is invalid."},
    {[](auto* t, auto*) { t->put_SaturationLevel(kNaN); }, 0xC0047007,
        "The saturation level value in the trace is invalid."},
    {[](auto*, auto* a) { a->put_BaseClockPeriod(kNaN); }, 0xC0047008,
        "The base clock period value in one of the acquisition data is invalid."},
    {[](auto*, auto* a) { a->put_NominalPulseWidth(0.0); }, 0xC0047009,
        "The pulse width value in one of the acquisition data is invalid."},
    {[](auto*, auto* a) { a->put_PulseRiseTime(-1e-9); }, 0xC004700A,
        "The pulse rise time value in one of the acquisition data is invalid."},
    {[](auto*, auto* a) { a->put_Bandwidth(0.0); }, 0xC004700C,
        "The bandwidth value in one of the acquisition data is invalid."},
    {[](auto*, auto* a) { a->put_FresnelCorrection(kNaN); }, 0xC0047011,
        "The fresnel correction value in one of the acquisition data is invalid."},
    {[](auto*, auto* a) { a->put_HighBandwidthFilteredRawDataRmsNoise(0.0); }, 0xC0047002,
        "The RMS noise value in the trace is invalid."},
    {[](auto*, auto* a) { a->put_NumberOfPhases(0); }, 0xC0047012,
        "The number of phases in one of the acquisition data is invalid."},
    {[](auto*, auto* a) { a->put_ExpectedInjectionLinear(0.0); }, 0xC0047000,
        "The expected injection value in the trace is invalid."},
    {[](auto*, auto* a) { a->put_SpeckleNoiseFor10nsPulse(-0.1); }, 0xC0047017,
        "The speckle noise value in one of the acquisition data is invalid."},
};

TEST(EventAnalysis, RefusesInvalidTraceValuesWithTheirValidationCode)
{
    for (const auto& c : kValidation) {
        // A new trace for each case, because the spoiled value stays in it and would be reported
        // again in the next one.
        auto trace = makeTrace(spanRecipe());
        // The temporary pointer to the acquisition record lives until the end of this statement,
        // long enough for the spoiling call.
        c.spoil(trace.get(), firstAcquisition(trace.get()).get());
        EXPECT_EQ(analyse(trace.get()), hresultOf(c.code)) << c.text;
        EXPECT_EQ(takeError().description, c.text);
        // This trace has not been analysed before, so a count of 0 shows that validation stopped
        // the analysis before it wrote any item.
        EXPECT_EQ(readTable(trace.get()).count, 0) << "a refused trace keeps its table: " << c.text;
    }
}

// The models sit on both sides of each boundary, 108 and 109, 154 and 155. The larger ones test
// the masking: 65536 + 155 is 0x1009B, whose low 16 bits are 0x9B, or 155 again, while 65536
// leaves 0.
struct ModelCase {
    int model;
    const char* why;
};

// Every model is analysed: the oldest by the legacy analysis server, the middle ones by the legacy
// engine, the others by the signal-processing engine (which engine took which is the route tests').
const ModelCase kModels[] = {
    {155, "the first model of the signal-processing engine"},
    {65536 + 155, "only the low 16 bits count"},
    {154, "the legacy detection engine's last model"},
    {109, "the legacy detection engine's first model"},
    {108, "the legacy analysis server's last model"},
    {-1, "negative models go to the legacy server"},
    {65536, "low 16 bits 0: a legacy model"},
};

TEST(EventAnalysis, AnalysesTheTraceOfEveryModuleModel)
{
    for (const auto& c : kModels) {
        TraceRecipe recipe = spanRecipe();
        recipe.modelNumber = c.model;
        auto trace = makeTrace(recipe);
        // The error text is fetched only when the check fails, as googletest evaluates the
        // streamed message just then.
        EXPECT_EQ(analyse(trace.get()), S_OK) << c.why << ": " << takeError().description;
        // At least three events, so a run that succeeds but finds next to nothing does not pass.
        EXPECT_GT(readTable(trace.get()).events.size(), 2u) << c.why;
    }
}

// Works on the recipe, not on the finished trace as the validation cases do, because a part is
// left out when the trace is built.
struct IncompleteCase {
    std::function<void(TraceRecipe&)> strip;
    const char* why;
};

const IncompleteCase kIncomplete[] = {
    {[](TraceRecipe& s) { s.withModule = false; }, "no module information: the newer engine"},
    {[](TraceRecipe& s) { s.withThresholds = false; }, "no thresholds: the defaults, not zeros"},
    {[](TraceRecipe& s) { s.withAcquisition = false; }, "no acquisition record: one made from the settings"},
    {[](TraceRecipe& s) { s.withSections = false; }, "no fibre characteristics: the wavelength's defaults"},
    {[](TraceRecipe& s) { s.scaleFactor = 512.0; }, "samples stored at 512 per dB"},
};

TEST(EventAnalysis, AnalysesIncompleteTracesAsCompleteOnes)
{
    auto complete = makeTrace(spanRecipe());
    ASSERT_EQ(analyse(complete.get()), S_OK);
    const Table expected = readTable(complete.get());
    // Guards the comparison below: two empty tables would otherwise agree with each other.
    ASSERT_GT(expected.events.size(), 3u);
    for (const auto& c : kIncomplete) {
        TraceRecipe recipe = spanRecipe();
        c.strip(recipe);
        auto trace = makeTrace(recipe);
        ASSERT_EQ(analyse(trace.get()), S_OK) << c.why << ": " << takeError().description;
        const Table found = readTable(trace.get());
        // Must stop the test on a mismatch, since the loop below uses one index for both tables.
        ASSERT_EQ(found.events.size(), expected.events.size()) << c.why;
        for (size_t i = 0; i < found.events.size(); ++i) {
            LONG a = 0, b = 0;
            found.events[i]->get_CursorA(&a);
            expected.events[i]->get_CursorA(&b);
            // Positions may differ by two samples: 1000 against 1002 passes, 1000 against 1003
            // does not.
            EXPECT_NEAR(a, b, 2) << c.why << ", event " << i;
        }
    }
}

// NaN is treated differently here than in the trace's own values, where it refuses the analysis:
// as a threshold it has to succeed and find as many events as the untouched trace. A NaN used as
// it stands would make every comparison with it false.
TEST(EventAnalysis, NaNThresholdsTakeTheDefaults)
{
    auto reference = makeTrace(spanRecipe());
    ASSERT_EQ(analyse(reference.get()), S_OK);
    auto trace = makeTrace(spanRecipe());
    auto thresholds = comQuery<IEventDetectionThresholds>(trace.get());
    thresholds->put_SpliceLoss(kNaN);
    thresholds->put_Reflectance(kNaN);
    thresholds->put_EndOfFiber(kNaN);
    ASSERT_EQ(analyse(trace.get()), S_OK);
    EXPECT_EQ(readTable(trace.get()).events.size(), readTable(reference.get()).events.size());
}

TEST(EventAnalysis, SpansRunFromTheFirstEventToTheFibreEnd)
{
    auto trace = makeTrace(spanRecipe());
    ASSERT_EQ(analyse(trace.get()), S_OK);
    const Table table = readTable(trace.get());
    ASSERT_FALSE(table.events.empty());
    // Counted over the whole table, so a second span start or end anywhere fails the test, not
    // just a missing one.
    int starts = 0, ends = 0;
    for (size_t i = 0; i < table.events.size(); ++i) {
        const LONG status = statusOf(table.events[i].get());
        starts += (status & SpanStart) ? 1 : 0;
        ends += (status & SpanEnd) ? 1 : 0;
        if (status & SpanEnd) {
            EXPECT_TRUE(status & EndOfFiber);
        }
    }
    EXPECT_TRUE(statusOf(table.events.front().get()) & SpanStart);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(table.count, static_cast<int>(table.events.size())) << "fibre sections between the events";
    // NaN is greater than nothing, so the check below also fails if no length was written.
    double spansLength = kNaN;
    trace->get_SpansLength(&spansLength);
    EXPECT_GT(spansLength, 20000.0);
}

TEST(EventAnalysis, ReanalysisKeepsCommentsOfEventsThatDidNotMove)
{
    auto trace = makeTrace(spanRecipe());
    ASSERT_EQ(analyse(trace.get()), S_OK);
    const Table first = readTable(trace.get());
    ASSERT_GT(first.events.size(), 2u);
    Bstr note(u"patch panel");
    first.events[1]->put_Comment(note.get());
    ASSERT_EQ(analyse(trace.get()), S_OK);
    Bstr kept;
    // The table is read again instead of going through first, whose pointers could still show the
    // note even if the second analysis had put other events in the table.
    readTable(trace.get()).events[1]->get_Comment(kept.put());
    EXPECT_EQ(kept.utf8(), "patch panel");
}

// Any nonzero value is stored as true and reads back as -1, the COM form of true, so 7 does not
// come back as 7. The second flag is read into a variable still holding -1, so its 0 must really
// have been written.
TEST(EventAnalysis, FlagsReadBackAsBooleans)
{
    auto analysis = create<IEventAnalysis3>(CLSID_EventAnalysis);
    LONG value = 0;
    analysis->put_KeepSpanStart(7);
    analysis->get_KeepSpanStart(&value);
    EXPECT_EQ(value, -1);
    analysis->put_VerifyMergedAfterEndOfFiber(0);
    analysis->get_VerifyMergedAfterEndOfFiber(&value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(analysis->get_KeepSpanEnd(nullptr), E_POINTER);
}

TEST(EventAnalysis, CursorsAreValidForEveryModelButMinusOne)
{
    auto trace = makeTrace(spanRecipe());
    ASSERT_EQ(analyse(trace.get()), S_OK);
    auto analysis = create<IEventAnalysis2>(CLSID_EventAnalysis);
    LONG valid = 0;
    // The output pointer is valid here, so E_POINTER can only mean that the object has no trace
    // yet; put_Trace has to come first.
    EXPECT_EQ(analysis->IsValidCursor(&valid), E_POINTER) << "no trace";
    analysis->put_Trace(trace.get());
    ASSERT_EQ(analysis->IsValidCursor(&valid), S_OK);
    // -1 is COM's true, so a test against 1 would fail.
    EXPECT_EQ(valid, -1);
}

TEST(EventAnalysis, FixCursorRewritesTheTable)
{
    auto trace = makeTrace(spanRecipe());
    ASSERT_EQ(analyse(trace.get()), S_OK);
    // Taken before the call, because FixCursor changes the table in the trace itself.
    const size_t before = readTable(trace.get()).events.size();
    auto analysis = create<IEventAnalysis2>(CLSID_EventAnalysis);
    analysis->put_Trace(trace.get());
    ASSERT_EQ(analysis->FixCursor(), S_OK) << takeError().description;
    // Fixing may drop events or keep them all, but it must not add any, and the next check
    // requires that at least one is left.
    EXPECT_LE(readTable(trace.get()).events.size(), before);
    EXPECT_GT(readTable(trace.get()).events.size(), 0u);
}

} // namespace
} // namespace event_solver_test
