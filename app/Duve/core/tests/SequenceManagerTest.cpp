// The sequence manager: repeated sequences, the delay between their starts measured by its
// thread on a fast clock, its reports to the main window, stopping, failures, and a delay that
// ends while a sequence still runs.

#include "ProcessTestWindows.h"

#include "app/Duve/core/CSequenceManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace duve_core_testing;
using namespace process_messages;
using std::chrono::milliseconds;

class SequenceManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sequences.Create(nullptr, "seqManager", WS_CHILD, CRect(), &m_window, 0));
        // Errors are collected as codes, so a test can compare both their values and how often
        // they were presented.
        m_sequences.SetErrorPresenter([this](const ComError& error) { m_errors.push_back(error.code()); });
    }
    ScriptedProcess* add(const char* name, int steps = 1)
    {
        auto* process = new ScriptedProcess(name, steps, m_journal);
        // The first process is added with 0 and later ones with 1. In the two-process delay test
        // below, the second sequence is expected to run just the one added with 1, while a lone
        // process added with 0 is repeated as a whole.
        m_sequences.GetProcessManager().AddProcess(process, m_sequences.GetProcessManager().GetProcessCount() ? 1 : 0);
        return process;
    }
    bool journalHas(std::size_t entries)
    {
        // At least so many entries, not exactly: a surplus step also ends the wait, so tests that
        // must exclude one compare the journal or its size afterwards.
        return pumpUntil([&] { return m_journal.size() >= entries; });
    }
    bool runOver()
    {
        return pumpUntil([&] { return m_window.count(kRunOver) > 0; });
    }

    // Members are destroyed in reverse order, so the manager goes before the window that it was
    // created under and reports to.
    ReportWindow m_window;
    CSequenceManager m_sequences;
    std::vector<std::string> m_journal;
    std::vector<HRESULT> m_errors;
};

TEST_F(SequenceManager, AListWithoutProcessesEndsTheRunAtOnce)
{
    m_sequences.Start();
    EXPECT_TRUE(runOver());
    EXPECT_FALSE(m_sequences.IsDelayThreadRunning());
}

TEST_F(SequenceManager, ASingleSequenceRunsItsProcessesInOrderWithoutAThread)
{
    ScriptedProcess* check = add("check");
    ScriptedProcess* measure = add("measure", 2);
    // One sequence with a delay of 5: nothing follows that sequence, so the delay must not bring
    // up a thread.
    m_sequences.Configure(nullptr, 1, 5);
    m_sequences.Start();
    EXPECT_FALSE(m_sequences.IsDelayThreadRunning());
    ASSERT_TRUE(journalHas(1));
    // Finish comes after the wait for the journal entry, because it ends the step that is waiting
    // at that moment; called earlier, it would find no step running.
    check->Finish();
    ASSERT_TRUE(journalHas(2));
    measure->Finish();
    ASSERT_TRUE(journalHas(3));
    measure->Finish();
    EXPECT_TRUE(runOver());
    EXPECT_EQ(m_journal, (std::vector<std::string>{"check step 0", "measure step 0", "measure step 1"}));
}

TEST_F(SequenceManager, WithoutDelayAndCountSequencesFollowEachOtherUntilStopped)
{
    ScriptedProcess* measure = add("measure");
    // A count of 0 repeats until Stop, and a delay of 0 needs no thread between the sequences.
    m_sequences.Configure(nullptr, 0, 0);
    m_sequences.Start();
    for (std::size_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(journalHas(n));
        EXPECT_FALSE(m_sequences.IsDelayThreadRunning());
        measure->Finish();
    }
    ASSERT_TRUE(journalHas(4));
    m_sequences.Stop();
    EXPECT_TRUE(runOver());
    // The fourth sequence was stopped while its step was still waiting, yet it counts as started.
    EXPECT_EQ(m_sequences.GetSequencesStarted(), 4);
}

TEST_F(SequenceManager, ADelayEndingDuringTheFirstProcessNeitherStartsTheSecondNorLosesTheFirstsEnd)
{
    ScriptedProcess* check = add("check");
    ScriptedProcess* measure = add("measure");
    m_sequences.SetSecondLength(milliseconds(1)); // a minute of delay lasts 60 ms
    m_sequences.Configure(nullptr, 2, 1);
    m_sequences.Start();
    ASSERT_TRUE(journalHas(1));
    // The thread's end shows that the 60 ms are over while check still waits in its step.
    // pumpQueued then handles whatever the thread posted before it ended, so the checks below are
    // not made too early.
    ASSERT_TRUE(pumpUntil([&] { return !m_sequences.IsDelayThreadRunning(); }));
    pumpQueued();
    EXPECT_EQ(m_journal, std::vector<std::string>{"check step 0"}) << "the delay started the second process";
    // The wait is not told while the first of two processes runs; compare the one-process sequence
    // in the next test, where it is.
    EXPECT_EQ(m_window.count(kWaitingForDelay), 0u);

    check->Finish();
    ASSERT_TRUE(journalHas(2));
    EXPECT_EQ(m_journal.back(), "measure step 0");
    measure->Finish();
    // The delay has elapsed: the next sequence (its last process) starts without waiting.
    ASSERT_TRUE(journalHas(3));
    EXPECT_EQ(m_journal.back(), "measure step 0");
    EXPECT_EQ(m_sequences.GetSequencesStarted(), 2);
    measure->Finish();
    EXPECT_TRUE(runOver());
    // Three entries for two sequences: check and measure, then measure alone.
    EXPECT_EQ(m_journal.size(), 3u);
}

TEST_F(SequenceManager, AOneProcessSequenceLongerThanTheDelayIsToldWaitingThenGoesOnAtItsEnd)
{
    ScriptedProcess* measure = add("measure");
    m_sequences.SetSecondLength(milliseconds(1));
    m_sequences.Configure(nullptr, 2, 1);
    m_sequences.Start();
    ASSERT_TRUE(journalHas(1));
    // The report comes while the step still waits, since this one process is also the last of its
    // sequence.
    ASSERT_TRUE(pumpUntil([&] { return m_window.count(kWaitingForDelay) == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return !m_sequences.IsDelayThreadRunning(); }));
    pumpQueued();
    EXPECT_EQ(m_window.count(kDelayRemaining), 0u) << "no countdown follows";
    EXPECT_EQ(m_journal.size(), 1u);
    // The delay is already over here, so ending the step leads straight to the second sequence.
    measure->Finish();
    ASSERT_TRUE(journalHas(2));
    measure->Finish();
    EXPECT_TRUE(runOver());
}

TEST_F(SequenceManager, BetweenSequencesTheWindowIsToldTheRemainingDelayCountingDown)
{
    ScriptedProcess* measure = add("measure");
    m_sequences.SetSecondLength(milliseconds(2)); // two minutes last 240 ms
    m_sequences.Configure(nullptr, 3, 2);
    m_sequences.Start();
    for (std::size_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(journalHas(n));
        measure->Finish();
    }
    EXPECT_TRUE(runOver());
    EXPECT_EQ(m_sequences.GetSequencesStarted(), 3);
    // Three sequences have two gaps between them, hence two waits.
    EXPECT_EQ(m_window.count(kWaitingForDelay), 2u);
    // Each wait: 3027, then the countdown in whole minutes and seconds, never going up.
    std::vector<int> remaining;
    bool waiting = false;
    for (const auto& report : m_window.reports) {
        if (report.message == kWaitingForDelay) {
            waiting = true;
            // A new wait begins a new countdown, which may start higher than the last one ended;
            // without clearing, the comparison below would fail at the second wait.
            remaining.clear();
        } else if (report.message == kDelayRemaining) {
            EXPECT_TRUE(waiting) << "a countdown before the wait was told";
            EXPECT_LE(report.wParam, 2u);
            EXPECT_LE(report.lParam, 60);
            // wParam holds minutes and lParam seconds: 1 and 59 give 119. Joining them lets 2:00
            // and 1:59 be compared as 120 and 119.
            const int seconds = static_cast<int>(report.wParam) * 60 + static_cast<int>(report.lParam);
            if (!remaining.empty()) {
                // Equal neighbours are accepted, as the same remaining time may be reported twice.
                EXPECT_LE(seconds, remaining.back());
            }
            remaining.push_back(seconds);
        }
    }
    EXPECT_GT(m_window.count(kDelayRemaining), 2u);
    EXPECT_EQ(m_window.reports.back().message, kRunOver);
}

TEST_F(SequenceManager, StopDuringTheCountdownEndsTheThreadAndNothingFollows)
{
    ScriptedProcess* measure = add("measure");
    // Long enough for Stop to arrive while the countdown is still going on.
    m_sequences.SetSecondLength(milliseconds(20)); // a minute lasts 1.2 s
    m_sequences.Configure(nullptr, 0, 1);
    m_sequences.Start();
    ASSERT_TRUE(journalHas(1));
    measure->Finish();
    ASSERT_TRUE(pumpUntil([&] { return m_window.count(kDelayRemaining) > 0; }));
    m_sequences.Stop();
    // Looked at without pumping first: the thread must have ended by the time Stop returns.
    EXPECT_FALSE(m_sequences.IsDelayThreadRunning());
    ASSERT_TRUE(runOver());
    // The number is taken after the end of the run was reported, so a late countdown message still
    // in the queue would show as a difference.
    const std::size_t reported = m_window.reports.size();
    pumpQueued();
    EXPECT_EQ(m_window.reports.size(), reported);
    EXPECT_EQ(m_journal.size(), 1u);
}

class FailingProcess : public CBaseProcess {
public:
    void BuildSteps() override
    {
        ClearSteps();
        // The step leaves by an exception instead of waiting, so no Finish is needed to get past
        // it.
        AddStep([] { throwIfFailed(E_FAIL); });
    }
};

TEST_F(SequenceManager, AFailingStepIsShownOnceAndEndsTheRun)
{
    m_sequences.GetProcessManager().AddProcess(new FailingProcess, 0);
    // With a count of 0 the run would go on without end, so its end can come from the failure
    // alone.
    m_sequences.Configure(nullptr, 0, 0);
    m_sequences.Start();
    EXPECT_TRUE(runOver());
    // Gives a second error or a second end report the chance to arrive before they are counted.
    pumpQueued();
    EXPECT_EQ(m_errors, std::vector<HRESULT>{E_FAIL});
    EXPECT_EQ(m_window.count(kRunOver), 1u);
}

TEST_F(SequenceManager, AStepMessageAfterAStopRequestDoesNothingAndResumeGoesOn)
{
    ScriptedProcess* measure = add("measure", 2);
    m_sequences.Configure(nullptr, 1, 0);
    m_sequences.Start();
    ASSERT_TRUE(journalHas(1));
    m_sequences.RequestStop();
    // The message for the next step is posted after the request and dispatched by pumpQueued, but
    // step 1 must not run.
    measure->Finish();
    pumpQueued();
    EXPECT_EQ(m_journal.size(), 1u);
    m_sequences.Resume();
    // No further Finish is called: Resume itself must bring up step 1, and the process goes on
    // where it stood instead of starting again at step 0.
    ASSERT_TRUE(journalHas(2));
    EXPECT_EQ(m_journal.back(), "measure step 1");
}

} // namespace
