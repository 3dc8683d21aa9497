/*
 * Drives the print application as a host program would and checks what it posts and prints. A test
 * registers a host window, queues jobs with AddJob, waits in JoinPrintThreads for the print
 * threads to end, and then reads the posted states from its own message queue and the documents
 * from a recording printer. Where a test must act in the middle of a job, a gate holds the print
 * thread at a known point. The light-style tests add a scratch settings folder with a state file
 * and a loader that knows the batch's traces.
 */
#include "DuveFixture.h"

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/CSheetPress.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CFile.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/RecordingPrinter.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/TestFiles.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtp {
namespace {

// The fixture's printer options name the same printer as a narrow string; the two must agree for a
// job to reach the recorder.
constexpr char16_t kRecorder[] = u"Job Recorder";

// A composer that holds its first section until the test lets it go, so that a test can act
// while a job prints.
struct Gate {
    // Guards both flags, which the print thread and the test thread set and read.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;

    // Called on the print thread: reports its arrival, then blocks until Open. The gate stays open
    // once opened, so later calls return at once, and an Open that comes before the wait is not
    // lost because the flag is tested rather than the notification.
    void Pass()
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open; });
    }
    // Called on the test thread. On return the print thread has reached Pass and stays there until
    // Open, so the job is certainly in progress.
    void WaitEntered()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_entered; });
    }
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
};

// Holds a reference to the gate, so the gate must outlive every print thread that may run this
// composer.
class GatedComposer : public CBasePrint {
public:
    GatedComposer(CPrint* engine, Gate& gate) : CBasePrint(engine), m_gate(gate) { }
    void PrintJobInfo() override
    {
        // The measuring pass goes through unhindered, so the job is held in its real pass, after
        // the counting states have been posted.
        if (!m_engine->IsMeasureOnly())
            m_gate.Pass();
    }

private:
    Gate& m_gate;
};

LRESULT hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The print application of a test, registered with a host window whose posted states the test
// reads, printing the fixture to a recording printer.
class PrintJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiThread::ensureApplication();
        // Makes a document available without reading a trace file from disk; it has to be in place
        // before a job is queued.
        testing::InstallFixtureLoader();
        PageFormat format;
        format.m_dpi = 100;
        m_printer = std::make_shared<RecordingPrinter>(kRecorder, format);
        PrintSpooler::instance().install(m_printer);
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = hostProcedure;
        windowClass.lpszClassName = u"PrintHost";
        RegisterClassW(&windowClass);
        // A message-only window: it is never shown and serves just as the address the states are
        // posted to. It belongs to the test's thread, so the posts collect in that thread's queue
        // until States reads them.
        m_host = CreateWindowExW(0, u"PrintHost", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        m_options.Duve().m_strPrinterName = "Job Recorder";
        m_app = std::make_unique<CPrintApp>();
    }
    void TearDown() override
    {
        // The application is destroyed first, while the window it posts to and the printer it
        // prints on still exist.
        m_app.reset();
        DestroyWindow(m_host);
        PrintSpooler::instance().uninstall(kRecorder);
    }

    // Takes the states posted since the last call, in order; the message number itself is the
    // state. Since reading removes them, tests call it once after Register to discard the
    // StateReady posted there.
    std::vector<int> States()
    {
        std::vector<int> states;
        MSG message {};
        // All of the thread's messages, not the window's: a window filter takes the window
        // table's lock under the queue's, the reverse of DestroyWindow's order.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Messages for other windows are removed from the queue as well, but not reported.
            if (message.hwnd == m_host)
                states.push_back(int(message.message));
        }
        return states;
    }

    void Register() { ASSERT_EQ(m_app->RegisterHost(m_host, "/tmp", &m_options, "PRNOTDR.CFG"), 1); }

    // Queues a job with an empty registry record. With startNow 0 it just waits in the queue; with
    // 1 a print thread is started for what is waiting.
    bool Queue(const char* file, int startNow)
    {
        return m_app->AddJob(PrintJob { 0, file, "", "", "", "", "", 0 }, RegistryRecord {}, startNow);
    }

    std::shared_ptr<RecordingPrinter> m_printer;
    HWND m_host = nullptr;
    CPrintData m_options;
    std::unique_ptr<CPrintApp> m_app;
};

// Covers both ends of the registered period: a job is refused before RegisterHost and again after
// UnregisterHost, when the state is back to not registered.
TEST_F(PrintJobs, AJobQueuedBeforeRegistrationOrAfterUnregistrationIsRefused)
{
    EXPECT_FALSE(Queue("fixture.trc", 1));
    Register();
    ASSERT_EQ(m_app->UnregisterHost(), 1);
    EXPECT_FALSE(Queue("fixture.trc", 1));
    EXPECT_EQ(m_app->GetPrintState(), StateNotRegistered);
}

TEST_F(PrintJobs, ASecondRegistrationIsRefusedAndChangesNothing)
{
    Register();
    States();
    CPrintData other;
    other.Duve().m_strPrinterName = "Elsewhere";
    // The second call differs in folder, printer and configuration name, so if any part of it were
    // taken over, the job below would not reach the recorder under the first registration's
    // options.
    EXPECT_EQ(m_app->RegisterHost(m_host, "/other", &other, "X.CFG"), 0);
    EXPECT_TRUE(States().empty()) << "nothing is posted";
    ASSERT_TRUE(Queue("fixture.trc", 1));
    m_app->JoinPrintThreads();
    EXPECT_EQ(m_printer->documents().size(), 1u) << "the first registration's printer still prints";
}

TEST_F(PrintJobs, TwoJobsPostTheirStatesInTurnAndTheQueueEnds)
{
    Register();
    EXPECT_EQ(States(), (std::vector<int> { StateReady }));
    // The first job is only queued; the second one starts the printing. One run then serves both
    // in the order queued, which is why StateQueueFinished is expected once, after the second
    // StateReady.
    ASSERT_TRUE(Queue("fixture.trc", 0));
    ASSERT_TRUE(Queue("fixture.trc", 1));
    m_app->JoinPrintThreads();
    // The states of a single job: it is announced, measured, then printed, and the application is
    // ready again.
    const std::vector<int> one { StatePrinting, StateCounting, StateCounted, StatePrinting, StatePrinted, StateReady };
    std::vector<int> expected = one;
    expected.insert(expected.end(), one.begin(), one.end());
    expected.push_back(StateQueueFinished);
    EXPECT_EQ(States(), expected);
    EXPECT_EQ(m_app->GetPrintState(), StateReady);
    const auto documents = m_printer->documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].m_name, u"fixture.trc");
    EXPECT_GE(documents[0].m_pages.size(), 1u);
}

TEST_F(PrintJobs, TwoCopiesPrintTwoDocuments)
{
    m_options.SetNbOfCopies(InstrumentDuve, 2);
    Register();
    States();
    ASSERT_TRUE(Queue("fixture.trc", 1));
    m_app->JoinPrintThreads();
    // The pages are counted once for both copies; only the pair StatePrinting, StatePrinted is
    // repeated, and StateReady follows the last copy.
    EXPECT_EQ(States(), (std::vector<int> { StatePrinting, StateCounting, StateCounted, StatePrinting, StatePrinted,
                            StatePrinting, StatePrinted, StateReady, StateQueueFinished }));
    EXPECT_EQ(m_printer->documents().size(), 2u);
}

TEST_F(PrintJobs, AFileThatCannotBeLoadedEndsTheJobWithAFileError)
{
    Register();
    States();
    ASSERT_TRUE(Queue("missing.trc", 1));
    m_app->JoinPrintThreads();
    // The load fails before any counting, so neither StateCounting nor a document appears. The
    // queue still comes to its regular end, leaving the application ready.
    EXPECT_EQ(States(), (std::vector<int> { StatePrinting, StateFileError, StateMainFileError, StateReady,
                            StateQueueFinished }));
    EXPECT_TRUE(m_printer->documents().empty());
}

TEST_F(PrintJobs, AnEmptyContentListPrintsNothing)
{
    // With no content item left, the measuring pass and the real pass each report nothing to
    // print, and the job reports it once more as its own result.
    m_options.FlushList(InstrumentDuve);
    Register();
    States();
    ASSERT_TRUE(Queue("fixture.trc", 1));
    m_app->JoinPrintThreads();
    EXPECT_EQ(States(), (std::vector<int> { StatePrinting, StateCounting, StateNothingToPrint, StatePrinting,
                            StateNothingToPrint, StateNothingToPrint, StateReady, StateQueueFinished }));
    EXPECT_TRUE(m_printer->documents().empty());
}

// The queue lock is not held while a job prints: the host queues and stops without waiting for
// the job, and after the stop the remaining copies begin no document.
TEST_F(PrintJobs, AStopWhileAJobPrintsDropsTheQueueAndTheRemainingCopies)
{
    Gate gate;
    m_options.SetNbOfCopies(InstrumentDuve, 3);
    m_app->SetComposerFactory([&gate](CPrint* engine, const CPrintApp&, int) { return std::make_unique<GatedComposer>(engine, gate); });
    Register();
    States();
    ASSERT_TRUE(Queue("fixture.trc", 1));
    // Waiting here makes the counts below exact: the first job has already left the queue, so the
    // two added next are the only ones in it.
    gate.WaitEntered();
    ASSERT_TRUE(Queue("fixture.trc", 0));
    ASSERT_TRUE(Queue("fixture.trc", 0));
    EXPECT_EQ(m_app->QueuedJobs(), 2u);
    // The composer is still held at the gate, which opens only two lines further down. A StopPrint
    // that waited for the running job would never return.
    EXPECT_EQ(m_app->StopPrint(), 1);
    EXPECT_EQ(m_app->QueuedJobs(), 0u);
    gate.Open();
    // The gate lives on this test's stack and the composer refers to it, so the print thread must
    // have ended before the test returns.
    m_app->JoinPrintThreads();
    // Three copies were asked for, yet StatePrinting is not posted again after StateStopped: the
    // other two copies are never begun.
    EXPECT_EQ(States(), (std::vector<int> { StatePrinting, StateCounting, StateCounted, StatePrinting, StateStopped,
                            StateStopped, StateReady, StateQueueFinished }));
    EXPECT_TRUE(m_printer->documents().empty()) << "the pass under way is aborted";
    EXPECT_EQ(m_app->StopPrint(), 0) << "nothing left to stop";
}

// Compares the whole drawn text, both quotes included, so a title with anything added before or
// after it does not count.
bool headed(const RecordedPage& page, const std::string& title)
{
    return std::any_of(page.m_calls.begin(), page.m_calls.end(),
        [&](const std::string& call) { return call.find("\"" + title + "\"") != std::string::npos; });
}

// The original appended the second acquisition's wavelength to the title once more for every
// acquisition after the first.
TEST_F(PrintJobs, EachAcquisitionsPagesCarryItsOwnWavelengthOnly)
{
    m_options.SetAddWaveLengthToTitle(InstrumentDuve, 1);
    Register();
    ASSERT_TRUE(m_app->AddJob(PrintJob { 1, "two-wavelengths.trc", "", "", "", "", "", 0 }, RegistryRecord {}, 1));
    m_app->JoinPrintThreads();
    const auto documents = m_printer->documents();
    ASSERT_EQ(documents.size(), 1u);
    const auto& pages = documents[0].m_pages;
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(headed(pages.front(), "DUVE Report 1310 nm"));
    EXPECT_TRUE(headed(pages.back(), "DUVE Report 1550 nm"));
    // The first and last page have been checked for their own titles; this looks at every page for
    // a wavelength added twice.
    for (const auto& page : pages)
        EXPECT_FALSE(headed(page, "DUVE Report 1550 nm 1550 nm"));
}

// Under the title the header names the product's version: the one the file was saved with and its
// release letter, or the installed product's version where the host's registry path names one.
TEST_F(PrintJobs, TheHeaderCarriesTheProductsVersion)
{
    const std::string key = "SOFTWARE\\Rera\\Tests\\VersionLine";
    // The first job has an empty record and shows the version stored in the file, "DUVE 1.02 A".
    // The second names this key and shows its value, "DUVE 7.10 C".
    registry::writeString(HKEY_LOCAL_MACHINE, key, "Version", "DUVE 7.10 C");
    Register();
    // One job after the other: each starts its own print thread with its own record.
    ASSERT_TRUE(m_app->AddJob(PrintJob { 0, "fixture.trc", "", "", "", "", "", 0 }, RegistryRecord {}, 1));
    m_app->JoinPrintThreads();
    ASSERT_TRUE(m_app->AddJob(PrintJob { 0, "fixture.trc", "", "", "", "", "", 0 }, RegistryRecord { 0, "", key }, 1));
    m_app->JoinPrintThreads();
    const auto documents = m_printer->documents();
    ASSERT_EQ(documents.size(), 2u);
    for (const char* version : { "DUVE 1.02 A", "DUVE 7.10 C" }) {
        // Exactly one document per version: a record carried over from one job to the other would
        // give two of one and none of the other.
        EXPECT_EQ(std::count_if(documents.begin(), documents.end(),
                      [&](const auto& document) { return headed(document.m_pages.front(), version); }),
            1)
            << version;
    }
}

// A job queued while another prints is printed by that job's thread, under its own record.
TEST_F(PrintJobs, AJobQueuedWhileAnotherPrintsKeepsItsOwnRecord)
{
    const std::string key = "SOFTWARE\\Rera\\Tests\\QueuedRecord";
    registry::writeString(HKEY_LOCAL_MACHINE, key, "Version", "DUVE 7.20 B");
    Gate gate;
    // Here the gate stands in the factory, before the composer is built. The first job is held
    // there until the second, with its different record, is in the queue. The second job's own
    // call passes straight through, as the gate is open by then.
    m_app->SetComposerFactory([&gate](CPrint* engine, const CPrintApp& app, int) -> std::unique_ptr<CBasePrint> {
        gate.Pass();
        return std::make_unique<CSheetPress>(engine, app.UnitForPrinting());
    });
    Register();
    ASSERT_TRUE(m_app->AddJob(PrintJob { 0, "fixture.trc", "", "", "", "", "", 0 }, RegistryRecord {}, 1));
    gate.WaitEntered();
    // A start is asked for although a job is printing already. The job must neither be lost nor
    // change the record of the one under way.
    ASSERT_TRUE(m_app->AddJob(PrintJob { 0, "fixture.trc", "", "", "", "", "", 0 }, RegistryRecord { 0, "", key }, 1));
    gate.Open();
    m_app->JoinPrintThreads();
    const auto documents = m_printer->documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_TRUE(headed(documents[0].m_pages.front(), "DUVE 1.02 A"));
    EXPECT_TRUE(headed(documents[1].m_pages.front(), "DUVE 7.20 B"));
}

// Hosts queuing from several threads while jobs print and threads end: every job prints once,
// under its own record, and the queue ends empty with the state ready.
TEST_F(PrintJobs, JobsQueuedConcurrentlyAllPrintUnderTheirOwnRecords)
{
    // Three hosts with three jobs each give nine documents, three for each host's version: "DUVE
    // 8.00 C", "DUVE 8.01 C" and "DUVE 8.02 C".
    constexpr int kHosts = 3;
    constexpr int kJobsEach = 3;
    std::vector<std::string> keys;
    for (int host = 0; host < kHosts; ++host) {
        keys.push_back("SOFTWARE\\Rera\\Tests\\Host" + std::to_string(host));
        registry::writeString(HKEY_LOCAL_MACHINE, keys.back(), "Version", "DUVE 8.0" + std::to_string(host) + " C");
    }
    Register();
    std::vector<std::thread> hosts;
    for (int host = 0; host < kHosts; ++host) {
        // The host number is captured by value because the loop changes it while the thread runs.
        // The keys can be shared by reference: they are complete before the first thread starts
        // and outlive the joins.
        hosts.emplace_back([&, host] {
            for (int job = 0; job < kJobsEach; ++job)
                EXPECT_TRUE(m_app->AddJob(PrintJob { 0, "fixture.trc", "", "", "", "", "", 0 },
                    RegistryRecord { 0, "", keys[std::size_t(host)] }, 1));
        });
    }
    // The hosts are joined before the print threads; otherwise a host could still queue a job
    // after JoinPrintThreads had returned.
    for (auto& host : hosts)
        host.join();
    m_app->JoinPrintThreads();
    EXPECT_EQ(m_app->QueuedJobs(), 0u) << "no job left waiting for a thread";
    EXPECT_EQ(m_app->GetPrintState(), StateReady);
    const auto documents = m_printer->documents();
    ASSERT_EQ(documents.size(), std::size_t(kHosts * kJobsEach));
    for (int host = 0; host < kHosts; ++host) {
        const std::string version = "DUVE 8.0" + std::to_string(host) + " C";
        // The order of the documents depends on how the threads interleave, so they are counted by
        // version instead of being compared by position.
        EXPECT_EQ(std::count_if(documents.begin(), documents.end(),
                      [&](const auto& document) { return headed(document.m_pages.front(), version); }),
            kJobsEach)
            << version;
    }
}

// A light job: the traces of the file the batch tool left in the settings folder, each under its
// title from the state file beside it.
class LightJobs : public PrintJobs {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it installs the fixture's document loader, which is
        // replaced below.
        PrintJobs::SetUp();
        m_folder = duve::testing::makeScratchFolder("light-settings");
        // The traces and the state file are looked for under two spellings of the folder name.
        // Where case matters these are two folders; where it does not, the second call finds the
        // first folder and changes nothing.
        std::filesystem::create_directories(m_folder / "davaride");
        std::filesystem::create_directories(m_folder / "Davaride");
        const auto traces = (m_folder / "davaride" / "LightPrint2.tmp").string();
        // The loader is called after SetUp has returned, so it keeps its own copy of the path. It
        // knows two documents, the queued one and the batch's traces, and answers any other path
        // with nothing.
        dockeeper::SetDocumentLoader([traces](const std::string& path) -> std::optional<dockeeper::Document> {
            if (path == "fixture.trc")
                return testing::DuveFixture();
            if (path != traces)
                return std::nullopt;
            auto document = testing::DuveFixture();
            document.m_type = dockeeper::TypeMultiAcquisition;
            // The first acquisition is appended again, so the batch has two traces with equal
            // contents that differ on paper only by their titles.
            document.m_acquisitions.push_back(document.m_acquisitions.front());
            return document;
        });
        m_options.Duve().m_nPrintMode = PageStyleLight;
        m_options.Duve().m_bCoverPage = 1;
        // Both traces fit on one sheet of four, so a light report comes to two sheets: the title
        // page and the traces.
        m_options.Duve().m_nTracesPerSheet = 4;
    }
    void TearDown() override
    {
        // The application is gone before its settings folder is deleted.
        PrintJobs::TearDown();
        std::filesystem::remove_all(m_folder);
    }

    // The state file with these titles, the cover page asked for.
    void WriteState(const std::vector<std::string>& titles)
    {
        CFile file((m_folder / "Davaride" / "MegaFileState2.tmp").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        // The archive stores bare values without names, so their order and types are the format
        // and must match what the reader extracts. The number of titles is cast to int to fix its
        // stored width, and it precedes the titles themselves.
        archive << 1.0f << 1 << 0 << 0 << 0 << int(titles.size()) << 1 << CString();
        for (const auto& title : titles)
            archive << CString(title.c_str());
        archive << 1;
        // The archive buffers its output, so it is closed before the file it writes to.
        archive.Close();
        file.Close();
    }

    // Registers with the scratch folder as the settings folder, prints one job and returns the
    // pages of the latest document. A second registration is refused, so a test that calls this
    // again must unregister in between.
    std::vector<RecordedPage> PrintLight()
    {
        EXPECT_EQ(m_app->RegisterHost(m_host, m_folder.c_str(), &m_options, "PRNOTDR.CFG"), 1);
        EXPECT_TRUE(Queue("fixture.trc", 1));
        m_app->JoinPrintThreads();
        const auto documents = m_printer->documents();
        return documents.empty() ? std::vector<RecordedPage>() : documents.back().m_pages;
    }

    std::filesystem::path m_folder;
};

// A text drawn starting with these words.
bool showsText(const RecordedPage& page, const std::string& text)
{
    return std::any_of(page.m_calls.begin(), page.m_calls.end(),
        [&](const std::string& call) { return call.find("\"" + text) != std::string::npos; });
}

TEST_F(LightJobs, ATitlePageThenEachTraceUnderItsTitleAndAnEmptyTitleWhereTheStateHasNone)
{
    // One title for two traces: the second trace is still printed, under an empty title. The two
    // "Link Loss" labels counted below show that both blocks are there.
    WriteState({ "first trace" });
    const auto pages = PrintLight();
    ASSERT_EQ(pages.size(), 2u) << "the title page alone, both traces on the next sheet";
    EXPECT_TRUE(showsText(pages[0], "Cable ID"));
    EXPECT_FALSE(showsText(pages[0], "Link Loss"));
    EXPECT_TRUE(showsText(pages[1], "first"));
    EXPECT_EQ(std::count_if(pages[1].m_calls.begin(), pages[1].m_calls.end(),
                  [](const std::string& call) { return call.find("\"Link Loss\"") != std::string::npos; }),
        2);
}

// Asked to carry the document's name, a light report's title carries its batch's first title up to
// its first bracket instead; a first title without one adds nothing.
TEST_F(LightJobs, TheTitleTakesTheBatchsFirstTitleUpToItsBracket)
{
    m_options.SetAddToTitle(InstrumentDuve, 2);
    struct Case {
        const char* m_first;
        const char* m_title;
    };
    // "Route 7 (1550 nm)" is cut at its bracket to "Route 7 ", keeping the blank before it; the
    // separator " - " adds another, hence the two blanks in the expected title. "Route 7" has no
    // bracket, so the title stays "DUVE Report".
    const Case cases[] = { { "Route 7 (1550 nm)", "Route 7  - DUVE Report" }, { "Route 7", "DUVE Report" } };
    for (const auto& c : cases) {
        WriteState({ c.m_first, "second" });
        const auto pages = PrintLight();
        ASSERT_FALSE(pages.empty());
        // showsText matches a beginning; the quote added here makes it the whole title, so "DUVE
        // Report" cannot be satisfied by a longer text.
        EXPECT_TRUE(showsText(pages[0], std::string(c.m_title) + "\"")) << c.m_first;
        EXPECT_FALSE(showsText(pages[0], "fixture.trc - ")) << "not the document's name";
        // Frees the application for the next case's registration, which would otherwise be
        // refused.
        ASSERT_EQ(m_app->UnregisterHost(), 1);
    }
}

// Image calls are recorded with their own leading word, so a text that happens to contain "image"
// is not taken for a picture.
bool drawsImage(const RecordedPage& page)
{
    return std::any_of(page.m_calls.begin(), page.m_calls.end(),
        [](const std::string& call) { return call.rfind("image ", 0) == 0; });
}

// The signature picture on the title page only; a picture that does not load is left out.
TEST_F(LightJobs, TheTitlePageCarriesTheSignaturePicture)
{
    WriteState({ "first trace" });
    const auto picture = m_folder / "signature.bmp";
    QImage image(250, 30, QImage::Format_Mono);
    image.fill(1);
    // The picture has to exist as a real file, since the options carry only its path.
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "BMP"));
    m_options.SetSignatureFile(InstrumentDuve, 1, CString(picture.c_str()));
    const auto pages = PrintLight();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(drawsImage(pages[0]));
    EXPECT_FALSE(drawsImage(pages[1]));
}

TEST_F(LightJobs, AMissingSignaturePictureIsLeftOut)
{
    WriteState({ "first trace" });
    // The path lies in the scratch folder, where no such file is created. The picture is dropped,
    // but the rest of the title page must still print.
    m_options.SetSignatureFile(InstrumentDuve, 1, CString((m_folder / "none.bmp").c_str()));
    const auto pages = PrintLight();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(drawsImage(pages[0]));
    EXPECT_TRUE(showsText(pages[0], "Cable ID"));
}

TEST_F(LightJobs, TheDuveOnlyFlagPrintsALightStyleInTheNormalOne)
{
    WriteState({ "first trace", "second trace" });
    // The options still ask for the light style and the state file is present, so only this flag
    // can account for the normal report. The batch's title "first" must therefore be absent.
    m_app->SetDuveReportOnly(1);
    const auto pages = PrintLight();
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(showsText(pages[0], "first"));
    EXPECT_TRUE(showsText(pages[0], "DUVE ") && showsText(pages[0], "Trace ")) << "the normal report's trace block, titled word by word";
}

TEST_F(PrintJobs, TheOptionWordChangesOnlyWhileReady)
{
    // Before registration the application is not in the ready state, so the change is refused with
    // 0.
    EXPECT_EQ(m_app->SetPrintOption(0x4, 1), 0);
    Register();
    EXPECT_EQ(m_app->SetPrintOption(0x5, 1), 1);
    // The argument is a mask: from the stored 0x5, asking for 0x4 gives 0x4, and asking for 0
    // gives 0.
    EXPECT_EQ(m_app->GetPrintOption(0x4), 0x4u);
    EXPECT_EQ(m_app->GetPrintOption(0), 0u);
}

TEST_F(PrintJobs, ThresholdsTheHostNeverGaveAreTheDefaults)
{
    // Only the first array of thresholds is given. Index 1 therefore reads as the default, 0.0,
    // and the later call with no arrays leaves index 0 as it was.
    m_app->SetEventNotifier({ { 1.0, 2.0, 3.0, 4.0 } });
    EXPECT_EQ(m_app->Thresholds(0).m_t4, 4.0);
    EXPECT_EQ(m_app->Thresholds(1).m_t1, 0.0);
    m_app->SetEventNotifier({});
    EXPECT_EQ(m_app->Thresholds(0).m_t1, 1.0) << "an empty first array changes nothing";
}

} // namespace
} // namespace qvtp

namespace qvtp {
namespace {

// The original slept 2 s between asks for as long as the thermal printer said busy.
TEST(ThermalWait, EndsAfterItsTriesOrAtAStop)
{
    int asks = 0;
    // The result is the number of tries spent waiting: a printer that stays busy uses up all
    // three, with one ask for each.
    EXPECT_EQ(WaitWhileBusy([&] { ++asks; return true; }, [] { return false; }, 3, std::chrono::milliseconds(1)), 3);
    EXPECT_EQ(asks, 3);
    std::atomic<bool> stop { false };
    std::thread stopper([&] { stop = true; });
    // The thread is joined before the wait begins, so the stop is already set and the result is 0
    // although the printer says busy and 1000 tries are allowed.
    stopper.join();
    EXPECT_EQ(WaitWhileBusy([] { return true; }, [&] { return stop.load(); }, 1000, std::chrono::milliseconds(1)), 0);
    // A printer that is not busy at the first ask costs no try.
    EXPECT_EQ(WaitWhileBusy([] { return false; }, [] { return false; }, 5, std::chrono::milliseconds(1)), 0);
}

} // namespace
} // namespace qvtp
