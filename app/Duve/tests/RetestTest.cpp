// A retest of stored measurements through the optical switch: the chosen documents are measured
// again on their channels with their own settings; a channel measured replaces its reference
// (same file, same fibre identification), a stop puts back every reference not measured again.
// The retest is asked for as the result page asks the frame, or by the user through the result
// page's "Retest Channels..." and its dialog; the stop is a tap on Start. The documents of both
// channels are also closed through the side bar's Close and its file list.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/testing/HangLimit.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace input = duve::testing;
using frame_testing::DialogTap;
using frame_testing::pumpUntil;

// How long the taps may wait for their dialog before the test gives up on it: only a hang.
constexpr auto kDialogLimit = duve::testing::kHangLimit;

std::string fiberIdentifier(CTraceStoreInfo* document)
{
    Bstr text;
    document->GetFirstFiberInfo()->GetFiber()->get_Identifier(text.put());
    return utf16ToUtf8(text.get() ? std::u16string_view(text.get()) : std::u16string_view());
}

class Retest : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerSwitchingServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        writePlatform(frame_testing::kSwitchPlatform);
        // Channels 1 and 3 are measured one after the other.
        writeSwitchPlan(0, {{"1", 1}, {"2", 0}, {"3", 1}, {"4", 0}});
    }

    // Duve started, both channels measured and saved; or, when `mayAdopt`, such a frame a case
    // before left, its references taken in channel order.
    void measureBothChannels(bool mayAdopt = true)
    {
        const bool adopted = mayAdopt && adoptKeptFrame();
        if (!adopted) {
            ASSERT_NO_FATAL_FAILURE(startFrame());
            ASSERT_NO_FATAL_FAILURE(measure());
        }
        CTraceStoreManager& data = m_frame->GetDataManager();
        ASSERT_EQ(data.GetDataInfoCount(), 2) << "boxes: " << testing::PrintToString(m_boxes);
        m_references = {data.GetDataInfo(0), data.GetDataInfo(1)};
        if (adopted && m_references[0]->GetFirstFiberInfo()->m_nSwitchChannel == 3)
            std::swap(m_references[0], m_references[1]);
        ASSERT_EQ(m_references[0]->GetFirstFiberInfo()->m_nSwitchChannel, 1);
        ASSERT_EQ(m_references[1]->GetFirstFiberInfo()->m_nSwitchChannel, 3);
        m_filesBefore = dataFiles();
        ASSERT_FALSE(m_filesBefore.empty());
    }
    void tapStart() { input::tap(sideButton(side_bar::kStart)); }
    // A tap on the row of the result list that shows the document, then on "Retest Channels...".
    void retestFromResultPage(int documentRow)
    {
        showResultPage();
        CResultMainPage& page = m_frame->GetMainView()->GetResultPage();
        CResultListCtrl& list = page.GetList();
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(documentRow), reinterpret_cast<LPARAM>(&row));
        input::tap(list.GetSafeHwnd(), POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
        input::pumpQueued();
        CWnd* retest = page.GetDlgItem(IDC_RESULT_RETEST);
        ASSERT_TRUE(retest->IsWindowVisible());
        input::tap(retest->GetSafeHwnd());
        ASSERT_TRUE(pumpUntil([this] { return m_taps.empty(); }, kDialogLimit));
        input::pumpQueued();
    }
    int indexOf(CTraceStoreInfo* document)
    {
        CTraceStoreManager& data = m_frame->GetDataManager();
        for (int d = 0; d < data.GetDataInfoCount(); ++d)
            if (data.GetDataInfo(d) == document)
                return d;
        return -1;
    }
    // The list row of a document's own line.
    int rowOfDocument(int document)
    {
        CResultListCtrl& list = m_frame->GetMainView()->GetResultPage().GetList();
        for (int row = 0; row < list.GetRowCount(); ++row)
            if (list.GetDocumentIndex(row) == document && list.GetTraceIndex(row) < 0)
                return row;
        return -1;
    }
    CSrzRetestChannels keptChoice()
    {
        m_frame->DestroyWindow();
        input::pumpQueued();
        CSrzRetestChannels kept;
        EXPECT_TRUE(kept.Load((config() / "RetestChannels.cfg").c_str()));
        return kept;
    }
    std::set<std::string> dataFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder / "data"))
            if (entry.is_regular_file())
                names.insert(entry.path().filename().string());
        return names;
    }

    std::vector<CTraceStoreInfo*> m_references;
    std::set<std::string> m_filesBefore;
};

TEST_F(Retest, AChannelMeasuredAgainReplacesItsReferenceInPlace)
{
    measureBothChannels();
    const CString path = m_references[0]->m_strPath;
    m_references[0]->GetFirstFiberInfo()->GetFiber()->put_Identifier(Bstr::fromUtf8("Feeder 7").get());
    m_frame->RetestDocuments({indexOf(m_references[0])});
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
    EXPECT_TRUE(m_boxes.empty());
    keepFrameForNextCase();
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
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind("Since you have stopped the Retest process", 0), 0u);
    keepFrameForNextCase();
}

TEST_F(Retest, TheHighlightedResultIsRetestedFromTheResultPage)
{
    measureBothChannels();
    const int row = rowOfDocument(indexOf(m_references[1]));
    ASSERT_GE(row, 0);
    queueDialogTaps({{IDC_RETEST_HIGHLIGHTED}, {IDC_RETEST_START}});
    retestFromResultPage(row);
    EXPECT_EQ(m_dialogs, std::vector<std::string>{"Retest Channels"});
    ASSERT_TRUE(m_frame->IsRetesting());
    EXPECT_EQ(m_frame->GetRetestDataManager().GetDataInfo(0), m_references[1]);
    ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
    input::pumpQueued();

    EXPECT_EQ(switchPosition(), 3);
    CTraceStoreManager& data = m_frame->GetDataManager();
    ASSERT_EQ(data.GetDataInfoCount(), 2);
    EXPECT_EQ(data.GetDataInfo(0), m_references[0]) << "the other channel is left alone";
    EXPECT_EQ(data.GetDataInfo(1)->GetFirstFiberInfo()->m_nSwitchChannel, 3);
    EXPECT_EQ(dataFiles(), m_filesBefore);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(keptChoice().m_retestBy, 1) << "the choice outlives the program";
}

// One measurement, then the choices that measure nothing again: Cancel, statuses no trace has,
// and a retest of every passed trace stopped at once.
TEST_F(Retest, ChoicesThatRetestNothingLeaveTheReferencesInPlace)
{
    // Judged against the fail thresholds, so that each trace has a status to choose by.
    CSerializableSetupAcceptance acceptance;
    acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
    ASSERT_TRUE(acceptance.Save((config() / "SetupAcceptance.cfg").c_str()));
    measureBothChannels(false);
    std::set<int> icons;
    CResultListCtrl& list = m_frame->GetMainView()->GetResultPage().GetList();
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (list.GetTraceIndex(row) >= 0)
            icons.insert(list.GetStatusIcon(row));
    ASSERT_EQ(icons, std::set<int>{1}) << "every trace passes the default thresholds";
    const auto referencesInPlace = [this] {
        CTraceStoreManager& data = m_frame->GetDataManager();
        return data.GetDataInfoCount() == 2
            && std::set<CTraceStoreInfo*>{data.GetDataInfo(0), data.GetDataInfo(1)}
            == std::set<CTraceStoreInfo*>(m_references.begin(), m_references.end());
    };

    queueDialogTaps({{IDC_RETEST_HIGHLIGHTED}, {IDC_RETEST_FAIL}, {IDCANCEL}});
    retestFromResultPage(rowOfDocument(0));
    EXPECT_FALSE(m_frame->IsMeasuring()) << "Cancel";
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_frame->RetestChannelsRecord()->m_retestFail, 1) << "Cancel keeps the record";

    queueDialogTaps({{IDC_RETEST_PASS}, {IDC_RETEST_START}});
    retestFromResultPage(rowOfDocument(0));
    EXPECT_FALSE(m_frame->IsMeasuring()) << "failed or warned only";
    EXPECT_EQ(m_boxes, std::vector<std::string>{"According to your criteria, there is nothing to retest."});
    EXPECT_TRUE(referencesInPlace());

    m_boxes.clear();
    queueDialogTaps({{IDC_RETEST_PASS}, {IDC_RETEST_WARNING}, {IDC_RETEST_FAIL}, {IDC_RETEST_START}});
    retestFromResultPage(rowOfDocument(0));
    ASSERT_TRUE(m_frame->IsRetesting()) << "passed only";
    EXPECT_EQ(m_frame->GetRetestDataManager().GetDataInfoCount(), 2);
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
    input::pumpQueued();
    EXPECT_TRUE(referencesInPlace());
    EXPECT_EQ(m_dialogs, std::vector<std::string>{"Retest Channels"});

    const CSrzRetestChannels kept = keptChoice();
    EXPECT_EQ(std::tuple(kept.m_retestBy, kept.m_retestPass, kept.m_retestWarning, kept.m_retestFail),
        std::tuple(SHORT(0), LONG(1), LONG(0), LONG(0)));
}

// Close with both channels' documents open asks which to close; with one left it closes it.
TEST_F(Retest, CloseAsksWhichOfSeveralDocumentsToClose)
{
    measureBothChannels();
    CTraceStoreManager& data = m_frame->GetDataManager();
    CTraceStoreInfo* second = data.GetDataInfo(1);
    const auto close = [this](std::deque<DialogTap> taps) {
        queueDialogTaps(std::move(taps));
        tapSideButton(side_bar::kClose);
        return pumpUntil([this] { return m_taps.empty(); }, kDialogLimit);
    };

    ASSERT_TRUE(close({{IDC_CLOSE_FILES_SELECT_ALL}, {IDCANCEL}}));
    input::pumpQueued();
    EXPECT_EQ(data.GetDataInfoCount(), 2) << "Cancel";

    ASSERT_TRUE(close({{IDC_CLOSE_FILES_LIST, 0}, {IDOK}}));
    input::pumpQueued();
    ASSERT_EQ(data.GetDataInfoCount(), 1);
    EXPECT_EQ(data.GetDataInfo(0), second);
    EXPECT_EQ(m_frame->GetMainView()->GetResultPage().GetList().GetRowCount(), 3) << "the result list follows";
    EXPECT_EQ(m_dialogs, (std::vector<std::string>{"Close File(s)"}));
    EXPECT_TRUE(centredOnFrame(m_dialogPlaces.front())) << "its template gives it no place";

    // The last document closes without the list.
    ASSERT_TRUE(close({}));
    input::pumpQueued();
    EXPECT_EQ(data.GetDataInfoCount(), 0);
    EXPECT_EQ(m_dialogs.size(), 1u);
    EXPECT_TRUE(m_boxes.empty()) << "saved documents close without a question";
}

} // namespace
