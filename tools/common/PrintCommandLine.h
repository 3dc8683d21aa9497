#pragma once
// The command line and the output of the print tools: a measurement file, where the report goes
// (--out FILE.pdf for the built-in PDF printer, "-" the standard output; or --printer NAME) and
// its style. The PDF file is checked before any work, as the converters check theirs, and the
// printer writes it whole beside the file it replaces or not at all: a failed job leaves the old
// file as it was and names the output with the printer's reason. A file that is there already
// and holds something other than a PDF (a trace file, above all) is refused before any work.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tool {

class OutputFile;

enum class ReportStyle { Normal, Compressed, Light };

struct PrintCommandLine {
    // The measurement files, in the order named; one unless the tool takes several.
    std::vector<std::string> m_files;
    std::string m_out;
    std::string m_printer;
    ReportStyle m_style = ReportStyle::Normal;
};

// A tool's own option at arguments[index]: true when it took it (index moved past its value).
using OwnPrintOption = std::function<bool(const std::vector<std::string>& arguments, std::size_t& index)>;

enum class FileCount { One, Several };

// Usage errors for what the tools share; the tool's own options through `own`.
PrintCommandLine parsePrintCommandLine(const std::vector<std::string>& arguments, const OwnPrintOption& own = {},
    FileCount files = FileCount::One);

class PrintOutput {
public:
    // Checks the PDF file now: nothing is made, and a failure names the file and the problem.
    explicit PrintOutput(const PrintCommandLine& line);
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // The file the PDF printer writes, absolute; empty when a printer prints.
    const std::string& pdfFile() const { return m_pdfFile; }
    // After a job the printer failed: the output named with the printer's reason.
    [[noreturn]] void printerFailed() const;
    // After a job that went through: a PDF for the standard output goes there; `tool: wrote FILE`
    // on the standard error for a file.
    void finished(const char* tool);

private:
    std::string m_printer;
    std::unique_ptr<OutputFile> m_output;
    std::string m_pdfFile;
};

} // namespace tool
