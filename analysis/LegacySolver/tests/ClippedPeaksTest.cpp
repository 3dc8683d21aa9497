// Peaks that drive the receiver into its limit, analysed through the server: the events it writes
// carry the saturated mark where the link's peak clipped, and only there, whichever gain the trace
// was measured at and whatever scale its samples are stored in.

#include "LegacySolverTestSupport.h"

#include "platform/simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace legacy_solver_test {
namespace {

constexpr double kLimit = 48.0; // dB: the receiver clips here

struct ClippedCase {
    const char* name;
    EGainMode gainMode;            // of the trace's one acquisition
    double scaleFactor;            // stored units per dB
    double pulseWidth = 100e-9;    // s
    double samplingPeriod = 10e-9; // s
    int sampleCount = 4000;
    double topRipple = 0.0; // dB: a clipped top reads up to this far under the limit, never at it
};

void PrintTo(const ClippedCase& c, std::ostream* os)
{
    *os << c.name;
}

const ClippedCase kCases[] = {
    {"measured at the low gain", LowGain, 1024.0},
    {"measured at the normal gain alone", NormalGain, 1024.0},
    {"stored at 1000 units per dB", LowGain, 1000.0},
    // Narrow peaks of a few samples, as other makers' files hold them.
    {"3 ns at 0.1 m a sample", LowGain, 1000.0, 3e-9, 0.98e-9, 20000},
    {"30 ns at 2 m a sample", LowGain, 1000.0, 30e-9, 19.6e-9, 1000},
    {"30 ns at 0.5 m a sample", LowGain, 1000.0, 30e-9, 4.9e-9, 4000},
    {"a clipped top rippling under the limit", LowGain, 1024.0, 100e-9, 10e-9, 4000, 0.05},
    {"a clipped top rippling under the limit, 1000 units per dB", LowGain, 1000.0, 100e-9, 10e-9, 4000, 0.03},
    // The range ends 100-160 m after the clipped end, in the receiver's recovery from it: still some
    // 30 dB over the noise, falling at about 70 dB/km.
    {"3 ns at 0.1 m a sample, the range 100 m past the end", LowGain, 1000.0, 3e-9, 0.98e-9, 16000},
    {"3 ns at 0.1 m a sample, the range 130 m past the end", LowGain, 1000.0, 3e-9, 0.98e-9, 16300},
    {"3 ns at 0.1 m a sample, the range 160 m past the end", LowGain, 1000.0, 3e-9, 0.98e-9, 16600},
    {"30 ns at 0.1 m a sample, the range 130 m past the end", LowGain, 1000.0, 30e-9, 0.98e-9, 16300},
    {"30 ns at 0.5 m a sample, the range 130 m past the end", LowGain, 1000.0, 30e-9, 4.9e-9, 3260},
};

// Steps a rippled clipped top by fractions that do not repeat.
constexpr double kGoldenFraction = 0.6180339887;

struct Marked {
    LONG position = 0;
    bool saturated = false;
    bool fibreEnd = false;
    bool echo = false;
    EEventType type{};
};

class ClippedPeakThroughTheServer : public ::testing::TestWithParam<ClippedCase> {
protected:
    void SetUp() override
    {
        // The launch connector, 1 km of fibre, a -20 dB connector, 500 m to a -14 dB open end.
        m_Link.elements = {simulation::LinkElement::connector(0.3, -55.0), simulation::LinkElement::section(1000.0),
            simulation::LinkElement::connector(0.4, -20.0), simulation::LinkElement::section(500.0),
            simulation::LinkElement::end(-14.0)};
        simulation::Acquisition acquisition;
        const ClippedCase& param = GetParam();
        acquisition.pulseWidth = param.pulseWidth;
        acquisition.samplingPeriod = param.samplingPeriod;
        acquisition.sampleCount = param.sampleCount;
        acquisition.injectionLevel = 40.0;
        acquisition.saturationLevel = kLimit;
        m_Trace = simulation::simulate(m_Link, acquisition);
        const legacy_solver::testing::LegacyLinkCase c {"clipping", param.pulseWidth, param.samplingPeriod,
            param.sampleCount, 100, 5000.0, ""};
        TraceRecipe recipe = simulatedRecipe(m_Trace, c);
        recipe.acquisitions.front().gainMode = param.gainMode;
        recipe.scaleFactor = param.scaleFactor;
        const double limitCode = std::ceil(kLimit * 1024.0);
        for (size_t i = 0; i < recipe.samples.size(); ++i) {
            double sample = recipe.samples[i];
            if (param.topRipple > 0.0 && sample >= limitCode)
                sample -= 1.0 + param.topRipple * 1024.0 * std::fmod(static_cast<double>(i) * kGoldenFraction, 1.0);
            recipe.samples[i] = static_cast<std::uint16_t>(std::lround(sample * param.scaleFactor / 1024.0));
        }
        auto trace = makeTrace(recipe);
        ASSERT_EQ(analyse(trace.get()), S_OK) << takeError().description;
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table);
        ReadTable(table.get());
    }

    void ReadTable(IEventCollection* table)
    {
        for (const auto& event : physicalEvents(table)) {
            Marked m;
            LONG status = 0;
            event->get_CursorA(&m.position);
            event->get_Status(&status);
            event->get_Type(&m.type);
            m.saturated = (status & Saturated) != 0;
            m.fibreEnd = (status & EndOfFiber) != 0;
            m.echo = (status & (Echo | PossibleEcho)) != 0;
            m_Marked.push_back(m);
        }
    }

    const Marked* Near(double index) const
    {
        const Marked* best = nullptr;
        for (const auto& m : m_Marked)
            if (std::fabs(m.position - index) <= 12.0
                && (!best || std::fabs(m.position - index) < std::fabs(best->position - index)))
                best = &m;
        return best;
    }

    std::string Describe() const
    {
        std::ostringstream text;
        for (const auto& m : m_Marked)
            text << "\n  at " << m.position << " type " << m.type << (m.fibreEnd ? " fibre end" : "")
                 << (m.saturated ? " saturated" : "");
        return text.str();
    }

    simulation::Link m_Link;
    simulation::SimulatedTrace m_Trace;
    std::vector<Marked> m_Marked;
};

TEST_P(ClippedPeakThroughTheServer, IsMarkedSaturatedWhereTheLinkClipsAndNowhereElse)
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind != simulation::EventKind::Reflection && t.kind != simulation::EventKind::End)
            continue;
        const Marked* m = Near(t.index);
        ASSERT_NE(m, nullptr) << "event at " << t.index << Describe();
        EXPECT_EQ(m->saturated, t.saturated) << "event at " << t.index << Describe();
    }
}

// The link's end, inside the range, is the fibre end and the last event of the link: a range that
// ends in the receiver's recovery from it shows no event after it but echoes and the range's end.
TEST_P(ClippedPeakThroughTheServer, ReadsTheFibreEndWhereTheLinkEnds)
{
    const auto& truth = m_Trace.truth.events;
    const auto end = std::find_if(truth.begin(), truth.end(),
        [](const auto& t) { return t.kind == simulation::EventKind::End; });
    ASSERT_NE(end, truth.end());
    if (end->index >= GetParam().sampleCount)
        GTEST_SKIP() << "the range ends inside the fibre";
    const Marked* m = Near(end->index);
    ASSERT_NE(m, nullptr) << "end at " << end->index << Describe();
    EXPECT_TRUE(m->fibreEnd) << "end at " << end->index << Describe();
    EXPECT_TRUE(m->saturated) << "end at " << end->index << Describe();
    for (const auto& after : m_Marked)
        EXPECT_FALSE(after.position > m->position && !after.echo && after.type != EndOfAnalysis)
            << "end at " << end->index << Describe();
}

INSTANTIATE_TEST_SUITE_P(Traces, ClippedPeakThroughTheServer, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ClippedCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace legacy_solver_test
