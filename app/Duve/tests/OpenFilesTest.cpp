// Several files opened with the side bar's Open: a file that cannot be opened asks whether to go on
// loading; the user's tap on Abort stops, Retry goes on asking, Ignore goes on without asking again.

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kContinueLoading = "Would you like to continue loading the other files?";
constexpr int kAbort = CMultlangMessageBox::kFirstButtonId;
constexpr int kRetry = CMultlangMessageBox::kFirstButtonId + 1;
constexpr int kIgnore = CMultlangMessageBox::kFirstButtonId + 2;

class OpenFilesTest : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"HiveFile", "TraceStore", "TraceTranscoder", "SorCodec", "EventSolver", "LegacySolver"});
    }
    // The question is left to the user's tap; any other box is acknowledged.
    int answerBox(const std::string& text) override
    {
        // Matches only the start of the text, so whatever the box adds after the question does not
        // matter. The count is taken here, before any button is tapped.
        if (text.rfind(kContinueLoading, 0) == 0) {
            ++m_questions;
            return 0;
        }
        return FrameTest::answerBox(text);
    }
    // A trace file for "good" names, a file that is no trace for the others.
    static std::vector<CString> files(const std::filesystem::path& folder, const std::vector<std::string>& names)
    {
        std::vector<CString> paths;
        for (const std::string& name : names) {
            const auto path = folder / name;
            // copy_file throws when the target exists, so names must not repeat within a folder.
            // The temporary ofstream closes at the end of its statement, so the text is on disk
            // before the path is used.
            if (name.rfind("good", 0) == 0)
                std::filesystem::copy_file(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"), path);
            else
                std::ofstream(path) << "no trace here";
            paths.emplace_back(path.string().c_str());
        }
        return paths;
    }
    std::vector<std::string> openNames() const
    {
        std::vector<std::string> names;
        const auto& documents = m_frame->GetDataManager();
        for (int i = 0; i < documents.GetDataInfoCount(); ++i)
            names.push_back(std::filesystem::path(documents.GetDataInfo(i)->m_strPath.GetString()).filename().string());
        return names;
    }

    int m_questions = 0;
};

TEST_F(OpenFilesTest, AFailedFileAsksAndTheAnswerDecidesTheRest)
{
    // In the Retry row bad-a asks (1), good-b opens, bad-c asks (2), good-d opens. With Ignore the
    // same four files ask once, because bad-c then fails silently.
    const struct {
        std::vector<std::string> chosen;
        std::deque<frame_testing::DialogTap> taps;
        std::vector<std::string> opened;
        int questions;
        const char* why;
    } cases[] = {
        {{"good-a.sor", "bad-b.sor", "good-c.sor"}, {{kAbort}}, {"good-a.sor"}, 1, "Abort stops; what opened stays"},
        {{"bad-a.sor", "good-b.sor", "bad-c.sor", "good-d.sor"}, {{kRetry}, {kRetry}}, {"good-b.sor", "good-d.sor"}, 2,
            "Retry goes on and asks again"},
        {{"bad-a.sor", "good-b.sor", "bad-c.sor", "good-d.sor"}, {{kIgnore}}, {"good-b.sor", "good-d.sor"}, 1,
            "Ignore goes on without asking again"},
        {{"good-a.sor", "bad-b.sor"}, {{kIgnore}}, {"good-a.sor"}, 1, "the last file asks too"},
    };
    ASSERT_NO_FATAL_FAILURE(showFrame("SLOT:1 NOSHELL"));
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto folder = m_folder / ("case" + std::to_string(run++));
        std::filesystem::create_directories(folder);
        const std::vector<CString> chosen = files(folder, c.chosen);
        // Captured by copy, since the browser function outlives this pass's local vector.
        SetOpenBrowser([chosen](const CString&) { return chosen; });
        m_questions = 0;
        queueDialogTaps(c.taps);
        tapSideButton(side_bar::kOpen);
        EXPECT_TRUE(m_taps.empty()) << "every answer was tapped";
        // Compares order too: documents are expected in the order the files were chosen.
        EXPECT_EQ(openNames(), c.opened);
        EXPECT_EQ(m_questions, c.questions);
        // A tap left over from a failed row would otherwise answer the next row's question.
        m_taps.clear();
        auto& documents = m_frame->GetDataManager();
        // Deleting from the end keeps the index valid as the count shrinks.
        while (documents.GetDataInfoCount() > 0)
            documents.DeleteDocument(documents.GetDataInfoCount() - 1);
    }
}

} // namespace
