/*
 * Turns the strip's buttons into zoom calls on the graph and reports to the parent with kZoomMode,
 * whose parameters say whether the graph follows and whether to refresh. Two pieces of state steer
 * it: m_nZoomMode, the chosen direction or None, and m_bFollow. Choosing a direction ends
 * following, and FollowOn drops the direction. The in and out buttons act along the chosen
 * direction, so they are greyed whenever it is reset to None.
 */
#include "app/Duve/display/CDialogZoomNav.h"

#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/DisplayResource.h"
#include "platform/controls/DialogApi.h"

BEGIN_MESSAGE_MAP(CDialogZoomNav, CDialog)
    ON_BN_CLICKED(IDC_ZOOM_FULL, OnFullView)
    ON_BN_CLICKED(IDC_ZOOM_IN, OnZoomIn)
    ON_BN_CLICKED(IDC_ZOOM_OUT, OnZoomOut)
    ON_BN_CLICKED(IDC_ZOOM_DISTANCE, OnDistance)
    ON_BN_CLICKED(IDC_ZOOM_LEVEL, OnLevel)
    ON_BN_CLICKED(IDC_ZOOM_BOTH, OnBoth)
    ON_BN_CLICKED(IDC_ZOOM_FOLLOW, OnFollow)
    ON_BN_CLICKED(IDC_ZOOM_TO_MAIN, OnViewToMain)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CDialogZoomNav::CDialogZoomNav()
    : CDialog(IDD_ZOOM_NAVIGATOR, nullptr)
{
}

CDialogZoomNav::~CDialogZoomNav() = default;

BOOL CDialogZoomNav::Create(CWnd* parent)
{
    return CDialog::Create(IDD_ZOOM_NAVIGATOR, parent);
}

BOOL CDialogZoomNav::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No direction is chosen at the start, so there is nothing to step along yet.
    Enable(IDC_ZOOM_IN, FALSE);
    Enable(IDC_ZOOM_OUT, FALSE);
    Enable(IDC_ZOOM_TO_MAIN, FALSE);
    return TRUE;
}

void CDialogZoomNav::Enable(int id, BOOL enable)
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

void CDialogZoomNav::Check(int id, BOOL checked)
{
    ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDialogZoomNav::Notify(WPARAM follow, LPARAM refresh)
{
    // SendMessage returns only after the parent has handled the change.
    if (CWnd* parent = GetParent())
        parent->SendMessage(kZoomMode, follow, refresh);
}

void CDialogZoomNav::OnFullView()
{
    if (!m_pGraph)
        return;
    m_pGraph->ShowDragIcon(FALSE);
    m_pGraph->ResetZoom(1, 1);
    m_pGraph->Invalidate();
    Enable(IDC_ZOOM_IN, FALSE);
    Enable(IDC_ZOOM_OUT, FALSE);
    for (int id : {IDC_ZOOM_LEVEL, IDC_ZOOM_BOTH, IDC_ZOOM_DISTANCE, IDC_ZOOM_FOLLOW})
        Check(id, FALSE);
    m_nZoomMode = None;
    m_bFollow = false;
    Notify(0, 1);
}

void CDialogZoomNav::Step(int direction)
{
    if (!m_pGraph)
        return;
    // The graph takes 0 as zooming in and any other value as zooming out.
    m_pGraph->ZoomInDirection(direction);
    Notify(0, 1);
}

void CDialogZoomNav::Direction(int mode, int direction, int icon)
{
    // The direction is the graph's axis code: -1 distance, 0 level, 1 both. OnLevel, for example,
    // passes Level, 0 and icon 367.
    m_nZoomMode = mode;
    Enable(IDC_ZOOM_IN, TRUE);
    Enable(IDC_ZOOM_OUT, TRUE);
    if (m_pGraph) {
        m_pGraph->ShowDragIcon(TRUE);
        m_pGraph->SetZoomDirection(direction);
        m_pGraph->SetDragIconId(icon);
    }
    // The follow button is a check box of its own: a direction ends following.
    Check(IDC_ZOOM_FOLLOW, FALSE);
    m_bFollow = false;
    Notify(0, 0);
}

void CDialogZoomNav::FollowOn()
{
    // Sends no notification itself, because its callers ask for different refreshes: OnFollow
    // sends 1, SetZoomMode sends 0.
    m_bFollow = true;
    m_nZoomMode = None;
    Enable(IDC_ZOOM_IN, FALSE);
    Enable(IDC_ZOOM_OUT, FALSE);
    for (int id : {IDC_ZOOM_LEVEL, IDC_ZOOM_BOTH, IDC_ZOOM_DISTANCE})
        Check(id, FALSE);
    if (m_pGraph)
        m_pGraph->ShowDragIcon(FALSE);
}

void CDialogZoomNav::OnFollow()
{
    if (!m_bFollow) {
        Check(IDC_ZOOM_FOLLOW, TRUE);
        FollowOn();
        Notify(1, 1);
    } else {
        Check(IDC_ZOOM_FOLLOW, FALSE);
        m_bFollow = false;
        Notify(0, 1);
    }
}

void CDialogZoomNav::OnViewToMain()
{
    if (m_pMain && m_pMain->m_hWnd)
        m_pMain->SendMessage(kViewToMain, 0, 0);
}

BOOL CDialogZoomNav::OnMouseWheel(UINT, short delta, CPoint)
{
    // Without a direction the wheel message is still taken, but nothing zooms.
    if (m_nZoomMode == None)
        return TRUE;
    // A negative delta, the wheel turned towards the user, zooms in.
    if (delta < 0)
        OnZoomIn();
    else
        OnZoomOut();
    return TRUE;
}

void CDialogZoomNav::SetZoomMode(int flag)
{
    if (flag == 1) {
        FollowOn();
        Notify(1, 0);
    } else {
        Check(IDC_ZOOM_FOLLOW, FALSE);
        m_bFollow = false;
        Notify(0, 0);
    }
}

void CDialogZoomNav::EnableZoomControls(BOOL enable, BOOL second)
{
    for (int id : {IDC_ZOOM_LEVEL, IDC_ZOOM_BOTH, IDC_ZOOM_DISTANCE, IDC_ZOOM_FULL})
        Enable(id, enable);
    // With two documents, enable 1 and second 0 the button is on; with a single document it stays
    // off.
    Enable(IDC_ZOOM_TO_MAIN, enable == 1 && second == 0 && m_nDocuments > 1);
    if (enable == 1) {
        Enable(IDC_ZOOM_IN, m_nZoomMode != None);
        Enable(IDC_ZOOM_OUT, m_nZoomMode != None);
        return;
    }
    Enable(IDC_ZOOM_IN, FALSE);
    Enable(IDC_ZOOM_OUT, FALSE);
    for (int id : {IDC_ZOOM_LEVEL, IDC_ZOOM_BOTH, IDC_ZOOM_DISTANCE})
        Check(id, FALSE);
    if (m_pGraph)
        m_pGraph->ShowDragIcon(FALSE);
    // Dropping the direction keeps in and out greyed when the controls are enabled again, until a
    // direction button is pressed.
    m_nZoomMode = None;
}

void CDialogZoomNav::EnableFollow(BOOL enable)
{
    // Following ends whether the button is enabled or disabled, and the parent is not told.
    Enable(IDC_ZOOM_FOLLOW, enable);
    Check(IDC_ZOOM_FOLLOW, FALSE);
    m_bFollow = false;
}

void CDialogZoomNav::SetFollowCheck(BOOL state)
{
    Check(IDC_ZOOM_FOLLOW, state);
    m_bFollow = state != FALSE;
}
