#include "ruro/Ruro/CBasicBar.h"

#include "ruro/Ruro/ContextHelp.h"

BEGIN_MESSAGE_MAP(CBasicBar, CDialogBar)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CResizeableBar, CBasicBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CBasicBar::Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    BOOL created = CDialogBar::Create(pParent, nIDTemplate, nStyle, nID);
    if (!created)
        return created;
    SetWindowContextHelpId(nIDTemplate + kHelpIdBase);
    InitBar();
    return created;
}

BOOL CBasicBar::Create(CWnd* pParent, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    // A numeric resource id in place of a name: the id form, with its help id.
    if (IS_INTRESOURCE(lpszTemplateName))
        return Create(pParent, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)), nStyle, nID);
    BOOL created = CDialogBar::Create(pParent, lpszTemplateName, nStyle, nID);
    if (created)
        InitBar();
    return created;
}

BOOL CResizeableBar::Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return recordLayout(CBasicBar::Create(pParent, nIDTemplate, nStyle, nID));
}

BOOL CResizeableBar::Create(CWnd* pParent, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    return recordLayout(CBasicBar::Create(pParent, lpszTemplateName, nStyle, nID));
}

BOOL CResizeableBar::recordLayout(BOOL created)
{
    if (!created)
        return created;
    m_resize.InitSize(this);
    m_resize.SetSizeFactor(m_sizeDefault);
    return created;
}

void CResizeableBar::OnSize(UINT type, int cx, int cy)
{
    CBasicBar::OnSize(type, cx, cy);
    m_resize.ResizeIT(this);
}

LRESULT CBasicBar::OnHelpHitTest(WPARAM, LPARAM lParam) { return ruroHelpHitTest(this, lParam); }
