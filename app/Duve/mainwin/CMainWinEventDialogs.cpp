// The event page's edit panels: opened over the data view with the markers on the edited item,
// told of the markers the user moves, and the views refreshed when they end.

#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/pages/CDlgEventEditChange.h"
#include "app/Duve/pages/CDlgEventEditInsert.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "platform/com/ComError.h"
#include "platform/framework/CRect.h"

namespace {

// Over the data view, right of its tab strip.
constexpr int kTabStripWidth = 95;

// Positions are in the view's client coordinates, so the panel must already be a child of the
// view. With a client area of 800 by 600 the panel starts at x = 95 and is 705 wide and 600 high.
// SWP_NOZORDER makes Windows ignore the null insert-after argument.
void PlaceOverView(CWnd& panel, CWnd& view)
{
    CRect client;
    view.GetClientRect(&client);
    panel.SetWindowPos(nullptr, kTabStripWidth, 0, client.Width() - kTabStripWidth, client.Height(),
        SWP_NOZORDER | SWP_SHOWWINDOW);
}

} // namespace

// Chooses between two panels: the section panel for changing an item that is no physical event,
// the event panel for everything else. The early returns come before anything is locked, so they
// have nothing to undo.
void CMainWin::OpenEventDialog(CPropertyPageEvent& page, int mode, int eventIndex)
{
    CDataView* view = GetDataView();
    CGraphWnd* graph = GetGraphWnd();
    CTraceInfo* record = page.GetTraceInfo();
    if (!view || !graph || !record || !page.GetTraceMeasurements())
        return;
    // A page keeps its trace after the trace's curve has left the graph (a real-time measurement
    // replaced it): the panels' markers would have no curve to stand on.
    if (!graph->HasCurve(record->GetIndex()))
        return;
    const bool reversed = page.IsReversed() != 0;
    try {
        ComPtr<IEventCollection> table;
        throwIfFailed(record->GetTrace()->get_EventTable(table.put()), record->GetTrace());
        ComPtr<IEvent> item;
        if (table)
            throwIfFailed(table->get_Item(eventIndex, item.put()), table.get());
        // An item that does not answer IPhysicalEvent is treated as a section, but only when it is
        // being changed; in other modes the event panel opens whatever the item is.
        const bool section = mode == CDlgEventEditInsert::Change && !object_calls::Query<IPhysicalEvent>(item.get());
        view->DisableTabs();
        page.LockForEventDialog();
        page.ShowEditMarkers(eventIndex);
        if (section) {
            // Dropping the old panel first matters: make_unique alone would build the new panel
            // while the old one still existed, and only then destroy the old one.
            m_pSectionPanel.reset();
            m_pSectionPanel = std::make_unique<CDlgEventEditChange>(graph, reversed, record, page.GetTraceMeasurements(),
                page.GetFormatter(), eventIndex, &page, &m_distanceUnit);
            m_pSectionPanel->SetGeneralSetup(m_pGeneralSetup.get());
            // Both callbacks are installed before Create, so they are in place for whatever
            // happens while the window is being made.
            m_pSectionPanel->SetClosed([this](bool written) { EventPanelClosed(written); });
            m_pSectionPanel->SetErrorShown([](HRESULT hr) { ::ShowComError(ComError(hr)); });
            m_pSectionPanel->Create(view);
            PlaceOverView(*m_pSectionPanel, *view);
            return;
        }
        m_pEventPanel.reset();
        m_pEventPanel = std::make_unique<CDlgEventEditInsert>(mode, record, graph, page.GetTraceMeasurements(), reversed,
            &page, &m_distanceUnit);
        if (mode == CDlgEventEditInsert::Change) {
            // A change works on the event already at this index; the other modes start from a new
            // event the page makes for that index.
            m_pEventPanel->SetEditedEvent(eventIndex);
            m_pEventPanel->SetEventNumberText(page.GetSelectedNumberText());
        } else {
            m_pEventPanel->SetNewEvent(page.MakeNewEvent(eventIndex).get());
        }
        m_pEventPanel->SetFormatter(page.GetFormatter());
        m_pEventPanel->SetGeneralSetup(m_pGeneralSetup.get());
        m_pEventPanel->SetClosed([this](bool written) { EventPanelClosed(written); });
        m_pEventPanel->SetErrorShown([](HRESULT hr) { ::ShowComError(ComError(hr)); });
        m_pEventPanel->Create(view);
        PlaceOverView(*m_pEventPanel, *view);
    } catch (const ComError& error) {
        // Also reached when reading the event table throws, before the tabs and the page were
        // locked, so both calls must tolerate having nothing to restore.
        page.RestoreAfterEventDialog();
        view->RestoreTabs();
        ::ShowComError(error);
    }
}

void CMainWin::TellEventPanels(int marker)
{
    if (marker < 1 || marker > 4)
        return;
    // EventPanelClosed leaves the panel objects in place, so a pointer that is set does not mean
    // an open panel. The window handle and the closing or visible state are tested as well.
    if (m_pEventPanel && m_pEventPanel->GetSafeHwnd() && !m_pEventPanel->IsClosing())
        m_pEventPanel->OnGraphMarkerMoved(marker);
    if (m_pSectionPanel && m_pSectionPanel->GetSafeHwnd() && m_pSectionPanel->IsWindowVisible())
        m_pSectionPanel->OnGraphMarkerMoved(marker);
}

void CMainWin::CancelEventPanels()
{
    // The casts give the braced list a single element type, without which the loop would not
    // compile. SendMessage returns only after the panel has handled the cancel, so a caller such
    // as BeginMeasurement goes on with that done.
    for (CWnd* panel : {static_cast<CWnd*>(m_pEventPanel.get()), static_cast<CWnd*>(m_pSectionPanel.get())}) {
        if (panel && panel->GetSafeHwnd())
            panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }
}

// Runs from the closed callback of either panel. The tabs come back in both cases; the views are
// refreshed only if the panel wrote something.
void CMainWin::EventPanelClosed(bool written)
{
    if (CDataView* view = GetDataView())
        view->RestoreTabs();
    if (written)
        UpdateDataViews(0);
}
