#pragma once
// What the BayScout tests share: a session of their own (a private folder of windows and a private
// registry, with the server registered in it and no log viewer program to start unless a test
// names one), a stand-in for the log viewer's window that records what it is sent, and the
// simulated PCI helper driver's hardware.

#include "platform/devices/PciHelperConfig.h"
#include "services/BayScout/LogWindowLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace bayscout_test {

// The folder of this test program's files; the session's windows and registry live below it.
const std::filesystem::path& sessionFolder();

// A folder of its own for a test's files.
std::filesystem::path freshFolder(const std::string& name);

// The log viewer program the library starts, and how long it waits for its window.
void setLogViewer(const std::string& path, unsigned waitMilliseconds = 5000);

// The simulated driver's hardware, for the handles opened afterwards.
void useHardware(const devices::PciHelperConfig& config);
void useHardware(const std::string& preset);

// A window of the log viewer's class and title that records every message it answers.
class ViewerSink {
public:
    ViewerSink();
    ~ViewerSink();

    std::vector<log_window::CopyData> messages() const;
    // The texts of the line messages, without their NUL.
    std::vector<std::string> lines() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<log_window::CopyData> m_messages;
    log_window::WindowEndpoint m_endpoint;
};

} // namespace bayscout_test
