// What a new measurement does to the documents already open, the result page while a measurement
// runs, and a completion the instrument reports after the user stopped the run; in one process
// with the frame on the simulated platform and real taps.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "platform/controls/ControlConstants.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

namespace input = duve::testing;
using frame_testing::pumpUntil;

class NewMeasurement : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    // The acquisition setup's "Clear all files other than the reference file..." tick.
    void writeClearFiles(LONG tick)
    {
        CSrzSetupAcquisition setup;
        setup.SetClearFiles(tick);
        ASSERT_TRUE(setup.Save((config() / "SetupAcquisition.cfg").c_str()));
    }
    CTraceStoreManager& data() { return m_frame->GetDataManager(); }
    CResultMainPage& resultPage() { return m_frame->GetMainView()->GetResultPage(); }
    // "Set as Reference" for the fibre of the document on the list's first row.
    void tapReferenceOnFirstRow()
    {
        showResultPage();
        CResultListCtrl& list = resultPage().GetList();
        ASSERT_GT(list.GetRowCount(), 0);
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        list.SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        input::tap(list.GetSafeHwnd(), POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
        input::pumpQueued();
        input::tap(resultPage().GetDlgItem(IDC_RESULT_REFERENCE)->GetSafeHwnd());
        input::pumpQueued();
    }
    bool enabled(UINT control) { return resultPage().GetDlgItem(control)->IsWindowEnabled() != FALSE; }
};

struct DocumentsCase {
    const char* name;
    LONG clearFiles;
    bool reference;
    int documentsAfterTwoMeasurements;
};

std::ostream& operator<<(std::ostream& out, const DocumentsCase& c)
{
    return out << c.name;
}

class DocumentsBeforeMeasurement : public NewMeasurement, public testing::WithParamInterface<DocumentsCase> { };

// The second measurement's start closes what the setup says it replaces; saved documents close
// without a question.
TEST_P(DocumentsBeforeMeasurement, TheSecondStartClosesWhatItReplaces)
{
    const DocumentsCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(writeClearFiles(c.clearFiles));
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_EQ(data().GetDataInfoCount(), 1);
    CTraceStoreInfo* first = data().GetDataInfo(0);
    ASSERT_FALSE(first->m_strPath.IsEmpty()) << "saved after its measurement";
    if (c.reference) {
        ASSERT_NO_FATAL_FAILURE(tapReferenceOnFirstRow());
        ASSERT_TRUE(first->GetFirstFiberInfo()->IsSelected());
    }
    ASSERT_NO_FATAL_FAILURE(measure());
    EXPECT_EQ(data().GetDataInfoCount(), c.documentsAfterTwoMeasurements);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    if (c.reference) {
        EXPECT_EQ(data().GetDataInfo(0), first) << "the reference stays";
    }
    EXPECT_FALSE(data().GetCurrentDataInfo()->m_strPath.IsEmpty()) << "the new measurement saved";
}

INSTANTIATE_TEST_SUITE_P(Frame, DocumentsBeforeMeasurement,
    testing::Values(DocumentsCase {"measurementsKept", 0, false, 2}, DocumentsCase {"allClosed", 1, false, 1},
        DocumentsCase {"referenceKept", 1, true, 2}),
    [](const testing::TestParamInfo<DocumentsCase>& info) { return std::string(info.param.name); });

// The list and the buttons acting on documents are held while the acquisition changes them.
TEST_F(NewMeasurement, TheResultPageIsHeldWhileAMeasurementRuns)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(measure());
    showResultPage();
    EXPECT_EQ(resultPage().GetState(), 1);
    EXPECT_TRUE(enabled(IDC_RESULT_LIST));
    EXPECT_TRUE(enabled(IDC_RESULT_SAVE_AS));
    input::tap(sideButton(side_bar::kStart));
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
    // Held from the acquisition's start (a run without one would end idle).
    ASSERT_TRUE(pumpUntil([this] { return resultPage().GetState() == 0 || idle(); }));
    EXPECT_EQ(resultPage().GetState(), 0);
    for (const UINT control : {IDC_RESULT_LIST, IDC_RESULT_SAVE_AS, IDC_RESULT_REFERENCE, IDC_RESULT_RETEST})
        EXPECT_FALSE(enabled(control)) << control;
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    input::pumpQueued();
    EXPECT_EQ(resultPage().GetState(), 1);
    EXPECT_TRUE(enabled(IDC_RESULT_LIST));
    EXPECT_TRUE(enabled(IDC_RESULT_SAVE_AS));
}

// The instrument may report the end of an acquisition after the stop has ended the run: the trace
// on show, of another document by then, is not replaced by the stopped one.
TEST_F(NewMeasurement, ACompletionAfterTheStopLeavesTheTracesAlone)
{
    // The first measurement stays open beside the stopped one.
    ASSERT_NO_FATAL_FAILURE(writeClearFiles(0));
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(measure());
    input::tap(sideButton(side_bar::kStart));
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
    input::tap(sideButton(side_bar::kStart));
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    input::pumpQueued();
    const int documents = data().GetDataInfoCount();
    const CTraceInfo* record = data().GetCurrentTraceInfo();
    ASSERT_NE(record, nullptr);
    ITrace* shown = record->GetTrace();
    m_frame->OnAcquisitionCompleted(0, 0);
    input::pumpQueued();
    EXPECT_EQ(data().GetDataInfoCount(), documents);
    ASSERT_NE(data().GetCurrentTraceInfo(), nullptr);
    EXPECT_EQ(data().GetCurrentTraceInfo()->GetTrace(), shown);
}

} // namespace
