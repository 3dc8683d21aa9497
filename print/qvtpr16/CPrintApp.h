#pragma once
// The library's one application object: what the host sets through the exports, the queue of
// print jobs, the print state posted to the host window, and the print threads that take jobs
// from the queue and print them one at a time.
//
// Unlike the original, the queue lock covers queue operations only: a job prints without it, so
// a host queuing or stopping never waits for a whole job. One print thread at most runs, which
// keeps jobs one at a time: it finds the queue empty, ends and sets the ready state in one step
// under the queue lock, so a job queued meanwhile is either taken by it or starts the next
// thread. Each job keeps the registry record it was queued with. The state and the option word
// are atomics, the report settings are under their own lock.

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CBasePrint.h"
#include "print/qvtpr16/PrintJob.h"
#include "print/qvtpr16/PrintOptions.h"
#include "print/qvtpr16/PrintStates.h"
#include "print/qvtpr16/ReportSettings.h"

#include "platform/framework/CMutex.h"
#include "platform/framework/CSingleLock.h"
#include "platform/win/WinTypes.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CMultLang;

namespace qvtp {

class CBatchPrintState;
class CLinearTable;
class CPrint;
class CPrintLight;
class CPrintUser;
class CSheetPressLight;

// Asks `busy` until it answers no, `stopped` answers yes, or `tries` asks were made, sleeping
// `pause` between two; the number of pauses taken.
int WaitWhileBusy(const std::function<bool()>& busy, const std::function<bool()>& stopped, int tries,
    std::chrono::milliseconds pause);

class CPrintApp {
public:
    using ComposerFactory
        = std::function<std::unique_ptr<CBasePrint>(CPrint* engine, const CPrintApp& app, int pageStyle)>;

    static CPrintApp& Instance();
    CPrintApp();
    ~CPrintApp();
    CPrintApp(const CPrintApp&) = delete;
    CPrintApp& operator=(const CPrintApp&) = delete;

    void InitInstance();
    void ExitInstance();

    // Without options of the host's, the library's own, loaded from the settings folder.
    int RegisterHost(HWND host, const char* settingsFolder, CPrintData* options, const std::string& duveFile);
    int UnregisterHost();
    // False when there is no queue (not registered): the job is refused.
    bool AddJob(PrintJob job, const RegistryRecord& record, int startNow);
    // 0 when the file does not load; 1 otherwise, whether or not its kind of file queued a job.
    int BatchPrint(const std::string& file, const std::string& temporaryFolder, const std::string& documentName,
        int startNow, int pageStyle, const RegistryRecord& record);
    int StopPrint();
    int GetPrintState() const { return m_state.load(); }
    unsigned GetPrintOption(unsigned mask) const { return m_optionWord.load() & mask; }
    int SetPrintOption(unsigned mask, int on);

    void SetUnitForPrinting(std::string unit);
    void SetOptionDUVE(const DuveOptions& options);
    void SetEventNotifier(const std::vector<AcceptanceThresholds>& thresholds);
    // The thresholds of acquisition i; the defaults for an element the host never gave.
    AcceptanceThresholds Thresholds(std::size_t i) const;
    void SetDetectionThreshold(float threshold);
    std::string UnitForPrinting() const;
    DuveOptions DuveOptionValues() const;
    void SetDUVEMode(DuveMode mode);
    void SetIncludeSpanStartLoss(int include);
    void SetIncludeSpanEndLoss(int include);
    // The host's table, not owned; null: none.
    void SetLinearityTable(CLinearTable* table);
    CLinearTable* LinearityTable() const;
    void SetOnlineDuve(int online);
    void SetDifferenceDisplay(int on);
    // Trace comparison on, batch printing off, and the reverse.
    void SetPrintTraceComp(int on);
    // A light page style is printed in the normal one while on; batch printing off, and the reverse.
    void SetDuveReportOnly(int on);
    // Batch printing on, trace comparison off.
    void SetBatchPrintMode();
    void SetPrintBidirABBA(int on);
    void SetPrintSpanFiberOnly(int on);
    // What a DUVE composer is handed when a job creates it; the thresholds of acquisition 0.
    ReportSettings SettingsForReport() const;
    int DuveReportOnly() const;
    int TracesPerSheet() const;
    int PrintBidirABBA() const;
    int PrintSpanFiberOnly() const;
    // "%s\$XYZ%d.tmp" in a folder, the counter incremented.
    std::string NextTemporaryName(const std::string& folder);

#if QVTP_BUILD == 14
    // The host's texts, not owned; null: each job makes one of its own, which gives the English.
    void SetMultLangObject(CMultLang* texts);
    CMultLang* MultLangObject() const;
    void SetPrintFontName(std::string face);
    std::string PrintFontName() const;
#endif
    // The instrument of the job being printed (its file's group): DUVE, OSA, MultiTest or WLM.
    int JobInstrument() const { return m_jobInstrument.load(); }
    // Who makes the report of a job (the instrument's composer unless replaced).
    void SetComposerFactory(ComposerFactory factory);
    // The file a printer that writes files (the PDF printer) writes each document to; a host
    // program's choice, empty by default.
    void SetOutputFile(std::string path);
    // Waits for every print thread to end.
    void JoinPrintThreads();
    std::size_t QueuedJobs() const;
    // The queue as it stands.
    std::vector<PrintJob> QueuedJobList() const;

    // The thermal printer's queue: how many times it is asked, and how long between two asks.
    void SetThermalWait(int tries, int milliseconds)
    {
        m_thermalTries = tries;
        m_thermalSleepMs = milliseconds;
    }

private:
    void SetState(int state, bool post = true);
    void PrintThread();
    void RunJob(const PrintJob& job, int pageStyle, int ellipsis, const RegistryRecord& record);
    int LoadJobFiles(const PrintJob& job, std::vector<int>& slots, int& group);
    struct LightReport {
        CPrintLight& m_engine;
        CSheetPressLight& m_composer;
        const CBatchPrintState& m_state;
        const PrintOptions& m_options;
    };
    // With a light report, the printing pass composes it in place of the content list.
    void ComposeReport(CPrintUser& engine, CBasePrint& composer, int counting, const PrintJob& job,
        const RegistryRecord& record, const LightReport* light = nullptr);
    void ComposeLightReport(const LightReport& light, const PrintJob& job, const RegistryRecord& record);
    // Page units between two traces of the light report.
    static int LightGap(int tracesPerSheet);
    std::string SettingsFolder() const;
    void ComposeContentList(
        CPrint& engine, CBasePrint& composer, const PrintJob& job, const RegistryRecord& record, int acquisition);
    void ComposeItem(
        CPrint& engine, CBasePrint& composer, int item, bool mainFile, const RegistryRecord& record, int acquisition);
    void ComposeLinearityItem(CBasePrint& composer, int item, int acquisition);
    bool BothDirections();
    int GraphOption() const;
    // A bidirectional file: the pair in one report, then each direction on pages of its own when
    // the options ask for both directions.
    void ComposeBidirectional(CPrintUser& engine, CBasePrint& composer, const PrintJob& job, const RegistryRecord& record);
    void ComposePerAcquisition(CPrintUser& engine, CBasePrint& composer, const PrintJob& job,
        const RegistryRecord& record, const std::string& title);
    // A light report names itself by its batch's title in place of the document name.
    std::string ReportTitle(const PrintJob& job, const std::string* lightTitle = nullptr) const;
    std::string VersionLine(const RegistryRecord& record) const;
    std::string WithWavelength(const std::string& title) const;
    void FinishPass(CPrintUser& engine, int counting);
    void WaitWhileThermalBusy(CPrint& engine);

    mutable CMutex m_queueLock;
    CMutex m_stateLock;
    mutable std::mutex m_settingsLock;
    std::atomic<int> m_state { StateNotRegistered };
    std::atomic<unsigned> m_optionWord { 0 };
    std::atomic<HWND> m_host { nullptr };
    std::atomic<int> m_jobInstrument { InstrumentDuve };
    // The texts of the job being printed (build 14); null between jobs.
    CMultLang* m_jobTexts = nullptr;
    // The file-manager slot of the job's second file; -1 without one.
    int m_secondSlot = -1;
    struct QueuedJob {
        PrintJob m_job;
        RegistryRecord m_record;
    };
    // Null while not registered.
    std::unique_ptr<std::deque<QueuedJob>> m_queue;
    // Under the queue lock: a print thread is taking jobs from the queue.
    bool m_printThreadRunning = false;
    std::vector<std::thread> m_threads;
    std::mutex m_threadsLock;

    CPrintData* m_options = nullptr;
    std::unique_ptr<CPrintData> m_ownOptions;
    std::string m_outputFile;
    std::string m_settingsFolder;
    std::string m_unit = "Kilometer";
    DuveOptions m_duveOptions;
    std::vector<AcceptanceThresholds> m_thresholds;
    float m_detectionThreshold = 0.0f;
    DuveMode m_duveMode;
    int m_includeSpanStartLoss = 0;
    int m_includeSpanEndLoss = 0;
    CLinearTable* m_linearityTable = nullptr;
    int m_online = 0;
    int m_differenceDisplay = 0;
    int m_traceComparison = 0;
    int m_batchPrint = 1;
    int m_duveReportOnly = 0;
    int m_printBidirABBA = 0;
    // While the pair's report is composed, every section shows both directions.
    bool m_pairReport = false;
    int m_printSpanFiberOnly = 0;
    std::atomic<int> m_temporaryCounter { 0 };
    ComposerFactory m_composerFactory;
#if QVTP_BUILD == 14
    CMultLang* m_multLang = nullptr;
    std::string m_fontFace = "Times New Roman";
#endif
    int m_thermalTries = 30;
    int m_thermalSleepMs = 2000;
};

} // namespace qvtp
