/*
 * Draws the text pane from the document's current values, keeping no copy of its own. It is
 * repainted when the trace view moves the cursor and updates all views.
 */
#include "tools/docview-demo/SummaryView.h"

#include "platform/framework/CDC.h"
#include "tools/docview-demo/DemoDocument.h"
#include "tools/docview-demo/DemoResource.h"

IMPLEMENT_DYNCREATE(CSummaryView, CView)

void CSummaryView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Filled before the document is checked, so the pane has its background even without one.
    dc->FillSolidRect(&client, RGB(236, 242, 250));
    auto* doc = static_cast<CDemoDocument*>(GetDocument());
    if (!doc)
        return;
    CString title;
    title.LoadString(IDS_SUMMARY_TITLE);
    CString text;
    text.Format("%s\n\nSpan: %.1f km\nCursor: %.3f km\nLoss: %.2f dB", title, doc->m_spanKm, doc->m_cursorKm,
        doc->lossToCursor());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    client.DeflateRect(8, 8);
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next character.
    dc->DrawText(text, &client, DT_LEFT | DT_TOP | DT_NOPREFIX);
}
