/*
 * Sets up the surroundings in which the module class runs inside the test program. Servers and
 * classes are registered once for the whole run, while each test gets its own platform
 * configuration with one simulated module, a manual clock and a temporary folder. SetUp must
 * finish before create(), because the new object works with that platform and clock. create()
 * stops at an uninitialised object with its events connected, and bringUp() goes on until InitDone
 * has arrived.
 */
#include "ModuleClassTestSupport.h"

#include "modules/ModuleOrca/testing/ServedClasses.h"
#include "modules/ModuleOrcaD/ServerClasses.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/server/ComApi.h"


namespace module_orcad::class_test {

namespace {

// The TraceStore server the traces are made of, the platform's classes and this server's classes
// served from the program.
class ServedClasses : public ::testing::Environment {
public:
    void SetUp() override
    {
        module_orca::testing::registerServersAndClasses("module class", {"TraceStore"},
            {{"the platform's classes", modulebus::registerPlatformClasses}, {"the module classes", registerInProcess}});
    }
};

// Initialising this constant registers the environment before main runs the tests. GoogleTest
// takes ownership of the object, so it must not be deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServedClasses);

} // namespace

void ModuleClassTest::SetUp()
{
    m_setup = modulebus::defaultNewerModuleSetup();
    m_clock = std::make_shared<modulebus::ManualClock>();
    m_folder = makeTemporaryFolder("orcad-class");
    configurePlatform();
    CModuleOrcaD::setEngineClockForNewObjects(m_clock);
}

void ModuleClassTest::configurePlatform()
{
    modulebus::PlatformConfig config;
    config.newerModules.push_back(m_setup);
    config.diagnosticsFolder = m_folder;
    modulebus::SimulatedPlatform::instance().configure(config, m_clock);
}

// The module is released before the recorder that receives its events, and the folder is removed
// last. The error code overload keeps a failed removal from throwing.
void ModuleClassTest::TearDown()
{
    m_module = nullptr;
    m_events.reset();
    CModuleOrcaD::setEngineClockForNewObjects(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void ModuleClassTest::create()
{
    m_events = std::make_unique<EventRecorder>();
    ASSERT_EQ(CoCreateInstance(CLSID_ModuleOrcaD, nullptr, CLSCTX_ALL, IPlatformModule::iid, m_module.putVoid()),
        S_OK);
    auto container = as<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(_IModuleOrcaEvents::iid, point.put()), S_OK);
    ASSERT_EQ(point->Advise(m_events->sink(), &m_cookie), S_OK);
}

HRESULT ModuleClassTest::initialize()
{
    const auto& a = m_setup.address;
    return m_module->Initialize(SHORT(a.card), SHORT(a.link), SHORT(a.unit), SHORT(a.slot), -1);
}

void ModuleClassTest::deliverPendingEvents()
{
    // The class is served from this program: the interface is the object's own.
    ASSERT_TRUE(static_cast<CModuleOrcaD*>(m_module.get())->DeliverPendingEvents()) << "the module hangs";
}

void ModuleClassTest::bringUp()
{
    create();
    ASSERT_EQ(initialize(), S_OK);
    // S_OK from Initialize only means that the start was accepted; the module is ready when
    // InitDone arrives.
    ASSERT_EQ(m_events->waitFor(event::InitDone).dispid, event::InitDone) << "no InitDone";
}

modulebus::SimulatedNewerModule& ModuleClassTest::simulated()
{
    return *modulebus::SimulatedPlatform::instance().newerModule(m_setup.address);
}

} // namespace module_orcad::class_test
