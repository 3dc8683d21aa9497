// The data views as the mode manager drives them: the tabs each mode lays out on the real tab
// strip, the greyed first tab of a bidirectional view without a pair, and a tapped tab button
// showing its page.

#include "app/Duve/display/CDataViewBidir.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/tests/FakeModeFrame.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CRuntimeClass.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A data view in a window of its own, its pages made by the mode manager's layout.
struct DataViewWindow {
    DataViewWindow(const CRuntimeClass* viewClass, int applicationMode, int variant)
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 260, nullptr, nullptr);
        view = static_cast<CDataView*>(viewClass->CreateObject());
        view->SetModeManager(&modes);
        modes.SetFrame(&frame);
        modes.SetApplicationModeValue(applicationMode);
        modes.SetVariant(variant);
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 260), &parent, AFX_IDW_PANE_FIRST, nullptr);
        modes.LayoutPages();
        duve::testing::pumpQueued();
    }
    ~DataViewWindow() { parent.DestroyWindow(); }

    // The tabs as a user reads them, "(off)" after a greyed one.
    std::string tabs() const
    {
        std::string text;
        for (int i = 0; i < view->GetTabCount(); ++i) {
            std::string caption = view->GetTabCaption(i).GetString();
            for (auto& c : caption)
                c = c == '\n' ? ' ' : c;
            text += (i ? "|" : "") + caption + (view->IsTabEnabled(i) ? "" : "(off)");
        }
        return text;
    }

    CWnd parent;
    FakeModeFrame frame;
    CModeManager modes;
    CDataView* view = nullptr;
};

TEST(DataView, EachModeLaysOutItsTabsOnTheStrip)
{
    struct Case {
        const char* why;
        int applicationMode;
        int variant;
        int viewState;
        std::string tabs;
        int current;
        bool spanTab = true;
    };
    // Without an instrument there is no acquisition tab; without a trace the span and the
    // information are greyed, and the measurement tab's button stays enabled.
    const Case cases[] = {
        {"event mode", 1, 1, 2, "Event|Span(off)|Measure|Trace Info(off)", 0},
        {"measure mode selects the measurement tab", 1, 1, 8, "Event|Span(off)|Measure|Trace Info(off)", 2},
        {"information mode without a trace falls back to the first tab", 1, 1, 11,
            "Event|Span(off)|Measure|Trace Info(off)", 0},
        {"template mode", 3, 1, 1, "Event|Measure|Trace Info(off)", 0},
        {"template mode, measure", 3, 1, 9, "Event|Measure|Trace Info(off)", 1},
        {"automatic variant", 1, 2, 2, "Event|Trace Info(off)", 0},
        {"no span tab: the measurement tab moves up, the information stays greyed", 1, 1, 8,
            "Event|Measure|Trace Info(off)", 1, false},
    };
    for (const auto& c : cases) {
        DataViewWindow window(RUNTIME_CLASS(CDataViewDuve), c.applicationMode, c.variant);
        static_cast<CDataViewDuve*>(window.view)->SetShowSpanTab(c.spanTab);
        window.view->SetModeNumber(c.viewState);
        window.view->UpdatePages();
        EXPECT_EQ(window.tabs(), c.tabs) << c.why;
        EXPECT_EQ(window.view->GetCurrentTab(), c.current) << c.why;
        auto* duve = static_cast<CDataViewDuve*>(window.view);
        EXPECT_FALSE(duve->IsMeasureEnabled()) << c.why << ": no trace to measure";
        ASSERT_NE(duve->GetEventPage(), nullptr) << c.why;
        EXPECT_EQ(window.view->GetTabPage(0), static_cast<CWnd*>(duve->GetEventPage())) << c.why << ": the event table is a real page";
    }
}

// The frame locks and frees the measurement tab without knowing where the layout put it: no other
// tab's button changes, with or without the span tab before it.
TEST(DataView, TheMeasurementTabIsFoundWhereverTheLayoutPutIt)
{
    const struct {
        const char* why;
        int applicationMode;
        bool spanTab;
        std::string tabs;
    } cases[] = {
        {"after the span tab", 1, true, "Event|Span(off)|Measure|Trace Info(off)"},
        {"without the span tab", 1, false, "Event|Measure|Trace Info(off)"},
        {"template mode", 3, true, "Event|Measure|Trace Info(off)"},
    };
    for (const auto& c : cases) {
        DataViewWindow window(RUNTIME_CLASS(CDataViewDuve), c.applicationMode, 1);
        auto* duve = static_cast<CDataViewDuve*>(window.view);
        duve->SetShowSpanTab(c.spanTab);
        window.view->UpdatePages();
        duve->EnableMeasurePageButton(true);
        EXPECT_TRUE(duve->IsMeasureEnabled()) << c.why;
        EXPECT_EQ(window.tabs(), c.tabs) << c.why;
        duve->EnableMeasurePageButton(false);
        EXPECT_FALSE(duve->IsMeasureEnabled()) << c.why;
        EXPECT_EQ(window.tabs(), c.tabs) << c.why << ": the button itself stays usable";
    }
}

// The tab strip follows a mode change without keeping tabs of the old layout.
TEST(DataView, ALayoutWithFewerTabsDropsTheRest)
{
    DataViewWindow window(RUNTIME_CLASS(CDataViewDuve), 1, 1);
    window.view->SetModeNumber(8);
    window.view->UpdatePages();
    ASSERT_EQ(window.view->GetCurrentTab(), 2);
    window.modes.SetVariant(CModeManager::kAutomatic);
    window.view->UpdatePages();
    EXPECT_EQ(window.tabs(), "Event|Trace Info(off)");
    EXPECT_EQ(window.view->GetCurrentTab(), 0) << "the current tab was past the new end";
}

TEST(DataView, WithoutAPairTheBidirectionalViewKeepsItsFirstTabCurrentAndGreyed)
{
    DataViewWindow window(RUNTIME_CLASS(CDataViewBidir), 2, 1);
    window.view->SetModeNumber(14);
    window.view->UpdatePages();
    EXPECT_EQ(window.tabs(),
        "Table A->B(off)|Table B->A(off)|Span(off)|Bidir. Table(off)|Bidir. Info(off)|A->B Info(off)|B->A Info(off)");
    EXPECT_EQ(window.view->GetCurrentTab(), 0);
}

TEST(DataView, ATappedTabButtonShowsItsPageAndHidesTheOthers)
{
    DataViewWindow window(RUNTIME_CLASS(CDataViewDuve), 1, 1);
    window.view->SetModeNumber(2);
    window.view->UpdatePages();
    ASSERT_EQ(window.view->GetCurrentTab(), 0);
    CButton* measure = window.view->GetTabStrip().m_items[2].m_pButton;
    CRect button;
    measure->GetClientRect(&button);
    duve::testing::tap(measure->m_hWnd, button.CenterPoint());
    duve::testing::pumpQueued();
    EXPECT_EQ(window.view->GetCurrentTab(), 2);
    EXPECT_TRUE(window.view->GetTabPage(2)->IsWindowVisible());
    EXPECT_FALSE(window.view->GetTabPage(0)->IsWindowVisible()) << "the event page went away";
    EXPECT_EQ(measure->GetCheck(), BST_CHECKED);
    EXPECT_EQ(window.view->GetTabStrip().m_items[0].m_pButton->GetCheck(), BST_UNCHECKED);
}

} // namespace
