// Simulated links acquired by the older-family module controller (ModuleOrca) on the simulated
// module bus and analysed through EventAnalysis, which gives the traces of these models to the
// legacy engine; what it finds is checked against the simulator's ground truth.
//
// The legacy engine is coarser than the signal-processing engine whose checks
// (SimulatedLinkFixture) these follow, and the module's traces are averaged acquisitions with
// their own noise: the tolerances here are looser.
//   - placement: cursor A within two pulse lengths plus four samples of the true start (the
//     signal-processing checks: one pulse length plus two samples);
//   - splice loss where the signal is 20 dB above the noise: within 0.05 dB (there 0.02 dB);
//   - reflectance of unsaturated peaks: within 1.5 dB (there 0.5 dB) of the true reflectance: the
//     simulated receiver shows reflections weaker by the calibrated Fresnel correction of its gain,
//     which the analysis makes good;
//   - every event of more than twice the splice threshold (0.04 dB) is found, as there, except
//     those within two pulse lengths of a reflection, which the legacy engine keeps in the
//     reflection's dead zone.

#include "analysis/EventSolver/tests/SolverTestSupport.h"

#include "modules/ModuleOrca/EngineClock.h"
#include "modules/ModuleOrca/ModuleOrca.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/modulebus/DefaultCalibration.h"
#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/ShippedLinks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

namespace event_solver_test {
namespace {

constexpr double kSpliceThreshold = 0.02;     // dB
constexpr double kLossTolerance = 0.05;       // dB
constexpr double kReflectanceTolerance = 1.5; // dB
constexpr double kCleanSignal = 20.0;         // dB above the noise
constexpr double kAttenuationTolerance = 0.02; // dB/km

// The controller's sleeps move the simulated platform's clock on at once.
class InstantEngineClock final : public module_orca::EngineClock {
public:
    explicit InstantEngineClock(std::shared_ptr<modulebus::ManualClock> clock) : m_Clock(std::move(clock)) { }
    DWORD tick() override
    {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(m_Clock->now()).count());
    }
    void sleep(DWORD milliseconds) override
    {
        m_Clock->advance(std::chrono::milliseconds(milliseconds));
        std::this_thread::yield();
    }

private:
    std::shared_ptr<modulebus::ManualClock> m_Clock;
};

struct AcquiredLinkCase {
    const char* link;
    double wavelength; // m
    int model;
    double range; // m
    double pulse; // s
    const char* why;
    bool endClips = false; // the end's reflection drives the receiver into its limit
    // dB the clipped end may read below the link's reflectance: how far its peak rises past the
    // limit of the least sensitive gain. NaN: not checked.
    double clippedReach = std::numeric_limits<double>::quiet_NaN();
    std::uint64_t seed = 1; // the module's noise
    int averaging = 8;      // s
};

// A -16 dB end 18 km out rises some 2 dB past the low gain's limit at 1550 nm; a reading further
// below is the limit of a more sensitive gain. At 1310 nm, where the fibre loses more, it stays
// 2.5 dB under that limit: the low trace carries it unclipped.
constexpr double kEndPastTheLowGain = 3.0;
constexpr double kNotChecked = std::numeric_limits<double>::quiet_NaN();

// A connector strong enough to clip the receiver 3.1 km out, then 3 km of fibre to an open end.
simulation::Link clippedConnectorLink(double loss, double reflectance)
{
    using simulation::LinkElement;
    constexpr double kAttenuation = 0.35; // dB/km
    simulation::Link link;
    link.elements = {LinkElement::connector(0.3, -55.0),
        LinkElement::section(3100.0, LinkElement::kDefault, kAttenuation), LinkElement::connector(loss, reflectance),
        LinkElement::section(3000.0, LinkElement::kDefault, kAttenuation), LinkElement::end(-14.0)};
    return link;
}

// A fibre straight from the module's port, no connector reflecting there (or a weak one), with a
// splice 2 km out and a connector at 5 km.
simulation::Link frontLink(double frontReflectance)
{
    using simulation::LinkElement;
    simulation::Link link;
    if (!std::isnan(frontReflectance))
        link.elements.push_back(LinkElement::connector(0.3, frontReflectance));
    link.elements.insert(link.elements.end(),
        {LinkElement::section(2000.0), LinkElement::splice(0.3), LinkElement::section(3000.0),
            LinkElement::connector(0.5, -45.0), LinkElement::section(4000.0), LinkElement::end(-30.0)});
    return link;
}

// Two 0.19 dB fusion splices a given distance apart 7 km out, then 2.5 km to a -30 dB end.
simulation::Link closeSplicesLink(double gap)
{
    using simulation::LinkElement;
    simulation::Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(7000.0), LinkElement::splice(0.19),
        LinkElement::section(gap), LinkElement::splice(0.19), LinkElement::section(2500.0), LinkElement::end(-30.0)};
    return link;
}

// 220 km of fibre, a splice 50 km out, then 170 km of straight fibre to an open end: longer than
// the module's dynamic range at its longest pulses.
simulation::Link longHaulLink()
{
    using simulation::LinkElement;
    simulation::Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(50000.0), LinkElement::splice(0.1),
        LinkElement::section(170000.0), LinkElement::end(-14.0)};
    return link;
}

// The links of this test by name, then the shipped ones.
simulation::Link caseLink(std::string_view name)
{
    if (name == "long-haul-220km")
        return longHaulLink();
    if (name == "clipped-connector")
        return clippedConnectorLink(0.4, -22.0);
    if (name == "stronger-clipped-connector")
        return clippedConnectorLink(0.5, -20.0);
    if (name == "no-launch-connector")
        return frontLink(std::nan(""));
    if (name == "weak-launch-connector")
        return frontLink(-75.0);
    if (name == "splices-40m-apart")
        return closeSplicesLink(40.0);
    if (name == "splices-60m-apart")
        return closeSplicesLink(60.0);
    return simulation::shippedLink(name);
}

void PrintTo(const AcquiredLinkCase& c, std::ostream* os)
{
    *os << c.link << " (" << c.why << ")";
}

const AcquiredLinkCase kAcquiredLinks[] = {
    {"span-25km", 1310e-9, 142, 40000.0, 100e-9, "splices down to 0.03 dB and a patch panel at 100 ns"},
    {"span-25km", 1310e-9, 142, 40000.0, 1e-6, "the same span at the module's default pulse"},
    {"span-25km", 1550e-9, 142, 40000.0, 1e-6, "at 1550 nm, as the main job measures it"},
    {"span-18km", 1550e-9, 142, 40000.0, 100e-9, "a -16 dB end at 100 ns", true, kEndPastTheLowGain},
    {"span-18km", 1550e-9, 142, 40000.0, 1e-6, "a -16 dB end at 1 us", true, kEndPastTheLowGain},
    {"span-25km", 1310e-9, 120, 40000.0, 275e-9, "a single-mode model at 275 ns"},
    // The longest range, where the shortest pulses are refused: the end's clipped edge must not
    // reach back into the last splice and section.
    {"span-18km", 1310e-9, 142, 260000.0, 10e-6, "a -16 dB end 2.4 km after a splice at 10 us"},
    {"span-18km", 1310e-9, 142, 260000.0, 5e-6, "the same at 5 us"},
    // A -42 dB connector at the shortest pulse clips the high gain for a point or two: the two
    // gains' traces are joined on fibre past its fall, not on it.
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "the high gain joined after a clipped connector", true,
        kEndPastTheLowGain},
    // The clipped end beyond the high gain's stitch, where the normal trace clips too: the low
    // trace stands in there as well, at every pulse and both wavelengths.
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 30e-9, "a clipped end in the high gain at 30 ns", true,
        kEndPastTheLowGain},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 100e-9, "the same at 100 ns", true, kEndPastTheLowGain},
    {"span-18km-cabinet", 1310e-9, 142, 20000.0, 100e-9, "the same at 1310 nm"},
    {"span-18km", 1550e-9, 142, 20000.0, 30e-9, "a clipped end in the high gain at 20 km", true, kEndPastTheLowGain},
    {"span-18km", 1310e-9, 142, 20000.0, 30e-9, "the same at 1310 nm"},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "the same at 10 ns"},
    {"span-18km", 1550e-9, 142, 260000.0, 10e-6, "a clipped end at 10 us and 1550 nm", true, kEndPastTheLowGain},
    {"span-18km", 1550e-9, 142, 260000.0, 5e-6, "the same at 5 us", true, kEndPastTheLowGain},
    // At 1310 nm the span's end lies below the noise.
    {"span-80km", 1550e-9, 142, 80000.0, 1e-6, "a mid-span reflection and an unreflective end"},
    {"clipped-connector", 1550e-9, 142, 10000.0, 100e-9, "a clipped -22 dB connector at 100 ns", true},
    {"clipped-connector", 1550e-9, 142, 10000.0, 10e-9, "a clipped -22 dB connector at 10 ns", true},
    {"stronger-clipped-connector", 1550e-9, 142, 10000.0, 100e-9, "a clipped -20 dB connector at 100 ns", true},
    // A fibre straight from the port: the launch ends after the front's rise.
    {"no-launch-connector", 1550e-9, 142, 10000.0, 10e-9, "no reflection at the port, at 10 ns"},
    {"no-launch-connector", 1310e-9, 142, 10000.0, 100e-9, "the same at 100 ns and 1310 nm"},
    {"no-launch-connector", 1550e-9, 142, 40000.0, 1e-6, "the same at 1 us"},
    {"weak-launch-connector", 1550e-9, 142, 10000.0, 30e-9, "a -75 dB port at 30 ns"},
    // The 30 ns pulse resolves splices a few metres apart: at the 10 km range's 1.3 m a sample
    // each of a close pair is its own splice.
    {"splices-40m-apart", 1310e-9, 142, 10000.0, 30e-9, "two splices 40 m apart at 30 ns"},
    {"splices-60m-apart", 1550e-9, 142, 10000.0, 30e-9, "two splices 60 m apart at 30 ns"},
};

using Found = EventReading;

class LinkAcquiredThroughModuleOrca : public ::testing::TestWithParam<AcquiredLinkCase> {
protected:
    void SetUp() override
    {
        const AcquiredLinkCase& c = GetParam();
        auto clock = std::make_shared<modulebus::ManualClock>();
        modulebus::ModuleSetup setup = modulebus::defaultModuleSetup();
        setup.calibration = modulebus::defaultCalibration(static_cast<std::uint16_t>(c.model), {1310, 1550, 0, 0});
        setup.linkName = c.link;
        setup.link = caseLink(c.link);
        setup.seed = c.seed;
        modulebus::PlatformConfig config;
        config.modules.push_back(setup);
        modulebus::SimulatedPlatform::instance().configure(config, clock);
        module_orca::CModuleOrca::setEngineClockForNewObjects(std::make_shared<InstantEngineClock>(clock));
        ASSERT_EQ(modulebus::registerPlatformClasses(), S_OK);
        ComPtr<IUnknown> factory;
        ASSERT_EQ(ClassFactory<module_orca::CModuleOrca>::getClassObject(IID_IUnknown, factory.putVoid()), S_OK);
        ASSERT_EQ(CoRegisterClassObject(CLSID_ModuleOrca, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                      &m_Cookie), S_OK);
        Acquire(setup);
    }

    void TearDown() override
    {
        m_Module = nullptr;
        CoRevokeClassObject(m_Cookie);
        module_orca::CModuleOrca::setEngineClockForNewObjects(nullptr);
    }

    // Waits, in real time, for the module to reach a state.
    template <typename Test>
    static bool WaitFor(Test test)
    {
        for (int i = 0; i < 2400 && !test(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return test();
    }

    void Acquire(const modulebus::ModuleSetup& setup)
    {
        const AcquiredLinkCase& c = GetParam();
        ASSERT_EQ(CoCreateInstance(CLSID_ModuleOrca, nullptr, CLSCTX_ALL, IPlatformModule::iid, m_Module.putVoid()), S_OK);
        const auto& a = setup.address;
        ASSERT_EQ(m_Module->Initialize(SHORT(a.card), SHORT(a.link), SHORT(a.unit), SHORT(a.slot), -1), S_OK);
        ASSERT_TRUE(WaitFor([&] {
            LONG state = 0;
            m_Module->GetModuleState(&state);
            return state == Ready;
        })) << "the module initialises";
        auto config = comQuery<IAcquisitionConfig>(m_Module.get());
        ASSERT_EQ(config->Settings(c.wavelength, c.range, c.pulse), S_OK);
        ASSERT_EQ(config->put_Time(c.averaging), S_OK);
        ASSERT_EQ(config->put_Mode(Time), S_OK);
        ASSERT_EQ(comQuery<IAcquisitionControl>(m_Module.get())->StartAcquisition(), S_OK);
        auto status = comQuery<IStatus>(m_Module.get());
        ASSERT_TRUE(WaitFor([&] {
            EAcquisitionState state = Duve;
            status->get_AcquisitionState(&state);
            return state == Idle;
        })) << "the acquisition ends";
        ASSERT_EQ(comQuery<IAcquisitionResults2>(m_Module.get())->get_Trace(m_Trace.put()), S_OK);
        ASSERT_TRUE(m_Trace);
        auto single = comQuery<ISinglePulseTrace>(m_Trace.get());
        LONG count = 0;
        single->get_SamplingPeriod(&m_SamplingPeriod);
        single->get_NumberOfSamples(&count);
        simulation::Acquisition acquisition;
        acquisition.wavelength = c.wavelength;
        acquisition.pulseWidth = c.pulse;
        acquisition.samplingPeriod = m_SamplingPeriod;
        acquisition.sampleCount = count;
        acquisition.rangeStart = 0.0;
        m_Truth = simulation::simulate(setup.link, acquisition).truth;
        m_Noise = Get(&ITrace::get_RmsNoise);
        SafeArrayValue raw;
        comQuery<IRawSamples>(m_Trace.get())->get_RawSamples(raw.put());
        m_Samples = raw.toVector<USHORT>().value_or(std::vector<USHORT>{});
    }

    double Get(HRESULT (ITrace::*getter)(double*)) const
    {
        double value = 0.0;
        (m_Trace.get()->*getter)(&value);
        return value;
    }

    void Analyse()
    {
        ASSERT_EQ(analyse(m_Trace.get()), S_OK) << takeError().description;
        ComPtr<IEventCollection> table;
        ASSERT_EQ(m_Trace->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table);
        m_Found = eventReadings(table.get());
        m_Sections = tableSections(table.get());
    }

    double PulseSamples() const { return GetParam().pulse / m_SamplingPeriod; }
    double Tolerance() const { return 2.0 * PulseSamples() + 4.0; }

    const Found* FindNear(double index) const
    {
        const Found* best = nullptr;
        for (const auto& f : m_Found)
            if (std::fabs(f.cursorA - index) <= Tolerance() &&
                (!best || std::fabs(f.cursorA - index) < std::fabs(best->cursorA - index)))
                best = &f;
        return best;
    }

    bool NearReflection(double index) const
    {
        for (const auto& t : m_Truth.events)
            if (t.kind == simulation::EventKind::Reflection && t.index < index && index - t.index < 2 * PulseSamples())
                return true;
        return false;
    }

    double SignalAbove(double index) const
    {
        const auto at = static_cast<std::size_t>(std::clamp(index, 0.0, double(m_Samples.size() - 1)));
        return m_Samples[at] / 1024.0 - m_Noise;
    }

    const Found* FiberEnd() const
    {
        const Found* end = nullptr;
        for (const auto& f : m_Found)
            if (f.status & EndOfFiber)
                end = &f;
        return end;
    }

    // The fibre end found where the link ends, closing the span, marked where it clipped.
    void ExpectTheEndOfTheLink() const
    {
        const Found* end = FiberEnd();
        ASSERT_NE(end, nullptr) << Describe();
        for (const auto& t : m_Truth.events) {
            if (t.kind == simulation::EventKind::End) {
                EXPECT_NEAR(end->cursorA, t.index, Tolerance()) << "the fibre end" << Describe();
            }
        }
        EXPECT_TRUE(end->status & SpanEnd);
        if (GetParam().endClips) {
            EXPECT_TRUE(end->status & Saturated) << "the end clipped the receiver" << Describe();
        }
        // A value read from a clipped peak carries the flag: an end without it reads the link's.
        for (const auto& t : m_Truth.events) {
            if (t.kind == simulation::EventKind::End && !std::isnan(t.reflectance) && !(end->status & Saturated)) {
                EXPECT_NEAR(end->reflectance, t.reflectance, kReflectanceTolerance) << "the unmarked end" << Describe();
            }
        }
    }

    void ExpectNoEventTheLinkLacks() const
    {
        for (const auto& f : m_Found) {
            bool real = (f.status & LaunchLevel) != 0;
            for (const auto& t : m_Truth.events)
                real = real || std::fabs(f.cursorA - t.index) <= Tolerance();
            EXPECT_TRUE(real) << "event at index " << f.cursorA << " where the link has none" << Describe();
        }
    }

    std::string Describe() const
    {
        std::ostringstream text;
        for (const auto& f : m_Found)
            text << "\n  type " << f.type << " status " << f.status << " A " << f.cursorA << " loss " << f.loss
                 << " reflectance " << f.reflectance;
        text << "\ntruth:";
        for (const auto& t : m_Truth.events)
            text << "\n  kind " << int(t.kind) << " index " << t.index << " loss " << t.loss << " reflectance "
                 << t.reflectance;
        return text.str();
    }

    DWORD m_Cookie = 0;
    ComPtr<IPlatformModule> m_Module;
    ComPtr<ITrace> m_Trace;
    double m_SamplingPeriod = 0.0;
    double m_Noise = 0.0;
    std::vector<USHORT> m_Samples;
    simulation::GroundTruth m_Truth;
    std::vector<Found> m_Found;
    std::vector<TableSection> m_Sections;
};

TEST_P(LinkAcquiredThroughModuleOrca, IsAnalysedByTheLegacyEngineAndMeetsTheGroundTruth)
{
    Analyse();
    ASSERT_FALSE(m_Found.empty());
    EXPECT_TRUE(m_Found.front().status & LaunchLevel) << "the front connector is the launch" << Describe();
    for (const auto& t : m_Truth.events) {
        if (t.kind == simulation::EventKind::Ghost || t.kind == simulation::EventKind::End || t.index == 0.0)
            continue;
        if (t.kind == simulation::EventKind::Splice && std::fabs(t.loss) < 2.0 * kSpliceThreshold)
            continue;
        if (NearReflection(t.index))
            continue;
        const Found* f = FindNear(t.index);
        EXPECT_NE(f, nullptr) << "event at " << t.position << " m, index " << t.index << Describe();
        if (!f)
            continue;
        if (t.kind == simulation::EventKind::Splice && SignalAbove(t.index) >= kCleanSignal) {
            EXPECT_NEAR(f->loss, t.loss, kLossTolerance) << "splice at " << t.position << " m" << Describe();
        }
        if (t.kind == simulation::EventKind::Reflection && !t.saturated) {
            EXPECT_NEAR(f->reflectance, t.reflectance, kReflectanceTolerance)
                << "reflection at " << t.position << " m" << Describe();
        }
        if (t.kind == simulation::EventKind::Reflection && t.saturated) {
            // Clipped: still a reflection, marked, its value a lower bound.
            EXPECT_EQ(f->type, Reflection) << "reflection at " << t.position << " m" << Describe();
            EXPECT_TRUE(f->status & Saturated) << "reflection at " << t.position << " m" << Describe();
            EXPECT_LE(f->reflectance, t.reflectance + kReflectanceTolerance) << Describe();
        }
        if (t.kind == simulation::EventKind::Reflection && SignalAbove(t.index) >= kCleanSignal) {
            EXPECT_NEAR(f->loss, t.loss, kLossTolerance) << "reflection at " << t.position << " m" << Describe();
        }
    }
    ExpectTheEndOfTheLink();
    if (!std::isnan(GetParam().clippedReach)) {
        for (const auto& t : m_Truth.events) {
            if (t.kind == simulation::EventKind::End && FiberEnd()) {
                EXPECT_GE(FiberEnd()->reflectance, t.reflectance - GetParam().clippedReach)
                    << "the clipped end's bound, as close as its unclipped part allows" << Describe();
            }
        }
    }
    ExpectNoEventTheLinkLacks();
}

// Up to the fibre end, the last section included (a strong end reflection rises in the filtered
// trace before it starts); nothing beyond it.
TEST_P(LinkAcquiredThroughModuleOrca, MeasuresEverySectionAtTheLinksAttenuation)
{
    Analyse();
    expectSectionsOfTheLink(m_Sections, m_Truth, kAttenuationTolerance);
}

std::string AcquiredLinkName(const ::testing::TestParamInfo<AcquiredLinkCase>& info)
{
    std::string name = std::string(info.param.link) + "_model" + std::to_string(info.param.model) + "_"
        + std::to_string(std::lround(info.param.pulse * 1e9)) + "ns_"
        + std::to_string(int(std::lround(info.param.wavelength * 1e9))) + "nm";
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::string SeededLinkName(const ::testing::TestParamInfo<AcquiredLinkCase>& info)
{
    return AcquiredLinkName(info) + "_seed" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(OlderFamilyModule, LinkAcquiredThroughModuleOrca, ::testing::ValuesIn(kAcquiredLinks),
    AcquiredLinkName);

// The shortest pulse over 20 km, its far fibre only 6-10 dB above the noise: whatever the noise
// of the acquisition (the first seed is the table above's), nothing is found there that the link
// does not hold. The span's -42 dB connector at 10 km clips the high gain for a point or two:
// where a single point was left clipped, the 0.1 dB splice or the end were placed some 10 m out
// (seeds 4, 6 and 10 at 1310 nm) or the section across the connector read 0.40 dB/km (seed 11).
const AcquiredLinkCase kNoiseSeeds[] = {
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 2", false, kNotChecked, 2},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 3", false, kNotChecked, 3},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 5", false, kNotChecked, 5},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 7", false, kNotChecked, 7},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "noise 2", true, kEndPastTheLowGain, 2},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "noise 3", true, kEndPastTheLowGain, 3},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "noise 4", true, kEndPastTheLowGain, 4},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "noise 5", true, kEndPastTheLowGain, 5},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "noise 6", true, kEndPastTheLowGain, 6},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "noise 7", true, kEndPastTheLowGain, 7},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 4", false, kNotChecked, 4},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 6", false, kNotChecked, 6},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 10", false, kNotChecked, 10},
    // The -42 dB connector's peak one sample wide, right after where the search for peaks goes on.
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 11", false, kNotChecked, 11},
    // The noise dips then rises 16.8 km out, 7 dB above its floor: no step over the whole section.
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 25", false, kNotChecked, 25},
    // Noise that once lost the 0.1 dB splice at 15.6 km, placed it 20-25 m late, or read the end
    // 5 samples early.
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 18", false, kNotChecked, 18},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 19", false, kNotChecked, 19},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 23", false, kNotChecked, 23},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 28", false, kNotChecked, 28},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 30", false, kNotChecked, 30},
};

INSTANTIATE_TEST_SUITE_P(NoiseSeeds, LinkAcquiredThroughModuleOrca, ::testing::ValuesIn(kNoiseSeeds), SeededLinkName);

// Under 5 s the module does not average: it sends its real-time trace. At the shortest pulse over
// 20 km that trace's fibre scatters 0.2-0.8 dB a sample beyond 5 km and ends 1-2 dB over the
// noise (the span at 1310 nm), too much to show the span's 0.06 and 0.1 dB splices, and a clipped
// end reads below the bound the averaged traces give. What the analysis reports of it is still the
// link's: the reflections, the end where the link ends, and nothing where the noise alone dips.
class RealTimeTraceThroughModuleOrca : public LinkAcquiredThroughModuleOrca { };

TEST_P(RealTimeTraceThroughModuleOrca, ReportsOnlyWhatTheLinkHolds)
{
    Analyse();
    ASSERT_FALSE(m_Found.empty());
    EXPECT_TRUE(m_Found.front().status & LaunchLevel) << "the front connector is the launch" << Describe();
    for (const auto& t : m_Truth.events) {
        if (t.kind == simulation::EventKind::Reflection && t.index > 0.0) {
            EXPECT_NE(FindNear(t.index), nullptr) << "reflection at " << t.position << " m" << Describe();
        }
    }
    ExpectTheEndOfTheLink();
    ExpectNoEventTheLinkLacks();
}

const AcquiredLinkCase kRealTimeSeeds[] = {
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 2", true, kNotChecked, 2, 3},
    {"span-18km", 1310e-9, 142, 20000.0, 10e-9, "noise 6", true, kNotChecked, 6, 3},
    {"span-18km-cabinet", 1550e-9, 142, 20000.0, 10e-9, "noise 2", true, kNotChecked, 2, 3},
};

INSTANTIATE_TEST_SUITE_P(NoiseSeeds, RealTimeTraceThroughModuleOrca, ::testing::ValuesIn(kRealTimeSeeds),
    [](const ::testing::TestParamInfo<AcquiredLinkCase>& info) {
        return AcquiredLinkName(info) + "_seed" + std::to_string(info.param.seed) + "_"
            + std::to_string(info.param.averaging) + "s";
    });

// A link longer than the dynamic range: its end lies in the noise. What the analysis reports is
// still the link's: no event on the straight fibre, every section losing, the loss along the table
// never falling, and the table ends (a fibre end, or the end of analysis) where the link's signal
// sinks into the noise, not before the signal has fallen near it nor beyond where it reaches it.
// The link's level is the trace's level on clean fibre, less what the link loses from there.
class LinkBeyondTheRangeThroughModuleOrca : public LinkAcquiredThroughModuleOrca {
protected:
    // dB: the link's signal at the table's end lies between the noise and this much above it.
    static constexpr double kEndAboveTheNoise = 6.0;
    // dB the loss along the table may fall by: a reading's rounding.
    static constexpr double kLossRounding = 0.005;

    // The link's level (dB) at a sample, from the trace's at `from` on the clean fibre.
    double LinkLevel(double index, double from) const
    {
        const auto at = std::size_t(from);
        const std::size_t half = std::size_t(PulseSamples());
        double sum = 0.0;
        for (std::size_t i = at - half; i <= at + half; ++i)
            sum += m_Samples[i] / 1024.0;
        double level = sum / double(2 * half + 1);
        for (const auto& t : m_Truth.sections) {
            const double a = std::max(t.startIndex, from);
            const double b = std::min(t.endIndex, index);
            if (b > a)
                level -= t.loss * (b - a) / (t.endIndex - t.startIndex);
        }
        for (const auto& t : m_Truth.events)
            if (t.index > from && t.index < index && !std::isnan(t.loss))
                level -= t.loss;
        return level;
    }

    // The first sample where the link's level is `above` dB over the noise.
    double WhereTheLinkIsAbove(double above, double from) const
    {
        double i = from;
        while (i < double(m_Samples.size()) && LinkLevel(i, from) > m_Noise + above)
            i += 1.0;
        return i;
    }
};

TEST_P(LinkBeyondTheRangeThroughModuleOrca, ReportsNothingInTheNoise)
{
    Analyse();
    ASSERT_FALSE(m_Found.empty());
    const double from = 20 * PulseSamples(); // clean fibre, past the launch's dead zone
    const double nearTheNoise = WhereTheLinkIsAbove(kEndAboveTheNoise, from);
    const double inTheNoise = WhereTheLinkIsAbove(0.0, from);
    const Found& last = m_Found.back();
    EXPECT_GE(last.cursorA, nearTheNoise - Tolerance()) << "the table ends before the signal nears the noise, "
                                                        << nearTheNoise << " to " << inTheNoise << Describe();
    EXPECT_LE(last.cursorA, inTheNoise + Tolerance()) << "the table ends in the noise, past " << inTheNoise
                                                      << Describe();
    for (const auto& f : m_Found) {
        if (&f == &last)
            continue;
        bool real = (f.status & LaunchLevel) != 0;
        for (const auto& t : m_Truth.events)
            real = real || std::fabs(f.cursorA - t.index) <= Tolerance();
        EXPECT_TRUE(real) << "event at index " << f.cursorA << " where the link has none" << Describe();
    }
    double loss = 0.0;
    double most = 0.0;
    std::size_t section = 0;
    const simulation::TrueSection& first = m_Truth.sections.front();
    const double metresPerSample = (first.endPosition - first.startPosition) / (first.endIndex - first.startIndex);
    for (const auto& f : m_Found) {
        for (; section < m_Sections.size() && m_Sections[section].position / metresPerSample < f.cursorA - 0.5;
            ++section) {
            const TableSection& s = m_Sections[section];
            EXPECT_GT(s.loss, 0.0) << "the section at " << s.position << " m, " << s.length << " m long"
                                   << Describe();
            loss += s.loss;
            EXPECT_GE(loss, most - kLossRounding) << "the loss falls at " << s.position << " m" << Describe();
            most = std::max(most, loss);
        }
        if (&f != &last && !(f.status & LaunchLevel)) {
            loss += f.loss;
            EXPECT_GE(loss, most - kLossRounding) << "the loss falls at index " << f.cursorA << Describe();
            most = std::max(most, loss);
        }
    }
}

const AcquiredLinkCase kLinksBeyondTheRange[] = {
    {"long-haul-220km", 1550e-9, 142, 260000.0, 10e-6, "220 km at 10 us"},
    {"long-haul-220km", 1550e-9, 142, 260000.0, 20e-6, "220 km at 20 us"},
};

INSTANTIATE_TEST_SUITE_P(OlderFamilyModule, LinkBeyondTheRangeThroughModuleOrca,
    ::testing::ValuesIn(kLinksBeyondTheRange), AcquiredLinkName);

// The total ORL the analysis writes, against the link's own from its reflections and backscatter:
// the link's where no peak clips, a bound marked saturated (negative) where one does.
class OrlAcquiredThroughModuleOrca : public LinkAcquiredThroughModuleOrca { };

TEST_P(OrlAcquiredThroughModuleOrca, IsTheLinksOwnOrABoundMarkedSaturated)
{
    Analyse();
    const double truth = simulation::returnLoss(m_Truth);
    const double orl = Get(&ITrace::get_TotalOrl);
    if (GetParam().endClips) {
        EXPECT_LT(orl, 0.0) << "a clipped peak marks the value";
        EXPECT_GT(-orl, truth);
    } else {
        EXPECT_NEAR(orl, truth, 0.05);
    }
}

const AcquiredLinkCase kOrlLinks[] = {
    {"patch-cord", 1310e-9, 142, 1250.0, 30e-9, "a 20 m cord at 30 ns, its end clipped", true},
    {"span-18km", 1550e-9, 142, 40000.0, 1e-6, "a clipped end", true},
    {"span-80km", 1550e-9, 142, 80000.0, 1e-6, "an unreflective end"},
};

INSTANTIATE_TEST_SUITE_P(OlderFamilyModule, OrlAcquiredThroughModuleOrca, ::testing::ValuesIn(kOrlLinks),
    AcquiredLinkName);

// A peak past the normal gain's limit is carried by the low trace, unclipped up to the low gain's
// own limit: the end and the total ORL are marked saturated only where that clips too. Unmarked,
// the end reads the link's reflectance and the ORL the link's, the receiver showing each
// reflection weaker by its gain's calibrated correction. A peak only a few samples wide sums to
// some 0.4 dB more light than the link's (the span at 100 ns).
constexpr double kLowGainOrlTolerance = 0.5;

class SaturationMarkAcquiredThroughModuleOrca : public LinkAcquiredThroughModuleOrca { };

TEST_P(SaturationMarkAcquiredThroughModuleOrca, IsGivenOnlyWhereAPeakClips)
{
    Analyse();
    const Found* end = nullptr;
    for (const auto& f : m_Found)
        if (f.status & EndOfFiber)
            end = &f;
    ASSERT_NE(end, nullptr) << Describe();
    const auto truthEnd = std::find_if(m_Truth.events.begin(), m_Truth.events.end(),
        [](const auto& t) { return t.kind == simulation::EventKind::End; });
    ASSERT_NE(truthEnd, m_Truth.events.end());
    const double truth = simulation::returnLoss(m_Truth);
    const double orl = Get(&ITrace::get_TotalOrl);
    EXPECT_EQ((end->status & Saturated) != 0, GetParam().endClips) << Describe();
    if (GetParam().endClips) {
        EXPECT_LT(orl, 0.0) << "a clipped peak marks the value";
    } else {
        EXPECT_NEAR(end->reflectance, truthEnd->reflectance, kReflectanceTolerance) << Describe();
        EXPECT_GT(orl, 0.0) << "no peak clipped";
        EXPECT_NEAR(orl, truth, kLowGainOrlTolerance) << Describe();
    }
}

// The ends' peaks as the module's low trace holds them, against its limit of 32.8 M counts (the
// converter's full scale 34.4 M).
const AcquiredLinkCase kSaturationMarks[] = {
    {"span-25km", 1310e-9, 142, 40000.0, 100e-9, "a -14 dB end at 25 km: 4.2 M counts, 40.1 dB"},
    {"gainer", 1550e-9, 142, 20000.0, 1e-6, "a -30 dB end at 1 us: 3.5 M counts, 39.7 dB"},
    {"span-18km-cabinet", 1310e-9, 142, 20000.0, 1e-6, "a -16 dB end at 1 us: 9.4 M counts, 41.9 dB"},
    {"connector-pair", 1310e-9, 142, 20000.0, 1e-6, "a -20 dB end 0.7 dB under the limit: 23.7 M counts"},
    {"no-launch-connector", 1550e-9, 142, 40000.0, 1e-6, "an end whose event stops inside its own peak"},
    {"connector-pair", 1550e-9, 142, 20000.0, 1e-6, "the same at 1550 nm, at full scale", true},
    {"span-25km", 1550e-9, 142, 40000.0, 1e-6, "the span's end at 1550 nm, at full scale", true},
    // A second of averaging holds a single normal round: no low trace stands in, the normal one
    // clips the end.
    {"clipped-connector", 1550e-9, 142, 10000.0, 100e-9, "the normal trace alone", true, kNotChecked, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(OlderFamilyModule, SaturationMarkAcquiredThroughModuleOrca,
    ::testing::ValuesIn(kSaturationMarks), AcquiredLinkName);

// Every unsaturated reflection within the range reads the link's reflectance, where the range
// ends before the link does.
class ReflectanceAcquiredThroughModuleOrca : public LinkAcquiredThroughModuleOrca { };

TEST_P(ReflectanceAcquiredThroughModuleOrca, IsTheLinksWhereNoGainClips)
{
    Analyse();
    std::vector<simulation::TrueEvent> peaks;
    std::copy_if(m_Truth.events.begin(), m_Truth.events.end(), std::back_inserter(peaks), [&](const auto& t) {
        return t.kind == simulation::EventKind::Reflection && !t.saturated && t.index > 0.0
            && t.index < double(m_Samples.size());
    });
    ASSERT_FALSE(peaks.empty()) << "the range holds a reflection of the link";
    for (const auto& t : peaks) {
        const Found* f = FindNear(t.index);
        ASSERT_NE(f, nullptr) << "reflection at " << t.position << " m" << Describe();
        EXPECT_NEAR(f->reflectance, t.reflectance, kReflectanceTolerance)
            << "reflection at " << t.position << " m" << Describe();
    }
}

// A 10 ns peak fills a single point of the 20 km range: past the high gain's limit there, it is
// joined from the normal gain as a wider clipped peak is, whatever the noise.
const AcquiredLinkCase kReflectanceLinks[] = {
    {"span-25km", 1550e-9, 142, 20000.0, 10e-9, "the patch panel at 10 ns and 1550 nm"},
    {"span-25km", 1310e-9, 142, 20000.0, 10e-9, "the same at 1310 nm"},
    {"span-25km", 1550e-9, 142, 20000.0, 10e-9, "noise 2", false, std::numeric_limits<double>::quiet_NaN(), 2},
    {"span-25km", 1550e-9, 142, 20000.0, 10e-9, "noise 3", false, std::numeric_limits<double>::quiet_NaN(), 3},
};

INSTANTIATE_TEST_SUITE_P(OlderFamilyModule, ReflectanceAcquiredThroughModuleOrca,
    ::testing::ValuesIn(kReflectanceLinks), SeededLinkName);

// Two connectors 20 m apart at 30 ns: the receiver's slow tail after the first still lifts the
// fibre up to the second, so how the pair's loss splits between them is only as good as that tail
// allows; what the two lose together, with the fibre between them, is the link's.
class ClosePairAcquiredThroughModuleOrca : public LinkAcquiredThroughModuleOrca { };

const AcquiredLinkCase kClosePairs[] = {
    {"connector-pair-20m", 1550e-9, 142, 20000.0, 30e-9, "at 1550 nm, the tail well above the noise"},
    {"connector-pair-20m", 1310e-9, 142, 20000.0, 30e-9, "at 1310 nm"},
};

TEST_P(ClosePairAcquiredThroughModuleOrca, LosesTogetherWhatTheLinkLoses)
{
    Analyse();
    std::vector<simulation::TrueEvent> pair;
    for (const auto& t : m_Truth.events)
        if (t.kind == simulation::EventKind::Reflection && t.index > 0.0)
            pair.push_back(t);
    ASSERT_EQ(pair.size(), 2u) << Describe();
    const simulation::TrueEvent& first = pair[0];
    const simulation::TrueEvent& second = pair[1];
    std::vector<TableLoss> events;
    for (const auto& f : m_Found)
        events.push_back({double(f.cursorA), f.loss});
    const double loss = tableLossAcross(events, m_Sections, first, second, Tolerance(), first.position / first.index);
    EXPECT_NEAR(loss, linkLossAcross(m_Truth, first, second), kClosePairTolerance) << Describe();
}

INSTANTIATE_TEST_SUITE_P(OlderFamilyModule, ClosePairAcquiredThroughModuleOrca, ::testing::ValuesIn(kClosePairs),
    [](const ::testing::TestParamInfo<AcquiredLinkCase>& info) {
        return std::to_string(std::lround(info.param.wavelength * 1e9)) + "nm";
    });

} // namespace
} // namespace event_solver_test
