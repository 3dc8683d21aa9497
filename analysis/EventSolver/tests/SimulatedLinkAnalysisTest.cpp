// Simulated links analysed through EventAnalysis and read back from the trace's event table,
// checked against the simulator's ground truth.

#include "SolverTestSupport.h"

#include "platform/simulation/ShippedLinks.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace event_solver_test {
namespace {

constexpr double kSpliceThreshold = 0.02;     // dB, the default
constexpr double kLossTolerance = 0.02;       // dB
constexpr double kReflectanceTolerance = 0.5; // dB
constexpr double kCleanSignal = 20.0;         // dB above the noise

struct LinkCase {
    const char* link;
    double pulseWidth;     // s
    double samplingPeriod; // s
    int sampleCount;
    const char* why;
};

const LinkCase kLinks[] = {
    {"patch-cord", 10e-9, 2.5e-9, 4096, "a launch connector and a saturated end 20 m apart"},
    {"close-reflections", 20e-9, 5e-9, 16384, "two connectors 8 m apart, told apart by a short pulse"},
    {"gainer", 100e-9, 20e-9, 16384, "an apparent gain onto a fibre of higher backscatter"},
    {"span-25km", 100e-9, 40e-9, 8192, "fusion splices down to 0.03 dB and a patch panel"},
    {"span-80km", 1e-6, 100e-9, 16384, "a mid-span reflection and an unreflective end"},
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.link << " (" << c.why << ")";
}

struct FoundEvent {
    LONG type = 0;
    LONG status = 0;
    LONG cursorA = 0;
    double loss = 0.0;
    double reflectance = 0.0;
};

class LinkAnalysedThroughCom : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override
    {
        const LinkCase& c = GetParam();
        m_Link = simulation::shippedLink(c.link);
        simulation::Acquisition acquisition;
        acquisition.pulseWidth = c.pulseWidth;
        acquisition.samplingPeriod = c.samplingPeriod;
        acquisition.sampleCount = c.sampleCount;
        m_Trace = simulation::simulate(m_Link, acquisition);
        m_Metres = m_Trace.metresPerSample;
        auto trace = makeTrace(simulatedRecipe(m_Trace, m_Link));
        auto analysis = create<IEventAnalysis>(CLSID_EventAnalysis);
        ASSERT_EQ(analysis->put_Trace(trace.get()), S_OK);
        ASSERT_EQ(analysis->Analyse(), S_OK) << takeError().description;
        ReadTable(trace.get());
    }

    void ReadTable(ITrace* trace)
    {
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table);
        LONG count = 0;
        table->get_Count(&count);
        for (LONG i = 0; i < count; ++i) {
            ComPtr<IEvent> item;
            table->get_Item(i, item.put());
            auto event = comQuery<IPhysicalEvent>(item.get());
            if (!event)
                continue;
            FoundEvent e;
            event->get_Type(reinterpret_cast<EEventType*>(&e.type));
            event->get_Status(&e.status);
            event->get_CursorA(&e.cursorA);
            event->get_Loss(&e.loss);
            event->get_Reflectance(&e.reflectance);
            m_Found.push_back(e);
        }
    }

    // Cursor A within one pulse length plus two samples of where the event starts.
    double PlacementTolerance() const { return GetParam().pulseWidth / GetParam().samplingPeriod + 2.0; }

    const FoundEvent* FindNear(double index) const
    {
        const FoundEvent* best = nullptr;
        for (const auto& e : m_Found) {
            if (std::fabs(e.cursorA - index) > PlacementTolerance())
                continue;
            if (!best || std::fabs(e.cursorA - index) < std::fabs(best->cursorA - index))
                best = &e;
        }
        return best;
    }

    bool IsTrue(const FoundEvent& e) const
    {
        if (e.status & LaunchLevel)
            return true;
        return std::any_of(m_Trace.truth.events.begin(), m_Trace.truth.events.end(),
            [&](const auto& t) { return std::fabs(e.cursorA - t.index) <= PlacementTolerance(); });
    }

    double SignalAbove(double index) const
    {
        const auto& samples = m_Trace.samples;
        const auto at = static_cast<size_t>(std::clamp(index, 0.0, double(samples.size() - 1)));
        return samples[at] / 1024.0 - m_Trace.acquisition.rmsNoise;
    }

    std::string Found() const
    {
        std::ostringstream text;
        for (const auto& e : m_Found)
            text << "\n  type " << e.type << " status " << e.status << " A " << e.cursorA << " loss " << e.loss
                 << " reflectance " << e.reflectance;
        return text.str();
    }

    simulation::Link m_Link;
    simulation::SimulatedTrace m_Trace;
    double m_Metres = 0.0;
    std::vector<FoundEvent> m_Found;
};

TEST_P(LinkAnalysedThroughCom, FindsEveryEventAboveTwiceTheSpliceThreshold)
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind == simulation::EventKind::Ghost || t.kind == simulation::EventKind::End || t.index == 0.0)
            continue;
        if (t.kind == simulation::EventKind::Splice && std::fabs(t.loss) < 2.0 * kSpliceThreshold)
            continue;
        EXPECT_NE(FindNear(t.index), nullptr) << "event at " << t.position << " m" << Found();
    }
}

TEST_P(LinkAnalysedThroughCom, MeasuresSpliceLossWhereTheSignalIsClean)
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind != simulation::EventKind::Splice || SignalAbove(t.index) < kCleanSignal)
            continue;
        const FoundEvent* e = FindNear(t.index);
        ASSERT_NE(e, nullptr) << "splice at " << t.position << " m" << Found();
        EXPECT_NEAR(e->loss, t.loss, kLossTolerance) << "splice at " << t.position << " m";
    }
}

TEST_P(LinkAnalysedThroughCom, MeasuresReflectanceOfUnsaturatedPeaks)
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind != simulation::EventKind::Reflection || t.saturated || t.index == 0.0)
            continue;
        const FoundEvent* e = FindNear(t.index);
        ASSERT_NE(e, nullptr) << "reflection at " << t.position << " m" << Found();
        EXPECT_NEAR(e->reflectance, t.reflectance, kReflectanceTolerance) << "reflection at " << t.position << " m";
    }
}

TEST_P(LinkAnalysedThroughCom, FindsTheFibreEndAndSpansItFromTheFirstEvent)
{
    const FoundEvent* end = nullptr;
    for (const auto& e : m_Found)
        if (e.status & EndOfFiber)
            end = &e;
    ASSERT_NE(end, nullptr) << Found();
    EXPECT_NEAR(end->cursorA, m_Trace.truth.fibreEnd / m_Metres, PlacementTolerance()) << Found();
    EXPECT_TRUE(end->status & SpanEnd);
    EXPECT_TRUE(m_Found.front().status & SpanStart);
}

TEST_P(LinkAnalysedThroughCom, ReportsNoEventWhereTheLinkHasNone)
{
    for (const auto& e : m_Found)
        EXPECT_TRUE(IsTrue(e)) << "event at index " << e.cursorA << Found();
}

INSTANTIATE_TEST_SUITE_P(SimulatedLinks, LinkAnalysedThroughCom, ::testing::ValuesIn(kLinks), [](const auto& info) {
    std::string name = info.param.link;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
} // namespace event_solver_test
