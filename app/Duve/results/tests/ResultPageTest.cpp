// The result page and its list: rows per document and trace with their verdict icons, the check
// boxes as a user taps them, and the buttons the selection allows.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/Duve/results/tests/ResultFixtures.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using namespace results_test;
namespace input = duve::testing;
using S = CSerializableSetupAcceptance;
namespace fs = std::filesystem;

template <class I>
ComPtr<I> Make(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(createInstance(clsid, object), S_OK);
    return object;
}

// Puts the traces into one fibre of one document. An empty vector still gives a document with a
// fibre, whose trace collection is empty.
ComPtr<ITraceStore> DocumentOf(const std::vector<ComPtr<ITrace>>& traces)
{
    auto document = Make<ITraceStore>(CLSID_TraceStore);
    auto fibers = Make<IFiberCollection>(CLSID_FiberCollection);
    auto fiber = Make<IFiber>(CLSID_Fiber);
    auto list = Make<ITraceCollection>(CLSID_TraceCollection);
    for (const auto& trace : traces)
        list->Add(trace.get());
    fiber->put_Traces(list.get());
    fibers->Add(fiber.get());
    document->put_Fibers(fibers.get());
    return document;
}

// A reflection of the given reflectance inside a 2 km span.
ComPtr<ITrace> TraceWith(double reflectance, double wavelength = 1550e-9)
{
    // NAN leaves the two span ends without a loss or reflectance value, so the reflection at 1000
    // m is the one event with a reflectance to judge.
    return MakeTrace({{NegativeSplice, SpanStart, 0.0, NAN, NAN}, {Reflection, 0, 1000.0, 0.3, reflectance},
                         {Reflection, SpanEnd, 2000.0, NAN, NAN}},
        wavelength);
}

// Sets up a page in which reflectance alone decides the verdict, with a warning limit of -45 and a
// fail limit of -40. A reflection of -50 passes, -42 gives a warning and -30 fails. Tests add
// documents to m_data and then call FillList, because the page is created while there are none.
class ResultPage : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the documents and traces are created from
    // the registered servers.
    static void SetUpTestSuite() { RegisterDataModel(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(800, 600));
        // Switches off the tests from SpliceLossTest to SpanLengthTest by counting through the
        // enumeration, so a test setting placed outside that range would not be reset here.
        // Reflectance is switched on again afterwards.
        for (int test = S::SpliceLossTest; test <= S::SpanLengthTest; ++test)
            m_acceptance.Set(static_cast<S::Setting>(test), 0);
        m_acceptance.Set(S::ReflectanceTest, 1);
        m_acceptance.Set(S::FailActive, 1);
        m_acceptance.Set(S::WarningActive, 1);
        m_acceptance.GetFailThreshold(7).m_reflectance = -40.0;
        m_acceptance.GetWarningThreshold(7).m_reflectance = -45.0;
        m_page.SetHost(&m_host);
        m_page.SetDataManager(&m_data);
        m_page.SetFormatter(&m_formatter);
        m_page.SetEventTableSetup(&m_eventTable);
        m_page.SetGeneralSetup(&m_general);
        m_page.SetDistanceUnit(&m_unit);
        ASSERT_TRUE(m_page.Create(&m_parent));
        // The page fits inside the 800 by 600 parent and is shown, because the tests tap its
        // controls and take a picture of it.
        m_page.MoveWindow(0, 0, 760, 560);
        m_page.ShowWindow(SW_SHOW);
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    bool Enabled(UINT id) { return m_page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Taps a row at `offset` pixels from the start of its check area, halfway down the row. The
    // area starts after column zero's width and the row's indent: for a trace row with indent 24
    // and offset 5, x is bounds.left + width + 24 + 5.
    void TapCheckArea(int row, int offset)
    {
        CRect bounds;
        m_page.GetList().GetItemRect(row, &bounds, LVIR_BOUNDS);
        const int x = bounds.left + m_page.GetList().GetColumnZeroWidth() + m_page.GetList().GetIndent(row) + offset;
        input::tap(m_page.GetList().GetSafeHwnd(), {x, (bounds.top + bounds.bottom) / 2});
        // The tap is only queued until the messages are pumped, so without this the caller would
        // read the old check state.
        input::pumpQueued();
    }

    // Watches no messages; the tests look at the page and the host instead.
    RecordingParent m_parent{{}};
    FakeHost m_host;
    CTraceStoreManager m_data;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    CSrzSetupGeneral m_general;
    CDistanceUnit m_unit;
    // The formatter holds the addresses of the three objects it is given, so it is declared after
    // them and destroyed before them. The page comes last for the same reason.
    CEventRowFormatter m_formatter{&m_acceptance, &m_general, &m_unit};
    CResultMainPage m_page{nullptr};
};

TEST_F(ResultPage, WithoutADocumentEveryActionIsDisabled)
{
    m_page.FillList();
    EXPECT_EQ(m_page.GetList().GetRowCount(), 0);
    for (UINT id : {IDC_RESULT_DETAILS, IDC_RESULT_MOVE_UP, IDC_RESULT_MOVE_DOWN, IDC_RESULT_REPORT, IDC_RESULT_DIRECTION,
             IDC_RESULT_SET_CURRENT, IDC_RESULT_REFERENCE, IDC_RESULT_SAVE_AS, IDC_RESULT_RETEST})
        EXPECT_FALSE(Enabled(id)) << id;
}

// Each column of buttons stands in a frame drawn round it, its edges seen on the page's picture
// down the column's height, not a line over its top alone.
TEST_F(ResultPage, EachButtonColumnIsDrawnInAFrameRoundIt)
{
    m_page.FillList();
    // The picture goes through a PNG file in the build directory, which also leaves it there to
    // look at when the test fails.
    const fs::path file = duve::testing::buildDir() / "duve-result-page.png";
    ASSERT_TRUE(captureWindowToPng(m_page.GetSafeHwnd(), file.string()));
    const QImage picture = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    const struct {
        UINT frame;
        std::vector<UINT> buttons;
    } columns[] = {
        {IDC_RESULT_SEPARATOR_1,
            {IDC_RESULT_MOVE_UP, IDC_RESULT_MOVE_DOWN, IDC_RESULT_REFERENCE, IDC_RESULT_DETAILS, IDC_RESULT_SAVE_AS}},
        {IDC_RESULT_SEPARATOR_2, {IDC_RESULT_SET_CURRENT, IDC_RESULT_REPORT}},
    };
    const auto placeOf = [this](UINT id) {
        CRect place;
        m_page.GetDlgItem(id)->GetWindowRect(&place);
        // Brings the control's place from screen to page coordinates, in which the picture's
        // pixels are read.
        m_page.ScreenToClient(&place);
        return place;
    };
    // The share of the rows between two heights where the column x is darker than the face.
    const auto edgeShare = [&picture](int x, int top, int bottom) {
        // Counts the rows whose grey value is below 150 out of 255, with `bottom` itself excluded.
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            dark += qGray(picture.pixel(x, y)) < 150 ? 1 : 0;
        // The lower bound of 1 avoids a division by zero for an empty range, which then gives a
        // share of 0.
        return static_cast<double>(dark) / std::max(1, bottom - top);
    };
    for (const auto& column : columns) {
        SCOPED_TRACE(column.frame);
        const CRect frame = placeOf(column.frame);
        for (UINT button : column.buttons) {
            const CRect place = placeOf(button);
            // The comparisons are strict, so a button that touches its frame counts as outside.
            EXPECT_TRUE(frame.left < place.left && place.right < frame.right && frame.top < place.top
                && place.bottom < frame.bottom)
                << button << " outside its frame";
        }
        // The edges are measured from the top of the first button to the bottom of the last, so
        // the button lists above must run from top to bottom. A line over the frame's top alone
        // gives a share near 0 here.
        const int top = placeOf(column.buttons.front()).top;
        const int bottom = placeOf(column.buttons.back()).bottom;
        EXPECT_GT(edgeShare(frame.left, top, bottom), 0.9) << "the left edge";
        // CRect's right edge is exclusive, so the frame's last pixel column is right - 1, and this
        // reads the one just inside it.
        EXPECT_GT(edgeShare(frame.right - 2, top, bottom), 0.9) << "the right edge";
    }
}

TEST_F(ResultPage, EachTraceRowShowsItsVerdict)
{
    // The three reflectances fall on either side of the limits: -50 is below both, -42 lies
    // between -45 and -40, and -30 is above both. One document row and three trace rows make the
    // four rows expected.
    m_data.AddDocument(DocumentOf({TraceWith(-50.0), TraceWith(-42.0), TraceWith(-30.0)}).get(), "fibre.trc");
    m_page.FillList();
    auto& list = m_page.GetList();
    ASSERT_EQ(list.GetRowCount(), 4);
    EXPECT_EQ(list.GetText(0, 0), "fibre.trc");
    EXPECT_EQ(list.GetText(1, 0), " 1550 nm");
    const int icons[3] = {1, 3, 2}; // pass, warning, fail
    // Row 0 is the document's, so trace t stands in row t + 1.
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(list.GetStatusIcon(t + 1), icons[t]) << t;
        EXPECT_EQ(list.GetText(t + 1, 1), "") << "an icon shows instead of a text";
        EXPECT_EQ(list.GetDocumentIndex(t + 1), 0);
        EXPECT_EQ(list.GetTraceIndex(t + 1), t);
        EXPECT_EQ(list.GetIndent(t + 1), 24);
    }
    EXPECT_EQ(list.GetCheckState(0), 1) << "every trace is shown";
}

TEST_F(ResultPage, WithoutAnyTestTheStatusIsMissing)
{
    // Without this line -30 would fail. With no test left to apply, the row gets no icon and shows
    // dashes as its text.
    m_acceptance.Set(S::ReflectanceTest, 0);
    m_data.AddDocument(DocumentOf({TraceWith(-30.0)}).get(), "fibre.trc");
    m_page.FillList();
    EXPECT_EQ(m_page.GetList().GetStatusIcon(1), 0);
    EXPECT_EQ(m_page.GetList().GetText(1, 1), "- - -");
}

TEST_F(ResultPage, AFibreWithoutTracesShowsOneUncheckedDocumentRow)
{
    m_data.AddDocument(DocumentOf({}).get(), "empty.trc");
    m_page.FillList();
    ASSERT_EQ(m_page.GetList().GetRowCount(), 1);
    // The document's box sums up its traces, and with none to show it is unchecked.
    EXPECT_EQ(m_page.GetList().GetCheckState(0), 0);
}

TEST_F(ResultPage, ATapInTheCheckAreaTogglesAndUncheckingTheDocumentKeepsTheCurrentTrace)
{
    m_data.AddDocument(DocumentOf({TraceWith(-50.0), TraceWith(-50.0)}).get(), "fibre.trc");
    m_page.FillList();
    // Offset 17 lies well inside the check area, which ends before offset 28.
    TapCheckArea(0, 27 - 10);
    EXPECT_EQ(m_page.GetList().GetCheckState(0), 0);
    CFiberInfo* fiber = m_data.GetCurrentFiberInfo();
    CTraceInfo* current = m_data.GetCurrentTraceInfo();
    // Compares both ways: the current trace has to stay visible and the other one has to be
    // hidden.
    for (int t = 0; t < fiber->GetTraceCount(); ++t)
        EXPECT_EQ(fiber->GetTraceInfo(t)->IsVisible(), fiber->GetTraceInfo(t) == current) << t;
    // Asks for at least one update, so the number of refreshes per tap is left open.
    EXPECT_GE(m_host.dataViewUpdates, 1);
}

TEST_F(ResultPage, TheCheckAreaEndsTwentyEightPixelsPastItsStart)
{
    m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "fibre.trc");
    m_page.FillList();
    // The cases build on one another, so their order matters. The row starts checked: offset 28
    // misses and leaves 1, offset 27 toggles to 0, and offset 0 toggles back to 1.
    const struct {
        int offset;
        int state;
    } cases[] = {{28, 1}, {27, 0}, {0, 1}};
    for (const auto& c : cases) {
        TapCheckArea(1, c.offset);
        EXPECT_EQ(m_page.GetList().GetCheckState(1), c.state) << c.offset;
    }
}

TEST_F(ResultPage, APartlyCheckedRowBecomesCheckedAndOutOfRangeRowsRefuseChanges)
{
    auto& list = m_page.GetList();
    // The row is put straight into the list, without a document behind it, because partial
    // checking is set by hand here.
    list.InsertRow(0);
    // State 2 is the partly checked one. A tap takes it to 1, not to 0.
    list.SetCheckState(0, 2);
    list.SetIndent(0, 0);
    input::pumpQueued();
    TapCheckArea(0, 5);
    EXPECT_EQ(list.GetCheckState(0), 1);
    // The list has one row, so row 1 is just past its end. Setters report FALSE there, and getters
    // give -1 or an empty text.
    EXPECT_FALSE(list.SetCheckState(1, 1));
    EXPECT_FALSE(list.SetText(1, 0, "x"));
    EXPECT_EQ(list.GetDocumentIndex(1), -1);
    EXPECT_EQ(list.GetText(1, 0), "");
}

TEST_F(ResultPage, StatusDetailsShowTheFibresItemsAndMovingFollowsTheDocuments)
{
    m_data.AddDocument(DocumentOf({TraceWith(-30.0)}).get(), "first.trc");
    m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "second.trc");
    m_page.FillList();
    // Selects the first document's row. UpdateControls then works out the buttons from the
    // selection, and a first document has nowhere to move up to.
    m_page.GetList().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_page.UpdateControls();
    EXPECT_FALSE(Enabled(IDC_RESULT_MOVE_UP));
    EXPECT_TRUE(Enabled(IDC_RESULT_MOVE_DOWN));
    input::tap(m_page.GetDlgItem(IDC_RESULT_DETAILS)->GetSafeHwnd());
    input::pumpQueued();
    EXPECT_EQ(m_host.passFailDialogs, 1);
    // The host starts with -1 items, so 1 shows that the page filled the table before it asked for
    // the dialog.
    EXPECT_EQ(m_host.passFailItems, 1);
    input::tap(m_page.GetDlgItem(IDC_RESULT_MOVE_DOWN)->GetSafeHwnd());
    input::pumpQueued();
    // Checks the data manager as well as the list, since the move has to reorder the documents
    // themselves and not just their rows.
    EXPECT_EQ(m_data.GetDataInfo(1)->m_strPath, "first.trc");
    EXPECT_EQ(m_page.GetList().GetText(0, 0), "second.trc");
}

TEST_F(ResultPage, AMeasuredTraceGetsItsRowAtTheEndDuringTheMeasurement)
{
    m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "fibre.trc");
    m_page.FillList();
    ASSERT_EQ(m_page.GetList().GetRowCount(), 2);
    m_data.AddTrace(TraceWith(-30.0, 1310e-9).get());
    // UpdateCurrentTraceRow works on the current trace, so the new trace, index 1, has to be made
    // current first.
    m_data.GetCurrentFiberInfo()->SetCurrentTrace(1);
    m_page.UpdateCurrentTraceRow();
    auto& list = m_page.GetList();
    ASSERT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetTraceIndex(2), 1);
    // The marker icon and the bold text together mark the row of the current trace.
    EXPECT_EQ(list.GetMarkerIcon(2), 1);
    EXPECT_EQ(list.GetBold(2), 1);
    EXPECT_EQ(list.GetText(2, 0), " 1310 nm");
    // Taking in a measured trace and showing it must not mark the data as modified.
    EXPECT_FALSE(m_data.IsModified());
    // The second call has to find the row by its trace and update it; adding blindly would make
    // four rows.
    m_page.UpdateCurrentTraceRow();
    EXPECT_EQ(list.GetRowCount(), 3) << "the row is found the second time";
}

TEST_F(ResultPage, SaveReportAndRetestGoToTheFrameForTheSelectedDocument)
{
    m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "first.trc");
    m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "second.trc");
    m_page.FillList();
    // The rows are first document, its trace, second document, its trace. Row 3 is thus a trace
    // row, and the commands must still name the document it belongs to, index 1.
    m_page.GetList().SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_page.UpdateControls();
    for (UINT id : {IDC_RESULT_SAVE_AS, IDC_RESULT_REPORT}) {
        input::tap(m_page.GetDlgItem(id)->GetSafeHwnd());
        input::pumpQueued();
    }
    // The whole vector is compared, so the order and the absence of further commands count too.
    // The entries are pairs of command id and document index.
    EXPECT_EQ(m_host.commands,
        (std::vector<FakeHost::Dialog>{{IDC_RESULT_SAVE_AS, 1}, {IDC_RESULT_REPORT, 1}}));
}

TEST_F(ResultPage, WhileMeasuringTheListAndItsEditingButtonsAreDisabled)
{
    m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "fibre.trc");
    m_page.FillList();
    // State 0 means a measurement is running, and state 1 that nothing runs.
    m_page.SetState(0);
    for (UINT id : {IDC_RESULT_LIST, IDC_RESULT_REFERENCE, IDC_RESULT_SAVE_AS, IDC_RESULT_DETAILS})
        EXPECT_FALSE(Enabled(id)) << id;
    m_page.SetState(1);
    EXPECT_TRUE(Enabled(IDC_RESULT_LIST));
}

// "Retest Channels..." is for traces measured through the switch, while nothing runs.
TEST_F(ResultPage, RetestIsEnabledOnlyForTracesMeasuredOnTheSwitch)
{
    // Channel -1 stands for a fibre that was not measured through the switch. One fibre with a
    // channel is enough to enable the button, as the second case shows, while in the third the
    // running state outweighs two channels.
    const struct {
        int firstChannel;
        int secondChannel;
        BYTE state;
        bool enabled;
    } cases[] = {{-1, -1, 1, false}, {-1, 3, 1, true}, {2, 3, 0, false}};
    for (const auto& c : cases) {
        // The data manager is shared by the cases, so the documents of the one before are removed.
        // Deleting index 0 repeatedly works because the rest move up.
        while (m_data.GetDataInfoCount() > 0)
            m_data.DeleteDocument(0);
        m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "first.trc");
        m_data.AddDocument(DocumentOf({TraceWith(-50.0)}).get(), "second.trc");
        // The channels are set before the list is filled and the controls updated, so that the
        // button is judged on the final data.
        m_data.GetDataInfo(0)->GetFirstFiberInfo()->m_nSwitchChannel = c.firstChannel;
        m_data.GetDataInfo(1)->GetFirstFiberInfo()->m_nSwitchChannel = c.secondChannel;
        m_page.FillList();
        m_page.SetState(c.state);
        m_page.UpdateControls();
        EXPECT_EQ(Enabled(IDC_RESULT_RETEST), c.enabled) << c.firstChannel << " " << c.secondChannel;
    }
}

} // namespace
