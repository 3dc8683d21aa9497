// legacy-print FILE [--style normal|compressed|light] [--copies N] [--out FILE.pdf | --printer NAME]
//
// Prints the report of a measurement file through the legacy print library the way its hosts do: a
// DUVE trace file, or a wavelength-meter, spectrum-analyser or multi-test fixture (JSON, see
// platform/dockeeper/README.md):
// registers a window for the print states, queues one job with start now, waits for the queue to
// finish and unregisters. Without --printer the report goes to the built-in PDF printer, into the
// file --out names. Each print state goes to the standard error as it arrives. The light style
// prints the file's traces as a batch tool hands them over: in a settings folder of their own with
// a title page and a title a trace.

#include "TraceDocument.h"

#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/QvtpExports.h"

#include "platform/com/BoundedRead.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/dockeeper/DocKeeper.h"
#include "platform/dockeeper/InstrumentFixture.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CFile.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"
#include "tools/common/FileArguments.h"
#include "tools/common/PrintCommandLine.h"
#include "tools/common/ToolMain.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage = "usage: legacy-print FILE [--style normal|compressed|light] [--copies N] "
                               "[--out FILE.pdf | --printer NAME]\n";

const char* stateName(int state)
{
    switch (state) {
    case qvtp::StateNotRegistered: return "not registered";
    case qvtp::StateReady: return "ready";
    case qvtp::StatePrinting: return "printing";
    case qvtp::StateStopped: return "stopped";
    case qvtp::StatePrinterError: return "printer error";
    case qvtp::StatePrinted: return "printed";
    case qvtp::StateCounting: return "counting pages";
    case qvtp::StateCounted: return "pages counted";
    case qvtp::StateFileError: return "file error";
    case qvtp::StateMainFileError: return "not a measurement file";
    case qvtp::StateSecondFileError: return "second file error";
    case qvtp::StateNothingToPrint: return "nothing to print";
    case qvtp::StateQueueFinished: return "queue finished";
    default: return "unknown state";
    }
}

// Job information, cable, test setup, trace, event table, link measurements, comments.
constexpr int kContent[] = { 1, 2, 5, 3, 6, 7, 8 };
// The other instruments' every section: job and cable, trace, results, markers, comments.
constexpr int kOsaContent[] = { 1, 2, 3, 12, 10, 8 };
constexpr int kMultiTestContent[] = { 1, 2, 5, 10, 8 };
constexpr int kWlmContent[] = { 20, 16, 17, 15, 18, 19, 8 };

bool isFixture(const std::string& path) { return std::filesystem::path(path).extension() == ".json"; }

std::optional<dockeeper::Document> loadDocument(const std::string& path)
{
    return isFixture(path) ? dockeeper::LoadInstrumentFixture(path) : legacy_print::ReadTraceDocument(path);
}

template <std::size_t N>
void setContent(qvtp::CPrintData& options, int instrument, const int (&items)[N])
{
    options.FlushList(instrument);
    for (int item : items)
        options.AddItemToPrint(instrument, item);
}

LRESULT hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND createHostWindow()
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = hostProcedure;
    windowClass.lpszClassName = u"LegacyPrintHost";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, u"LegacyPrintHost", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

struct Arguments {
    tool::PrintCommandLine m_line;
    int m_copies = 1;
};

Arguments parse(const std::vector<std::string>& arguments)
{
    Arguments parsed;
    parsed.m_line = tool::parsePrintCommandLine(arguments, [&](const std::vector<std::string>& all, std::size_t& i) {
        if (all[i] != "--copies")
            return false;
        const auto& value = tool::optionValue(all, i);
        try {
            parsed.m_copies = std::stoi(value);
        } catch (const std::exception&) {
            throw tool::UsageError("--copies takes a number, not " + value);
        }
        if (parsed.m_copies < 1 || parsed.m_copies > 99)
            throw tool::UsageError("--copies takes 1 to 99");
        return true;
    });
    return parsed;
}

int pageStyleOf(tool::ReportStyle style)
{
    switch (style) {
    case tool::ReportStyle::Compressed: return qvtp::PageStyleCompressed;
    case tool::ReportStyle::Light: return qvtp::PageStyleLight;
    default: return qvtp::PageStyleNormal;
    }
}

// The states of the job, until the print thread says the queue is finished.
int waitForQueue(HWND host)
{
    int failure = 0;
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd != host)
            continue;
        const int state = int(message.message);
        std::fprintf(stderr, "legacy-print: %s (%d)\n", stateName(state), state);
        if (state == qvtp::StateQueueFinished)
            break;
        if (state >= qvtp::StateStopped && state != qvtp::StatePrinted && state != qvtp::StateCounting
            && state != qvtp::StateCounted)
            failure = state;
    }
    return failure;
}

// What a batch tool leaves for a light report: the traces' file and the state with a title for
// each trace (the file's name and the trace's number) and the title page asked for.
void prepareLightReport(const std::filesystem::path& folder, const std::filesystem::path& input)
{
    std::filesystem::create_directories(folder / "davaride");
    std::filesystem::create_directories(folder / "Davaride");
    std::filesystem::copy_file(input, folder / "davaride" / "LightPrint2.tmp");
    const int slot = file_FindNextAvailableIndex();
    file_SetCurrentIndex(slot);
    const int traces = file_Load(input.c_str()) == 0 ? data_GetNbOfAcq() : 0;
    file_ClearMemoryOfIndex(slot);
    CFile file((folder / "Davaride" / "MegaFileState2.tmp").c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    const int coverPage = 1;
    archive << 1.0f << 1 << 0 << 0 << 0 << traces << 1 << CString();
    for (int i = 0; i < traces; ++i)
        archive << CString((input.filename().string() + " (" + std::to_string(i + 1) + ")").c_str());
    archive << coverPage;
    archive.Close();
    file.Close();
}

int printFile(const std::vector<std::string>& arguments)
{
    const auto parsed = parse(arguments);
    const auto& line = parsed.m_line;
    const tool::InputFile input(line.m_file, tool::Names::Utf8Only, kLargestTraceFile);
    tool::PrintOutput output(line);
    if (isFixture(input.path())) {
        try {
            dockeeper::ReadInstrumentFixture(input.path());
        } catch (const dockeeper::FixtureError& error) {
            throw tool::Failure(input.shown() + ": " + error.what());
        }
    }
    GuiThread::ensureApplication();
    dockeeper::SetDocumentLoader(loadDocument);
    qvtp::CPrintData options;
    options.Duve().m_strPrinterName = line.m_printer.empty()
        ? QString::fromStdU16String(PdfPrinter::kName).toUtf8().constData() : line.m_printer.c_str();
    options.SetNbOfCopies(qvtp::InstrumentDuve, parsed.m_copies);
    const int style = pageStyleOf(line.m_style);
    options.Duve().m_nPrintMode = style;
    const TemporaryFolder settings("legacy-print");
    if (style == qvtp::PageStyleLight) {
        prepareLightReport(settings.path(), input.path());
        options.Duve().m_bCoverPage = 1;
        options.Duve().m_nTracesPerSheet = 4;
    }
    setContent(options, qvtp::InstrumentDuve, kContent);
    setContent(options, qvtp::InstrumentOsa, kOsaContent);
    setContent(options, qvtp::InstrumentMultiTest, kMultiTestContent);
    setContent(options, qvtp::InstrumentWlm, kWlmContent);
    for (int instrument : { qvtp::InstrumentOsa, qvtp::InstrumentMultiTest, qvtp::InstrumentWlm }) {
        options.SetNbOfCopies(instrument, parsed.m_copies);
        options.SetZoomMarker(instrument, 1);
    }
    qvtp::CPrintApp::Instance().SetOutputFile(output.pdfFile());
    // Fibre sections and sub-events shown, nothing marked, as the instrument's own report has it.
    qvtp_SetOptionDUVE(1, 1, 0, 0, 0, 0);
    const HWND host = createHostWindow();
    if (!qvtp_RegisterPrint(host, settings.path().c_str(), &options, "PRNOTDR.CFG"))
        throw tool::Failure("the print library did not register");
    const std::string document = std::filesystem::path(input.path()).filename().string();
    qvtp_PrintFile(input.path().c_str(), "", document.c_str(), 1, 0, 0, CString(), CString());
    const int failure = waitForQueue(host);
    qvtp::CPrintApp::Instance().JoinPrintThreads();
    qvtp_UnregisterPrint();
    DestroyWindow(host);
    if (failure == qvtp::StatePrinterError)
        output.printerFailed();
    if (failure)
        throw tool::Failure(input.shown() + ": " + stateName(failure));
    output.finished("legacy-print");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("legacy-print", kUsage, argc, argv, printFile);
}
