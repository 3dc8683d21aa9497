/*
 * Implements the fixture and the array helpers that the module tests share. An environment
 * registers the servers and classes once for the program; then, for each test, configure() sets up
 * the platform and the clock, create() makes the object and connects the recorder, and
 * initialize() binds it to the configured address. The platform and the engine-clock setting are
 * shared by the whole process, so configure() has to run before the object is created.
 */
#include "ModuleOrcaTestSupport.h"

#include "modules/ModuleOrca/ModuleServer.h"
#include "modules/ModuleOrca/testing/ServedClasses.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/server/ComApi.h"

#include <cstring>

namespace module_orca::testing {

namespace {

// The TraceStore server the traces are made of, the platform's classes and the ModuleOrca class
// served from this program.
class RegisteredServers : public ::testing::Environment {
public:
    void SetUp() override
    {
        registerServersAndClasses("ModuleOrca", {"TraceStore"},
            {{"the platform's classes", modulebus::registerPlatformClasses}, {"ModuleOrca's classes", registerInProcess}});
    }
};

// GoogleTest takes ownership of the environment and deletes it. Being initialised at namespace
// scope, it is registered before the tests run.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServers);

// Takes the array over: it is destroyed here and must not be used afterwards. T has to match the
// element type, since the data is cast without a check.
template <class T>
std::vector<T> elements(SAFEARRAY* array)
{
    std::vector<T> values;
    if (!array)
        return values;
    // Bounds are inclusive, so 0 and 1 mean two elements; the starting values 0 and -1 mean none.
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    values.assign(static_cast<T*>(data), static_cast<T*>(data) + (upper - lower + 1));
    SafeArrayUnaccessData(array);
    SafeArrayDestroy(array);
    return values;
}

} // namespace

void ModuleTest::configure(modulebus::ModuleSetup spec)
{
    // Kept as a copy because spec is moved from below, and initialize() and simulated() need its
    // address later.
    m_spec = spec;
    m_clock = std::make_shared<modulebus::ManualClock>();
    modulebus::PlatformConfig config;
    config.modules.push_back(std::move(spec));
    modulebus::SimulatedPlatform::instance().configure(config, m_clock);
    CModuleOrca::setEngineClockForNewObjects(std::make_shared<ManualEngineClock>(m_clock));
}

void ModuleTest::create()
{
    m_events = std::make_unique<EventRecorder>();
    ASSERT_EQ(CoCreateInstance(CLSID_ModuleOrca, nullptr, CLSCTX_ALL, IPlatformModule::iid, m_module.putVoid()), S_OK);
    auto container = as<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(_IModuleOrcaEvents::iid, point.put()), S_OK);
    ASSERT_EQ(point->Advise(m_events->sink(), &m_cookie), S_OK);
}

HRESULT ModuleTest::initialize()
{
    const auto& a = m_spec.address;
    return m_module->Initialize(SHORT(a.card), SHORT(a.link), SHORT(a.unit), SHORT(a.slot), -1);
}

void ModuleTest::deliverPendingEvents(bool ended)
{
    // The class is served from this process: the interface is the object's own.
    ASSERT_TRUE(static_cast<CModuleOrca*>(m_module.get())->DeliverPendingEvents(ended)) << "the module hangs";
}

void ModuleTest::bringUp()
{
    create();
    ASSERT_EQ(initialize(), S_OK);
    // S_OK from Initialize is not the end of it: the module counts as up only when this event has
    // arrived.
    const auto done = m_events->waitFor(event::InitDone);
    ASSERT_EQ(done.dispid, event::InitDone) << "no InitDone";
}

void ModuleTest::TearDown()
{
    // The module goes before the recorder whose sink it was given, and the clock setting is
    // cleared so that later objects do not pick up this test's clock.
    m_module = nullptr;
    m_events.reset();
    CModuleOrca::setEngineClockForNewObjects(nullptr);
}

modulebus::SimulatedModule& ModuleTest::simulated()
{
    // A module must exist at the configured address, as the result is dereferenced unchecked.
    return *modulebus::SimulatedPlatform::instance().module(m_spec.address);
}

std::string ModuleTest::errorDescription()
{
    return com_testing::takeThreadError().description;
}

std::vector<double> doubles(SAFEARRAY* array)
{
    return elements<double>(array);
}

std::vector<std::uint16_t> ushorts(SAFEARRAY* array)
{
    return elements<std::uint16_t>(array);
}

std::vector<std::uint8_t> bytes(SAFEARRAY* array)
{
    return elements<std::uint8_t>(array);
}

} // namespace module_orca::testing
