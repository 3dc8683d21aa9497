// The detection passes of the legacy engine on synthetic traces: steps and splices, reflection
// candidates and the launch, reflectances, sub-peaks and saturation.

#include "analysis/EventSolver/engine/tests/LegacyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace DuveLegacyAnalysis::testing {
namespace {

// One line per element for failure messages. It gives the number of sub-events, which the
// reflection tests depend on, and leaves out the cursors.
std::string Elements(const COTDRListMng& list)
{
    std::ostringstream text;
    for (int i = 0; i < list.Count(); ++i) {
        const CBaseEvent& e = *list.GetAt(i);
        text << "\n  " << e.GetType() << " " << e.GetStatus() << " " << e.GetStart() << ".." << e.GetEnd() << " loss "
             << e.GetLoss() << " R " << e.GetReflectance() << " subs " << e.GetSubEventCount();
    }
    return text.str();
}

// Takes the first event in list order within the tolerance, not the closest, and skips sections. A
// tolerance of 0 asks for the exact start, which suits elements the test inserted itself.
const CBaseEvent* EventNear(const COTDRListMng& list, int start, int tolerance)
{
    for (int i = 0; i < list.Count(); ++i) {
        const CBaseEvent* e = list.GetAt(i);
        if (!e->IsSection() && std::abs(e->GetStart() - start) <= tolerance)
            return e;
    }
    return nullptr;
}

// The reflectance a rectangular peak of that height gives at 100 ns and 1310 nm.
double PeakHeightFor(double reflectance)
{
    // Higher reflectance gives a higher peak: -60 dB gives 5 * log10(1 + 10^-0.053), about 1.38
    // dB, and -75 dB only about 0.06 dB.
    return 5.0 * std::log10(1.0 + std::pow(10.0, (reflectance - 20.0 + 79.47) / 10.0));
}

TEST(LegacySteps, AStepOfLessThanAHundredthOfADecibelIsNeverAnEvent)
{
    // The 4 dB step shows that the pass does find steps in this trace, so the missing event at
    // 1500 is due to its 0.009 dB.
    auto bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Step(1500, 0.009).Step(3500, 4.0).Samples());
    bench->analysis.SetEndOfAnalysis(5999);
    bench->analysis.DetectSteps();
    EXPECT_EQ(EventNear(bench->list, 1500, 30), nullptr) << Elements(bench->list);
    const CBaseEvent* step = EventNear(bench->list, 3500, 30);
    ASSERT_NE(step, nullptr) << Elements(bench->list);
    EXPECT_EQ(step->GetType(), PositiveLossSplice);
    // An instantaneous step: its first sample below the line is both the event's and the window's
    // before it.
    EXPECT_NEAR(step->GetLoss(), 4.0, 0.2) << Elements(bench->list);
}

TEST(LegacySteps, KeepsOneOfTwoCandidatesCloserThanTheirWindows)
{
    // The steps are 40 samples apart. Sections are left out of the count below, and the larger
    // step must be the one that stays.
    auto bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Step(2000, 0.5).Step(2040, 0.2).Samples());
    bench->analysis.SetEndOfAnalysis(5999);
    bench->analysis.DetectSteps();
    int events = 0;
    for (int i = 0; i < bench->list.Count(); ++i)
        events += !bench->list.GetAt(i)->IsSection();
    EXPECT_EQ(events, 1) << Elements(bench->list);
    EXPECT_NE(EventNear(bench->list, 2000, 30), nullptr) << "the larger step stays" << Elements(bench->list);
}

TEST(LegacySteps, DropsAStepUnderTheNoiseOfItsGainSegment)
{
    // The level falls from 9 to 8 dB at the step, which is 3 to 4 dB under the noise of 12 dB set
    // here. A single element is then left, the section over the whole trace.
    auto bench = MakeBench(SyntheticTrace(6000, 9.0, 0.0).Step(3000, 1.0).Samples(),
        [](AnalysisParameters& p) { p.SetNormalGainNoise(12.0f); });
    bench->analysis.SetEndOfAnalysis(5999);
    bench->analysis.DetectSteps();
    EXPECT_EQ(bench->list.Count(), 1) << "a 1 dB step more than 1.5 dB under the noise" << Elements(bench->list);
}

TEST(LegacyReflections, TheFirstPeakIsTheLaunchAtTheStart)
{
    auto bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Peak(3, 4, 6.0).Samples());
    bench->analysis.SetEndOfAnalysis(5999);
    bench->analysis.FindReflectiveCandidates();
    ASSERT_GT(bench->list.Count(), 1) << Elements(bench->list);
    const CBaseEvent& launch = *bench->list.GetAt(0);
    EXPECT_EQ(launch.GetType(), Launch);
    // The peak begins at sample 3, but the launch is put at 0.
    EXPECT_EQ(launch.GetStart(), 0);
    EXPECT_NEAR(launch.GetLevel(), 35.0, 0.05) << "the backscatter extrapolated to the start";
}

TEST(LegacyReflections, KeepsOnlyPeaksThatReachTheMinimumReflectance)
{
    // The peak at 0 serves as the launch, so the other two are judged as reflections. At about
    // 1.38 and 0.06 dB high they lie on either side of the minimum.
    auto bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001)
                               .Peak(0, 4, 10.0)
                               .Peak(2000, 5, PeakHeightFor(-60.0))
                               .Peak(4000, 5, PeakHeightFor(-75.0))
                               .Samples());
    bench->analysis.SetEndOfAnalysis(5999);
    bench->analysis.FindReflectiveCandidates();
    EXPECT_NE(EventNear(bench->list, 2000, 10), nullptr) << "-60 dB" << Elements(bench->list);
    EXPECT_EQ(EventNear(bench->list, 4000, 10), nullptr) << "-75 dB" << Elements(bench->list);
}

TEST(LegacyReflections, RemoveWeakSplicesInTheLaunchsDeadZone)
{
    auto bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Peak(0, 4, 10.0).Samples());
    // Both splices must be in the list before the pass, which removes the weak one 20 samples
    // behind the launch. The trace has no step at 3000 either, so the second one does not stay
    // because of the samples there.
    ASSERT_EQ(Insert(bench->list, Element(PositiveLossSplice, 20, 25, 0.02)), 0);
    ASSERT_EQ(Insert(bench->list, Element(PositiveLossSplice, 3000, 3005, 0.3)), 0);
    bench->analysis.SetEndOfAnalysis(5999);
    bench->analysis.FindReflectiveCandidates();
    EXPECT_EQ(EventNear(bench->list, 20, 0), nullptr) << Elements(bench->list);
    EXPECT_NE(EventNear(bench->list, 3000, 0), nullptr) << "far from the launch" << Elements(bench->list);
}

// There is no SetUp: a test must create m_Bench with its own trace before it calls AddReflection,
// which uses the pointer without a check.
class LegacyReflectiveEvents : public ::testing::Test {
protected:
    CBaseEvent* AddReflection(int start, int end, int type = Reflection)
    {
        auto e = Element(type, start, end, 0.0);
        // No detection has run to fill in the noise, so the element gets it by hand before it is
        // measured.
        e->SetNoise(0.01);
        CBaseEvent* raw = e.get();
        EXPECT_EQ(m_Bench->list.InsertEvent(e), 0);
        return raw;
    }

    std::unique_ptr<LegacyBench> m_Bench;
};

TEST_F(LegacyReflectiveEvents, TurnsAReflectionTooWeakToCountIntoASplice)
{
    // The peak is only about 0.06 dB high, but a 0.2 dB step follows right behind it at 2005, so
    // the event still has a loss when it becomes a splice.
    m_Bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Peak(2000, 5, PeakHeightFor(-75.0)).Step(2005, 0.2).Samples());
    CBaseEvent* weak = AddReflection(1998, 2010);
    m_Bench->analysis.MeasureReflectiveEvents();
    EXPECT_EQ(weak->GetType(), PositiveLossSplice) << Elements(m_Bench->list);
}

TEST_F(LegacyReflectiveEvents, RemovesAReflectionWithoutPeakButKeepsTheLaunch)
{
    // The negative height makes a dip over samples 1990..2019, which covers the whole reflection
    // at 1998..2010. The launch has no peak in this trace either and stays all the same.
    m_Bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Peak(1990, 30, -3.0).Samples());
    AddReflection(0, 5, Launch);
    AddReflection(1998, 2010);
    m_Bench->analysis.MeasureReflectiveEvents();
    EXPECT_EQ(EventNear(m_Bench->list, 1998, 0), nullptr) << Elements(m_Bench->list);
    EXPECT_NE(EventNear(m_Bench->list, 0, 0), nullptr) << Elements(m_Bench->list);
}

TEST_F(LegacyReflectiveEvents, SplitsTwoPeaksOfOneEventIntoSubEvents)
{
    // Two peaks of five samples with 25 samples of plain fibre between them, both inside the one
    // event at 1990..2060.
    m_Bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Peak(2000, 5, 10.0).Peak(2030, 5, 7.0).Samples());
    CBaseEvent* both = AddReflection(1990, 2060);
    m_Bench->analysis.MeasureReflectiveEvents();
    ASSERT_EQ(both->GetType(), MultiReflection) << Elements(m_Bench->list);
    ASSERT_EQ(both->GetSubEventCount(), 2);
    EXPECT_LT(both->GetSubEvent(0)->GetStart(), both->GetSubEvent(1)->GetStart()) << "ordered by start";
    // The event reports its strongest peak, here the first, which is 10 dB high against 7 dB.
    EXPECT_EQ(both->GetReflectance(), std::max(both->GetSubEvent(0)->GetReflectance(),
                                          both->GetSubEvent(1)->GetReflectance()));
    EXPECT_GT(both->GetSubEvent(0)->GetReflectance(), both->GetSubEvent(1)->GetReflectance()) << "the higher first";
}

TEST_F(LegacyReflectiveEvents, MarksASaturatedPeak)
{
    // The fibre is at 35 - 2000 * 0.001 = 33 dB where the peak starts, so the peak reaches 53 dB,
    // above the saturation level of 50 dB. It still counts as one sub-event.
    m_Bench = MakeBench(SyntheticTrace(6000, 35.0, 0.001).Peak(2000, 5, 20.0).Samples(),
        [](AnalysisParameters& p) { p.SetLowGainSaturationLevel(50.0f); });
    CBaseEvent* saturated = AddReflection(1998, 2010);
    m_Bench->analysis.MeasureReflectiveEvents();
    EXPECT_TRUE(saturated->HasStatus(StatusSaturated)) << Elements(m_Bench->list);
    EXPECT_EQ(saturated->GetSubEventCount(), 1);
}

} // namespace
} // namespace DuveLegacyAnalysis::testing
