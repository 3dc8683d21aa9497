// The measured trace documented as a user does it: the result tab, a trace row, its
// "Report/Documentation...", a comment typed on the notepad's comments page, OK, and Save on the
// side bar: the saved file holds the comment. The last fibre identifier and comment and the page
// shown last are kept in "ConfStorFiberId.sto" for the next run; a damaged file gives way to the
// defaults and takes no other setting with it.

#include "EditRoadSupport.h"

#include "app/Duve/core/CFiberIdStorage.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "platform/com/Bstr.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace edit_road;
using road_taps::control;
using road_taps::typedOnKeyboard;

const std::string kResultTab = "click:187,19";
// The result list's first trace row (1310 nm), under its document's row.
const QPoint kFirstTraceRow(300, 107);
// The notepad dialog's "Comments" tab, the dialog centred on the screen.
const QPoint kCommentsTab(325, 138);
constexpr int kCommentEdit = 1019;
constexpr int kReportButton = 2857;
constexpr int kDialogOk = 1;

TEST(NotepadRoad, ACommentTypedInTheReportIsInTheSavedFile)
{
    RegisterServers();
    const std::string input = kResultTab + " wait " + At("click", kFirstTraceRow) + " wait " + control(kReportButton)
        + At("click", kCommentsTab) + " wait " + control(kCommentEdit) + typedOnKeyboard("splice") + control(kDialogOk)
        + At("click", kSave) + " wait " + kYes + " wait";
    std::vector<std::string> comments;
    RunMeasured("notepad", input, [&](const std::filesystem::path& data) {
        for (const ComPtr<ITrace>& trace : SavedTraces(data / SavedFileName())) {
            Bstr comment;
            if (trace)
                trace->get_Comment(comment.put());
            comments.push_back(comment.utf8());
        }
    });
    EXPECT_EQ(comments, (std::vector<std::string>{"splice", ""})) << "the 1310 nm trace's row was tapped";
}

// The comments of the saved file's traces.
std::vector<std::string> SavedComments(const std::filesystem::path& file)
{
    std::vector<std::string> comments;
    for (const ComPtr<ITrace>& trace : SavedTraces(file)) {
        Bstr comment;
        if (trace)
            trace->get_Comment(comment.put());
        comments.push_back(comment.utf8());
    }
    return comments;
}

// The notepad of a trace row opened and closed with OK, and the file saved.
std::string NotepadOkAndSave(QPoint row)
{
    return kResultTab + " wait " + At("click", row) + " wait "
        + control(kReportButton) + control(kDialogOk) + At("click", kSave) + " wait " + kYes;
}

class NotepadRestart : public testing::Test {
protected:
    void SetUp() override { RegisterServers(); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path storageFile() const { return m_folder / "config" / "DUVE" / CFiberIdStorage::kFileName; }

    std::filesystem::path m_folder = duve::testing::makeScratchFolder("duve-notepad-restart");
};

TEST_F(NotepadRestart, TheLastCommentAndPageComeBackInTheNextRun)
{
    const std::string typed = kResultTab + " wait " + At("click", kFirstTraceRow) + " wait " + control(kReportButton)
        + At("click", kCommentsTab) + " wait " + control(kCommentEdit) + typedOnKeyboard("splice") + control(kDialogOk);
    RunMeasuredIn(m_folder, "notepad-first-run", typed);
    CFiberIdStorage kept;
    kept.LoadFrom(storageFile().string().c_str());
    EXPECT_EQ(kept.GetNumber(), "splice") << "the comment typed, kept as the storage's second text";
    EXPECT_EQ(kept.GetOption(), 2) << "the comments page, shown last";
    // The first run's traces go: the second saves under the cable's next name, its only file.
    std::filesystem::remove_all(m_folder / "data");

    std::vector<std::string> comments;
    // The working context brings the first run's document back, changed since its save: Start
    // offers to save it, and closes it on No; the new document is the only one.
    RunMeasuredIn(
        m_folder, "notepad-second-run", NotepadOkAndSave(kFirstTraceRow),
        [&](const std::filesystem::path& data) {
            for (const auto& entry : std::filesystem::directory_iterator(data)) {
                if (entry.is_regular_file())
                    comments = SavedComments(entry.path());
            }
        },
        "button:No");
    EXPECT_EQ(comments, (std::vector<std::string>{"splice", ""})) << "the new trace's empty comment took the last one";
}

TEST_F(NotepadRestart, ADamagedStorageGivesTheDefaultsAndKeepsTheOtherSettings)
{
    std::filesystem::create_directories(storageFile().parent_path());
    // The header and version of the storage, then a name that claims more bytes than the file has.
    const std::string header = "File Header FiberIdStorage Rera";
    std::vector<std::uint8_t> damaged(40, 0);
    std::copy(header.begin(), header.end(), damaged.begin());
    damaged.insert(damaged.end(), {3, 0, 0, 0, 0, 200, 'a'});
    duve::testing::writeWholeFile(storageFile(), damaged);
    std::vector<std::string> comments;
    RunMeasuredIn(m_folder, "notepad-damaged-storage", NotepadOkAndSave(kFirstTraceRow),
        [&](const std::filesystem::path& data) { comments = SavedComments(data / SavedFileName()); });
    EXPECT_EQ(comments, (std::vector<std::string>{"", ""})) << "no comment offered";
    CFiberIdStorage kept;
    kept.LoadFrom(storageFile().string().c_str());
    EXPECT_EQ(kept.GetNumber(), "") << "rewritten whole by the notepad's OK, with its empty comment";
    EXPECT_EQ(kept.GetOption(), 0) << "the first page, shown at OK";
    CDataStorageDuve other((m_folder / "data" / "DUVE").string().c_str());
    EXPECT_TRUE(other.Reload((m_folder / "config" / "DUVE" / "DuveSto.cfg").string().c_str(), "", ""));
    EXPECT_EQ(other.m_confirmOnSave, 0) << "the data-storage settings the run started with";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder / "config"))
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << "no setting reset: " << entry.path();
}

} // namespace
