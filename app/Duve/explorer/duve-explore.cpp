// duve-explore: explores Duve as a user might, at random from a seed, on an X display of its own
// (Xvfb, 800 x 600 as the instrument's screen), under the shell program on the simulated module,
// and checks it after each action: no sanitizer report, no crash, no window silent for 10 s, no
// modal question with the side bar still taking taps, nothing left running after Duve's end. It
// prints the seed and each action as it does it; the list replays with --replay, and --shorten
// makes a failing list shorter. Exit status 0 when nothing was found, 1 on a failure (or when it
// could not run), 2 on a wrong command line.

#include "app/Duve/explorer/DuveUnderShell.h"
#include "app/Duve/explorer/Explorer.h"
#include "app/Duve/explorer/Shortening.h"
#include "platform/com/TemporaryFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

const char* kUsage = "usage: duve-explore [--seed N] [--seconds S] [--replay FILE] [--shorten MINUTES] [--keep] [--windows]\n"
                     "  --seed N           the seed of the random choices (default: a new one)\n"
                     "  --seconds S        how long to explore (default 120)\n"
                     "  --replay FILE      replays the actions of FILE (- for the standard input) instead\n"
                     "  --shorten MINUTES  after a failure, looks for a shorter list that fails the same way\n"
                     "  --keep             keeps the scratch folder (its path is printed)\n"
                     "  --windows          prints the windows Duve shows before each action\n";

int wrong(const std::string& problem)
{
    std::cerr << "duve-explore: " << problem << "\n" << kUsage;
    return 2;
}

std::optional<unsigned long long> number(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (!*text || *end || errno != 0 || *text == '-')
        return std::nullopt;
    return value;
}

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

std::optional<std::string> readActions(const std::string& name)
{
    std::stringstream text;
    if (name == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream file(name);
    if (!file)
        return std::nullopt;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<unsigned long long> seed;
    unsigned long long seconds = 120;
    unsigned long long shortenMinutes = 0;
    std::optional<std::string> replayName;
    bool keep = false;
    bool windows = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (argument == "--keep" || argument == "--windows") {
            (argument == "--keep" ? keep : windows) = true;
            continue;
        }
        if (i + 1 >= argc)
            return wrong(argument == "--seed" || argument == "--seconds" || argument == "--replay" || argument == "--shorten"
                    ? argument + " needs a value"
                    : "unexpected '" + argument + "'");
        const char* value = argv[++i];
        if (argument == "--replay") {
            replayName = value;
            continue;
        }
        const auto parsed = number(value);
        if (!parsed)
            return wrong(argument + " takes a whole number, not '" + value + "'");
        if (argument == "--seed")
            seed = *parsed;
        else if (argument == "--seconds" && *parsed > 0 && *parsed <= 24 * 3600)
            seconds = *parsed;
        else if (argument == "--shorten" && *parsed <= 24 * 60)
            shortenMinutes = *parsed;
        else
            return wrong(argument == "--seconds" || argument == "--shorten" ? argument + " is out of range"
                                                                             : "unexpected '" + argument + "'");
    }
    std::vector<ExplorerAction> replayed;
    if (replayName) {
        const auto text = readActions(*replayName);
        if (!text) {
            std::cerr << "duve-explore: " << *replayName << ": cannot be read\n";
            return 1;
        }
        try {
            replayed = ParseActions(*text);
        } catch (const std::invalid_argument& fault) {
            std::cerr << "duve-explore: " << *replayName << ": " << fault.what() << "\n";
            return 1;
        }
    }

    // The display first: what the folder's programs start carries the folder's mark, it does not.
    duve::testing::XvfbDisplay display(800, 600);
    if (!display.started()) {
        std::cerr << "duve-explore: Xvfb cannot start here\n";
        return 1;
    }
    const auto scratch = makeTemporaryFolder("duve-explore");
    if (keep)
        std::cout << "# scratch folder " << scratch.string() << std::endl;
    if (const std::string why = DuveUnderShell::prepare(scratch, display.name()); !why.empty()) {
        std::cerr << "duve-explore: " << why << "\n";
        return 1;
    }
    Explorer explorer(display, scratch, std::cout);
    explorer.showWindows(windows);
    const auto started = std::chrono::steady_clock::now();
    std::optional<Finding> finding;
    if (replayName) {
        finding = explorer.replay(replayed);
    } else {
        if (!seed)
            seed = std::random_device()();
        finding = explorer.explore(*seed, std::chrono::seconds(seconds));
    }
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    if (!finding) {
        std::cout << "# no failure in " << took.count() << " s" << std::endl;
        if (!keep)
            std::filesystem::remove_all(scratch);
        return 0;
    }
    // A program that does not start has nothing to leave out.
    if (shortenMinutes > 0 && finding->kind != "did not start") {
        const std::string kind = finding->kind;
        std::ostringstream quiet;
        const auto stillFails = [&](const std::vector<ExplorerAction>& actions) {
            DuveUnderShell::startAfresh(scratch);
            Explorer again(display, scratch, quiet);
            const auto found = again.replay(actions);
            // What another kind of failure was is said, as it may be a finding of its own.
            std::cout << "# " << actions.size() << " actions: "
                      << (found ? found->kind + (found->kind == kind ? "" : ": " + firstLine(found->detail)) : "no failure")
                      << std::endl;
            return found && found->kind == kind;
        };
        const auto shortest = Shorten(explorer.done(), stillFails,
            std::chrono::steady_clock::now() + std::chrono::minutes(shortenMinutes));
        std::cout << "# shortened to " << shortest.size() << " actions (" << kind << "):\n";
        for (const auto& action : shortest)
            std::cout << ToText(action) << "\n";
        std::cout.flush();
    }
    if (!keep)
        std::filesystem::remove_all(scratch);
    return 1;
}
