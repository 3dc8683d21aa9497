// The strips under the graph and the spacing window, used with real input: the zoom strip's
// buttons on a graph, the trace strip's steps through a data manager and its spacing window,
// which comes back where it was closed and remembers that place in its file.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CDialogTraceNavigator.h"
#include "app/Duve/display/CDialogTraceSpacing.h"
#include "app/Duve/display/CDialogZoomNav.h"
#include "app/Duve/display/CTraceNavigatorHost.h"
#include "app/Duve/display/DisplayResource.h"
#include "app/Duve/display/tests/GraphTestWindow.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/SetupModel/CSrzTraceSpacing.h"
#include "platform/controls/DialogApi.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// The tap goes in as real input and is handled only when messages are pumped. Without the pump the
// caller would check the state from before the tap.
void Tap(CWnd& dialog, int id)
{
    input::tap(dialog.GetDlgItem(id)->GetSafeHwnd());
    input::pumpQueued();
}

CString Text(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItem(id)->GetWindowText(text);
    return text;
}

TEST(SpacingWindow, TheArrowsAndTheWheelStepTheSpacingWithinItsRange)
{
    GraphTestWindow window;
    CDialogTraceSpacing spacing;
    ASSERT_TRUE(spacing.Create(&window.parent));
    spacing.SetGraph(&window.graph);
    // The window has to be on screen before it can take real input, and the pump lets it finish
    // showing.
    spacing.ShowWindow(SW_SHOW);
    input::pumpQueued();
    EXPECT_EQ(Text(spacing, IDC_SPACING_STATE), CString("Inactive"));
    // The range is 0 to 30. A step past either end stays where it is, and the state reads "Active"
    // for any spacing above 0. The slider runs the other way, so a spacing of 1 puts it at 29 and
    // a spacing of 30 puts it at 0.
    const struct {
        int start;
        int button;
        int expected;
        const char* state;
    } cases[] = {
        {0, IDC_SPACING_UP, 1, "Active"},
        {0, IDC_SPACING_DOWN, 0, "Inactive"},
        {1, IDC_SPACING_DOWN, 0, "Inactive"},
        {30, IDC_SPACING_UP, 30, "Active"},
        {29, IDC_SPACING_UP, 30, "Active"},
    };
    for (const auto& c : cases) {
        // Sets the starting point directly, so each case is independent of where the last tap left
        // the spacing.
        spacing.SetSpacing(c.start);
        Tap(spacing, c.button);
        EXPECT_EQ(spacing.GetSpacing(), c.expected) << c.start;
        // Up at 30 and down at 0 leave the graph alone.
        if (c.expected != c.start) {
            EXPECT_EQ(window.graph.GetTraceSpacing(), c.expected) << c.start;
        }
        EXPECT_EQ(Text(spacing, IDC_SPACING_STATE), CString(c.state)) << c.start;
        // The slider is upside down.
        EXPECT_EQ(static_cast<int>(spacing.GetDlgItem(IDC_SPACING_SLIDER)->SendMessage(TBM_GETPOS)), 30 - c.expected);
    }
    spacing.SetSpacing(5);
    CRect client;
    spacing.GetClientRect(&client);
    // Turns the wheel over the middle of the window rather than over the slider's own handle, and
    // one notch is worth a single step.
    input::wheel(spacing.GetSafeHwnd(), {client.Width() / 2, client.Height() / 2}, true);
    input::pumpQueued();
    EXPECT_EQ(spacing.GetSpacing(), 4) << "a notch towards the user lowers it";
    spacing.DestroyWindow();
}

TEST(ZoomNavigator, DirectionsZoomAboutTheIconAndFullViewResetsEverything)
{
    GraphTestWindow window;
    // The parent is built with the message it is to record, and what arrives is kept in its sent
    // list for the comparison at the end.
    RecordingParent strip{{CDialogZoomNav::kZoomMode}};
    ASSERT_TRUE(strip.create(500, 80));
    CDialogZoomNav zoom;
    ASSERT_TRUE(zoom.Create(&strip));
    zoom.SetGraph(&window.graph);
    // The icon is the point the zoom works about. It is created here but shown only while a
    // direction is chosen: tapping the distance button brings it up, and full view hides it.
    window.graph.CreateDragIcon({300, 100});
    zoom.ShowWindow(SW_SHOW);
    input::pumpQueued();
    EXPECT_FALSE(zoom.GetDlgItem(IDC_ZOOM_IN)->IsWindowEnabled()) << "no direction yet";

    Tap(zoom, IDC_ZOOM_DISTANCE);
    EXPECT_EQ(zoom.GetZoomMode(), CDialogZoomNav::Distance);
    EXPECT_TRUE(window.graph.IsDragIconShown());
    EXPECT_TRUE(zoom.GetDlgItem(IDC_ZOOM_IN)->IsWindowEnabled());
    Tap(zoom, IDC_ZOOM_IN);
    EXPECT_GT(window.graph.GetDistanceZoom(), 1.0);
    Tap(zoom, IDC_ZOOM_FULL);
    // The factor must be exactly 1.0, so full view has to set it anew and not divide the earlier
    // steps back out.
    EXPECT_EQ(window.graph.GetDistanceZoom(), 1.0);
    EXPECT_FALSE(window.graph.IsDragIconShown());
    EXPECT_FALSE(zoom.GetDlgItem(IDC_ZOOM_IN)->IsWindowEnabled());
    // Full view also releases the direction button. Otherwise the strip would show a direction as
    // chosen while its zoom buttons are disabled.
    EXPECT_EQ(::IsDlgButtonChecked(zoom.GetSafeHwnd(), IDC_ZOOM_DISTANCE), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(strip.sent, (std::vector<Sent>{{CDialogZoomNav::kZoomMode, 0, 0}, {CDialogZoomNav::kZoomMode, 0, 1},
                              {CDialogZoomNav::kZoomMode, 0, 1}}));

    // Without a direction the wheel does nothing.
    CRect client;
    zoom.GetClientRect(&client);
    input::wheel(zoom.GetSafeHwnd(), {client.Width() / 2, client.Height() / 2}, true);
    input::pumpQueued();
    EXPECT_EQ(window.graph.GetDistanceZoom(), 1.0);
    zoom.DestroyWindow();
    strip.DestroyWindow();
}

// Following and a direction exclude each other, so the test chooses a level zoom first and then
// expects Follow to end it, hide the icon and release the level button.
TEST(ZoomNavigator, FollowTurnsOnAndOffAndEndsADirection)
{
    GraphTestWindow window;
    RecordingParent strip{{CDialogZoomNav::kZoomMode}};
    ASSERT_TRUE(strip.create(500, 80));
    CDialogZoomNav zoom;
    ASSERT_TRUE(zoom.Create(&strip));
    zoom.SetGraph(&window.graph);
    window.graph.CreateDragIcon({300, 100});
    zoom.ShowWindow(SW_SHOW);
    Tap(zoom, IDC_ZOOM_LEVEL);
    // Drops what the level button sent, so that the list holds only the messages of the two Follow
    // taps.
    strip.sent.clear();
    Tap(zoom, IDC_ZOOM_FOLLOW);
    EXPECT_TRUE(zoom.IsFollowing());
    EXPECT_EQ(zoom.GetZoomMode(), CDialogZoomNav::None);
    EXPECT_FALSE(window.graph.IsDragIconShown());
    EXPECT_EQ(::IsDlgButtonChecked(zoom.GetSafeHwnd(), IDC_ZOOM_LEVEL), static_cast<UINT>(BST_UNCHECKED));
    Tap(zoom, IDC_ZOOM_FOLLOW);
    EXPECT_FALSE(zoom.IsFollowing());
    // The first number after the message is 1 when following starts and 0 when it stops.
    EXPECT_EQ(strip.sent, (std::vector<Sent>{{CDialogZoomNav::kZoomMode, 1, 1}, {CDialogZoomNav::kZoomMode, 0, 1}}));
    zoom.DestroyWindow();
    strip.DestroyWindow();
}

// Stands in for the frame that the navigator asks for its data and folder. It always answers that
// neither the mode nor the data is bidirectional, and it counts the refreshes it is asked for.
class FakeNavigatorHost : public CTraceNavigatorHost {
public:
    // Hands out the address of its own member, so the host has to outlive every navigator that
    // uses it.
    CTraceStoreManager* GetNavigationData() override { return &data; }
    bool IsBidirectionalMode() override { return false; }
    bool IsBidirectionalData() override { return false; }
    // The folder ends with a slash, so a file name can be appended to it directly.
    std::string GetDuveConfigFolder() override { return folder.string() + "/"; }
    void RefreshAfterNavigation() override { ++refreshes; }

    CTraceStoreManager data;
    std::filesystem::path folder;
    int refreshes = 0;
};

class TraceNavigator : public ::testing::Test {
protected:
    // Runs once before the tests of this suite. The server has to be registered before make can
    // create any of its classes.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore"}); }

    void SetUp() override
    {
        m_host.folder = duve::testing::makeScratchFolder("duve-navigator");
        ASSERT_TRUE(m_strip.create(600, 200));
    }
    // GoogleTest calls this even when an ASSERT in SetUp has failed, so the scratch folder is
    // removed in that case too.
    void TearDown() override
    {
        m_strip.DestroyWindow();
        std::filesystem::remove_all(m_host.folder);
    }
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns one. If the creation fails, the test is marked as failed and the pointer comes back
    // empty.
    template <class I>
    static ComPtr<I> make(REFCLSID clsid)
    {
        ComPtr<I> object;
        EXPECT_EQ(createInstance(clsid, object), S_OK);
        return object;
    }
    // Builds one document from the inside out: traces into a list, the list into a fiber, the
    // fiber into a collection and that into the document. Each document has exactly one fiber, so
    // only a second document could give the fiber button somewhere to go.
    void AddDocument(int traces)
    {
        auto document = make<ITraceStore>(CLSID_TraceStore);
        auto fibers = make<IFiberCollection>(CLSID_FiberCollection);
        auto fiber = make<IFiber>(CLSID_Fiber);
        auto list = make<ITraceCollection>(CLSID_TraceCollection);
        // The temporary pointer lives until Add returns; from then on the list's own reference
        // keeps the trace alive.
        for (int i = 0; i < traces; ++i)
            list->Add(make<ISinglePulseTrace>(CLSID_SinglePulseTrace).as<ITrace>().get());
        fiber->put_Traces(list.get());
        fibers->Add(fiber.get());
        document->put_Fibers(fibers.get());
        m_host.data.AddDocument(document.get(), "doc");
    }

    FakeNavigatorHost m_host;
    RecordingParent m_strip{{CDialogTraceNavigator::kNavigated}};
};

TEST_F(TraceNavigator, NextTraceStepsTheDataAndTellsTheFrameAndTheStrip)
{
    AddDocument(2);
    // Starts at the first of the two traces, so there is a next one to step to and the expected
    // index is 1.
    m_host.data.GetCurrentFiberInfo()->SetCurrentTrace(0);
    CDialogTraceNavigator navigator(&m_host);
    ASSERT_TRUE(navigator.Create(&m_strip));
    navigator.UpdateButtons();
    navigator.ShowWindow(SW_SHOW);
    input::pumpQueued();
    EXPECT_FALSE(navigator.GetDlgItem(IDC_NEXT_FIBER)->IsWindowEnabled()) << "one document";
    ASSERT_TRUE(navigator.GetDlgItem(IDC_NEXT_TRACE)->IsWindowEnabled());
    Tap(navigator, IDC_NEXT_TRACE);
    EXPECT_EQ(m_host.data.GetCurrentFiberInfo()->GetCurrentTraceIndex(), 1);
    // One tap must give exactly one refresh of the frame and one message to the strip.
    EXPECT_EQ(m_host.refreshes, 1);
    EXPECT_EQ(m_strip.sent, (std::vector<Sent>{{CDialogTraceNavigator::kNavigated, 0, 0}}));
    navigator.SetLocked(true);
    EXPECT_FALSE(navigator.GetDlgItem(IDC_NEXT_TRACE)->IsWindowEnabled());
    navigator.DestroyWindow();
}

TEST_F(TraceNavigator, TheSpacingWindowOpensUnderTheStripAndComesBackWhereItWasClosed)
{
    AddDocument(1);
    CRect moved;
    {
        CDialogTraceNavigator navigator(&m_host);
        // The spacing window's place is kept relative to this window, so the strip serves as both
        // parent and main window here.
        navigator.SetMainWindow(&m_strip);
        ASSERT_TRUE(navigator.Create(&m_strip));
        navigator.MoveWindow(0, 0, 300, 40);
        navigator.UpdateButtons();
        navigator.ShowWindow(SW_SHOW);
        input::pumpQueued();
        Tap(navigator, IDC_SPACING_BUTTON);
        CDialogTraceSpacing* spacing = navigator.GetSpacingWindow();
        ASSERT_TRUE(spacing && spacing->m_hWnd);
        CRect first;
        spacing->GetWindowRect(&first);
        CRect own;
        navigator.GetWindowRect(&own);
        EXPECT_EQ(first.top, own.bottom) << "right under the navigator";
        // The user moves it and closes it with its button.
        spacing->MoveWindow(first.left + 40, first.top + 30, first.Width(), first.Height());
        // Read back from the window after the move, in screen coordinates, so that it can be
        // compared with the place where it reopens.
        spacing->GetWindowRect(&moved);
        Tap(*spacing, IDC_SPACING_CLOSE);
        // Closing destroys the window but not the object. The pointer stays valid and the same
        // object gets a new window at the next tap.
        EXPECT_EQ(spacing->m_hWnd, nullptr);
        Tap(navigator, IDC_SPACING_BUTTON);
        CRect again;
        spacing->GetWindowRect(&again);
        EXPECT_EQ(again, moved);
        // The navigator is destroyed and leaves its scope before the file is read, so whatever it
        // writes on closing is already there.
        navigator.DestroyWindow();
    }
    // The place is kept for the next run; the spacing itself starts again at 0.
    CSrzTraceSpacing stored;
    ASSERT_TRUE(stored.LoadOrDefault((m_host.folder / CDialogTraceNavigator::kSpacingFile).string().c_str()));
    // The flag tells that a place was stored, so the four edges below come from the moved window
    // and are not just starting values.
    EXPECT_EQ(stored.GetPositionStored(), 1);
    EXPECT_EQ(stored.GetDialogValue(), 0);
    CRect kept(stored.m_left, stored.m_top, stored.m_right, stored.m_bottom);
    // The file holds client coordinates of the main window. They are turned into screen
    // coordinates before they are compared with the place the user left.
    m_strip.ClientToScreen(&kept);
    EXPECT_EQ(kept, moved);
}

} // namespace
