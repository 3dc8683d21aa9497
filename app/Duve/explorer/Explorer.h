#pragma once
// The explorer: Duve under the shell on a display of its own, given actions one after the other
// (chosen at random from a seed, or replayed from a list) and checked after each. A failure is a
// sanitizer report, a crash, a window that answers no message for 10 s (of the time a loaded
// machine gives it; where Duve's main thread was then is logged), a modal question with the side
// bar still taking taps, or a process left once Duve has ended. Duve closed by its Exit button
// starts again, as a technician starts it again; the run ends with the shell's close.

#include "app/Duve/explorer/DuveUnderShell.h"
#include "app/Duve/explorer/ExplorerAction.h"
#include "app/Duve/explorer/ScreenWindows.h"
#include "platform/testing/XvfbDisplay.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct Finding {
    std::string kind;
    std::string detail;
};

class Explorer {
public:
    // The folder was prepared for Duve (DuveUnderShell::prepare) on the display.
    Explorer(const duve::testing::XvfbDisplay& display, std::filesystem::path scratch, std::ostream& log);
    ~Explorer();

    // Random actions from the seed for the time, then the shell's close.
    std::optional<Finding> explore(std::uint64_t seed, std::chrono::seconds budget);
    // The actions, then the shell's close (unless they end with it).
    std::optional<Finding> replay(const std::vector<ExplorerAction>& actions);
    // What the last run did, up to its failure.
    const std::vector<ExplorerAction>& done() const { return m_done; }
    // Prints the windows shown before each action (comment lines), for a reader writing a test.
    void showWindows(bool show) { m_showWindows = show; }

private:
    std::optional<Finding> start();
    std::optional<Finding> perform(const ExplorerAction& action);
    std::optional<Finding> waitChecking(std::chrono::milliseconds time);
    std::optional<Finding> check();
    std::optional<Finding> whenEnded();
    std::optional<Finding> whenDeparted();
    Finding notEnded(std::string kind, const std::string& after);
    std::optional<Finding> finish();
    std::optional<Finding> answersMessages(const ScreenWindows& screen);
    std::optional<Finding> sideBarUnderQuestion(const ScreenWindows& screen);
    // Whether answers(limit) was true within the time a window may take to answer.
    bool withinItsTime(const std::function<bool(std::chrono::milliseconds limit)>& answers);
    bool act(const ExplorerAction& action, const WindowFacts& window);
    ScreenWindows look() const;
    void print(const ScreenWindows& screen);
    // A window that answered nothing: where Duve's main thread is, with the detail.
    Finding hung(const std::string& detail);
    Finding failed(std::string kind, std::string detail);

    const duve::testing::XvfbDisplay& m_display;
    std::filesystem::path m_scratch;
    std::ostream& m_log;
    std::unique_ptr<DuveUnderShell> m_duve;
    std::vector<ExplorerAction> m_done;
    bool m_closing = false;
    bool m_showWindows = false;
};
