#pragma once
// One of this build's programs run by a test as a second process, its standard input and output
// on pipes: the test reads what it reports line by line and tells it things the same way.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace duve::testing {

// The processes other than this one whose environment holds the assignment ("NAME=value"): what
// a test's programs started, and those started in turn, when the test gave them a value of its own.
std::vector<int> processesWith(const std::string& assignment);

class ChildProgram {
public:
    // The program of binDir() with its arguments; started() tells whether it runs. `withErrors`:
    // its standard error is read with its output, for programs that report on it.
    ChildProgram(const std::string& name, const std::vector<std::string>& arguments, bool withErrors = false);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return m_pid != 0 && m_output >= 0; }
    // The next line it writes, without its end; "(no answer)" when its output ended or nothing
    // came within the time (a test fails instead of hanging on a program that went quiet).
    std::string nextLine(std::chrono::milliseconds limit = std::chrono::minutes(5));
    // Writes a line to its input.
    bool say(const std::string& line);
    // Closes its input and waits for it to end: the wait status, -1 when it was not started.
    int finish();

private:
    pid_t m_pid = 0;
    int m_input = -1;
    int m_output = -1;
    // Read but not yet handed out as lines.
    std::string m_pending;
};

// What a child program wrote, kept line by line and read on until an expected line comes.
class OutputLines {
public:
    explicit OutputLines(ChildProgram& program) : m_program(program) { }

    // Whether a line beginning with the text was written, reading on until the output ends.
    bool saw(const std::string& start);
    // Whether such a line comes after the line the last wait found, reading on until the output
    // ends: for a report that repeats, as each new one is awaited.
    bool sawNext(const std::function<bool(const std::string&)>& wanted);
    bool sawNext(const std::string& start);
    // Every line read so far, for a failure's message.
    std::string all() const;

private:
    ChildProgram& m_program;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

} // namespace duve::testing
