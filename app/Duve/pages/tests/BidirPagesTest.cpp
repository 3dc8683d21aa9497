// The pages of one direction of a bidirectional pair on a measured trace: the information page
// warns when a settings change leaves both directions with different fibre settings, and the
// table page has the pair analysed again after a deletion, also one the user declined.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/pages/CPropertyPageABInfo.h"
#include "app/Duve/pages/CPropertyPageBidirTableAB.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/tests/PageFixtures.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

namespace {

using namespace pages_test;
using results_test::FakeGraph;
using results_test::FakeHost;
using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// Each test builds its own page over one measured trace. The record, the measurements object and
// the fakes live in the fixture and are handed to the page as pointers, so they have to outlive
// it.
class BidirPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(700, 300));
        m_trace = MeasuredTrace();
        comQuery<IAcquisitionSettings>(m_trace.get())->put_Duration(30);
        m_record.SetTrace(m_trace.get());
        m_record.SetIndex(0);
        ASSERT_EQ(createInstance(CLSID_TraceMeasurements, m_measurements), S_OK);
        m_measurements->put_Trace(m_trace.get());
    }
    void TearDown() override
    {
        // The pages go first, because they were created as children of m_parent and still point at
        // the fakes and the record.
        m_info.reset();
        m_table.reset();
        m_parent.DestroyWindow();
    }
    void Tap(CWnd& page, UINT id)
    {
        // The tap goes to the control's window and the queue is pumped before returning, so a test
        // can check the page's reaction on the very next line.
        input::tap(page.GetDlgItem(static_cast<int>(id))->GetSafeHwnd());
        input::pumpQueued();
    }

    // The parent is given the one message to record, which lets the tests compare `sent` as a
    // complete list.
    RecordingParent m_parent{{CPropertyPageTraceInfo::kPageShown}};
    FakeHost m_host;
    FakeDataHost m_dataHost;
    FakeGraph m_graph;
    CDistanceUnit m_unit;
    CSrzSetupGeneral m_general;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    // The formatter takes the addresses of the three setups, so it is declared after them and is
    // destroyed before them.
    CEventRowFormatter m_formatter{&m_acceptance, &m_general, &m_unit};
    ComPtr<ITrace> m_trace;
    ComPtr<ITraceMeasurements> m_measurements;
    // Shared, as the data manager holds its records.
    std::shared_ptr<CTraceInfo> m_sharedRecord = std::make_shared<CTraceInfo>();
    // The reference binds to the object made one line earlier; members initialise in declaration
    // order, so these two must not be swapped.
    CTraceInfo& m_record = *m_sharedRecord;
    std::unique_ptr<CPropertyPageABInfo> m_info;
    std::unique_ptr<CPropertyPageBidirTableAB> m_table;
};

TEST_F(BidirPages, AChangeThatSplitsTheFibreSettingsOfThePairIsWarnedOncePerChange)
{
    // Matching settings give an empty message list and differing ones give exactly one warning.
    const struct {
        bool sameSettings;
        std::vector<UINT> messages;
    } cases[] = {{true, {}}, {false, {IDS_DIFFERENT_FIBER_SETTINGS}}};
    for (const auto& c : cases) {
        // A new page is made for each case; the assignment destroys the page of the previous one.
        m_info = std::make_unique<CPropertyPageBAInfo>(&m_parent);
        m_info->SetHost(&m_host);
        m_info->SetDataHost(&m_dataHost);
        m_info->SetDistanceUnit(&m_unit);
        ASSERT_TRUE(m_info->Create(&m_parent));
        m_info->MoveWindow(0, 0, 650, 250);
        m_info->ShowWindow(SW_SHOW);
        m_info->SetTraceInfo(&m_record);
        m_info->SetTraceMeasurements(m_measurements.get());
        m_parent.sent.clear();
        m_info->OnActivatePage();
        EXPECT_EQ(m_parent.sent, (std::vector<Sent>{{CPropertyPageTraceInfo::kPageShown, 19, 0}}));

        // The fakes outlive the page, so what the first case counted is cleared before the second
        // one taps.
        m_dataHost.sameFiberSettings = c.sameSettings;
        m_dataHost.pairAnalyses = 0;
        m_dataHost.passFail = 0;
        m_host.messages.clear();
        // The change is relative to the present value because both cases edit the same trace: the
        // first takes the value down by 0.5 and the second by another 0.5, so each of them is a
        // real change.
        m_dataHost.edit = [](ITrace* trace) {
            double rbs = 0.0;
            FirstSection(trace)->get_Rbs(&rbs);
            FirstSection(trace)->put_Rbs(rbs - 0.5);
        };
        Tap(*m_info, IDC_EDIT_SETTINGS);
        // The pair is analysed once in both cases, as is pass/fail below; the fibre settings of
        // the pair decide the message alone.
        EXPECT_EQ(m_dataHost.pairAnalyses, 1);
        EXPECT_EQ(m_host.messages, c.messages) << c.sameSettings;
        EXPECT_EQ(m_dataHost.passFail, 1);
    }
}

TEST_F(BidirPages, ADeclinedDeletionStillHasThePairAnalysedAgain)
{
    m_table = std::make_unique<CPropertyPageBidirTableBA>(&m_parent);
    m_table->SetHost(&m_host);
    m_table->SetDataHost(&m_dataHost);
    m_table->SetGraph(&m_graph);
    m_table->SetFormatter(&m_formatter);
    m_table->SetEventTableSetup(&m_eventTable);
    m_table->SetAcceptanceSetup(&m_acceptance);
    m_table->SetDistanceUnit(&m_unit);
    ASSERT_TRUE(m_table->Create(&m_parent));
    m_table->MoveWindow(0, 0, 650, 250);
    m_table->ShowWindow(SW_SHOW);
    m_table->SetTraceInfo(&m_record);
    m_table->SetTraceMeasurements(m_measurements.get());
    m_parent.sent.clear();
    m_table->OnActivatePage();
    EXPECT_EQ(m_parent.sent, (std::vector<Sent>{{CPropertyPageTraceInfo::kPageShown, 14, 0}}));

    const size_t events = EventPositions(m_trace.get()).size();
    m_table->SelectEvent(2);
    // The fake host answers the confirmation with No, so the event count taken above must be
    // unchanged afterwards.
    m_host.answer = IDNO;
    Tap(*m_table, IDC_EVENT_DELETE);
    EXPECT_EQ(m_host.messages, (std::vector<UINT>{IDS_CONFIRM_DELETE}));
    EXPECT_EQ(EventPositions(m_trace.get()).size(), events);
    // The counter is not reset here: the host is new for each test, so a value of 1 also shows
    // that setting up and activating the page started no analysis.
    EXPECT_EQ(m_dataHost.pairAnalyses, 1);
}

} // namespace
