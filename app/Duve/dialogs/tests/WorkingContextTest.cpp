// The working context: what the tree file holds, documents coming back as they were left, and the
// files it leaves behind (none) after a restore.

#include "DialogTestSupport.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CContextualSetupDUVE.h"
#include "app/Duve/dialogs/ContextFileName.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/SetupModel/DamagedSettings.h"
#include "files/HiveFile/HiveFile.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/server/ComApi.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using dialogs_test::isDirty;
using dialogs_test::markSaved;
using dialogs_test::measuredDocument;

// A failed creation is recorded with EXPECT because ASSERT needs a function that returns nothing.
// The caller therefore goes on with whatever the pointer holds, and the recorded failure points at
// the creation.
template <class I>
ComPtr<I> make(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(createInstance(clsid, object), S_OK);
    return object;
}

// Tests tell traces apart by wavelength, since a trace that has been saved and reopened is a
// different object.
double wavelengthNm(const CTraceInfo* trace) { return dialogs_test::wavelengthNm(trace->GetTrace()); }

// Every test starts with a scratch folder and a context path in it at which nothing has been
// written yet. A save puts the tree file at that path and one file per document beside it, named
// by appending _F_ and the document's index.
class WorkingContext : public ::testing::Test {
protected:
    // Runs once before the suite's first test, since the class objects the tests create by CLSID
    // are needed by all of them.
    static void SetUpTestSuite() { dialogs_test::registerServers(); }

    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("working-context");
        // This is just a path, and the tests rely on no file being there until they save or put
        // one there themselves.
        m_context = CString((m_folder / "DuveContextual.cfg").string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Two documents: a clean one (1310/1550 nm) and a changed one (1310 nm) whose fibre is the
    // reference, the second trace of the first hidden, the second document current.
    void openTwoDocuments(CTraceStoreManager& data)
    {
        // Marked saved before it is added, so this document counts as clean, while the second one
        // below is left modified. The pair gives the tests both values of the saved modified
        // state, 0 and 1.
        auto first = measuredDocument({1310, 1550});
        markSaved(first.get());
        data.AddDocument(first.get(), "C:\\traces\\first.trc");
        // Adding a document makes it the current one, so these lines set the state of the document
        // just added. Moving them below the second AddDocument would change the wrong document.
        data.GetCurrentDataInfo()->m_strSecond = "C:\\traces";
        data.GetCurrentDataInfo()->m_nFormat = TraceStoreFormat;
        data.GetCurrentFiberInfo()->GetTraceInfo(1)->SetVisible(false);
        // Trace 1 becomes current in the first document, but the second document ends up current.
        // The context's own current trace is therefore 0, the second document's single trace.
        data.GetCurrentFiberInfo()->SetCurrentTrace(1);
        data.AddDocument(measuredDocument({1310}).get(), "C:\\traces\\second.sor");
        data.GetCurrentDataInfo()->m_nFormat = Bellcore;
        // Selecting a fibre is what makes it the reference: the value comes back in the
        // ISREFERENCE tag.
        data.GetCurrentFiberInfo()->SetSelected(1);
    }

    // Lists names directly in the scratch folder, so a subfolder appears by its own name and its
    // contents do not. A set is used because directory iteration has no defined order.
    std::set<std::string> filesLeft() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
    CString m_context;
};

// Reads the saved tree directly instead of restoring it. Tag paths and names are thus checked
// apart from the code that reads a context back, which could share a mistake with the writer.
TEST_F(WorkingContext, TheTreeFileHoldsEveryTagWithTheDocumentsState)
{
    CTraceStoreManager data;
    openTwoDocuments(data);
    // The second argument is the bidirectional flag. With false the fibre and trace state is
    // written too; the next test passes true and finds it absent.
    ASSERT_TRUE(CContextualSetupDUVE(&data).Save(m_context, false));
    EXPECT_EQ(filesLeft(), (std::set<std::string>{"DuveContextual.cfg", "DuveContextual.cfg_F_0", "DuveContextual.cfg_F_1"}));

    auto tree = make<IRegistryFile>(CLSID_RegistryFile);
    ASSERT_EQ(tree->Load(Bstr::fromUtf8(m_context.str()), VARIANT_TRUE), S_OK);
    // Used for numbers and texts alike; for texts the value stays 0 and is not looked at.
    struct Tag {
        const char* path;
        const char* tag;
        LONG value;
    };
    // The values follow from openTwoDocuments: the second document is current, so CURRENT
    // TRACESTORE is 1, and the hidden 1550 nm trace gives ISVISIBLE 0 for TRACE 1 of the first
    // document.
    const Tag numbers[] = {
        {"CONTEXT", "CURRENT TRACESTORE", 1},
        {"CONTEXT", "CURRENT FIBER", 0},
        {"CONTEXT", "CURRENT TRACE", 0},
        {"CONTEXT\\TRACESTORES", "QUANTITY", 2},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0", "FILE MODIFY", 0},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0", "TRACESTORE INDEX", 0},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0", "FILE FORMAT", TraceStoreFormat},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0\\FIBERS\\FIBER 0", "ISREFERENCE", 0},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0\\FIBERS\\FIBER 0\\TRACES\\TRACE 0", "ISVISIBLE", 1},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0\\FIBERS\\FIBER 0\\TRACES\\TRACE 1", "ISVISIBLE", 0},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 1", "FILE MODIFY", 1},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 1", "TRACESTORE INDEX", 1},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 1", "FILE FORMAT", Bellcore},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 1\\FIBERS\\FIBER 0", "ISREFERENCE", 1},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 1\\FIBERS\\FIBER 0\\TRACES\\TRACE 0", "ISVISIBLE", 1},
    };
    for (const Tag& expected : numbers) {
        SCOPED_TRACE(std::string(expected.path) + " / " + expected.tag);
        // Read with two different defaults: a missing tag would give them back.
        LONG a = 0, b = 0;
        ASSERT_EQ(tree->ReadLong(Bstr::fromUtf8(expected.path), Bstr::fromUtf8(expected.tag), -7, &a), S_OK);
        ASSERT_EQ(tree->ReadLong(Bstr::fromUtf8(expected.path), Bstr::fromUtf8(expected.tag), -8, &b), S_OK);
        EXPECT_EQ(a, expected.value);
        EXPECT_EQ(b, expected.value);
    }
    const Tag texts[] = {
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0", "FILENAME", 0},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0", "FILE PATH", 0},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 1", "FILENAME", 0},
    };
    // Matched to the texts above by position, so an entry added to one list needs its partner at
    // the same index in the other.
    const char* expectedTexts[] = {"C:\\traces\\first.trc", "C:\\traces", "C:\\traces\\second.sor"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        Bstr value;
        // A tag that is absent would read as "missing", which differs from all the expected texts.
        ASSERT_EQ(tree->ReadBSTR(Bstr::fromUtf8(texts[i].path), Bstr::fromUtf8(texts[i].tag), Bstr(u"missing"), value.put()), S_OK);
        EXPECT_EQ(value.utf8(), expectedTexts[i]) << texts[i].path << " / " << texts[i].tag;
    }
}

TEST_F(WorkingContext, BidirectionalSaveKeepsNoFibreOrTraceState)
{
    CTraceStoreManager data;
    openTwoDocuments(data);
    ASSERT_TRUE(CContextualSetupDUVE(&data).Save(m_context, true));
    auto tree = make<IRegistryFile>(CLSID_RegistryFile);
    ASSERT_EQ(tree->Load(Bstr::fromUtf8(m_context.str()), VARIANT_TRUE), S_OK);
    // These tags are present after a save that is not bidirectional, where they hold 0 or 1.
    const std::pair<const char*, const char*> absent[] = {
        {"CONTEXT", "CURRENT FIBER"},
        {"CONTEXT", "CURRENT TRACE"},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 1\\FIBERS\\FIBER 0", "ISREFERENCE"},
        {"CONTEXT\\TRACESTORES\\TRACESTORE 0\\FIBERS\\FIBER 0\\TRACES\\TRACE 1", "ISVISIBLE"},
    };
    for (const auto& [path, tag] : absent) {
        LONG value = 0;
        // The default of -7 coming back shows the tag is absent, as no stored value here is
        // negative. The call's own result is left unchecked because the value alone decides.
        tree->ReadLong(Bstr::fromUtf8(path), Bstr::fromUtf8(tag), -7, &value);
        EXPECT_EQ(value, -7) << path << " / " << tag;
    }
}

TEST_F(WorkingContext, TwoDocumentsComeBackAsTheyWereAndASecondRestoreDoesNothing)
{
    {
        // The saving manager is destroyed at the end of this block, before the restore, so what
        // comes back can only come from the files.
        CTraceStoreManager before;
        openTwoDocuments(before);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    CTraceStoreManager after;
    // This document must give way to the restored ones: the count below is 2, not 3, and index 0
    // is first.trc. It is marked saved, so no unsaved change is at stake when it is replaced.
    after.AddDocument(measuredDocument({1550}).get(), "C:\\other.trc");
    markSaved(after.GetCurrentDataInfo()->GetDocument());
    ASSERT_TRUE(CContextualSetupDUVE(&after).Restore(m_context, false));

    ASSERT_EQ(after.GetDataInfoCount(), 2);
    const CTraceStoreInfo* first = after.GetDataInfo(0);
    const CTraceStoreInfo* second = after.GetDataInfo(1);
    EXPECT_EQ(first->m_strPath, "C:\\traces\\first.trc");
    EXPECT_EQ(first->m_strSecond, "C:\\traces");
    EXPECT_EQ(second->m_strPath, "C:\\traces\\second.sor");
    EXPECT_FALSE(isDirty(first->GetDocument()));
    EXPECT_TRUE(isDirty(second->GetDocument()));
    // The documents come back in their own formats, though the files were written natively.
    EXPECT_EQ(first->m_nFormat, TraceStoreFormat);
    // The format checked is the one recorded in the tree, which a later save by the user depends
    // on, and not the format of the file the copy was read from.
    EXPECT_EQ(second->m_nFormat, Bellcore);
    ASSERT_EQ(first->GetFiberInfo(0)->GetTraceCount(), 2);
    EXPECT_DOUBLE_EQ(wavelengthNm(first->GetFiberInfo(0)->GetTraceInfo(1)), 1550);
    EXPECT_TRUE(first->GetFiberInfo(0)->GetTraceInfo(0)->IsVisible());
    EXPECT_FALSE(first->GetFiberInfo(0)->GetTraceInfo(1)->IsVisible());
    EXPECT_EQ(first->GetFiberInfo(0)->IsSelected(), 0);
    EXPECT_EQ(second->GetFiberInfo(0)->IsSelected(), 1);
    EXPECT_EQ(after.GetCurrentIndex(), 1);
    // The second document was never marked saved, so the restored set as a whole still counts as
    // modified.
    EXPECT_TRUE(after.IsModified());
    const std::set<std::string> copies{"DuveContextual.cfg_F_0", "DuveContextual.cfg_F_1"};
    EXPECT_EQ(filesLeft(), copies) << "the context gone, the reopened documents' files kept for the next close";

    // The first restore removed the tree file, so there is nothing left to restore. The document
    // count and the unchanged address of the first entry show that the open documents were not
    // rebuilt.
    EXPECT_FALSE(CContextualSetupDUVE(&after).Restore(m_context, false));
    EXPECT_EQ(after.GetDataInfoCount(), 2);
    EXPECT_EQ(after.GetDataInfo(0), first);
    EXPECT_EQ(filesLeft(), copies);
}

// A close after a start writes again only the files of documents changed since, or whose file
// changed: a large trace would otherwise be compressed again at every close. Each file is dated
// in the past before the start, so a file written again shows by its date.
TEST_F(WorkingContext, ACloseWritesOnlyTheFilesOfDocumentsChangedSinceTheStart)
{
    // Taken from the file system's own clock type, so it can be set and compared as a file date
    // without conversion.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1000);
    // Builds the path of document n's file from the same naming rule a save uses.
    const auto file = [&](int n) { return m_folder / ("DuveContextual.cfg_F_" + std::to_string(n)); };
    // All changes are aimed at document 0, and firstWritten says whether its file must be written
    // again. The last two cases leave the document alone and spoil its file, so a save that looked
    // only at the document would leave a wrong or absent copy behind.
    const struct {
        const char* what;
        std::function<void(CTraceStoreManager&)> change;
        bool firstWritten;
    } cases[] = {
        {"nothing changed", [](CTraceStoreManager&) {}, false},
        {"a document changed",
            [](CTraceStoreManager& data) {
                // Changes the document itself through a property that is easy to read back; the
                // comparison with the next start below uses the same property.
                data.GetDataInfo(0)->GetDocument()->put_SaveSoftwareVersion(Bstr(u"changed since"));
            },
            true},
        {"a trace's window moved",
            [](CTraceStoreManager& data) {
                // The window belongs to the trace's view state, so this change is made there and
                // not through the document. It must still cause a new file, or the next start
                // would show the old window.
                CTraceInfo* trace = data.GetDataInfo(0)->GetFiberInfo(0)->GetTraceInfo(1);
                CTraceInfo::ViewState view = trace->GetViewState();
                view.values[0] += 1.0;
                trace->SetViewState(view, nullptr, true);
            },
            true},
        {"its file replaced", [&](CTraceStoreManager&) { std::ofstream(file(0), std::ios::trunc) << "other"; }, true},
        {"its file gone", [&](CTraceStoreManager&) { fs::remove(file(0)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CTraceStoreManager before;
            openTwoDocuments(before);
            ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
        }
        // Dated after the first save and before the restore. The restoring manager thus meets the
        // files with this date, and only the case's change and the second save come after it.
        for (const int n : {0, 1})
            fs::last_write_time(file(n), past);
        CTraceStoreManager started;
        ASSERT_TRUE(CContextualSetupDUVE(&started).Restore(m_context, false));
        c.change(started);
        ASSERT_TRUE(CContextualSetupDUVE(&started).Save(m_context, false));
        // If the file was removed and not written again, last_write_time throws, so the last case
        // cannot pass by accident.
        EXPECT_EQ(fs::last_write_time(file(0)) != past, c.firstWritten) << "the changed document's file";
        // Document 1 is modified as far as the user's own file goes, yet its copy in the context
        // is up to date. Being modified is therefore no reason by itself to write the copy again.
        EXPECT_EQ(fs::last_write_time(file(1)), past) << "the unchanged one's";

        // The next start finds what the close left open, the change included.
        CTraceStoreManager next;
        ASSERT_TRUE(CContextualSetupDUVE(&next).Restore(m_context, false));
        ASSERT_EQ(next.GetDataInfoCount(), 2);
        // Compared with the manager that saved rather than with constants, so the same checks
        // serve the changed and the unchanged cases.
        for (const int n : {0, 1}) {
            Bstr shown, kept;
            ASSERT_EQ(started.GetDataInfo(n)->GetDocument()->get_SaveSoftwareVersion(shown.put()), S_OK);
            ASSERT_EQ(next.GetDataInfo(n)->GetDocument()->get_SaveSoftwareVersion(kept.put()), S_OK);
            EXPECT_EQ(kept.utf8(), shown.utf8()) << "document " << n;
            EXPECT_EQ(next.GetDataInfo(n)->GetFiberInfo(0)->GetTraceCount(),
                started.GetDataInfo(n)->GetFiberInfo(0)->GetTraceCount());
        }
        EXPECT_DOUBLE_EQ(next.GetDataInfo(0)->GetFiberInfo(0)->GetTraceInfo(1)->GetViewState().values[0],
            started.GetDataInfo(0)->GetFiberInfo(0)->GetTraceInfo(1)->GetViewState().values[0]);
        // SetUp runs once per test and not once per case, so the folder is emptied here to keep
        // one case's files from the next.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
}

TEST_F(WorkingContext, TheCurrentFibreAndTraceComeBack)
{
    {
        CTraceStoreManager before;
        openTwoDocuments(before);
        // openTwoDocuments leaves the second document current, so the first is made current here
        // to give the restore an index other than the last.
        before.SetCurrentIndex(0);
        // Not the trace a reopened fibre starts on.
        before.GetCurrentFiberInfo()->SetCurrentTrace(0);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    CTraceStoreManager after;
    ASSERT_TRUE(CContextualSetupDUVE(&after).Restore(m_context, false));
    EXPECT_EQ(after.GetCurrentIndex(), 0);
    ASSERT_NE(after.GetCurrentTraceInfo(), nullptr);
    // The first document has 1310 nm at index 0 and 1550 nm at index 1, so the wavelength shows
    // which of its traces is current.
    EXPECT_DOUBLE_EQ(wavelengthNm(after.GetCurrentTraceInfo()), 1310);
}

// The graph's state of a trace: the sub-cursors and markers, the window shown and the zooms.
TEST_F(WorkingContext, EachTraceComesBackWithItsMarkersZoomAndWindowAndTheProgramsStamp)
{
    CTraceInfo::ViewState shown;
    // All ten numbers differ, so two values swapped on the way to the file or back would show.
    shown.values = {0.5, 1.25, 9.5, 10.0, 2.0, 8.0, -30.0, 5.0, 3.0, 1.5};
    shown.extraA = 0.75;
    shown.extraB = -2.0;
    // Set before the save, because the stamp has to reach the documents' files from there. It is
    // shared by the whole program, not held by a manager.
    SetSoftwareStamp(SoftwareStamp("DUVE QVT-Orca", "4.12"));
    {
        CTraceStoreManager before;
        openTwoDocuments(before);
        // The state goes to the first document's hidden trace, which is not in the current
        // document, so keeping the state of what is on screen would not be enough.
        before.GetDataInfo(0)->GetFiberInfo(0)->GetTraceInfo(1)->SetViewState(shown, nullptr, true);
        before.GetDataInfo(0)->GetFiberInfo(0)->GetTraceInfo(1)->SetEventTableSelectedItemIndex(2);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    // Cleared before the restore, so the version read from the documents below must have come from
    // their files. This also keeps the stamp from later tests.
    SetSoftwareStamp("");
    CTraceStoreManager after;
    ASSERT_TRUE(CContextualSetupDUVE(&after).Restore(m_context, false));
    ASSERT_EQ(after.GetDataInfoCount(), 2);
    const CTraceInfo* trace = after.GetDataInfo(0)->GetFiberInfo(0)->GetTraceInfo(1);
    const auto& view = trace->GetViewState();
    // The zooms are the window's own (the graphic context's test shows how).
    for (std::size_t i = 0; i < CTraceInfo::kDistanceZoom; ++i)
        EXPECT_DOUBLE_EQ(view.values[i], shown.values[i]) << "view value " << i;
    EXPECT_DOUBLE_EQ(view.extraA, shown.extraA);
    EXPECT_DOUBLE_EQ(view.extraB, shown.extraB);
    EXPECT_EQ(view.flag, 1) << "the saved window is shown";
    EXPECT_EQ(trace->GetEventTableSelectedItemIndex(), 2);
    for (int n = 0; n < 2; ++n) {
        Bstr version;
        ASSERT_EQ(after.GetDataInfo(n)->GetDocument()->get_SaveSoftwareVersion(version.put()), S_OK);
        EXPECT_EQ(version.utf8(), "DUVE QVT-Orca 4.12") << "document " << n;
    }
    // The stamp is part of the document, but writing it must not count as a change by the user, or
    // a document would turn modified merely by closing and starting again.
    EXPECT_FALSE(isDirty(after.GetDataInfo(0)->GetDocument())) << "the clean document stays clean";
}

// Saving an empty set is a success with a result of its own: the old context is removed, so the
// next start does not reopen documents the user had closed.
TEST_F(WorkingContext, SavingWithoutDocumentsRemovesTheOldContextAndItsFiles)
{
    {
        CTraceStoreManager before;
        openTwoDocuments(before);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    CTraceStoreManager empty;
    EXPECT_TRUE(CContextualSetupDUVE(&empty).Save(m_context, false));
    EXPECT_TRUE(filesLeft().empty());
    EXPECT_FALSE(CContextualSetupDUVE(&empty).Restore(m_context, false));
    EXPECT_EQ(empty.GetDataInfoCount(), 0);
}

TEST_F(WorkingContext, AShorterSaveLeavesNoFileOfAnEarlierLongerOne)
{
    {
        CTraceStoreManager before;
        openTwoDocuments(before);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    // Index 7 is beyond the two documents just saved, so counting up from 0 until a file is
    // missing would not find it. The name ending in x has no number and must survive the cleanup.
    std::ofstream(m_folder / "DuveContextual.cfg_F_7") << "stale";
    std::ofstream(m_folder / "DuveContextual.cfg_F_x") << "not ours";
    CTraceStoreManager one;
    one.AddDocument(measuredDocument({1310}).get(), "one.trc");
    ASSERT_TRUE(CContextualSetupDUVE(&one).Save(m_context, false));
    // With one document saved, _F_0 is written anew, while _F_1 from the earlier save and the
    // stale _F_7 are both gone.
    EXPECT_EQ(filesLeft(), (std::set<std::string>{"DuveContextual.cfg", "DuveContextual.cfg_F_0", "DuveContextual.cfg_F_x"}));
}

TEST_F(WorkingContext, AFailedSaveIsReportedAndLeavesNoContext)
{
    CTraceStoreManager data;
    openTwoDocuments(data);
    // The parent folder is never created, so nothing can be written there. Had the save made it,
    // "missing" would show up in the folder listing below.
    const CString unwritable((m_folder / "missing" / "DuveContextual.cfg").string());
    EXPECT_FALSE(CContextualSetupDUVE(&data).Save(unwritable, false));
    EXPECT_TRUE(filesLeft().empty());
}

// A document saved into the data folder as a technician's file, open and unchanged since.
void openSaved(CTraceStoreManager& data, const fs::path& file)
{
    // The document is written to disk, then marked saved, then added under that path. It is thus
    // clean and has a file to match, the state in which a restore may leave a document out.
    auto document = measuredDocument({1310});
    ComPtr<ITraceTranscoder> converter = make<ITraceTranscoder>(CLSID_TraceTranscoder);
    // A failing ASSERT leaves this helper and not the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(converter->SaveToFile(document.get(), Bstr::fromUtf8(file.string()), TraceStoreFormat, 1), S_OK);
    markSaved(document.get());
    data.AddDocument(document.get(), CString(file.string()));
}

std::vector<std::string> openNames(const CTraceStoreManager& data)
{
    // Kept in the manager's order, since the tests check the order in which documents come back as
    // well as which ones do.
    std::vector<std::string> names;
    for (int i = 0; i < data.GetDataInfoCount(); ++i)
        names.push_back(fs::path(data.GetDataInfo(i)->m_strPath.str()).filename().string());
    return names;
}

std::map<fs::path, std::string> bytesUnder(const fs::path& folder)
{
    // Holds whole contents by path, so comparing two of these maps shows a file added, removed or
    // altered. It expects a folder of plain files and does not descend.
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Documents an earlier start left open, oldest first: what only the context holds (changes not
// saved, a file gone) and the reference come back, and of those saved as they are the current one
// and the newest, three in all. The technician's files stay as they were.
TEST_F(WorkingContext, AStartBringsBackWhatOnlyTheContextHoldsAndTheNewestSavedDocuments)
{
    const fs::path saved = m_folder / "data";
    fs::create_directories(saved);
    {
        CTraceStoreManager before;
        // The order gives the indexes used below: old-a is 0, old-b 1, changed 2, reference 3,
        // gone 4, and run-a to run-d are 5 to 8.
        for (const char* name : {"old-a.trc", "old-b.trc", "changed.trc", "reference.trc", "gone.trc", "run-a.trc",
                 "run-b.trc", "run-c.trc", "run-d.trc"})
            ASSERT_NO_FATAL_FAILURE(openSaved(before, saved / name));
        before.GetDataInfo(2)->GetDocument()->put_SaveSoftwareVersion(Bstr(u"changed since"));
        before.GetDataInfo(3)->GetFiberInfo(0)->SetSelected(1);
        // Removed after the document was opened and before the save, so the copy in the context is
        // the last one there is.
        fs::remove(saved / "gone.trc");
        before.SetCurrentIndex(1);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    const auto files = bytesUnder(saved);

    CTraceStoreManager after;
    ASSERT_TRUE(CContextualSetupDUVE(&after).Restore(m_context, false));
    // Documents 2, 3 and 4 come back for what only the context holds. Of the clean ones 0, 1, 5,
    // 6, 7 and 8, the current one (1) takes one of the three places and the newest two (7 and 8)
    // the others, so 0, 5 and 6 are left out.
    EXPECT_EQ(openNames(after),
        (std::vector<std::string> {"old-b.trc", "changed.trc", "reference.trc", "gone.trc", "run-c.trc", "run-d.trc"}));
    // old-b.trc was at index 1 when saved and moves to 0 because old-a.trc is left out, so the
    // saved index cannot be used as it stands.
    EXPECT_EQ(after.GetCurrentIndex(), 0) << "the current document, wherever it now stands";
    EXPECT_TRUE(isDirty(after.GetDataInfo(1)->GetDocument()));
    EXPECT_EQ(after.GetDataInfo(2)->GetFiberInfo(0)->IsSelected(), 1);
    EXPECT_EQ(bytesUnder(saved), files) << "no saved file touched";
    // The copies keep the numbers they were saved under: run-c.trc is now at index 4 but its file
    // is still _F_7.
    EXPECT_EQ(filesLeft(),
        (std::set<std::string>{"DuveContextual.cfg_F_1", "DuveContextual.cfg_F_2", "DuveContextual.cfg_F_3",
            "DuveContextual.cfg_F_4", "DuveContextual.cfg_F_7", "DuveContextual.cfg_F_8", "data"}))
        << "only the files of the documents reopened left";
}

// Every run measures once and closes, its measurement saved: a start brings back no more than
// the newest three, whatever number of runs came before.
TEST_F(WorkingContext, ManyRunsThatMeasuredLeaveABoundedContext)
{
    const fs::path saved = m_folder / "data";
    fs::create_directories(saved);
    for (int run = 0; run < 8; ++run) {
        CTraceStoreManager data;
        // The result is ignored because the first run finds no context to restore.
        CContextualSetupDUVE(&data).Restore(m_context, false);
        ASSERT_NO_FATAL_FAILURE(openSaved(data, saved / ("run-" + std::to_string(run) + ".trc")));
        ASSERT_TRUE(CContextualSetupDUVE(&data).Save(m_context, false));
    }
    CTraceStoreManager restarted;
    ASSERT_TRUE(CContextualSetupDUVE(&restarted).Restore(m_context, false));
    // From the fifth run on, a start reopens three documents and the close saves four. The last
    // run reopens run-4 to run-6 and adds run-7; this restart then leaves out run-4.
    EXPECT_EQ(openNames(restarted), (std::vector<std::string> {"run-5.trc", "run-6.trc", "run-7.trc"}));
    EXPECT_EQ(restarted.GetCurrentIndex(), 2);
    EXPECT_EQ(bytesUnder(saved).size(), 8u) << "every run's file stays";
}

// The tree file reads well here but none of its documents do. Replacing the open documents with an
// empty set would lose them for nothing, so the restore must report failure and leave them.
TEST_F(WorkingContext, AContextWithoutReadableDocumentsLeavesTheOpenOnesInPlace)
{
    {
        CTraceStoreManager before;
        openTwoDocuments(before);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    for (const char* name : {"DuveContextual.cfg_F_0", "DuveContextual.cfg_F_1"})
        std::ofstream(m_folder / name, std::ios::trunc) << "damaged";
    CTraceStoreManager open;
    open.AddDocument(measuredDocument({1310}).get(), "kept.trc");
    EXPECT_FALSE(CContextualSetupDUVE(&open).Restore(m_context, false));
    ASSERT_EQ(open.GetDataInfoCount(), 1);
    EXPECT_EQ(open.GetDataInfo(0)->m_strPath, "kept.trc");
    EXPECT_EQ(filesLeft(),
        (std::set<std::string>{"DuveContextual.cfg_F_0.damaged", "DuveContextual.cfg_F_1.damaged"}));
    // Taking the list also empties it, so each entry is handed out once; both damaged copies are
    // named.
    EXPECT_EQ(TakeDamagedSettings().size(), 2u);
}

// What stands in the context's place and does not read is kept aside and named, as a damaged
// settings file is, once: the open documents stay, and the next save writes a context again.
TEST_F(WorkingContext, AContextThatDoesNotReadIsKeptAsideAndNamedOnce)
{
    // Each case puts something else at the context's path and gives the text the report must
    // contain and the kind of entry that must still be there under the .damaged name.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* problem;
        fs::file_type kept;
    } cases[] = {
        {"random bytes",
            [](const fs::path& p) {
                duve::testing::writeWholeFile(p, {0x17, 0xe2, 0x9b, 0x40, 0x05, 0xcd, 0x61, 0x3a});
            },
            "Read has failed.", fs::file_type::regular},
        {"an empty file", [](const fs::path& p) { duve::testing::writeWholeFile(p, {}); }, "Read has failed.",
            fs::file_type::regular},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "it is a folder",
            fs::file_type::directory},
        // Once a wait at start, for ever, for a writer that never came.
        {"a FIFO nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
            "it is no file but a device or pipe", fs::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // The list outlives a manager, so leftovers are dropped here and the count of one below
        // belongs to this case.
        TakeDamagedSettings();
        c.make(m_folder / "DuveContextual.cfg");
        CTraceStoreManager data;
        data.AddDocument(measuredDocument({1310}).get(), "kept.trc");
        EXPECT_FALSE(CContextualSetupDUVE(&data).Restore(m_context, false));
        ASSERT_EQ(data.GetDataInfoCount(), 1);
        const auto listed = TakeDamagedSettings();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].m_file, (m_folder / "DuveContextual.cfg").string());
        EXPECT_EQ(listed[0].m_keptAs, "DuveContextual.cfg.damaged");
        EXPECT_NE(listed[0].m_problem.find(c.problem), std::string::npos) << listed[0].m_problem;
        // Looks at the entry itself without opening it or following a link, so a pipe can be
        // checked without waiting for a writer.
        EXPECT_EQ(fs::symlink_status(m_folder / "DuveContextual.cfg.damaged").type(), c.kept);
        EXPECT_FALSE(CContextualSetupDUVE(&data).Restore(m_context, false));
        EXPECT_TRUE(TakeDamagedSettings().empty()) << "named once";
        // Moving the bad entry aside frees the path. Were a folder or pipe still there, a regular
        // file could not take its place.
        EXPECT_TRUE(CContextualSetupDUVE(&data).Save(m_context, false));
        EXPECT_TRUE(fs::is_regular_file(m_folder / "DuveContextual.cfg"));
    }
}

// Unlike a context with no readable document at all, one good copy is enough for the restore to
// succeed, with the damaged document simply missing from the set.
TEST_F(WorkingContext, ADamagedDocumentFileLosesOnlyItsDocument)
{
    {
        CTraceStoreManager before;
        openTwoDocuments(before);
        ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
    }
    std::ofstream(m_folder / "DuveContextual.cfg_F_0", std::ios::trunc) << "damaged";
    TakeDamagedSettings();
    CTraceStoreManager after;
    ASSERT_TRUE(CContextualSetupDUVE(&after).Restore(m_context, false));
    ASSERT_EQ(after.GetDataInfoCount(), 1);
    EXPECT_EQ(after.GetDataInfo(0)->m_strPath, "C:\\traces\\second.sor");
    EXPECT_EQ(filesLeft(), (std::set<std::string>{"DuveContextual.cfg_F_0.damaged", "DuveContextual.cfg_F_1"}))
        << "kept aside, not deleted";
    const auto listed = TakeDamagedSettings();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].m_file, (m_folder / "DuveContextual.cfg_F_0").string());
    EXPECT_EQ(listed[0].m_loss, "the document it held is not reopened");
    EXPECT_FALSE(listed[0].m_problem.empty());
    // The text is meant for a user, so an error must be put in words and not as a hexadecimal
    // code.
    EXPECT_EQ(listed[0].m_problem.find("0x"), std::string::npos) << "no bare code: " << listed[0].m_problem;
}

// A folder, a FIFO or a device where a document's file belongs, whether the context lists it or
// not, is no copy a save wrote: it is kept aside and named once, the other documents come back,
// and the next save writes every file of the context again.
TEST_F(WorkingContext, ADocumentFileThatIsNoFileIsKeptAsideAndNamedOnce)
{
    // The link to /dev/zero is the harshest case, as reading it would never reach an end. Its kept
    // type is symlink because the link itself is moved and not what it points to.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type kept;
        const char* problem;
    } nodes[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, fs::file_type::directory,
            "it is a folder"},
        {"a FIFO nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
            fs::file_type::fifo, "it is no file but a device or pipe"},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink,
            "it is no file but a device or pipe"},
    };
    for (const auto& node : nodes) {
        // Without a context the odd entry stands alone in the folder and no list mentions it, so
        // it has to be found by its name.
        for (const bool listed : {true, false}) {
            SCOPED_TRACE(std::string(node.what) + (listed ? ", listed" : ", with no context"));
            fs::remove_all(m_folder);
            fs::create_directories(m_folder);
            if (listed) {
                CTraceStoreManager before;
                openTwoDocuments(before);
                ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
            }
            // Clears the copy a save wrote, if there is one; with no context there is nothing to
            // remove, and fs::remove does not treat that as an error.
            fs::remove(m_folder / "DuveContextual.cfg_F_0");
            node.make(m_folder / "DuveContextual.cfg_F_0");
            TakeDamagedSettings();
            CTraceStoreManager after;
            // With a context the second document still comes back and the restore succeeds.
            // Without one it returns false, yet the entry is moved aside and named all the same.
            EXPECT_EQ(CContextualSetupDUVE(&after).Restore(m_context, false), listed);
            EXPECT_EQ(after.GetDataInfoCount(), listed ? 1 : 0) << "the other document comes back";
            const auto named = TakeDamagedSettings();
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(named[0].m_file, (m_folder / "DuveContextual.cfg_F_0").string());
            EXPECT_EQ(named[0].m_keptAs, "DuveContextual.cfg_F_0.damaged");
            EXPECT_NE(named[0].m_problem.find(node.problem), std::string::npos) << named[0].m_problem;
            EXPECT_EQ(fs::symlink_status(m_folder / "DuveContextual.cfg_F_0.damaged").type(), node.kept)
                << "kept as it was";
            EXPECT_FALSE(CContextualSetupDUVE(&after).Restore(m_context, false));
            EXPECT_TRUE(TakeDamagedSettings().empty()) << "named once";

            CTraceStoreManager next;
            openTwoDocuments(next);
            EXPECT_TRUE(CContextualSetupDUVE(&next).Save(m_context, false)) << "the next save is not refused";
            // Checks the entry itself, so a link that leads to a regular file would not pass for a
            // written copy.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_folder / "DuveContextual.cfg_F_0")));
        }
    }
}

TEST_F(WorkingContext, ModifiedOpenDocumentsAreReplacedOnlyWhenTheUserAgrees)
{
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "agreed" : "refused");
        {
            CTraceStoreManager before;
            openTwoDocuments(before);
            ASSERT_TRUE(CContextualSetupDUVE(&before).Save(m_context, false));
        }
        CTraceStoreManager open;
        // Not marked saved, so it is the one modified document the question below is asked about.
        open.AddDocument(measuredDocument({1310}).get(), "changed.trc");
        // Starts at -1, a count that cannot occur, so a question never asked is told apart from
        // one asked about no documents.
        int asked = -1;
        const bool replaced = CContextualSetupDUVE(&open).Restore(m_context, false, [&](int modified) {
            asked = modified;
            return agree;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(replaced, agree);
        EXPECT_EQ(open.GetDataInfoCount(), agree ? 2 : 1);
        const std::set<std::string> reopened{"DuveContextual.cfg_F_0", "DuveContextual.cfg_F_1"};
        // A refusal also uses up the context: the tree file and both copies are removed, so the
        // same question does not return at the next start.
        EXPECT_EQ(filesLeft(), agree ? reopened : std::set<std::string>{});
    }
}

// Works on strings alone, so it needs no fixture or scratch folder.
TEST(ContextFileName, TheModuleIdentificationCannotLeaveTheFolder)
{
    // Separators, wildcards and spaces become underscores, while dots inside a longer name stay,
    // harmless once no separator is left. An id of just ".." turns into two underscores, and the
    // one that joins it to the file name makes three. An empty id adds neither prefix nor joining
    // underscore.
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"", "C:\\Config\\DuveContextual.cfg"},
        {"MOD-8123.A", "C:\\Config\\MOD-8123.A_DuveContextual.cfg"},
        {"..", "C:\\Config\\___DuveContextual.cfg"},
        {"..\\..\\Windows\\x", "C:\\Config\\.._.._Windows_x_DuveContextual.cfg"},
        {"a/b:c*d?", "C:\\Config\\a_b_c_d__DuveContextual.cfg"},
        {"name with space", "C:\\Config\\name_with_space_DuveContextual.cfg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContextFilePath("C:\\Config", c.id), c.expected) << c.id;
        // A folder given with a closing backslash must yield the same path, without a doubled
        // separator.
        EXPECT_EQ(ContextFilePath("C:\\Config\\", c.id), c.expected) << c.id;
    }
}

} // namespace
