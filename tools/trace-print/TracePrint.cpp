// trace-print FILE... [--style normal|compressed|light] [--reference FILE] [--cover LOGO.bmp] [--markers]
//             [--setup FOLDER] [--out FILE.pdf | --printer NAME]
//
// Prints the DUVE report of a trace file through the report printer the way the main program
// does: registers a window for the print states, hands over the documents with the default
// setups, queues one job with start now and waits for the job to end. With --out the report goes
// to the built-in PDF printer, into that file; with --printer to the named printer (a CUPS
// queue). Several files make one light (multi-trace) report of all their traces. --reference
// draws the nearest trace of another file's first fibre in grey under each trace's curve.
// --cover starts the light style with a cover page showing the bitmap as its logo. --markers
// draws the markers the file saved and prints their information; --setup reads the acceptance,
// event-table and general setups from a folder as the main program keeps them. Each print state
// goes to the standard error as it arrives.

#include "app/SheetPress/CPrintApp.h"
#include "app/SheetPress/PrintStates.h"
#include "app/SheetPress/SheetPressExports.h"
#include "app/SetupModel/DamagedSettings.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/BoundedRead.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"
#include "tools/common/FileArguments.h"
#include "tools/common/PrintCommandLine.h"
#include "tools/common/ToolMain.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage
    = "usage: trace-print FILE... [--style normal|compressed|light] [--reference FILE] [--cover LOGO.bmp] [--markers]\n"
      "                   [--setup FOLDER] [--out FILE.pdf | --printer NAME]\n"
      "  several files go with --style light: one report of all their traces\n"
      "  --reference FILE   draws the nearest trace of FILE's first fibre in grey under each trace\n";

// Job information, cable information, trace, test setup, event table, link measurements,
// comments, pass/fail thresholds; with the markers, their information after the trace.
constexpr int kContent[] = { 1, 2, 3, 5, 6, 7, 8, 22 };
constexpr int kMarkerInfo = 4;

const char* stateName(int state)
{
    switch (state) {
    case shp::PS_UNREGISTERED: return "not registered";
    case shp::PS_READY: return "ready";
    case shp::PS_PRINTING: return "printing";
    case shp::PS_STOPPED: return "stopped";
    case shp::PS_PRINTER_FAILED: return "printer set-up failed";
    case shp::PS_ALL_DONE: return "all documents printed";
    case shp::PS_COMPOSE_FAILED: return "report composition failed";
    default: return "unknown state";
    }
}

struct Arguments {
    tool::PrintCommandLine m_line;
    std::string m_logo;
    std::string m_reference;
    std::string m_setup;
    bool m_markers = false;
};

Arguments parse(const std::vector<std::string>& arguments)
{
    Arguments parsed;
    parsed.m_line = tool::parsePrintCommandLine(
        arguments,
        [&](const std::vector<std::string>& all, std::size_t& i) {
            if (all[i] == "--cover")
                parsed.m_logo = tool::optionValue(all, i);
            else if (all[i] == "--reference")
                parsed.m_reference = tool::optionValue(all, i);
            else if (all[i] == "--setup")
                parsed.m_setup = tool::optionValue(all, i);
            else if (all[i] == "--markers")
                parsed.m_markers = true;
            else
                return false;
            return true;
        },
        tool::FileCount::Several);
    const bool light = parsed.m_line.m_style == tool::ReportStyle::Light;
    if (!parsed.m_logo.empty() && !light)
        throw tool::UsageError("--cover goes with --style light");
    const auto& files = parsed.m_line.m_files;
    if (files.size() > 1 && !light)
        throw tool::UsageError("several files go with --style light");
    const auto standardInputs = std::count(files.begin(), files.end(), "-") + (parsed.m_reference == "-" ? 1 : 0);
    if (standardInputs > 1)
        throw tool::UsageError("the standard input (-) can be named once");
    return parsed;
}

// A trace file as the main program opens it.
ComPtr<ITraceStore> loadDocument(const tool::InputFile& input)
{
    ComPtr<ITraceStore> document;
    try {
        auto converter = transcoder::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
        transcoder::call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(input.path()),
            document.put());
    } catch (const ComError& error) {
        throw tool::Failure(input.shown() + ": " + tool::problemText(error));
    }
    return document;
}

// The name a report gives a document: its file's name.
std::string documentName(const tool::InputFile& input)
{
    return std::filesystem::path(input.path()).filename().string();
}

// The report's marks come from these files: each one not used is named with the reason, since
// the defaults that then stand in for it are thresholds the user did not choose. The folder is the
// user's input: a file there that cannot be taken is left as it is, never set aside.
void loadSetup(COTDRSerialize& record, const std::string& folder, const char* name)
{
    const auto shown = tool::shownName((std::filesystem::path(folder) / name).string());
    const auto file = std::filesystem::absolute(folder) / name;
    std::error_code error;
    const bool missing = std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found;
    if (record.Load(file.string().c_str()) && record.GetReadFields())
        return;
    std::string problem = "no such file";
    if (!missing)
        problem = record.GetLoadError() ? record.GetLoadError()->what() : OtherVersionText(record.GetLoadedVersion());
    // A file of another version has had the record's rule for it.
    if (record.GetLoadError())
        record.SetDefaults();
    std::fprintf(stderr, "trace-print: warning: %s: %s; its defaults are used\n", shown.c_str(), problem.c_str());
}

void checkSetupFolder(const std::string& folder)
{
    std::error_code error;
    const auto type = std::filesystem::status(folder, error).type();
    if (type == std::filesystem::file_type::not_found)
        throw tool::Failure(folder + ": no such folder");
    if (type != std::filesystem::file_type::directory)
        throw tool::Failure(folder + ": not a folder");
}

LRESULT hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND createHostWindow()
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = hostProcedure;
    windowClass.lpszClassName = u"TracePrintHost";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, u"TracePrintHost", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// The print states until the job has ended (ready again after printing); the failure, if any.
int waitForJob(HWND host)
{
    int failure = 0;
    bool printed = false;
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd != host)
            continue;
        const int state = int(message.message);
        std::fprintf(stderr, "trace-print: %s (%d)\n", stateName(state), state);
        if (state == shp::PS_STOPPED || state == shp::PS_PRINTER_FAILED || state == shp::PS_COMPOSE_FAILED)
            failure = state;
        if (state != shp::PS_READY)
            printed = true;
        else if (printed)
            break;
    }
    return failure;
}

int printFile(const std::vector<std::string>& arguments)
{
    const auto parsed = parse(arguments);
    const auto& line = parsed.m_line;
    std::vector<std::unique_ptr<tool::InputFile>> inputs;
    for (const auto& file : line.m_files)
        inputs.push_back(std::make_unique<tool::InputFile>(file, tool::Names::Utf8Only, kLargestTraceFile));
    std::unique_ptr<tool::InputFile> referenceInput;
    if (!parsed.m_reference.empty())
        referenceInput = std::make_unique<tool::InputFile>(parsed.m_reference, tool::Names::Utf8Only,
            kLargestTraceFile);
    // The logo is checked as the input is, before any work.
    if (!parsed.m_logo.empty())
        tool::InputFile logo(parsed.m_logo);
    tool::PrintOutput output(line);
    if (!parsed.m_setup.empty())
        checkSetupFolder(parsed.m_setup);
    GuiThread::ensureApplication();
    std::vector<ComPtr<ITraceStore>> documents;
    for (const auto& input : inputs)
        documents.push_back(loadDocument(*input));
    const auto reference = referenceInput ? loadDocument(*referenceInput) : ComPtr<ITraceStore>();
    // The reference is the first fibre's nearest trace: a file of pairs alone would draw nothing.
    if (reference) {
        const auto fibers = transcoder::get(reference.get(), &ITraceStore::get_Fibers);
        if (!fibers || transcoder::countOf(fibers) == 0)
            throw tool::Failure(referenceInput->shown() + ": no fibre of single traces to draw as the reference");
    }
    shp::CPrintData options;
    auto& setup = options.Setup();
    setup.m_strPrinterName = line.m_printer.empty() ? QString::fromStdU16String(PdfPrinter::kName).toUtf8().constData()
                                                    : line.m_printer.c_str();
    // The report printer numbers its styles in the order of ReportStyle.
    setup.m_nPrintMode = static_cast<int>(line.m_style);
    setup.m_nTracesPerSheet = 4;
    if (!parsed.m_logo.empty()) {
        setup.m_bCoverPage = 1;
        options.SetSignatureFile(1, std::filesystem::absolute(parsed.m_logo).string().c_str());
    }
    // Under each graph of the light style, the link measurements (marker information needs the
    // display's graph context).
    setup.m_nMultiTraceContent = 1;
    options.SetMarkers(parsed.m_markers ? 1 : 0);
    options.FlushList(1);
    for (int item : kContent) {
        options.AddPrintContentItem({ item, 1 });
        if (item == 3 && parsed.m_markers)
            options.AddPrintContentItem({ kMarkerInfo, 1 });
    }
    // A PDF goes to the file named; a printer's document into the queue.
    shp_SetOutputFile(output.pdfFile().c_str());
    const HWND host = createHostWindow();
    if (!shp_RegisterPrint(host, &options))
        throw tool::Failure("the report printer did not register");
    CDuveGateway gateway;
    if (!parsed.m_setup.empty()) {
        loadSetup(gateway.m_acceptance, parsed.m_setup, "SetupAcceptance.cfg");
        loadSetup(gateway.m_eventTable, parsed.m_setup, "SetupEventTable.cfg");
        loadSetup(gateway.m_general, parsed.m_setup, "SetupGeneral.cfg");
        shp_SetUnitForPrinting(gateway.m_general.GetDistanceUnitName());
    }
    for (std::size_t i = 0; i < documents.size(); ++i)
        gateway.m_documents.emplace_back(documents[i].get(), documentName(*inputs[i]));
    if (reference)
        gateway.m_references.emplace_back(reference.get(), documentName(*referenceInput));
    shp_SetDuveGateway(gateway);
    shp_SheetPressFile(1, 1, HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt",
        "SOFTWARE\\Rera\\Platform\\1.0\\Installed Products\\Products\\DUVE");
    const int failure = waitForJob(host);
    shp::CPrintApp::Instance().JoinPrintThread();
    shp_UnregisterPrint();
    DestroyWindow(host);
    if (failure == shp::PS_PRINTER_FAILED)
        output.printerFailed();
    if (failure)
        throw tool::Failure(inputs.front()->shown() + ": " + stateName(failure));
    output.finished("trace-print");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("trace-print", kUsage, argc, argv, printFile);
}
