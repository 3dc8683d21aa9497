/*
 * Builds the window around the document: a splitter with two views, and a status bar fed by update
 * handlers. It also runs the unattended part of the program. WM_TAKE_SCREENSHOT is handled in up
 * to two passes, the first replaying the input and the second writing the picture. The options
 * come from CDemoApp, and the result goes back there through m_failed.
 */
#include "tools/docview-demo/MainFrame.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CCreateContext.h"
#include "platform/win/Capture.h"
#include "tools/docview-demo/DemoApp.h"
#include "tools/docview-demo/DemoDocument.h"
#include "tools/docview-demo/DemoResource.h"
#include "tools/docview-demo/SummaryView.h"
#include "tools/docview-demo/TraceView.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CURSOR, OnUpdateCursor)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_LOSS, OnUpdateLoss)
    ON_MESSAGE(WM_TAKE_SCREENSHOT, OnTakeScreenshot)
END_MESSAGE_MAP()

namespace {

constexpr int kSummaryWidth = 180;

} // namespace

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // The splitter must exist with its one row and two columns before views can be created in its
    // panes.
    if (!m_wndSplitter.CreateStatic(this, 1, 2))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CSummaryView), CSize(kSummaryWidth, 0), context))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CTraceView), CSize(0, 0), context))
        return FALSE;
    // The graph is made active because it is the view that handles the arrow keys.
    // GetActiveDocument, used by the status bar handlers, also goes through the active view.
    SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 1)), FALSE);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CURSOR, ID_INDICATOR_LOSS};
    // Returning -1 from the creation handler makes the creation of the window fail.
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 3))
        return -1;
    m_wndStatusBar.SetPaneText(0, "Click the graph or use the arrow keys to move the cursor");
    return 0;
}

void CMainFrame::OnUpdateCursor(CCmdUI* ui)
{
    // The cast is unchecked and relies on the application registering CDemoDocument as its one
    // document type. Without a document the pane shows zero and is disabled.
    auto* doc = static_cast<CDemoDocument*>(GetActiveDocument());
    CString text;
    text.Format("Cursor: %.3f km", doc ? doc->m_cursorKm : 0.0);
    ui->SetText(text);
    ui->Enable(doc != nullptr);
}

void CMainFrame::OnUpdateLoss(CCmdUI* ui)
{
    auto* doc = static_cast<CDemoDocument*>(GetActiveDocument());
    CString text;
    text.Format("Loss: %.2f dB", doc ? doc->lossToCursor() : 0.0);
    ui->SetText(text);
    ui->Enable(doc != nullptr);
}

LRESULT CMainFrame::OnTakeScreenshot(WPARAM, LPARAM)
{
    auto* app = static_cast<CDemoApp*>(AfxGetApp());
    // Input goes through the queue first; the screenshot follows what it changed.
    if (!app->m_inputReplayed) {
        // Set before the replay and the repost, so the next pass goes on to the screenshot instead
        // of replaying again.
        app->m_inputReplayed = true;
        app->m_input.replay(m_hWnd);
        // Reposting places the second pass behind the input messages already queued, so the
        // picture shows their effect.
        PostMessage(WM_TAKE_SCREENSHOT);
        return 0;
    }
    // A run with input but no screenshot path is finished here.
    if (app->m_screenshot.IsEmpty())
        return 0;
    // The status bar's panes are filled at idle time; this message comes after it.
    app->OnIdle(0);
    bool written = captureWindowToPng(m_hWnd, app->m_screenshot.GetString());
    if (!written)
        std::fprintf(stderr, "docview-demo: cannot write %s\n", app->m_screenshot.GetString());
    app->m_failed = !written;
    // A failed write closes the window even without the exit option, and m_failed then makes the
    // exit code 1.
    if (app->m_exitAfterScreenshot || !written)
        PostMessage(WM_CLOSE);
    return 0;
}
