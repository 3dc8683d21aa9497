// The single-direction data view's tabs in each mode: their order, enabling and the tab a mode
// selects; the measurement tab found wherever it sits.

#include "app/Duve/display/DataViewTabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Folds a layout into one string, so that a single comparison checks order, captions and enabling
// together. Tabs are joined by a bar, a greyed one gets "(off)", and the two-line trace caption is
// shortened to "Info": a greyed last tab after Event reads "Event|Info(off)".
std::string captions(const DataTabLayout& layout)
{
    std::string text;
    for (const auto& tab : layout.tabs) {
        text += text.empty() ? "" : "|";
        text += tab.caption == "Trace\nInfo" ? "Info" : tab.caption;
        text += tab.enabled ? "" : "(off)";
    }
    return text;
}

// Runs each row through LayOutDuveTabs and compares the tabs, the selected index and the index
// found by MeasureTabIndex. The rows cover both builders and shift the Measure tab by dropping the
// tabs before it.
TEST(DataViewTabs, EachModeLaysOutAndSelectsItsTabs)
{
    struct Case {
        const char* why;
        DataTabState state;
        std::string tabs;
        int selected;
        // The expected place of the Measure tab, -1 where the layout has none.
        int measure;
    };
    // The base state enables every tab, so each row shows just the effect of the fields it
    // changes.
    DataTabState advanced;
    advanced.acquisitionPage = true;
    advanced.spanAllowed = true;
    advanced.traceCurrent = true;
    advanced.traceHasSamples = true;
    // Takes the state by value, so a row's changes reach neither the base state nor the other
    // rows.
    auto with = [](DataTabState state, auto change) {
        change(state);
        return state;
    };
    // Two rows trace the index shifts. Mode 8 without the span tab leaves DUVE 0, Event 1, Measure
    // 2. Mode 7 without the acquisition page leaves Event 0, Span 1, Measure 2. Both select 2, by
    // different routes. In the run state 3 row the span tab is missing although the base state
    // allows it, because that state uses the shorter list.
    const Case cases[] = {
        {"advanced, event mode", with(advanced, [](auto& s) { s.mode = 1; }), "DUVE|Event|Span|Measure|Info", 1, 3},
        {"advanced, acquisition mode", with(advanced, [](auto& s) { s.mode = 3; }), "DUVE|Event|Span|Measure|Info", 0, 3},
        {"span mode", with(advanced, [](auto& s) { s.mode = 5; }), "DUVE|Event|Span|Measure|Info", 2, 3},
        {"span mode, span not allowed", with(advanced, [](auto& s) { s.mode = 5, s.spanAllowed = false; }),
            "DUVE|Event|Span(off)|Measure|Info", 0, 3},
        {"measure mode without a span tab", with(advanced, [](auto& s) { s.mode = 8, s.showSpanTab = false; }),
            "DUVE|Event|Measure|Info", 2, 2},
        {"no usable instrument: Event first", with(advanced, [](auto& s) { s.mode = 7, s.acquisitionPage = false; }),
            "Event|Span|Measure|Info", 2, 2},
        {"information mode without a trace",
            with(advanced, [](auto& s) { s.mode = 11, s.traceCurrent = false, s.traceHasSamples = false; }),
            "DUVE|Event|Span|Measure(off)|Info(off)", 0, 3},
        {"information mode", with(advanced, [](auto& s) { s.mode = 11; }), "DUVE|Event|Span|Measure|Info", 4, 3},
        {"automatic acquisition", with(advanced, [](auto& s) { s.automatic = true, s.mode = 17; }), "DUVE|Event|Info", 0,
            -1},
        {"a measurement plan runs", with(advanced, [](auto& s) { s.runState = 3, s.mode = 9; }),
            "DUVE|Event|Measure|Info", 2, 2},
        {"busy: no trace information", with(advanced, [](auto& s) { s.busy = true, s.mode = 2; }),
            "DUVE|Event|Span|Measure|Info(off)", 1, 3},
    };
    for (const auto& c : cases) {
        const auto layout = LayOutDuveTabs(c.state);
        EXPECT_EQ(captions(layout), c.tabs) << c.why;
        EXPECT_EQ(layout.selected, c.selected) << c.why;
        // Looked up by page and not by caption, so it is checked apart from the string above.
        EXPECT_EQ(MeasureTabIndex(layout), c.measure) << c.why;
    }
}

} // namespace

namespace {

// Checks the fixed list of the bidirectional view: with a usable pair the mode picks the tab, and
// without one the result is the first tab with greyedFirst set.
TEST(DataViewTabs, TheBidirectionalViewSelectsByModeOnlyWithAUsablePair)
{
    struct Case {
        const char* why;
        BidirTabState state;
        int selected;
        bool greyedFirst;
    };
    // Filled in declaration order: usable data, bidirectional trace, A->B trace, B->A trace, then
    // the mode, which each row replaces.
    BidirTabState usable{true, true, true, true, 0};
    auto mode = [](BidirTabState state, int m) {
        state.mode = m;
        return state;
    };
    // Mode 2 belongs to neither switch, so the selection stays at -1. The last row uses mode 18,
    // which picks index 5 before the missing data resets it to 0; a table mode would not show that
    // the reset comes last.
    const Case cases[] = {
        {"table A->B", mode(usable, 13), 0, false},
        {"table B->A", mode(usable, 14), 1, false},
        {"span of either end", mode(usable, 6), 2, false},
        {"combined table", mode(usable, 15), 3, false},
        {"B->A information", mode(usable, 19), 6, false},
        {"a mode without a tab", mode(usable, 2), -1, false},
        {"no pair: the first tab, greyed, even for an information mode", mode(BidirTabState{}, 18), 0, true},
    };
    for (const auto& c : cases) {
        const auto result = LayOutBidirTabs(c.state);
        EXPECT_EQ(result.layout.selected, c.selected) << c.why;
        EXPECT_EQ(result.greyedFirst, c.greyedFirst) << c.why;
        // The count holds without a pair too, since missing data greys tabs but removes none.
        EXPECT_EQ(result.layout.tabs.size(), 7u) << c.why;
    }
}

} // namespace
