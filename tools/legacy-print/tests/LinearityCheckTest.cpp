// The host's linearity check on a simulated link: each window's attenuation against the link's
// own, the windows that hold an event failing the linearity boundary, the limits giving the
// uniformity verdict, and the fibre's end ending the windows; and the parameters as given.

#include "tools/legacy-print/LinearityCheck.h"
#include "app/SheetPress/tests/ReportLink.h"

#include "print/qvtpr16/CLinearTable.h"
#include "print/qvtpr16/CPrintDistanceUnit.h"

#include "platform/simulation/LinkFile.h"
#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using report_test::kReportLink;

constexpr double kTail = 300.0;

struct Measured {
    simulation::SimulatedTrace m_trace;
    dockeeper::Acquisition m_acquisition;
};

// The link simulated without noise worth the name, as the file manager holds a trace: the fibre
// end marked as the span's end.
Measured Measure()
{
    simulation::Acquisition settings;
    settings.rmsNoise = 0.0;
    Measured measured { simulation::simulate(simulation::parseLink(kReportLink), settings), {} };
    auto& acquisition = measured.m_acquisition;
    acquisition.m_samples = measured.m_trace.samples;
    acquisition.m_deltaT = float(settings.samplingPeriod);
    // The group index that gives the simulation's metres a sample.
    acquisition.m_ior = float(2.998e8 * settings.samplingPeriod / (2.0 * measured.m_trace.metresPerSample));
    dockeeper::Event end;
    end.m_type = 4;
    end.m_status = 0x1000;
    end.m_position = unsigned(std::lround(measured.m_trace.truth.fibreEnd / measured.m_trace.metresPerSample));
    acquisition.m_events.push_back(end);
    return measured;
}

TEST(LinearityCheck, EachWindowIsJudgedAgainstTheLinksOwnAttenuationAndEvents)
{
    const Measured measured = Measure();
    const auto& truth = measured.m_trace.truth;
    dockeeper::Linearity check;
    check.m_windowStart = 100.0f;
    check.m_windowWidth = 500.0f;
    check.m_windowStep = 500.0f;
    check.m_attenuationMin = 0.18f;
    check.m_attenuationMax = 0.22f;
    check.m_boundary = 0.03f;
    qvtp::CPrintDistanceUnit unit("Kilometer");
    const auto table = legacy_print::JudgeLinearity(measured.m_acquisition, check, &unit);
    // Windows from 100 m every 500 m up to the fibre end at 5000 m: the last one ends at 4600 m.
    ASSERT_EQ(table->SectionCount(), 9);
    for (int i = 0; i < table->SectionCount(); ++i) {
        const double start = 100.0 + 500.0 * i;
        const double stop = start + 500.0;
        const auto* section = table->GetSection(i);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetKind(), qvtp::kMeasuredSection);
        EXPECT_NEAR(section->GetStart() * measured.m_trace.metresPerSample, start, 1.0) << i;
        EXPECT_NEAR(section->GetEnd() * measured.m_trace.metresPerSample, stop, 1.0) << i;
        bool holdsEvent = false;
        bool inTail = false;
        for (const auto& event : truth.events) {
            holdsEvent = holdsEvent || (event.position > start && event.position < stop);
            // The receiver's slow tail after a strong reflection bends the trace for a few
            // hundred metres: a window there is no straight backscatter to judge by the link.
            inTail = inTail || (event.kind == simulation::EventKind::Reflection && event.reflectance > -40.0
                && event.position <= start && event.position > start - kTail);
        }
        if (inTail)
            continue;
        EXPECT_EQ(section->IsFailed(), holdsEvent) << "window " << start << " m: linearity";
        if (holdsEvent)
            continue;
        for (const auto& link : truth.sections) {
            if (start >= link.startPosition && stop <= link.endPosition) {
                EXPECT_NEAR(section->GetValue(), link.attenuation, 0.002) << "window " << start << " m";
                const bool within = link.attenuation >= check.m_attenuationMin && link.attenuation <= check.m_attenuationMax;
                EXPECT_EQ(section->IsValueFailed() != 0, !within) << "window " << start << " m: uniformity";
            }
        }
    }
    std::string text;
    table->FormatSectionStart(2, text);
    EXPECT_EQ(text, "1.100");
    table->FormatSectionResult(2, text);
    EXPECT_EQ(text, "Fail") << "the splice's window";
}

TEST(LinearityCheck, NoWholeWindowBeforeTheEndGivesAnEmptyTable)
{
    const Measured measured = Measure();
    dockeeper::Linearity check;
    check.m_windowStart = 4800.0f;
    check.m_windowWidth = 500.0f;
    check.m_windowStep = 500.0f;
    check.m_attenuationMax = 1.0f;
    qvtp::CPrintDistanceUnit unit("Kilometer");
    EXPECT_EQ(legacy_print::JudgeLinearity(measured.m_acquisition, check, &unit)->SectionCount(), 0);
    EXPECT_EQ(legacy_print::JudgeLinearity(dockeeper::Acquisition {}, check, &unit)->SectionCount(), 0);
}

TEST(LinearityCheck, ParametersAreSixNumbersInTheirOrder)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        { "100,500,500,0.18,0.22,0.03", true },
        { "0,1000,250,0.3,0.4,0.05", true },
        { "100,500,500,0.18,0.22", false },
        { "100,500,500,0.18,0.22,0.03,1", false },
        { "100,0,500,0.18,0.22,0.03", false },
        { "100,500,-1,0.18,0.22,0.03", false },
        { "100,500,500,0.22,0.18,0.03", false },
        { "100,500,500,0.18,0.22,x", false },
        { "100,500,500,0.18,0.22,0.03km", false },
        { "-5,500,500,0.18,0.22,0.03", false },
        { "", false },
    };
    for (const auto& c : cases) {
        const auto check = legacy_print::ParseLinearity(c.text);
        EXPECT_EQ(check.has_value(), c.valid) << c.text;
    }
    const auto check = legacy_print::ParseLinearity("100,500,250,0.18,0.22,0.03");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->m_windowStart, 100.0f);
    EXPECT_EQ(check->m_windowWidth, 500.0f);
    EXPECT_EQ(check->m_windowStep, 250.0f);
    EXPECT_EQ(check->m_attenuationMin, 0.18f);
    EXPECT_EQ(check->m_attenuationMax, 0.22f);
    EXPECT_EQ(check->m_boundary, 0.03f);
}

} // namespace
