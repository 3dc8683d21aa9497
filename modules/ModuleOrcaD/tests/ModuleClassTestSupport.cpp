#include "ModuleClassTestSupport.h"

#include "modules/ModuleOrcaD/ServerClasses.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <cstdio>
#include <cstdlib>

namespace module_orcad::class_test {

namespace {

// The TraceStore server the traces are made of, the platform's classes and this server's classes
// served from the program. Without them no test can run: a failure stops it.
class ServedClasses : public ::testing::Environment {
public:
    void SetUp() override
    {
        duve::testing::registerBuiltServers({ "TraceStore" });
        if (modulebus::registerPlatformClasses() != S_OK)
            stop("the platform's classes do not register");
        if (registerInProcess() != S_OK)
            stop("the module classes do not register");
    }

private:
    [[noreturn]] static void stop(const char* reason)
    {
        std::fprintf(stderr, "cannot set up the module class tests: %s\n", reason);
        std::exit(1);
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServedClasses);

} // namespace

EventRecorder::EventRecorder() : m_sink(DispatchSink<_IModuleOrcaEvents>::create())
{
    for (DISPID dispid = 1; dispid <= 15; ++dispid)
        m_sink->on(dispid, [this, dispid](const EventArgs& args) { record(dispid, args); });
}

void EventRecorder::onEvent(DISPID dispid, std::function<void()> action)
{
    std::lock_guard lock(m_mutex);
    m_actions.emplace_back(dispid, std::move(action));
}

void EventRecorder::record(DISPID dispid, const EventArgs& args)
{
    RecordedEvent event;
    event.dispid = dispid;
    for (UINT i = 0; i < args.count(); ++i) {
        event.types.push_back(args[i].vt);
        if (args[i].vt == VT_BSTR)
            event.texts.push_back(toUtf8(args[i].bstrVal));
        else
            event.numbers.push_back(args.toDouble(i));
    }
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        for (auto& [id, action] : m_actions)
            if (id == dispid)
                actions.push_back(action);
        m_arrived.notify_all();
    }
    for (auto& action : actions)
        action();
}

std::vector<RecordedEvent> EventRecorder::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<DISPID> EventRecorder::ids() const
{
    std::lock_guard lock(m_mutex);
    std::vector<DISPID> ids;
    for (const auto& event : m_events)
        ids.push_back(event.dispid);
    return ids;
}

std::size_t EventRecorder::count(DISPID dispid) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const auto& event : m_events)
        count += event.dispid == dispid;
    return count;
}

RecordedEvent EventRecorder::waitFor(DISPID dispid, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    RecordedEvent found;
    m_arrived.wait_for(lock, timeout, [&] {
        for (const auto& event : m_events) {
            if (event.dispid == dispid) {
                found = event;
                return true;
            }
        }
        return false;
    });
    return found;
}

void ModuleClassTest::SetUp()
{
    m_setup = modulebus::defaultNewerModuleSetup();
    m_clock = std::make_shared<modulebus::ManualClock>();
    m_folder = std::filesystem::temp_directory_path()
        / ("orcad-class-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder);
    modulebus::PlatformConfig config;
    config.newerModules.push_back(m_setup);
    config.diagnosticsFolder = m_folder;
    modulebus::SimulatedPlatform::instance().configure(config, m_clock);
    CModuleOrcaD::setEngineClockForNewObjects(m_clock);
}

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

void ModuleClassTest::bringUp()
{
    create();
    ASSERT_EQ(initialize(), S_OK);
    ASSERT_EQ(m_events->waitFor(event::kInitDone).dispid, event::kInitDone) << "no InitDone";
}

modulebus::SimulatedNewerModule& ModuleClassTest::simulated()
{
    return *modulebus::SimulatedPlatform::instance().newerModule(m_setup.address);
}

} // namespace module_orcad::class_test
