// The candidate table's merge rules, the engine event list, event matching and the event
// manager's edits.

#include "analysis/EventSolver/engine/EngineCodes.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/EventCandidateTable.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/EventTable.h"
#include "analysis/EventSolver/engine/MatchEventDistance.h"
#include "analysis/EventSolver/engine/MatchEventUtil.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"
#include "analysis/EventSolver/engine/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DuveSignalProcessing::testing {
namespace {

// The height is the same for every candidate, so only type, cursors and tolerance can decide how
// two of them merge.
CEventCandidate Candidate(int type, int a, int b, int tolerance)
{
    CEventCandidate r;
    r.type = type;
    r.cursorA = a;
    r.cursorB = b;
    r.tolerance = tolerance;
    r.height = 1.0;
    return r;
}

class CandidateTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A straight line without any event, falling from 30 dB to about 29 dB; its 5000 samples
        // set the range the cursors must stay in.
        FillRecord(m_Record, 5000, [](int i) { return 30.0 - 0.0002 * i; });
        m_Layer = std::make_unique<CTraceLayerForAnalysis>(m_Record, false);
        // The table gets a plain pointer. It is declared after the layer, so it is destroyed
        // first.
        m_Table.SetLayer(m_Layer.get());
    }

    CTraceRecord m_Record;
    std::unique_ptr<CTraceLayerForAnalysis> m_Layer;
    CEventCandidateTable m_Table;
};

TEST_F(CandidateTable, SameTypeWithinToleranceIsTheSameEvent)
{
    EXPECT_TRUE(m_Table.Add(Candidate(Reflection, 100, 110, 3)));
    // The starts are 5 samples apart, more than the first candidate's tolerance of 3 but within
    // this one's 8. It counts as the same event, so Add returns false and the count stays at 1.
    EXPECT_FALSE(m_Table.Add(Candidate(Reflection, 105, 120, 8)));
    EXPECT_EQ(m_Table.Count(), 1);
}

TEST_F(CandidateTable, OverlappingSpliceBeforeAnotherMovesItsStartBack)
{
    EXPECT_TRUE(m_Table.Add(Candidate(NegativeSplice, 200, 230, 2)));
    // False means that no record was added, not that nothing changed: 190 to 210 overlaps 200 to
    // 230 from the left, so the stored start moves from 200 to 190.
    EXPECT_FALSE(m_Table.Add(Candidate(PositiveSplice, 190, 210, 2)));
    EXPECT_EQ(m_Table[0].cursorA, 190);
}

TEST_F(CandidateTable, ContainedCandidateIsRefusedWithoutChange)
{
    EXPECT_TRUE(m_Table.Add(Candidate(Reflection, 300, 400, 2)));
    // 320 to 350 lies wholly inside 300 to 400, so it has nothing to extend, and both stored
    // cursors must stay.
    EXPECT_FALSE(m_Table.Add(Candidate(NegativeSplice, 320, 350, 2)));
    EXPECT_EQ(m_Table[0].cursorA, 300);
    EXPECT_EQ(m_Table[0].cursorB, 400);
}

TEST_F(CandidateTable, FullTableIgnoresFurtherRecords)
{
    // Single-sample reflections two samples apart with no tolerance neither overlap nor match, so
    // each takes a record. This needs twice the capacity to fit in the 5000 samples, or cursors
    // brought inside the trace would coincide.
    for (int i = 0; i < CEventCandidateTable::kCapacity; ++i)
        ASSERT_TRUE(m_Table.Add(Candidate(Reflection, i * 2, i * 2, 0))) << i;
    // An odd index, so it cannot match a stored even one: only the full table can be the reason
    // for the refusal.
    EXPECT_FALSE(m_Table.Add(Candidate(Reflection, 4999, 4999, 0)));
    EXPECT_EQ(m_Table.Count(), CEventCandidateTable::kCapacity);
}

TEST_F(CandidateTable, CursorsAreBroughtInsideTheTrace)
{
    // Both cursors lie outside: -20 becomes 0 and 9000 becomes 4999, the last of the 5000 samples.
    EXPECT_TRUE(m_Table.Add(Candidate(Reflection, -20, 9000, 0)));
    EXPECT_EQ(m_Table[0].cursorA, 0);
    EXPECT_EQ(m_Table[0].cursorB, 4999);
}

// Sets positions only, as the list and matching tests compare those; the sample cursors keep their
// defaults.
std::unique_ptr<CPhysicalEvent> EventAt(double a, double b, int type = Reflection)
{
    auto event = std::make_unique<CPhysicalEvent>();
    event->m_Type = type;
    event->m_Position = event->m_CursorAPosition = a;
    event->m_CursorBPosition = b;
    event->m_Length = b - a;
    return event;
}

TEST(EventListMng, InsertSortedRefusesAnEventStartingOnAnotherOnesEnd)
{
    CEventListMng list;
    // The result is the index the event took, or -1 when refused. The event at 200 lands between
    // 100 and 300 and gets index 1; the one at 120 starts exactly where the first ends, so it is
    // refused and the count stays at 3.
    EXPECT_EQ(list.InsertSorted(EventAt(100, 120)), 0);
    EXPECT_EQ(list.InsertSorted(EventAt(300, 320)), 1);
    EXPECT_EQ(list.InsertSorted(EventAt(200, 210)), 1);
    EXPECT_EQ(list.InsertSorted(EventAt(120, 150)), -1);
    EXPECT_EQ(list.Count(), 3);
}

TEST(EventListMng, RemoveAtOutsideTheListIsRefused)
{
    CEventListMng list;
    list.Add(EventAt(1, 2));
    // With one event, index 1 is just past the end and -1 just before the start. The valid removal
    // comes last because it empties the list.
    EXPECT_EQ(list.RemoveAt(1), -1);
    EXPECT_EQ(list.RemoveAt(-1), -1);
    EXPECT_EQ(list.RemoveAt(0), 0);
}

TEST(EventListMng, CopyIsDeep)
{
    CEventListMng list;
    auto event = EventAt(5, 6);
    event->m_SubEvents.resize(2);
    event->SetComment("connector");
    list.Add(std::move(event));
    list.Add(std::make_unique<CFiberSection>());
    CEventListMng copy;
    copy.CopyFrom(list);
    ASSERT_EQ(copy.Count(), 2);
    // Clearing the comment in the original must leave the copy's alone. The fibre section checks
    // that an entry keeps its own kind when copied.
    list.PhysicalAt(0)->SetComment(nullptr);
    EXPECT_EQ(copy.PhysicalAt(0)->m_Comment, "connector");
    EXPECT_EQ(copy.PhysicalAt(0)->m_SubEvents.size(), 2u);
    EXPECT_NE(copy.SectionAt(1), nullptr);
}

TEST(MatchEventDistance, ToleranceAndCursorAliasing)
{
    struct MatchCase {
        double ra, rb, ca, cb, tolerance;
        bool aliasing;
        int expected;
        const char* why;
    };
    // The tolerance is inclusive and applies to the starts, while aliasing also accepts
    // overlapping windows. In the third and fourth cases the starts are 15 apart with a tolerance
    // of 10, so only the overlap from 115 to 120 can make the match.
    const MatchCase cases[] = {
        {100, 100, 110, 110, 10, false, 1, "exactly the tolerance apart"},
        {100, 100, 110.001, 110.001, 10, false, 0, "a hair further"},
        {100, 120, 115, 140, 10, true, 1, "windows overlap with aliasing on"},
        {100, 120, 115, 140, 10, false, 0, "windows overlap with aliasing off"},
        {100, 120, 120.5, 140, 0.1, true, 0, "windows apart"},
        {100, 120, 120, 140, 0.1, true, 1, "a shared end point overlaps"},
    };
    const CMatchEventDistance match;
    for (const auto& c : cases) {
        const auto r = EventAt(c.ra, c.rb);
        const auto e = EventAt(c.ca, c.cb);
        EXPECT_EQ(match.MatchEvents(r.get(), e.get(), c.tolerance, c.aliasing), c.expected) << c.why;
    }
    const auto r = EventAt(1, 2);
    // A missing reference and a missing current event have codes of their own, and Distance
    // answers NaN instead of a number that could pass for a real distance.
    EXPECT_EQ(match.MatchEvents(nullptr, r.get(), 1, false), CMatchEventDistance::kNoReference);
    EXPECT_EQ(match.MatchEvents(r.get(), nullptr, 1, false), CMatchEventDistance::kNoCurrent);
    EXPECT_TRUE(std::isnan(match.Distance(r.get(), nullptr)));
}

TEST(MatchEventUtil, FindMatchPrefersTheCloserOverlappingItem)
{
    CEventListMng list;
    list.Add(EventAt(90, 130));
    list.Add(EventAt(108, 112));
    const auto probe = EventAt(110, 111);
    // Both windows overlap the probe, but the first starts 20 away and the second only 2, so the
    // second wins although it comes later in the list.
    EXPECT_EQ(CMatchEventUtil().FindMatch(list, *probe, 5.0, true), 1);
    const auto apart = EventAt(500, 501);
    // Both items start within 1000 of position 500, 410 and 392 away, but neither window reaches
    // 500. In this call distance alone does not make a match.
    EXPECT_EQ(CMatchEventUtil().FindMatch(list, *apart, 1000.0, true), -1);
}

TEST(MatchEventUtil, FindForwardTakesTheNearerNextItem)
{
    CEventListMng a;
    a.Add(EventAt(1000, 1000));
    CEventListMng b;
    b.Add(EventAt(997, 1001));
    b.Add(EventAt(1002, 1002));
    // Both items are within the tolerance of 5, at 3 and 2 from position 1000. The nearer one is
    // taken, although the first comes earlier and its window contains the position.
    EXPECT_EQ(CMatchEventUtil().FindForward(a, b, 0, -1, 5.0, 0.0), 1);
}

TEST(MatchEventUtil, MatchByLossWithoutWindowRefuses)
{
    CEventListMng a, b;
    a.Add(EventAt(1000, 1000));
    b.Add(EventAt(1000, 1000));
    // The two events coincide, so the distance tolerance of 5 cannot be what refuses the match.
    EXPECT_EQ(CMatchEventUtil().MatchByLoss(a, b, 0, 0, 5.0, 0.0), -1);
}

TEST(MatchEventUtil, FindDirectionalCutsThePreviousMatch)
{
    CEventListMng a, b;
    a.Add(EventAt(100, 150));
    b.Add(EventAt(120, 120));
    CMatchEventUtil().FindDirectional(a, b, 0, 0, 5.0, false);
    // The event ran from 100 to 150 and the other list's starts at 120. It is cut to end one unit
    // before that, leaving a length of 19 instead of 50.
    EXPECT_DOUBLE_EQ(a.At(0)->m_Length, 120.0 - 1.0 - 100.0);
}

class EventManagement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The step of 0.3 dB falls between samples 1999 and 2000, from about 29.6 dB to 29.3 dB,
        // inside the splice's cursors of 1995 and 2010.
        FillRecord(m_Record, 4000, [](int i) { return 30.0 - 0.0002 * i - (i >= 2000 ? 0.3 : 0.0); });
        auto launch = std::make_unique<CPhysicalEvent>();
        launch->m_Status = LaunchLevel;
        launch->m_CursorB = 10;
        auto splice = std::make_unique<CPhysicalEvent>();
        splice->m_Type = NegativeSplice;
        splice->m_CursorA = 1995;
        splice->m_CursorB = 2010;
        auto end = std::make_unique<CPhysicalEvent>();
        end->m_Status = EndOfFiber;
        end->m_CursorA = end->m_CursorB = 3900;
        m_Events.Add(std::move(launch));
        m_Events.Add(std::move(splice));
        m_Events.Add(std::move(end));
        // The manager works on the fixture's own list, so the tests see its edits in m_Events. It
        // is declared last and therefore destroyed before the list, record and sections.
        m_Manager = std::make_unique<CEventManager>(m_Events, m_Record, m_Sections);
        m_Manager->RecomputeAll();
    }

    CTraceRecord m_Record;
    CPhysicalFiberSectionCharacteristicsList m_Sections = SingleModeSection();
    CEventListMng m_Events;
    std::unique_ptr<CEventManager> m_Manager;
};

TEST_F(EventManagement, RecomputeAllBuildsSectionsAndMeasuresTheSplice)
{
    // Three events and the two sections between them: launch at 0, splice at 2, end at 4, with the
    // sections at 1 and 3. The tests below rely on these indexes.
    ASSERT_EQ(m_Events.Count(), 5);
    EXPECT_NE(m_Events.SectionAt(1), nullptr);
    EXPECT_NEAR(m_Events.PhysicalAt(2)->m_Loss, 0.3, 0.02);
    EXPECT_TRUE(std::isnan(m_Events.PhysicalAt(4)->m_Loss));
}

TEST_F(EventManagement, DeletingOutsideTheListIsRefused)
{
    EXPECT_EQ(m_Manager->DeleteEvent(m_Events.Count()), kCannotDeleteEvent);
    EXPECT_EQ(m_Manager->DeleteEvent(2), 0);
    // The splice goes and the sections on either side of it become one, so five entries drop to
    // three.
    EXPECT_EQ(m_Events.Count(), 3);
}

TEST_F(EventManagement, SpansWithoutEventsThereAddTwoEvents)
{
    // Length of one sample period along the fibre, about 1.02 m for this section. Samples 500 and
    // 3000 both fall on plain fibre, away from the launch, the splice and the end, so new events
    // are needed there.
    const double metres = HalfGroupVelocity(m_Sections) * kT;
    m_Manager->SetSpans(500 * metres, 3000 * metres, false);
    const CPhysicalEvent* start = m_Manager->FindSpanStart();
    const CPhysicalEvent* end = m_Manager->FindSpanEnd();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    // Compared as whole values, not masked: the added events may carry no other status bits.
    EXPECT_EQ(start->m_Status, SpanStart | AddedForSpan);
    EXPECT_EQ(end->m_Status, SpanEnd | AddedForSpan);
    m_Manager->ResetSpans();
    EXPECT_EQ(m_Manager->FindSpanStart(), nullptr);
    EXPECT_EQ(m_Manager->FindSpanEnd(), nullptr);
}

TEST_F(EventManagement, LinkValuesFollowTheSpans)
{
    MarkDefaultSpans(*m_Manager, m_Events);
    CTraceMeasurementsBridge bridge;
    bridge.SetTrace(&m_Record);
    bridge.SetCharacteristics(&m_Sections);
    bridge.RecalculateValues(m_Events);
    const double inner = bridge.SpansLoss(m_Events, false, false);
    // The fibre gives 0.0002 × 3900 = 0.78 dB and the splice 0.3 dB, so about 1.08 dB is expected.
    EXPECT_NEAR(inner, 0.3 + 0.0002 * 3900, 0.03);
    // With a single splice on the link, the average is that splice's own loss.
    EXPECT_NEAR(bridge.SpansAverageSpliceLoss(m_Events, true, true), 0.3, 0.02);
    EXPECT_GT(bridge.FiberLength(m_Events), 0.0);
    // The length needs a real event at the end: once its type says continuous fibre, the answer is
    // NaN rather than a length up to the last cursor.
    m_Events.PhysicalAt(4)->m_Type = ContinuousFiber;
    EXPECT_TRUE(std::isnan(bridge.FiberLength(m_Events)));
}

// Another maker's table gives the fibre end the drop into the noise after it as a loss: the
// link's loss stops at its end all the same.
TEST_F(EventManagement, LinkLossLeavesOutTheDropAfterTheFibreEnd)
{
    MarkDefaultSpans(*m_Manager, m_Events);
    CTraceMeasurementsBridge bridge;
    bridge.SetTrace(&m_Record);
    bridge.SetCharacteristics(&m_Sections);
    bridge.RecalculateValues(m_Events);
    CPhysicalEvent& end = *m_Events.PhysicalAt(4);
    ASSERT_TRUE(end.HasStatus(EndOfFiber));
    // The reference values are taken with no loss on the end event. The 20 dB set afterwards is
    // far above the link's own loss of about 1 dB, so counting it would show at once.
    end.m_Loss = kNaN;
    const double span = bridge.SpansLoss(m_Events, true, true);
    const double total = bridge.TotalLoss(m_Events);
    end.m_Loss = 20.0;
    EXPECT_DOUBLE_EQ(bridge.SpansLoss(m_Events, true, true), span);
    EXPECT_DOUBLE_EQ(bridge.TotalLoss(m_Events), total);
}

TEST_F(EventManagement, TotalOrlNeedsTheLaunchLevelWhenASpanStartIsSet)
{
    CTraceMeasurementsBridge bridge;
    bridge.SetTrace(&m_Record);
    bridge.SetCharacteristics(&m_Sections);
    // The trace's fibre starts at 30 dB: expected so, its injection passes the check.
    m_Record.m_ExpectedInjection = bridge.GetInjectionLevel();
    // Assigning the status drops the launch bit the fixture set. Setting both bits next, with all
    // else equal, shows that the missing launch level caused the NaN.
    m_Events.PhysicalAt(0)->m_Status = SpanStart;
    EXPECT_TRUE(std::isnan(bridge.TotalOrl(m_Events)));
    m_Events.PhysicalAt(0)->m_Status = SpanStart | LaunchLevel;
    EXPECT_TRUE(std::isfinite(bridge.TotalOrl(m_Events)));
}

// An injection level 4 dB off the expected one fails the total's check: not available, not the
// 0 dB that reads as a dead short.
TEST_F(EventManagement, TotalOrlIsNotAvailableWhereTheInjectionFailsItsCheck)
{
    CTraceMeasurementsBridge bridge;
    bridge.SetTrace(&m_Record);
    bridge.SetCharacteristics(&m_Sections);
    m_Events.PhysicalAt(0)->m_Status = SpanStart | LaunchLevel;
    m_Record.m_ExpectedInjection = bridge.GetInjectionLevel();
    // The total must be finite while the levels agree, so the NaN at the end can come only from
    // the 4 dB added in between.
    ASSERT_TRUE(std::isfinite(bridge.TotalOrl(m_Events)));
    m_Record.m_ExpectedInjection = bridge.GetInjectionLevel() + 4.0;
    EXPECT_TRUE(std::isnan(bridge.TotalOrl(m_Events)));
}

TEST(EventTable, CommentsSurviveOnlyOnEventsWhoseCursorsStayed)
{
    CEventListMng older, newer;
    for (int a : {10, 20}) {
        auto event = std::make_unique<CPhysicalEvent>();
        event->m_CursorA = a;
        event->m_CursorB = a + 5;
        event->SetComment("kept");
        older.Add(std::move(event));
    }
    // The first event keeps its cursors at 10 and 15; the second moves by one sample, from 20 to
    // 21, which is enough to lose its comment.
    for (int a : {10, 21}) {
        auto event = std::make_unique<CPhysicalEvent>();
        event->m_CursorA = a;
        event->m_CursorB = a + 5;
        newer.Add(std::move(event));
    }
    CopyEventComments(older, newer);
    EXPECT_EQ(newer.At(0)->m_Comment, "kept");
    // The comment must be absent altogether, not present as an empty string.
    EXPECT_FALSE(newer.At(1)->m_Comment.has_value());
}

} // namespace
} // namespace DuveSignalProcessing::testing
