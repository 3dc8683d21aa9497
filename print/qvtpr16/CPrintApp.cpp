/*
 * Queues print jobs and prints them one after another on a background thread, while a host window
 * is told of progress by posted messages. RegisterHost must succeed before AddJob accepts
 * anything, because it creates the queue. AddJob then starts PrintThread if none is running, and
 * that thread takes jobs from the front until the queue is empty, choosing a page style for each
 * and handing it to RunJob. The setters may be called meanwhile from other threads, so settings
 * are kept under m_settingsLock and handed out by value or as a snapshot. Where locks nest here,
 * m_queueLock is taken first, then m_stateLock or m_threadsLock; keep that order.
 */
#include "print/qvtpr16/CPrintApp.h"

#include "print/qvtpr16/CPrintUser.h"
#include "print/qvtpr16/QvtPrintLanguage.h"
#include "print/qvtpr16/CPrintLight.h"
#include "print/qvtpr16/CPrintMultitest.h"
#include "print/qvtpr16/CPrintOsa.h"
#include "print/qvtpr16/CPrintWLM.h"
#include "print/qvtpr16/CSheetPressComp.h"
#include "print/qvtpr16/CSheetPressLight.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/win/WinApi.h"

namespace qvtp {
CPrintApp& CPrintApp::Instance()
{
    // Built on the first call, and the language makes that first call safe to race from several
    // threads.
    static CPrintApp app;
    return app;
}

CPrintApp::CPrintApp()
    : m_composerFactory([](CPrint* engine, const CPrintApp& app, int pageStyle) -> std::unique_ptr<CBasePrint> {
          // The instrument outranks the page style: an OSA, multitest or WLM job gets its own
          // composer even when compressed or light pages were asked for.
          switch (app.JobInstrument()) {
          case InstrumentOsa: return std::make_unique<CPrintOsa>(engine);
          case InstrumentMultiTest: return std::make_unique<CPrintMultitest>(engine);
          case InstrumentWlm: return std::make_unique<CPrintWLM>(engine);
          default: break;
          }
          if (pageStyle == PageStyleCompressed)
              return std::make_unique<CSheetPressComp>(engine, app.UnitForPrinting());
          // The light composer needs the engine to really be a CPrintLight; with another engine
          // the light style falls through to the plain CSheetPress.
          if (auto* light = dynamic_cast<CPrintLight*>(engine); light && pageStyle == PageStyleLight)
              return std::make_unique<CSheetPressLight>(light, app.UnitForPrinting(), app.TracesPerSheet());
          return std::make_unique<CSheetPress>(engine, app.UnitForPrinting());
      })
{
    InitInstance();
}

CPrintApp::~CPrintApp() { ExitInstance(); }

void CPrintApp::InitInstance()
{
    SetState(StateNotRegistered);
    m_optionWord = 0;
    file_Register();
}

void CPrintApp::ExitInstance()
{
    {
        // The queue is emptied but kept for now, so that a running thread finds it empty after its
        // current job and ends. The lock must be released before the join, since the thread needs
        // it to get that far.
        CSingleLock lock(&m_queueLock, TRUE);
        if (m_queue)
            m_queue->clear();
    }
    m_state = StateStopped;
    JoinPrintThreads();
    {
        CSingleLock lock(&m_queueLock, TRUE);
        m_queue.reset();
    }
    file_Unregister();
    FreeLanguageLibrary();
}

// Stores the state and, unless `post` is 0, sends it to the host with the state value itself as
// the message number, so state values and window messages share one number range.
void CPrintApp::SetState(int state, bool post)
{
    CSingleLock lock(&m_stateLock, TRUE);
    m_state = state;
    if (post)
        PostMessageW(m_host.load(), UINT(state), 0, 0);
}

// Returns 1 once the host is accepted, 0 if one is registered already. Options passed in are used
// through the caller's pointer and must outlive their use here; with null, a set owned by this
// object is created and loaded from the settings folder.
int CPrintApp::RegisterHost(HWND host, const char* settingsFolder, CPrintData* options, const std::string& duveFile)
{
    {
        CSingleLock lock(&m_queueLock, TRUE);
        // Registered already: refused, and the options in use stay as they are.
        if (m_state != StateNotRegistered || m_queue)
            return 0;
    }
    {
        std::lock_guard lock(m_settingsLock);
        m_settingsFolder = settingsFolder ? settingsFolder : "";
        if (!options) {
#if QVTP_BUILD == 14
            m_ownOptions = std::make_unique<CPrintData>(CString(m_settingsFolder.c_str()));
            (void)duveFile;
#else
            m_ownOptions = std::make_unique<CPrintData>(CString(m_settingsFolder.c_str()), CString(duveFile.c_str()));
#endif
            m_ownOptions->LoadData();
            options = m_ownOptions.get();
        }
        m_options = options;
    }
    // The host goes in before the state changes, so that the StateReady message reaches the new
    // window. The queue comes last, and until it exists AddJob returns false.
    m_host = host;
    SetState(StateReady);
    CSingleLock lock(&m_queueLock, TRUE);
    m_queue = std::make_unique<std::deque<QueuedJob>>();
    return 1;
}

// Works from StateReady alone, so not while a job has moved the state on. Jobs still waiting are
// dropped with the queue.
int CPrintApp::UnregisterHost()
{
    if (m_state != StateReady)
        return 0;
    SetState(StateNotRegistered);
    CSingleLock lock(&m_queueLock, TRUE);
    m_queue.reset();
    return 1;
}

// Returns false without a host. With startNow other than 1 the job just waits, and a later call
// with startNow 1 starts a thread that prints it along with the rest, in the order added.
bool CPrintApp::AddJob(PrintJob job, const RegistryRecord& record, int startNow)
{
    CSingleLock lock(&m_queueLock, TRUE);
    if (!m_queue)
        return false;
    if (job.m_documentName.empty())
        job.m_documentName = job.m_fileA;
    if (job.m_secondDocumentName.empty())
        job.m_secondDocumentName = job.m_fileC;
    m_queue->push_back({ std::move(job), record });
    // A running thread takes the job: it looks at the queue again before it ends.
    if (startNow == 1 && m_state == StateReady && !m_printThreadRunning) {
        // Set here and cleared in PrintThread under the same queue lock, so a job cannot slip in
        // between a thread finding the queue empty and its flag going down. The new thread waits
        // on that lock until this call returns.
        m_printThreadRunning = true;
        std::lock_guard threadsLock(m_threadsLock);
        m_threads.emplace_back([this] { PrintThread(); });
    }
    return true;
}

// Returns 1 if there was something to stop. The waiting jobs are discarded; the current one has
// already left the queue, and here it is affected only through the state. Once the thread sees the
// empty queue it sets StateReady again.
int CPrintApp::StopPrint()
{
    // Under the queue lock, so that a thread ending meanwhile cannot leave the state stopped
    // with nobody to set it ready again.
    CSingleLock lock(&m_queueLock, TRUE);
    const int state = m_state;
    if (state == StateNotRegistered || state == StateReady || state == StateStopped || state == StatePrinterError)
        return 0;
    SetState(StateStopped);
    if (m_queue)
        m_queue->clear();
    return 1;
}

// Sets or clears the bits of `mask` and leaves the others: with the word at 5, mask 4 and `on` 0
// give 1. Refused with 0 outside StateReady, so the word does not change through here under a job
// that has moved the state on.
int CPrintApp::SetPrintOption(unsigned mask, int on)
{
    if (m_state != StateReady)
        return 0;
    if (on)
        m_optionWord |= mask;
    else
        m_optionWord &= ~mask;
    return 1;
}

void CPrintApp::SetUnitForPrinting(std::string unit)
{
    std::lock_guard lock(m_settingsLock);
    m_unit = std::move(unit);
}

std::string CPrintApp::UnitForPrinting() const
{
    std::lock_guard lock(m_settingsLock);
    return m_unit;
}

void CPrintApp::SetOptionDUVE(const DuveOptions& options)
{
    std::lock_guard lock(m_settingsLock);
    m_duveOptions = options;
}

DuveOptions CPrintApp::DuveOptionValues() const
{
    std::lock_guard lock(m_settingsLock);
    return m_duveOptions;
}

void CPrintApp::SetDUVEMode(DuveMode mode)
{
    std::lock_guard lock(m_settingsLock);
    m_duveMode = std::move(mode);
}

void CPrintApp::SetIncludeSpanStartLoss(int include)
{
    std::lock_guard lock(m_settingsLock);
    m_includeSpanStartLoss = include;
}

void CPrintApp::SetIncludeSpanEndLoss(int include)
{
    std::lock_guard lock(m_settingsLock);
    m_includeSpanEndLoss = include;
}

// The lock covers the pointer, not the table behind it, which has to stay alive as long as it is
// set here.
void CPrintApp::SetLinearityTable(CLinearTable* table)
{
    std::lock_guard lock(m_settingsLock);
    m_linearityTable = table;
}

CLinearTable* CPrintApp::LinearityTable() const
{
    std::lock_guard lock(m_settingsLock);
    return m_linearityTable;
}

void CPrintApp::SetOnlineDuve(int online)
{
    std::lock_guard lock(m_settingsLock);
    m_online = online;
}

void CPrintApp::SetDifferenceDisplay(int on)
{
    std::lock_guard lock(m_settingsLock);
    m_differenceDisplay = on;
}

void CPrintApp::SetPrintTraceComp(int on)
{
    std::lock_guard lock(m_settingsLock);
    m_traceComparison = on;
    // Batch printing is also written by SetDuveReportOnly and SetBatchPrintMode, so the call made
    // last decides it.
    m_batchPrint = !on;
}

void CPrintApp::SetDuveReportOnly(int on)
{
    std::lock_guard lock(m_settingsLock);
    m_duveReportOnly = on;
    m_batchPrint = !on;
}

void CPrintApp::SetBatchPrintMode()
{
    std::lock_guard lock(m_settingsLock);
    m_batchPrint = 1;
    m_traceComparison = 0;
}

void CPrintApp::SetPrintBidirABBA(int on)
{
    std::lock_guard lock(m_settingsLock);
    m_printBidirABBA = on;
}

void CPrintApp::SetPrintSpanFiberOnly(int on)
{
    std::lock_guard lock(m_settingsLock);
    m_printSpanFiberOnly = on;
}

int CPrintApp::DuveReportOnly() const
{
    std::lock_guard lock(m_settingsLock);
    return m_duveReportOnly;
}

int CPrintApp::PrintBidirABBA() const
{
    std::lock_guard lock(m_settingsLock);
    return m_printBidirABBA;
}

int CPrintApp::PrintSpanFiberOnly() const
{
    std::lock_guard lock(m_settingsLock);
    return m_printSpanFiberOnly;
}

// Copies the settings under one lock, so a report sees a single consistent set even if setters run
// while it is composed. Without stored thresholds it gets default ones, otherwise the first entry.
ReportSettings CPrintApp::SettingsForReport() const
{
    std::lock_guard lock(m_settingsLock);
    ReportSettings settings;
    settings.m_detectionThreshold = m_detectionThreshold;
    settings.m_options = m_duveOptions;
    settings.m_thresholds = m_thresholds.empty() ? AcceptanceThresholds() : m_thresholds.front();
    settings.m_includeSpanStartLoss = m_includeSpanStartLoss;
    settings.m_includeSpanEndLoss = m_includeSpanEndLoss;
    settings.m_batchPrint = m_batchPrint;
    settings.m_traceComparison = m_traceComparison;
    settings.m_mode = m_duveMode;
    settings.m_differenceDisplay = m_differenceDisplay;
    settings.m_online = m_online;
    return settings;
}

// Only builds the name; no file is created or looked for. With the counter at 7, folder C:\Temp
// gives C:\Temp\$XYZ7.tmp, and the next call uses 8.
std::string CPrintApp::NextTemporaryName(const std::string& folder)
{
    return folder + "\\$XYZ" + std::to_string(m_temporaryCounter++) + ".tmp";
}

void CPrintApp::SetEventNotifier(const std::vector<AcceptanceThresholds>& thresholds)
{
    if (thresholds.empty())
        return;
    std::lock_guard lock(m_settingsLock);
    // The list grows but never shrinks here: two entries given over three stored replace the first
    // two and leave the third. Growing first is required, as std::copy writes into existing
    // elements.
    if (m_thresholds.size() < thresholds.size())
        m_thresholds.resize(thresholds.size());
    std::copy(thresholds.begin(), thresholds.end(), m_thresholds.begin());
}

AcceptanceThresholds CPrintApp::Thresholds(std::size_t i) const
{
    std::lock_guard lock(m_settingsLock);
    return i < m_thresholds.size() ? m_thresholds[i] : AcceptanceThresholds();
}

void CPrintApp::SetDetectionThreshold(float threshold)
{
    std::lock_guard lock(m_settingsLock);
    m_detectionThreshold = threshold;
}

#if QVTP_BUILD == 14
void CPrintApp::SetMultLangObject(CMultLang* texts)
{
    std::lock_guard lock(m_settingsLock);
    m_multLang = texts;
}

CMultLang* CPrintApp::MultLangObject() const
{
    std::lock_guard lock(m_settingsLock);
    return m_multLang;
}

void CPrintApp::SetPrintFontName(std::string face)
{
    std::lock_guard lock(m_settingsLock);
    m_fontFace = std::move(face);
}

std::string CPrintApp::PrintFontName() const
{
    std::lock_guard lock(m_settingsLock);
    return m_fontFace;
}
#endif

void CPrintApp::SetComposerFactory(ComposerFactory factory)
{
    std::lock_guard lock(m_settingsLock);
    m_composerFactory = std::move(factory);
}

void CPrintApp::SetOutputFile(std::string path)
{
    std::lock_guard lock(m_settingsLock);
    m_outputFile = std::move(path);
}

void CPrintApp::JoinPrintThreads()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_threadsLock);
        // Swapped out so that the joins run without m_threadsLock. AddJob waits for that lock
        // while holding the queue lock, which an ending thread needs, so joining under it could
        // deadlock. For the same reason callers must not hold the queue lock.
        threads.swap(m_threads);
    }
    for (auto& thread : threads) {
        if (thread.joinable())
            thread.join();
    }
}

std::size_t CPrintApp::QueuedJobs() const
{
    CSingleLock lock(&m_queueLock, TRUE);
    return m_queue ? m_queue->size() : 0;
}

int CPrintApp::TracesPerSheet() const
{
    std::lock_guard lock(m_settingsLock);
    return m_options ? m_options->Duve().m_nTracesPerSheet : 4;
}

std::string CPrintApp::SettingsFolder() const
{
    std::lock_guard lock(m_settingsLock);
    return m_settingsFolder;
}

// Copies of the jobs still waiting; the one being printed is no longer in the queue.
std::vector<PrintJob> CPrintApp::QueuedJobList() const
{
    CSingleLock lock(&m_queueLock, TRUE);
    std::vector<PrintJob> jobs;
    if (m_queue) {
        for (const auto& queued : *m_queue)
            jobs.push_back(queued.m_job);
    }
    return jobs;
}

void CPrintApp::PrintThread()
{
    for (;;) {
        std::optional<PrintJob> job;
        RegistryRecord record;
        {
            CSingleLock lock(&m_queueLock, TRUE);
            if (!m_queue || m_queue->empty()) {
                m_printThreadRunning = false;
                // The host hears StateQueueFinished in place of a StateReady message, hence the
                // silent state change. Doing all this under the queue lock keeps AddJob and
                // StopPrint from seeing it half done.
                PostMessageW(m_host.load(), StateQueueFinished, 0, 0);
                SetState(StateReady, false);
                return;
            }
            // The job is moved out and the lock dropped before printing, so jobs can be added or
            // the queue stopped during a long RunJob.
            job = std::move(m_queue->front().m_job);
            record = std::move(m_queue->front().m_record);
            m_queue->pop_front();
        }
        int group = 0;
        const std::string& named = job->m_fileA.empty() ? job->m_fileB : job->m_fileA;
        file_GetGroupTypeOrigin(named.c_str(), &group, nullptr, nullptr);
        // For this group the page style comes from the options, read afresh for each job, and the
        // job's own style is passed along as a separate argument. Other groups print in the job's
        // own style.
        if (group == dockeeper::GroupDuve) {
            PrintTarget target;
            {
                std::lock_guard lock(m_settingsLock);
                const int mode = m_options ? m_options->Duve().m_nPrintMode : 0;
                // Modes other than compressed and light count as normal, and light also falls back
                // to normal when only the DUVE report is wanted.
                target.m_pageStyle = mode == PageStyleCompressed || mode == PageStyleLight ? mode : PageStyleNormal;
                if (target.m_pageStyle == PageStyleLight && m_duveReportOnly)
                    target.m_pageStyle = PageStyleNormal;
            }
            RunJob(*job, target.m_pageStyle, job->m_pageStyle, record);
        } else {
            RunJob(*job, job->m_pageStyle, 1, record);
        }
    }
}

} // namespace qvtp
