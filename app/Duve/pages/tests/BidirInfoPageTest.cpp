// The information page of a bidirectional pair built from two copies of a measured trace: its
// lists, the tolerances in metres or feet, and "Edit Tolerance..." tapped: a new tolerance goes
// to the pair and has it analysed again, an unchanged one changes nothing.

#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/pages/CPropertyPageBidirInfo.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/tests/PageFixtures.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

namespace {

using namespace pages_test;
using results_test::FakeHost;
using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// Gives each test a fresh measured pair, its first trace and a measurements object bound to that
// trace. The page itself is not built in SetUp, so a test can set the display unit first and then
// call Page().
class BidirInfoPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(700, 300));
        m_fiber = MeasuredPair();
        // The pair object gets the fibre first, then the entry for the trace taken from that same
        // fibre, so edits made through the page can be checked on m_trace.
        m_pair.SetBidirectionalFiber(m_fiber.get());
        ComPtr<IBidirectionalTraceCollection> traces;
        m_fiber->get_BidirectionalTraces(traces.put());
        traces->get_Item(0, m_trace.put());
        m_pair.AddEntry(m_trace.get());
        ASSERT_EQ(createInstance(CLSID_BidirectionalTraceMeasurements, m_measurements), S_OK);
        m_measurements->put_BidirectionalTrace(m_trace.get());
    }
    void TearDown() override
    {
        // The page goes before its parent window, since destroying the parent would also destroy
        // the child window under a page object that still exists.
        m_page.reset();
        m_parent.DestroyWindow();
    }
    // Builds and shows a new page on every call, replacing the one from an earlier call. The
    // hosts, unit and setup are set before Create, and the pair and measurements before activation
    // and the refresh, so the lists are filled from complete data.
    CPropertyPageBidirInfo& Page()
    {
        m_page = std::make_unique<CPropertyPageBidirInfo>(&m_parent);
        m_page->SetHost(&m_host);
        m_page->SetDataHost(&m_dataHost);
        m_page->SetDistanceUnit(&m_unit);
        m_page->SetGeneralSetup(&m_general);
        EXPECT_TRUE(m_page->Create(&m_parent));
        m_page->MoveWindow(0, 0, 650, 250);
        m_page->ShowWindow(SW_SHOW);
        m_page->SetPair(&m_pair);
        m_page->SetBidirMeasurements(m_measurements.get());
        m_page->OnActivatePage();
        m_page->RefreshLists();
        return *m_page;
    }
    double PairTolerance() const
    {
        // Read from the trace itself rather than from the list text, so the test sees what was
        // stored and not what was displayed.
        double tolerance = 0.0;
        m_trace->get_Tolerance(&tolerance);
        return tolerance;
    }

    RecordingParent m_parent{{CPropertyPageBidirInfo::kPageShown}};
    FakeHost m_host;
    FakeDataHost m_dataHost;
    CDistanceUnit m_unit;
    CSrzSetupGeneral m_general;
    ComPtr<IBidirectionalFiber> m_fiber;
    ComPtr<IBidirectionalTrace> m_trace;
    ComPtr<IBidirectionalTraceMeasurements> m_measurements;
    // Shared, as its document holds it.
    std::shared_ptr<CBidirInfo> m_sharedPair = std::make_shared<CBidirInfo>();
    // A reference into m_sharedPair, so it must stay declared after it: members are initialised in
    // declaration order.
    CBidirInfo& m_pair = *m_sharedPair;
    // Declared last and therefore destroyed first, while the hosts, unit and pair it points to
    // still exist.
    std::unique_ptr<CPropertyPageBidirInfo> m_page;
};

TEST_F(BidirInfoPage, ListsThePairAndItsTolerancesInTheUnitOfTheDisplay)
{
    const struct {
        const char* system;
        const char* toleranceUnit;
        const char* lossUnit;
    } cases[] = {{"Kilometer", " m", " dB/km"}, {"Miles", " ft", " dB/mi"}};
    for (const auto& c : cases) {
        m_unit.SetSystem(c.system);
        // The page is rebuilt after the unit system changes, so each case checks lists filled from
        // scratch in that unit.
        Page();
        // The page-shown message has to be the last one recorded, although RefreshLists runs after
        // the activation.
        EXPECT_EQ(m_parent.sent.back(), (Sent{CPropertyPageBidirInfo::kPageShown, 16, 0}));
        auto& info = m_page->GetInformationList();
        // ASSERT rather than EXPECT, because the rows read below must exist.
        ASSERT_EQ(info.GetItemCount(), 10);
        EXPECT_EQ(info.GetItemText(3, 1), CString("1550 nm (SM)")) << c.system;
        EXPECT_EQ(info.GetItemText(4, 1), CString("100 ns"));
        // Greater than 0, not merely found: the unit has to follow some text, so a bare unit
        // without a number fails.
        EXPECT_TRUE(info.GetItemText(7, 1).Find(c.lossUnit) > 0) << info.GetItemText(7, 1).GetString();
        auto& settings = m_page->GetSettingsList();
        ASSERT_EQ(settings.GetItemCount(), 2);
        for (int row = 0; row < 2; ++row)
            EXPECT_TRUE(settings.GetItemText(row, 1).Find(c.toleranceUnit) > 0)
                << c.system << ": " << settings.GetItemText(row, 1).GetString();
    }
}

TEST_F(BidirInfoPage, ANewToleranceGoesToThePairAndHasItAnalysedAgain)
{
    Page();
    const double before = PairTolerance();
    const struct {
        double typed;
        int analyses;
        // The first case confirms the present tolerance and expects no analysis; the second raises
        // it by 3.0 and expects exactly one. The order matters, since the second case changes the
        // pair.
        double kept;
    } cases[] = {{before, 0, before}, {before + 3.0, 1, before + 3.0}};
    for (const auto& c : cases) {
        // Reset for each case so the count belongs to one tap. The dialog counter is left to add
        // up, which is why it reads 2 at the end, showing that the unchanged case opened the
        // dialog too.
        m_dataHost.pairAnalyses = 0;
        m_dataHost.newTolerance = c.typed;
        input::tap(m_page->GetDlgItem(IDC_EDIT_TOLERANCE)->GetSafeHwnd());
        // Handles the messages the tap left in the queue before the results are checked.
        input::pumpQueued();
        EXPECT_EQ(m_dataHost.pairAnalyses, c.analyses) << c.typed;
        EXPECT_DOUBLE_EQ(PairTolerance(), c.kept);
    }
    EXPECT_EQ(m_dataHost.toleranceDialogs, 2);
}

TEST_F(BidirInfoPage, APairWithoutEventTableShowsEmptyLists)
{
    Page();
    // The table is removed only after Page() has filled the lists, so the refresh must clear
    // existing rows and not just leave empty lists alone.
    m_trace->put_EventTable(nullptr);
    m_page->RefreshLists();
    EXPECT_EQ(m_page->GetInformationList().GetItemCount(), 0);
    EXPECT_EQ(m_page->GetSettingsList().GetItemCount(), 0);
}

} // namespace
