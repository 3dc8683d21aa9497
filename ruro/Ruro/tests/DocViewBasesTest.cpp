// The document, view, splitter and bar bases: documents open without reading, the split bar's
// tracker snaps near the edges, bars take their help id from a numeric template and run their
// hook only once made, and a resizable bar keeps its controls in proportion.

#include "ruro/Ruro/CBasicBar.h"
#include "ruro/Ruro/CBasicSplitter.h"
#include "ruro/Ruro/CBasicView.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

#include <memory>

// A pane that goes with its window, as views do.
class CSplitterTestPane : public CWnd {
    // Lets CreateView make the pane from its runtime class.
    DECLARE_DYNCREATE(CSplitterTestPane)

public:
    // CreateView allocates the pane with new, and it deletes itself once its window is gone.
    // Nothing else may delete it or use it after that.
    void PostNcDestroy() override { delete this; }
};

IMPLEMENT_DYNCREATE(CSplitterTestPane, CWnd)

namespace {

// Counts the calls to Serialize, so that a test can tell whether opening a document read anything.
class CountingDoc : public CBasicDoc {
public:
    void Serialize(CArchive& archive) override
    {
        ++serialized;
        CBasicDoc::Serialize(archive);
    }
    int serialized = 0;
};

TEST(BasicDoc, IsMadeByNameAndOpensAFileWithoutReadingIt)
{
    // Creation by name finds only classes registered with the runtime class macros. The caller
    // owns the new object.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CBasicDoc"));
    EXPECT_NE(dynamic_cast<CBasicDoc*>(made.get()), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CBasicView"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CBasicSplitter"), nullptr);

    CountingDoc document;
    // The path does not exist, yet opening succeeds, because the file is not touched.
    EXPECT_TRUE(document.OnOpenDocument("/no/such/folder/trace.trc"));
    EXPECT_EQ(document.serialized, 0);
    EXPECT_EQ(document.OnNewDocument(), TRUE);
}

// Two rows in one column, with ideal heights of 100 and minimum heights of 30 and 40. SetRowInfo
// only stores these figures; RecalcLayout puts them to use, so it comes last. Destroying the host
// takes the splitter and its panes along.
class SplitterTracker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPED, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(m_splitter.CreateStatic(&m_host, 2, 1));
        ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(CSplitterTestPane), CSize(100, 100), nullptr));
        ASSERT_TRUE(m_splitter.CreateView(1, 0, RUNTIME_CLASS(CSplitterTestPane), CSize(100, 100), nullptr));
        m_splitter.MoveWindow(0, 0, 200, 300);
        m_splitter.SetRowInfo(0, 100, 30);
        m_splitter.SetRowInfo(1, 100, 40);
        m_splitter.RecalcLayout();
    }
    void TearDown() override { m_host.DestroyWindow(); }

    CWnd m_host;
    CBasicSplitter m_splitter;
};

struct TrackerCase {
    const char* name;
    int top;
    int expectedTop;
};

class SplitterTrackerCases : public SplitterTracker, public ::testing::WithParamInterface<TrackerCase> { };

// A 6-pixel bar in a 300-pixel splitter whose rows keep 30 (top) and 40 (bottom) pixels.
TEST_P(SplitterTrackerCases, SnapsToThreePixelsFromTheEdgeItWouldCross)
{
    // The tracker is the bar's rectangle while it is dragged; its height must stay 6 even when its
    // position is changed.
    CRect tracker = m_splitter.TrackerRect(CRect(0, GetParam().top, 200, GetParam().top + 6));
    EXPECT_EQ(tracker.top, GetParam().expectedTop);
    EXPECT_EQ(tracker.Height(), 6);
}

// At the bottom the bar snaps to 300 - 6 - 3 = 291, which leaves three pixels below it; 250 is
// still free and 252 is not. At the top the limit is the row's minimum plus three: 33 snaps to 3,
// and 34 stays.
INSTANTIATE_TEST_SUITE_P(Table, SplitterTrackerCases,
    ::testing::Values(TrackerCase{"FreeInTheMiddle", 150, 150}, TrackerCase{"IntoTheBottomRowsMinimum", 252, 291},
        TrackerCase{"JustAboveTheBottomLimit", 250, 250}, TrackerCase{"IntoTheTopRowsMinimum", 33, 3},
        TrackerCase{"JustBelowTheTopLimit", 34, 34}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the calls to InitBar, so that a test can see both a missing call and a repeated one.
class HookedBar : public CResizeableBar {
public:
    void InitBar() override { ++initialised; }
    int initialised = 0;
};

// The message box template of the library's resources: one static (1000) at (7, 7, 180, 40).
constexpr UINT kBarTemplate = 30000;

class Bars : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame must come from new: a CFrameWnd deletes itself when its window is destroyed,
        // so TearDown only calls DestroyWindow.
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "frame"));
    }
    void TearDown() override { m_frame->DestroyWindow(); }

    CFrameWnd* m_frame = nullptr;
};

TEST_F(Bars, ANumericTemplateGivesTheHelpIdAndRunsTheHookOnce)
{
    HookedBar bar;
    ASSERT_TRUE(bar.Create(m_frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810));
    EXPECT_EQ(bar.initialised, 1);
    EXPECT_EQ(bar.GetWindowContextHelpId(), kBarTemplate + CBasicBar::kHelpIdBase);
}

TEST_F(Bars, ANumericIdGivenAsANameCountsAsTheId)
{
    HookedBar bar;
    // The pointer carries the number itself, as MAKEINTRESOURCE does, and must not be read as a
    // string. 30000 fits in the 16 bits that such a pointer can hold.
    auto name = reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(kBarTemplate));
    ASSERT_TRUE(bar.Create(m_frame, name, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810));
    EXPECT_EQ(bar.GetWindowContextHelpId(), kBarTemplate + CBasicBar::kHelpIdBase);
}

TEST_F(Bars, AMissingTemplateRunsNoHook)
{
    HookedBar byId;
    // Creation fails before the hook is reached, both for an unknown number and for an unknown
    // name.
    EXPECT_FALSE(byId.Create(m_frame, 4242U, WS_CHILD | CBRS_TOP, 0xE810));
    EXPECT_EQ(byId.initialised, 0);
    HookedBar byName;
    EXPECT_FALSE(byName.Create(m_frame, "NO_SUCH_BAR", WS_CHILD | CBRS_TOP, 0xE811));
    EXPECT_EQ(byName.initialised, 0);
    EXPECT_EQ(byName.GetSafeHwnd(), nullptr);
}

TEST_F(Bars, AResizableBarTwiceAsLargeDoublesItsControls)
{
    HookedBar bar;
    ASSERT_TRUE(bar.Create(m_frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810));
    CRect client;
    bar.GetClientRect(&client);
    // The present client size becomes the reference for scaling. It has to be set before the bar
    // grows, so that the new size counts as exactly two to one.
    bar.SetSize(client.Size());
    bar.m_resize.SetSizeFactor(client.Size());
    CWnd* text = bar.GetDlgItem(1000);
    ASSERT_NE(text, nullptr);
    CRect before;
    text->GetWindowRect(&before);
    // Screen coordinates are turned into the bar's own, so that the positions are measured from
    // its corner and can be expected to double.
    bar.ScreenToClient(&before);

    bar.SetWindowPos(nullptr, 0, 0, client.Width() * 2, client.Height() * 2, SWP_NOZORDER | SWP_NOMOVE);
    CRect after;
    text->GetWindowRect(&after);
    bar.ScreenToClient(&after);
    EXPECT_EQ(after.left, before.left * 2);
    EXPECT_EQ(after.top, before.top * 2);
    EXPECT_EQ(after.Width(), before.Width() * 2);
    EXPECT_EQ(after.Height(), before.Height() * 2);
}

} // namespace
