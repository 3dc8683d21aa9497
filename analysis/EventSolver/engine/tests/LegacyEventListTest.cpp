// The legacy engine's event list: its shape under insertion and removal, the fit cursors of the
// neighbouring events, the searches the passes use, and the events themselves.

#include "analysis/EventSolver/engine/tests/LegacyTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DuveLegacyAnalysis::testing {
namespace {

// Inserts events into the list of a bench built on a synthetic trace, then reads the list back by
// index, by position or as text. Positions are sample indexes, and the list keeps a fibre section
// after each event, so an insertion inside a section splits that section in two. The list lives in
// the fixture's bench, and giving the fixture a new bench is how a test starts again from an empty
// trace-long section. The event tests at the end use single events without a list.
struct Shape {
    int type;
    int start;
    int end;
};

std::vector<Shape> ShapeOf(const COTDRListMng& list)
{
    std::vector<Shape> shape;
    for (int i = 0; i < list.Count(); ++i)
        shape.push_back({list.GetAt(i)->GetType(), list.GetAt(i)->GetStart(), list.GetAt(i)->GetEnd()});
    return shape;
}

// Shape has no comparison operator, so lists are compared as text, and a failed check then prints
// both lists in full. A positive-loss splice (type 2) from 400 to 410 reads "[2 400..410]".
std::string Describe(const std::vector<Shape>& shape)
{
    std::string text;
    for (const Shape& s : shape)
        text += "[" + std::to_string(s.type) + " " + std::to_string(s.start) + ".." + std::to_string(s.end) + "]";
    return text;
}

class LegacyEventList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trace falls by 0.001 dB per sample from 35 dB, and its valid indexes are 0 to 999.
        // That is why the last section of the expected lists ends at 999.
        m_Bench = MakeBench(SyntheticTrace(1000, 35.0, 0.001).Samples());
    }
    COTDRListMng& List() { return m_Bench->list; }

    // Replacing the bench destroys the old list, so references and pointers taken from List() do
    // not outlive a SetUp call or a new MakeBench.
    std::unique_ptr<LegacyBench> m_Bench;
};

struct InsertionCase {
    // Inserted in this order. The return codes are not checked here, so a refusal shows only as a
    // list that did not change.
    std::vector<Shape> inserted;
    std::vector<Shape> expected;
    const char* why;
};

const InsertionCase kInsertions[] = {
    {{}, {{Section, 0, 999}}, "a fresh list is one section over the trace"},
    {{{PositiveLossSplice, 400, 410}}, {{Section, 0, 400}, {PositiveLossSplice, 400, 410}, {Section, 400, 999}},
        "a splice splits the section it falls in; the section after it starts at its start"},
    {{{Launch, 0, 12}}, {{Launch, 0, 12}, {Section, 0, 999}}, "an event at sample 0 goes to the head unsplit"},
    {{{Launch, 0, 12}, {Reflection, 600, 640}},
        {{Launch, 0, 12}, {Section, 0, 600}, {Reflection, 600, 640}, {Section, 600, 999}},
        "after the head event, the next one splits the first section"},
    {{{PositiveLossSplice, 400, 410}, {PositiveLossSplice, 405, 420}},
        {{Section, 0, 400}, {PositiveLossSplice, 400, 410}, {Section, 400, 999}},
        "an overlapping event is refused"},
    {{{PositiveLossSplice, 400, 410}, {PositiveLossSplice, 410, 420}},
        {{Section, 0, 400}, {PositiveLossSplice, 400, 410}, {Section, 400, 999}},
        "one shared sample is an overlap"},
};

TEST_F(LegacyEventList, KeepsSectionsBetweenEvents)
{
    for (const auto& c : kInsertions) {
        // GoogleTest calls SetUp once per test, not once per row; without this call the events of
        // one row would still be in the list for the next.
        SetUp();
        for (const Shape& s : c.inserted)
            Insert(List(), Element(s.type, s.start, s.end));
        EXPECT_EQ(Describe(ShapeOf(List())), Describe(c.expected)) << c.why;
    }
}

TEST_F(LegacyEventList, RefusesOverlapsAndSectionsWithTheirCodes)
{
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 400, 410)), 0);
    // Sample 410 is the splice's last sample, so sharing just that one is enough for the overlap
    // code.
    EXPECT_EQ(Insert(List(), Element(Reflection, 410, 430)), kListOverlap);
    // The range 600..700 is free of events; the refusal comes from the type alone, since sections
    // are made by the list itself.
    EXPECT_EQ(Insert(List(), Element(Section, 600, 700)), kListSectionRefused);
}

TEST_F(LegacyEventList, MeasuresTheSectionsOnBothSidesOfAnInsertedEvent)
{
    // An event inside the only section gives three elements: the section before at index 0, the
    // event at 1 and the section after at 2.
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 400, 410, 0.5)), 0);
    const CBaseEvent& before = *List().GetAt(0);
    const CBaseEvent& after = *List().GetAt(2);
    EXPECT_NEAR(before.GetAttenuation(), 0.001, 1e-4) << "dB per sample, positive for a loss";
    EXPECT_NEAR(before.GetLoss(), 0.4, 0.02) << "the attenuation times the length";
    // The trace reads about 34.6 dB here, so the expected 29.5 dB can come only from the event's
    // own level and loss, not from the samples.
    EXPECT_NEAR(after.GetLevel(), 30.0 - 0.5, 1e-9) << "the level after the event";
    EXPECT_FALSE(before.HasStatus(StatusAttenuationOutOfRange));
}

TEST_F(LegacyEventList, KeepsFitCursorsWithin500SamplesOfTheirEvent)
{
    // The last expected cursor is 1405, past the end of the fixture's 1000 samples, so a longer
    // trace is needed to see the 500-sample limit rather than the trace end.
    m_Bench = MakeBench(SyntheticTrace(3000, 35.0, 0.001).Samples());
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 100, 105)), 0);
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 700, 705)), 0);
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 900, 905)), 0);
    // Sections take the even indexes, so the three events sit at 1, 3 and 5.
    const CBaseEvent& first = *List().GetAt(1);
    const CBaseEvent& second = *List().GetAt(3);
    const CBaseEvent& third = *List().GetAt(5);
    // 100 - 500 would be negative, so the cursor stops at sample 0.
    EXPECT_EQ(first.GetLeftCursor(), 0) << "up to the start of the trace";
    EXPECT_EQ(first.GetRightCursor(), 605) << "600 samples to the next event: 500 from this one";
    EXPECT_EQ(second.GetLeftCursor(), 200) << "500 samples before the event";
    // 705 + 500 is 1205, but the next event starts at 900 and the nearer limit holds.
    EXPECT_EQ(second.GetRightCursor(), 900) << "up to the next event";
    EXPECT_EQ(third.GetLeftCursor(), 705) << "from the previous event's end";
    EXPECT_EQ(third.GetRightCursor(), 1405) << "limited to 500 samples after the event";
}

TEST_F(LegacyEventList, MergesTheSectionsAroundARemovedEvent)
{
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 400, 410)), 0);
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 700, 710)), 0);
    // Index 1 is the splice at 400. Its removal must also join the sections 0..400 and 400..700,
    // or two sections would stand side by side.
    ASSERT_EQ(List().RemoveAndDelete(List().GetAt(1)), 0);
    EXPECT_EQ(Describe(ShapeOf(List())),
        Describe({{Section, 0, 700}, {PositiveLossSplice, 700, 710}, {Section, 700, 999}}));
    // While the first splice was there, its end at 410 was the limit; with it gone, 700 - 500 =
    // 200 applies. Removal therefore has to renew the cursors of the neighbouring events.
    EXPECT_EQ(List().GetAt(1)->GetLeftCursor(), 200) << "the left cursor reaches back over the merged section";
}

struct RemovalCase {
    int elements; // events inserted before the fibre end
    int expected;
    const char* why;
};

const RemovalCase kEndRemovals[] = {
    {2, kListNotRemovable, "a fibre end in a list of 5 elements stays"},
    {1, 0, "from a list of 3 elements it is removed"},
};

TEST_F(LegacyEventList, ProtectsTheFibreEndOfALongerList)
{
    for (const auto& c : kEndRemovals) {
        SetUp();
        if (c.elements == 2) {
            ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 200, 210)), 0);
        }
        auto end = Element(Reflection, 600, 620);
        end->AddStatus(StatusEndOfFiber);
        // The pointer is taken before the move because the unique_ptr is null afterwards. It names
        // the element now owned by the list and must not be used once a removal has succeeded.
        CBaseEvent* fibreEnd = end.get();
        ASSERT_EQ(Insert(List(), std::move(end)), 0);
        // Each event inserted away from sample 0 adds itself and one more section to the initial
        // one: one event gives 3 elements, two give 5.
        ASSERT_EQ(List().Count(), 2 * c.elements + 1);
        EXPECT_EQ(List().RemoveAndDelete(fibreEnd), c.expected) << c.why;
    }
}

TEST_F(LegacyEventList, NeverRemovesASectionOrTheLaunchOfALongerList)
{
    ASSERT_EQ(Insert(List(), Element(Launch, 0, 10)), 0);
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 300, 310)), 0);
    // Index 1 is the section 0..300 between launch and splice; the launch at index 0 was added in
    // front without a split.
    EXPECT_EQ(List().RemoveAndDelete(List().GetAt(1)), kListNotRemovable);
    EXPECT_EQ(List().RemoveAndDelete(List().GetAt(0)), kListNotRemovable);
}

TEST_F(LegacyEventList, FindsElementsByPosition)
{
    // The list becomes launch, section 0..300, splice, section 300..600, reflection, section
    // 600..999, at indexes 0 to 5.
    ASSERT_EQ(Insert(List(), Element(Launch, 0, 10)), 0);
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 300, 310)), 0);
    ASSERT_EQ(Insert(List(), Element(Reflection, 600, 620)), 0);
    EXPECT_EQ(List().FindLastEventBefore(500)->GetStart(), 300);
    // The launch starts at 0 itself, so the search is strict: an event at the given position does
    // not count as before it.
    EXPECT_EQ(List().FindLastEventBefore(0), nullptr);
    EXPECT_EQ(List().FindFirstEventAfter(310)->GetStart(), 600);
    EXPECT_EQ(List().FindFirstEventAfter(700), List().GetAt(List().Count() - 2)) << "the last event when none";
    EXPECT_EQ(List().FindElementContaining(450)->GetStart(), 300) << "the section after the splice";
    // Elements 4 and 5 both start at 600, because a section shares the start of its event; the
    // first match is returned.
    EXPECT_EQ(List().IndexOfStart(600), 4) << "the reflection, not the section after it";
    // No element starts at 601, and the count, one past the last valid index, says so.
    EXPECT_EQ(List().IndexOfStart(601), List().Count());
    EXPECT_EQ(List().FindEndEvent(), nullptr);
    // The end event is known by this status bit, not by its type or its place in the list.
    List().GetAt(4)->AddStatus(StatusEndOfFiber);
    EXPECT_EQ(List().FindEndEvent(), List().GetAt(4));
}

TEST_F(LegacyEventList, FindsTheGapsBetweenEvents)
{
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 300, 310)), 0);
    ASSERT_EQ(Insert(List(), Element(PositiveLossSplice, 350, 360)), 0);
    // Both bounds are read as the search range and overwritten with the gap found. The range
    // 250..500 has free parts 250..299, 311..349 and 361..500, and the middle one, 39 samples
    // long, is too short for 40.
    int from = 250;
    int to = 500;
    ASSERT_TRUE(List().FindGap(40, from, to, true));
    EXPECT_EQ(from, 250);
    EXPECT_EQ(to, 299) << "the first free part from the start";
    // The first call has narrowed the bounds to 250..299, so they are set again before the search
    // from the other end.
    from = 250;
    to = 500;
    ASSERT_TRUE(List().FindGap(40, from, to, false));
    EXPECT_EQ(from, 361);
    EXPECT_EQ(to, 500) << "the last free part from the end";
    from = 300;
    to = 360;
    EXPECT_FALSE(List().FindGap(40, from, to, true)) << "39 free samples at most";
}

TEST(LegacyEvent, ClonesItsSubEventsButNotItsComment)
{
    CBaseEvent event;
    event.SetType(MultiReflection);
    event.SetComment(std::make_shared<CCommentRecord>(CCommentRecord{"kept", true, false}));
    // The starts are out of order on purpose, so that sorting the copy changes something and would
    // show in the original if the two shared sub-events.
    for (int start : {40, 10, 25}) {
        auto sub = event.NewSubEvent();
        sub->SetStart(start);
        event.AddSubEvent(std::move(sub));
    }
    const auto copy = event.Clone();
    EXPECT_EQ(copy->GetComment(), nullptr);
    ASSERT_EQ(copy->GetSubEventCount(), 3);
    copy->SortSubEvents();
    EXPECT_EQ(copy->GetSubEvent(0)->GetStart(), 10);
    EXPECT_EQ(copy->GetSubEvent(2)->GetStart(), 40);
    EXPECT_EQ(event.GetSubEvent(0)->GetStart(), 40) << "the original keeps its order";
    // No loss or reflectance was set on the event, so these answers cannot rest on stored values.
    EXPECT_TRUE(copy->IsReflective());
    EXPECT_TRUE(copy->HasLoss());
    EXPECT_TRUE(copy->HasSubReflections());
}

TEST(LegacyEvent, StartsWithTheMarkersOfMissingValues)
{
    const CBaseEvent event;
    EXPECT_EQ(event.GetLoss(), kNoValue);
    EXPECT_EQ(event.GetAttenuation(), kNoValue);
    EXPECT_EQ(event.GetNoise(), kNoValue);
    EXPECT_EQ(event.GetReflectance(), kNoReflectance);
}

} // namespace
} // namespace DuveLegacyAnalysis::testing
