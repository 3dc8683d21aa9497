#include "ModuleOrcaTestSupport.h"

#include "platform/simulation/Simulator.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>

namespace module_orca::testing {
namespace {

// The manual clock moved on by the controller's sleeps, with a little real time for each, so that
// a reader of the time left sees it run down as the module works.
class PacedEngineClock final : public EngineClock {
public:
    explicit PacedEngineClock(std::shared_ptr<modulebus::ManualClock> clock) : m_clock(std::move(clock)) { }
    DWORD tick() override
    {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->now()).count());
    }
    void sleep(DWORD milliseconds) override
    {
        m_clock->advance(std::chrono::milliseconds(milliseconds));
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<DWORD>(milliseconds, 500) * 4));
    }

private:
    std::shared_ptr<modulebus::ManualClock> m_clock;
};

// An acquisition of the default module (1310 nm, 40 km, 1 us) on its 25 km span, and the trace it
// returns, checked against the simulator's own account of the link.
class Acquisition : public ModuleTest {
protected:
    void startAcquisition(EAcquisitionMode mode, LONG seconds)
    {
        bringUp();
        auto config = as<IAcquisitionConfig>();
        ASSERT_EQ(config->Settings(1310e-9, 40000.0, 1e-6), S_OK);
        ASSERT_EQ(config->put_Time(seconds), S_OK);
        ASSERT_EQ(config->put_Mode(mode), S_OK);
        ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    }

    struct Trace {
        std::vector<double> levels; // dB
        double samplingPeriod = 0.0;
    };

    Trace trace()
    {
        ComPtr<ITrace> result;
        EXPECT_EQ(as<IAcquisitionResults2>()->get_Trace(result.put()), S_OK);
        Trace t;
        if (!result)
            return t;
        auto single = comQuery<ISinglePulseTrace>(result.get());
        single->get_SamplingPeriod(&t.samplingPeriod);
        SAFEARRAY* raw = nullptr;
        EXPECT_EQ(comQuery<IRawSamples>(result.get())->get_RawSamples(&raw), S_OK);
        for (auto sample : ushorts(raw))
            t.levels.push_back(sample / 1024.0);
        return t;
    }

    simulation::GroundTruth truth(const Trace& t)
    {
        simulation::Acquisition acquisition;
        acquisition.wavelength = 1310e-9;
        acquisition.pulseWidth = 1e-6;
        acquisition.samplingPeriod = t.samplingPeriod;
        acquisition.sampleCount = int(t.levels.size());
        acquisition.rangeStart = 0.0;
        return simulation::simulate(m_spec.link, acquisition).truth;
    }

    // dB per km of the trace between two sample indices, by least squares.
    static double slope(const Trace& t, double metresPerSample, std::size_t from, std::size_t to)
    {
        const double n = double(to - from);
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double x = double(i) * metresPerSample / 1000.0;
            sx += x;
            sy += t.levels[i];
            sxx += x * x;
            sxy += x * t.levels[i];
        }
        return (n * sxy - sx * sy) / (n * sxx - sx * sx);
    }
};

TEST_F(Acquisition, RunsToStartedReadyAndCompletedInThatOrder)
{
    startAcquisition(Time, 8);
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, 1));
    const auto ids = m_events->ids();
    const auto started = std::find(ids.begin(), ids.end(), event::AcquisitionStarted);
    const auto ready = std::find(ids.begin(), ids.end(), event::AcquisitionIsReady);
    const auto completed = std::find(ids.begin(), ids.end(), event::AcquisitionCompleted);
    EXPECT_LT(started, ready);
    EXPECT_LT(ready, completed);
    EXPECT_EQ(m_events->count(event::Error), 0u);
    EAcquisitionState state = Duve;
    as<IStatus>()->get_AcquisitionState(&state);
    EXPECT_EQ(state, Idle);
    LONG moduleState = 0;
    m_module->GetModuleState(&moduleState);
    EXPECT_EQ(moduleState, Ready);
}

// The live-fibre check before the first round takes the module a few seconds: the time left runs
// down through it and then through the rounds, never back up (the averaging seemed to restart).
TEST_F(Acquisition, TheTimeLeftNeverGoesBackUpDuringARun)
{
    CModuleOrca::setEngineClockForNewObjects(std::make_shared<PacedEngineClock>(m_clock));
    startAcquisition(Time, 8);
    auto status = as<IStatus>();
    std::vector<LONG> seen;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (m_events->count(event::AcquisitionCompleted) == 0 && std::chrono::steady_clock::now() < giveUp) {
        LONG seconds = 0;
        ASSERT_EQ(status->get_TimeRemaining(&seconds), S_OK);
        // Nothing is left before the module takes the start.
        if ((seen.empty() && seconds > 0) || (!seen.empty() && seconds != seen.back()))
            seen.push_back(seconds);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend())) << ::testing::PrintToString(seen);
}

// Two starts one after the other, each with its live-fibre check of a few seconds before its first
// round: every reading of the time left, added to the module's clock when it was read, gives the
// same end, within the whole seconds the reading is rounded to and the difference between one
// check and the last (the time left stood at the limit through the check, some four seconds).
TEST_F(Acquisition, TheTimeLeftRunsDownThroughTheLiveFibreCheck)
{
    CModuleOrca::setEngineClockForNewObjects(std::make_shared<PacedEngineClock>(m_clock));
    for (std::size_t run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "first start" : "second start");
        if (run == 1)
            startAcquisition(Time, 8);
        else
            ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
        auto status = as<IStatus>();
        std::vector<double> ends;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (m_events->count(event::AcquisitionCompleted) < run && std::chrono::steady_clock::now() < giveUp) {
            LONG seconds = 0;
            ASSERT_EQ(status->get_TimeRemaining(&seconds), S_OK);
            const double now = std::chrono::duration<double>(m_clock->now()).count();
            // Nothing is left before the module takes the start, nor once its last round is done.
            if (seconds > 0)
                ends.push_back(now + double(seconds));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_GT(ends.size(), 10u);
        const auto [earliest, latest] = std::minmax_element(ends.begin(), ends.end());
        EXPECT_LT(*latest - *earliest, 2.0) << "the ends the readings gave, from " << *earliest << " s to " << *latest
                                            << " s";
    }
}

TEST_F(Acquisition, TheTraceFollowsTheSimulatedLink)
{
    startAcquisition(Time, 8);
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, 1));
    const Trace t = trace();
    ASSERT_GT(t.levels.size(), 1000u);
    EXPECT_NEAR(t.samplingPeriod, 25e-9, 1e-12) << "40 km averages with two phases";
    const auto ground = truth(t);
    ASSERT_GE(ground.sections.size(), 6u);
    const double metresPerSample = (ground.sections[0].endPosition - ground.sections[0].startPosition)
        / (ground.sections[0].endIndex - ground.sections[0].startIndex);

    // Each long section's slope, away from its events by twice the pulse.
    for (const auto& section : ground.sections) {
        const double margin = 2 * 1e-6 / t.samplingPeriod;
        const auto from = std::size_t(section.startIndex + margin);
        const auto to = std::size_t(section.endIndex - margin);
        if (to <= from + 200)
            continue;
        EXPECT_NEAR(-slope(t, metresPerSample, from, to), section.attenuation, 0.03)
            << "section from " << section.startPosition << " m";
    }

    // The reflections stand out where the link has them, and the fibre ends where it ends.
    for (const auto& event : ground.events) {
        if (event.kind != simulation::EventKind::Reflection && event.kind != simulation::EventKind::End)
            continue;
        const auto at = std::size_t(event.index);
        if (at < 100 || at + 100 >= t.levels.size())
            continue;
        const auto peak = std::max_element(t.levels.begin() + at - 40, t.levels.begin() + at + 80);
        EXPECT_GT(*peak, t.levels[at - 60] + 1.0) << "reflection at " << event.position << " m";
    }
    const auto end = std::size_t(ground.fibreEnd / metresPerSample);
    ASSERT_LT(end + 400, t.levels.size());
    EXPECT_LT(t.levels[end + 400], t.levels[end - 200] - 5.0) << "the level falls beyond the fibre end";
}

TEST_F(Acquisition, StopGivesExactlyOneCompletionAfterItReturns)
{
    startAcquisition(ContinuousAveraging, 15);
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionIsReady, 1));
    ASSERT_EQ(m_events->count(event::AcquisitionCompleted), 0u);
    ASSERT_EQ(as<IAcquisitionControl>()->Stop(), S_OK);
    EAcquisitionState state = Duve;
    as<IStatus>()->get_AcquisitionState(&state);
    EXPECT_EQ(state, Idle) << "the run is over when Stop returns";
    // The controller's own end of the run fires nothing; Stop's notice fires the one completion.
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, 1));
    deliverPendingEvents();
    EXPECT_EQ(m_events->count(event::AcquisitionCompleted), 1u);
}

TEST_F(Acquisition, AStartDuringARunIsRefusedAsBusy)
{
    startAcquisition(ContinuousAveraging, 15);
    const auto before = m_events->count(event::AcquisitionStarted);
    EXPECT_EQ(as<IAcquisitionControl>()->StartAcquisition(), kBusy);
    EXPECT_EQ(m_events->count(event::AcquisitionStarted), before);
    as<IAcquisitionControl>()->Stop();
}

TEST_F(Acquisition, TheSummaryIsAlways160BytesOfTheSettings)
{
    bringUp();
    SAFEARRAY* array = nullptr;
    ASSERT_EQ(as<IAcquisitionResults>()->get_PropInfo(&array), S_OK);
    EXPECT_EQ(bytes(array).size(), 160u) << "before any acquisition";

    startAcquisition(Time, 6);
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, 1));
    ASSERT_EQ(as<IAcquisitionResults>()->get_PropInfo(&array), S_OK);
    const auto summary = bytes(array);
    ASSERT_EQ(summary.size(), 160u);
    auto f32 = [&](std::size_t offset) {
        float value;
        std::memcpy(&value, &summary[offset], 4);
        return value;
    };
    auto u16 = [&](std::size_t offset) { return std::uint16_t(summary[offset] | summary[offset + 1] << 8); };
    EXPECT_EQ(u16(0x00), 142);
    EXPECT_EQ(f32(0x02), 40000.0f);
    EXPECT_EQ(f32(0x06), 1000.0f);
    EXPECT_EQ(f32(0x0A), 1310.0f);
    EXPECT_FLOAT_EQ(f32(0x0E), 35.0f);
    SAFEARRAY* raw = nullptr;
    as<IAcquisitionResults>()->get_RawSamples(&raw);
    EXPECT_EQ(u16(0x1A), ushorts(raw).size());
    EXPECT_FLOAT_EQ(f32(0x1C), 25e-9f);
    EXPECT_EQ(summary[0x38], 0) << "fibre code";
    EXPECT_EQ(u16(0x59), 511 * 4) << "start-delay entry";
    EXPECT_EQ(summary[0x6B], 2);
    EXPECT_TRUE(std::all_of(summary.begin() + 0x70, summary.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(Acquisition, SamplesAreTheRawSamplesIn1024ths)
{
    startAcquisition(Time, 6);
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, 1));
    SAFEARRAY* array = nullptr;
    ASSERT_EQ(as<IAcquisitionResults>()->get_RawSamples(&array), S_OK);
    const auto raw = ushorts(array);
    ASSERT_EQ(as<IAcquisitionResults>()->get_Samples(&array), S_OK);
    const auto samples = doubles(array);
    ASSERT_EQ(samples.size(), raw.size());
    for (std::size_t i = 0; i < raw.size(); i += 97)
        EXPECT_DOUBLE_EQ(samples[i], raw[i] / 1024.0);
}

TEST_F(Acquisition, TheTraceCarriesItsRecordsAndSettings)
{
    startAcquisition(Time, 6);
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, 1));
    ComPtr<ITrace> result;
    ASSERT_EQ(as<IAcquisitionResults2>()->get_Trace(result.put()), S_OK);
    auto settings = comQuery<IAcquisitionSettings>(result.get());
    double value = 0;
    settings->get_Range(&value);
    EXPECT_EQ(value, 40000.0);
    settings->get_Pulse(&value);
    EXPECT_NEAR(value, 1e-6, 1e-15);
    ComPtr<IAcquisitionDataCollection> records;
    ASSERT_EQ(comQuery<ISinglePulseTrace>(result.get())->get_AcquisitionDatas(records.put()), S_OK);
    LONG count = 0;
    records->get_Count(&count);
    EXPECT_EQ(count, 3);
    ComPtr<IModuleInformation> information;
    ASSERT_EQ(result->get_ModuleInformation(information.put()), S_OK);
    Bstr serial;
    information->get_SerialNumber(serial.put());
    EXPECT_EQ(toUtf8(serial.get()), m_spec.serialNumber);
    ComPtr<ITrace> second;
    ASSERT_EQ(as<IAcquisitionResults2>()->get_TraceWithoutSummedAcquisitionsSamples(second.put()), S_OK);
    EXPECT_NE(second.get(), result.get()) << "each call builds a new trace";
}

} // namespace
} // namespace module_orca::testing
