/*
 * Swaps a dialog's placeholder control for a live marker navigator and translates between what a
 * mirrored display shows and what the trace holds. The reversed flag drives the label exchange,
 * the cursor mirroring and the marker numbers, so a dialog has to pass the same value to each.
 */
#include "app/Duve/pages/EventPanelSupport.h"

#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/pages/CDgMarkerNavigator.h"
#include "app/Duve/pages/ChildRect.h"
#include "app/Duve/pages/PagesResource.h"

namespace event_panel {

void EmbedNavigator(CWnd& host, CDgMarkerNavigator& navigator, bool reversed)
{
    CWnd* place = host.GetDlgItem(IDC_NAVIGATOR_PLACE);
    // The area and the preceding sibling must be read before the placeholder is destroyed. Without
    // a preceding sibling the navigator goes to the top of the order.
    const CRect area = ChildRect(*place);
    HWND before = ::GetWindow(place->GetSafeHwnd(), GW_HWNDPREV);
    place->DestroyWindow();
    navigator.Create(&host);
    ::SetWindowLongW(navigator.GetSafeHwnd(), GWL_ID, IDC_NAVIGATOR_PLACE);
    ::SetWindowPos(navigator.GetSafeHwnd(), before ? before : HWND_TOP, area.left, area.top, area.Width(), area.Height(),
        SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (reversed)
        TurnLabels(navigator);
}

void TurnLabels(CDgMarkerNavigator& navigator)
{
    navigator.SetDlgItemText(IDC_NAV_LABEL_DISTANCE, CString(ProgramString(IDS_A_MINUS_B, "A-B:")));
    // Both texts are fetched before either is written; otherwise the second label would receive
    // its own text back.
    const CString a = navigator.GetDlgItem(IDC_NAV_LABEL_A)->GetWindowText();
    const CString b = navigator.GetDlgItem(IDC_NAV_LABEL_B)->GetWindowText();
    navigator.SetDlgItemText(IDC_NAV_LABEL_A, b);
    navigator.SetDlgItemText(IDC_NAV_LABEL_B, a);
}

void Wheel(CDgMarkerNavigator& navigator, short delta)
{
    if (delta > 0)
        navigator.OnLeft();
    else if (delta < 0)
        navigator.OnRight();
}

event_edit::Cursors TraceCursors(const CGraphWnd& graph, int curve, bool reversed)
{
    const event_edit::Cursors shown{graph.GetMarkerSample(3), graph.GetMarkerSample(1), graph.GetMarkerSample(2),
        graph.GetMarkerSample(4)};
    // Without an engine there is no sample count to mirror about, so the positions are returned as
    // shown.
    if (!reversed || !graph.GetEngine())
        return shown;
    return event_edit::Mirrored(shown, graph.GetEngine()->GetSampleCount(curve));
}

int NavigatorMarker(int marker, bool reversed)
{
    if (!reversed)
        return marker;
    switch (marker) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return marker;
    }
}

} // namespace event_panel
