// The trace file named at the head of the command line: opened when the frame starts without an
// instrument, its name kept as given, and a file that is no trace refused with the program's box.

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class CommandLineFileTest : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"HiveFile", "TraceStore", "TraceTranscoder", "SorCodec", "EventSolver", "LegacySolver"});
    }
    CMainWin* start(const std::vector<std::string>& arguments) { return createFrame(DuveCommandLine::Join(arguments)); }
};

TEST_F(CommandLineFileTest, ATraceFileIsOpenedUnderTheNameGiven)
{
    const auto file = m_folder / "Span Of 25 km.sor";
    std::filesystem::copy_file(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"), file);
    auto* frame = start({ file.string(), "SLOT:1", "NOSHELL" });
    ASSERT_TRUE(frame);
    auto& documents = frame->GetDataManager();
    ASSERT_EQ(documents.GetDataInfoCount(), 1);
    EXPECT_EQ(std::string(documents.GetDataInfo(0)->m_strPath.GetString()), file.string()) << "not upper-cased";
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(CommandLineFileTest, AFileThatIsNoTraceIsRefusedWithTheProgramsBox)
{
    const auto file = m_folder / "notes.txt";
    std::ofstream(file) << "no trace here";
    auto* frame = start({ file.string(), "SLOT:1", "NOSHELL" });
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetDataManager().GetDataInfoCount(), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.front(), "Incompatible file type. The file was not loaded.");
}

} // namespace
