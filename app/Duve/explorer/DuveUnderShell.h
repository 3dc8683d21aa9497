#pragma once
// Duve started as the instrument starts it: under the shell program (rera-shell), bound to the
// simulated platform's default module, on an X display, built as the build is (the test build:
// AddressSanitizer and UndefinedBehaviorSanitizer). It runs inside a scratch folder that it cannot
// write outside of (bubblewrap mounts everything else read-only): its registry, settings, data,
// home and temporary files are there, and so are its sanitizer reports. Each start is a new Duve
// on the same folder, as the instrument starts again after its last run.

#include "platform/testing/ChildProgram.h"

#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DuveUnderShell {
public:
    // Points this process's registry, window session, home and temporary files, and the
    // environment of what it starts, into the folder, and the programs to the display; then
    // registers the build's component servers and gives Duve its settings and data folders there.
    // Called once, before anything of the window layer or the registry is used. Empty, or why not.
    static std::string prepare(const std::filesystem::path& scratch, const std::string& display);
    // The folder as prepare() left it: no settings, traces or files of an earlier run.
    static void startAfresh(const std::filesystem::path& scratch);
    // The folders Duve keeps its settings and its traces in.
    static std::filesystem::path configFolder(const std::filesystem::path& scratch);
    static std::filesystem::path dataFolder(const std::filesystem::path& scratch);

    // Measuring: bound to the module; bidirectional: the pairs' frame, which binds none.
    enum class Mode {
        Measuring,
        Bidirectional
    };
    // With `dataDisk`, Duve's traces go to a disk of their own of that many bytes (a tmpfs that only
    // Duve's processes see), which a test can fill up.
    explicit DuveUnderShell(const std::filesystem::path& scratch, Mode mode = Mode::Measuring,
        std::optional<std::uintmax_t> dataDisk = {});
    ~DuveUnderShell();
    DuveUnderShell(const DuveUnderShell&) = delete;
    DuveUnderShell& operator=(const DuveUnderShell&) = delete;

    // Waits until Duve has registered with the shell and, when measuring, initialised its
    // instrument. Empty, or why not.
    std::string waitUntilReady();
    // Duve's process; 0 when it is not running.
    int process() const;
    // The path where Duve sees it, for a folder it has on a disk of its own: its traces, read
    // through its process. The path itself otherwise, and once Duve has ended.
    std::filesystem::path seenByDuve(const std::filesystem::path& path) const;
    // Reads what the shell said meanwhile; true when it said something new.
    bool readShell();
    // What the shell said so far.
    const std::vector<std::string>& shellLines() const { return m_lines; }
    // Whether the shell reported a line beginning with the text.
    bool shellSaid(const std::string& start) const;
    // Duve's main window has gone: it is ending.
    bool departed() const { return shellSaid("departed "); }
    // Duve's exit status once the shell reported its end (-1 when a signal ended it).
    std::optional<int> ended() const { return m_ended; }
    // Tells the shell to close Duve, and waits up to the time for Duve's end.
    bool close(std::chrono::seconds limit);
    // Waits for the shell's report of Duve's end.
    bool waitForEnd(std::chrono::seconds limit);
    // The processes of this folder still running, once the time for them to go has passed; those
    // left are then ended.
    std::vector<std::string> processesLeft(std::chrono::seconds limit);
    // The sanitizer reports written so far, and the report files consumed.
    std::string takeSanitizerReports();

private:
    std::filesystem::path m_scratch;
    Mode m_mode;
    bool m_dataDisk = false;
    std::unique_ptr<duve::testing::ChildProgram> m_shell;
    std::vector<std::string> m_lines;
    std::optional<int> m_ended;
    mutable int m_process = 0;
};
