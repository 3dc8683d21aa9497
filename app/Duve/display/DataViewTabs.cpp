#include "app/Duve/display/DataViewTabs.h"

int DataTabLayout::IndexOf(DataPage page) const
{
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
        if (state.mode == 5)
            layout.selected = state.spanAllowed ? static_cast<int>(layout.tabs.size()) - 1 : 0;
    }
    layout.tabs.push_back({DataPage::Measure, "Measure", state.traceHasSamples});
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
