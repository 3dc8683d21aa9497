// The advanced acquisition page inside Duve's main window on the simulated platform, with real
// taps: a measurement locks the wavelengths, the check boxes and "Auto" until it ends; the page,
// shown again, zooms the graph on the selected event when the graph follows it.

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/server/ObjectCalls.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

namespace input = duve::testing;
using Selector = CPropertyPageDuveAdvanced::Selector;

class AdvancedPageFrame : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    // Duve's main window on the default module, shown, with its advanced page of the single-mode
    // group on the data view's first tab.
    void start()
    {
        ASSERT_NO_FATAL_FAILURE(startFrame());
        ASSERT_TRUE(frame_testing::pumpUntil([this] { return page() != nullptr && page()->IsWindowVisible(); }));
    }
    CDataViewDuve& view() { return *dynamic_cast<CDataViewDuve*>(m_frame->GetDataView()); }
    CPropertyPageDuveAdvanced* page()
    {
        auto* duve = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
        return duve ? dynamic_cast<CPropertyPageDuveAdvanced*>(duve->GetAcquisitionPage(false, 0)) : nullptr;
    }
    CXSelButton& selector(Selector which) { return *page()->GetSelector(which); }
    bool enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(page()->GetSafeHwnd(), id)) != FALSE; }
    void tapKnob(Selector which)
    {
        input::tap(selector(which).GetSafeHwnd(), selector(which).Centre());
        input::pumpQueued();
    }
    // A touch on a label of a selector, which chooses it when it may be chosen.
    void tapLabel(Selector which, int position)
    {
        input::tap(selector(which).GetSafeHwnd(), selector(which).LabelCentre(position));
        input::pumpQueued();
    }
    void tapTab(int index)
    {
        input::tap(view().GetTabStrip().m_items[static_cast<size_t>(index)].m_pButton->GetSafeHwnd());
        input::pumpQueued();
    }
    void pressStart() { tapSideButton(side_bar::kStart); }
    // A tap on the row of the wavelength list (beside its check box).
    void tapWavelength(int row)
    {
        HWND list = ::GetDlgItem(page()->GetSafeHwnd(), IDC_ADVANCED_WAVELENGTHS);
        RECT item{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        input::tap(list, POINT{(item.left + item.right) / 2 + 20, (item.top + item.bottom) / 2});
        input::pumpQueued();
    }
    void tickApplyToAll()
    {
        if (::IsDlgButtonChecked(page()->GetSafeHwnd(), IDC_APPLY_TO_ALL) == BST_CHECKED)
            return;
        input::tap(::GetDlgItem(page()->GetSafeHwnd(), IDC_APPLY_TO_ALL));
        input::pumpQueued();
    }
    // The distance selector's position of the range in metres; 0 (Auto) when the current
    // wavelength has no such range.
    int distancePosition(double metres)
    {
        CAcquisitionSettings* settings = page()->GetSettings();
        const LONG current = settings->GetCurrentSlot();
        for (LONG i = 0; i < static_cast<LONG>(settings->GetSlot(current)->ranges.size()); ++i) {
            if (std::fabs(settings->GetRangeValue(current, i) - metres) < 1.0)
                return static_cast<int>(i) + 1;
        }
        return 0;
    }
};

TEST_F(AdvancedPageFrame, AMeasurementLocksTheWavelengthsAndAutoUntilItEnds)
{
    ASSERT_NO_FATAL_FAILURE(start());
    tapKnob(Selector::Pulse);
    ASSERT_EQ(selector(Selector::Distance).GetSelection(), 1) << "a pulse chosen takes the first range that suits it";
    struct Case {
        const char* state;
        bool free;
    };
    // High resolution is offered only by a module that measures at it; a measurement's end gives
    // back what the module offers.
    const bool highResolution = enabled(IDC_HIGH_RESOLUTION);
    const auto check = [&](const Case& c) {
        for (const int id : { IDC_ADVANCED_WAVELENGTHS, IDC_APPLY_TO_ALL })
            EXPECT_EQ(enabled(id), c.free) << c.state << ", control " << id;
        EXPECT_EQ(enabled(IDC_HIGH_RESOLUTION), c.free && highResolution) << c.state << ", high resolution";
        tapLabel(Selector::Distance, 0);
        EXPECT_EQ(selector(Selector::Distance).GetSelection() == 0, c.free) << c.state << ": Auto tapped";
    };
    pressStart();
    ASSERT_FALSE(idle());
    check({ "measuring", false });
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return idle(); }));
    check({ "ended", true });
}

// A document saved with the graph following its selected event: shown again, the page zooms the
// graph on that event and puts the markers around it.
TEST_F(AdvancedPageFrame, ShownAgainThePageZoomsOnTheSelectedEventWhenTheGraphFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(start());
    pressStart();
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return idle(); }));
    CFiberInfo* fiber = m_frame->GetDataManager().GetCurrentFiberInfo();
    ASSERT_NE(fiber, nullptr);
    for (int i = 0; i < fiber->GetTraceCount(); ++i)
        fiber->GetTraceInfo(i)->SetZoomOnEvent(1);
    CTraceInfo* record = m_frame->GetDataManager().GetCurrentTraceInfo();
    ASSERT_NE(record, nullptr);
    record->SetEventTableSelectedItemIndex(2);
    CGraphWnd* graph = m_frame->GetGraphWnd();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetDistanceZoom(), 1.0);
    tapTab(1);
    tapTab(0);
    EXPECT_GT(graph->GetDistanceZoom(), 1.0) << "zoomed on the event";
    const auto& markers = m_frame->GetDataManager().GetSavedViewState().values;
    EXPECT_GT(markers[1], 0.0) << "marker A on the event";
    EXPECT_LT(markers[0], markers[1]);
    EXPECT_LT(markers[1], markers[2]);
    EXPECT_LT(markers[2], markers[3]);
}

// Where the text of a position's label is drawn, on the label's row: the dark run that meets the
// label's box, read from the selector's picture.
CRect labelText(CXSelButton& selector, int position, const std::filesystem::path& folder)
{
    const auto path = folder / "selector.png";
    EXPECT_TRUE(captureWindowToPng(selector.GetSafeHwnd(), path.string()));
    const QImage shot(QString::fromStdString(path.string()));
    const CPoint centre = selector.LabelCentre(position);
    CXSelButton::Layout layout{};
    selector.GetLayout(&layout);
    const int half = static_cast<int>(layout[CXSelButton::LabelWidth]) / 2;
    const auto darkColumn = [&](int x) {
        for (int y = centre.y - 4; y <= centre.y + 4; ++y) {
            const QColor colour = shot.rect().contains(x, y) ? shot.pixelColor(x, y) : QColor(Qt::white);
            if (colour.red() < 90 && colour.green() < 90 && colour.blue() < 90)
                return true;
        }
        return false;
    };
    const auto runs = [&](int x, int step) {
        for (int gap = 0; gap < 5; x += step)
            gap = darkColumn(x + step) ? 0 : gap + 1;
        return x - 5 * step;
    };
    int left = centre.x - half;
    while (left < centre.x + half && !darkColumn(left))
        ++left;
    return {runs(left, -1), centre.y - 3, runs(left, 1), centre.y + 3};
}

std::vector<double> rangesOf(CAcquisitionSettings& settings)
{
    std::vector<double> ranges;
    for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot)
        ranges.push_back(settings.GetRange(slot));
    return ranges;
}

std::vector<double> measuredRanges(CMainWin& frame)
{
    std::vector<double> ranges;
    CFiberInfo* fiber = frame.GetDataManager().GetCurrentFiberInfo();
    for (int t = 0; fiber && t < fiber->GetTraceCount(); ++t) {
        double range = 0.0;
        if (auto acquisition = object_calls::Query<IAcquisitionSettings>(fiber->GetTraceInfo(t)->GetTrace()))
            acquisition->get_Range(&range);
        ranges.push_back(range);
    }
    return ranges;
}

// "Apply Settings to All Wavelengths" ticked; a finger on the text of the distance label "40.0", at
// either end or in its middle: 40 km is chosen, for every wavelength.
TEST_F(AdvancedPageFrame, ATapOnALabelsTextChoosesThatLabel)
{
    ASSERT_NO_FATAL_FAILURE(start());
    tickApplyToAll();
    CAcquisitionSettings* settings = page()->GetSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(settings->GetSlotCount(), 2);
    const int position = distancePosition(40000.0);
    ASSERT_GT(position, 0) << "a 40 km range to choose";
    const CRect text = labelText(selector(Selector::Distance), position, m_folder);
    for (const int x : {text.left + 1, text.CenterPoint().x, text.right - 1}) {
        tapLabel(Selector::Distance, 0);
        ASSERT_EQ(selector(Selector::Distance).GetSelection(), 0);
        input::tap(selector(Selector::Distance).GetSafeHwnd(), CPoint(x, text.CenterPoint().y));
        input::pumpQueued();
        EXPECT_EQ(selector(Selector::Distance).GetSelection(), position) << "a tap at " << x << " of " << text.left << ".." << text.right;
        EXPECT_EQ(rangesOf(*settings), std::vector<double>(static_cast<std::size_t>(settings->GetSlotCount()), 40000.0));
    }
}

// A settings file with "Apply Settings to All Wavelengths" on that kept the wavelengths apart (20 km
// for the first, 40 km for the second): at the start the knob shows 20 km, every wavelength holds
// it, and the measurement measures every wavelength over it.
TEST_F(AdvancedPageFrame, AppliedToAllEveryWavelengthTakesTheRangeShownAtTheStart)
{
    ASSERT_NO_FATAL_FAILURE(start());
    CAcquisitionSettings* settings = page()->GetSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->GetSlotCount(), 2);
    ASSERT_NE(::IsDlgButtonChecked(page()->GetSafeHwnd(), IDC_APPLY_TO_ALL), BST_CHECKED);
    for (const auto& [row, metres] : {std::pair{1, 40000.0}, std::pair{0, 20000.0}}) {
        tapWavelength(row);
        ASSERT_EQ(settings->GetCurrentSlot(), row);
        tapLabel(Selector::Distance, distancePosition(metres));
        ASSERT_EQ(settings->GetRange(row), metres);
    }
    ASSERT_EQ(rangesOf(*settings), (std::vector<double>{20000.0, 40000.0}));
    // As an earlier run left it.
    settings->SetApplyToAll(1);
    settings->SaveFile();

    m_frame->DestroyWindow();
    input::pumpQueued();
    ASSERT_NO_FATAL_FAILURE(start());
    input::pumpQueued();
    settings = page()->GetSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(::IsDlgButtonChecked(page()->GetSafeHwnd(), IDC_APPLY_TO_ALL), BST_CHECKED);
    EXPECT_EQ(selector(Selector::Distance).GetSelection(), distancePosition(20000.0)) << "the knob shows 20 km";
    const std::vector<double> shown{20000.0, 20000.0};
    EXPECT_EQ(rangesOf(*settings), shown) << "every wavelength holds it";

    pressStart();
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return idle(); }));
    EXPECT_EQ(measuredRanges(*m_frame), shown) << "every wavelength measured over it";
}

} // namespace
