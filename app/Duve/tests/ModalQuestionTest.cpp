// A question Duve asks belongs to its main window: while "Do you want to revert…" is up, the main
// window is disabled and a tap on the side bar's Exit reaches nothing; once it is answered, the
// side bar takes taps again.

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/framework/CWinApp.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace input = duve::testing;

class ModalQuestion : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite()
    {
        input::registerBuiltServers({"HiveFile", "TraceStore", "TraceTranscoder", "SorCodec", "EventSolver", "LegacySolver"});
    }
    // The frame is the main window, as in the program: the question belongs to it.
    void show(const std::string& commandLine)
    {
        ASSERT_NO_FATAL_FAILURE(showFrame(commandLine));
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        FrameTest::TearDown();
    }
    // While the question is up: the window under it, and a tap on Exit given then.
    int answerBox(const std::string&) override
    {
        m_frameEnabledUnderBox = ::IsWindowEnabled(m_window) != FALSE;
        input::tap(sideButton(side_bar::kExit));
        return IDNO;
    }
    // The file dragged from the desktop onto the window, as a user drops it.
    void drop(const std::filesystem::path& file)
    {
        std::string problem;
        auto script = InputScript::parse("drop:400,150," + file.string(), problem);
        ASSERT_TRUE(script) << problem;
        script->replay(m_window);
        input::pumpQueued();
    }

    CWinApp m_app{"ModalQuestionTest"};
    bool m_frameEnabledUnderBox = true;
};

TEST_F(ModalQuestion, TheSideBarTakesNoTapWhileTheQuestionIsUp)
{
    const auto file = m_folder / "span.sor";
    std::filesystem::copy_file(input::inSource("files/TraceTranscoder/demo/span-25km.sor"), file);
    ASSERT_NO_FATAL_FAILURE(show(DuveCommandLine::Join({file.string(), "SLOT:1", "NOSHELL"})));
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 1);
    drop(file);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.front().rfind("Do you want to revert to the saved", 0), 0u) << m_boxes.front();
    EXPECT_FALSE(m_frameEnabledUnderBox) << "the question disables the main window";
    ASSERT_TRUE(::IsWindow(m_window)) << "Exit, tapped under the question, closed the program";
    EXPECT_TRUE(::IsWindowEnabled(m_window));
    EXPECT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 1);
}

} // namespace
