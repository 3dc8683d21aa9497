// The agent served from this program, reached through the remote API as a desktop reaches it: the
// entry points of the table, the requests it refuses, the device's own answers (server version,
// registry texts, engine states, trace values, files) and the notification stream of a measurement.

#include "AgentTestSupport.h"

#include "modules/ModuleOrcaD/ResultTrace.h"
#include "modules/ModuleOrcaD/engine/CByteStream.h"
#include "modules/ModuleOrcaDRapi/RapiTraceStream.h"
#include "platform/com/ComError.h"
#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/rapi/DeviceFiles.h"
#include "platform/rapi/DeviceRegistry.h"
#include "tools/device-agent/DeviceAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace device_agent::testing {

namespace {

namespace wire = module_orcad::rapi;
using wire::Op;
using wire::WireValue;

Bytes encoded(const wire::WireLayout& layout, std::vector<WireValue> values)
{
    return wire::encode(layout, values);
}

// Widens enumerators and address parts to the 64-bit integer that a wire value holds, so callers
// need no casts.
WireValue integer(std::int64_t value)
{
    return WireValue(value);
}

// Runs the agent inside the test program over a simulated platform with a single module. Calls
// still go through the remote API, but a test can also reach the agent's module directly and
// compare both views of the same data.
class AgentServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_device = deviceForThisTest("agent");
        rapi::setDevice(m_device);
        m_setup = modulebus::defaultNewerModuleSetup();
        modulebus::PlatformConfig config;
        config.newerModules.push_back(m_setup);
        // The platform has to be configured before start builds the agent, since the agent serves
        // the module found at the address of this setup.
        modulebus::SimulatedPlatform::instance().configure(config);
        m_folder = std::filesystem::temp_directory_path() / ("device-files-" + utf16ToUtf8(m_device));
        std::filesystem::create_directories(m_folder);
        start(3);
    }

    void TearDown() override
    {
        // The agent goes before the folder it writes into is removed.
        m_agent.reset();
        rapi::setDevice(rapi::kDefaultDevice);
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a passed test into a failed one.
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Also called by tests in mid-run to replace the agent of SetUp by one of another server
    // version.
    void start(std::uint16_t serverVersion)
    {
        // The old agent must be gone before the new one is built, because a device has one agent
        // at a time. The assignment below alone would destroy the old one only after constructing
        // the new one.
        m_agent.reset();
        AgentSetup setup;
        setup.device = m_device;
        setup.serverVersion = serverVersion;
        setup.module = m_setup.address;
        setup.fileFolder = m_folder;
        m_agent = std::make_unique<DeviceAgent>(setup);
        ASSERT_EQ(m_agent->start(), S_OK);
    }

    // The desktop sends the first address part as 0.
    void initialize(NotificationReader& notifications)
    {
        const auto& a = m_setup.address;
        const Bytes request = encoded(wire::layouts::kInitialize,
            {integer(0), integer(a.link), integer(a.unit), integer(a.slot)});
        ASSERT_EQ(invoke(Op::Initialize, request).hr, S_OK);
        // The reply to the call does not mean that the module is ready; the notification does. The
        // reader must therefore be open before this helper is called.
        ASSERT_TRUE(notifications.waitFor(std::uint32_t(wire::Notification::InitDone))) << "no InitDone";
    }

    // One averaging measurement, the codes it sent in order.
    std::vector<std::int64_t> measure(NotificationReader& notifications)
    {
        // Checks here are EXPECTs because the ASSERT macros return without a value, which a
        // function with a result does not allow.
        std::vector<std::int64_t> seen;
        EXPECT_EQ(invoke(Op::ModePut, encoded(wire::layouts::kI32, {integer(Averaging)})).hr, S_OK);
        // An averaging measurement ends by itself, so its completion is awaited without a stop
        // call.
        EXPECT_EQ(invoke(Op::NumberOfAveragesPut, encoded(wire::layouts::kI32, {integer(256)})).hr, S_OK);
        EXPECT_EQ(invoke(Op::StartAcquisition).hr, S_OK);
        EXPECT_TRUE(notifications.waitFor(std::uint32_t(wire::Notification::AcquisitionCompleted), &seen))
            << "no AcquisitionCompleted";
        return seen;
    }

    std::int64_t engineState() { return integerOf(Op::GetModuleState, invoke(Op::GetModuleState).bytes); }

    std::u16string m_device;
    modulebus::NewerModuleSetup m_setup;
    std::filesystem::path m_folder;
    std::unique_ptr<DeviceAgent> m_agent;
};

// A request of the size of a row's layout, zero-filled.
std::size_t requestSizeOf(const wire::RapiOperation& row)
{
    // An image has no fixed size, so its rows are asked with an empty request, like the rows that
    // send nothing.
    return row.request.kind == wire::LayoutKind::None || row.request.kind == wire::LayoutKind::Image ? 0 : row.request.size;
}

} // namespace

TEST_F(AgentServiceTest, EveryEntryPointOfTheTableIsAnsweredForEveryRequestItsRowsSend)
{
    for (const wire::RapiOperation& row : wire::operations()) {
        // Left out are the rows that open a stream instead of answering with one reply, and the
        // server version, which has its own test.
        if (row.has(wire::StreamMode) || row.entryPoint == wire::operation(Op::GetServerVersion).entryPoint)
            continue;
        // Rows can share an entry point and differ in their request, so the name is checked
        // together with the size.
        EXPECT_TRUE(m_agent->entryPoints().answers(row.entryPoint, requestSizeOf(row)))
            << utf16ToUtf8(row.entryPoint) << " with the request of " << row.member;
    }
}

TEST_F(AgentServiceTest, RequestsOfAnotherSizeThanTheirRowsAreRefused)
{
    struct Case {
        const char* what;
        Op op;
        std::size_t size;
    };
    // Each size misses its layout narrowly where it can: settings take 24 bytes and get 23,
    // acquisition parameters take 36 and get 37.
    const Case cases[] = {
        {"a list asked with a cut fibre code", Op::Ranges, 3},
        {"settings one byte short", Op::Settings, 23},
        {"an address of two parts", Op::Initialize, 4},
        {"a put without its value", Op::TimePut, 0},
        {"a get with a value", Op::TimeGet, 4},
        {"acquisition parameters with a byte more", Op::SetAcquisitionParameters, 37},
    };
    // The module is not initialised in this test, so E_INVALIDARG also shows that the size is
    // judged before the state of the module matters.
    for (const Case& c : cases)
        EXPECT_EQ(invoke(c.op, Bytes(c.size, 0)).hr, E_INVALIDARG) << c.what;
}

TEST_F(AgentServiceTest, ServerVersionIsTheOneTheAgentWasStartedWith)
{
    for (std::uint16_t version : {std::uint16_t(2), std::uint16_t(3)}) {
        start(version);
        const Reply reply = invoke(Op::GetServerVersion);
        ASSERT_EQ(reply.hr, S_OK);
        // The low byte comes first, so version 2 is expected as 2, 0.
        EXPECT_EQ(reply.bytes, (Bytes {std::uint8_t(version), 0})) << "version " << version;
    }
}

TEST_F(AgentServiceTest, AnOlderServerLacksTheEntryPointsOfLaterVersions)
{
    struct Case {
        std::uint16_t version;
        Op op;
        bool served;
    };
    // The three getters refused at version 1 are asked again at version 2, where they appear.
    // VapdDacGet is served at version 1 already, which shows that an older server loses only the
    // later entry points and not the whole group.
    const Case cases[] = {
        {1, Op::AccurateReflectanceGet, false},
        {1, Op::TailingCorrectionGet, false},
        {1, Op::VapdDac16Get, false},
        {1, Op::VapdDacGet, true},
        {2, Op::AccurateReflectanceGet, true},
        {2, Op::TailingCorrectionGet, true},
        {2, Op::VapdDac16Get, true},
        {3, Op::UseVapdDac16Get, true},
    };
    constexpr HRESULT kNoSuchEntryPoint = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    for (const Case& c : cases) {
        start(c.version);
        const HRESULT hr = invoke(c.op).hr;
        // Only this one code means that the entry point is absent. The module is not initialised,
        // so a getter that is served may still fail with another code, and comparing with S_OK
        // would mistake that for a missing entry point.
        EXPECT_EQ(hr != kNoSuchEntryPoint, c.served)
            << "version " << c.version << ", " << utf16ToUtf8(wire::operation(c.op).entryPoint) << ": " << std::hex << hr;
    }
}

TEST_F(AgentServiceTest, BoardTextsAreStoredWithTheirTerminatingZero)
{
    struct Case {
        const char16_t* key;
        const char16_t* value;
        std::u16string text;
    };
    // The agent's setup gives no texts of its own, so the defaults are what the registry should
    // hold.
    const DeviceTexts texts;
    const Case cases[] = {
        {u"CpuPcb", u"Version", texts.cpuPcbVersion},
        {u"CpuPcb", u"SerialNumber", texts.cpuPcbSerialNumber},
        {u"PowerMeter", u"Version", texts.powerMeterVersion},
        {u"PowerMeter", u"SerialNumber", texts.powerMeterSerialNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(std::u16string(c.key) + u"\\" + c.value));
        HKEY software = nullptr;
        HKEY board = nullptr;
        ASSERT_EQ(CeRegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DUVE", 0, KEY_READ, &software), ERROR_SUCCESS);
        ASSERT_EQ(CeRegOpenKeyEx(software, c.key, 0, KEY_READ, &board), ERROR_SUCCESS);
        DWORD size = 0;
        DWORD type = 0;
        // The first query passes no buffer and only learns the size; the second one fetches the
        // text.
        ASSERT_EQ(CeRegQueryValueEx(board, c.value, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        // The size is in bytes and a character takes two: a text of 4 characters is stored with
        // its zero in 10 bytes, which gives 5 characters here. The question marks would show up in
        // the comparison if the query left part of the buffer unwritten.
        std::u16string stored(size / 2, u'?');
        ASSERT_EQ(CeRegQueryValueEx(board, c.value, nullptr, &type, reinterpret_cast<BYTE*>(stored.data()), &size),
            ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(stored, c.text + u'\0');
        CeRegCloseKey(board);
        CeRegCloseKey(software);
    }
}

TEST_F(AgentServiceTest, EngineStateGoesFromNotInitialisedToIdleWithTheInitialisation)
{
    // Asked before any notification stream is open, on an agent that has just been started.
    EXPECT_EQ(engineState(), wire::engine_state::kNotInitialized);
    NotificationReader notifications;
    initialize(notifications);
    EXPECT_EQ(engineState(), wire::engine_state::kIdle);
    EXPECT_EQ(integerOf(Op::AcquisitionState, invoke(Op::AcquisitionState).bytes), wire::engine_state::kIdle);
    // The module is initialised once: the class then reports the module's own refusal.
    const auto& a = m_setup.address;
    EXPECT_TRUE(FAILED(invoke(Op::Initialize,
        encoded(wire::layouts::kInitialize, {integer(0), integer(a.link), integer(a.unit), integer(a.slot)})).hr));
}

TEST_F(AgentServiceTest, AMeasurementIsNotifiedInOrderAndItsTraceStreamHoldsTheModulesTrace)
{
    NotificationReader notifications;
    initialize(notifications);
    const auto seen = measure(notifications);
    // The recorded codes end with the awaited AcquisitionCompleted, so finding AcquisitionStarted
    // among them is enough to prove the order.
    const auto started = std::find(seen.begin(), seen.end(), std::int64_t(wire::Notification::AcquisitionStarted));
    ASSERT_NE(started, seen.end()) << "AcquisitionStarted before AcquisitionCompleted";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::int64_t(wire::Notification::AcquisitionCompleted)), 1);

    // The values of the acquisition, as the module class keeps them for its result trace.
    const auto& snapshot = m_agent->module().Snapshot();
    // The fields come in a fixed order: date, wavelength, fibre code, range, pulse. Doubles are
    // compared exactly because they cross as they are, without rounding.
    const auto values = fieldsOf(Op::TraceValues, invoke(Op::TraceValues).bytes);
    EXPECT_EQ(wire::asDouble(values[0]), snapshot.Date);
    EXPECT_EQ(wire::asDouble(values[1]), snapshot.Wavelength);
    EXPECT_EQ(wire::asInteger(values[2]), snapshot.FiberCode);
    EXPECT_EQ(wire::asDouble(values[3]), snapshot.Range);
    EXPECT_EQ(wire::asDouble(values[4]), snapshot.Pulse);

    // The trace stream read back gives the record of the module's own result trace.
    const Reply stream = invoke(Op::TraceData);
    ASSERT_EQ(stream.hr, S_OK);
    module_orcad::CByteStream bytes(wire::kTraceStreamCapacity);
    bytes.Write(stream.bytes.data(), ULONG(stream.bytes.size()));
    // Writing leaves the position at the end, so it is set back before the stream is read.
    bytes.SetPosition(0);
    module_orcad::CTraceData received;
    wire::ReadTraceStream(bytes, received);
    ComPtr<ITrace> trace;
    ASSERT_EQ(m_agent->module().object().get_Trace(trace.put()), S_OK);
    ComPtr<ISinglePulseTrace> singlePulse;
    ASSERT_EQ(trace->QueryInterface(ISinglePulseTrace::iid, singlePulse.putVoid()), S_OK);
    module_orcad::CTraceData local;
    // Puts the module's own trace into the same record type as the received one, so the two can be
    // compared field by field.
    module_orcad::ReadTraceObject(singlePulse.get(), local);
    // Two empty traces would also be equal, so this makes sure that there is something to compare.
    ASSERT_FALSE(received.Samples.empty());
    EXPECT_EQ(received.Samples, local.Samples);
    EXPECT_EQ(received.RmsNoise, local.RmsNoise);
    EXPECT_EQ(received.SamplingPeriod, local.SamplingPeriod);
    EXPECT_EQ(received.ExpectedInjection, local.ExpectedInjection);
    EXPECT_EQ(received.ModuleTemperature, local.ModuleTemperature);
    // Ends the test on a mismatch, since the loop uses one index for both records.
    ASSERT_EQ(received.AcquisitionDataCount(), local.AcquisitionDataCount());
    for (std::size_t i = 0; i < local.AcquisitionDataCount(); ++i) {
        EXPECT_EQ(received.AcquisitionData(i).SummedSamples, local.AcquisitionData(i).SummedSamples);
        EXPECT_EQ(received.AcquisitionData(i).NumberOfAverages, local.AcquisitionData(i).NumberOfAverages);
    }

    // The samples alone, as 16-bit values.
    const Reply samples = invoke(Op::Samples);
    ASSERT_EQ(samples.hr, S_OK);
    // Has to hold before the memcmp below, which would otherwise read past the shorter buffer. A
    // trace of 1000 samples gives 2000 bytes.
    ASSERT_EQ(samples.bytes.size(), local.Samples.size() * 2);
    EXPECT_EQ(std::memcmp(samples.bytes.data(), local.Samples.data(), samples.bytes.size()), 0);
}

TEST_F(AgentServiceTest, TheProgramFileIsWrittenIntoTheDeviceFolderOnlyUnderAPlainName)
{
    NotificationReader notifications;
    initialize(notifications);
    measure(notifications);
    // The names cover the ways out of a flat folder: a parent step, an absolute path, a backslash
    // as separator and the parent folder itself. The measurement is already done, and a plain name
    // succeeds below, so the refusals come from the name alone.
    for (const char16_t* name : {u"../escaped.tmp", u"/tmp/escaped.tmp", u"sub\\escaped.tmp", u".."}) {
        EXPECT_EQ(invoke(Op::SavePgrFile, wire::encodeSavePgrFile(name, 1, true)).hr, E_INVALIDARG)
            << utf16ToUtf8(name);
    }
    ASSERT_EQ(invoke(Op::SavePgrFile, wire::encodeSavePgrFile(wire::kPgrFileName, 1, true)).hr, S_OK);
    // The name is spelled out instead of taken from the constant, so a change of the constant is
    // noticed here.
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder / "RapiPgrFile.tmp"));
    CE_FIND_DATA found {};
    // Looks for the file through the remote file API, which must lead to the same folder as the
    // direct check above.
    const HANDLE find = CeFindFirstFile(wire::kPgrFileName, &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << "the desktop finds the file";
    CeFindClose(find);
}

TEST_F(AgentServiceTest, TheNextDesktopFindsTheModuleToInitialiseOnceTheLastOneClosed)
{
    {
        NotificationReader first;
        initialize(first);
        first.close();
        // Waiting for the end of the stream makes the next check reliable: the channel runs its
        // last-closed callback before it releases the stream, so the module has been renewed by
        // the time this read fails.
        EXPECT_EQ(first.next(), -1);
    }
    EXPECT_EQ(engineState(), wire::engine_state::kNotInitialized);
    NotificationReader second;
    // Succeeds only because the module object is a new one; a module that is already initialised
    // refuses a second initialisation.
    initialize(second);
    EXPECT_EQ(engineState(), wire::engine_state::kIdle);
}

TEST_F(AgentServiceTest, TheCloseCodeEndsTheNotificationStream)
{
    NotificationReader notifications;
    ASSERT_TRUE(notifications.isOpen());
    // Sends the close code but keeps the reader, so that the end can be observed from the
    // desktop's side.
    notifications.close();
    // The agent lets its end go: the next read fails instead of waiting for a code.
    EXPECT_EQ(notifications.next(), -1);
}

TEST_F(AgentServiceTest, TheCalibrationImageCrossesBothWays)
{
    NotificationReader notifications;
    initialize(notifications);
    const Reply image = invoke(Op::CalibrationGet);
    ASSERT_EQ(image.hr, S_OK);
    // An empty image would make the comparisons below hold without proving anything.
    ASSERT_FALSE(image.bytes.empty());
    EXPECT_EQ(invoke(Op::CalibrationPut, image.bytes).hr, S_OK);
    EXPECT_EQ(invoke(Op::CalibrationGet).bytes, image.bytes);
    // Half of a valid image starts correctly and then runs out, so the failure comes in the middle
    // of reading it.
    const Bytes cut(image.bytes.begin(), image.bytes.begin() + image.bytes.size() / 2);
    EXPECT_EQ(invoke(Op::CalibrationPut, cut).hr, STG_E_READFAULT) << "a cut image changes nothing";
    // Shows that a failed put leaves the earlier calibration whole, with no part of the cut image
    // taken over.
    EXPECT_EQ(invoke(Op::CalibrationGet).bytes, image.bytes);
}

} // namespace device_agent::testing
