// Duve's file side as a user meets it after a measurement, in one process with real taps on the
// side bar, the save browser and the boxes: an existing file overwritten only after Yes, and a
// read-only folder refused with nothing lost. One measurement serves them all, in that order.

#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/tests/MeasuredFrameRoad.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace browser_testing;
using namespace measured_frame;

class FileBrowserRoad : public MeasuredFrameRoad {
protected:
    void SetUp() override
    {
        MeasuredFrameRoad::SetUp();
        ASSERT_EQ(s_frame->GetDataManager().GetDataInfoCount(), 1) << "the measured fibre";
    }
};

// The file saved after the measurement holds other bytes; Save, the browser's OK as it offers the
// file, No in the question: the browser is back, Cancel, the file is as it was. The same again
// with Yes: the file holds the measured fibre.
TEST_F(FileBrowserRoad, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    const fs::path file = std::string(document()->m_strPath);
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "the user's own";
    struct Answer {
        int button;
        bool replaced;
    };
    for (const Answer answer : {Answer{IDNO, false}, Answer{IDYES, true}}) {
        SCOPED_TRACE(answer.button == IDYES ? "Yes" : "No");
        Steps steps;
        std::string question;
        steps.add([] {
            ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
            TapControl(ActiveWindow(), IDOK);
        });
        addBoxAnswer(steps, question, answer.button);
        bool browserAgain = false;
        if (!answer.replaced) {
            steps.add([&] {
                browserAgain = activeDialog<CBrowserSaveFileDuve>() != nullptr;
                TapControl(ActiveWindow(), IDCANCEL);
            });
        }
        play(side_bar::kSave, steps);
        EXPECT_NE(question.find(file.filename().string()), std::string::npos) << question;
        EXPECT_EQ(browserAgain, !answer.replaced);
        if (answer.replaced)
            EXPECT_EQ(tracesPerFibre(file), std::vector<LONG>{2}) << "the measured fibre, both wavelengths";
        else
            EXPECT_EQ(duve::testing::readWholeText(file), "the user's own");
    }
}

// Save into a folder nobody may write to, tapped in the browser's list: the error box names the
// file; the document keeps its file and the folder stays empty.
TEST_F(FileBrowserRoad, AReadOnlyFolderGivesTheErrorAndLosesNothing)
{
    const fs::path trace = std::string(document()->m_strPath);
    const std::string before = duve::testing::readWholeText(trace);
    const fs::path locked = s_data / "locked";
    fs::create_directory(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    Steps steps;
    steps.add([] {
        ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
        CBigQvtListCtrlDuve* list = listOf(ActiveWindow(), IDC_SAVE_LIST);
        ASSERT_NE(list, nullptr);
        TapRowNamed(*list, "locked");
    });
    std::string folderShown;
    steps.add([&] {
        folderShown = TextOf(ActiveWindow(), IDC_SAVE_PATH);
        TapControl(ActiveWindow(), IDOK);
    });
    std::string error;
    addBoxAnswer(steps, error, IDOK);
    play(side_bar::kSave, steps);
    ::chmod(locked.c_str(), 0755);
    EXPECT_NE(folderShown.find("locked"), std::string::npos) << folderShown;
    EXPECT_FALSE(error.empty()) << "an error box";
    EXPECT_NE(error.find(trace.filename().string()), std::string::npos) << error;
    EXPECT_TRUE(filesIn(locked).empty());
    EXPECT_EQ(std::string(document()->m_strPath), trace.string());
    EXPECT_EQ(duve::testing::readWholeText(trace), before);
}

} // namespace
