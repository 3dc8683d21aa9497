#pragma once
// A splitter that holds a second, dynamic splitter, and whose dragged bar snaps to 3 pixels from
// the top or bottom edge once a row would fall below its minimum height.

#include "platform/framework/CCreateContext.h"
#include "platform/framework/CSplitterWnd.h"

class CBasicSplitter : public CSplitterWnd {
    DECLARE_DYNCREATE(CBasicSplitter)

public:
    CBasicSplitter() = default;

    // Makes the inner dynamic splitter (2 x 2 at most, panes of 10 x 10 at least).
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* pContext);
    // Where the tracker of a dragged bar is drawn for the rectangle asked.
    CRect TrackerRect(const CRect& rect) const;

    CSplitterWnd m_wndSplitter;

protected:
    void OnInvertTracker(const CRect& rect) override { CSplitterWnd::OnInvertTracker(TrackerRect(rect)); }
};
