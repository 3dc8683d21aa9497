/*
 * Runs queued print jobs on one worker thread, which copies the settings when it starts and takes
 * jobs until the queue is empty or a stop or failure ends the loop. Registration has to come
 * first, since a job without a queue is refused. Each job goes through a measuring pass, which
 * yields the page totals, and then one real pass per copy, with a fresh engine and composer.
 * Caller and thread share the print state: the caller sets a stop in it, the thread checks it
 * between steps and reports progress through it to the registered window.
 */
#include "app/SheetPress/CPrintApp.h"

#include "app/SheetPress/CPrintComp.h"
#include "app/SheetPress/CSheetPress.h"
#include "app/SheetPress/PrintRun.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "platform/registry/OemId.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace shp {

using namespace qvtp;

CPrintApp& CPrintApp::Instance()
{
    static CPrintApp app;
    return app;
}

CPrintApp::CPrintApp() = default;

// The queue lock is released before the join, because the print thread takes it for each job and
// would otherwise never finish. Emptying the queue and setting the stopped state let that thread
// end early, and the join has to happen because destroying a joinable std::thread terminates the
// process.
CPrintApp::~CPrintApp()
{
    {
        CSingleLock lock(&m_queueMutex, TRUE);
        m_queue.clear();
    }
    m_state = PS_STOPPED;
    JoinPrintThread();
    FreeReportLanguage();
}

// The state value itself is the message number, with both parameters zero. Without a window
// nothing is posted.
void CPrintApp::PostState(int state) const
{
    if (HWND window = m_window.load())
        PostMessageW(window, UINT(state), 0, 0);
}

void CPrintApp::SetState(int state, bool post)
{
    // EndReport holds this lock while it closes a document, so a stop set here waits until that is
    // done. Registration takes it while holding the queue lock, so code that holds the state lock
    // must not ask for the queue lock.
    CSingleLock lock(&m_stateMutex, TRUE);
    m_state = state;
    if (post)
        PostState(state);
}

bool CPrintApp::StateIs(std::initializer_list<int> states) const
{
    // One load serves all comparisons, so a state changing meanwhile cannot slip between two of
    // them.
    const int state = m_state.load();
    for (int s : states)
        if (s == state)
            return true;
    return false;
}

// Options and window are stored before the state is tested, so a repeated call returns 0 yet
// replaces both. A print thread already running keeps the options it copied.
int CPrintApp::RegisterPrint(HWND window, const CPrintData* options)
{
    if (!options)
        return 0;
    {
        std::lock_guard lock(m_settingsMutex);
        m_options = *options;
    }
    m_window = window;
    CSingleLock lock(&m_queueMutex, TRUE);
    if (m_state.load() != PS_UNREGISTERED || m_queueExists)
        return 0;
    m_queueExists = true;
    SetState(PS_READY, true);
    return 1;
}

int CPrintApp::UnregisterPrint()
{
    // Both tests are needed: the state returns to ready between jobs while the thread is still
    // alive. The join then only collects a thread that has finished its work.
    if (m_state.load() != PS_READY || m_threadRunning.load())
        return 0;
    JoinPrintThread();
    CSingleLock lock(&m_queueMutex, TRUE);
    m_queue.clear();
    m_queueExists = false;
    SetState(PS_UNREGISTERED, true);
    return 1;
}

int CPrintApp::SetPrintOption(int bits, int set)
{
    if (m_state.load() != PS_READY)
        return 0;
    // Only the given bits change: with options 5, clearing bit 1 leaves 4, and setting bit 2 gives
    // 7.
    if (set)
        m_optionBits |= bits;
    else
        m_optionBits &= ~bits;
    return 1;
}

// Returns 0 when there is nothing to stop, so jobs queued without a start stay queued in the ready
// state. Otherwise the state is set first, for the running job to see at its next check, and the
// waiting jobs are dropped after it.
int CPrintApp::StopPrint()
{
    if (StateIs({ PS_UNREGISTERED, PS_READY, PS_STOPPED, PS_PRINTER_FAILED }))
        return 0;
    SetState(PS_STOPPED, true);
    CSingleLock lock(&m_queueMutex, TRUE);
    m_queue.clear();
    return 1;
}

int CPrintApp::SetDuveGateway(const CDuveGateway& gateway)
{
    if (m_state.load() == PS_UNREGISTERED || m_threadRunning.load())
        return 0;
    std::lock_guard lock(m_settingsMutex);
    m_gateway = gateway;
    return 1;
}

void CPrintApp::SetUnitForPrinting(const std::string& unit)
{
    std::lock_guard lock(m_settingsMutex);
    m_unitSystem = unit;
}

void CPrintApp::SetGraphMinMaxX(double minimum, double maximum)
{
    std::lock_guard lock(m_settingsMutex);
    m_graphMin = minimum;
    m_graphMax = maximum;
}

void CPrintApp::SetFlag(int which, int value)
{
    // 0 selects the online flag, 1 the difference flag, and any other number the span fiber flag.
    std::lock_guard lock(m_settingsMutex);
    (which == 0 ? m_online : which == 1 ? m_difference : m_spanFiberOnly) = value;
}

void CPrintApp::SetOutputFile(const std::string& path)
{
    std::lock_guard lock(m_settingsMutex);
    m_outputFile = path;
}

void CPrintApp::SetThermalWait(int tries, std::chrono::milliseconds pause)
{
    std::lock_guard lock(m_settingsMutex);
    m_thermalTries = tries;
    m_thermalPause = pause;
}

void CPrintApp::SetLanguage(int language)
{
    LoadReportLanguage(static_cast<LCID>(language));
    char text[16];
    // The text is lower-case hexadecimal without a prefix: language 1033 becomes "409".
    std::snprintf(text, sizeof text, "%x", unsigned(language));
    std::lock_guard lock(m_settingsMutex);
    m_languageText = text;
}

std::string CPrintApp::GetLanguageText() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_languageText;
}

// Does nothing if no thread was started or it was already joined. Must not be called with the
// queue lock held, which the print thread needs to finish, nor from the print thread itself.
void CPrintApp::JoinPrintThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CPrintApp::QueueJob(int start, int fitText, const JobRecord& record)
{
    {
        CSingleLock lock(&m_queueMutex, TRUE);
        // No registered window, no queue: the job is refused.
        if (!m_queueExists)
            return;
        // Only the fit flag is kept per job. The record is used solely when this call starts the
        // thread, and then serves all the jobs that thread takes.
        m_queue.push_back({ fitText });
    }
    if (start != 1 || m_state.load() != PS_READY)
        return;
    // One print thread at a time: a running thread takes this job after its current one.
    bool expected = false;
    // The state can read ready between two documents of a running job, so this flag decides. The
    // atomic exchange lets only one of several simultaneous callers start a thread.
    if (!m_threadRunning.compare_exchange_strong(expected, true))
        return;
    // The previous thread cleared the flag but may not have been joined, and assigning to a
    // joinable std::thread terminates the process.
    JoinPrintThread();
    m_thread = std::thread([this, record] { PrintThread(record); });
}

void CPrintApp::PrintThread(JobRecord record)
{
    CoInitializeEx(nullptr, 2);
    {
        // The inner block destroys the run, with the documents it holds, before COM is closed on
        // this thread.
        Run run;
        run.m_record = record;
        {
            // All settings are copied under one lock, so the run never mixes old and new values.
            // Later changes reach only the next print thread.
            std::lock_guard lock(m_settingsMutex);
            run.m_gateway = m_gateway;
            run.m_options = m_options;
            run.m_batch = std::make_unique<CPrintModeBatch>(m_options.Setup());
            run.m_unitSystem = m_unitSystem;
            run.m_graphMin = m_graphMin;
            run.m_graphMax = m_graphMax;
            run.m_languageText = m_languageText;
            run.m_target.m_outputFile = m_outputFile;
        }
        for (;;) {
            Job job;
            {
                CSingleLock lock(&m_queueMutex, TRUE);
                // The stop test and the removal of the job share one lock, so no caller can empty
                // the queue between the test and front().
                if (m_queue.empty() || StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED }))
                    break;
                job = m_queue.front();
                m_queue.pop_front();
            }
            RunJob(run, job.m_fitText);
        }
        // Needed when a stop ends the loop before another job, since no RunJob then follows to
        // bring the state back to ready.
        SetState(PS_READY, false);
        // The run's documents are released here, by the thread that used them.
    }
    CoUninitialize();
    m_threadRunning = false;
}

namespace {

// The maker the footer names, by the brand the machine is installed under: none for a brand it
// does not know.
const char* CompanyLine(long oemId)
{
    switch (oemId) {
    case 0: return "Rera M. P. Devices Inc.";
    case 1: return "Vitrea";
    case 2: return "Strand Supply Works Inc.";
    default: return "";
    }
}

} // namespace

void CPrintApp::CreatePrinters(Run& run, int fitText)
{
    // The composer goes first because it was built with a raw pointer to the engine.
    run.m_composer.reset();
    run.m_engine.reset();
    const int footer = run.m_options.GetPrintFooter();
    if (run.m_style == 0)
        run.m_engine = std::make_unique<CPrintUser>(footer);
    else if (run.m_style == 1)
        run.m_engine = std::make_unique<CPrintComp>(footer);
    else
        run.m_engine = std::make_unique<CPrintLight>(footer);
    run.m_target.m_printerName = run.m_batch->m_strPrinterName.GetString();
    run.m_target.m_paperSize = run.m_batch->m_nPaperSize;
    run.m_target.m_orientation = run.m_batch->m_nOrientation;
    // The engine is handed the address of the run's target, so the printer name, paper and
    // orientation are filled in before this call.
    run.m_engine->SetJob(&run.m_target);
    run.m_engine->SetHeaderText(kCompanyLine, CompanyLine(registry::oemIdNumber()));
    run.m_engine->SetEllipsis(fitText);
    run.m_engine->SetLanguageText(run.m_languageText);
    run.m_engine->SetTitleWithinFrame(true);
    run.m_engine->SetCellInset(30);
    // The style's own choice holds: the compressed sheets never show a page number.
    const bool pageNumbers = run.m_options.GetPageNumberOnly() || footer;
    run.m_engine->SetPageCountShown(run.m_engine->GetPageCountShown() && pageNumbers ? 1 : 0);
    // The composer matches the engine built above: style 1 is compressed, 2 is light and 0 is
    // normal.
    if (run.m_style == 1)
        run.m_composer = std::make_unique<CSheetPressComp>(run.m_engine.get(), run.m_unitSystem, run.m_batch.get());
    else if (run.m_style == 2)
        run.m_composer = std::make_unique<CSheetPressLight>(run.m_engine.get(), run.m_unitSystem, run.m_batch.get());
    else
        run.m_composer = std::make_unique<CSheetPress>(run.m_engine.get(), run.m_unitSystem, run.m_batch.get());
    run.m_composer->SetGeneralSetup(&run.m_gateway.m_general);
    run.m_composer->SetGraphRange(run.m_graphMin, run.m_graphMax);
    // Each new engine begins by measuring. RunJob switches this off before the first real copy.
    run.m_engine->SetMeasureOnly(1);
}

void SetupReportPage(CPrintUser& engine, const std::string& printer, int footer)
{
    const bool thermal = engine.CheckThermalPrinter(printer.c_str()) != 0;
    const std::string face = ShpString(10052);
    struct Font {
        int m_size;
        int m_weight;
        int m_italic;
        int m_underline;
        int m_thermalSize;
        int m_thermalWeight;
    };
    // Each row gives size, weight, italic and underline, then size and weight for a thermal
    // printer. Slot 2 is 20 points bold on a normal printer but 12 on a thermal one, and slot 7
    // keeps 8 points but goes from weight 400 to 700.
    const Font fonts[] = { { 10, 400, 0, 0, 10, 400 }, { 10, 400, 1, 0, 10, 400 }, { 20, 700, 0, 0, 12, 700 },
        { 20, 700, 1, 0, 12, 700 }, { 12, 700, 0, 0, 10, 700 }, { 10, 400, 0, 1, 10, 400 }, { 10, 400, 0, 0, 10, 400 },
        { 8, 400, 0, 0, 8, 700 } };
    for (int slot = 0; slot < 8; ++slot) {
        const Font& f = fonts[slot];
        engine.CreateReportFont(slot, slot == 6 ? "Symbol" : face.c_str(), 0, thermal ? f.m_thermalSize : f.m_size,
            thermal ? f.m_thermalWeight : f.m_weight, f.m_underline, f.m_italic, 1.0);
    }
    engine.SetPageHeaderFooter(1, footer);
    // The report's pages carry the day they were printed, signed or not.
    engine.SetDatedFooter(1);
    // The thermal printer gets a wider text area, 9800 units between the side margins instead of
    // 9000.
    engine.SetMargin(kMarginLeft, thermal ? 100 : 500);
    engine.SetMargin(kMarginRight, thermal ? 9900 : 9500);
    engine.SetMargin(kMarginTop, 800);
    engine.SetMargin(kMarginBottom, 9100);
}

void CPrintApp::SetupReportPage(Run& run)
{
    shp::SetupReportPage(*run.m_engine, run.m_target.m_printerName, run.m_options.GetPrintFooter());
}

void CPrintApp::WaitForThermalPrinter(Run& run)
{
    int tries = 0;
    std::chrono::milliseconds pause {};
    {
        // The limits are copied so that the settings lock is not held during the sleeps. With the
        // defaults, 150 tries of 200 ms, the sleeps add up to at most about 30 seconds, and zero
        // tries means no wait.
        std::lock_guard lock(m_settingsMutex);
        tries = m_thermalTries;
        pause = m_thermalPause;
    }
    for (int i = 0; i < tries && m_state.load() != PS_STOPPED && run.m_engine->IsThermalPrinterBusy(); ++i)
        std::this_thread::sleep_for(pause);
}

void CPrintApp::EndReport(Run& run)
{
    CPrintUser& engine = *run.m_engine;
    {
        // The lock covers the check and the closing of the document, so a stop cannot arrive
        // halfway through.
        CSingleLock lock(&m_stateMutex, TRUE);
        if (StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED })) {
            // A measuring pass is simply left, while a real document is aborted.
            if (!engine.IsMeasureOnly())
                engine.AbortDocument();
            return;
        }
        engine.EndPage();
        if (engine.IsThermal() && !engine.IsMeasureOnly() && engine.GetPrinterDC()) {
            // Blank paper out of the roll.
            for (int i = 0; i < 2; ++i) {
                engine.GetPrinterDC()->StartPage();
                engine.GetPrinterDC()->EndPage();
            }
        }
        // A document the printer could not write or take fails the job.
        if (!engine.EndDocument()) {
            m_state = PS_PRINTER_FAILED;
            return;
        }
    }
    // Without the state lock: a stop ends the wait, and the caller never waits on it.
    if (engine.IsThermal() && !engine.IsMeasureOnly())
        WaitForThermalPrinter(run);
    // A stop during the wait stays: the rest of the job is dropped.
    CSingleLock lock(&m_stateMutex, TRUE);
    if (m_state.load() != PS_STOPPED)
        m_state = PS_READY;
}

// Style 2 prints all documents as one report named after the first. The other styles print every
// document on its own, and a stop or failure in one ends the job for those after it.
void CPrintApp::RunJob(Run& run, int fitText)
{
    run.m_style = run.m_batch->GetReportStyle();
    const auto& documents = run.m_gateway.m_documents;
    const CDuveGateway::Document* reference = run.m_gateway.m_references.empty() ? nullptr : &run.m_gateway.m_references.front();
    const int copies = run.m_options.GetNbOfCopies();
    if (run.m_style == 2) {
        // An empty document list has nothing to print: the job ends as printed, with no page.
        if (!documents.empty()) {
            SetState(PS_PRINTING, true);
            CreatePrinters(run, fitText);
            const bool started = run.m_engine->BeginDocument(documents.front().fileName) != 0;
            if (!started)
                SetState(PS_PRINTER_FAILED, false);
            if (started) {
                PrintMultiTrace(run, 1);
                if (!StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED })) {
                    int use = 0;
                    CString path;
                    run.m_options.GetSignatureFile(use, path);
                    if (use)
                        run.m_engine->SetSignature(1, path.GetString());
                    for (int copy = 0; copy < copies && !StateIs({ PS_STOPPED, PS_PRINTER_FAILED }); ++copy) {
                        run.m_engine->SetMeasureOnly(0);
                        if (!run.m_engine->BeginDocument(documents.front().fileName)) {
                            SetState(PS_PRINTER_FAILED, false);
                            break;
                        }
                        // Every copy is a document of its own and numbers its pages from 1 again.
                        run.m_engine->SetPageNumber(1);
                        PrintMultiTrace(run, 0);
                    }
                    if (!StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED }))
                        SetState(PS_ALL_DONE, false);
                }
            }
        } else {
            SetState(PS_ALL_DONE, false);
        }
    } else {
        for (const auto& document : documents) {
            if (!StateIs({ PS_READY, PS_ALL_DONE }))
                break;
            SetState(PS_PRINTING, true);
            CreatePrinters(run, fitText);
            if (!run.m_engine->BeginDocument(document.fileName)) {
                SetState(PS_PRINTER_FAILED, false);
                break;
            }
            PrintDocument(run, document, reference, 1);
            if (StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED }))
                break;
            // Takes the larger of the stored total and the last page number reached while
            // measuring: a total of 0 and a last page of 3 give 3. Every copy is then given this
            // total.
            const int total = std::max(run.m_engine->GetPageTotal(), run.m_engine->GetPageNumber());
            for (int copy = 0; copy < copies && !StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED }); ++copy) {
                run.m_engine->SetPageTotal(total);
                run.m_engine->SetMeasureOnly(0);
                if (!run.m_engine->BeginDocument(document.fileName)) {
                    SetState(PS_PRINTER_FAILED, false);
                    break;
                }
                run.m_engine->SetPageNumber(1);
                PrintDocument(run, document, reference, 0);
            }
            // Lets the next document pass the test at the top of the loop. A stop or failure state
            // is left as it is.
            if (m_state.load() == PS_PRINTING)
                m_state = PS_READY;
        }
        // Test and change share the lock, so a stop arriving at this moment is not overwritten by
        // the done state. An empty document list also ends as done.
        CSingleLock lock(&m_stateMutex, TRUE);
        if (m_state.load() == PS_READY)
            m_state = PS_ALL_DONE;
    }
    // The window first receives the outcome of the job, then the ready state once the composer and
    // engine are gone.
    PostState(m_state.load());
    run.m_composer.reset();
    run.m_engine.reset();
    SetState(PS_READY, true);
}

// Rounds up: 9 traces at 4 per sheet give (9 + 3) / 4 = 3 sheets, 4 with a cover. A perSheet of
// zero or less counts as 4, and no traces give no sheets beyond the cover.
int MultiTraceSheets(int traces, int perSheet, bool cover)
{
    const int per = perSheet > 0 ? perSheet : 4;
    return (traces + per - 1) / per + (cover ? 1 : 0);
}

} // namespace shp
