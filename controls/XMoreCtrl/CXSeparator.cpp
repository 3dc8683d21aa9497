/*
 * Runs a captioned separator line that can also carry a check box. Mouse, space key and mnemonic
 * all end in click(), which steps the value and raises Click, while OnDraw rebuilds the picture
 * from the current fields and OnMessage keeps the window at least one text line high.
 */
#include "controls/XMoreCtrl/CXSeparator.h"

#include "controls/XMoreCtrl/SeparatorDrawing.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/VirtualKeys.h"

namespace {

constexpr OLE_COLOR kSeparatorFace = 0x8000000F;

} // namespace

void CXSeparator::DoPropExchange(CPropExchange* px)
{
    BOOL checkbox = m_checkbox;
    PX_Bool(px, "Checkbox", checkbox, FALSE);
    PX_Enabled(px, m_surface);
    PX_Long(px, "Value", m_value, 0);
    exchangeLook(px);
    // Saving ends here; only a load has new values to apply to the window, the picture and the
    // access key.
    if (!px->IsLoading())
        return;
    m_checkbox = checkbox != FALSE;
    ApplyEnabledToWindow();
    repaint();
    updateAccessKey();
}

void CXSeparator::OnDraw(CDC* dc, const CRect& bounds)
{
    CControlSurface::Drawing drawing(m_surface, dc->GetSafeHdc(), SIZE{bounds.Width(), bounds.Height()});
    m_surface.m_backColor = kSeparatorFace;
    FillSolidRect(dc->GetSafeHdc(), &bounds, TranslateColor(kSeparatorFace));
    // Stays empty without a check box, which tells DrawSeparator apart from a box in state 0.
    std::optional<unsigned> check;
    if (m_checkbox)
        check = SeparatorCheckState(m_value, m_surface.m_enabled, m_appearance == App_Flat);
    DrawSeparator(m_surface, m_caption, check);
}

// The box steps 0 and 2 to 1 and anything else to 0; the container is not told of the value.
void CXSeparator::click()
{
    if (m_checkbox) {
        m_value = (m_value == 0 || m_value == 2) ? 1 : 0;
        repaint();
    }
    // Raised with or without a box, and after the step, so a handler sees the new value.
    Fire_Click();
}

void CXSeparator::keepOneLineHigh()
{
    CRect bounds;
    m_window.GetClientRect(&bounds);
    const auto lineHeight = static_cast<int>(RoundHalfEven(m_surface.TextHeight(u"X")));
    // Growing the window inside WM_SIZE brings another WM_SIZE; it stops there because the height
    // is then no longer below the line height.
    if (bounds.Height() < lineHeight)
        m_window.SetWindowPos(nullptr, 0, 0, bounds.Width(), lineHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CXSeparator::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        click();
        return true;
    case WM_KEYUP:
        // Every key release returns true, but only the space bar clicks.
        if (wParam == VK_SPACE)
            click();
        return true;
    case WM_SIZE:
        keepOneLineHigh();
        return false;
    default:
        return false;
    }
}

void CXSeparator::OnMnemonicKey(char16_t) { click(); }
