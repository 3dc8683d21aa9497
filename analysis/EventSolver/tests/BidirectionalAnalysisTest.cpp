// A fibre measured from both ends merged into one table: mean losses, events one end missed,
// the checks before a merge and their order, tolerances, match ratios; the link values of a
// merged table and the matching of two merged tables.

#include "FieldLinkSupport.h"

#include "platform/simulation/LinkVariants.h"

#include <cmath>
#include <limits>

namespace event_solver_test {
namespace {

using simulation::Link;
using simulation::LinkElement;

// Splices with different backscatter on each side: each end sees another loss, the mean is the
// splice's own.
Link fibreWithBackscatterSteps()
{
    // The section lengths put the events at 6000, 11000 and 18000 m and the end at 24000 m. Tests
    // below rely on these sums and on the last section being 6 km at 0.2 dB/km, so a change here
    // must be carried into their expected values.
    Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(6000.0, NAN, 0.2, -81.0),
        LinkElement::splice(0.25), LinkElement::section(5000.0, NAN, 0.2, -80.0), LinkElement::splice(0.4),
        LinkElement::section(7000.0, NAN, 0.2, -81.5), LinkElement::connector(0.5, -45.0),
        LinkElement::section(6000.0, NAN, 0.2, -81.0), LinkElement::end(-14.0)};
    return link;
}

// Each trace counts positions from its own end: a point at x from A lies at 24000 - x from B on
// this link.
struct BidirectionalPair {
    ComPtr<ISinglePulseTrace> ab;
    ComPtr<ISinglePulseTrace> ba;
};

// Both directions use the same acquisition, so the pulse and wavelength agree, as the checks
// before a merge demand.
BidirectionalPair measureBothEnds(const Link& link)
{
    const auto acquisition = fieldAcquisition();
    return {analysedTrace(link, acquisition), analysedTrace(simulation::reversedLink(link, -50.0), acquisition)};
}

// Hands over both traces but does not run the merge; callers do that. The traces must already have
// an event table, because the setter refuses one without.
ComPtr<IBidirectionalAnalysis> analysisOf(const BidirectionalPair& pair)
{
    auto analysis = create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
    EXPECT_EQ(analysis->put_TraceAB(pair.ab.get()), S_OK) << takeError().description;
    EXPECT_EQ(analysis->put_TraceBA(pair.ba.get()), S_OK) << takeError().description;
    return analysis;
}

// The pair is measured once for each suite and shared by its tests. A test that swaps a table, a
// setting or the module information on a trace must put the original back, or the tests after it
// see the altered trace.
class BidirectionalMerge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Pair = new BidirectionalPair(measureBothEnds(fibreWithBackscatterSteps())); }
    static void TearDownTestSuite()
    {
        delete s_Pair;
        s_Pair = nullptr;
    }
    static BidirectionalPair* s_Pair;
};

BidirectionalPair* BidirectionalMerge::s_Pair = nullptr;

TEST_F(BidirectionalMerge, GivesTheMeanLossOfEachSpliceWithinTwoHundredthsOfADecibel)
{
    auto analysis = analysisOf(*s_Pair);
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    ComPtr<IBidirectionalEventCollection> table;
    ASSERT_EQ(analysis->get_BidirectionalEventTable(table.put()), S_OK);
    ASSERT_TRUE(table);
    const struct {
        // Positions from A, in metres, and the true loss in dB. The first two are the splices and
        // the third is the connector at 18 km, whose loss must average out in the same way.
        double position;
        double loss;
    } truth[] = {{6000.0, 0.25}, {11000.0, 0.4}, {18000.0, 0.5}};
    const auto events = bidirectionalEvents(table.get());
    for (const auto& expected : truth) {
        bool found = false;
        for (const auto& event : events) {
            double position = 0.0, loss = 0.0;
            event->get_MeanPosition(&position);
            event->get_MeanLoss(&loss);
            // The events lie kilometres apart, so a 30 m window cannot take a neighbour for the
            // expected one.
            if (std::fabs(position - expected.position) < 30.0) {
                found = true;
                EXPECT_NEAR(loss, expected.loss, 0.02) << "at " << expected.position << " m";
            }
        }
        // Without this check a merge that lost the event would pass, since the loss is only
        // compared when a position matches.
        EXPECT_TRUE(found) << "no merged event at " << expected.position << " m";
    }
}

// The last fibre section before the far end, as each direction's own analysis measured it: the
// first section after the launch seen from B. Its fibre is the link's last 6 km at 0.2 dB/km.
struct DirectionSection {
    // NaN marks a section that was not found: a near comparison with NaN fails, so a missing
    // section cannot pass as a loss of zero.
    double loss = std::numeric_limits<double>::quiet_NaN();
    double length = 0.0;
};

// Walks the table once in order. With last set, each section overwrites the one before until the
// fibre end; otherwise the walk stops at the first section that follows a physical event. If there
// is none, the defaults are returned.
DirectionSection sectionOfTable(ITrace* trace, bool last)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    LONG count = 0;
    table->get_Count(&count);
    DirectionSection found;
    bool seenEvent = false;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        if (auto physical = comQuery<IPhysicalEvent>(item.get())) {
            LONG status = 0;
            physical->get_Status(&status);
            // Whatever the table holds from the fibre end on is left out, so the last section
            // found is the one before the end.
            if ((status & EndOfFiber) != 0)
                break;
            seenEvent = true;
            continue;
        }
        auto section = comQuery<IFiberSection>(item.get());
        // A section ahead of the first physical event is passed over, so "first" means first after
        // the launch.
        if (!section || !seenEvent)
            continue;
        section->get_Loss(&found.loss);
        item->get_Length(&found.length);
        if (!last)
            break;
    }
    return found;
}

TEST_F(BidirectionalMerge, TheLastSectionBeforeTheEndIsTheMeanOfBothDirectionsOwnSections)
{
    auto analysis = analysisOf(*s_Pair);
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    ComPtr<IBidirectionalEventCollection> table;
    ASSERT_EQ(analysis->get_BidirectionalEventTable(table.put()), S_OK);
    ASSERT_TRUE(table);
    LONG count = 0;
    table->get_Count(&count);
    ComPtr<IBidirectionalFiberSection> lastSection;
    // There is no early exit: each section replaces the previous one, which leaves the last of the
    // merged table.
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IBidirectionalEvent> item;
        table->get_Item(i, item.put());
        if (auto section = comQuery<IBidirectionalFiberSection>(item.get()))
            lastSection = section;
    }
    ASSERT_TRUE(lastSection) << "the merged table has fibre sections";

    // The same 6 km of fibre is the last section from A (18 to 24 km) and the first from B (0 to 6
    // km), hence the opposite flags.
    const auto fromA = sectionOfTable(s_Pair->ab.get(), true);
    const auto fromB = sectionOfTable(s_Pair->ba.get(), false);
    constexpr double kLength = 6000.0;          // m
    // 0.2 dB/km over 6000 m gives 1.2 dB, and the tolerance on the next line comes to 0.12 dB.
    constexpr double kLoss = 0.2e-3 * kLength;  // dB
    constexpr double kTolerance = 0.02e-3 * kLength; // 0.02 dB/km
    EXPECT_NEAR(fromA.loss, kLoss, kTolerance) << "the A->B analysis";
    EXPECT_NEAR(fromB.loss, kLoss, kTolerance) << "the B->A analysis";

    double meanLoss = 0.0, meanLength = 0.0;
    lastSection->get_MeanLoss(&meanLoss);
    comQuery<IBidirectionalEvent>(lastSection.get())->get_MeanLength(&meanLength);
    // The mean is compared with the two analyses' own values, not with the true loss, so the bound
    // can be as tight as rounding. The length is only held to within a metre.
    EXPECT_NEAR(meanLoss, (fromA.loss + fromB.loss) / 2.0, 1e-9);
    EXPECT_NEAR(meanLength, (fromA.length + fromB.length) / 2.0, 1.0);
    EXPECT_NEAR(meanLength, kLength, 30.0);
    ComPtr<IEvent> ab, ba;
    comQuery<IBidirectionalEvent>(lastSection.get())->get_EventAB(ab.put());
    comQuery<IBidirectionalEvent>(lastSection.get())->get_EventBA(ba.put());
    double lossAB = 0.0, lossBA = 0.0;
    // Asserted before the losses are read, because the lines below dereference both queries
    // without a further check.
    ASSERT_TRUE(comQuery<IFiberSection>(ab.get()) && comQuery<IFiberSection>(ba.get()));
    comQuery<IFiberSection>(ab.get())->get_Loss(&lossAB);
    comQuery<IFiberSection>(ba.get())->get_Loss(&lossBA);
    EXPECT_DOUBLE_EQ(lossAB, fromA.loss) << "the pair keeps the A->B analysis's section";
    EXPECT_DOUBLE_EQ(lossBA, fromB.loss) << "the pair keeps the B->A analysis's section";
}

TEST_F(BidirectionalMerge, EachMergedEventCarriesBothDirectionsWithAZeroMeanLength)
{
    auto analysis = analysisOf(*s_Pair);
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    ComPtr<IBidirectionalEventCollection> table;
    analysis->get_BidirectionalEventTable(table.put());
    const auto events = bidirectionalEvents(table.get());
    // At least the launch event and the three events at 6, 11 and 18 km. The size also has to be
    // checked before front() is used below.
    ASSERT_GE(events.size(), 4u);
    for (const auto& event : events) {
        ComPtr<IEvent> ab, ba;
        event->get_EventAB(ab.put());
        event->get_EventBA(ba.put());
        EXPECT_TRUE(comQuery<IPhysicalEvent>(ab.get()));
        EXPECT_TRUE(comQuery<IPhysicalEvent>(ba.get()));
        // Starts at a value the test rejects, so a getter that writes nothing fails instead of
        // passing as zero.
        double length = -1.0;
        event->get_MeanLength(&length);
        EXPECT_EQ(length, 0.0);
    }
    LONG status = 0;
    events.front()->get_Status(&status);
    // The whole status is compared, so any further flag on the first merged event fails the test
    // as well.
    EXPECT_EQ(status, 2048) << "the span start from A is the span end from B";
}

TEST_F(BidirectionalMerge, AnEventSeenFromOneEndOnlyIsInsertedIntoTheOther)
{
    // The B->A table loses its splice at 11 km: the merge places it on the B->A trace.
    auto analysis = analysisOf(*s_Pair);
    // The full table is kept here and put back on the shared trace at the end.
    ComPtr<IEventCollection> table;
    s_Pair->ba->get_EventTable(table.put());
    auto copy = create<IEventCollection>(CLSID_EventCollection);
    LONG count = 0;
    table->get_Count(&count);
    std::vector<LONG> removed;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        double position = 0.0;
        item->get_Position(&position);
        // Only physical events are dropped. The fibre sections on both sides of the gap stay in
        // the copy, so the merge meets a table with two sections in a row.
        auto physical = comQuery<IPhysicalEvent>(item.get());
        // From B the 11 km splice lies at 13 km.
        if (physical && std::fabs(position - 13000.0) < 60.0)
            continue;
        copy->Add(item.get());
    }
    ASSERT_EQ(s_Pair->ba->put_EventTable(copy.get()), S_OK);
    // The analysis was given this trace while it still had its full table, so the trace is put
    // again for the shortened one to count.
    ASSERT_EQ(analysis->put_TraceBA(s_Pair->ba.get()), S_OK) << takeError().description;
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    // Put back only after the merge has run, and before the results are checked, so a failed
    // expectation below does not leave the trace short of its splice.
    ASSERT_EQ(s_Pair->ba->put_EventTable(table.get()), S_OK);
    ComPtr<IBidirectionalEventCollection> merged;
    analysis->get_BidirectionalEventTable(merged.put());
    bool found = false;
    for (const auto& event : bidirectionalEvents(merged.get())) {
        double position = 0.0, loss = 0.0;
        event->get_MeanPosition(&position);
        event->get_MeanLoss(&loss);
        // The limits are wider than for a splice found from both ends (40 m against 30 m, 0.05 dB
        // against 0.02 dB), since one side's event was placed by the merge and not by its own
        // analysis.
        if (std::fabs(position - 11000.0) < 40.0) {
            found = true;
            EXPECT_NEAR(loss, 0.4, 0.05) << "measured on both traces";
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(BidirectionalMerge, MatchRatioOfAlignedSpansCountsEveryEvent)
{
    // Event 0 from A is the last event from B: laid over each other, the tables agree throughout.
    auto analysis = analysisOf(*s_Pair);
    ComPtr<IEventCollection> ba;
    s_Pair->ba->get_EventTable(ba.put());
    LONG countBA = 0;
    ba->get_Count(&countBA);
    LONG matches = 0, events = 0;
    // The arguments are indices into each trace's table. The B->A table runs the other way along
    // the fibre, so A's first item is paired with B's last, at countBA - 1.
    ASSERT_EQ(analysis->GetMatchRatio(0, countBA - 1, &matches, &events), S_OK) << takeError().description;
    EXPECT_GT(events, 0);
    // One event may go unmatched; a wrong alignment of the tables would lose more than that.
    EXPECT_GE(matches, events - 1);
    EXPECT_EQ(analysis->GetMatchRatio(0, 0, nullptr, &events), E_POINTER);
}

TEST_F(BidirectionalMerge, ToleranceRefusesNegativeValuesAndZeroSelectsTheDefault)
{
    auto analysis = analysisOf(*s_Pair);
    double tolerance = -1.0, fallback = -1.0, maximum = 0.0;
    EXPECT_EQ(analysis->get_Tolerance(&tolerance), S_OK);
    // A new object reads 0 until a tolerance is put. Putting 0 below makes the getter return the
    // default instead, so the same number means two things before and after the first put.
    EXPECT_EQ(tolerance, 0.0);
    EXPECT_EQ(analysis->put_Tolerance(-1.0), E_INVALIDARG);
    // NaN needs its own check: it compares false with everything, so a plain test for values below
    // zero would let it through.
    EXPECT_EQ(analysis->put_Tolerance(std::nan("")), E_INVALIDARG);
    EXPECT_EQ(analysis->put_Tolerance(0.0), S_OK);
    analysis->get_Tolerance(&tolerance);
    analysis->get_DefaultTolerance(&fallback);
    EXPECT_GT(fallback, 0.0);
    EXPECT_DOUBLE_EQ(tolerance, fallback);
    EXPECT_EQ(analysis->put_Tolerance(2000.0), S_OK) << "the maximum is advertised, not enforced";
    analysis->get_MaximumTolerance(&maximum);
    EXPECT_EQ(maximum, 999.0);
}

TEST_F(BidirectionalMerge, AKeptSpanIndexBeyondANewTableIsDroppedAndTheMergeRefused)
{
    auto analysis = analysisOf(*s_Pair);
    // A short table without span flags: the span end index of the full table lies beyond it.
    auto shortTable = makeTable({{Reflection, 0, 0.0, 0.3, -55.0}, {NegativeSplice, 0, 900.0, 0.2}});
    ComPtr<IEventCollection> original;
    s_Pair->ba->get_EventTable(original.put());
    ASSERT_EQ(s_Pair->ba->put_EventTable(shortTable.get()), S_OK);
    ASSERT_EQ(analysis->put_TraceBA(s_Pair->ba.get()), S_OK) << takeError().description;
    // The full table is back on the trace before the merge runs, yet the merge is refused: the
    // spans are settled when the trace is put, not when Analyse is called.
    s_Pair->ba->put_EventTable(original.get());
    EXPECT_EQ(analysis->Analyse(), hresultOf(0xC0040411));
    EXPECT_EQ(takeError().description,
        "Unable to find both spans in the event table of the trace.  Both spans must be set to perform this operation.");
}

// A suite of its own, so the inherited setup measures a new pair and the tests here do not share
// traces with those of the base suite.
class BidirectionalValidation : public BidirectionalMerge { };

TEST_F(BidirectionalValidation, ChecksRunInTheirOrderAndNameTheFirstFailure)
{
    auto empty = create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
    // With both traces missing, the A->B one is reported. Each later step repairs the failure just
    // named, so that the next check in the order can show itself.
    EXPECT_EQ(empty->ValidateTraces(), hresultOf(0xC0040408));
    EXPECT_EQ(takeError().description, "No trace A->B has been given.");
    ASSERT_EQ(empty->put_TraceAB(s_Pair->ab.get()), S_OK);
    EXPECT_EQ(empty->ValidateTraces(), hresultOf(0xC0040409));
    EXPECT_EQ(takeError().description, "No trace B->A has been given.");
    ASSERT_EQ(empty->put_TraceBA(s_Pair->ba.get()), S_OK);
    EXPECT_EQ(empty->ValidateTraces(), S_OK) << takeError().description;

    // These are the settings of the trace the analysis already holds. Changes made through them
    // take effect without putting the trace again, because the validation reads them on each call.
    auto settings = comQuery<IAcquisitionSettings>(s_Pair->ba.get());
    double pulse = 0.0, wavelength = 0.0;
    settings->get_Pulse(&pulse);
    settings->get_Wavelength(&wavelength);
    settings->put_Pulse(pulse + 1e-15);
    EXPECT_EQ(empty->ValidateTraces(), S_OK) << "a femtosecond apart is the same pulse";
    settings->put_Pulse(pulse * 2.0);
    EXPECT_EQ(empty->ValidateTraces(), hresultOf(0xC004040B));
    EXPECT_EQ(takeError().description, "The traces have incompatible pulse width.");
    settings->put_Wavelength(1310e-9);
    // Both the pulse and the wavelength are wrong at this point, and only the first failure is
    // reported.
    EXPECT_EQ(empty->ValidateTraces(), hresultOf(0xC004040B)) << "the pulse is checked before the wavelength";
    // With the pulse right again, the wavelength is the only difference left and its own code
    // appears.
    settings->put_Pulse(pulse);
    EXPECT_EQ(empty->ValidateTraces(), hresultOf(0xC004040C));
    EXPECT_EQ(takeError().description, "The traces do not have the same wavelength.");
    settings->put_Wavelength(wavelength);

    ComPtr<IModuleInformation> module;
    // Keeps the trace's own module information, to be put back once the fibre type has been
    // checked.
    s_Pair->ba->get_ModuleInformation(module.put());
    auto multimode = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    comQuery<IModuleInformation>(multimode.get())->put_FiberCode(FiberC);
    s_Pair->ba->put_ModuleInformation(comQuery<IModuleInformation>(multimode.get()).get());
    EXPECT_EQ(empty->ValidateTraces(), hresultOf(0xC0040417));
    EXPECT_EQ(takeError().description, "At least one of the traces is not a mono-mode type fiber (A or B).");
    s_Pair->ba->put_ModuleInformation(module.get());
    // Shows that everything changed above has been restored, which the next test on the shared
    // pair depends on.
    EXPECT_EQ(empty->ValidateTraces(), S_OK);
}

TEST_F(BidirectionalValidation, ATraceWithoutTableIsRefusedAndThePreviousOneStays)
{
    auto analysis = analysisOf(*s_Pair);
    auto bare = create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    EXPECT_EQ(analysis->put_TraceAB(bare.get()), hresultOf(0xC0040401));
    EXPECT_EQ(takeError().description, "No event table has been given to manage.");
    ComPtr<ITrace> held;
    analysis->get_TraceAB(held.put());
    // Compared as ITrace pointers, the type the getter returns. The refused put must leave the
    // earlier trace in place, not clear it.
    EXPECT_EQ(held.get(), static_cast<ITrace*>(s_Pair->ab.get()));
    ComPtr<IBidirectionalEventCollection> none;
    // Before the first merge the getter succeeds and gives null, so S_OK alone does not mean that
    // there is a table.
    EXPECT_EQ(analysis->get_BidirectionalEventTable(none.put()), S_OK);
    EXPECT_FALSE(none);
}

// Link values of a merged table, from the data objects alone.
ComPtr<IBidirectionalTrace> mergedTrace()
{
    // One row describes either kind of item. The type is only read for physical events; the
    // sections' rows just fill the field.
    struct Item {
        bool physical;
        EEventType type;
        double position;
        double loss;
    };
    // Event, section, event, section, event in link order. The losses add up to 0.5 + 1.0 + 0.3 +
    // 2.0 + 0.2 = 4.0 dB over 3000 m, the figures the measurement test expects.
    const Item items[] = {{true, Reflection, 0.0, 0.5}, {false, Reflection, 0.0, 1.0},
        {true, NegativeSplice, 1000.0, 0.3}, {false, Reflection, 1000.0, 2.0}, {true, Reflection, 3000.0, 0.2}};
    auto collection = create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    for (const auto& item : items) {
        ComPtr<IBidirectionalEvent> event;
        if (item.physical) {
            auto physical = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
            physical->put_Type(item.type);
            physical->put_MeanLoss(item.loss);
            event = comQuery<IBidirectionalEvent>(physical.get());
        } else {
            auto section = create<IBidirectionalFiberSection>(CLSID_BidirectionalFiberSection);
            section->put_MeanLoss(item.loss);
            event = comQuery<IBidirectionalEvent>(section.get());
        }
        // The position belongs to the interface both kinds share, so it is set after the branch,
        // and the items are added in the order of the rows.
        event->put_MeanPosition(item.position);
        collection->Add(event.get());
    }
    auto trace = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    trace->put_EventTable(collection.get());
    return trace;
}

TEST(BidirectionalTraceMeasurements, MeasureTheLinkFromTheMergedTable)
{
    auto m = create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
    double value = 0.0;
    EXPECT_EQ(m->FiberLength(&value), hresultOf(0xC0040416));
    EXPECT_EQ(takeError().description, "No bidirectional trace has been given.");
    // No trace has been given yet either, so the missing result pointer is reported ahead of the
    // missing trace.
    EXPECT_EQ(m->FiberLength(nullptr), E_POINTER);
    auto trace = mergedTrace();
    m->put_BidirectionalTrace(trace.get());
    // All three switches are turned on explicitly, so the totals below do not depend on the
    // object's defaults.
    m->put_IncludeSpanStart(-1);
    m->put_IncludeSpanEnd(-1);
    m->put_IncludeFiberSections(-1);
    m->FiberLength(&value);
    // From the first item's position to the last one's: 3000 - 0.
    EXPECT_DOUBLE_EQ(value, 3000.0);
    m->TotalLoss(&value);
    EXPECT_DOUBLE_EQ(value, 4.0);
    m->AverageSpliceLoss(&value);
    // Only the splice counts. With the two reflections included the average would be 1.0 / 3,
    // about 0.333, and the maximum below would be 0.5.
    EXPECT_DOUBLE_EQ(value, 0.3);
    m->MaximumSpliceLoss(&value);
    EXPECT_DOUBLE_EQ(value, 0.3);
    ComPtr<IBidirectionalEventCollection> table;
    trace->get_EventTable(table.put());
    ComPtr<IBidirectionalEvent> splice, section;
    table->get_Item(2, splice.put());
    table->get_Item(3, section.put());
    m->CumulativeLoss(splice.get(), &value);
    // The sum runs through the given item and includes it: 0.5 + 1.0 + 0.3. The section after it
    // adds its 2.0 dB, which gives 3.8.
    EXPECT_DOUBLE_EQ(value, 1.8);
    m->CumulativeLoss(section.get(), &value);
    EXPECT_DOUBLE_EQ(value, 3.8);
    EXPECT_EQ(m->CumulativeLoss(static_cast<IBidirectionalEvent*>(nullptr), &value), E_POINTER);
    m->put_IncludeSpanStart(0);
    m->put_IncludeSpanEnd(0);
    m->TotalLoss(&value);
    // The first and last events drop out while the sections still count: 4.0 - 0.5 - 0.2.
    EXPECT_DOUBLE_EQ(value, 3.3);
    // Starts at a nonzero value, so the 0 read back must have been written by the getter.
    LONG flag = 1;
    m->get_IncludeSpanStart(&flag);
    EXPECT_EQ(flag, 0);
}

TEST(BidirectionalTraceMeasurements, AnEmptyTableGivesNoValue)
{
    auto m = create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
    auto trace = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    trace->put_EventTable(create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection).get());
    m->put_BidirectionalTrace(trace.get());
    double value = 0.0;
    // The four measurements share one signature, so a single loop can call them through member
    // pointers.
    for (auto measure : {&IBidirectionalTraceMeasurements::FiberLength, &IBidirectionalTraceMeasurements::TotalLoss,
             &IBidirectionalTraceMeasurements::AverageSpliceLoss, &IBidirectionalTraceMeasurements::MaximumSpliceLoss}) {
        // Unlike a missing trace, an empty table is no error: the call succeeds and the value is
        // NaN. Callers must test the value, not just the result code.
        EXPECT_EQ((m.get()->*measure)(&value), S_OK);
        EXPECT_TRUE(std::isnan(value));
    }
}

TEST_F(BidirectionalMerge, MatchingAResultWithItselfMarksNothing)
{
    auto analysis = analysisOf(*s_Pair);
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    ComPtr<IBidirectionalEventCollection> table;
    analysis->get_BidirectionalEventTable(table.put());
    // The matching takes whole bidirectional traces, so the merged table is wrapped together with
    // the two traces it came from.
    auto result = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    result->put_TraceAB(s_Pair->ab.get());
    result->put_TraceBA(s_Pair->ba.get());
    result->put_EventTable(table.get());
    auto matching = create<IBidirectionalEventMatching>(CLSID_BidirectionalEventMatching);
    // The same object serves as reference and as current result, so each event has an exact
    // counterpart and any mark would be wrong.
    ASSERT_EQ(matching->put_Reference(result.get()), S_OK) << takeError().description;
    ASSERT_EQ(matching->put_Current(result.get()), S_OK) << takeError().description;
    ASSERT_EQ(matching->Analyse(), S_OK) << takeError().description;
    ComPtr<IBidirectionalEventCollection> merged;
    ASSERT_EQ(matching->get_MergedEventTable(merged.put()), S_OK);
    const auto events = bidirectionalEvents(merged.get());
    // An equal count shows that the matching neither dropped an event nor inserted one.
    EXPECT_EQ(events.size(), bidirectionalEvents(table.get()).size());
    for (const auto& event : events) {
        LONG status = 0;
        event->get_Status(&status);
        // Only these two bits must be clear. Other flags, such as the 2048 on the first event, may
        // be carried over from the merge.
        EXPECT_EQ(status & (256 | 1024), 0);
    }
    EXPECT_EQ(matching->put_Tolerance(-1.0), E_INVALIDARG);
    double fallback = 1.0;
    matching->get_DefaultTolerance(&fallback);
    // The default here is zero, whereas the merge analysis advertises one above zero. The variable
    // starts at 1 so that the zero has to come from the getter.
    EXPECT_EQ(fallback, 0.0);
    EXPECT_EQ(matching->put_Reference(nullptr), E_POINTER);
}

} // namespace
} // namespace event_solver_test
