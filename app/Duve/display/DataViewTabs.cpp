/*
 * Turns a state struct into the tab list of a data view, touching no window, so the result depends
 * on the argument alone. LayOutDuveTabs chooses between two builders that append tabs in display
 * order and record a selection as the index of the tab just added, since optional tabs shift the
 * later ones. Both hand over to addTraceInfo for the final tab. LayOutBidirTabs has a fixed list,
 * so its modes map straight to literal indexes.
 */
#include "app/Duve/display/DataViewTabs.h"

int DataTabLayout::IndexOf(DataPage page) const
{
    // The first match wins; a page that the layout left out gives -1.
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].page == page)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

bool measureMode(int mode)
{
    return mode >= 7 && mode <= 10;
}

// Has to run last in a builder: the selection takes the index of the tab appended here. Mode 11
// without a current trace falls back to tab 0. While busy the tab is greyed, yet mode 11 still
// selects it.
void addTraceInfo(DataTabLayout& layout, const DataTabState& state)
{
    layout.tabs.push_back({DataPage::TraceInfo, "Trace\nInfo", state.traceCurrent && !state.busy});
    if (state.mode == 11)
        layout.selected = state.traceCurrent ? static_cast<int>(layout.tabs.size()) - 1 : 0;
}

DataTabLayout automaticTabs(const DataTabState& state)
{
    DataTabLayout layout;
    if (state.acquisitionPage) {
        layout.tabs.push_back({DataPage::Acquisition, "DUVE", true});
        if (state.mode == 17 || state.mode == 3)
            layout.selected = 0;
    }
    layout.tabs.push_back({DataPage::Event, "Event", true});
    // Outside run state 3 there is no Measure tab here, so modes 7 to 10 leave the selection at
    // -1.
    if (state.runState == 3) {
        layout.tabs.push_back({DataPage::Measure, "Measure", state.traceCurrent});
        if (measureMode(state.mode))
            layout.selected = static_cast<int>(layout.tabs.size()) - 1;
    }
    addTraceInfo(layout, state);
    return layout;
}

DataTabLayout advancedTabs(const DataTabState& state)
{
    DataTabLayout layout;
    if (state.acquisitionPage) {
        layout.tabs.push_back({DataPage::Acquisition, "DUVE", true});
        if (state.mode == 3)
            layout.selected = 0;
    }
    layout.tabs.push_back({DataPage::Event, "Event", true});
    if (state.mode == 1 || state.mode == 2)
        layout.selected = static_cast<int>(layout.tabs.size()) - 1;
    if (state.showSpanTab) {
        layout.tabs.push_back({DataPage::Span, "Span", state.spanAllowed});
        // With the span tab hidden, mode 5 selects nothing; with it shown but not allowed, the
        // first tab is taken instead.
        if (state.mode == 5)
            layout.selected = state.spanAllowed ? static_cast<int>(layout.tabs.size()) - 1 : 0;
    }
    layout.tabs.push_back({DataPage::Measure, "Measure", state.traceHasSamples});
    // The selection does not look at the enabled flag, so a Measure tab greyed for want of samples
    // is still selected.
    if (measureMode(state.mode))
        layout.selected = static_cast<int>(layout.tabs.size()) - 1;
    addTraceInfo(layout, state);
    return layout;
}

} // namespace

DataTabLayout LayOutDuveTabs(const DataTabState& state)
{
    if (state.automatic || state.runState == 3)
        return automaticTabs(state);
    return advancedTabs(state);
}

BidirTabLayout LayOutBidirTabs(const BidirTabState& state)
{
    BidirTabLayout result;
    auto& layout = result.layout;
    const bool usable = state.usableData;
    layout.tabs = {{DataPage::TableAB, "Table A->B", usable}, {DataPage::TableBA, "Table B->A", usable},
        {DataPage::BidirSpan, "Span", usable}, {DataPage::BidirTable, "Bidir.\nTable", usable},
        {DataPage::BidirInfo, "Bidir.\nInfo", state.bidirTrace}, {DataPage::ABInfo, "A->B Info", state.traceAB},
        {DataPage::BAInfo, "B->A Info", state.traceBA}};
    if (usable) {
        switch (state.mode) {
        case 13: layout.selected = 0; break;
        case 14: layout.selected = 1; break;
        case 5:
        case 6: layout.selected = 2; break;
        case 15: layout.selected = 3; break;
        default: break;
        }
    }
    switch (state.mode) {
    case 16: layout.selected = 4; break;
    case 18: layout.selected = 5; break;
    case 19: layout.selected = 6; break;
    default: break;
    }
    // Runs after both switches so that it overrides them: mode 18 without usable data first gets 5
    // and ends at 0.
    if (!usable) {
        result.greyedFirst = true;
        layout.selected = 0;
    }
    return result;
}
