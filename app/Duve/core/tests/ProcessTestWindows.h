#pragma once
// What the process and sequence tests share: a main window that records what the sequence
// manager reports, a process whose steps the test ends, and the message pump.

#include "app/Duve/core/CBaseProcess.h"
#include "app/Duve/core/ProcessMessages.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/HangLimit.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace duve_core_testing {

// Runs the thread's messages until `done` holds, or a hang is the only reason it has not; whether
// it held.
bool pumpUntil(const std::function<bool()>& done,
    std::chrono::milliseconds timeout = std::chrono::duration_cast<std::chrono::milliseconds>(duve::testing::kHangLimit));
// Runs the messages queued now and those they post, until none waits: what the test's own calls
// (and the threads that have ended) set going has then been handled.
void pumpQueued();

// A hidden top-level window that records the reports it receives.
class ReportWindow : public CWnd {
public:
    struct Report {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    ReportWindow();
    ~ReportWindow() override;
    std::size_t count(UINT message) const;
    std::vector<Report> reports;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// A process of `steps` waiting steps: each records that it ran and waits until the test ends it.
class ScriptedProcess : public CBaseProcess {
public:
    ScriptedProcess(std::string name, int steps, std::vector<std::string>& journal);
    void BuildSteps() override;
    // Ends the waiting step: the manager runs the next.
    void Finish() { PostNextStep(); }
    int running = -1; // the step waiting, -1 none

private:
    std::string m_name;
    int m_steps;
    std::vector<std::string>& m_journal;
};

} // namespace duve_core_testing
