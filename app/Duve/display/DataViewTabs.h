#pragma once
// Which tab of the data views shows which page, which tabs are enabled and which one a mode
// selects. The data view applies the layout to its tab strip.

#include <string>
#include <vector>

enum class DataPage {
    Acquisition,
    Event,
    Span,
    Measure,
    TraceInfo,
    TableAB,
    TableBA,
    BidirSpan,
    BidirTable,
    BidirInfo,
    ABInfo,
    BAInfo
};

struct DataTabState {
    bool automatic = false;         // acquisition kind 2
    int runState = 0;               // the application mode: 3 template
    bool acquisitionPage = false;   // the instrument is usable and a page of the fibre group exists
    bool showSpanTab = true;
    bool spanAllowed = false;       // span events, a module that allows it, not busy, permission
    bool traceCurrent = false;
    bool traceHasSamples = false;
    bool busy = false;
    int mode = 0;
};

struct DataTab {
    DataPage page;
    std::string caption;
    bool enabled;
};

struct DataTabLayout {
    std::vector<DataTab> tabs;
    // The tab the mode selects; -1 leaves the current one (unless it is past the last).
    int selected = -1;

    // The tab holding a page, -1 without one.
    int IndexOf(DataPage page) const;
};

DataTabLayout LayOutDuveTabs(const DataTabState& state);

struct BidirTabState {
    bool usableData = false; // a current pair with its traces
    bool bidirTrace = false; // the pair has its bidirectional trace
    bool traceAB = false;
    bool traceBA = false;
    int mode = 0;
};

// Without usable data the first tab is still current, greyed: `greyedFirst`.
struct BidirTabLayout {
    DataTabLayout layout;
    bool greyedFirst = false;
};

BidirTabLayout LayOutBidirTabs(const BidirTabState& state);

// Where the measurement tab is, from the layout itself: the tab strip's order changes with the
// acquisition and span tabs, so no fixed index holds it.
inline int MeasureTabIndex(const DataTabLayout& layout)
{
    return layout.IndexOf(DataPage::Measure);
}
