/*
 * Parses the options shared by the print tools and manages the report's destination through a job.
 * parsePrintCommandLine ensures that exactly one of a printer and a PDF file is named, and
 * PrintOutput relies on that: an empty m_out means the printer. For a PDF it holds an OutputFile,
 * checked on construction; after the job the caller ends with either printerFailed(), which
 * throws, or finished(), which delivers a spooled report.
 */
#include "tools/common/PrintCommandLine.h"

#include "platform/gdi/PrintFailure.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <sys/stat.h>

namespace tool {
namespace {

ReportStyle styleNamed(const std::string& name)
{
    if (name == "normal")
        return ReportStyle::Normal;
    if (name == "compressed")
        return ReportStyle::Compressed;
    if (name == "light")
        return ReportStyle::Light;
    throw UsageError("--style takes normal, compressed or light, not " + name);
}

// A report replaces an earlier report or an empty file, never what a mistyped --out names beside
// it: a measurement, a setup file, anything else that holds bytes and is no PDF.
void requireReportOrEmpty(const OutputFile& output)
{
    constexpr const char* kNoReport = "holds something other than a PDF, which the report would replace; name a new "
                                      "file, an earlier report or an empty file";
    struct stat status{};
    // Nothing is there to lose in a missing or empty file, and a device or FIFO must not be read
    // for a test. The spool for "-" has just been created empty, so it passes here as well.
    if (::stat(output.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return;
    // Zeroed, so a file shorter than five bytes leaves zeros at the end and fails the comparison,
    // which covers all five.
    char start[5]{};
    std::ifstream(output.path(), std::ios::binary).read(start, sizeof start);
    if (std::string_view(start, sizeof start) != "%PDF-")
        throw Failure(output.shown() + ": " + kNoReport);
}

} // namespace

PrintCommandLine parsePrintCommandLine(const std::vector<std::string>& arguments, const OwnPrintOption& own,
    FileCount files)
{
    PrintCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        // The tool's own options come first, so they can take a name before the shared ones see
        // it. `own` moves `i` to the value it used, and the loop then steps past it.
        if (own && own(arguments, i))
            continue;
        if (argument == "--out")
            line.m_out = optionValue(arguments, i);
        else if (argument == "--printer")
            line.m_printer = optionValue(arguments, i);
        else if (argument == "--style")
            line.m_style = styleNamed(optionValue(arguments, i));
        else if (argument.starts_with("-") && argument != "-")
            throw UsageError("unknown option " + argument);
        else if (!line.m_files.empty() && files == FileCount::One)
            throw UsageError("one file at a time");
        else
            line.m_files.push_back(argument);
    }
    if (line.m_files.empty())
        throw UsageError("no file named");
    // Equal when both are given or both are missing, so either case is an error; an empty value
    // counts as missing.
    if (line.m_printer.empty() == line.m_out.empty())
        throw UsageError("--out names the PDF file to write, or --printer the printer");
    return line;
}

PrintOutput::PrintOutput(const PrintCommandLine& line) : m_printer(line.m_printer)
{
    if (line.m_out.empty())
        return;
    m_output = std::make_unique<OutputFile>(line.m_out, ".pdf");
    requireReportOrEmpty(*m_output);
    m_pdfFile = std::filesystem::absolute(m_output->path()).string();
}

// Defined here because the header only declares OutputFile, and unique_ptr needs the complete type
// to delete it.
PrintOutput::~PrintOutput() = default;

void PrintOutput::printerFailed() const
{
    const auto failure = LastPrintFailure();
    if (!m_output)
        throw Failure("printer " + m_printer + ": " + (failure ? failure->text() : "the printer cannot be used"));
    throw Failure(m_output->shown() + ": the report cannot be written" + (failure ? ": " + failure->text() : ""));
}

void PrintOutput::finished(const char* tool)
{
    if (!m_output)
        return;
    // Throws if the standard output cannot take the report, so the message below is printed only
    // after a successful commit.
    m_output->commit();
    if (!m_output->toStandardOutput())
        std::fprintf(stderr, "%s: wrote %s\n", tool, m_pdfFile.c_str());
}

} // namespace tool
