// A desktop and a device on this machine: the agent program serves the simulated newer-family
// module, and the test program binds an instrument on it by the remote form of the instrument
// moniker. The measurement gives the events and the trace that the same simulated module gives
// through the local module class, and an agent killed during a measurement leaves the remote
// module class with an Error event and stopped, not waiting.

#include "AgentTestSupport.h"

#include "platform/physics/Units.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ResultTrace.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/moniker/MonikerApi.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/LinkFile.h"
#include "platform/simulation/LinkLayout.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace device_agent::testing {

namespace {

constexpr char16_t kRemoteMoniker[] =
    u"Rera.Instrument:addr(0.0.0.2!Rera.InstrumentOrca.InstrumentOrca.1):modctrl(Rera.ModuleOrcaD.ModuleOrcaDRapi.1):no_hosted";
constexpr char16_t kLocalMoniker[] = u"Rera.Instrument:addr(0.0.0.2):modctrl(Rera.ModuleOrcaD.ModuleOrcaD):no_hosted";
constexpr auto kMeasurementTimeout = std::chrono::seconds(300);

// The events a sink receives, by dispatch identifier, in order.
class EventRecord {
public:
    template <class Sink>
    void listen(Sink& sink, DISPID last)
    {
        for (DISPID dispid = 1; dispid <= last; ++dispid)
            sink.on(dispid, [this, dispid](const EventArgs&) { record(dispid); });
    }
    void record(DISPID dispid)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(dispid);
        m_changed.notify_all();
    }
    bool waitFor(DISPID dispid, std::chrono::seconds timeout)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout,
            [&] { return std::find(m_events.begin(), m_events.end(), dispid) != m_events.end(); });
    }
    std::vector<DISPID> events()
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<DISPID> m_events;
};

// The instrument's events of a measurement's course, each fired once by an averaging measurement.
namespace instrument_event = instrument_orca::dispid::_IInstrumentOrcaEvents;

struct Measurement {
    std::vector<DISPID> events;
    module_orcad::CTraceData record;
    double wavelength = 0.0;
    double range = 0.0;
    double pulse = 0.0;
    Bstr serialNumber;
};

// Binds the instrument, measures 1550 nm over 10 km with 100 ns pulses by 256 averages, and takes
// the trace; the instrument is let go at the end. An averaging measurement is one sub-acquisition
// fixed by its settings; a timed one makes as many sub-acquisitions, and intermediate traces, as
// the machine's speed allows, so that two of them need not agree.
void measureThrough(const char16_t* moniker, Measurement& measurement)
{
    ComPtr<instrument_orca::IInstrumentOrcaDispatch> instrument;
    EXPECT_EQ(CoGetObject(moniker, nullptr, instrument_orca::IInstrumentOrcaDispatch::iid, instrument.putVoid()), S_OK);
    if (!instrument)
        return;
    EventRecord record;
    auto sink = DispatchSink<instrument_orca::_IInstrumentOrcaEvents>::create();
    record.listen(*sink, 0x3A);
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    EXPECT_EQ(comQuery<IConnectionPointContainer>(instrument.get())->FindConnectionPoint(instrument_orca::_IInstrumentOrcaEvents::iid,
                  point.put()),
        S_OK);
    EXPECT_EQ(point->Advise(static_cast<instrument_orca::_IInstrumentOrcaEvents*>(sink.get()), &cookie), S_OK);
    EXPECT_EQ(instrument->WaitForReady(120), S_OK);
    EXPECT_EQ(instrument->SetSettings(1550e-9, 10000.0, 100e-9), S_OK);
    EXPECT_EQ(instrument->put_Mode(Averaging), S_OK);
    EXPECT_EQ(instrument->put_NumberOfAverages(256), S_OK);
    // The scripting start would measure by time: the acquisition control's start keeps the mode.
    EXPECT_EQ(comQuery<instrument_orca::IAcquisitionControl>(instrument.get())->StartAcquisition(), S_OK);
    EXPECT_TRUE(record.waitFor(instrument_event::AcquisitionCompleted, kMeasurementTimeout)) << "no AcquisitionCompleted";
    EXPECT_EQ(instrument->WaitForReady(60), S_OK);
    for (DISPID dispid : record.events()) {
        if (dispid >= instrument_event::AcquisitionStarted && dispid <= instrument_event::AcquisitionCompleted)
            measurement.events.push_back(dispid);
    }
    ComPtr<IDispatch> object;
    EXPECT_EQ(instrument->get_TraceObject(object.put()), S_OK);
    if (auto trace = object ? comQuery<ISinglePulseTrace>(object.get()) : nullptr) {
        module_orcad::ReadTraceObject(trace.get(), measurement.record);
        auto settings = comQuery<IAcquisitionSettings>(trace.get());
        settings->get_Wavelength(&measurement.wavelength);
        settings->get_Range(&measurement.range);
        settings->get_Pulse(&measurement.pulse);
        ComPtr<IModuleInformation> information;
        comQuery<ITrace>(trace.get())->get_ModuleInformation(information.put());
        if (information)
            information->get_SerialNumber(measurement.serialNumber.put());
    }
    point->Unadvise(cookie);
}

class RemoteInstrumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_device = deviceForThisTest("remote");
        rapi::setDevice(m_device);
        // The same platform in both processes: the newer-family module on slot 2 on its own link.
        modulebus::SimulatedPlatform::instance().configure(modulebus::defaultPlatformConfig());
        m_agent = std::make_unique<AgentProcess>(std::vector<std::string> {"--device", utf16ToUtf8(m_device)});
        ASSERT_NE(m_agent->nextLine().find("serving"), std::string::npos);
    }
    void TearDown() override
    {
        m_agent.reset();
        rapi::setDevice(rapi::kDefaultDevice);
    }

    std::u16string m_device;
    std::unique_ptr<AgentProcess> m_agent;
};

// The simulated-link table through the remote module class, on an agent serving each link: the
// analysed table meets the link's truth with the signal-processing engine's tolerances (each event
// within a pulse length and two samples, a loss where the trace stands clear of the noise within
// 0.02 dB, an unsaturated reflectance within 0.5 dB).
struct RemoteLinkCase {
    const char* link;
    double range; // m
    double pulse; // s
};

void PrintTo(const RemoteLinkCase& c, std::ostream* os)
{
    *os << c.link << " at " << c.pulse * 1e9 << " ns";
}

struct TableEvent {
    double position = 0.0;
    LONG type = 0;
    double loss = 0.0;
    double reflectance = 0.0;
};

double numberIn(SAFEARRAY* record, LONG index)
{
    VARIANT value;
    VariantInit(&value);
    SafeArrayGetElement(record, &index, &value);
    const double number = value.vt == VT_I4 ? value.lVal : value.dblVal;
    VariantClear(&value);
    return number;
}

// The spread (dB) of the levels about their straight line over [from, to): the noise an event's
// loss there must stand out of. How many averages a timed measurement makes depends on how busy
// the machine is, and with them this noise.
double noiseAbout(const std::vector<double>& levels, std::size_t from, std::size_t to)
{
    const double n = double(to - from);
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sx += double(i);
        sy += levels[i];
        sxx += double(i) * double(i);
        sxy += double(i) * levels[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - slope * sx) / n;
    double squares = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double residual = levels[i] - (offset + slope * double(i));
        squares += residual * residual;
    }
    return std::sqrt(squares / n);
}

class RemoteLinkTable : public ::testing::TestWithParam<RemoteLinkCase> {
protected:
    void SetUp() override
    {
        // Of this test alone; a parameterised test's name holds characters a device name may not.
        m_device = utf8ToUtf16("table-" + std::to_string(::getpid()) + "-" + GetParam().link);
        rapi::setDevice(m_device);
        m_linkFile = duve::testing::sourceDir() / "platform/simulation/links" / (std::string(GetParam().link) + ".link");
        m_agent = std::make_unique<AgentProcess>(
            std::vector<std::string> {"--device", utf16ToUtf8(m_device), "--link", m_linkFile.string()});
        const std::string line = m_agent->nextLine();
        ASSERT_NE(line.find("serving"), std::string::npos) << line;
    }
    void TearDown() override
    {
        m_agent.reset();
        rapi::setDevice(rapi::kDefaultDevice);
    }

    std::u16string m_device;
    std::filesystem::path m_linkFile;
    std::unique_ptr<AgentProcess> m_agent;
};

TEST_P(RemoteLinkTable, AnalysedTableMeetsTheLinksTruth)
{
    const RemoteLinkCase& c = GetParam();
    const double wavelength = 1310e-9;
    ComPtr<instrument_orca::IInstrumentOrcaDispatch> instrument;
    ASSERT_EQ(CoGetObject(kRemoteMoniker, nullptr, instrument_orca::IInstrumentOrcaDispatch::iid, instrument.putVoid()),
        S_OK);
    EventRecord record;
    auto sink = DispatchSink<instrument_orca::_IInstrumentOrcaEvents>::create();
    record.listen(*sink, 0x3A);
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(instrument.get())
                  ->FindConnectionPoint(instrument_orca::_IInstrumentOrcaEvents::iid, point.put()),
        S_OK);
    ASSERT_EQ(point->Advise(static_cast<instrument_orca::_IInstrumentOrcaEvents*>(sink.get()), &cookie), S_OK);
    ASSERT_EQ(instrument->WaitForReady(120), S_OK);
    ASSERT_EQ(instrument->SetSettings(wavelength, c.range, c.pulse), S_OK);
    ASSERT_EQ(instrument->put_AcquisitionTime(5), S_OK);
    ASSERT_EQ(instrument->Start(), S_OK);
    ASSERT_TRUE(record.waitFor(instrument_event::AcquisitionCompleted, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(instrument->WaitForReady(60), S_OK);
    ASSERT_EQ(instrument->StartAnalysis(1), S_OK);

    SAFEARRAY* trace = nullptr;
    ASSERT_EQ(instrument->get_TraceResult(1, &trace), S_OK);
    std::vector<double> levels;
    for (LONG i = 0;; ++i) {
        double level = 0.0;
        if (FAILED(SafeArrayGetElement(trace, &i, &level)))
            break;
        levels.push_back(level);
    }
    SafeArrayDestroy(trace);
    ASSERT_FALSE(levels.empty());
    std::vector<TableEvent> table;
    for (LONG index = 1;; ++index) {
        SAFEARRAY* event = nullptr;
        if (FAILED(instrument->get_Event(1, index, &event)))
            break;
        table.push_back({numberIn(event, 0), LONG(numberIn(event, 1)), numberIn(event, 2), numberIn(event, 3)});
        SafeArrayDestroy(event);
    }
    point->Unadvise(cookie);

    const double metresPerSecond = physics::kSpeedOfLight / (1.4677 * 2.0);
    const double metresPerSample = c.range / double(levels.size());
    simulation::Acquisition acquisition;
    acquisition.wavelength = wavelength;
    acquisition.pulseWidth = c.pulse;
    acquisition.samplingPeriod = metresPerSample / metresPerSecond;
    acquisition.sampleCount = int(levels.size());
    acquisition.rmsNoise = -std::numeric_limits<double>::infinity();
    const auto truth = simulation::LinkLayout(simulation::loadLinkFile(m_linkFile), acquisition).truth();
    const double pulseLength = c.pulse * metresPerSecond;
    const double tolerance = pulseLength + 2.0 * metresPerSample;
    const auto floorFrom = std::min(levels.size() - 1, std::size_t((truth.fibreEnd + 2.0 * pulseLength + 500.0) / metresPerSample));
    double floor = 0.0;
    for (std::size_t i = floorFrom; i < levels.size(); ++i)
        floor += levels[i] / double(levels.size() - floorFrom);
    for (const simulation::TrueEvent& expected : truth.events) {
        if (expected.kind == simulation::EventKind::Ghost || expected.position < tolerance)
            continue;
        const TableEvent* found = nullptr;
        for (const TableEvent& event : table)
            if (std::abs(event.position - expected.position) <= tolerance)
                found = &event;
        // A splice within three times the noise of the fibre before it may go unseen.
        const std::size_t before = std::size_t(std::max(expected.position - tolerance, 0.0) / metresPerSample);
        const std::size_t window = std::min<std::size_t>(before, 200);
        const double noise = window > 2 ? noiseAbout(levels, before - window, before) : 0.0;
        if (!found && expected.kind == simulation::EventKind::Splice && std::abs(expected.loss) < 3.0 * noise)
            continue;
        ASSERT_NE(found, nullptr) << "no event near " << expected.position << " m, where the noise is " << noise << " dB";
        const bool nearReflection = std::any_of(truth.events.begin(), truth.events.end(), [&](const auto& other) {
            return &other != &expected && other.kind == simulation::EventKind::Reflection
                && std::abs(other.position - expected.position) < 2.0 * tolerance;
        });
        if (nearReflection)
            continue;
        const std::size_t at = std::min(levels.size() - 1, std::size_t(expected.position / metresPerSample));
        if (expected.kind != simulation::EventKind::End && levels[at] - floor >= 20.0) {
            EXPECT_NEAR(found->loss, expected.loss, 0.02) << "loss at " << expected.position << " m";
        }
        if (expected.kind == simulation::EventKind::Reflection && !expected.saturated) {
            EXPECT_NEAR(found->reflectance, expected.reflectance, 0.5) << "reflection at " << expected.position << " m";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLinks, RemoteLinkTable,
    ::testing::Values(RemoteLinkCase{"span-25km", 40000.0, 1e-6}, RemoteLinkCase{"connector-pair", 10000.0, 100e-9}),
    [](const ::testing::TestParamInfo<RemoteLinkCase>& info) {
        std::string name = std::string(info.param.link) + "_" + std::to_string(std::lround(info.param.pulse * 1e9))
            + "ns";
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace

TEST_F(RemoteInstrumentTest, AMeasurementOnTheDeviceGivesTheEventsAndTraceOfTheSameModuleInProcess)
{
    Measurement remote;
    measureThrough(kRemoteMoniker, remote);
    Measurement local;
    measureThrough(kLocalMoniker, local);
    EXPECT_EQ(local.events,
        (std::vector<DISPID> {instrument_event::AcquisitionStarted, instrument_event::AcquisitionIsReady,
            instrument_event::AcquisitionCompleted}));
    EXPECT_EQ(remote.events, local.events);

    ASSERT_FALSE(remote.record.Samples.empty());
    EXPECT_EQ(remote.record.Samples, local.record.Samples);
    EXPECT_EQ(remote.record.Head, local.record.Head);
    EXPECT_EQ(remote.record.ExpectedInjection, local.record.ExpectedInjection);
    EXPECT_EQ(remote.record.CalibratedFrontEndConnectorLoss, local.record.CalibratedFrontEndConnectorLoss);
    EXPECT_EQ(remote.record.RmsNoise, local.record.RmsNoise);
    EXPECT_EQ(remote.record.DisplayRange, local.record.DisplayRange);
    // Not the duration: an averaging measurement's is the time it took, each path its own.
    EXPECT_EQ(remote.record.RangeStart, local.record.RangeStart);
    EXPECT_EQ(remote.record.RangeEnd, local.record.RangeEnd);
    EXPECT_EQ(remote.record.SamplingPeriod, local.record.SamplingPeriod);
    EXPECT_EQ(remote.record.SaturationLevel, local.record.SaturationLevel);
    EXPECT_EQ(remote.record.RbsInternalModuleFiber, local.record.RbsInternalModuleFiber);
    EXPECT_EQ(remote.record.FiberCInjectionLevelCorrection, local.record.FiberCInjectionLevelCorrection);
    EXPECT_EQ(remote.record.ModuleTemperature, local.record.ModuleTemperature);
    ASSERT_EQ(remote.record.AcquisitionDataCount(), local.record.AcquisitionDataCount());
    for (std::size_t i = 0; i < local.record.AcquisitionDataCount(); ++i)
        EXPECT_TRUE(remote.record.AcquisitionData(i) == local.record.AcquisitionData(i)) << "acquisition " << i;
    EXPECT_EQ(remote.wavelength, local.wavelength);
    EXPECT_EQ(remote.range, local.range);
    EXPECT_EQ(remote.pulse, local.pulse);
    EXPECT_EQ(toUtf8(remote.serialNumber.get()), toUtf8(local.serialNumber.get()));
}

TEST_F(RemoteInstrumentTest, AnAgentKilledDuringAMeasurementLeavesTheRemoteModuleWithAnErrorAndStopped)
{
    ComPtr<IPlatformModule> module;
    ASSERT_EQ(CoCreateInstance(module_orcad::CLSID_ModuleOrcaDRapi, nullptr, CLSCTX_INPROC_SERVER, IPlatformModule::iid,
                  module.putVoid()),
        S_OK);
    EventRecord record;
    auto sink = DispatchSink<_IModuleOrcaEvents>::create();
    record.listen(*sink, 15);
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(module.get())->FindConnectionPoint(_IModuleOrcaEvents::iid, point.put()),
        S_OK);
    ASSERT_EQ(point->Advise(static_cast<_IModuleOrcaEvents*>(sink.get()), &cookie), S_OK);
    ASSERT_EQ(module->Initialize(0, 0, 0, 2, -1), S_OK);
    ASSERT_TRUE(record.waitFor(2, kMeasurementTimeout)) << "no InitDone";
    auto config = comQuery<IAcquisitionConfig>(module.get());
    ASSERT_EQ(config->put_Mode(RealTime), S_OK);
    ASSERT_EQ(comQuery<IAcquisitionControl>(module.get())->StartAcquisition(), S_OK);
    ASSERT_TRUE(record.waitFor(5, kMeasurementTimeout)) << "no AcquisitionStarted";

    EXPECT_EQ(m_agent->signalAndWait(SIGKILL), -SIGKILL);
    EXPECT_TRUE(record.waitFor(1, kMeasurementTimeout)) << "no Error event";
    LONG state = 0;
    EXPECT_TRUE(FAILED(module->GetModuleState(&state))) << "the device is gone";
    point->Unadvise(cookie);
    // Letting the object go ends its reader: the release returns.
    module = nullptr;
}

} // namespace device_agent::testing
