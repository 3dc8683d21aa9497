// A current trace analysed against an analysed reference of the same fibre: events the current
// trace lacks come from the reference, new ones are marked, spans follow; the checks and their
// order; the event-table duplicator.

#include "FieldLinkSupport.h"

#include <cmath>

namespace event_solver_test {
namespace {

using simulation::Link;
using simulation::LinkElement;

// Splices at 5, 10 and 15 km; `withMiddle` false drops the one at 10 km, `withNew` adds one at 12.5 km.
Link templateFibre(bool withMiddle, bool withNew)
{
    Link link;
    link.elements.push_back(LinkElement::connector(0.3, -55.0));
    link.elements.push_back(LinkElement::section(5000.0));
    link.elements.push_back(LinkElement::splice(0.3));
    link.elements.push_back(LinkElement::section(5000.0));
    // A splice left out stays in the list with a loss of 0.0, so every variant has the same
    // elements and the same length of 20 km. Reference and current trace then differ in their
    // events and not in their range.
    link.elements.push_back(LinkElement::splice(withMiddle ? 0.35 : 0.0));
    link.elements.push_back(LinkElement::section(2500.0));
    link.elements.push_back(LinkElement::splice(withNew ? 0.4 : 0.0));
    link.elements.push_back(LinkElement::section(2500.0));
    link.elements.push_back(LinkElement::splice(0.3));
    link.elements.push_back(LinkElement::section(5000.0));
    link.elements.push_back(LinkElement::end(-14.0));
    return link;
}

struct Found {
    double position = 0.0;
    LONG status = 0;
    double loss = 0.0;
};

std::vector<Found> eventsOf(ITrace* trace)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    std::vector<Found> found;
    if (!table)
        return found;
    for (const auto& event : physicalEvents(table.get())) {
        Found f;
        event->get_Position(&f.position);
        event->get_Status(&f.status);
        event->get_Loss(&f.loss);
        found.push_back(f);
    }
    return found;
}

// The result points into the caller's vector, which must outlive it, and is null when nothing is
// close enough. Passing a temporary works just for a null test within the same statement.
const Found* near(const std::vector<Found>& events, double position, double within = 60.0)
{
    for (const auto& e : events) {
        // The bound is exclusive: an event at 10059 m answers for 10000 m, one at 10060 m does
        // not. The closest splices are 2500 m apart, so a neighbour cannot be taken by mistake.
        if (std::fabs(e.position - position) < within)
            return &e;
    }
    return nullptr;
}

class TemplatePair : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each trace has a splice the other lacks: 10 km in the reference, 12.5 km in the current
        // one. googletest builds a new fixture per test, so a test may change these traces freely.
        m_Reference = analysedTrace(templateFibre(true, false), fieldAcquisition());
        m_Current = analysedTrace(templateFibre(false, true), fieldAcquisition());
    }
    ComPtr<ITemplateAnalysis2> Analysis()
    {
        auto analysis = create<ITemplateAnalysis2>(CLSID_TemplateAnalysis);
        EXPECT_EQ(analysis->put_Reference(m_Reference.get()), S_OK) << takeError().description;
        EXPECT_EQ(analysis->put_Current(m_Current.get()), S_OK);
        return analysis;
    }
    ComPtr<ISinglePulseTrace> m_Reference;
    ComPtr<ISinglePulseTrace> m_Current;
};

TEST_F(TemplatePair, AddsTheMissingEventFromTheReferenceAndMarksTheNewOne)
{
    const auto before = eventsOf(m_Current.get());
    // Both starting conditions are pinned first, so an event found at 10 km afterwards can only
    // come from the analysis.
    ASSERT_FALSE(near(before, 10000.0)) << "the current fibre has no splice at 10 km";
    ASSERT_TRUE(near(before, 12500.0));
    auto analysis = Analysis();
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    const auto after = eventsOf(m_Current.get());
    const Found* added = near(after, 10000.0);
    ASSERT_TRUE(added) << "the reference's splice at 10 km is added";
    EXPECT_TRUE(added->status & AddedFromReference);
    // The reference splice loses 0.35 dB, so a loss copied over with the event would break the 0.1
    // dB bound.
    EXPECT_LT(std::fabs(added->loss), 0.1) << "measured on the current trace, where nothing is";
    const Found* fresh = near(after, 12500.0);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->status & NewWhileTemplating);
    // These splices exist in both traces, so they are matched and must carry neither mark.
    for (double kept : {5000.0, 15000.0}) {
        const Found* e = near(after, kept);
        ASSERT_TRUE(e) << kept;
        EXPECT_FALSE(e->status & (NewWhileTemplating | AddedFromReference)) << kept;
    }
    ComPtr<IEventCollection> table;
    m_Current->get_EventTable(table.put());
    ComPtr<IPhysicalEvent> start, end;
    table->get_SpanStartEvent(start.put());
    table->get_SpanEndEvent(end.put());
    EXPECT_TRUE(start && end) << "the spans are set again";
}

TEST_F(TemplatePair, RemovesNewEventsInsideTheSpansOnRequest)
{
    auto analysis = Analysis();
    // The request is set before Analyse. The splice at 12.5 km, which the test above sees kept and
    // marked, must then be gone from the table.
    analysis->put_RemoveUnmatchedEvents(VARIANT_TRUE);
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    EXPECT_FALSE(near(eventsOf(m_Current.get()), 12500.0));
}

TEST_F(TemplatePair, CarriesTheReferenceCommentOver)
{
    Bstr comment(u"reference run");
    m_Reference->put_Comment(comment.get());
    ASSERT_EQ(Analysis()->Analyse(), S_OK) << takeError().description;
    Bstr copied;
    m_Current->get_Comment(copied.put());
    EXPECT_EQ(copied.utf8(), "reference run");
}

TEST_F(TemplatePair, IdenticalTracesMarkNothing)
{
    // Analysis() would set m_Current, so this test wires its own pair: two traces of the same
    // fibre, whose events must match without leftovers on either side.
    auto analysis = create<ITemplateAnalysis2>(CLSID_TemplateAnalysis);
    auto twin = analysedTrace(templateFibre(true, false), fieldAcquisition());
    analysis->put_Reference(m_Reference.get());
    analysis->put_Current(twin.get());
    ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
    for (const auto& e : eventsOf(twin.get()))
        EXPECT_FALSE(e.status & (NewWhileTemplating | AddedFromReference)) << e.position;
}

TEST_F(TemplatePair, ChecksRunInTheirOrder)
{
    // One analysis goes through the checks: a step supplies what the last check asked for, or
    // breaks one thing and puts it back, so that an error code has a single cause.
    auto analysis = create<ITemplateAnalysis2>(CLSID_TemplateAnalysis);
    EXPECT_EQ(analysis->ValidateTraces(), hresultOf(0xC0040406));
    EXPECT_EQ(takeError().description, "No reference trace has been given.");
    analysis->put_Reference(m_Reference.get());
    EXPECT_EQ(analysis->ValidateTraces(), hresultOf(0xC0040407));
    EXPECT_EQ(takeError().description, "No current trace has been given.");
    analysis->put_Current(m_Current.get());
    EXPECT_EQ(analysis->ValidateTraces(), S_OK) << takeError().description;

    // These are the settings of the current trace itself, already handed to the analysis, so a
    // changed pulse takes effect at the next ValidateTraces without setting the trace again.
    auto settings = comQuery<IAcquisitionSettings>(m_Current.get());
    double pulse = 0.0;
    settings->get_Pulse(&pulse);
    settings->put_Pulse(pulse * 4.0);
    EXPECT_EQ(analysis->ValidateTraces(), S_OK) << "four times the reference's pulse passes";
    // Both traces start with the same pulse, so the factors are ratios to the reference: 4 passes,
    // 10 is refused, and the limit lies somewhere between.
    settings->put_Pulse(pulse * 10.0);
    EXPECT_EQ(analysis->ValidateTraces(), hresultOf(0xC004040B));
    analysis->put_PulseValidating(VARIANT_FALSE);
    EXPECT_EQ(analysis->ValidateTraces(), S_OK);
    analysis->put_PulseValidating(VARIANT_TRUE);
    settings->put_Pulse(pulse);

    // This reference keeps the original table alive while the trace is without it, so that it can
    // be put back after the two table checks.
    ComPtr<IEventCollection> currentTable;
    m_Current->get_EventTable(currentTable.put());
    m_Current->put_EventTable(nullptr);
    EXPECT_EQ(analysis->ValidateTraces(), hresultOf(0xC0040405));
    // This table has events but no span end, so it gets past the missing-table check and fails at
    // a different one.
    m_Current->put_EventTable(makeTable({{Reflection, 64, 0.0, 0.3, -55.0}, {NegativeSplice, 0, 900.0, 0.2},
                                  {Reflection, 0, 2000.0, 0.0, -14.0}}).get());
    EXPECT_EQ(analysis->ValidateTraces(), hresultOf(0xC0040411)) << "no span end";
    m_Current->put_EventTable(currentTable.get());

    ComPtr<IModuleInformation> module;
    m_Current->get_ModuleInformation(module.put());
    // The original information stays in `module` and goes back afterwards; the fibre code of this
    // replacement makes the pair singlemode against multimode.
    auto multimode = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    comQuery<IModuleInformation>(multimode.get())->put_FiberCode(FiberC);
    m_Current->put_ModuleInformation(comQuery<IModuleInformation>(multimode.get()).get());
    EXPECT_EQ(analysis->ValidateTraces(), hresultOf(0xC0040423));
    EXPECT_EQ(takeError().description, "Can not use singlemode trace with multimode trace for this operation.");
    m_Current->put_ModuleInformation(module.get());

    auto bare = analysedTrace(templateFibre(true, false), fieldAcquisition());
    bare->put_EventTable(nullptr);
    EXPECT_EQ(analysis->put_Reference(bare.get()), E_POINTER) << "a reference must be analysed";
}

TEST_F(TemplatePair, ToleranceAndFibreInformation)
{
    auto analysis = Analysis();
    EXPECT_EQ(analysis->put_Tolerance(-1.0), E_INVALIDARG);
    double fallback = 0.0;
    // The default needs the pair: it is positive here, while an analysis without traces answers
    // with the missing-reference code of ValidateTraces.
    EXPECT_EQ(analysis->get_DefaultTolerance(&fallback), S_OK) << takeError().description;
    EXPECT_GT(fallback, 0.0);
    auto none = create<ITemplateAnalysis2>(CLSID_TemplateAnalysis);
    EXPECT_EQ(none->get_DefaultTolerance(&fallback), hresultOf(0xC0040406));
    EXPECT_EQ(analysis->CopyFiberInfo(static_cast<IFiber*>(nullptr), static_cast<IFiber*>(nullptr)), E_INVALIDARG);
}

TEST_F(TemplatePair, TheDuplicatorCopiesTheReferenceTableIndependently)
{
    auto duplicator = create<IEventTableDuplicator>(CLSID_EventTableDuplicator);
    EXPECT_EQ(duplicator->ValidateTraces(), hresultOf(0xC0040406));
    duplicator->put_Reference(m_Reference.get());
    EXPECT_EQ(duplicator->ValidateTraces(), hresultOf(0xC0040407));
    duplicator->put_Current(m_Current.get());
    ASSERT_EQ(duplicator->Analyse(), S_OK) << takeError().description;
    const auto reference = eventsOf(m_Reference.get());
    const auto copied = eventsOf(m_Current.get());
    ASSERT_EQ(copied.size(), reference.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].position, reference[i].position);
        EXPECT_EQ(copied[i].status, reference[i].status);
    }
    ComPtr<IEventCollection> table;
    m_Current->get_EventTable(table.put());
    // If both tables shared one event object, the 9.0 written to the copy would show up in the
    // reference as well.
    physicalEvents(table.get()).front()->put_Loss(9.0);
    EXPECT_NE(eventsOf(m_Reference.get()).front().loss, 9.0);
}

TEST_F(TemplatePair, TheDuplicatorRefusesWhatItCannotCopy)
{
    auto duplicator = create<IEventTableDuplicator>(CLSID_EventTableDuplicator);
    auto shorter = makeTrace(linkRecipe("span-25km", 100e-9, 40e-9, 4096));
    duplicator->put_Reference(m_Reference.get());
    duplicator->put_Current(shorter.get());
    EXPECT_EQ(duplicator->ValidateTraces(), hresultOf(0xC004040A));
    EXPECT_EQ(takeError().description, "The traces do not have the same range.");
    // A reference without a table is not copied silently: the call says so.
    auto unanalysed = makeTrace(linkRecipe("span-25km", 100e-9, 40e-9, 4096));
    // This trace is made like `shorter`, whose range was refused above, yet the code returned is
    // the one for the missing table, so that is found before the range mismatch.
    duplicator->put_Reference(unanalysed.get());
    duplicator->put_Current(m_Current.get());
    ComPtr<IEventCollection> before;
    m_Current->get_EventTable(before.put());
    EXPECT_EQ(duplicator->Analyse(), hresultOf(0xC0040418));
    ComPtr<IEventCollection> after;
    m_Current->get_EventTable(after.put());
    // `before` still holds a reference, so a new table could not have been given the same address;
    // equal pointers mean the same object.
    EXPECT_EQ(after.get(), before.get()) << "the current table stays";
    auto notATrace = create<IEventCollection>(CLSID_EventCollection);
    // The setter answers S_OK for an object that is not a trace, but the next check finds no
    // reference: the earlier one is gone and the new one was not taken.
    EXPECT_EQ(duplicator->put_Reference(reinterpret_cast<ITrace*>(notATrace.get())), S_OK);
    EXPECT_EQ(duplicator->ValidateTraces(), hresultOf(0xC0040406));
}

} // namespace
} // namespace event_solver_test
