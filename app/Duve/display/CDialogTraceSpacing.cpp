/*
 * Keeps a whole-dB spacing between 0 and kMaximum and pushes it into the graph while the user
 * moves it. The arrows, the wheel and the slider change m_nSpacing first; Apply then sends it to
 * the slider and the graph, and ShowState refreshes the state text. SetSpacing takes a value from
 * outside and leaves the graph alone. The window's rectangle is recorded at creation and at
 * destruction, so m_rect still holds the place once the window is gone.
 */
#include "app/Duve/display/CDialogTraceSpacing.h"

#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/DisplayResource.h"
#include "app/Duve/results/EventTypeNames.h"
#include "platform/framework/DataExchange.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDialogTraceSpacing, CDialog)
    ON_BN_CLICKED(IDC_SPACING_UP, OnUp)
    ON_BN_CLICKED(IDC_SPACING_DOWN, OnDown)
    ON_BN_CLICKED(IDC_SPACING_CLOSE, OnClose)
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogTraceSpacing::CDialogTraceSpacing()
    : CDialog(IDD_TRACE_SPACING, nullptr)
{
}

CDialogTraceSpacing::~CDialogTraceSpacing()
{
    // Done in this destructor because the object is still a CDialogTraceSpacing here, so
    // WM_DESTROY still reaches its OnDestroy.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CDialogTraceSpacing::Create(CWnd* owner)
{
    return CDialog::Create(IDD_TRACE_SPACING, owner);
}

void CDialogTraceSpacing::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SPACING_UP, m_up);
    DDX_Control(dx, IDC_SPACING_DOWN, m_down);
    DDX_Control(dx, IDC_SPACING_SLIDER, m_slider);
}

BOOL CDialogTraceSpacing::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_up.ChangeDirection(CTriangleButton::Up);
    m_down.ChangeDirection(CTriangleButton::Down);
    m_up.EnableRepeat(500, 1, 0);
    m_down.EnableRepeat(500, 1, 0);
    // The slider is upside down: its top means the largest spacing.
    m_slider.SetRange(0, kMaximum);
    // With a maximum of 30, a spacing of 5 puts the slider at 25.
    m_slider.SetPos(kMaximum - m_nSpacing);
    ShowState();
    RecordRect();
    return TRUE;
}

void CDialogTraceSpacing::SetSpacing(int spacing)
{
    // Works without a window too: the value is kept and OnInitDialog sets the slider from it.
    m_nSpacing = std::clamp(spacing, 0, kMaximum);
    if (m_hWnd) {
        m_slider.SetPos(kMaximum - m_nSpacing);
        ShowState();
    }
}

void CDialogTraceSpacing::Apply()
{
    if (m_slider.m_hWnd)
        m_slider.SetPos(kMaximum - m_nSpacing);
    if (m_pGraph) {
        // The offsets are worked out from the graph's own spacing, so it is set before they are
        // applied.
        m_pGraph->SetTraceSpacing(m_nSpacing);
        m_pGraph->ApplyTraceSpacing();
    }
}

void CDialogTraceSpacing::ShowState()
{
    if (CWnd* state = GetDlgItem(IDC_SPACING_STATE))
        state->SetWindowText(LoadResultString(m_nSpacing > 0 ? IDS_SPACING_ACTIVE : IDS_SPACING_INACTIVE));
}

void CDialogTraceSpacing::OnUp()
{
    if (m_nSpacing >= kMaximum)
        return;
    ++m_nSpacing;
    Apply();
    ShowState();
}

void CDialogTraceSpacing::OnDown()
{
    if (m_nSpacing <= 0)
        return;
    --m_nSpacing;
    Apply();
    ShowState();
}

void CDialogTraceSpacing::OnVScroll(UINT, UINT, CWnd* bar)
{
    if (!bar || bar->m_hWnd != m_slider.m_hWnd)
        return;
    m_nSpacing = std::clamp(kMaximum - m_slider.GetPos(), 0, kMaximum);
    Apply();
    ShowState();
}

BOOL CDialogTraceSpacing::OnMouseWheel(UINT, short delta, CPoint)
{
    if (delta < 0)
        OnDown();
    else
        OnUp();
    return TRUE;
}

void CDialogTraceSpacing::RecordRect()
{
    CRect rect;
    GetWindowRect(&rect);
    // Without a main window the rectangle stays in screen coordinates.
    if (m_pMain && m_pMain->m_hWnd)
        m_pMain->ScreenToClient(&rect);
    m_rect = rect;
}

void CDialogTraceSpacing::OnClose()
{
    DestroyWindow();
}

void CDialogTraceSpacing::OnDestroy()
{
    // Recorded before the base class handles the message, while the window still has a rectangle
    // to ask for.
    RecordRect();
    CDialog::OnDestroy();
}
