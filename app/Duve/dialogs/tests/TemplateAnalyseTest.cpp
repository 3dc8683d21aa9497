// Template mode's controller: which references it takes and the code of each refusal, the files it
// records while the reference is built and the switch after N of them, the new events it reports.

#include "DialogTestSupport.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CTemplateAnalyse.h"
#include "platform/server/ObjectCalls.h"
#include "platform/com/Bstr.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using namespace dialogs_test;
namespace fs = std::filesystem;

// Tests the template controller on measured documents built in memory, with a scratch folder for
// the reference file. Callbacks stand in for the user interface: they collect messages, match
// notices and new event counts, and supply the comment and the document choice. The fixture's
// manager keeps documents in the order they were added, so in the comparing tests index 0 is the
// reference and index 1 the current document. Those tests call LoadReference before Analyse. The
// traces handed out here are the document's own, so a change made through them is seen by the
// controller.
std::vector<ComPtr<ITrace>> tracesOf(ITraceStore* document, LONG fiberIndex = 0)
{
    ComPtr<IFiberCollection> fibers;
    document->get_Fibers(fibers.put());
    ComPtr<IFiber> fiber;
    fibers->get_Item(fiberIndex, fiber.put());
    ComPtr<ITraceCollection> traces;
    fiber->get_Traces(traces.put());
    LONG count = 0;
    traces->get_Count(&count);
    std::vector<ComPtr<ITrace>> result;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        traces->get_Item(i, trace.put());
        result.push_back(trace);
    }
    return result;
}

class TemplateAnalyse : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, whereas SetUp gives each test a new folder and
    // a new path.
    static void SetUpTestSuite() { registerServers(); }

    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("template-analyse");
        // Only the text is collected; the second argument is dropped. A test that expects silence
        // checks that this list stays empty.
        m_template.SetMessage([this](const CString& text, const CString&) { messages.push_back(text.GetString()); });
        // Only the path is set and no file is created, which lets the tests tell whether the
        // controller wrote one.
        m_template.m_strReferencePath = CString((m_folder / "reference.trc").string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A measured document of our own modules, 10 s acquisitions of 100 ns pulses.
    ComPtr<ITraceStore> reference(std::initializer_list<double> wavelengths = {1310, 1550})
    {
        return opened(wavelengths, "reference.trc");
    }
    ComPtr<ITraceStore> opened(std::initializer_list<double> wavelengths, const char* name)
    {
        auto document = measuredDocument(wavelengths);
        for (const auto& trace : tracesOf(document.get())) {
            ComPtr<IModuleInformation> module;
            trace->get_ModuleInformation(module.put());
            module->put_ModelName(Bstr(u"FTB-7000"));
            // Ten seconds is well over the five second limit tested below, so an unchanged
            // document is not refused for its acquisition time.
            query<IAcquisitionSettings>(trace.get())->put_Duration(10);
        }
        m_data.AddDocument(document.get(), name);
        return document;
    }
    // The reference taken, and a second document measured on the same link to compare with it.
    ComPtr<ITraceStore> currentAgainstReference(std::initializer_list<double> wavelengths = {1310, 1550})
    {
        // An EXPECT is used because the ASSERT macros return without a value and cannot be used in
        // a function that returns one.
        EXPECT_EQ(m_template.LoadReference(reference().get(), TraceStoreFormat), 0);
        return opened(wavelengths, "current.trc");
    }
    // Applies one change to each trace of the first fibre, the only one tracesOf reads by default.
    static void eachTrace(ITraceStore* document, const std::function<void(ITrace*)>& change)
    {
        for (const auto& trace : tracesOf(document))
            change(trace.get());
    }

    fs::path m_folder;
    // Has to be declared before the controller, which is built with its address: members are
    // constructed in declaration order and destroyed in reverse, so the manager outlives its user.
    CTraceStoreManager m_data;
    // A module of 10 ns to 20 µs pulses at 1310 and 1550 nm.
    CTemplateAnalyse m_template{&m_data,
        {{10e-9, 20e-6}, [](double wavelength) { return wavelength > 1300e-9 && wavelength < 1560e-9; }}};
    std::vector<std::string> messages;
};

TEST_F(TemplateAnalyse, AMeasuredReferenceIsTakenAndMarkedWithoutWritingAFile)
{
    auto document = reference();
    EXPECT_EQ(m_template.LoadReference(document.get(), TraceStoreFormat), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(m_folder / "reference.trc"));
    EXPECT_NE(m_template.GetReferenceFiber(), nullptr);
    for (const auto& trace : tracesOf(document.get())) {
        auto info = query<ITemplateInformation>(trace.get());
        // Each flag starts as the opposite of what is expected, so a getter that writes nothing
        // makes the test fail.
        VARIANT_BOOL used = VARIANT_FALSE, success = VARIANT_FALSE, removed = VARIANT_TRUE;
        info->get_UsedAsReference(&used);
        info->get_TemplateSuccess(&success);
        info->get_RemovedUnmatchedEvents(&removed);
        EXPECT_EQ(used, VARIANT_TRUE);
        EXPECT_EQ(success, VARIANT_TRUE);
        // Neither reference update nor keeping new events: unmatched events are removed.
        EXPECT_EQ(removed, VARIANT_TRUE);
    }
}

TEST_F(TemplateAnalyse, EachRefusalHasItsCode)
{
    struct Case {
        const char* name;
        // Spoils one aspect of a document that is otherwise accepted, or of the controller, so the
        // code returned can be put down to that change.
        std::function<void(ITraceStore*, CTemplateAnalyse&)> change;
        int code;
    };
    const Case cases[] = {
        {"an acquisition of 4 s", [](ITraceStore* d, CTemplateAnalyse&) {
             // Too short an acquisition shares its code with the real-time flag. The limit itself
             // is allowed, as the next row shows with exactly 5 s.
             eachTrace(d, [](ITrace* t) { query<IAcquisitionSettings>(t)->put_Duration(4); });
         }, CTemplateAnalyse::ReferenceRealTime},
        {"an acquisition of exactly 5 s", [](ITraceStore* d, CTemplateAnalyse&) {
             eachTrace(d, [](ITrace* t) { query<IAcquisitionSettings>(t)->put_Duration(5); });
         }, 0},
        {"real time", [](ITraceStore* d, CTemplateAnalyse&) {
             eachTrace(d, [](ITrace* t) { query<IAcquisitionSettings>(t)->put_RealTime(VARIANT_TRUE); });
         }, CTemplateAnalyse::ReferenceRealTime},
        {"a document of a format without template rights", [this](ITraceStore*, CTemplateAnalyse&) {
             // The loop deletes the previous document before it adds a new one, so the document
             // under test is at index 0.
             m_data.GetDataInfo(0)->m_nFormat = Ascii;
         }, CTemplateAnalyse::NotPermitted},
        {"a pulse four times the longest", [](ITraceStore* d, CTemplateAnalyse&) {
             // The longest module pulse is 20 µs and four times that is 80 µs, so 81 µs is just
             // over the limit.
             query<IAcquisitionSettings>(tracesOf(d)[0].get())->put_Pulse(81e-6);
         }, CTemplateAnalyse::PulseMismatch},
        {"a pulse under a quarter of the shortest", [](ITraceStore* d, CTemplateAnalyse&) {
             // The shortest module pulse is 10 ns and a quarter of that is 2.5 ns, so 2 ns is just
             // under the limit.
             query<IAcquisitionSettings>(tracesOf(d)[0].get())->put_Pulse(2e-9);
         }, CTemplateAnalyse::PulseMismatch},
        {"no reference path", [](ITraceStore*, CTemplateAnalyse& t) { t.m_strReferencePath = ""; },
            CTemplateAnalyse::ReferenceNotSaved},
        {"a trace of two events", [](ITraceStore* d, CTemplateAnalyse&) {
             ComPtr<IEventCollection> table;
             tracesOf(d)[1]->get_EventTable(table.put());
             // These pointers hold a reference to both events, which keeps them alive when the
             // table is cleared and lets them be added again. Two events are not enough for a
             // trace to count as analysed.
             ComPtr<IEvent> first, second;
             table->get_Item(0, first.put());
             table->get_Item(1, second.put());
             table->Clear();
             table->Add(first.get());
             table->Add(second.get());
         }, CTemplateAnalyse::ReferenceNotAnalysed},
        {"a trace without events", [](ITraceStore* d, CTemplateAnalyse&) { tracesOf(d)[0]->put_EventTable(nullptr); },
            CTemplateAnalyse::ReferenceNotAnalysed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes room for the row's fresh document; on the first pass the manager holds none yet.
        m_data.DeleteDocument(0);
        auto document = reference();
        // One row changes the path on the shared controller, so it is set again for each row,
        // ahead of the row's change.
        m_template.m_strReferencePath = CString((m_folder / "reference.trc").string());
        c.change(document.get(), m_template);
        EXPECT_EQ(m_template.LoadReference(document.get(), TraceStoreFormat), c.code);
    }
}

TEST_F(TemplateAnalyse, AnEarlierPulseMismatchIsNotHiddenByALaterTraceThatFits)
{
    auto document = reference({1310, 1550});
    // 100 µs is over the 80 µs limit, while the second trace keeps a pulse that fits. The check
    // has to return the first trace's code even though it finds nothing wrong with the last one.
    query<IAcquisitionSettings>(tracesOf(document.get())[0].get())->put_Pulse(100e-6);
    EXPECT_EQ(m_template.CheckModulePulses(document.get()), CTemplateAnalyse::PulseMismatch);
}

TEST_F(TemplateAnalyse, AReferenceWithoutAModuleWavelengthIsRefusedUnlessAnotherTraceHasOne)
{
    // The fixture's module takes wavelengths between 1300 and 1560 nm, so 1625 nm alone finds no
    // match. With 1550 nm beside it, one match is enough for the whole document.
    EXPECT_EQ(m_template.CheckModulePulses(reference({1625}).get()), CTemplateAnalyse::NoModuleWavelength);
    EXPECT_EQ(m_template.CheckModulePulses(reference({1625, 1550}).get()), 0);
}

TEST_F(TemplateAnalyse, EachDocumentIsJudgedWithItsOwnFormat)
{
    auto first = reference();
    auto current = measuredDocument({1310});
    eachTrace(current.get(), [](ITrace* t) {
        ComPtr<IModuleInformation> module;
        t->get_ModuleInformation(module.put());
        module->put_ModelName(Bstr(u"FTB-7000"));
        query<IAcquisitionSettings>(t)->put_Duration(10);
    });
    m_data.AddDocument(current.get(), "current.txt");
    // The formats are set per entry: index 0 belongs to the first document and index 1 to the
    // current one. Had the controller used the first entry's format for both, the Ascii document
    // would be accepted.
    m_data.GetDataInfo(0)->m_nFormat = TraceStoreFormat;
    m_data.GetDataInfo(1)->m_nFormat = Ascii;
    EXPECT_EQ(m_template.ValidateDocument(first.get(), false), 0);
    EXPECT_EQ(m_template.ValidateDocument(current.get(), true), CTemplateAnalyse::NotPermitted);
    // The same document passes once its own entry has another format, so the refusal came from the
    // format alone.
    m_data.GetDataInfo(1)->m_nFormat = Bellcore;
    EXPECT_EQ(m_template.ValidateDocument(current.get(), true), 0);
}

// The file may hold what the user never saved of the open document: it is left as it is.
TEST_F(TemplateAnalyse, TheReferencesFileKeepsItsBytes)
{
    auto document = reference();
    const std::string bytes = "what the user saved last";
    // The content is plain text and no trace, so a successful load also shows that the result does
    // not depend on what this file holds.
    std::ofstream(m_folder / "reference.trc", std::ios::binary) << bytes;
    EXPECT_EQ(m_template.LoadReference(document.get(), TraceStoreFormat), 0);
    EXPECT_TRUE(messages.empty());
    std::ifstream in(m_folder / "reference.trc", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(TemplateAnalyse, EveryErrorCodeHasItsMessage)
{
    // A null text stands for a code without a message. Such a code still sets the reported flag,
    // and ReportError returns 0 for each code listed.
    const std::pair<int, const char*> cases[] = {
        {2, "Reference trace must never be acquired in Real-Time mode."},
        {3, "The current trace must not be acquired in Real-Time mode."},
        {4, "The current trace DUVE card family is not supported by the template analysis."},
        {5, "The reference trace wavelength must match the module wavelength(s). Please select your reference file accordingly."},
        {6, "No wavelength matches"},
        {7, "Reference trace must be saved before starting Template mode."},
        {9, "Reference trace must be analysed before starting Template mode."},
        {11, "Reference and current trace pulses must be the same."},
        {8, nullptr},
        {0, nullptr},
    };
    for (const auto& [code, text] : cases) {
        messages.clear();
        // Cleared for each row so that the check below proves this very call has set it.
        m_template.m_bErrorReported = false;
        EXPECT_EQ(m_template.ReportError(code), 0);
        EXPECT_TRUE(m_template.m_bErrorReported);
        EXPECT_EQ(messages, text ? std::vector<std::string>{text} : std::vector<std::string>{}) << code;
    }
}

TEST_F(TemplateAnalyse, ReferenceUpdateEndsAfterTheChosenNumberOfDistinctFiles)
{
    m_template.m_strReferencePath = "C:\\meas\\reference.trc";
    m_template.m_bReferenceUpdate = true;
    m_template.m_nSwitchAfter = 3;
    // The name has 124 characters and its folder 200 more, which makes a full path of 333
    // characters, well over the classic Windows limit of 260.
    const std::string longName = std::string(120, 'n') + ".trc";
    // The rows build on each other, so their order matters. The first a.trc counts as one; its
    // repeat and the reference itself do not count. The long path is the second file and c.trc the
    // third, which reaches the limit of 3 and ends the update. After that d.trc is refused,
    // although it is new.
    const struct {
        std::string path;
        bool recorded;
        bool updateAfter;
    } saves[] = {
        {"C:\\meas\\a.trc", true, true},
        {"C:\\meas\\a.trc", false, true},
        {"C:\\meas\\reference.trc", false, true},
        {"C:\\meas\\" + std::string(200, 'f') + "\\" + longName, true, true},
        {"C:\\meas\\c.trc", true, false},
        {"C:\\meas\\d.trc", false, false},
    };
    for (const auto& save : saves) {
        EXPECT_EQ(m_template.IsTemplateFile(CString(save.path)), save.recorded) << save.path;
        EXPECT_EQ(m_template.m_bReferenceUpdate, save.updateAfter) << save.path;
    }
    ASSERT_EQ(m_template.GetFileCount(), 3);
    // The long path is the fourth save but only the second file recorded, hence index 1 here and
    // index 3 in the table.
    EXPECT_EQ(m_template.m_aFiles[1]->GetName(), longName);
    EXPECT_EQ(m_template.m_aFiles[1]->GetFullPath(), saves[3].path);
    // Reaching the limit also resets it to -1, so a later update does not start with the old
    // number.
    EXPECT_EQ(m_template.m_nSwitchAfter, -1);
    m_template.ClearFiles(nullptr);
    EXPECT_EQ(m_template.GetFileCount(), 0);
}

// A saved file is recorded as its folder and its name, whichever separator its path uses.
TEST_F(TemplateAnalyse, ARecordedFileIsSplitIntoItsFolderAndName)
{
    m_template.m_strReferencePath = "/meas/reference.trc";
    m_template.m_bReferenceUpdate = true;
    // The folder ends with the last separator of either kind and keeps it. For C:\meas/mixed\c.trc
    // that is the final backslash, so the forward slash stays inside the folder.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } saves[] = {
        {"/home/duve/data/DUVE/a.trc", "/home/duve/data/DUVE/", "a.trc"},
        {"C:\\meas\\b.trc", "C:\\meas\\", "b.trc"},
        {"C:\\meas/mixed\\c.trc", "C:\\meas/mixed\\", "c.trc"},
        {"D:/meas\\d.trc", "D:/meas\\", "d.trc"},
        {"bare.trc", "", "bare.trc"},
    };
    for (const auto& save : saves)
        ASSERT_TRUE(m_template.IsTemplateFile(save.path)) << save.path;
    // Fatal on purpose: the loop below indexes the recorded files by the row number.
    ASSERT_EQ(m_template.GetFileCount(), static_cast<int>(std::size(saves)));
    for (std::size_t i = 0; i < std::size(saves); ++i) {
        EXPECT_EQ(m_template.m_aFiles[i]->GetPath(), saves[i].folder) << saves[i].path;
        EXPECT_EQ(m_template.m_aFiles[i]->GetName(), saves[i].name) << saves[i].path;
    }
    EXPECT_FALSE(m_template.IsTemplateFile("/home/duve/data/DUVE/a.trc")) << "recorded once";
}

TEST_F(TemplateAnalyse, NoFileIsRecordedAfterAReportedError)
{
    m_template.m_bReferenceUpdate = true;
    // The update is still switched on, so it is the reported error alone that blocks the
    // recording.
    m_template.ReportError(CTemplateAnalyse::NoWavelengthMatch);
    EXPECT_FALSE(m_template.IsTemplateFile("C:\\meas\\a.trc"));
}

TEST_F(TemplateAnalyse, NewEventsOfTheFirstFibreAreCountedPerWavelength)
{
    auto document = measuredDocument({1310, 1550, 1625});
    const auto traces = tracesOf(document.get());
    // Number of events to mark on the 1310, 1550 and 1625 nm traces, in that order.
    const int marked[] = {0, 2, 1};
    for (std::size_t t = 0; t < traces.size(); ++t) {
        ComPtr<IEventCollection> table;
        traces[t]->get_EventTable(table.put());
        // Takes every second event: the 1550 nm trace gets its marks on events 0 and 2, the 1625
        // nm trace on event 0.
        for (int e = 0, found = 0; found < marked[t]; e += 2, ++found) {
            ComPtr<IEvent> event;
            table->get_Item(e, event.put());
            auto physical = query<IPhysicalEvent>(event.get());
            LONG status = 0;
            physical->get_Status(&status);
            // 256 is the bit for a new event. It is added to the status read before, so the other
            // bits survive.
            physical->put_Status(status | 256);
        }
    }
    std::vector<int> wavelengths, counts;
    int shown = 0;
    m_template.SetNewEventsDialog([&](const std::vector<int>& w, const std::vector<int>& c) {
        ++shown;
        wavelengths = w;
        counts = c;
    });
    m_template.CheckNewEvents(document.get());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(wavelengths, (std::vector<int>{1310, 1550, 1625}));
    // The wavelength without new events is listed too, with a count of 0, so both lists keep the
    // same length and order.
    EXPECT_EQ(counts, (std::vector<int>{0, 2, 1}));

    // With no marked event at all the callback must not be called, rather than be called with
    // zeros.
    shown = 0;
    m_template.CheckNewEvents(measuredDocument({1310}).get());
    EXPECT_EQ(shown, 0);
}

// Fetches the table anew on each call, so the result follows events that were added or deleted in
// between.
LONG eventCount(ITrace* trace)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    LONG count = 0;
    table->get_Count(&count);
    return count;
}

// The result is null when the event at this index is not a physical one, so loops over a whole
// table must test it before use.
ComPtr<IPhysicalEvent> physicalEvent(ITrace* trace, LONG index)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    ComPtr<IEvent> event;
    table->get_Item(index, event.put());
    return query<IPhysicalEvent>(event.get());
}

LONG statusOf(IPhysicalEvent* event)
{
    LONG status = 0;
    event->get_Status(&status);
    return status;
}

// The index of the first physical event after the span start (the first splice of the link).
LONG firstSplice(ITrace* trace)
{
    // Starts at 1 because index 0 is the span start. If no physical event follows, the result is
    // -1, which is no valid index.
    for (LONG i = 1; i < eventCount(trace); ++i) {
        if (physicalEvent(trace, i))
            return i;
    }
    return -1;
}

TEST_F(TemplateAnalyse, ATraceOfTheSameLinkMatchesItsReferenceAndTakesItsFibreAndJob)
{
    auto current = currentAgainstReference();
    ComPtr<IFiberCollection> fibers;
    ComPtr<IFiber> referenceFiber = m_template.GetReferenceFiber();
    // Filled in after the reference was loaded, so the values found on the current fibre later can
    // only come from Analyse.
    referenceFiber->put_LocationA(Bstr(u"Central office"));
    referenceFiber->put_Cable(Bstr(u"C-12"));
    auto referenceTraces = tracesOf(m_data.GetDataInfo(0)->GetDocument());
    auto job = object_calls::Create<IJobInformation>(CLSID_JobInformation);
    job->put_CustomerName(Bstr(u"Northern Telecom"));
    // Only the first reference trace gets a job and a comment. The second is left without, to
    // cover the case where the current trace gets a newly created job.
    referenceTraces[0]->put_JobInformation(job.get());
    referenceTraces[0]->put_Comment(Bstr(u"route 7"));
    std::vector<std::string> notices;
    m_template.SetMatchNotice([&](const CString& caption, const CString& first, const CString& second) {
        notices.push_back(caption.str() + "|" + first.str() + "|" + second.str());
    });

    EXPECT_TRUE(m_template.Analyse("current.trc", current.get()));
    EXPECT_TRUE(messages.empty());
    // One notice for each matching wavelength, in trace order; a match is reported here and not
    // through the message callback.
    EXPECT_EQ(notices, (std::vector<std::string>{
        "Template Trace : Info.|current.trc (1310 nm) |OK, wavelength matches.",
        "Template Trace : Info.|current.trc (1550 nm) |OK, wavelength matches."}));
    const auto traces = tracesOf(current.get());
    for (const auto& trace : traces) {
        auto info = query<ITemplateInformation>(trace.get());
        // Again preset to the opposite of the expected values. The current traces must not be
        // marked as reference, unlike those of the loaded document.
        VARIANT_BOOL used = VARIANT_TRUE, success = VARIANT_FALSE;
        Bstr name;
        info->get_UsedAsReference(&used);
        info->get_TemplateSuccess(&success);
        info->get_ReferenceFileName(name.put());
        EXPECT_EQ(used, VARIANT_FALSE);
        EXPECT_EQ(success, VARIANT_TRUE);
        EXPECT_EQ(toUtf8(name.get()), "reference.trc");
    }
    ComPtr<IJobInformation> copied;
    traces[0]->get_JobInformation(copied.put());
    ASSERT_TRUE(copied);
    Bstr customer, comment;
    copied->get_CustomerName(customer.put());
    traces[0]->get_Comment(comment.put());
    EXPECT_EQ(toUtf8(customer.get()), "Northern Telecom");
    EXPECT_EQ(toUtf8(comment.get()), "route 7");
    ComPtr<IJobInformation> created;
    traces[1]->get_JobInformation(created.put());
    EXPECT_TRUE(created) << "a trace without job information gets one";
    current->get_Fibers(fibers.put());
    ComPtr<IFiber> fiber;
    fibers->get_Item(0, fiber.put());
    Bstr location, cable;
    fiber->get_LocationA(location.put());
    fiber->get_Cable(cable.put());
    EXPECT_EQ(toUtf8(location.get()), "Central office");
    EXPECT_EQ(toUtf8(cable.get()), "C-12");
}

TEST_F(TemplateAnalyse, ADocumentWithoutAMatchingWavelengthIsReportedAndLosesOnlyItsNewEventMarks)
{
    // The reference still has 1310 and 1550 nm, so the single 1625 nm trace finds no partner.
    auto current = currentAgainstReference({1625});
    const auto trace = tracesOf(current.get())[0];
    const LONG before = eventCount(trace.get());
    auto event = physicalEvent(trace.get(), firstSplice(trace.get()));
    // Marks one event as new by hand. The failed analysis has to clear this bit and leave the
    // event itself in the table.
    event->put_Status(statusOf(event.get()) | 256);
    EXPECT_FALSE(m_template.Analyse("current.trc", current.get()));
    EXPECT_EQ(messages, std::vector<std::string>{"No wavelength matches"});
    EXPECT_EQ(eventCount(trace.get()), before);
    EXPECT_EQ(statusOf(event.get()) & 256, 0);
}

// While the reference is built, an event the reference lacks stays on the current trace marked
// new; the user adds it to the reference, which gets a copy added by the user and is saved.
TEST_F(TemplateAnalyse, AnEventTheReferenceLacksIsMarkedNewAndCanBeAddedToTheReference)
{
    auto referenceDocument = reference({1310});
    const auto referenceTrace = tracesOf(referenceDocument.get())[0];
    auto management = object_calls::Create<IEventManagement>(CLSID_EventManagement);
    management->put_Trace(referenceTrace.get());
    // Removing a splice from the reference makes the current trace, measured on the same link,
    // hold one event more than its reference.
    ASSERT_EQ(management->DeleteEvent(firstSplice(referenceTrace.get())), S_OK);
    // Counted after the deletion, so that the later comparison sees only what AddEventToReference
    // adds.
    const LONG referenceEvents = eventCount(referenceTrace.get());
    // Set before loading and analysing; without it, or the option to keep new events, the
    // unmatched event would be removed and there would be nothing to mark.
    m_template.m_bReferenceUpdate = true;
    ASSERT_EQ(m_template.LoadReference(referenceDocument.get(), TraceStoreFormat), 0);
    auto current = opened({1310}, "current.trc");
    const auto trace = tracesOf(current.get())[0];

    ASSERT_TRUE(m_template.Analyse("current.trc", current.get()));
    LONG marked = -1;
    // Stops at the first marked event. The start value of -1 remains if there is none, and the
    // assertion below then ends the test before the index is used.
    for (LONG i = 0; i < eventCount(trace.get()) && marked < 0; ++i) {
        auto event = physicalEvent(trace.get(), i);
        if (event && (statusOf(event.get()) & 256))
            marked = i;
    }
    ASSERT_GE(marked, 0) << "the event the reference lacks is marked new";

    int comments = 0;
    // The comma expression counts the call and then returns the comment, so the test can check
    // that the user is asked just once.
    m_template.SetCommentEntry([&] { return ++comments, CString("splice box"); });
    // Clears away any earlier file, so that finding one at the end proves this call saved the
    // reference.
    fs::remove(m_folder / "reference.trc");
    // The return value does not tell whether the event was added: it is false here, yet the checks
    // below find the event in the reference.
    EXPECT_FALSE(m_template.AddEventToReference(marked, trace.get())) << "no file recorded yet";
    EXPECT_EQ(comments, 1);
    // The event is fetched again by its index; once added to the reference it no longer counts as
    // new on the current trace.
    EXPECT_EQ(statusOf(physicalEvent(trace.get(), marked).get()) & 256, 0);
    EXPECT_GT(eventCount(referenceTrace.get()), referenceEvents);
    bool added = false;
    for (LONG i = 0; i < eventCount(referenceTrace.get()); ++i) {
        auto event = physicalEvent(referenceTrace.get(), i);
        // 32 is the bit for an event added by the user. The copy must carry it without the new
        // mark, although its source was marked new.
        if (event && (statusOf(event.get()) & 32)) {
            added = true;
            EXPECT_EQ(statusOf(event.get()) & 256, 0);
        }
    }
    EXPECT_TRUE(added) << "the reference's copy is added by the user";
    EXPECT_TRUE(fs::exists(m_folder / "reference.trc")) << "the reference is saved again";
}

TEST_F(TemplateAnalyse, AReferenceEventKeepsOnlyItsOwnStatusBits)
{
    // Bits 0x001, 0x002, 0x008 and 0x010 are kept, as are those from 0x200 up, and 0x020 is set in
    // each result. 0x01A thus becomes 0x03A, while 0x1C4, made of 0x100, 0x080, 0x040 and 0x004,
    // loses all four and ends as 0x020.
    const std::pair<LONG, LONG> cases[] = {
        {0x000, 0x020},   // a plain splice: added by the user
        {0x001, 0x021},   // echo kept
        {0x01A, 0x03A},   // possible echo, launch level and saturation kept
        {0x1C4, 0x020},   // fibre end, span start and end, new: dropped
        {0x620, 0x620},   // added from the reference and higher bits kept
    };
    for (const auto& [status, expected] : cases)
        EXPECT_EQ(CTemplateAnalyse::ReferenceEventStatus(status), expected) << std::hex << status;
}

TEST_F(TemplateAnalyse, AnAnalysisErrorIsShownWithTheWavelengthAndTheServersReason)
{
    // The codes are kept unsigned because failure codes have the top bit set; they are cast to the
    // signed HRESULT only for the call. The last row is the general failure code, which gets the
    // text for an unknown error.
    const std::pair<unsigned, const char*> cases[] = {
        {0xC0040405, "1310 nm : The reference event list may be incomplete or empty. Please re-analyze your trace."},
        {0xC004040C, "1310 nm : Current trace and reference trace wavelengths are different. Please use traces with matching wavelengths."},
        {0xC0040418, "1310 nm : Reference trace must be analysed before starting Template mode."},
        {0x80004005, "1310 nm : An unknown error has occured."},
    };
    for (const auto& [code, text] : cases) {
        messages.clear();
        m_template.m_bErrorReported = false;
        // The fraction is there to check the text: 1310.4 has to appear as 1310 nm.
        m_template.ReportAnalysisError(static_cast<HRESULT>(code), 1310.4);
        EXPECT_TRUE(m_template.m_bErrorReported);
        EXPECT_EQ(messages, std::vector<std::string>{text});
    }
}

TEST_F(TemplateAnalyse, TheReferenceIsChosenAmongOpenDocumentsOnlyWhenThereAreSeveral)
{
    std::vector<std::vector<std::string>> shown;
    // Returned by the choice callback, which reads it by reference, so changing it later acts as
    // another answer from the user.
    int answer = 1;
    m_template.SetDocumentChoice([&](const std::vector<CString>& lines) {
        std::vector<std::string> texts;
        for (const auto& line : lines)
            texts.push_back(line.str());
        shown.push_back(texts);
        return answer;
    });
    EXPECT_EQ(m_template.ChooseWavelength(), -1) << "no document";
    // The returned pointer is not needed, as the document is reached through the manager from here
    // on.
    reference({1310, 1550});
    EXPECT_EQ(m_template.ChooseWavelength(), 0) << "one document, no list";
    EXPECT_TRUE(shown.empty());
    opened({1625}, "");
    // The callback's answer is passed on as the document's index; 1 is the second document.
    EXPECT_EQ(m_template.ChooseWavelength(), 1);
    ASSERT_EQ(shown.size(), 1u);
    // One line for each document, with the wavelengths of all its traces joined by a slash.
    EXPECT_EQ(shown[0], (std::vector<std::string>{"reference.trc (1310 nm/1550 nm)", "Unnamed (1625 nm)"}));
    answer = -1;
    // A cancelled choice gives the same -1 as having no document, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(m_template.ChooseWavelength(), -1) << "cancelled";
}

} // namespace
