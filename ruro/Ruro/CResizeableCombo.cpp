#include "ruro/Ruro/CResizeableCombo.h"

#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CResizeableCombo, CBasicComboBox)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropdown)
END_MESSAGE_MAP()

namespace {

int parentHeight(const CWnd& combo)
{
    CRect parent;
    ::GetWindowRect(::GetParent(combo.GetSafeHwnd()), &parent);
    return parent.Height();
}

} // namespace

void CResizeableCombo::PreSubclassWindow()
{
    CBasicComboBox::PreSubclassWindow();
    CRect dropped;
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const int height = parentHeight(*this);
    if (height > 0)
        m_fDropRatio = static_cast<float>(dropped.Height()) / static_cast<float>(height);
}

void CResizeableCombo::OnDropdown()
{
    if (m_fDropRatio == 0)
        return;
    const int limit = static_cast<int>(parentHeight(*this) * m_fDropRatio);
    const int item = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, 0));
    const int edit = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    const int count = GetCount();
    const int need = edit + item * (count > 0 ? count : 1) + 8;
    const int height = need < limit - edit ? need : limit;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(GetSafeHwnd(), &placement);
    const CRect normal(placement.rcNormalPosition);
    MoveWindow(normal.left, normal.top, normal.Width(), height, FALSE);
}
