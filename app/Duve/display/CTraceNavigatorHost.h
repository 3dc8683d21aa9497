#pragma once
// What the trace navigator asks of the main frame: its data, its mode, where the spacing
// window's place is kept, and the refresh of the display after a step.

#include <string>

class CTraceStoreManager;

class CTraceNavigatorHost {
public:
    virtual ~CTraceNavigatorHost() = default;
    virtual CTraceStoreManager* GetNavigationData() = 0;
    // The application's bidirectional mode, and data held as bidirectional pairs.
    virtual bool IsBidirectionalMode() = 0;
    virtual bool IsBidirectionalData() = 0;
    // The DUVE configuration folder, ending with a separator.
    virtual std::string GetDuveConfigFolder() = 0;
    // The trace record, the data views, the markers and the user rights after a step.
    virtual void RefreshAfterNavigation() = 0;
};
