// The trace information page on a measured trace: its lists, the repair of settings outside
// their limits, and "Edit Current Trace Settings..." tapped: a new group index moves the events
// by the ratio of the indexes, a new backscatter has the trace analysed again, a real-time trace
// is left alone, zero thresholds are offered their defaults first.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/pages/CPropertyPageTraceInfo.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/tests/PageFixtures.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/framework/CRect.h"
#include "platform/com/Variant.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pages_test;
using results_test::FakeHost;
using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// SetUp prepares only the trace and the parent window. Each test builds the page itself through
// Page(), after it has put the trace, the unit or the setup into the state it wants to see shown.
class TraceInfoPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(700, 300));
        Reload();
    }
    // A fresh copy of the measured trace.
    void Reload()
    {
        m_trace = MeasuredTrace();
        // Record and measurements are both turned to the new trace. A page built earlier was given
        // the former measurements, so Page() has to be called again after a reload.
        m_record.SetTrace(m_trace.get());
        m_record.SetIndex(0);
        ASSERT_EQ(createInstance(CLSID_TraceMeasurements, m_measurements), S_OK);
        m_measurements->put_Trace(m_trace.get());
    }
    void TearDown() override
    {
        // The page is a child of m_parent and was given its address, so it is destroyed first.
        m_page.reset();
        m_parent.DestroyWindow();
    }
    // Builds a new page at every call and drops the former one, so a test can call it again to see
    // changed data. Activation comes last, when trace, measurements and setup are all in place.
    CPropertyPageTraceInfo& Page(BYTE editable = 1)
    {
        m_page = std::make_unique<CPropertyPageTraceInfo>(&m_parent);
        m_page->SetHost(&m_host);
        m_page->SetDataHost(&m_dataHost);
        m_page->SetDistanceUnit(&m_unit);
        m_page->SetGeneralSetup(&m_general);
        m_page->SetEditable(editable);
        EXPECT_TRUE(m_page->Create(&m_parent));
        m_page->MoveWindow(0, 0, 650, 250);
        m_page->ShowWindow(SW_SHOW);
        m_page->SetTraceInfo(&m_record);
        m_page->SetTraceMeasurements(m_measurements.get());
        m_page->OnActivatePage();
        return *m_page;
    }
    // Column 0 holds the labels and column 1 the values.
    CString Value(CListCtrl& list, int row) const { return list.GetItemText(row, 1); }
    // The tap reaches EditTraceSettings of the fake host, which answers without opening a window,
    // so everything the page does in response can be checked after the call.
    void TapEdit()
    {
        CWnd* button = m_page->GetDlgItem(IDC_EDIT_SETTINGS);
        input::tap(button->GetSafeHwnd());
        input::pumpQueued();
    }
    // Sets the splice loss alone; the other thresholds keep their values.
    void SetThresholds(double splice)
    {
        comQuery<IEventDetectionThresholds>(m_trace.get())->put_SpliceLoss(splice);
    }

    RecordingParent m_parent{{CPropertyPageTraceInfo::kPageShown, CPropertyPageTraceInfo::kSettingsChanged,
        CPropertyPageTraceInfo::kTraceChanged}};
    FakeHost m_host;
    FakeDataHost m_dataHost;
    CDistanceUnit m_unit;
    CSrzSetupGeneral m_general;
    ComPtr<ITrace> m_trace;
    ComPtr<ITraceMeasurements> m_measurements;
    // Shared, as the data manager holds its records.
    std::shared_ptr<CTraceInfo> m_sharedRecord = std::make_shared<CTraceInfo>();
    CTraceInfo& m_record = *m_sharedRecord;
    std::unique_ptr<CPropertyPageTraceInfo> m_page;
};

// The rows are checked by number, so a row added or moved in either list has to be followed here.
// Find(...) > 0 demands some text before the unit, so a bare " dB/km" would fail.
TEST_F(TraceInfoPage, ListsTheAcquisitionAndTheSettingsOfTheTrace)
{
    Page();
    auto& info = m_page->GetInformationList();
    ASSERT_EQ(info.GetItemCount(), 14);
    EXPECT_EQ(info.GetItemText(12, 0), CString("Span ORL:"));
    EXPECT_EQ(info.GetItemText(4, 0), CString("Range:"));
    EXPECT_NE(Value(info, 7), CString("- - -")) << "span length of an analysed trace";
    EXPECT_TRUE(Value(info, 9).Find(" dB/km") > 0) << Value(info, 9).GetString();
    auto& settings = m_page->GetSettingsList();
    ASSERT_EQ(settings.GetItemCount(), 6);
    double ior = 0.0;
    FirstSection(m_trace.get())->get_Ior(&ior);
    char expected[32];
    // The expected text comes from the trace itself, so the test holds whatever group index the
    // demonstration trace carries.
    std::snprintf(expected, sizeof expected, "%0.6f", ior);
    EXPECT_EQ(Value(settings, 0), CString(expected));
    EXPECT_TRUE(m_page->GetDlgItem(IDC_EDIT_SETTINGS)->IsWindowVisible());
    EXPECT_EQ(m_parent.sent.front(), (Sent{CPropertyPageTraceInfo::kPageShown, 11, 0}));
}

// The demonstration trace was never given an acquisition date: its rows stay empty rather than
// showing 30 December 1899; once dated, the page shows the date.
TEST_F(TraceInfoPage, ATraceWithoutADateShowsNone)
{
    // Starts at -1, so the 0.0 asserted below can only have come from get_Date. It is an ASSERT
    // because the empty rows would prove nothing on a dated trace.
    DATE date = -1;
    m_trace->get_Date(&date);
    ASSERT_EQ(date, 0.0);
    Page();
    auto& info = m_page->GetInformationList();
    for (int row : {0, 1, 2})
        EXPECT_EQ(Value(info, row), CString("")) << row;
    // The fields are year, month, day of the week, day, then the time; the day of the week is not
    // used by the conversion.
    SYSTEMTIME noon{2026, 3, 0, 15, 12, 0, 0, 0};
    ASSERT_TRUE(SystemTimeToVariantTime(&noon, &date));
    m_trace->put_Date(date);
    Page();
    // The last digit of the day is left open, so the check does not depend on the exact day shown.
    EXPECT_EQ(m_page->GetInformationList().GetItemText(0, 1).Find("2026-03-1"), 0);
}

TEST_F(TraceInfoPage, AverageLossFollowsTheDisplayUnit)
{
    const struct {
        const char* system;
        const char* suffix;
    } cases[] = {{"Kilometer", " dB/km"}, {"Miles", " dB/mi"}, {"Kilofeet", " dB/kft"}};
    for (const auto& c : cases) {
        // The unit is changed before the page is built anew, so each page fills its list in the
        // new unit.
        m_unit.SetSystem(c.system);
        Page();
        const CString average = Value(m_page->GetInformationList(), 9);
        EXPECT_TRUE(average.Find(c.suffix) > 0) << c.system << ": " << average.GetString();
    }
}

// The page repairs the trace and not just its display, which is why the index is read back from
// the trace. The limits 1 and 2 merely show that 2.5 is gone, without fixing the value of the
// default.
TEST_F(TraceInfoPage, AGroupIndexOutsideItsLimitsIsReplacedByTheDefault)
{
    FirstSection(m_trace.get())->put_Ior(2.5);
    Page();
    double ior = 0.0;
    FirstSection(m_trace.get())->get_Ior(&ior);
    EXPECT_LT(ior, 2.0);
    EXPECT_GT(ior, 1.0);
}

// Only the button depends on the editable flag; the information list keeps all its rows.
TEST_F(TraceInfoPage, AReadOnlyTraceShowsNoEditButton)
{
    Page(0);
    EXPECT_FALSE(m_page->GetDlgItem(IDC_EDIT_SETTINGS)->IsWindowVisible());
    EXPECT_EQ(m_page->GetInformationList().GetItemCount(), 14);
}

// Positions go with the inverse of the group index: with an index 1 % higher, an event at 10000 m
// moves to 10000 / 1.01 = 9900.99 m.
TEST_F(TraceInfoPage, ANewGroupIndexMovesTheEventsByTheRatioOfTheIndexes)
{
    Page();
    const auto before = EventPositions(m_trace.get());
    double ior = 0.0;
    FirstSection(m_trace.get())->get_Ior(&ior);
    const double newIor = ior * 1.01;
    m_dataHost.edit = [&](ITrace* trace) { FirstSection(trace)->put_Ior(newIor); };
    // Holding the old table keeps it alive, so a new table cannot get the same address and the
    // pointer comparison below is reliable.
    auto tableBefore = EventTable(m_trace.get());
    // Drops the message sent on activation, so the list below must hold exactly the two that the
    // edit causes, in this order.
    m_parent.sent.clear();
    TapEdit();
    ASSERT_EQ(m_dataHost.settingsDialogs, 1);
    const auto after = EventPositions(m_trace.get());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(after[i], before[i] * ior / newIor, 0.05) << "item " << i;
    EXPECT_EQ(EventTable(m_trace.get()).get(), tableBefore.get()) << "recalculated, not analysed again";
    EXPECT_EQ(m_parent.sent, (std::vector<Sent>{{CPropertyPageTraceInfo::kSettingsChanged, 0, 0},
                                 {CPropertyPageTraceInfo::kTraceChanged, 0, 0}}));
}

// A new group index may only move the events, a new backscatter must have them analysed again, and
// a real-time or too short trace keeps its events although the setting was changed. With 4 s and 5
// s the shortest accepted duration is checked from both sides.
TEST_F(TraceInfoPage, WhatAChangeRecomputesDependsOnTheAcquisition)
{
    const struct {
        const char* what;
        bool realTime;
        LONG duration;
        bool changeIor;
        bool moved;
        bool analysed;
    } cases[] = {{"backscatter", false, 30, false, false, true}, {"real time", true, 30, true, false, false},
        {"4 s", false, 4, true, false, false}, {"5 s", false, 5, true, true, false}};
    for (const auto& c : cases) {
        // The case before has changed the trace, so each one starts from a fresh copy. The
        // acquisition values are written before the page is built on it.
        Reload();
        auto acquisition = comQuery<IAcquisitionSettings>(m_trace.get());
        acquisition->put_RealTime(c.realTime ? VARIANT_TRUE : VARIANT_FALSE);
        acquisition->put_Duration(c.duration);
        Page();
        const auto before = EventPositions(m_trace.get());
        auto tableBefore = EventTable(m_trace.get());
        // Replaced in every round, and run only inside TapEdit, while the case it refers to still
        // exists.
        m_dataHost.edit = [&](ITrace* trace) {
            auto section = FirstSection(trace);
            if (c.changeIor) {
                double ior = 0.0;
                section->get_Ior(&ior);
                section->put_Ior(ior * 1.01);
            } else {
                double rbs = 0.0;
                section->get_Rbs(&rbs);
                section->put_Rbs(rbs - 1.0);
            }
        };
        TapEdit();
        // Moved means new positions in the same table. Positions that differ because a new
        // analysis replaced the table do not count, which is why the backscatter case expects
        // false here.
        EXPECT_EQ(EventPositions(m_trace.get()) != before && EventTable(m_trace.get()).get() == tableBefore.get(),
            c.moved)
            << c.what;
        // A new analysis rebuilds the event table.
        EXPECT_EQ(EventTable(m_trace.get()).get() != tableBefore.get(), c.analysed) << c.what;
    }
}

// One zero threshold is enough for the question to appear. Cancelling it must keep the settings
// dialog closed; accepting it opens the dialog with useDefaults set.
TEST_F(TraceInfoPage, ZeroThresholdsAreOfferedTheirDefaultsBeforeEditing)
{
    SetThresholds(0.0);
    Page();
    EXPECT_EQ(Value(m_page->GetSettingsList(), 3), CString("- - -"));
    // The order matters: the cancelled round must leave the threshold at zero, or the second round
    // would no longer get the message.
    const struct {
        int answer;
        int dialogs;
    } cases[] = {{IDCANCEL, 0}, {IDOK, 1}};
    for (const auto& c : cases) {
        m_host.answer = c.answer;
        m_host.messages.clear();
        m_dataHost.settingsDialogs = 0;
        TapEdit();
        EXPECT_EQ(m_host.messages, (std::vector<UINT>{IDS_THRESHOLDS_INVALID}));
        EXPECT_EQ(m_dataHost.settingsDialogs, c.dialogs);
        if (c.dialogs) {
            EXPECT_TRUE(m_dataHost.lastUseDefaults);
        }
    }
}

// The page is first filled with a trace and then loses it, so this checks that the rows are
// removed and not merely that they were never added.
TEST_F(TraceInfoPage, WithoutATraceBothListsAreEmpty)
{
    Page();
    m_page->SetTraceInfo(nullptr);
    m_page->Refresh();
    EXPECT_EQ(m_page->GetInformationList().GetItemCount(), 0);
    EXPECT_EQ(m_page->GetSettingsList().GetItemCount(), 0);
}

} // namespace
