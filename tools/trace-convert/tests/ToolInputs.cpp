/*
 * Writes sample trace files into a folder and runs command-line programs on behalf of the tool
 * tests. The demonstration trace is loaded once and saved through the converter in each format of
 * the first table; the second table's files are written from ready-made bytes. Commands are built
 * as shell text with quoted words and carry the test's registry folder, so the program started
 * sees the servers registered there. The converter must be registered before any files are
 * written.
 */
#include "ToolInputs.h"

#include "files/TraceFileIO/tests/ForeignFileBuilders.h"
#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/GnFileBuilder.h"
#include "platform/testing/TestPaths.h"


#include <cstdio>
#include <sstream>

using namespace transcoder;
using namespace transcoder_test;

namespace tool_test {
namespace {

// Within single quotes the shell takes everything literally except the quote itself, which has to
// close the string, appear escaped and open it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void saveThroughConverter(ITraceStore* document, const std::filesystem::path& path, ESaveFormat format)
{
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    // The tree layout of the file-access library holds the manufacturing date's first 11 characters,
    // and SOR's reflectance threshold no lower than -65.535 dB, past the demonstration's -72 dB: both
    // say so.
    const bool cut = format == Qvt250 || format == Bellcore || format == Bellcore100;
    // The result must match exactly, so a save expected to be cut that reports S_OK fails too. A
    // failed ASSERT leaves only this helper, and the caller carries on with the next format.
    ASSERT_EQ(converter->SaveToFile(document, Bstr::fromUtf8(path.string()), format, TRUE), cut ? S_FALSE : S_OK)
        << path;
    // An S_FALSE save can leave its error object on the thread, where a later check would take it
    // for its own.
    SetErrorInfo(0, nullptr);
}

// The shipped demonstration trace of a 25 km link: a measurement the analysis takes as it is.
ComPtr<ITraceStore> demoDocument()
{
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    const auto path = duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor");
    // EXPECT is used because ASSERT cannot return from a function with a result; after a failed
    // load the function still returns its pointer.
    EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(path.string()), document.put()), S_OK) << path;
    return document;
}

} // namespace

std::vector<ToolInput> writeEveryReadableFormat(const std::filesystem::path& folder)
{
    std::vector<ToolInput> inputs;
    auto document = demoDocument();
    const struct {
        const char* format;
        const char* name;
        ESaveFormat save;
    } saved[] = {
        { "native", "in.trc", TraceStoreFormat },
        { "SOR 2.00", "in.sor", Bellcore },
        { "SOR 1.00", "in100.sor", Bellcore100 },
        { "Qvt250", "in.qvt250", Qvt250 },
        { "Qvt270", "in.qvt270", Qvt270 },
        { "Qvt290", "in.qvt290", Qvt290 },
    };
    for (const auto& s : saved) {
        saveThroughConverter(document.get(), folder / s.name, s.save);
        inputs.push_back({ s.format, folder / s.name });
    }
    // These traces do not come from the demonstration link, so a test over all the inputs cannot
    // expect equal sample counts or events.
    const struct {
        const char* format;
        const char* name;
        std::vector<std::uint8_t> bytes;
    } built[] = {
        { "GN Nettest", "in.gn", gnFile(typicalGnTrace(), { { 1, "route 7" } }) },
        { "ASCII", "in.asc", readWholeFile(duve::testing::inSource("files/TraceTranscoder/tests/fuzz/corpus/ascii/simulator.asc")) },
        { "Laser Precision", "in.lp", tfio_test::LaserPrecisionBuilder::t4(1550, std::vector<std::uint8_t>(400, 0xC1), 400).bytes },
        { "Tektronix", "in.tek", tfio_test::TektronixBuilder::form7(3, std::vector<std::int16_t>(400, 1000)).bytes },
    };
    for (const auto& b : built) {
        writeWholeFile(folder / b.name, b.bytes);
        inputs.push_back({ b.format, folder / b.name });
    }
    return inputs;
}

int pdfPages(const std::filesystem::path& pdf)
{
    // If pdfinfo is missing or fails, its message is dropped, no line matches below and the result
    // stays -1.
    const auto run = duve::testing::runCommand("pdfinfo " + quoted(pdf.string()) + " 2>/dev/null");
    std::istringstream lines(run.output);
    int pages = -1;
    for (std::string line; std::getline(lines, line);) {
        // The blank in the pattern matches a run of spaces of any length, so "Pages:     3" gives
        // 3. A line such as "Page size:" stops matching at its fifth character and leaves the
        // count untouched.
        if (std::sscanf(line.c_str(), "Pages: %d", &pages) == 1)
            break;
    }
    return pages;
}

namespace {

// The assignment in front of the program holds for that one command and leaves the test's own
// environment alone. Arguments are quoted one by one, so "a b" stays one word and an empty
// argument still arrives as one.
std::string toolCommand(const std::string& name, const std::vector<std::string>& arguments)
{
    std::string command = "DUVE_REGISTRY_DIR=" + quoted(registryFolder().string()) + " "
        + quoted((duve::testing::binDir() / name).string());
    for (const auto& argument : arguments)
        command += " " + quoted(argument);
    return command;
}

} // namespace

ToolRun runTool(const std::string& name, const std::vector<std::string>& arguments)
{
    return duve::testing::runCommand(toolCommand(name, arguments));
}

ToolRun runToolWithMessages(const std::string& name, const std::vector<std::string>& arguments)
{
    // The redirection is added after the quoting, since inside quotes the program would receive it
    // as an argument.
    return duve::testing::runCommand(toolCommand(name, arguments) + " 2>&1");
}

} // namespace tool_test
