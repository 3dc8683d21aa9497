// Opening and reverting through the converter, and the offer to save before a document goes:
// who is asked, what is written, and when the caller may delete the document.

#include "app/Duve/files/TraceFileFlows.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/tests/TraceDocuments.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/server/ComApi.h"
#include "platform/testing/TestFiles.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace file_flows_test;

namespace {

// Text of the message boxes shown, in order. It is global, like the answers, because the hook that
// fills it is a free function without access to the fixture.
std::vector<std::u16string> g_questions;
// Replies for the coming boxes, taken from the front. A test queues them in the order in which it
// expects the questions.
std::vector<int> g_answers;

// The flows' own questions and notices, as against the framework's file errors.
bool askedByTheFlows(std::u16string_view text)
{
    // Only the openings are compared, as file names can follow them. A text shorter than an
    // opening yields a shorter substring and simply does not match.
    for (std::u16string_view start : {u"Do you want to revert", u"Unsaved data", u"The file \"", u"Unable to load"})
        if (text.substr(0, start.size()) == start)
            return true;
    return false;
}

// Stands in for the user at message boxes: notes the text, checks that the flows' own questions
// come from a CMultlangMessageBox, and returns the next queued answer. File errors of the
// framework, such as one starting with "Access denied", skip the check of the box.
int answer(HWND box, std::u16string_view text, std::u16string_view, UINT type)
{
    g_questions.emplace_back(text);
    if (askedByTheFlows(text)) {
        // FromHandlePermanent finds only windows that already have a CWnd object attached, so the
        // cast tests the real class of the box; a plain system box gives null and fails here.
        EXPECT_NE(dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box)), nullptr) << "the program's box";
    }
    // An unexpected question is closed the way that changes nothing.
    if (g_answers.empty())
        return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    const int next = g_answers.front();
    g_answers.erase(g_answers.begin());
    return next;
}

// A measured document of one fibre with a trace per wavelength (nanometres), as the converter
// writes and reads it.
ComPtr<ITraceStore> measured(std::vector<double> nanometres)
{
    // Scales the by-value copy, so the caller's list stays in nanometres: 1310 becomes 1.31e-6.
    for (double& wavelength : nanometres)
        wavelength *= 1e-9;
    return transcoder_test::buildDocument({ nanometres });
}

bool startsWith(const std::u16string& text, std::u16string_view start)
{
    // Searching backwards from position 0 can match at index 0 alone, so the rest of the text is
    // not scanned.
    return text.rfind(start, 0) == 0;
}

class TraceFileFlows : public ::testing::Test {
protected:
    // Once for the suite is enough, but it must come before the converter is created by class id.
    static void SetUpTestSuite() { RegisterServers(); }
    void SetUp() override
    {
        g_questions.clear();
        g_answers.clear();
        m_previous = SetMessageBoxHook(answer);
        m_folder = duve::testing::makeScratchFolder("file-flows");
        // Back to the default cable, on which the automatic file naming test builds.
        m_cables.ResetToDefault();
        // Replaces the save browser: the request is kept for inspection and the first queued
        // choice is handed out. An empty queue acts as a user who cancels.
        SetSaveBrowser([this](const SaveBrowserRequest& request) -> std::optional<SaveBrowserChoice> {
            m_requests.push_back(request);
            if (m_chosen.empty())
                return std::nullopt;
            auto choice = m_chosen.front();
            m_chosen.erase(m_chosen.begin());
            return choice;
        });
    }
    void TearDown() override
    {
        SetSaveBrowser({});
        SetMessageBoxHook(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    CString path(const std::string& name) const { return CString((m_folder / name).string()); }
    SaveBrowserChoice choice(const std::string& name, ESaveFormat format) const
    {
        // The folder ends in "/", the same form in which the tests expect folders back from the
        // storage and in browser requests. The "Always Show" value keeps its default unless a test
        // sets it afterwards.
        return { path(name), CString(name), CString(m_folder.string() + "/"), format };
    }
    // A native file of the document, written by the converter.
    void save(ITraceStore* document, const std::string& name, ESaveFormat format = TraceStoreFormat)
    {
        ComPtr<ITraceTranscoder> converter;
        // A failed ASSERT leaves this helper but not the calling test, which then goes on without
        // the file.
        ASSERT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
        ASSERT_EQ(converter->SaveToFile(document, Bstr::fromUtf8(std::string(path(name))), format, 1), S_OK);
    }
    // Offers in the native format. True means the caller may let the document go, which includes
    // the case where the user declined to save. Tests for another format call OfferToSaveDocument
    // themselves.
    bool offer(CTraceStoreInfo* document, BYTE* askAgain = nullptr)
    {
        return OfferToSaveDocument(document, m_storage, TraceStoreFormat, &m_cables, askAgain, false);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(m_folder / name); }

    MessageBoxHook m_previous = nullptr;
    std::filesystem::path m_folder;
    CTraceStoreManager m_data;
    CDataStorageDuve m_storage { CString() };
    CSerializableMultipleSetupCable m_cables;
    std::vector<SaveBrowserRequest> m_requests;
    std::vector<SaveBrowserChoice> m_chosen;
};

TEST_F(TraceFileFlows, OpenAddsTheFileAsTheCurrentDocument)
{
    save(measured({ 1310, 1550 }).get(), "a.trc");
    save(measured({ 1550 }).get(), "b.sor", Bellcore);
    ASSERT_TRUE(OpenOrRevertTraceFile(m_data, path("a.trc"), nullptr, true));
    ASSERT_TRUE(OpenOrRevertTraceFile(m_data, path("b.sor"), nullptr, true));
    // Both documents stay open: a.trc at index 0 with its two wavelengths as two traces, b.sor at
    // index 1 and current. The formats were not passed in, so they come from opening the files.
    ASSERT_EQ(m_data.GetDataInfoCount(), 2);
    EXPECT_EQ(m_data.GetDataInfo(0)->m_nFormat, TraceStoreFormat);
    EXPECT_EQ(m_data.GetDataInfo(0)->GetFiberInfo(0)->GetTraceCount(), 2);
    EXPECT_EQ(m_data.GetCurrentIndex(), 1);
    EXPECT_EQ(m_data.GetCurrentDataInfo()->m_nFormat, Bellcore);
    EXPECT_EQ(std::string(m_data.GetCurrentDataInfo()->m_strPath), std::string(path("b.sor")));
    EXPECT_TRUE(g_questions.empty());
}

TEST_F(TraceFileFlows, OpeningAnOpenFileAsksToRevert)
{
    save(measured({ 1550 }).get(), "a.trc");
    // The two names differ only in letter case, so this needs a file system that keeps them apart;
    // otherwise the second save would replace the first file.
    save(measured({ 1550 }).get(), "A.trc");
    ASSERT_TRUE(OpenOrRevertTraceFile(m_data, path("a.trc"), nullptr, true));
    // Kept to compare identity: after No the very same document object must still be there, not an
    // equal one loaded again.
    ITraceStore* first = m_data.GetCurrentDataInfo()->GetDocument();

    g_answers = { IDNO };
    EXPECT_TRUE(OpenOrRevertTraceFile(m_data, path("a.trc"), nullptr, true));
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_questions[0], u"Do you want to revert to the saved \"" + std::u16string(Bstr::fromUtf8(std::string(path("a.trc"))).view()) + u"\"?");
    EXPECT_EQ(m_data.GetDataInfoCount(), 1);
    EXPECT_EQ(m_data.GetCurrentDataInfo()->GetDocument(), first);

    // No answer is queued here, and the question count staying at 1 shows that none was needed.
    ASSERT_TRUE(OpenOrRevertTraceFile(m_data, path("A.trc"), nullptr, true));
    EXPECT_EQ(m_data.GetDataInfoCount(), 2) << "another letter case is another file";
    EXPECT_EQ(g_questions.size(), 1u);

    // Before this the order is a.trc, A.trc. Yes drops the old a.trc and appends the reloaded one,
    // giving A.trc at 0 and a.trc at 1, so the count stays 2.
    g_answers = { IDYES };
    EXPECT_TRUE(OpenOrRevertTraceFile(m_data, path("a.trc"), nullptr, true));
    ASSERT_EQ(m_data.GetDataInfoCount(), 2);
    EXPECT_EQ(std::string(m_data.GetDataInfo(1)->m_strPath), std::string(path("a.trc")));
    EXPECT_EQ(m_data.GetCurrentIndex(), 1) << "the reloaded document is the last and current";
}

TEST_F(TraceFileFlows, ASorFileWhoseChecksumDisagreesIsOpenedAndSaysSo)
{
    save(measured({1550}).get(), "b.sor", Bellcore);
    std::ifstream in(m_folder / "b.sor", std::ios::binary);
    // Stream buffer iterators read raw bytes without skipping white space. Braces still select the
    // range constructor here, because an iterator does not convert to a byte.
    std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // Guards the index size() - 2 used by the checksum lambda.
    ASSERT_GT(bytes.size(), 2u);
    // The checksum is the file's last two bytes, low byte first.
    const auto checksum = [&] { return bytes[bytes.size() - 2] | bytes.back() << 8; };
    // Taken before the change. The lambda captures the vector by reference, so its second call
    // sees the altered byte.
    const int computed = checksum();
    // Flipping the bits of the high byte is sure to change the stored value and leaves the data it
    // covers alone. With last bytes 34 12, for example, computed is 0x1234 and stored becomes
    // 0xED34.
    bytes.back() ^= 0xFF;
    const int stored = checksum();
    duve::testing::writeWholeFile(m_folder / "b.sor", bytes);
    g_answers = {IDOK};
    ASSERT_TRUE(OpenOrRevertTraceFile(m_data, path("b.sor"), nullptr, true));
    EXPECT_EQ(m_data.GetDataInfoCount(), 1);
    ASSERT_EQ(g_questions.size(), 1u);
    const std::string said = utf16ToUtf8(g_questions[0]);
    char expected[256];
    // The whole text is compared, so the order of the two values matters: stored first, computed
    // second, each padded to four hex digits.
    std::snprintf(expected, sizeof expected,
        "The file \"%s\" is open, but it does not agree with itself: the stored checksum 0x%04X does not match the "
        "file's data (0x%04X).",
        std::string(path("b.sor")).c_str(), static_cast<unsigned>(stored), static_cast<unsigned>(computed));
    EXPECT_EQ(said, expected) << "the file named once, one full stop";
}

TEST_F(TraceFileFlows, AFileTheConverterCannotReadAddsNothing)
{
    // Two failures are covered: a file that exists but holds no readable document, and one that
    // does not exist. No answers are queued, so an error box would be closed by the hook's
    // default.
    duve::testing::writeWholeFile(m_folder / "bad.trc", std::vector<std::uint8_t>(64, 0x5A));
    EXPECT_FALSE(OpenOrRevertTraceFile(m_data, path("bad.trc"), nullptr, true));
    EXPECT_EQ(m_data.GetDataInfoCount(), 0);
    EXPECT_FALSE(OpenOrRevertTraceFile(m_data, path("gone.trc"), nullptr, false));
    EXPECT_EQ(m_data.GetDataInfoCount(), 0);
}

// Who is asked before a modified document goes, and what the caller may do then.
TEST_F(TraceFileFlows, SaveOfferQuestionsAndAnswers)
{
    // One row of the table: how the document and the storage are set up, what the user answers,
    // whether the browser returns a file, and then the expected return value, number of questions
    // and presence of saved.trc.
    struct Case {
        const char* what;
        bool named;
        bool prompt;
        std::vector<int> answers;
        bool browserChooses;
        bool result;
        std::size_t questions;
        bool written;
    };
    // The browser has a choice ready even in the No and Cancel rows, so a flow that wrongly went
    // on to save would leave saved.trc behind and be noticed.
    const Case cases[] = {
        { "No keeps nothing and lets the caller go on", true, true, { IDNO }, true, true, 1, false },
        { "Cancel stops the caller", true, true, { IDCANCEL }, true, false, 1, false },
        { "Yes then a cancelled browser stops the caller", true, true, { IDYES }, false, false, 1, false },
        { "Yes saves", true, true, { IDYES }, true, true, 1, true },
        { "an unnamed document is asked about when prompting", false, true, { IDYES }, true, true, 1, true },
        { "an unnamed document without prompting is let go unsaved", false, false, {}, true, true, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share the folder. Without this the last row, which expects no file, would find the
        // one written by the row before it.
        std::filesystem::remove(m_folder / "saved.trc");
        g_questions.clear();
        g_answers = c.answers;
        // No and Cancel leave their choice unused; it must not serve a later row, such as the one
        // whose browser is cancelled.
        m_chosen.clear();
        if (c.browserChooses)
            m_chosen.push_back(choice("saved.trc", TraceStoreFormat));
        m_storage.m_promptBeforeDiscarding = c.prompt ? 1 : 0;
        CTraceStoreManager data;
        // A document added directly counts as unsaved, unlike one opened from a file, so it
        // qualifies for the offer.
        data.AddDocument(measured({ 1550 }).get(), c.named ? path("old.trc") : CString());
        EXPECT_EQ(offer(data.GetCurrentDataInfo()), c.result);
        EXPECT_EQ(g_questions.size(), c.questions);
        if (c.questions) {
            EXPECT_TRUE(startsWith(g_questions[0], u"Unsaved data. Would you like to save \""));
        }
        EXPECT_EQ(exists("saved.trc"), c.written);
        // After a save the document takes on the path and format of the file chosen in the
        // browser, no longer old.trc or an empty name.
        if (c.written) {
            EXPECT_EQ(std::string(data.GetCurrentDataInfo()->m_strPath), std::string(path("saved.trc")));
            EXPECT_EQ(data.GetCurrentDataInfo()->m_nFormat, TraceStoreFormat);
        }
    }
}

TEST_F(TraceFileFlows, AnUnmodifiedDocumentIsNotOffered)
{
    save(measured({ 1550 }).get(), "a.trc");
    ASSERT_TRUE(OpenOrRevertTraceFile(m_data, path("a.trc"), nullptr, true));
    EXPECT_TRUE(offer(m_data.GetCurrentDataInfo()));
    // Without a document there is nothing to lose, so the caller may go on.
    EXPECT_TRUE(offer(nullptr));
    EXPECT_TRUE(g_questions.empty());
    EXPECT_TRUE(m_requests.empty());
}

// After Yes to all the named documents of the same close are saved without a question.
TEST_F(TraceFileFlows, ClearedAskAgainSavesNamedDocumentsWithoutAQuestion)
{
    m_data.AddDocument(measured({ 1550 }).get(), path("n.trc"));
    m_chosen.push_back(choice("n.trc", TraceStoreFormat));
    // Zero skips the question; the null pointer passed by other tests leaves it in place. The
    // browser still opens, once, with the document's name filled in.
    BYTE askAgain = 0;
    EXPECT_TRUE(offer(m_data.GetCurrentDataInfo(), &askAgain));
    EXPECT_TRUE(g_questions.empty());
    EXPECT_TRUE(exists("n.trc"));
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(std::string(m_requests[0].fileName), "n.trc");
}

// The offer looks at the offered document's own trace and format: a document whose format
// allows nothing is not offered, and another document is offered whatever is current.
TEST_F(TraceFileFlows, PermissionIsThatOfTheOfferedDocument)
{
    m_data.AddDocument(measured({ 1550 }).get(), path("own.trc"));
    // Still used after the second AddDocument, so the manager must not move its info objects when
    // it grows.
    CTraceStoreInfo* own = m_data.GetCurrentDataInfo();
    m_data.AddDocument(measured({ 1550 }).get(), path("report.asc"));
    CTraceStoreInfo* other = m_data.GetCurrentDataInfo();
    other->m_nFormat = Ascii;

    // Here own is offered while other is the current document. One question proves that the
    // current document's Ascii format was not consulted.
    g_answers = { IDNO };
    EXPECT_TRUE(offer(own));
    EXPECT_EQ(g_questions.size(), 1u) << "the current document's permission does not silence the offer";
    // Emptied so that the check after the next offer counts that offer alone.
    g_questions.clear();
    EXPECT_TRUE(offer(other));
    EXPECT_TRUE(g_questions.empty());
}

// One file of a split save not written: the save failed, none of its files is left (a wavelength
// alone is no measurement, and no temporary stays), and the caller keeps the document.
TEST_F(TraceFileFlows, SplitSaveWithAFileNotWrittenLeavesNone)
{
    m_data.AddDocument(measured({ 1310, 1550, 1625 }).get(), path("x.trc"));
    CTraceStoreInfo* document = m_data.GetCurrentDataInfo();
    // A directory already holding the name of the 1550 part makes that one file impossible to
    // write, while the names for 1310 and 1625 are free.
    std::filesystem::create_directory(m_folder / "x_1550.sor");
    m_chosen.push_back(choice("x.sor", Bellcore));
    // Save it, replace what is at x_1550.sor, and give up that file after its error.
    g_answers = { IDYES, IDYES, IDOK };
    EXPECT_FALSE(OfferToSaveDocument(document, m_storage, Bellcore, &m_cables, nullptr, false));
    std::vector<std::string> left;
    // Lists whatever is in the folder, so a leftover temporary shows up under any name. x.trc is
    // not expected, since that document was added from memory and not written.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"x_1550.sor"});
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "x_1550.sor"));
    ASSERT_EQ(g_questions.size(), 3u);
    EXPECT_TRUE(startsWith(g_questions[2], u"Access denied")) << CString(g_questions[2]).str();
    // A failed save must not rename the document: it keeps its old path and remains the current
    // one.
    EXPECT_EQ(std::string(document->m_strPath), std::string(path("x.trc")));
    ASSERT_EQ(m_data.GetDataInfoCount(), 1);
    EXPECT_EQ(m_data.GetCurrentDataInfo(), document);
}

TEST_F(TraceFileFlows, KeptAutomaticNameAdvancesTheNumbering)
{
    m_cables.GetCurrentCable();
    CFiberAutoIncrement naming(m_cables.GetCurrentCable());
    if (!naming.IsAutoNamingOn())
        GTEST_SKIP() << "the default cable names no files";
    // The name the cable proposes now. Returning it unchanged from the browser is what makes it a
    // kept automatic name.
    const CString first = naming.BuildFileName(true);
    m_data.AddDocument(measured({ 1550 }).get(), CString());
    m_chosen.push_back(choice(std::string(first), TraceStoreFormat));
    // Relies on the storage prompting by default; an unnamed document without prompting would be
    // let go unsaved and the numbering would stand still.
    g_answers = { IDYES };
    EXPECT_TRUE(offer(m_data.GetCurrentDataInfo()));
    // A new naming object over the same cable must propose another name, which shows that the
    // advance was stored in the cable and not just in the object used for saving.
    EXPECT_NE(std::string(CFiberAutoIncrement(m_cables.GetCurrentCable()).BuildFileName(true)), std::string(first));
    EXPECT_EQ(std::string(m_storage.GetSecondFolder()), m_folder.string() + "/");
}

TEST_F(TraceFileFlows, SorFormatPresetsTheBrowserWithoutTheNativeExtension)
{
    m_data.AddDocument(measured({ 1550 }).get(), path("run.trc"));
    g_answers = { IDYES };
    // No choice is queued, so the browser counts as cancelled and the offer returns false. What
    // matters here is the request it received.
    EXPECT_FALSE(OfferToSaveDocument(m_data.GetCurrentDataInfo(), m_storage, Bellcore, &m_cables, nullptr, false));
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(std::string(m_requests[0].filter), "*.sor");
    // The browser gives the name the filter's extension, once.
    CBrowserSaveFileDuve browser(nullptr, false, false, Bellcore, false, false);
    // Runs the preset through the real browser class: run.trc has to end up as "run.sor", not
    // "run.trc.sor" or "run.sor.sor".
    browser.SetNameAndFilter(m_requests[0].fileName, m_requests[0].filter);
    EXPECT_EQ(std::string(browser.GetFileName()), "run.sor");
    EXPECT_EQ(std::string(m_requests[0].folder), m_folder.string() + "/");
}

// A pair offered before it goes opens the browser at a folder it can save in: its own folder, or
// for a name without one the folder pairs were saved in last; never its name taken for a folder.
TEST_F(TraceFileFlows, APairsSaveOfferOpensTheBrowserAtAFolderAndWritesThePair)
{
    const std::filesystem::path last = m_folder / "pairs";
    std::filesystem::create_directories(last);
    // The fifth folder is where pairs were last saved. It differs from the scratch folder itself,
    // so the two rows expect different folders.
    m_storage.SetFifthFolder(CString(last.string() + "/"));
    const struct {
        const char* what;
        CString name;
        std::string folder;
    } cases[] = {
        {"a pair named in its folder", path("ab.bdr"), m_folder.string() + "/"},
        {"a pair named without a folder", CString("ab.bdr"), last.string() + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(m_folder / "saved.bdr");
        m_requests.clear();
        m_chosen = {choice("saved.bdr", TraceStoreFormat)};
        g_questions.clear();
        g_answers = {IDYES};
        CTraceStoreManager data;
        data.AddDocument(transcoder_test::buildBidirectionalDocument({}, {1550e-9}).get(), c.name);
        EXPECT_TRUE(offer(data.GetCurrentDataInfo()));
        ASSERT_EQ(g_questions.size(), 1u);
        EXPECT_TRUE(startsWith(g_questions[0], u"Unsaved data. Would you like to save \""));
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_EQ(std::string(m_requests[0].folder), c.folder);
        // Both rows expect the bare file name, even where the document's name is a full path; the
        // directory part goes into the folder field.
        EXPECT_EQ(std::string(m_requests[0].fileName), "ab.bdr");
        EXPECT_TRUE(m_requests[0].bidirectional && m_requests[0].formatLocked);
        EXPECT_TRUE(exists("saved.bdr"));
        EXPECT_EQ(std::string(m_storage.GetFifthFolder()), m_folder.string() + "/") << "where the pair was saved";
        // The save has just moved this folder to the scratch folder. Unless it is set back, the
        // row without a folder would open there instead of in "pairs".
        m_storage.SetFifthFolder(CString(last.string() + "/"));
    }
}

// The browser's "Always Show" box is preset from the storage and each OK keeps it there, in the
// storage's file at once; a refused overwrite shows the browser again, a cancel keeps the flag.
TEST_F(TraceFileFlows, TheSaveBrowserKeepsItsAlwaysShowBoxInTheStorage)
{
    // Has to exist, so that choosing old.trc raises the overwrite question.
    save(measured({ 1550 }).get(), "old.trc");
    // Follow the row with boxes { true, false }: the browser opens with the box clear, is left
    // checked on old.trc, and the overwrite is refused. It opens again with the box checked, since
    // the first OK was already stored, is left cleared on new.trc, and the flag ends at 0.
    const struct {
        const char* name;
        // False begins with the target as given instead of the browser. The target is old.trc, so
        // its refused overwrite opens the browser for the first time.
        bool ask;
        LONG flag;
        std::vector<bool> boxes; // the box as the user leaves it at each OK
        std::vector<int> overwrite;
        bool kept;
        std::vector<bool> presets;
        LONG flagAfter;
    } cases[] = {
        { "box checked", true, 0, { true }, {}, true, { false }, 1 },
        { "box cleared", true, 1, { false }, {}, true, { true }, 0 },
        { "overwrite refused, then a new name", false, 0, { true }, { IDNO }, true, { false }, 1 },
        { "overwrite refused twice", true, 0, { true, false }, { IDNO }, true, { false, true }, 0 },
        { "cancelled", true, 1, {}, {}, false, { true }, 1 },
    };
    for (const auto& c : cases) {
        const auto file = m_folder / "Sto.cfg";
        // Removes the flag stored by the previous row.
        std::filesystem::remove(file);
        CDataStorageDuve storage { CString(m_folder.string() + "/") };
        storage.Reload(CString(file.string()), "", "");
        // Set after Reload, which would otherwise overwrite it with what it loads.
        storage.m_confirmOnSave = c.flag;
        m_requests.clear();
        m_chosen.clear();
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            // Every choice but the last names the existing old.trc and leads to an overwrite
            // question; the last names new.trc and ends the loop. With a single box, new.trc is
            // chosen at once.
            auto chosen = choice(i + 1 < c.boxes.size() ? "old.trc" : "new.trc", TraceStoreFormat);
            chosen.alwaysShow = c.boxes[i];
            m_chosen.push_back(chosen);
        }
        g_answers = c.overwrite;
        SaveBrowserRequest request;
        request.offerAlwaysShow = true;
        SaveBrowserChoice target = choice("old.trc", TraceStoreFormat);
        EXPECT_EQ(AskSaveBrowser(request, target, c.ask, storage), c.kept) << c.name;
        std::vector<bool> presets;
        for (const auto& shown : m_requests) {
            presets.push_back(shown.alwaysShow);
            EXPECT_TRUE(shown.offerAlwaysShow) << c.name;
        }
        EXPECT_EQ(presets, c.presets) << c.name;
        // A second storage reads the same file, so the flag must have reached the disk and not
        // merely the first object's memory.
        CDataStorageDuve reread { CString(m_folder.string() + "/") };
        reread.Reload(CString(file.string()), "", "");
        EXPECT_EQ(reread.m_confirmOnSave, c.flagAfter) << c.name;
        // After a cancel the target is left unchecked; after an OK it must carry the last name
        // chosen.
        if (c.kept) {
            EXPECT_EQ(std::string(target.fileName), "new.trc") << c.name;
        }
    }
}

} // namespace
