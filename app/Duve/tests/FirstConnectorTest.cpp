// The first-connector check a measurement starts with, as a user meets it on the simulated
// platform: a good launch connector lets the measurement go on untouched; a bad one brings up
// "First Connector Check", whose buttons stop the test, continue it, or show the details first.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/frame/CSideButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;

constexpr int kStartButton = 10;
constexpr auto kRunLimit = std::chrono::minutes(4);

// A launch connector as the span's, and a patch cord whose connector loses far too much.
constexpr const char* kGoodLink = "link helix=0\nconnector loss=0.3 reflectance=-55\n"
                                  "section length=5000 attenuation=0.2\nend reflectance=-14\n";
constexpr const char* kBadLink = "link helix=0\nsection length=10 attenuation=0.2\nconnector loss=8 reflectance=-30\n"
                                 "section length=5000 attenuation=0.2\nend reflectance=-14\n";

bool pumpUntil(const std::function<bool()>& done)
{
    return input::pumpUntil(done, kRunLimit);
}

// The user's taps on the dialogs that come up while the measurement runs, in order: the caption
// each dialog is expected to have is noted, then the control tapped.
struct Answer {
    std::string caption;
    int control;
};
HWND g_frame = nullptr;
std::deque<Answer> g_answers;
std::vector<std::string> g_captions;

void answerDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = ::GetActiveWindow();
    if (g_answers.empty() || !dialog || dialog == g_frame || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
        return;
    HWND control = ::GetDlgItem(dialog, g_answers.front().control);
    if (!control || !::IsWindowVisible(control))
        return;
    char16_t caption[128] = {};
    ::GetWindowTextW(dialog, caption, 128);
    g_captions.push_back(utf16ToUtf8(caption));
    g_answers.pop_front();
    input::tap(control);
}

int answerBox(HWND, std::u16string_view, std::u16string_view, UINT)
{
    return IDOK;
}

class FirstConnector : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        input::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    }
    void SetUp() override
    {
        SetMessageBoxHook(answerBox);
        m_folder = input::makeScratchFolder("duve-first-connector");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (m_folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (m_folder / "data").string() + "/");
        m_timer = ::SetTimer(nullptr, 0, 20, answerDialog);
    }
    void TearDown() override
    {
        ::KillTimer(nullptr, m_timer);
        g_answers.clear();
        g_captions.clear();
        if (m_frame && ::IsWindow(m_window))
            m_frame->DestroyWindow();
        input::pumpQueued();
        ::unsetenv("DUVE_MODULEBUS_CONFIG");
        SetMessageBoxHook(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Duve on the default module measuring `link`, shown and initialised.
    void start(const char* link)
    {
        std::ofstream(m_folder / "launch.link") << link;
        const auto platform = m_folder / "platform.cfg";
        std::ofstream(platform) << "module slot=1 fibre=launch.link\n";
        ::setenv("DUVE_MODULEBUS_CONFIG", platform.c_str(), 1);
        // The platform of this process takes the link of this test, not the one of the test before.
        modulebus::SimulatedPlatform::instance().configureFromEnvironment();
        ProgramCommandLine() = "NOSHELL /URL:0.0.0.1";
        m_frame = new CMainWin;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_window = m_frame->m_hWnd;
        g_frame = m_window;
        m_frame->ActivateFrame(SW_SHOW);
        ASSERT_TRUE(pumpUntil([this] { return m_frame->GetSourcePage() != nullptr; }));
        ASSERT_TRUE(m_frame->AcquisitionSetupRecord());
        ASSERT_NE(m_frame->AcquisitionSetupRecord()->GetFirstConnectorCheck(), 0) << "the setup's default checks";
    }
    void measure()
    {
        input::tap(m_frame->GetButtonBar()->GetButton(kStartButton)->GetSafeHwnd());
        ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
        ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
        input::pumpQueued();
    }
    int tracesMeasured()
    {
        CFiberInfo* fiber = m_frame->GetDataManager().GetCurrentFiberInfo();
        return fiber ? fiber->GetTraceCount() : 0;
    }

    std::filesystem::path m_folder;
    UINT_PTR m_timer = 0;
    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
};

TEST_F(FirstConnector, AGoodLaunchConnectorLetsTheMeasurementGoOnWithoutAQuestion)
{
    start(kGoodLink);
    // A dialog that came up would be stopped: the measurement would then measure nothing.
    g_answers = {{"", IDC_LOW_INJECTION_STOP}};
    measure();
    EXPECT_TRUE(g_captions.empty());
    EXPECT_EQ(tracesMeasured(), 2);
    EXPECT_FALSE(m_frame->GetSavedFiles().empty());
    // The fibre keeps the mark of a checked connector.
    EXPECT_EQ(m_frame->GetDataManager().GetCurrentFiberInfo()->GetFlag(), 1);
}

struct WarningCase {
    const char* name;
    std::vector<Answer> answers;
    std::vector<std::string> captions;
    int traces;
};

void PrintTo(const WarningCase& c, std::ostream* out)
{
    *out << c.name;
}

class LowInjection : public FirstConnector, public testing::WithParamInterface<WarningCase> { };

TEST_P(LowInjection, TheWarningsButtonsDecideWhetherTheTestGoesOn)
{
    start(kBadLink);
    g_answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    measure();
    EXPECT_EQ(g_captions, GetParam().captions);
    EXPECT_EQ(tracesMeasured(), GetParam().traces);
    EXPECT_EQ(m_frame->GetSavedFiles().empty(), GetParam().traces == 0);
    EXPECT_FALSE(m_frame->IsMeasuring());
}

INSTANTIATE_TEST_SUITE_P(Buttons, LowInjection,
    testing::Values(WarningCase{"StopTest", {{"", IDC_LOW_INJECTION_STOP}}, {"First Connector Check"}, 0},
        WarningCase{"ContinueTest", {{"", IDC_LOW_INJECTION_CONTINUE}}, {"First Connector Check"}, 2},
        // The details close back to the warning, which still decides.
        WarningCase{"MoreInfoThenStop", {{"", IDC_LOW_INJECTION_MORE}, {"", IDOK}, {"", IDC_LOW_INJECTION_STOP}},
            {"First Connector Check", "Low Injection Level Details", "First Connector Check"}, 0}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

} // namespace
