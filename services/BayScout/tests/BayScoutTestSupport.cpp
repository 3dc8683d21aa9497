#include "BayScoutTestSupport.h"

#include "platform/devices/SimulatedPciHelper.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "services/BayScout/LogViewerProtocol.h"
#include "services/BayScout/LogViewerSettings.h"

#include <atomic>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace bayscout_test {
namespace {

class Session : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::filesystem::create_directories(sessionFolder());
        ::chmod(sessionFolder().c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", sessionFolder().c_str(), 1);
        registry::setRootFolder(sessionFolder() / "registry");
        duve::testing::registerBuiltServers({"BayScout"});
        // No program is started until a test names one.
        setLogViewer("/nonexistent/EHLogSkeleton", 0);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(sessionFolder(), ec);
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Session);

} // namespace

const std::filesystem::path& sessionFolder()
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bayscout-test-" + std::to_string(::getpid()));
    return folder;
}

std::filesystem::path freshFolder(const std::string& name)
{
    static std::atomic<int> counter{0};
    auto folder = sessionFolder() / (name + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

void setLogViewer(const std::string& path, unsigned waitMilliseconds)
{
    registry::writeString(HKEY_LOCAL_MACHINE, bayscout::kBayScoutKey, bayscout::kLogViewerPathValue, path);
    registry::writeDword(HKEY_LOCAL_MACHINE, bayscout::kBayScoutKey, bayscout::kLogViewerWaitValue, waitMilliseconds);
}

void useHardware(const devices::PciHelperConfig& config)
{
    devices::SimulatedPciHelper::instance()->configure(config);
}

void useHardware(const std::string& preset)
{
    devices::SimulatedPciHelper::instance()->configurePreset(preset);
}

ViewerSink::ViewerSink()
{
    std::string reason;
    const bool opened = m_endpoint.open(bayscout::kLogWindowClass, bayscout::kLogWindowTitle,
        [this](const log_window::CopyData& message) {
            std::lock_guard lock(m_mutex);
            m_messages.push_back(message);
            return std::int64_t{1};
        },
        &reason);
    EXPECT_TRUE(opened) << reason;
}

ViewerSink::~ViewerSink()
{
    m_endpoint.close();
}

std::vector<log_window::CopyData> ViewerSink::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<std::string> ViewerSink::lines() const
{
    std::vector<std::string> texts;
    for (const auto& message : messages()) {
        if (message.dwData != bayscout::kLogLine)
            continue;
        EXPECT_TRUE(!message.bytes.empty() && message.bytes.back() == '\0') << "a line travels with its NUL";
        texts.push_back(message.bytes.substr(0, message.bytes.size() - 1));
    }
    return texts;
}

void ViewerSink::clear()
{
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

} // namespace bayscout_test
