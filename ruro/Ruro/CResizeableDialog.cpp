#include "ruro/Ruro/CResizeableDialog.h"

#include "platform/framework/CWinApp.h"
#include "platform/gdi/GdiApi.h"

#include <cmath>

BEGIN_MESSAGE_MAP(CResizeableDialog, CBasicDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

INT_PTR CResizeableDialog::DoModal(float widthFactor, float heightFactor, CWnd* reference)
{
    SetRectToUse(widthFactor, heightFactor, reference);
    return CBasicDialog::DoModal();
}

void CResizeableDialog::SetRectToUse(float widthFactor, float heightFactor, CWnd* reference)
{
    m_fWidthFactor = widthFactor;
    m_fHeightFactor = heightFactor;
    m_pRefWnd = reference;
}

void CResizeableDialog::designFactors(int width, int height, int dpiX, int dpiY, float& widthFactor,
    float& heightFactor)
{
    widthFactor = static_cast<float>(width) * 0.0015625F;
    heightFactor = static_cast<float>(height) * 0.0020833334F;
    // 96 / dpi both ways: the straight-line form (2 - dpi / 96) went negative above 192 dpi.
    if (dpiX > 0)
        widthFactor = widthFactor * 96.0F / static_cast<float>(dpiX);
    if (dpiY > 0)
        heightFactor = heightFactor * 96.0F / static_cast<float>(dpiY);
}

BOOL CResizeableDialog::OnInitDialog()
{
    CBasicDialog::OnInitDialog();
    m_resize.InitSize(this);
    if (m_bAutoResize) {
        RECT own{};
        ::GetWindowRect(GetSafeHwnd(), &own);
        HDC display = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
        int dpiX = ::GetDeviceCaps(display, LOGPIXELSX);
        int dpiY = ::GetDeviceCaps(display, LOGPIXELSY);
        ::DeleteDC(display);
        float width = 0.0F;
        float height = 0.0F;
        designFactors(own.right - own.left, own.bottom - own.top, dpiX, dpiY, width, height);
        SetRectToUse(width, height, nullptr);
    }
    if (m_fWidthFactor == 0.0F || m_fHeightFactor == 0.0F)
        return TRUE;
    CWnd* reference = m_pRefWnd && m_pRefWnd->GetSafeHwnd() ? m_pRefWnd : AfxGetMainWnd();
    if (!reference || !reference->GetSafeHwnd())
        return TRUE;
    // The window layer keeps no separate restored placement: the window rectangle stands for it.
    RECT r{};
    ::GetWindowRect(reference->GetSafeHwnd(), &r);
    float w = static_cast<float>(r.right - r.left);
    float h = static_cast<float>(r.bottom - r.top);
    float dx = (w - w * m_fWidthFactor) * 0.5F;
    float dy = (h - h * m_fHeightFactor) * 0.5F;
    auto left = static_cast<int>(std::trunc(static_cast<float>(r.left) + dx));
    auto right = static_cast<int>(std::trunc(static_cast<float>(r.right) - dx));
    auto top = static_cast<int>(std::trunc(static_cast<float>(r.top) + dy));
    auto bottom = static_cast<int>(std::trunc(static_cast<float>(r.bottom) - dy));
    MoveWindow(left, top, right - left, bottom - top, TRUE);
    return TRUE;
}

void CResizeableDialog::OnSize(UINT, int, int)
{
    Default();
    m_resize.ResizeIT(this);
}
