// The engine run on the shipped links, its faults checked against the simulator's ground truth.

#include "analysis/LegacySolver/engine/tests/SimulatedLegacyLinks.h"

#include "analysis/LegacySolver/engine/EventSlot.h"
#include "analysis/LegacySolver/engine/RunDetector.h"

namespace legacy_solver::testing {
namespace {

// Runs the engine's detector directly on simulated traces of the shared link table and turns its
// fault list into the neutral events that the base class compares with the ground truth. Three
// predicates sort the engine's type codes; Analyse applies them fault by fault and fills m_Found,
// on which the inherited checks work. The tests themselves only name the check to run, so a change
// in the engine's type codes is met in the predicates.
bool IsEvent(int type)
{
    return type != kSection && type != kGroupedSection && type != kEndOfRange && type != kFibreContinues &&
        type != kGroupCloser;
}

bool IsEnd(int type)
{
    return type == kEndOnDrop || type == kEndOnPeak || type == kEndOnGain || type == kEndOnEcho ||
        type == kGroupedEndOnPeak || type == kGroupedEndOnDrop || type == kGroupedEndOnGain ||
        type == kGroupedEndOnEcho;
}

// Reflective and end are independent: kEndOnPeak sets both marks on a found event, kEndOnDrop only
// the end.
bool IsReflective(int type)
{
    return type == kPeak || type == kEndOnPeak || type == kGroupedPeak || type == kGroupedEndOnPeak ||
        type == kEcho || type == kEndOnEcho || type == kGroupedEcho || type == kGroupedEndOnEcho;
}

class LinkAnalysedByTheEngine : public LegacyLinkTest {
protected:
    void Analyse() override
    {
        ft_TRACE_INPUT input = SimulatedInput(m_Trace, GetParam());
        ft_CL_FAULT_LIST faults;
        RunDetector(input, faults);
        for (const ft_CL_FAULT* fault = faults.First(); fault; fault = faults.Next()) {
            // A group's members stand in the list as faults of their own, so taking its closer as
            // well would add an event no link element caused.
            if (!IsEvent(fault->type))
                continue;
            FoundEvent e;
            e.position = fault->position;
            e.reflective = IsReflective(fault->type);
            e.launch = fault->type == kStart || fault->type == kGroupedStart;
            e.fibreEnd = IsEnd(fault->type);
            // kNone becomes the field's default NaN, the checks' mark for a value not measured;
            // copied as it is, it would pass for a loss in dB.
            if (fault->loss != kNone)
                e.loss = fault->loss;
            if (fault->reflectance != kNone)
                e.reflectance = fault->reflectance;
            m_Found.push_back(e);
        }
    }
};

TEST_P(LinkAnalysedByTheEngine, FindsEveryEventAboveTwiceTheSpliceThreshold)
{
    ExpectEveryEventAboveTwiceTheSpliceThresholdFound();
}

TEST_P(LinkAnalysedByTheEngine, MeasuresSpliceLossWhereTheSignalIsClean)
{
    ExpectSpliceLossWhereTheSignalIsClean();
}

TEST_P(LinkAnalysedByTheEngine, MeasuresReflectanceOfUnsaturatedPeaks)
{
    ExpectReflectanceOfUnsaturatedPeaks();
}

TEST_P(LinkAnalysedByTheEngine, FindsTheFibreEndWhereTheLinkEnds)
{
    ExpectFibreEndWhereTheLinkEnds();
}

TEST_P(LinkAnalysedByTheEngine, ReportsNoEventWhereTheLinkHasNone)
{
    ExpectNoEventWhereTheLinkHasNone();
}

INSTANTIATE_TEST_SUITE_P(SimulatedLinks, LinkAnalysedByTheEngine, ::testing::ValuesIn(kLegacyLinks), LegacyLinkName);

} // namespace
} // namespace legacy_solver::testing
