// A retest of stored measurements through the optical switch: the chosen documents are measured
// again on their channels with their own settings; a channel measured replaces its reference
// (same file, same fibre identification), a stop puts back every reference not measured again.
// The retest is asked for as the result page asks the frame; the stop is a tap on Start.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/frame/CSideButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/devices/OpticalSwitch.h"
#include "platform/moniker/MonikerApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;

constexpr int kStartButton = 10;
constexpr auto kRunLimit = std::chrono::minutes(4);

std::vector<std::string> g_boxes;

int answerBox(HWND, std::u16string_view text, std::u16string_view, UINT)
{
    g_boxes.push_back(utf16ToUtf8(text));
    return IDOK;
}

bool pumpUntil(const std::function<bool()>& done)
{
    return input::pumpUntil(done, kRunLimit);
}

std::string fiberIdentifier(CTraceStoreInfo* document)
{
    Bstr text;
    document->GetFirstFiberInfo()->GetFiber()->get_Identifier(text.put());
    return utf16ToUtf8(text.get() ? std::u16string_view(text.get()) : std::u16string_view());
}

class Retest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        input::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec", "OpticalSwitch"});
    }
    void SetUp() override
    {
        SetMessageBoxHook(answerBox);
        m_folder = input::makeScratchFolder("duve-retest");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (m_folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (m_folder / "data").string() + "/");
        std::filesystem::create_directories(m_folder / "config" / "DUVE");
        const auto platform = m_folder / "platform.cfg";
        std::ofstream(platform) << "module slot=1\nswitch serial=OSW42 channels=4 fibre-code=5\n";
        ::setenv("DUVE_MODULEBUS_CONFIG", platform.c_str(), 1);
        // Channels 1 and 3 are measured one after the other.
        CSrzSetupSwitch plan;
        CSrzSetupSwitch::Entry entry;
        entry.name = "OSW42";
        entry.description = "Optical Switch";
        entry.inputPorts = 1;
        entry.outputPorts = 4;
        entry.channels = {{"1", 1}, {"2", 0}, {"3", 1}, {"4", 0}};
        plan.SetSwitches({entry});
        BOOL found = FALSE;
        plan.SelectSwitch("OSW42", found);
        plan.SetSwitchControl(0);
        ASSERT_TRUE(plan.Save((m_folder / "config" / "DUVE" / "SetupSwitch.cfg").c_str()));
    }
    void TearDown() override
    {
        if (m_frame && ::IsWindow(m_window))
            m_frame->DestroyWindow();
        input::pumpQueued();
        ::unsetenv("DUVE_MODULEBUS_CONFIG");
        SetMessageBoxHook(nullptr);
        g_boxes.clear();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Duve started, both channels measured and saved.
    void measureBothChannels()
    {
        ProgramCommandLine() = "NOSHELL /URL:0.0.0.1";
        m_frame = new CMainWin;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_window = m_frame->m_hWnd;
        m_frame->ActivateFrame(SW_SHOW);
        ASSERT_TRUE(pumpUntil([this] { return m_frame->GetSourcePage() != nullptr; }));
        tapStart();
        ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
        ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
        ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 2);
        for (int d = 0; d < 2; ++d)
            m_references.push_back(m_frame->GetDataManager().GetDataInfo(d));
        ASSERT_EQ(m_references[0]->GetFirstFiberInfo()->m_nSwitchChannel, 1);
        ASSERT_EQ(m_references[1]->GetFirstFiberInfo()->m_nSwitchChannel, 3);
        m_filesBefore = dataFiles();
        ASSERT_FALSE(m_filesBefore.empty());
    }
    void tapStart() { input::tap(m_frame->GetButtonBar()->GetButton(kStartButton)->GetSafeHwnd()); }
    std::set<std::string> dataFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder / "data"))
            if (entry.is_regular_file())
                names.insert(entry.path().filename().string());
        return names;
    }
    LONG switchPosition()
    {
        ComPtr<IOpticalSwitchDevice> device;
        EXPECT_EQ(CoGetObject(u"Rera.Instrument:sn(OSW42)", nullptr, IOpticalSwitchDevice::iid, device.putVoid()), S_OK);
        LONG position = 0;
        if (device)
            device->get_Position(&position);
        return position;
    }

    std::filesystem::path m_folder;
    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
    std::vector<CTraceStoreInfo*> m_references;
    std::set<std::string> m_filesBefore;
};

TEST_F(Retest, AChannelMeasuredAgainReplacesItsReferenceInPlace)
{
    measureBothChannels();
    const CString path = m_references[0]->m_strPath;
    m_references[0]->GetFirstFiberInfo()->GetFiber()->put_Identifier(Bstr::fromUtf8("Feeder 7").get());
    m_frame->RetestDocuments({0});
    ASSERT_TRUE(m_frame->IsMeasuring());
    ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
    input::pumpQueued();

    EXPECT_FALSE(m_frame->IsRetesting());
    EXPECT_EQ(m_frame->GetRetestDataManager().GetDataInfoCount(), 0);
    EXPECT_EQ(switchPosition(), 1);
    CTraceStoreManager& data = m_frame->GetDataManager();
    ASSERT_EQ(data.GetDataInfoCount(), 2);
    EXPECT_EQ(data.GetDataInfo(0), m_references[1]) << "the other channel is left alone";
    CTraceStoreInfo* retested = data.GetDataInfo(1);
    EXPECT_EQ(retested->GetFirstFiberInfo()->m_nSwitchChannel, 1);
    EXPECT_EQ(retested->GetFirstFiberInfo()->GetTraceCount(), 2);
    EXPECT_EQ(retested->m_strPath, path);
    EXPECT_EQ(fiberIdentifier(retested), "Feeder 7");
    EXPECT_EQ(dataFiles(), m_filesBefore) << "the reference's files are written over, none added";
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(Retest, AStopPutsBackEveryReferenceNotMeasuredAgain)
{
    measureBothChannels();
    m_frame->RetestDocuments({0, 1});
    ASSERT_EQ(m_frame->GetRetestDataManager().GetDataInfoCount(), 2);
    ASSERT_TRUE(pumpUntil([this] { return m_frame->GetDataManager().GetDataInfoCount() == 1; }))
        << "the first channel's new measurement";
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
    input::pumpQueued();

    EXPECT_FALSE(m_frame->IsRetesting());
    EXPECT_EQ(m_frame->GetRetestDataManager().GetDataInfoCount(), 0);
    CTraceStoreManager& data = m_frame->GetDataManager();
    ASSERT_EQ(data.GetDataInfoCount(), 2);
    EXPECT_EQ(std::set<CTraceStoreInfo*>({data.GetDataInfo(0), data.GetDataInfo(1)}),
        std::set<CTraceStoreInfo*>(m_references.begin(), m_references.end()));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind("Since you have stopped the Retest process", 0), 0u);
}

} // namespace
