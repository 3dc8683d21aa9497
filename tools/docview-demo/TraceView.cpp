/*
 * Draws the trace and turns clicks and arrow keys into cursor positions. Both inputs end in
 * moveCursor, which changes the document and has the views redrawn, so nothing is painted directly
 * from an input handler. plotRect is shared by drawing and clicking, which keeps a clicked pixel
 * and the drawn cursor on the same scale.
 */
#include "tools/docview-demo/TraceView.h"

#include "platform/framework/CDC.h"
#include "tools/docview-demo/DemoDocument.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTraceView, CView)

BEGIN_MESSAGE_MAP(CTraceView, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr int kMargin = 24;
// Levels in dB on the vertical axis.
constexpr double kTopDb = 30.0;
// The program's test looks for this colour and the cursor's in the screenshot, so a change here
// must be made there too.
constexpr COLORREF kTraceColour = RGB(0, 90, 200);
constexpr COLORREF kCursorColour = RGB(220, 0, 0);

} // namespace

CDemoDocument* CTraceView::document() const { return static_cast<CDemoDocument*>(GetDocument()); }

void CTraceView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The whole client area has to be painted here, since OnEraseBkgnd reports the background as
    // done without drawing it.
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CRect plot = plotRect();
    dc->FillSolidRect(&plot, RGB(255, 255, 255));
    CDemoDocument* doc = document();
    // Fewer than two samples would make count - 1 zero in the division below.
    if (!doc || doc->m_levels.size() < 2 || plot.IsRectEmpty())
        return;

    CPen trace(PS_SOLID, 1, kTraceColour);
    CPen* old = dc->SelectObject(&trace);
    auto count = static_cast<int>(doc->m_levels.size());
    for (int i = 0; i < count; ++i) {
        int x = plot.left + plot.Width() * i / (count - 1);
        // Pixel rows grow downwards, so the height is taken off the bottom: in a plot 300 high, 26
        // dB lies 260 pixels above it.
        int y = plot.bottom - static_cast<int>(plot.Height() * doc->m_levels[static_cast<std::size_t>(i)] / kTopDb);
        if (i == 0)
            dc->MoveTo(x, y);
        else
            dc->LineTo(x, y);
    }
    CPen cursor(PS_SOLID, 1, kCursorColour);
    dc->SelectObject(&cursor);
    int x = plot.left + static_cast<int>(plot.Width() * doc->m_cursorKm / doc->m_spanKm);
    dc->MoveTo(x, plot.top);
    dc->LineTo(x, plot.bottom);
    // The earlier pen goes back before the two local pens are destroyed, as a selected pen must
    // not be deleted.
    dc->SelectObject(old);
}

void CTraceView::OnLButtonDown(UINT, CPoint point)
{
    CRect plot = plotRect();
    // With the plot starting at 24 and 400 wide, a click at 224 on a 25 km span gives 12.5 km.
    // Clicks in the margin fall outside the span and are clamped by moveCursor.
    if (CDemoDocument* doc = document(); doc && plot.Width() > 0)
        moveCursor(doc->m_spanKm * (point.x - plot.left) / plot.Width());
}

void CTraceView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    CDemoDocument* doc = document();
    if (!doc || (key != VK_LEFT && key != VK_RIGHT)) {
        CView::OnKeyDown(key, repeat, flags);
        return;
    }
    // A key press moves a hundredth of the span, 0.25 km for 25 km.
    double step = doc->m_spanKm / 100.0;
    moveCursor(doc->m_cursorKm + (key == VK_LEFT ? -step : step));
}

CRect CTraceView::plotRect() const
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kMargin, kMargin);
    return client;
}

void CTraceView::moveCursor(double km)
{
    // Not checked for null here: both callers have already made sure of a document.
    CDemoDocument* doc = document();
    doc->m_cursorKm = std::clamp(km, 0.0, doc->m_spanKm);
    doc->SetModifiedFlag();
    // A null sender leaves no view out, so this view is redrawn along with the summary.
    doc->UpdateAllViews(nullptr);
}
