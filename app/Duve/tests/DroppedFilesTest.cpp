// The names of one drop opened in order: when a failure asks whether to go on, and what each
// answer does to the rest of the drop.

#include "app/Duve/mainwin/DroppedFiles.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Answer = DroppedFiles::Answer;

// A scratch folder: "bad*" files fail to open, the others open.
class DroppedFilesOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so the names one test creates cannot turn up in another test's
        // folder walk.
        m_root = duve::testing::makeScratchFolder("duve-dropped");
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::string make(const std::string& relative)
    {
        const auto path = m_root / relative;
        // An ofstream does not create missing folders, so the parents come first:
        // "drop/inner/bad.trc" needs both drop and drop/inner.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path.string();
    }
    std::string folder(const std::string& relative) const { return (m_root / relative).string(); }

    // Opens the names answering each question in turn; returns the loaded flag.
    bool open(const std::vector<std::string>& names, std::vector<Answer> answers)
    {
        // The first callback stands in for opening a file and the second for the question box;
        // both record what they were called with or how often, so the tests can check order and
        // count.
        DroppedFiles files(
            [this](const std::string& path) {
                const auto name = std::filesystem::path(path).filename().string();
                m_tried.push_back(name);
                // A match counts only at position 0: "bad1.trc" gives 0 and reports failure, while
                // "a.trc" gives npos and reports success.
                return name.rfind("bad", 0) != 0;
            },
            [&] {
                ++m_questions;
                // A question beyond the scripted answers gets Ignore instead of reading an empty
                // vector; it is still counted, so the check on m_questions exposes it.
                const Answer answer = answers.empty() ? Answer::Ignore : answers.front();
                if (!answers.empty())
                    answers.erase(answers.begin());
                return answer;
            });
        return files.Open(names);
    }

    std::filesystem::path m_root;
    std::vector<std::string> m_tried;
    int m_questions = 0;
};

TEST_F(DroppedFilesOpening, AFailureAsksOnlyWhereMoreNamesFollowAndTheAnswerDecidesTheRest)
{
    struct Case {
        const char* why;
        std::vector<std::string> names;
        std::vector<Answer> answers;
        std::vector<std::string> tried;
        int questions;
        // True as soon as one name opened, even if others failed: a.trc followed by bad1.trc gives
        // true, bad1.trc alone gives false.
        bool loaded;
    };
    // In the Retry case each bad name appears once in the tried list: the answer moves on to the
    // next name and does not open the failed one again.
    const Case cases[] = {
        {"the last name failing asks nothing", {"a.trc", "bad1.trc"}, {}, {"a.trc", "bad1.trc"}, 0, true},
        {"a single failing name asks nothing", {"bad1.trc"}, {}, {"bad1.trc"}, 0, false},
        {"Abort stops the drop", {"bad1.trc", "a.trc"}, {Answer::Abort}, {"bad1.trc"}, 1, false},
        {"Retry goes on and asks again", {"bad1.trc", "bad2.trc", "a.trc"}, {Answer::Retry, Answer::Retry},
            {"bad1.trc", "bad2.trc", "a.trc"}, 2, true},
        {"Ignore goes on without asking again", {"bad1.trc", "bad2.trc", "a.trc"}, {Answer::Ignore},
            {"bad1.trc", "bad2.trc", "a.trc"}, 1, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& name : c.names)
            names.push_back(make(name));
        // One fixture serves the whole table, so the records of the previous case must be emptied
        // before the next drop.
        m_tried.clear();
        m_questions = 0;
        EXPECT_EQ(open(names, c.answers), c.loaded) << c.why;
        EXPECT_EQ(m_tried, c.tried) << c.why;
        EXPECT_EQ(m_questions, c.questions) << c.why;
    }
}

// Inside a dropped folder every failure asks, even the last one; Abort leaves the folders above.
TEST_F(DroppedFilesOpening, AFolderIsWalkedAndItsFailuresAlwaysAsk)
{
    make("drop/inner/bad.trc");
    make("drop/a.trc");
    const std::string after = make("after.trc");
    EXPECT_TRUE(open({folder("drop")}, {Answer::Retry}));
    // Sorted so that the check does not depend on the order in which the folder is walked.
    std::sort(m_tried.begin(), m_tried.end());
    EXPECT_EQ(m_tried, (std::vector<std::string>{"a.trc", "bad.trc"}));
    EXPECT_EQ(m_questions, 1) << "the folder's last file asks too";

    // Leaves the bad file alone in the folder, so false can only be returned if after.trc, which
    // would open, is never reached.
    std::filesystem::remove(folder("drop/a.trc"));
    m_tried.clear();
    m_questions = 0;
    EXPECT_FALSE(open({folder("drop"), after}, {Answer::Abort}));
    EXPECT_EQ(m_tried, (std::vector<std::string>{"bad.trc"})) << "nothing after the abort";
}

} // namespace
