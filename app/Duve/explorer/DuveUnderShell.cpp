/*
 * Runs Duve under the shell program inside a bubblewrap sandbox and follows it through the lines
 * the shell prints. prepare() must come first: it sets the environment and registry that the child
 * processes use and keeps a copy of that registry, which startAfresh() puts back between runs. The
 * constructor starts a run; readShell() collects the shell's lines in m_lines and the exit status
 * in m_ended, and the waiting methods call it until the line they need has come or their time is
 * up. Processes are found by the registry folder in their environment, which is also how leftovers
 * are killed.
 */
#include "app/Duve/explorer/DuveUnderShell.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/TestPaths.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr const char* kShellKey = "Software\\Rera\\shell\\1.0\\";
// The name the sanitizer runtimes give their report files (followed by the process id).
constexpr const char* kReportName = "sanitizer-report";

std::filesystem::path registryFolder(const std::filesystem::path& scratch)
{
    return scratch / "registry";
}

// The registry as prepared, copied back for a run that starts afresh.
std::filesystem::path preparedRegistry(const std::filesystem::path& scratch)
{
    return scratch / "registry-prepared";
}

// What a run may write: Duve's settings and data, its home and temporary files.
constexpr const char* kRunFolders[] = {"config", "data", "home", "tmp"};

// The variable's value with more options after it (a later option wins).
void appendOptions(const char* variable, const std::string& options)
{
    // An empty value counts as unset, so no colon is left at the front. With "a=1" set before, the
    // result is "a=1:" and the new options; otherwise it is the new options alone.
    const char* value = std::getenv(variable);
    const std::string joined = value && *value ? std::string(value) + ":" + options : options;
    ::setenv(variable, joined.c_str(), 1);
}

std::string searchPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / program;
        // The first executable match wins. An empty entry in PATH, which a shell reads as the
        // current folder, is passed over.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// What the shell started in the folder (their environment names its registry), and what those
// started in turn; not the display server, started before the folder was prepared.
std::vector<int> processesOf(const std::filesystem::path& scratch)
{
    // The match is on the text of the path, so scratch has to be spelled here as it was in
    // prepare().
    return duve::testing::processesWith("DUVE_REGISTRY_DIR=" + registryFolder(scratch).string());
}

std::string commandOf(int process)
{
    // A process that has gone has no such file; its name then comes back empty and matches
    // nothing. Linux cuts these names to 15 characters, which leaves "Duve" whole.
    std::ifstream name("/proc/" + std::to_string(process) + "/comm");
    std::string command;
    std::getline(name, command);
    return command;
}

} // namespace

std::filesystem::path DuveUnderShell::configFolder(const std::filesystem::path& scratch)
{
    return scratch / "config";
}

std::filesystem::path DuveUnderShell::dataFolder(const std::filesystem::path& scratch)
{
    return scratch / "data";
}

std::string DuveUnderShell::prepare(const std::filesystem::path& scratch, const std::string& display)
{
    // A shell that has ended is told nothing more; its closed input must not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    // Checked before any folder is made or variable set, so a refusal here leaves the scratch
    // folder as it was.
    if (searchPath("bwrap").empty())
        return "bubblewrap (bwrap) is not installed: it keeps Duve inside its scratch folder";
    for (const char* folder : kRunFolders)
        std::filesystem::create_directories(scratch / folder);
    std::filesystem::create_directories(registryFolder(scratch));
    std::filesystem::create_directories(scratch / "runtime");
    // The XDG rules want the runtime folder open to its owner alone. It is not among kRunFolders,
    // so startAfresh() leaves it standing.
    std::filesystem::permissions(scratch / "runtime", std::filesystem::perms::owner_all);
    ::setenv("DUVE_REGISTRY_DIR", registryFolder(scratch).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    ::setenv("TMPDIR", (scratch / "tmp").c_str(), 1);
    ::setenv("HOME", (scratch / "home").c_str(), 1);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    const std::string reports = "log_path=" + (scratch / kReportName).string();
    appendOptions("ASAN_OPTIONS", reports);
    appendOptions("UBSAN_OPTIONS", reports);
    // The variable set above reaches the child processes; this call points this process's own
    // registry at the same folder. Both come before regsvr starts and before the two paths are
    // written, or these would end up in different registries.
    registry::setRootFolder(registryFolder(scratch));

    std::vector<std::string> servers;
    std::ifstream list(duve::testing::buildDir() / "component-servers.txt");
    for (std::string library; std::getline(list, library);) {
        if (std::filesystem::exists(library))
            servers.push_back(library);
    }
    if (servers.empty())
        return "the build lists no component servers (build the target main-job)";
    duve::testing::ChildProgram regsvr("regsvr", servers);
    // The output is read and dropped until no more comes; the exit status below tells whether the
    // registration worked.
    while (regsvr.nextLine(120s) != "(no answer)") {
    }
    const int status = regsvr.finish();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "regsvr could not register the build's servers";
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "ConfigPath", configFolder(scratch).string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "DataPath", dataFolder(scratch).string() + "/");
    // Copied last, so that the copy holds the registered servers and both paths. No overwrite
    // option is given: files left from an earlier copy would make this throw.
    std::filesystem::copy(registryFolder(scratch), preparedRegistry(scratch), std::filesystem::copy_options::recursive);
    return {};
}

void DuveUnderShell::startAfresh(const std::filesystem::path& scratch)
{
    for (const char* folder : kRunFolders) {
        std::filesystem::remove_all(scratch / folder);
        std::filesystem::create_directories(scratch / folder);
    }
    // The old registry goes first, because copy() throws on files that exist and because keys
    // added by the last run would otherwise stay. No Duve may be running on the folder meanwhile.
    std::filesystem::remove_all(registryFolder(scratch));
    std::filesystem::copy(preparedRegistry(scratch), registryFolder(scratch), std::filesystem::copy_options::recursive);
}

DuveUnderShell::DuveUnderShell(const std::filesystem::path& scratch, Mode mode, std::optional<std::uintmax_t> dataDisk)
    : m_scratch(scratch), m_mode(mode), m_dataDisk(dataDisk.has_value())
{
    const std::string folder = scratch.string();
    const std::string shell = (duve::testing::binDir() / "rera-shell").string();
    const std::string duve = (duve::testing::binDir() / "Duve").string();
    // bubblewrap mounts in the order given: the whole system read-only first, then the scratch
    // folder writable on top of it. The other way round the folder would be covered and read-only.
    // Process ids are not given a namespace of their own, so those seen outside are the ones
    // inside.
    std::vector<std::string> arguments{"--ro-bind", "/", "/", "--bind", folder, folder, "--dev-bind", "/dev", "/dev",
        "--proc", "/proc", "--die-with-parent", "--chdir", folder};
    if (dataDisk) {
        // --size applies to the --tmpfs right after it, so the pair must stay together and in this
        // order. A size of 1048576 gives a disk of 1 MiB over data/DUVE, new and empty at each
        // start.
        const std::vector<std::string> disk{"--size", std::to_string(*dataDisk), "--tmpfs",
            (dataFolder(scratch) / "DUVE").string()};
        arguments.insert(arguments.end(), disk.begin(), disk.end());
    }
    arguments.insert(arguments.end(), {"--", shell, "--", duve});
    if (mode == Mode::Measuring)
        arguments.insert(arguments.end(), {"SLOT:1", "/DUVE:1/", "/URL:0.0.0.1", "/RUNAPPID:1"});
    else
        arguments.insert(arguments.end(), {"SLOT:3", "BIDIR", "/RUNAPPID:1"});
    m_shell = std::make_unique<duve::testing::ChildProgram>(searchPath("bwrap"), arguments);
}

DuveUnderShell::~DuveUnderShell()
{
    // Whatever still runs on the folder is killed without being asked to close; a run that should
    // end properly calls close() before.
    for (const int process : processesOf(m_scratch))
        ::kill(process, SIGKILL);
}

bool DuveUnderShell::readShell()
{
    bool more = false;
    while (m_shell->started()) {
        // The short wait takes in the lines that are already there without holding up a caller
        // that polls.
        const std::string line = m_shell->nextLine(std::chrono::milliseconds(5));
        if (line == "(no answer)")
            break;
        m_lines.push_back(line);
        more = true;
        // The 6 skips "ended ", so "ended -1" stores -1. From here on m_ended has a value, and the
        // waits and process() treat Duve as gone.
        if (line.starts_with("ended "))
            m_ended = std::atoi(line.c_str() + 6);
    }
    return more;
}

bool DuveUnderShell::shellSaid(const std::string& start) const
{
    // Looks through all the lines so far, so what was reported once stays true for the rest of the
    // run.
    for (const auto& line : m_lines) {
        if (line.starts_with(start))
            return true;
    }
    return false;
}

std::string DuveUnderShell::waitUntilReady()
{
    if (!m_shell->started())
        return "the shell program could not be started";
    const auto giveUp = std::chrono::steady_clock::now() + 180s;
    while (std::chrono::steady_clock::now() < giveUp) {
        readShell();
        if (m_ended)
            return "Duve ended while it started";
        // The bidirectional frame binds no module and so has no initialisation to wait for:
        // registering is enough. Either way the process must also be found, as later calls need
        // it.
        const bool ready = m_mode == Mode::Measuring ? shellSaid("status 1 Initialization successful")
                                                     : shellSaid("registered 1 ");
        if (ready && process())
            return {};
        std::this_thread::sleep_for(50ms);
    }
    return shellSaid("registered 1 ") ? "Duve's instrument was not initialised within 3 minutes"
                                      : "Duve did not register with the shell within 3 minutes";
}

int DuveUnderShell::process() const
{
    if (m_ended)
        return 0;
    // Looked for once: the scan reads every process's environment.
    if (m_process && commandOf(m_process) == "Duve")
        return m_process;
    // Either no process was known or the remembered id no longer belongs to a Duve; 0 stays if the
    // scan finds none.
    m_process = 0;
    for (const int process : processesOf(m_scratch)) {
        // bwrap and the shell inherit the same variable and turn up in the scan too, hence the
        // test of the name.
        if (commandOf(process) == "Duve")
            m_process = process;
    }
    return m_process;
}

std::filesystem::path DuveUnderShell::seenByDuve(const std::filesystem::path& path) const
{
    const int duve = m_dataDisk ? process() : 0;
    if (!duve)
        return path;
    // For process 4321, /s/data/DUVE/a becomes /proc/4321/root/s/data/DUVE/a. relative_path()
    // drops the leading slash, because joining an absolute path would throw away the part before
    // it.
    return std::filesystem::path("/proc/" + std::to_string(duve) + "/root") / path.relative_path();
}

bool DuveUnderShell::close(std::chrono::seconds limit)
{
    // When the shell cannot be told, the answer is false at once, without the wait.
    return m_shell->say("close") && waitForEnd(limit);
}

bool DuveUnderShell::waitForEnd(std::chrono::seconds limit)
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!m_ended && std::chrono::steady_clock::now() < giveUp) {
        if (!readShell())
            std::this_thread::sleep_for(50ms);
    }
    return m_ended.has_value();
}

std::vector<std::string> DuveUnderShell::processesLeft(std::chrono::seconds limit)
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    // The first scan comes before the clock is looked at, so a limit of 0 still finds and ends
    // what is running now.
    std::vector<int> processes = processesOf(m_scratch);
    while (!processes.empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(200ms);
        processes = processesOf(m_scratch);
    }
    std::vector<std::string> left;
    for (const int process : processes) {
        left.push_back(commandOf(process) + " (" + std::to_string(process) + ")");
        ::kill(process, SIGKILL);
    }
    // The shell's own exit is collected here when nothing of the folder is left running.
    if (left.empty())
        m_shell->finish();
    return left;
}

std::string DuveUnderShell::takeSanitizerReports()
{
    std::string reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_scratch, error)) {
        if (!entry.path().filename().string().starts_with(kReportName))
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        reports += text.str();
        // Removed once read, so that the next call returns new reports and none twice. A scratch
        // folder that cannot be opened gives an empty text.
        std::filesystem::remove(entry.path(), error);
    }
    return reports;
}
