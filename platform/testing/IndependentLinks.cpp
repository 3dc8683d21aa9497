/*
 * Locates the shared truth folder, tells why the independent writer cannot run, and has python3
 * turn a JSON link into a trace file. The script in kWriter loads gen_sor.py from that folder by
 * path, simulates the link and writes the result. writeIndependentSor tests only for the folder
 * beforehand; a missing python3 shows up there as a failed command.
 */
#include "platform/testing/IndependentLinks.h"

#include "platform/testing/CommandRun.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <cstdlib>
#include <stdexcept>

namespace duve::testing {
namespace {

// The writer draws its noise from a generator of its own, seeded here, so that a row of a table
// is the same trace at every run.
constexpr const char* kWriter = R"(import importlib.util, json, pathlib, random, sys
truth, link_file, seed, out = sys.argv[1:5]
spec = importlib.util.spec_from_file_location('gen_sor', str(pathlib.Path(truth) / 'gen_sor.py'))
g = importlib.util.module_from_spec(spec); spec.loader.exec_module(g)
link = json.loads(pathlib.Path(link_file).read_text())
levels, dz = g.simulate(link, random.Random(int(seed)))
g.write_sor(pathlib.Path(out), link, levels, dz)
)";

} // namespace

std::filesystem::path sharedTruthDir()
{
    const char* named = std::getenv("DUVE_SHARED_TRUTH");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path folder = named && *named ? std::filesystem::path(named)
                                                         : sourceDir().parent_path() / "shared" / "truth";
    // With an error code, a folder that cannot be examined counts as absent and does not throw.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "gen_sor.py", error) ? folder : std::filesystem::path();
}

std::string independentRouteMissing()
{
    if (sharedTruthDir().empty())
        return "the shared truth folder (shared/truth beside the source tree, or DUVE_SHARED_TRUTH) is absent";
    // Runs an empty program, which shows that python3 really starts and not merely that a file of
    // that name exists.
    if (runCommand("python3 -c pass 2>/dev/null").exitCode != 0)
        return "python3 is not installed";
    return {};
}

void writeIndependentSor(const std::string& linkJson, unsigned seed, const std::filesystem::path& sor)
{
    const auto truth = sharedTruthDir();
    if (truth.empty())
        throw std::runtime_error(independentRouteMissing());
    ScratchFolder scratch("independent-link");
    const auto script = scratch.path() / "write.py";
    const auto link = scratch.path() / "link.json";
    writeWholeFile(script, std::vector<std::uint8_t>(kWriter, kWriter + std::char_traits<char>::length(kWriter)));
    writeWholeFile(link, std::vector<std::uint8_t>(linkJson.begin(), linkJson.end()));
    // The order must match sys.argv[1:5] in kWriter: truth folder, link file, seed, output.
    // Python's traceback joins the output and so reaches the exception's text.
    const auto run = runCommand("python3 " + shellQuoted(script.string()) + " " + shellQuoted(truth.string()) + " "
        + shellQuoted(link.string()) + " " + std::to_string(seed) + " " + shellQuoted(sor.string()) + " 2>&1");
    if (run.exitCode != 0)
        throw std::runtime_error("the independent writer failed on " + sor.string() + ": " + run.output);
}

} // namespace duve::testing
