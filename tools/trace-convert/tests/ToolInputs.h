#pragma once
// One file of every format the converter reads, built in a test's scratch folder, and a way to
// run a command-line tool against the test's registry.

#include "platform/testing/CommandRun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tool_test {

struct ToolInput {
    std::string format; // what the file is, for the failure messages
    std::filesystem::path path;
};

// Native, SOR 2.00 and 1.00, Qvt250, Qvt270, the older tree layout, GN Nettest, the simulator's
// ASCII file, Laser Precision and Tektronix, written through the converter or built from their
// layouts.
std::vector<ToolInput> writeEveryReadableFormat(const std::filesystem::path& folder);

// Its exit code and its standard output.
using ToolRun = duve::testing::CommandRun;

// The built program `name` with the arguments, against the servers the test registered.
ToolRun runTool(const std::string& name, const std::vector<std::string>& arguments);
// The same with its standard error folded into the output, for the messages it gives.
ToolRun runToolWithMessages(const std::string& name, const std::vector<std::string>& arguments);

// The page count pdfinfo reads, or -1 without poppler's tools.
int pdfPages(const std::filesystem::path& pdf);

} // namespace tool_test
