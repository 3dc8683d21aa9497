#include "ruro/Ruro/CBasicSplitter.h"

IMPLEMENT_DYNCREATE(CBasicSplitter, CSplitterWnd)

namespace {

constexpr DWORD kInnerSplitterStyle = 0x50300001;
constexpr int kSnapMargin = 3;

} // namespace

BOOL CBasicSplitter::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    return m_wndSplitter.Create(this, 2, 2, CSize(10, 10), pContext, kInnerSplitterStyle, AFX_IDW_PANE_FIRST);
}

CRect CBasicSplitter::TrackerRect(const CRect& rect) const
{
    int current0 = 0;
    int minimum0 = 0;
    int current1 = 0;
    int minimum1 = 0;
    if (GetRowCount() > 0)
        GetRowInfo(0, current0, minimum0);
    if (GetRowCount() > 1)
        GetRowInfo(1, current1, minimum1);
    CRect client;
    GetClientRect(&client);
    CRect tracker(rect);
    if (tracker.bottom >= client.bottom - minimum1 - kSnapMargin) {
        tracker.OffsetRect(0, client.bottom - kSnapMargin - tracker.bottom);
        return tracker;
    }
    if (tracker.top <= client.top + minimum0 + kSnapMargin)
        tracker.OffsetRect(0, client.top + kSnapMargin - tracker.top);
    return tracker;
}
