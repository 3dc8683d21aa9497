// The trace file named at the head of the command line: opened when the frame starts without an
// instrument, its name kept as given, and a file that is no trace refused with the program's box.

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/controls/DialogApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::u16string> g_commandLineBoxes;

int recordCommandLineBox(HWND, std::u16string_view text, std::u16string_view, UINT)
{
    g_commandLineBoxes.emplace_back(text);
    return IDOK;
}

class CommandLineFileTest : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile", "TraceStore", "TraceTranscoder", "SorCodec", "EventSolver", "LegacySolver" }); }
    void SetUp() override
    {
        g_commandLineBoxes.clear();
        SetMessageBoxHook(recordCommandLineBox);
        m_folder = duve::testing::makeScratchFolder("duve-command-line-file");
    }
    void TearDown() override
    {
        if (m_frame && IsWindow(m_window))
            m_frame->DestroyWindow();
        SetMessageBoxHook(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    CMainWin* start(const std::vector<std::string>& arguments)
    {
        ProgramCommandLine() = DuveCommandLine::Join(arguments);
        m_frame = new CMainWin;
        if (!m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
            return m_frame = nullptr;
        m_window = m_frame->m_hWnd;
        return m_frame;
    }

    std::filesystem::path m_folder;
    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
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
    EXPECT_TRUE(g_commandLineBoxes.empty());
}

TEST_F(CommandLineFileTest, AFileThatIsNoTraceIsRefusedWithTheProgramsBox)
{
    const auto file = m_folder / "notes.txt";
    std::ofstream(file) << "no trace here";
    auto* frame = start({ file.string(), "SLOT:1", "NOSHELL" });
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetDataManager().GetDataInfoCount(), 0);
    ASSERT_EQ(g_commandLineBoxes.size(), 1u);
    EXPECT_EQ(g_commandLineBoxes.front(), u"Incompatible file type. The file was not loaded.");
}

} // namespace
