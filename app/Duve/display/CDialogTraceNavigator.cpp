/*
 * Steps through fibres and traces from a small dialog and manages the trace spacing window opened
 * from it. Each step button moves the position in the host's navigation data and then runs
 * AfterStep, which brings the host, the graph, the buttons and the parent up to date. The spacing
 * window's place is read from a file in the constructor, used at its first opening and written
 * back in OnDestroy.
 */
#include "app/Duve/display/CDialogTraceNavigator.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CTraceNavigatorHost.h"
#include "app/Duve/display/DisplayResource.h"
#include "app/Duve/display/TraceNavigation.h"
#include "app/SetupModel/CSrzTraceSpacing.h"

#include <string>

BEGIN_MESSAGE_MAP(CDialogTraceNavigator, CDialog)
    ON_BN_CLICKED(IDC_SPACING_BUTTON, OnSpacing)
    ON_BN_CLICKED(IDC_PREVIOUS_FIBER, OnPreviousFiber)
    ON_BN_CLICKED(IDC_NEXT_FIBER, OnNextFiber)
    ON_BN_CLICKED(IDC_PREVIOUS_TRACE, OnPreviousTrace)
    ON_BN_CLICKED(IDC_NEXT_TRACE, OnNextTrace)
    ON_WM_SHOWWINDOW()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kButtons[] = {IDC_SPACING_BUTTON, IDC_PREVIOUS_FIBER, IDC_PREVIOUS_TRACE, IDC_NEXT_TRACE, IDC_NEXT_FIBER};

// Gives an empty string without a host, and the callers then neither load nor save. Folder and
// file name are joined with no separator added.
std::string SpacingFile(CTraceNavigatorHost* host)
{
    return host ? host->GetDuveConfigFolder() + CDialogTraceNavigator::kSpacingFile : std::string();
}

} // namespace

CDialogTraceNavigator::CDialogTraceNavigator(CTraceNavigatorHost* host)
    : CDialog(IDD_TRACE_NAVIGATOR, nullptr), m_pHost(host)
{
    const std::string file = SpacingFile(host);
    CSrzTraceSpacing stored;
    if (!file.empty())
        stored.LoadOrDefault(file.c_str());
    m_nStoredSpacing = static_cast<int>(stored.GetDialogValue());
    m_bStoredValid = stored.GetPositionStored() != 0;
    m_storedRect = CRect(stored.m_left, stored.m_top, stored.m_right, stored.m_bottom);
}

CDialogTraceNavigator::~CDialogTraceNavigator() = default;

BOOL CDialogTraceNavigator::Create(CWnd* parent)
{
    return CDialog::Create(IDD_TRACE_NAVIGATOR, parent);
}

BOOL CDialogTraceNavigator::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The buttons stay greyed until UpdateButtons finds navigation data.
    for (int id : kButtons)
        GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

CWnd* CDialogTraceNavigator::MainWindow() const
{
    return m_pMain ? m_pMain : GetTopLevelParent();
}

void CDialogTraceNavigator::SetLocked(bool locked)
{
    m_bLocked = locked;
    UpdateButtons();
}

void CDialogTraceNavigator::UpdateButtons()
{
    CTraceStoreManager* data = m_pHost ? m_pHost->GetNavigationData() : nullptr;
    // Without a window or data the buttons keep their last state. A lock set that early is still
    // in m_bLocked and counts at the next call.
    if (!m_hWnd || !data)
        return;
    const auto buttons = trace_navigation::ButtonStates(*data, m_bLocked, m_pHost->IsBidirectionalMode());
    GetDlgItem(IDC_SPACING_BUTTON)->EnableWindow(buttons.spacing);
    GetDlgItem(IDC_PREVIOUS_FIBER)->EnableWindow(buttons.fibres);
    GetDlgItem(IDC_NEXT_FIBER)->EnableWindow(buttons.fibres);
    GetDlgItem(IDC_PREVIOUS_TRACE)->EnableWindow(buttons.traces);
    GetDlgItem(IDC_NEXT_TRACE)->EnableWindow(buttons.traces);
}

void CDialogTraceNavigator::AfterStep()
{
    if (m_pHost)
        m_pHost->RefreshAfterNavigation();
    if (m_pGraph)
        m_pGraph->UpdateMarkers(false);
    // The buttons are worked out after the step, from the new position. SendMessage returns only
    // once the parent has handled the notice, so it comes when everything here is up to date.
    UpdateButtons();
    if (CWnd* parent = GetParent())
        parent->SendMessage(kNavigated, 0, 0);
}

void CDialogTraceNavigator::OnNextFiber()
{
    if (CTraceStoreManager* data = m_pHost ? m_pHost->GetNavigationData() : nullptr) {
        trace_navigation::NextFiber(*data, m_pHost->IsBidirectionalData());
        AfterStep();
    }
}

void CDialogTraceNavigator::OnPreviousFiber()
{
    if (CTraceStoreManager* data = m_pHost ? m_pHost->GetNavigationData() : nullptr) {
        trace_navigation::PreviousFiber(*data, m_pHost->IsBidirectionalData());
        AfterStep();
    }
}

void CDialogTraceNavigator::OnNextTrace()
{
    if (CTraceStoreManager* data = m_pHost ? m_pHost->GetNavigationData() : nullptr) {
        trace_navigation::NextTrace(*data, m_pHost->IsBidirectionalData());
        AfterStep();
    }
}

void CDialogTraceNavigator::OnPreviousTrace()
{
    if (CTraceStoreManager* data = m_pHost ? m_pHost->GetNavigationData() : nullptr) {
        trace_navigation::PreviousTrace(*data, m_pHost->IsBidirectionalData());
        AfterStep();
    }
}

void CDialogTraceNavigator::OnSpacing()
{
    // The object outlives its window, so the stored spacing is set only when the object is made,
    // not at each opening.
    if (!m_pSpacing) {
        m_pSpacing = std::make_unique<CDialogTraceSpacing>();
        m_pSpacing->SetSpacing(m_nStoredSpacing);
    }
    if (m_pSpacing->m_hWnd) {
        m_pSpacing->SetFocus();
        return;
    }
    CRect rect = m_pSpacing->GetRect();
    CWnd* main = MainWindow();
    m_pSpacing->SetMainWindow(main);
    if (!m_pSpacing->Create(this))
        return;
    // The flag is cleared only after Create succeeded, so a failed try leaves the first placing to
    // the next click.
    if (m_bFirstSpacing) {
        m_bFirstSpacing = false;
        if (m_bStoredValid && m_storedRect.bottom > 0 && m_storedRect.right > 0) {
            rect = m_storedRect;
        } else {
            // Right under the navigator, centred on half its right edge.
            CRect own;
            GetWindowRect(&own);
            CRect window;
            m_pSpacing->GetWindowRect(&window);
            // With own.right 800, own.bottom 120 and a window of 200 by 90, left is 400 - 100 =
            // 300 and the rectangle runs from 300, 120 to 500, 210.
            const int left = own.right / 2 - window.Width() / 2;
            rect = CRect(left, own.bottom, left + window.Width(), own.bottom + window.Height());
            // Stored places are relative to the main window's client area, so this one is
            // converted too; the shared ClientToScreen below turns either back into screen
            // coordinates.
            if (main)
                main->ScreenToClient(&rect);
            m_bStoredValid = true;
        }
    }
    if (main)
        main->ClientToScreen(&rect);
    m_pSpacing->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    m_pSpacing->SetGraph(m_pGraph);
    m_pSpacing->ShowWindow(SW_SHOW);
}

void CDialogTraceNavigator::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (m_pSpacing && m_pSpacing->m_hWnd)
        m_pSpacing->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDialogTraceNavigator::OnDestroy()
{
    // If the spacing dialog was never asked for, the file is left as it was.
    if (m_pSpacing) {
        if (m_pSpacing->m_hWnd)
            m_pSpacing->DestroyWindow();
        // The spacing itself starts again at 0; only the place is kept.
        CSrzTraceSpacing stored;
        stored.ClearDialogValue(0);
        stored.SetPositionStored(m_bStoredValid ? 1 : 0);
        // The window is already gone, so GetRect has to answer from what the dialog object keeps.
        // SetPosition takes top, bottom, left, right, which is not the order of CRect.
        const CRect rect = m_pSpacing->GetRect();
        stored.SetPosition(rect.top, rect.bottom, rect.left, rect.right);
        const std::string file = SpacingFile(m_pHost);
        if (!file.empty())
            stored.SaveIfPath(file.c_str());
        m_pSpacing.reset();
    }
    CDialog::OnDestroy();
}
