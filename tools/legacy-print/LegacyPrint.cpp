// legacy-print FILE [--style normal|compressed|light] [--copies N] [--linearity OFFSET,WIDTH,STEP,MIN,MAX,BOUNDARY]
//              [--out FILE.pdf | --printer NAME]
// (legacy-print14 through the library's build 14)
//
// Prints the report of a measurement file through the legacy print library the way its hosts do: a
// DUVE trace file, or a wavelength-meter, spectrum-analyser or multi-test fixture (JSON, see
// platform/dockeeper/README.md):
// registers a window for the print states, queues one job with start now, waits for the queue to
// finish and unregisters. Without --printer the report goes to the built-in PDF printer, into the
// file --out names. Each print state goes to the standard error as it arrives. The light style
// prints the file's traces as a batch tool hands them over: in a settings folder of their own with
// a title page and a title a trace. With --linearity the trace's fibre is checked as a host checks
// it (windows in metres, attenuation limits in dB/km, the boundary in dB) and the report ends with
// the linearity table and the uniformity graph.

#include "LinearityCheck.h"
#include "TraceDocument.h"

#include "print/qvtpr16/CLinearTable.h"
#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/CPrintDistanceUnit.h"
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

// The program's own name: the two builds of the library print through two programs.
#if QVTP_BUILD == 14
#define LEGACY_PRINT_NAME "legacy-print14"
#else
#define LEGACY_PRINT_NAME "legacy-print"
#endif
constexpr const char* kToolName = LEGACY_PRINT_NAME;

constexpr const char* kUsage = "usage: " LEGACY_PRINT_NAME " FILE [--style normal|compressed|light] [--copies N]\n"
                               "                    [--linearity OFFSET,WIDTH,STEP,MIN,MAX,BOUNDARY]\n"
                               "                    [--out FILE.pdf | --printer NAME]\n";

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
// The same, then the linearity table and the uniformity graph.
constexpr int kLinearityContent[] = { 1, 2, 5, 3, 6, 7, 8, 13, 14 };
// The other instruments' every section: job and cable, trace, results, markers, comments.
constexpr int kOsaContent[] = { 1, 2, 3, 12, 10, 8 };
constexpr int kMultiTestContent[] = { 1, 2, 5, 10, 8 };
constexpr int kWlmContent[] = { 20, 16, 17, 15, 18, 19, 8 };

bool isFixture(const std::string& path) { return std::filesystem::path(path).extension() == ".json"; }

// The linearity check's parameters, which the file manager gives every trace.
std::optional<dockeeper::Linearity> linearityCheck;

std::optional<dockeeper::Document> loadDocument(const std::string& path)
{
    if (isFixture(path))
        return dockeeper::LoadInstrumentFixture(path);
    auto document = legacy_print::ReadTraceDocument(path);
    if (document && linearityCheck) {
        for (auto& acquisition : document->m_acquisitions)
            acquisition.m_linearity = *linearityCheck;
    }
    return document;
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
    std::optional<dockeeper::Linearity> m_linearity;
};

Arguments parse(const std::vector<std::string>& arguments)
{
    Arguments parsed;
    parsed.m_line = tool::parsePrintCommandLine(arguments, [&](const std::vector<std::string>& all, std::size_t& i) {
        if (all[i] == "--linearity") {
            parsed.m_linearity = legacy_print::ParseLinearity(tool::optionValue(all, i));
            if (!parsed.m_linearity)
                throw tool::UsageError("--linearity takes OFFSET,WIDTH,STEP,MIN,MAX,BOUNDARY: metres, dB/km and dB");
            return true;
        }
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
        std::fprintf(stderr, "%s: %s (%d)\n", kToolName, stateName(state), state);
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
    const tool::InputFile input(line.m_files.front(), tool::Names::Utf8Only, kLargestTraceFile);
    tool::PrintOutput output(line);
    if (isFixture(input.path())) {
        try {
            dockeeper::ReadInstrumentFixture(input.path());
        } catch (const dockeeper::FixtureError& error) {
            throw tool::Failure(input.shown() + ": " + error.what());
        }
    }
    GuiThread::ensureApplication();
    // The library's own answer for a file it cannot take says only that it is no measurement file.
    if (!isFixture(input.path())) {
        if (const auto reason = legacy_print::UnreadableReason(input.path()); !reason.empty())
            throw tool::Failure(input.shown() + ": " + reason);
    }
    dockeeper::SetDocumentLoader(loadDocument);
    dockeeper::SetDocumentSaver(legacy_print::KeepDocument);
    qvtp::CPrintData options;
    options.Duve().m_strPrinterName = line.m_printer.empty()
        ? QString::fromStdU16String(PdfPrinter::kName).toUtf8().constData() : line.m_printer.c_str();
    options.SetNbOfCopies(qvtp::InstrumentDuve, parsed.m_copies);
    const int style = pageStyleOf(line.m_style);
    options.Duve().m_nPrintMode = style;
    const TemporaryFolder settings(kToolName);
    if (style == qvtp::PageStyleLight) {
        prepareLightReport(settings.path(), input.path());
        options.Duve().m_bCoverPage = 1;
        options.Duve().m_nTracesPerSheet = 4;
    }
    if (parsed.m_linearity)
        setContent(options, qvtp::InstrumentDuve, kLinearityContent);
    else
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
    // The host's table of the first trace, kept until the job is done.
    linearityCheck = parsed.m_linearity;
    qvtp::CPrintDistanceUnit tableUnit("Kilometer");
    std::unique_ptr<qvtp::CLinearTable> linearityTable;
    if (linearityCheck && !isFixture(input.path())) {
        const auto traces = legacy_print::ReadTraceDocument(input.path());
        if (traces && !traces->m_acquisitions.empty()) {
            tableUnit.SetInstrument(static_cast<unsigned short>(traces->m_moduleNumber & 0xFF), traces->m_moduleName.c_str());
            linearityTable = legacy_print::JudgeLinearity(traces->m_acquisitions.front(), *linearityCheck, &tableUnit);
        }
        qvtp_IsOnlineDUVE(1);
        qvtp_SetLinearityTable(linearityTable.get());
    }
    const HWND host = createHostWindow();
#if QVTP_BUILD == 14
    const int registered = qvtp_RegisterPrint(host, settings.path().c_str(), &options);
#else
    const int registered = qvtp_RegisterPrint(host, settings.path().c_str(), &options, "PRNOTDR.CFG");
#endif
    if (!registered)
        throw tool::Failure("the print library did not register");
    const std::string document = std::filesystem::path(input.path()).filename().string();
    // A file of several traces or a bidirectional pair goes to the library as a batch tool hands
    // it over, which prints every trace (and the pair); the other fibres of a file are left out.
    const auto trace = isFixture(input.path()) ? std::nullopt : legacy_print::ReadTraceDocument(input.path());
    // For a trace file the page style handed over is the page's ellipsis switch: a text too wide
    // for its cell (a long file name) is shortened with "...", as the main program's report has it.
    const int pageStyle = isFixture(input.path()) ? 0 : 1;
    if (trace && style != qvtp::PageStyleLight
        && (trace->m_type == dockeeper::TypeMultiAcquisition || trace->m_type == dockeeper::TypeBidirectional))
        qvtp_BatchPrint(input.path().c_str(), settings.path().c_str(), document.c_str(), 1, pageStyle, 0, CString(),
            CString());
    else
#if QVTP_BUILD == 14
        qvtp_PrintFile(input.path().c_str(), "", document.c_str(), 0, 1, pageStyle);
#else
        qvtp_PrintFile(input.path().c_str(), "", document.c_str(), 1, pageStyle, 0, CString(), CString());
#endif
    if (const int left = legacy_print::FibresLeftOut(input.path()))
        std::fprintf(stderr, "%s: %s: the report prints the file's first fibre; %d more left out\n", kToolName,
            input.shown().c_str(), left);
    const int failure = waitForQueue(host);
    qvtp::CPrintApp::Instance().JoinPrintThreads();
    qvtp_UnregisterPrint();
    qvtp_SetLinearityTable(nullptr);
    DestroyWindow(host);
    if (failure == qvtp::StatePrinterError)
        output.printerFailed();
    if (failure)
        throw tool::Failure(input.shown() + ": " + stateName(failure));
    output.finished(kToolName);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool(kToolName, kUsage, argc, argv, printFile);
}
