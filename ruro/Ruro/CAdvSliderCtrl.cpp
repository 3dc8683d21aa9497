#include "ruro/Ruro/CAdvSliderCtrl.h"

#include "platform/win/VirtualKeys.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CAdvSliderCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CAdvSliderCtrl, CSliderCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_TIMER()
    DUVE_ON_MESSAGE_CALL(WM_SETFOCUS, self->OnFocusChange(); return 0;)
    DUVE_ON_MESSAGE_CALL(WM_KILLFOCUS, self->OnFocusChange(); return 0;)
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

constexpr int kMouseEntry = 8;

} // namespace

CAdvSliderCtrl::~CAdvSliderCtrl() = default;

int CAdvSliderCtrl::heldIndexOf(UINT key)
{
    constexpr UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
    for (int i = 0; i < 8; ++i) {
        if (keys[i] == key)
            return i;
    }
    return -1;
}

// The slider runs from its maximum at one end: the scale position is the mirror of its own.
int CAdvSliderCtrl::GetPos() const { return GetRangeMin() + GetRangeMax() - CSliderCtrl::GetPos(); }

void CAdvSliderCtrl::SetPos(int nPos) { CSliderCtrl::SetPos(GetRangeMin() + GetRangeMax() - nPos); }

void CAdvSliderCtrl::keepInsideLimits(int& lo, int& hi) const
{
    if (hi > m_nLimitMax) {
        lo = std::max(lo - (hi - m_nLimitMax), m_nLimitMin);
        hi = m_nLimitMax;
    } else if (lo < m_nLimitMin) {
        hi = std::min(hi + (m_nLimitMin - lo), m_nLimitMax);
        lo = m_nLimitMin;
    }
}

void CAdvSliderCtrl::GetNewMinMax(int pos, int& lo, int& hi) const
{
    const int half = static_cast<int>(m_nRange / 2);
    hi = pos + half;
    lo = pos - half;
    keepInsideLimits(lo, hi);
}

void CAdvSliderCtrl::RepositionMinMax()
{
    const int pos = GetPos();
    int lo = 0;
    int hi = 0;
    GetNewMinMax(pos, lo, hi);
    SendMessage(TBM_SETRANGEMAX, FALSE, hi);
    SendMessage(TBM_SETRANGEMIN, FALSE, lo);
    SetPos(pos);
}

void CAdvSliderCtrl::SetRange(UINT nSpan)
{
    m_nRange = nSpan;
    RepositionMinMax();
}

void CAdvSliderCtrl::SetRange(double dFraction)
{
    m_nRange = static_cast<UINT>((m_nLimitMax - m_nLimitMin) * dFraction);
    RepositionMinMax();
}

void CAdvSliderCtrl::SetPosEx(int nPos)
{
    if (nPos < m_nLimitMin || nPos > m_nLimitMax)
        return;
    int lo = 0;
    int hi = 0;
    GetNewMinMax(nPos, lo, hi);
    SendMessage(TBM_SETRANGEMAX, FALSE, hi);
    SendMessage(TBM_SETRANGEMIN, FALSE, lo);
    SetPos(nPos);
    RepositionMinMax();
}

void CAdvSliderCtrl::notifyParent()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CAdvSliderCtrl::SetArray(UINT index, int value)
{
    if (index >= m_arrHeld.size() || m_arrHeld[index] == value)
        return FALSE;
    m_arrHeld[index] = value;
    return TRUE;
}

void CAdvSliderCtrl::StartTimer()
{
    if (m_bTimer || std::ranges::find(m_arrHeld, 1) == m_arrHeld.end())
        return;
    SetTimer(kScrollTimer, kScrollPeriod);
    m_bTimer = TRUE;
}

void CAdvSliderCtrl::StopTimer()
{
    if (!m_bTimer || std::ranges::find(m_arrHeld, 1) != m_arrHeld.end())
        return;
    KillTimer(kScrollTimer);
    m_bTimer = FALSE;
}

void CAdvSliderCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    Default();
    const int index = heldIndexOf(key);
    if (index < 0)
        return;
    notifyParent();
    if (SetArray(static_cast<UINT>(index), 1))
        StartTimer();
}

void CAdvSliderCtrl::OnKeyUp(UINT key, UINT, UINT)
{
    const int index = heldIndexOf(key);
    if (index >= 0 && SetArray(static_cast<UINT>(index), 0))
        StopTimer();
    Default();
}

void CAdvSliderCtrl::OnLButtonDown(UINT, CPoint)
{
    Default();
    notifyParent();
    if (SetArray(kMouseEntry, 1))
        StartTimer();
}

void CAdvSliderCtrl::OnLButtonUp(UINT, CPoint)
{
    if (SetArray(kMouseEntry, 0))
        StopTimer();
    Default();
}

void CAdvSliderCtrl::OnFocusChange()
{
    Default();
    if (m_bTimer) {
        KillTimer(kScrollTimer);
        m_bTimer = FALSE;
    }
    m_arrHeld.fill(0);
}

UINT CAdvSliderCtrl::OnGetDlgCode()
{
    const MSG* message = reinterpret_cast<const MSG*>(GetCurrentMessage()->lParam);
    if (message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
        return DLGC_WANTALLKEYS;
    return static_cast<UINT>(Default());
}

void CAdvSliderCtrl::OnTimer(UINT_PTR id)
{
    if (id == kScrollTimer) {
        int lo = GetRangeMin();
        int hi = GetRangeMax();
        int p = GetPos();
        const int shift = static_cast<int>(m_nRange / 10);
        if (p == hi) {
            lo += shift;
            hi += shift;
            p += shift;
        } else if (p == lo) {
            lo -= shift;
            hi -= shift;
            p -= shift;
        }
        keepInsideLimits(lo, hi);
        p = std::max(p, lo);
        SendMessage(TBM_SETRANGEMAX, FALSE, hi);
        SendMessage(TBM_SETRANGEMIN, FALSE, lo);
        SetPos(std::min(hi, p));
    }
    Default();
}
