#pragma once
// The library's one application object: the registered window and options, the gateway of
// documents and setups, the print state posted to the window, the job queue and the print
// thread that runs the jobs.
//
// A job prints without the queue lock, so a caller queuing or stopping never waits for a whole
// job; only one print thread runs at a time, and it works on its own copy of the gateway, taken
// when it starts and released by that thread. The thermal printer's wait is bounded and ends at a
// stop.

#include "app/SheetPress/CBasePrint.h"
#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/PrintStates.h"

#include "app/Duve/core/CDuveGateway.h"

#include "platform/framework/CMutex.h"
#include "platform/framework/CSingleLock.h"
#include "platform/framework/CString.h"
#include "platform/registry/Registry.h"
#include "platform/win/WinTypes.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace qvtp {
class CPrintUser;
}

namespace shp {

class CPrintComp;
class CSheetPress;

// The registry root and key paths of the call that started the print thread.
struct JobRecord {
    HKEY m_root = nullptr;
    CString m_key1;
    CString m_key2;
};

class CPrintApp {
public:
    static CPrintApp& Instance();
    CPrintApp();
    ~CPrintApp();
    CPrintApp(const CPrintApp&) = delete;
    CPrintApp& operator=(const CPrintApp&) = delete;

    int RegisterPrint(HWND window, const CPrintData* options);
    int UnregisterPrint();
    int GetPrintOption(int bits) const { return m_optionBits.load() & bits; }
    int SetPrintOption(int bits, int set);
    int GetPrintState() const { return m_state.load(); }
    int StopPrint();
    // Refused (0) before registration and while a print thread runs.
    int SetDuveGateway(const CDuveGateway& gateway);
    void QueueJob(int start, int fitText, const JobRecord& record);
    void SetUnitForPrinting(const std::string& unit);
    void SetGraphMinMaxX(double minimum, double maximum);
    void SetLanguage(int language);
    std::string GetLanguageText() const;
    void SetFlag(int which, int value);
    // The file printers that write files (the PDF printer) write each document to; empty: their
    // own choice.
    void SetOutputFile(const std::string& path);
    // The thermal printer's wait at the end of a report: polls at most `tries` times.
    void SetThermalWait(int tries, std::chrono::milliseconds pause);
    // Waits for the print thread to end.
    void JoinPrintThread();

private:
    struct Job {
        int m_fitText = 0;
    };
    struct Run;

    void SetState(int state, bool post);
    void PostState(int state) const;
    bool StateIs(std::initializer_list<int> states) const;
    void PrintThread(JobRecord record);
    void RunJob(Run& run, int fitText);
    void CreatePrinters(Run& run, int fitText);
    void SetupReportPage(Run& run);
    void EndReport(Run& run);
    void WaitForThermalPrinter(Run& run);
    // Document printing: one pass of a document of the gateway.
    void PrintDocument(Run& run, const CDuveGateway::Document& document, const CDuveGateway::Document* reference, int measuring);
    void PrintSingleTrace(Run& run, const CDuveGateway::Document& document, const CDuveGateway::Document* reference,
        long fiber, long trace, int markers, int zoom, int useSelected);
    void PrintBidirPair(Run& run, const CDuveGateway::Document& document, long fiber, long trace, int markers, int zoom);
    int ComposeTrace(Run& run, const CDuveGateway::Document& document, const CDuveGateway::Document* reference,
        long fiber, long trace, int markers, int zoom, int useSelected);
    void BuildReportTitle(Run& run, IFiber* fiber, ITrace* trace, const std::string& path);
    // The multi-trace report of every document.
    void PrintMultiTrace(Run& run, int measuring);
    void PrintMultiTraceBody(Run& run);
    void PrintCoverPage(Run& run, CPrintComp& engine, IFiber* fiber);
    void PrintBidirCoverPage(Run& run, CPrintComp& engine, IBidirectionalFiberCollection* pairs);
    void PrintCover(Run& run, CPrintComp& engine, IFiber* fiber, ITrace* trace);
    void PrintCoverLogo(Run& run, CPrintComp& engine);

    CMutex m_queueMutex;
    mutable CMutex m_stateMutex;
    std::atomic<int> m_state { PS_UNREGISTERED };
    std::atomic<int> m_optionBits { 0 };
    std::deque<Job> m_queue;
    bool m_queueExists = false;
    std::atomic<HWND> m_window { nullptr };
    CPrintData m_options;
    std::string m_unitSystem = "Kilometer";
    double m_graphMin = -1.0;
    double m_graphMax = -1.0;
    int m_online = 0;
    int m_difference = 0;
    int m_spanFiberOnly = 0;
    CDuveGateway m_gateway;
    std::string m_languageText;
    std::string m_outputFile;
    int m_thermalTries = 150;
    std::chrono::milliseconds m_thermalPause { 200 };
    std::thread m_thread;
    std::atomic<bool> m_threadRunning { false };
    // The options, gateway and settings the print thread copies when it starts.
    mutable std::mutex m_settingsMutex;
};

// Fonts, header and footer flags and margins of a report page, for the normal or the thermal
// printer.
void SetupReportPage(qvtp::CPrintUser& engine, const std::string& printer, int footer);
// Public for the tests of the document walk.
ReportGraphView BuildGraphView(ITrace* trace, bool mirror);
// Sheets of a multi-trace report of `traces` traces: rounded up, one more for a cover page.
int MultiTraceSheets(int traces, int perSheet, bool cover);

} // namespace shp
