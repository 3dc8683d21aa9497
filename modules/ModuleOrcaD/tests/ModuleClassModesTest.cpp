// How a measurement ends through the module interfaces, in each acquisition mode: the modes with
// an end of their own stop by themselves, the others run until stopped; a stop or an aborted
// automatic settings run gives exactly one end; a clone measurement repeats its model trace.

#include "ModuleClassTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <algorithm>
#include <cstdlib>

namespace module_orcad::class_test {

namespace {

struct ModeCase {
    const char* name;
    EAcquisitionMode mode;
    bool endsByItself;
};

std::size_t countIn(const std::vector<DISPID>& ids, DISPID id)
{
    return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
}

std::vector<USHORT> rawSamples(IAcquisitionResults* results)
{
    SafeArrayValue raw;
    EXPECT_EQ(results->get_RawSamples(raw.put()), S_OK);
    return raw ? raw.toVector<USHORT>().value_or(std::vector<USHORT>()) : std::vector<USHORT>();
}

} // namespace

class ModuleModesTest : public ModuleClassTest {
protected:
    void configure(EAcquisitionMode mode)
    {
        bringUp();
        auto config = as<IAcquisitionConfig>();
        ASSERT_EQ(config->put_Mode(mode), S_OK);
        ASSERT_EQ(config->put_Time(2), S_OK);
        ASSERT_EQ(config->put_NumberOfAverages(256), S_OK);
        markStart();
    }

    // The events from here on are the run's.
    void markStart() { m_firstOfRun = m_events->ids().size(); }

    // Waits for the run's n-th event of that id.
    bool arrives(DISPID dispid, std::size_t n = 1)
    {
        return m_events->waitForCount(dispid, countIn(m_events->ids(), dispid) - countIn(runIds(), dispid) + n);
    }

    std::vector<DISPID> runIds() const
    {
        const auto ids = m_events->ids();
        return std::vector<DISPID>(ids.begin() + static_cast<std::ptrdiff_t>(std::min(m_firstOfRun, ids.size())), ids.end());
    }

    EAcquisitionState state()
    {
        EAcquisitionState value = Idle;
        EXPECT_EQ(as<IStatus>()->get_AcquisitionState(&value), S_OK);
        return value;
    }

    // The events once the notification thread has delivered what was posted before the end.
    std::vector<DISPID> settledIds()
    {
        deliverPendingEvents();
        return runIds();
    }

    std::size_t m_firstOfRun = 0;
};

class ModeEndTest : public ModuleModesTest, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(ModeEndTest, EndsOnceByItselfOrOnceWhenStopped)
{
    const ModeCase& c = GetParam();
    configure(c.mode);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK) << com_testing::takeThreadError().description;
    ASSERT_TRUE(arrives(event::AcquisitionIsReady));
    if (c.endsByItself) {
        ASSERT_TRUE(arrives(event::AcquisitionCompleted));
    } else {
        // A second ready trace comes, and the run goes on until it is stopped.
        ASSERT_TRUE(arrives(event::AcquisitionIsReady, 2));
        EXPECT_EQ(state(), Duve);
        EXPECT_EQ(countIn(runIds(), event::AcquisitionCompleted), 0u);
        ASSERT_EQ(as<IAcquisitionControl>()->Stop(), S_OK);
    }
    EXPECT_EQ(state(), Idle);
    // A stop after the end finds nothing to end.
    ASSERT_EQ(as<IAcquisitionControl>()->Stop(), S_OK);
    const auto ids = settledIds();
    EXPECT_EQ(countIn(ids, event::AcquisitionStarted), 1u);
    EXPECT_EQ(countIn(ids, event::AcquisitionCompleted), 1u);
    EXPECT_EQ(countIn(ids, event::Error), 0u);
    EXPECT_FALSE(rawSamples(as<IAcquisitionResults>().get()).empty());
}

// Time ends when its time has run, Averaging after its averages; RealTime and
// ContinuousAveraging refresh their trace until they are stopped.
INSTANTIATE_TEST_SUITE_P(Modes, ModeEndTest,
    ::testing::Values(ModeCase{"Time", Time, true}, ModeCase{"Averaging", Averaging, true},
        ModeCase{"RealTime", RealTime, false}, ModeCase{"ContinuousAveraging", ContinuousAveraging, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleModesTest, TimeModeReportsItsTimeAsElapsed)
{
    configure(Time);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    ASSERT_TRUE(arrives(event::AcquisitionCompleted));
    LONG elapsed = 0;
    ASSERT_EQ(as<IStatus>()->get_TimeElapsed(&elapsed), S_OK);
    EXPECT_EQ(elapsed, 2);
}

TEST_F(ModuleModesTest, StoppedAutomaticSettingsAbortOnceAndNeverComplete)
{
    configure(Averaging);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAutoSettings(), S_OK) << com_testing::takeThreadError().description;
    ASSERT_EQ(as<IAcquisitionControl>()->Stop(), S_OK);
    EXPECT_EQ(state(), Idle);
    ASSERT_TRUE(arrives(event::AutoSettingsAborted));
    ASSERT_EQ(as<IAcquisitionControl>()->Stop(), S_OK);
    const auto ids = settledIds();
    EXPECT_EQ(countIn(ids, event::AutoSettingsAborted), 1u);
    EXPECT_EQ(countIn(ids, event::AutoSettingsCompleted), 0u);
}

TEST_F(ModuleModesTest, CloneRepeatsItsModelTrace)
{
    configure(Time);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    ASSERT_TRUE(arrives(event::AcquisitionCompleted));
    ComPtr<ITrace> model;
    ASSERT_EQ(as<IAcquisitionResults2>()->get_Trace(model.put()), S_OK) << com_testing::takeThreadError().description;
    const auto modelSamples = rawSamples(as<IAcquisitionResults>().get());
    ASSERT_FALSE(modelSamples.empty());
    markStart();

    ASSERT_EQ(as<IAcquisitionControl2>()->StartCloneAcquisition(model.get()), S_OK)
        << com_testing::takeThreadError().description;
    ASSERT_TRUE(arrives(event::AcquisitionCompleted));
    const auto ids = settledIds();
    EXPECT_EQ(countIn(ids, event::AcquisitionCompleted), 1u);
    EXPECT_EQ(countIn(ids, event::Error), 0u);
    // The same link measured the same way: the same samples, level for level within noise.
    const auto cloneSamples = rawSamples(as<IAcquisitionResults>().get());
    ASSERT_EQ(cloneSamples.size(), modelSamples.size());
    std::size_t apart = 0;
    for (std::size_t i = 0; i < modelSamples.size(); ++i) {
        if (modelSamples[i] > 10 * 1024 && std::abs(int(cloneSamples[i]) - int(modelSamples[i])) > 102)
            ++apart;
    }
    EXPECT_EQ(apart, 0u) << "samples more than 0.1 dB from the model's";
}

} // namespace module_orcad::class_test
