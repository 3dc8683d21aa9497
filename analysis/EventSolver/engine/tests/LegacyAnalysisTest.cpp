// The legacy detection engine: its setup and thresholds, the passes after the detection (echoes,
// losses, fibre end, cleanup, user thresholds), whole runs on synthetic and degenerate traces,
// and runs on two threads at once.

#include "analysis/EventSolver/engine/tests/LegacyEngineDriver.h"
#include "analysis/EventSolver/engine/tests/LegacyTestSupport.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <thread>

namespace DuveLegacyAnalysis::testing {
namespace {

// Writes one line for each list element, with type, status, the cursors around start..end, loss
// and reflectance. The leading newline lets the text be streamed straight after a failure message.
// The two-thread test also compares runs by this text, so a field left out here, such as the level
// or the sub-events, is not compared there either.
std::string Dump(const COTDRListMng& list)
{
    std::ostringstream text;
    // Ten significant digits instead of the stream's default of six, so that small differences in
    // loss or reflectance between two runs still show in the text.
    text.precision(10);
    for (int i = 0; i < list.Count(); ++i) {
        const CBaseEvent& e = *list.GetAt(i);
        text << "\n  " << e.GetType() << " " << e.GetStatus() << " " << e.GetLeftCursor() << " " << e.GetStart() << ".."
             << e.GetEnd() << " " << e.GetRightCursor() << " loss " << e.GetLoss() << " R " << e.GetReflectance();
    }
    return text.str();
}

struct ReflectionWindowCase {
    float pulse;
    float period;
    int window;
};

// In samples these pulses are 100/40 = 2.5, 275/40 = 6.9 and 100/1.25 = 80 long. The first two
// windows, 30 and 64, are far longer than their pulse, while the densely sampled case gets a
// window of exactly the pulse's length.
const ReflectionWindowCase kReflectionWindows[] = {{100.0f, 40e-9f, 30}, {275.0f, 40e-9f, 64}, {100.0f, 1.25e-9f, 80}};

TEST(LegacyAnalysisSetup, SizesTheReflectionWindowByPulseAndSamplingDensity)
{
    for (const auto& c : kReflectionWindows) {
        AnalysisParameters p = OlderFamilyParameters(1000);
        p.SetPulseWidth(c.pulse);
        p.SetSamplingPeriod(c.period);
        CAnalysis analysis;
        analysis.Setup(p);
        EXPECT_EQ(analysis.ReflectionWindow(), c.window) << c.pulse << " ns at " << c.period << " s";
    }
}

TEST(LegacyAnalysisSetup, LimitsTheUsersThresholds)
{
    // One object takes all the calls, so a value stays until the next accepted one. The end
    // threshold is held to 1..25 dB: 30 becomes 25 and 0.5 becomes 1.
    CAnalysis analysis;
    analysis.SetEndOfFiberThreshold(30.0);
    EXPECT_EQ(analysis.EndOfFiberThreshold(), 25.0);
    analysis.SetEndOfFiberThreshold(0.5);
    EXPECT_EQ(analysis.EndOfFiberThreshold(), 1.0);
    analysis.SetSpliceThreshold(0.001);
    EXPECT_EQ(analysis.SpliceThreshold(), 0.02);
    analysis.SetReflectanceThreshold(-10.0);
    EXPECT_EQ(analysis.ReflectanceThreshold(), -14.0);
    // This call has to follow the one above: the -14 left by it shows that NaN was ignored. NaN
    // compares false with any number, so a limit built from plain comparisons could let it
    // through.
    analysis.SetReflectanceThreshold(std::nan(""));
    EXPECT_EQ(analysis.ReflectanceThreshold(), -14.0) << "a threshold the trace does not hold changes nothing";
}

// One analysis has samples but no list, the other a list but zero samples. Both return
// kListNotFound, so the code alone does not tell a caller which of the two is missing.
TEST(LegacyAnalysisSetup, RunsOnlyWithSamplesAndAList)
{
    AnalysisParameters p = OlderFamilyParameters(1000);
    CAnalysis withoutList;
    withoutList.Setup(p);
    withoutList.Trace().SetSamples(SyntheticTrace(1000, 35.0, 0.001).Samples());
    EXPECT_EQ(withoutList.Run(), kListNotFound);
    AnalysisParameters none = OlderFamilyParameters(0);
    CAnalysis withoutSamples;
    withoutSamples.Setup(none);
    COTDRListMng list;
    withoutSamples.AttachList(list);
    EXPECT_EQ(withoutSamples.Run(), kListNotFound);
}

TEST(LegacyAnalysisSetup, MeasuresNoSpliceLossWithAMarkerOutsideTheTrace)
{
    // The arguments are the outer left marker, the start and end of the splice, and the outer
    // right marker. With 2000 samples the last index is 1999, so 2000 is the first position
    // outside. The answer is then 0.0 and not an error, which means that a zero from this method
    // can also stand for a loss that was not measured.
    auto bench = MakeBench(SyntheticTrace(2000, 35.0, 0.001).Step(1000, 0.5).Samples());
    EXPECT_EQ(bench->analysis.GetSpliceLoss(500, 995, 1005, 2000), 0.0);
    EXPECT_EQ(bench->analysis.GetSpliceLoss(-1, 995, 1005, 1500), 0.0);
    // The same splice with all four markers inside the trace gives the 0.5 dB of the step at 1000,
    // which lies between 995 and 1005.
    EXPECT_NEAR(bench->analysis.GetSpliceLoss(500, 995, 1005, 1500), 0.5, 0.02);
}

struct EchoDistanceCase {
    int peakC;
    bool echo;
};

// With A at 1000 and B at 3000 the two are 2000 apart, so the echo is expected at 3000 + 2000 =
// 5000. A peak 50 samples short of that still counts, one 100 samples to either side does not.
const EchoDistanceCase kEchoDistances[] = {{5000, true}, {4950, true}, {4900, false}, {5100, false}};

TEST(LegacyEchoes, LieAtTwiceTheDistanceBetweenTwoReflections)
{
    auto bench = MakeBench(SyntheticTrace(8000, 35.0, 0.0005).Samples());
    const auto A = Element(Reflection, 1000, 1000);
    const auto B = Element(Reflection, 3000, 3000);
    for (const auto& c : kEchoDistances) {
        const auto C = Element(Reflection, c.peakC, c.peakC);
        EXPECT_EQ(bench->analysis.IsEchoDistance(*A, *B, *C), c.echo) << "peak at " << c.peakC;
    }
}

// Each test gets a new bench and places its elements by hand, then calls a single pass, so no
// detection runs before it. The list puts sections around the inserted events: one event makes
// three elements and two separate events make five, which is what the counts in these tests rest
// on.
class LegacyPasses : public ::testing::Test {
protected:
    // Steps of 0.3 dB at 1000, 2000 and 3000 samples.
    void SetUp() override
    {
        m_Bench = MakeBench(SyntheticTrace(5000, 35.0, 0.001).Step(1000, 0.3).Step(2000, 0.3).Step(3000, 0.3).Samples());
    }
    CAnalysis& Analysis() { return m_Bench->analysis; }
    COTDRListMng& List() { return m_Bench->list; }
    CBaseEvent* Add(int type, int start, int end, double loss, std::uint32_t status = 0)
    {
        // The raw pointer is taken before the insertion so that a test can look at the element
        // afterwards. It is good only as long as the list keeps the element; a test must not use
        // it after a pass has removed that element.
        auto e = Element(type, start, end, loss);
        e->SetStatus(status);
        CBaseEvent* raw = e.get();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_EQ(List().InsertEvent(e), 0);
        return raw;
    }

    std::unique_ptr<LegacyBench> m_Bench;
};

TEST_F(LegacyPasses, RefiningLossesRemovesSplicesBelowTheThresholdAndFixesTheirSign)
{
    // The trace has no step near 500, so the loss measured there is close to zero whatever the
    // element says. The second splice sits on the 0.3 dB step at 1000 but carries -0.1, so the 0.3
    // expected below can only come from measuring the samples again.
    Add(PositiveLossSplice, 500, 505, 0.2);
    CBaseEvent* real = Add(NegativeLossSplice, 998, 1004, -0.1);
    Analysis().RefineLosses();
    ASSERT_EQ(List().Count(), 3) << Dump(List());
    EXPECT_EQ(List().GetAt(1), real) << "the splice without a step is gone";
    EXPECT_EQ(real->GetType(), PositiveLossSplice) << "a positive refined loss makes a type-1 splice type 2";
    EXPECT_NEAR(real->GetLoss(), 0.3, 0.03);
}

// The fibre end of a list of five elements cannot be removed; the scan goes past it rather than
// starting again for ever.
TEST_F(LegacyPasses, RefiningLossesSkipsASpliceTheListKeeps)
{
    CBaseEvent* kept = Add(PositiveLossSplice, 500, 505, 0.2, StatusEndOfFiber);
    CBaseEvent* real = Add(PositiveLossSplice, 998, 1004, 0.3);
    Analysis().RefineLosses();
    // Five elements are the two splices and the three sections around them. The refined loss of
    // the second splice shows that the scan went on after the one it could not remove.
    ASSERT_EQ(List().Count(), 5) << Dump(List());
    EXPECT_EQ(List().GetAt(1), kept);
    EXPECT_NEAR(real->GetLoss(), 0.3, 0.03);
}

// A clipped peak reads less than it reflects: whatever it reads, it stays a reflection.
TEST_F(LegacyPasses, TheReflectanceThresholdTurnsWeakReflectionsIntoSplicesButNotClippedOnes)
{
    Add(Launch, 0, 5, 0.0);
    CBaseEvent* weak = Add(Reflection, 998, 1004, 0.3);
    // Reflectances are negative and weaker ones lie lower: against the threshold of -40 set below,
    // -45 is too weak and -30 passes.
    weak->SetReflectance(-45.0);
    CBaseEvent* strong = Add(Reflection, 1998, 2004, 0.3);
    strong->SetReflectance(-30.0);
    CBaseEvent* clipped = Add(Reflection, 2998, 3004, 0.3, StatusSaturated);
    clipped->SetReflectance(-45.0);
    Add(PositiveLossSplice, 3998, 4004, 0.3);
    // The length matters: with five elements the pass leaves weak reflections as they are, which
    // the short-list test checks. The launch and the last splice are there to make the list long
    // enough for the threshold to act.
    ASSERT_GE(List().Count(), 6);
    Analysis().SetReflectanceThreshold(-40.0);
    Analysis().ApplyThresholds();
    EXPECT_EQ(weak->GetType(), PositiveLossSplice) << Dump(List());
    // Changing the type also clears the reflectance, so the new splice does not carry the old -45
    // dB along.
    EXPECT_EQ(weak->GetReflectance(), kNoReflectance);
    EXPECT_EQ(strong->GetType(), Reflection);
    EXPECT_EQ(clipped->GetType(), Reflection) << Dump(List());
    EXPECT_TRUE(clipped->HasStatus(StatusSaturated));
    EXPECT_EQ(clipped->GetReflectance(), -45.0) << "its bound kept";
}

TEST_F(LegacyPasses, TheReflectanceThresholdSparesTheReflectionsOfAShortList)
{
    CBaseEvent* weak = Add(Reflection, 998, 1004, 0.3);
    weak->SetReflectance(-45.0);
    Add(Reflection, 1998, 2004, 0.3)->SetReflectance(-30.0);
    // Two reflections and three sections. The weak one is 5 dB under the threshold, yet keeps both
    // its type and its value at this length.
    ASSERT_EQ(List().Count(), 5);
    Analysis().SetReflectanceThreshold(-40.0);
    Analysis().ApplyThresholds();
    EXPECT_EQ(weak->GetType(), Reflection);
    EXPECT_EQ(weak->GetReflectance(), -45.0);
}

TEST_F(LegacyPasses, TheReflectanceThresholdDropsWeakPeaksOfSeveral)
{
    Add(Launch, 0, 5, 0.0);
    // Lengthens the list, as the launch does, so that it is not treated as a short one.
    Add(PositiveLossSplice, 498, 504, 0.0);
    CBaseEvent* multi = Add(MultiReflection, 998, 1030, 0.3);
    multi->SetReflectance(-30.0);
    for (auto [start, R] : {std::pair{998, -45.0}, std::pair{1010, -30.0}}) {
        // NewSubEvent does not attach what it returns: the peak joins the event with AddSubEvent.
        // Its fields are set first because the pointer is moved from in that call.
        auto sub = multi->NewSubEvent();
        sub->SetStart(start);
        sub->SetReflectance(R);
        multi->AddSubEvent(std::move(sub));
    }
    Analysis().SetReflectanceThreshold(-40.0);
    Analysis().ApplyThresholds();
    ASSERT_EQ(multi->GetSubEventCount(), 1);
    // The peak at 998 is dropped for its -45 dB and the survivor moves from 1010 to 998, so the
    // first peak still starts where the event does.
    EXPECT_EQ(multi->GetSubEvent(0)->GetStart(), 998) << "the next peak takes the removed first one's start";
    EXPECT_EQ(multi->GetType(), Reflection) << "one peak left";
}

TEST_F(LegacyPasses, AfterTheFibreEndSplicesGoAndPossibleEchoesBecomeEchoes)
{
    // The end is itself a reflection, so the loop below can ask that no splice is left anywhere in
    // the list.
    Add(Reflection, 998, 1004, 0.3, StatusEndOfFiber);
    Add(PositiveLossSplice, 1998, 2004, 0.3);
    CBaseEvent* possible = Add(PossibleEcho, 2998, 3004, 0.3);
    Analysis().CleanupAfterEnd();
    EXPECT_EQ(possible->GetType(), Echo);
    for (int i = 0; i < List().Count(); ++i)
        EXPECT_FALSE(List().GetAt(i)->IsSplice()) << Dump(List());
}

TEST(LegacyEndOfFiber, AFibreGoingOnToTheLastSampleEndsInAContinuousFibreElement)
{
    auto bench = MakeBench(SyntheticTrace(2000, 35.0, 0.001).Samples());
    auto launch = Element(Launch, 0, 5);
    ASSERT_EQ(bench->list.InsertEvent(launch), 0);
    // DecideEndOfFiber is called here without Run, so the test has to give the last analysed
    // sample itself: 1999 is the last index of 2000 samples.
    bench->analysis.SetEndOfAnalysis(1999);
    bench->analysis.DecideEndOfFiber();
    const CBaseEvent* end = bench->list.FindEndEvent();
    ASSERT_NE(end, nullptr) << Dump(bench->list);
    EXPECT_EQ(end->GetType(), ContinuousFiber);
    // The added element covers the last two samples, 1998 and 1999, and ends on the last valid
    // index.
    EXPECT_EQ(end->GetStart(), 1998);
    EXPECT_EQ(end->GetEnd(), 1999);
    EXPECT_EQ(end->GetLoss(), kNoValue);
    EXPECT_EQ(bench->list.GetAt(0)->GetLoss(), kNoValue) << "the launch has no loss";
}

TEST(LegacyEndOfFiber, ALaunchFollowedByNoiseIsTheEnd)
{
    // A flat 9 dB trace under a 36 dB high peak of six samples. The analysis ends at sample 10,
    // just behind the launch at 0..5, so there is no fibre in between to hold another end.
    auto bench = MakeBench(SyntheticTrace(2000, 9.0, 0.0).Peak(0, 6, 36.0).Samples());
    auto launch = Element(Launch, 0, 5);
    ASSERT_EQ(bench->list.InsertEvent(launch), 0);
    bench->analysis.SetEndOfAnalysis(10);
    bench->analysis.DecideEndOfFiber();
    const CBaseEvent& first = *bench->list.GetAt(0);
    // The launch itself receives the end status instead of a new element being added for it, and
    // as the end it has no loss.
    EXPECT_TRUE(first.HasStatus(StatusEndOfFiber)) << Dump(bench->list);
    EXPECT_EQ(first.GetLoss(), kNoValue);
}

TEST(LegacyEndOfFiber, ALossAboveTheEndThresholdIsTheEndAndTheSplicesAfterItGo)
{
    // The test sets no end threshold and so depends on the default being below 9 dB. The 0.3 dB
    // step at 2000 lies behind the end and its splice must go.
    auto bench = MakeBench(SyntheticTrace(4000, 35.0, 0.001).Step(1000, 9.0).Step(2000, 0.3).Samples());
    ASSERT_EQ(Insert(bench->list, Element(PositiveLossSplice, 998, 1004, 9.0)), 0);
    ASSERT_EQ(Insert(bench->list, Element(PositiveLossSplice, 1998, 2004, 0.3)), 0);
    bench->analysis.SetEndOfAnalysis(3999);
    bench->analysis.DecideEndOfFiber();
    const CBaseEvent* end = bench->list.FindEndEvent();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetStart(), 998) << Dump(bench->list);
    EXPECT_EQ(end->GetLoss(), kNoValue);
    // The end and the sections around it; with the second splice kept there would be five
    // elements.
    EXPECT_EQ(bench->list.Count(), 3) << "the splice after it is gone";
}

// Launch connector, a splice, a connector and a reflective end on a noise-free fibre.
std::vector<std::uint16_t> SyntheticLink()
{
    // The connector is a peak and a 0.3 dB step at the same sample, 3000. The last peak starts at
    // 5000 and is five samples wide, so it reaches up to 5005, where the fibre ends, and about
    // 3000 samples follow it.
    return SyntheticTrace(8000, 35.0, 0.0008)
        .Peak(0, 4, 15.0)
        .Step(1500, 0.5)
        .Peak(3000, 5, 10.0)
        .Step(3000, 0.3)
        .End(5005, 3.0)
        .Peak(5000, 5, 20.0)
        .Samples();
}

// Returns the first event in list order whose start is within the tolerance, bounds included,
// which need not be the closest one. Sections are skipped because they too may start there. Null
// means that none was found, so callers assert before they use it.
const CBaseEvent* Near(const COTDRListMng& list, int start, int tolerance)
{
    for (int i = 0; i < list.Count(); ++i)
        if (!list.GetAt(i)->IsSection() && std::abs(list.GetAt(i)->GetStart() - start) <= tolerance)
            return list.GetAt(i);
    return nullptr;
}

TEST(LegacyRun, FindsTheEventsOfASyntheticLink)
{
    auto bench = MakeBench(SyntheticLink());
    // Run goes through the whole analysis, so unlike the tests above this one sets neither
    // elements nor the end of the analysis. Zero is success.
    ASSERT_EQ(bench->analysis.Run(), 0);
    const COTDRListMng& list = bench->list;
    ASSERT_GE(list.Count(), 5) << Dump(list);
    EXPECT_EQ(list.GetAt(0)->GetType(), Launch) << Dump(list);
    const CBaseEvent* splice = Near(list, 1500, 6);
    ASSERT_NE(splice, nullptr) << Dump(list);
    EXPECT_TRUE(splice->IsSplice());
    EXPECT_NEAR(splice->GetLoss(), 0.5, 0.05);
    const CBaseEvent* connector = Near(list, 3000, 6);
    ASSERT_NE(connector, nullptr) << Dump(list);
    EXPECT_TRUE(connector->IsReflective());
    const CBaseEvent* end = list.FindEndEvent();
    ASSERT_NE(end, nullptr) << Dump(list);
    EXPECT_NEAR(end->GetStart(), 5000, 6) << Dump(list);
}

struct DegenerateCase {
    const char* name;
    std::vector<std::uint16_t> samples;
};

std::vector<DegenerateCase> DegenerateTraces()
{
    constexpr int n = 1500;
    std::vector<std::uint16_t> rising;
    std::vector<std::uint16_t> alternating;
    for (int i = 0; i < n; ++i) {
        // Climbs from 5 dB to 5 + 0.03 * 1499 = 49.97 dB, while the level of a real fibre falls
        // with distance.
        rising.push_back(Stored(5.0 + 0.03 * i));
        // Zero at even and 65535 at odd indexes, the largest jump two 16-bit samples can make.
        alternating.push_back(i % 2 ? 65535 : 0);
    }
    return {
        {"rising", rising},
        {"constant", std::vector<std::uint16_t>(n, Stored(30.0))},
        {"zero", std::vector<std::uint16_t>(n, 0)},
        {"full scale", std::vector<std::uint16_t>(n, 65535)},
        {"alternating between zero and full scale", alternating},
        {"shorter than any window", SyntheticTrace(20, 35.0, 0.001).Peak(0, 3, 10.0).Samples()},
        {"two samples", {Stored(40.0), Stored(30.0)}},
        {"one sample", {Stored(40.0)}},
        {"a launch then nothing", SyntheticTrace(3000, 0.0, 0.0).Peak(0, 5, 40.0).Samples()},
    };
}

TEST(LegacyRun, StaysInsideTracesThatAreNoFibre)
{
    for (const auto& c : DegenerateTraces()) {
        auto bench = MakeBench(c.samples);
        const int n = int(c.samples.size());
        EXPECT_EQ(bench->analysis.Run(), 0) << c.name;
        const COTDRListMng& list = bench->list;
        // Guards the lines below, where an empty list would be asked for element -1. A failure
        // here leaves the whole test, so the traces after it are not tried.
        ASSERT_GT(list.Count(), 0) << c.name;
        EXPECT_TRUE(list.GetAt(list.Count() - 1)->IsSection()) << c.name << Dump(list);
        // The last element is a section that reaches the last sample, even for the trace of one
        // sample, where that index is 0.
        EXPECT_EQ(list.GetAt(list.Count() - 1)->GetEnd(), n - 1) << c.name << Dump(list);
        for (int i = 0; i < list.Count(); ++i) {
            const CBaseEvent& e = *list.GetAt(i);
            for (int index : {e.GetStart(), e.GetEnd()}) {
                EXPECT_TRUE(0 <= index && index < n) << c.name << ": element " << i << Dump(list);
            }
            // Start and end are checked for all elements, the cursors only for events.
            if (e.IsSection())
                continue;
            for (int index : {e.GetLeftCursor(), e.GetRightCursor()}) {
                EXPECT_TRUE(0 <= index && index < n) << c.name << ": cursor of element " << i << Dump(list);
            }
        }
    }
}

// Everything an analysis finds lives in its own objects: two runs at once give what one gives.
TEST(LegacyRun, TwoAnalysesOnTwoThreadsFindWhatEachFindsAlone)
{
    using DuveSignalProcessing::testing::ShippedLinkInput;
    auto first = ShippedLinkInput("span-25km", 100e-9, 40e-9, 8192);
    auto second = ShippedLinkInput("span-80km", 1e-6, 100e-9, 16384);
    // Goes over pointers because a braced list of the two inputs would hold copies, and the model
    // number would be set on those.
    for (auto* input : {&first, &second})
        input->modelNumber = DuveSignalProcessing::testing::kOlderFamilyModel;
    // Both reference texts are complete before a thread starts. The inputs differ in link, pulse,
    // sampling period and length, so state shared between two runs would be likely to show as a
    // difference.
    const std::string alone1 = Dump(DuveSignalProcessing::testing::RunLegacyEngine(first)->list);
    const std::string alone2 = Dump(DuveSignalProcessing::testing::RunLegacyEngine(second)->list);
    std::string together1;
    std::string together2;
    // Each thread reads its own input and writes its own string. The strings are read after both
    // joins, so the main thread does not compete with the threads for them.
    std::thread one([&] { together1 = Dump(DuveSignalProcessing::testing::RunLegacyEngine(first)->list); });
    std::thread two([&] { together2 = Dump(DuveSignalProcessing::testing::RunLegacyEngine(second)->list); });
    one.join();
    two.join();
    EXPECT_EQ(together1, alone1);
    EXPECT_EQ(together2, alone2);
}

} // namespace
} // namespace DuveLegacyAnalysis::testing
