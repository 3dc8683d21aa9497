/*
 * Checks which print jobs a batch call queues for different kinds of file, and what it leaves
 * untouched in the file manager. StoredFiles replaces the document loader and saver with an
 * in-memory map, so a test puts a document under a name, calls Batch with that name and reads the
 * queue or the saved document back. The fixture registers a host before each test, and the queue
 * grows over the calls made within one test.
 */
#include "DuveFixture.h"

#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/QvtpExports.h"

#include "platform/dockeeper/DocKeeper.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace qvtp {
namespace {

// Files of a test: read from and written to memory.
class StoredFiles {
public:
    // Both callbacks capture this, so the object must stay in place for as long as they are
    // installed. The lock lets them run on another thread than the test.
    StoredFiles()
    {
        dockeeper::SetDocumentLoader([this](const std::string& path) -> std::optional<dockeeper::Document> {
            std::lock_guard lock(m_mutex);
            auto found = m_files.find(path);
            return found == m_files.end() ? std::nullopt : std::optional(found->second);
        });
        dockeeper::SetDocumentSaver([this](const dockeeper::Document& document, const std::string& path) {
            std::lock_guard lock(m_mutex);
            m_files[path] = document;
            return true;
        });
    }
    ~StoredFiles()
    {
        // The callbacks go before the map and mutex they use are destroyed.
        dockeeper::SetDocumentLoader(nullptr);
        dockeeper::SetDocumentSaver(nullptr);
    }
    void Put(const std::string& path, dockeeper::Document document)
    {
        std::lock_guard lock(m_mutex);
        m_files[path] = std::move(document);
    }
    std::optional<dockeeper::Document> Get(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_files.find(path);
        return found == m_files.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::mutex m_mutex;
    std::map<std::string, dockeeper::Document> m_files;
};

// The fixture's document holds one acquisition, so count - 1 copies are added. Copy i gets the
// wavelength 1000 + i, which lets a test tell which acquisition was saved; acquisition 0 keeps the
// fixture's own.
dockeeper::Document withAcquisitions(int count, int type)
{
    auto document = testing::DuveFixture();
    document.m_type = type;
    for (int i = 1; i < count; ++i) {
        document.m_acquisitions.push_back(document.m_acquisitions.front());
        document.m_acquisitions.back().m_wavelengthNm = 1000.0 + i;
    }
    return document;
}

class BatchPrinting : public ::testing::Test {
protected:
    // A fatal failure here makes the test body be skipped, so no test runs against an unregistered
    // host.
    void SetUp() override { ASSERT_EQ(m_app.RegisterHost(nullptr, "/tmp", &m_options, "PRNOTDR.CFG"), 1); }

    int Batch(const std::string& file)
    {
        return m_app.BatchPrint(file, "/tmp/batch", "document", 0, 0, RegistryRecord {});
    }

    // Members are destroyed in reverse order: the application goes first, while the options it was
    // given by address and the stored files still exist.
    StoredFiles m_files;
    CPrintData m_options;
    CPrintApp m_app;
};

// One row of the table below: the properties given to the document and the job kind expected from
// them.
struct FileCase {
    const char* m_name;
    int m_group;
    int m_type;
    int m_acquisitions;
    int m_bidirectional;
    // -1: nothing queued.
    int m_kind;
};

TEST_F(BatchPrinting, TheKindOfFileDecidesTheJob)
{
    const FileCase cases[] = {
        { "one bidirectional measurement", dockeeper::GroupDuve, dockeeper::TypeBidirectional, 1, 1, 2 },
        { "two bidirectional measurements", dockeeper::GroupDuve, dockeeper::TypeBidirectional, 1, 2, -1 },
        { "one acquisition", dockeeper::GroupDuve, dockeeper::TypeMultiAcquisition, 1, 0, 0 },
        { "a single trace", dockeeper::GroupDuve, dockeeper::TypeSingle, 1, 0, -1 },
        { "a wavelength meter file", dockeeper::GroupWlm, dockeeper::TypeSingle, 1, 0, 0 },
        { "an OSA file", dockeeper::GroupOsa, dockeeper::TypeSingle, 1, 0, 0 },
    };
    for (const auto& test : cases) {
        auto document = withAcquisitions(test.m_acquisitions, test.m_type);
        document.m_group = test.m_group;
        document.m_bidirectionalCount = test.m_bidirectional;
        m_files.Put(test.m_name, document);
        // The cases share one application and its queue, so each is judged by the growth since
        // this count and by the last job.
        const auto before = m_app.QueuedJobs();
        EXPECT_EQ(Batch(test.m_name), 1) << test.m_name;
        const auto jobs = m_app.QueuedJobList();
        // A file that loads but gives no job still answers 1; the queue alone shows the
        // difference.
        if (test.m_kind < 0) {
            EXPECT_EQ(jobs.size(), before) << test.m_name;
            continue;
        }
        // Fatal, because back() on an empty list would be undefined.
        ASSERT_EQ(jobs.size(), before + 1) << test.m_name;
        EXPECT_EQ(jobs.back().m_kind, test.m_kind) << test.m_name;
        EXPECT_EQ(jobs.back().m_fileA, test.m_name);
        EXPECT_EQ(jobs.back().m_documentName, "document");
        // These kinds print straight from the given file, without a temporary one.
        EXPECT_TRUE(jobs.back().m_fileC.empty()) << test.m_name;
    }
}

TEST_F(BatchPrinting, AFileThatDoesNotLoadQueuesNothingAndAnswersZero)
{
    // Nothing was stored under this name, so the loader answers with no document.
    EXPECT_EQ(Batch("missing.trc"), 0);
    EXPECT_EQ(m_app.QueuedJobs(), 0u);
}

TEST_F(BatchPrinting, AcquisitionOneOfAMultiAcquisitionFileGoesToANumberedTemporaryFile)
{
    m_files.Put("three.trc", withAcquisitions(3, dockeeper::TypeMultiAcquisition));
    ASSERT_EQ(Batch("three.trc"), 1);
    // The same file twice: the number in the temporary name has to advance, or the second job
    // would overwrite the file the first one still needs.
    ASSERT_EQ(Batch("three.trc"), 1);
    const auto jobs = m_app.QueuedJobList();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].m_kind, 1);
    EXPECT_EQ(jobs[0].m_fileC, "/tmp/batch\\$XYZ0.tmp");
    EXPECT_EQ(jobs[1].m_fileC, "/tmp/batch\\$XYZ1.tmp");
    const auto saved = m_files.Get(jobs[0].m_fileC);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->m_acquisitions.size(), 1u);
    // Index 1 carries 1000 + 1. Index 0 or 2 would show the fixture's wavelength or 1002.
    EXPECT_EQ(saved->m_acquisitions[0].m_wavelengthNm, 1001.0) << "acquisition 1";
    EXPECT_EQ(saved->m_type, dockeeper::TypeMultiAcquisition);
}

// A job printing from its slot keeps its file and its current slot while a batch call inspects
// another file.
TEST_F(BatchPrinting, TheFileManagerSlotsInUseStayAsTheyWere)
{
    m_files.Put("printing.trc", testing::DuveFixture());
    m_files.Put("three.trc", withAcquisitions(3, dockeeper::TypeMultiAcquisition));
    const int slot = file_FindNextAvailableIndex();
    file_SetCurrentIndex(slot);
    ASSERT_EQ(file_Load("printing.trc"), 0);
    ASSERT_EQ(Batch("three.trc"), 1);
    EXPECT_EQ(file_GetCurrentIndex(), slot);
    // The two files differ in their count, 1 against 3, so a batch call that loaded over this slot
    // would show here.
    EXPECT_EQ(data_GetNbOfAcq(), 1u) << "the printing job's file is still in its slot";
    EXPECT_EQ(file_FindNextAvailableIndex(), slot + 1) << "the batch call freed the slots it took";
    // The slots belong to the file manager, not to the fixture, so a slot left filled would carry
    // over into later tests.
    file_ClearMemoryOfIndex(slot);
}

TEST_F(BatchPrinting, ABatchCallTurnsBatchPrintingOnAndTraceComparisonOff)
{
    m_app.SetPrintTraceComp(1);
    EXPECT_EQ(m_app.SettingsForReport().m_batchPrint, 0);
    EXPECT_EQ(m_app.SettingsForReport().m_traceComparison, 1);
    // The file does not load, and its answer is ignored: the settings change even when nothing can
    // be queued.
    Batch("missing.trc");
    EXPECT_EQ(m_app.SettingsForReport().m_batchPrint, 1);
    EXPECT_EQ(m_app.SettingsForReport().m_traceComparison, 0);
}

} // namespace
} // namespace qvtp
