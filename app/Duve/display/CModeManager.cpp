/*
 * Turns the application mode and the view state into data view pages, graph markers and side bar
 * buttons. SetCurrentMode records a state and passes it to the virtual UpdateViewState, where the
 * base and the bidirectional manager each map it to an arrangement; Arrange then applies one table
 * row to the graph. SetApplicationMode and LayoutPages work on the pages instead. The frame, graph
 * and data view are plain pointers set from outside, and each may still be null.
 */
#include "app/Duve/display/CModeManager.h"

#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeFrame.h"
#include "app/Duve/display/DisplayResource.h"

bool CModeManager::IsInstrumentAvailable() const
{
    return m_pFrame && m_pFrame->IsInstrumentAvailable();
}

void CModeManager::SetCurrentMode(int state)
{
    // Stored before the virtual call and for any number, so GetViewState also reports states that
    // UpdateViewState ignores.
    m_nViewState = state;
    UpdateViewState(state);
}

void CModeManager::SetViewCopy(int state)
{
    if (m_pDataView)
        m_pDataView->SetModeNumber(state);
}

void CModeManager::UpdateViewState(int state)
{
    switch (state) {
    case 1:
    case 2:
        Arrange(Arrangement::Event);
        SetViewCopy(state);
        break;
    case 3:
    case 4:
    case 11:
    case 17:
        Arrange(Arrangement::Hidden);
        SetViewCopy(state);
        break;
    // From here on the data view is not told: it keeps the mode number it had before.
    case 5: Arrange(Arrangement::Span); break;
    case 7:
    case 10: Arrange(Arrangement::Attenuation); break;
    case 8: Arrange(Arrangement::Reflectance); break;
    case 9: Arrange(Arrangement::Loss); break;
    default: break;
    }
}

void CModeManagerBidir::UpdateViewState(int state)
{
    if (CModeFrame* frame = GetFrame())
        frame->RefreshTraceDisplay();
    if (CDataView* view = GetDataView()) {
        // The marks follow the direction of the new state.
        view->SetModeNumber(state);
        // The mode number has to be set first, because the marks are built for the direction it
        // stands for.
        view->RebuildEventMarks();
    }
    CGraphWnd* graph = GetGraphWnd();
    auto modeValue = [graph](int value) {
        if (graph)
            graph->SetModeValue(value);
    };
    switch (state) {
    case 5: Arrange(Arrangement::Span); break;
    case 6: Arrange(Arrangement::Span); break;
    // The graph's mode value goes in before Arrange, since this arrangement rebuilds the event
    // marks and they should find the new value. States 5, 6 and 16 leave the value as it was.
    case 13: modeValue(0); Arrange(Arrangement::TableAB); break;
    case 14: modeValue(1); Arrange(Arrangement::TableBA); break;
    case 15: modeValue(3); Arrange(Arrangement::CombinedTable); break;
    case 16: Arrange(Arrangement::HiddenBidirectional); break;
    case 18: modeValue(0); Arrange(Arrangement::HiddenBidirectional); break;
    case 19: modeValue(1); Arrange(Arrangement::HiddenBidirectional); break;
    // An unknown state gets no arrangement, though the trace display, the mode number and the
    // marks have already been refreshed by now.
    default: return;
    }
    SetViewCopy(state);
}

void CModeManager::Arrange(Arrangement arrangement)
{
    CGraphWnd* graph = m_pGraph;
    if (!graph)
        return;
    struct Row {
        bool rebuildMarks;
        int markerMode; // 0 leaves it
        int shown;      // -1: markers and event picking follow the data
        bool markerPicking;
        int eventPicking;
        bool repaint;
    };
    Row row{};
    switch (arrangement) {
    case Arrangement::Event: row = {false, 4, -1, false, -1, false}; break;
    case Arrangement::Span: row = {true, 0, 1, true, 0, true}; break;
    case Arrangement::Attenuation: row = {false, 2, 1, true, 0, true}; break;
    case Arrangement::Reflectance: row = {false, 7, 1, true, 0, true}; break;
    case Arrangement::Loss: row = {false, 3, 1, true, 0, true}; break;
    case Arrangement::Hidden: row = {false, 0, 0, false, 0, true}; break;
    case Arrangement::TableAB: row = {true, 4, 1, false, 1, false}; break;
    case Arrangement::TableBA: row = {true, 5, 1, false, 1, false}; break;
    case Arrangement::CombinedTable: row = {false, 4, 1, false, 1, false}; break;
    case Arrangement::HiddenBidirectional: row = {false, 0, 0, false, 0, false}; break;
    }
    // Span and the two single-direction tables need fresh marks; this comes before the graph's
    // markers and picking are set.
    if (row.rebuildMarks && m_pDataView)
        m_pDataView->RebuildEventMarks();
    if (row.markerMode)
        graph->SetMarkerMode(row.markerMode);
    // Markers and event ticks answer only while data is open and no acquisition runs.
    const bool data = m_pFrame && m_pFrame->HasDocuments() && !m_pFrame->IsAcquiring();
    // A row value of -1 means "as the data allows". During an acquisition the Event row therefore
    // gives FALSE for both markers and event picking, while the Span row, with a fixed 1, shows
    // its markers even with no document open.
    const BOOL shown = row.shown < 0 ? data : row.shown;
    const BOOL events = row.eventPicking < 0 ? data : row.eventPicking;
    graph->ShowMarkers(shown);
    graph->EnableMarkerPicking(row.markerPicking);
    graph->EnableEventMarkPicking(graph->GetMarkerCurve(), events);
    // Without a window there is nothing to repaint, but the settings above have still been passed
    // to the graph.
    if (row.repaint && graph->m_hWnd)
        graph->Invalidate(TRUE);
}

void CModeManager::SetApplicationMode(int mode)
{
    m_nApplicationMode = mode;
    // Bidirectional mode is only recorded here; its pages are made in LayoutPages.
    if (mode != kNormal && mode != kTemplate)
        return;
    if (mode == kTemplate && m_pGraph)
        m_pGraph->ResetZoom(0, 1);
    if (m_pDataView) {
        m_pDataView->CreateEventPage();
        m_pDataView->ArrangeForMode();
        m_pDataView->RebuildPageTabs();
        m_pDataView->SetModeFlag(mode == kNormal ? 1 : 0);
    }
    // Written directly, not through SetCurrentMode, so state 3 is recorded without arranging the
    // graph.
    if (mode == kTemplate && IsInstrumentAvailable())
        m_nViewState = 3;
}

void CModeManager::LayoutPages()
{
    CDataView* view = m_pDataView;
    if (!view)
        return;
    if (m_nApplicationMode == kNormal || m_nApplicationMode == kTemplate) {
        view->CreateEventPage();
        // The advanced pages exist only with an instrument, and they are created before they are
        // prepared.
        if (IsInstrumentAvailable()) {
            view->CreateAdvancedPages();
            view->PrepareInstrumentPages();
        }
        view->CreateSpanPage();
        view->CreateMeasurePage();
        view->CreateTraceInfoPage();
    } else if (m_nApplicationMode == kBidirectional) {
        view->CreateTableABPage();
        view->CreateTableBAPage();
        view->CreateSpanPage();
        view->CreateBidirTablePage();
        view->CreateBidirInfoPage();
        view->CreateABInfoPage();
        view->CreateBAInfoPage();
    }
    if (m_nApplicationMode >= kNormal && m_nApplicationMode <= kTemplate) {
        view->ArrangeForMode();
        view->RebuildPageTabs();
    }
    // Comes last, once the pages exist and the tabs have been rebuilt. It also runs when no
    // application mode has been set and no page was created above.
    view->SelectPage(0);
}

void CModeManager::UpdateSideBar()
{
    if (!m_pFrame)
        return;
    // Button 2 is in both lists, so it starts disabled as well as hidden; button 10 is only
    // hidden.
    for (int button : {2, 4, 6, 7})
        m_pFrame->EnableSideButton(button, false);
    for (int button : {2, 10})
        m_pFrame->ShowSideButton(button, false);
    struct Label {
        int button;
        UINT state0;
        UINT state1;
        int format;
    };
    constexpr Label kLabels[] = {
        {2, IDS_SIDE_REAL_TIME, IDS_SIDE_STOP_REAL_TIME, 34},
        {3, IDS_SIDE_OPEN, 0, 34},
        {4, IDS_SIDE_SAVE, IDS_SIDE_SAVE, 34},
        {5, IDS_SIDE_CLOSE, 0, 34},
        {6, IDS_SIDE_SETUP, 0, 34},
        {7, IDS_SIDE_PRINT, IDS_SIDE_PRINT, 34},
        {8, IDS_SIDE_ABOUT, IDS_SIDE_EXIT_HELP, 34},
        {10, IDS_SIDE_START, IDS_SIDE_STOP, 18},
    };
    for (const Label& label : kLabels) {
        for (int state = 0; state < 2; ++state) {
            // An id of 0 means the button has no second text. Button 3 gets one call, for state 0,
            // while button 2 gets two. Hidden buttons are labelled too, so their text is in place
            // when they are shown.
            const UINT id = state == 0 ? label.state0 : label.state1;
            if (!id)
                continue;
            CString text;
            text.LoadString(id);
            m_pFrame->SetSideButtonText(label.button, text, state, 1, label.format);
        }
    }
    for (int button : {4, 7})
        m_pFrame->SetSideButtonMode(button, 1);
}
