/*
 * Runs a small result panel that shows either one centred value or a left and right pair, each
 * with a caption. Layout, text and enabled state are set through separate calls, and the active
 * flag links them: it decides whether SetLayout writes its texts, and it is remembered while no
 * window exists. OnInitDialog makes the bold font and applies the remembered state. The font
 * belongs to the panel, so the controls give it up in OnDestroy and the destructor deletes it.
 */
#include "app/Duve/pages/CDlgMeasureInfo.h"

#include "app/Duve/pages/PagesResource.h"
#include "platform/gdi/GdiApi.h"

BEGIN_MESSAGE_MAP(CDlgMeasureInfo, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The order follows Position, so position - 1 is the index: Right (3) reads kValues[2].
constexpr int kValues[] = {IDC_VALUE_LEFT, IDC_VALUE_CENTRE, IDC_VALUE_RIGHT};
constexpr int kFields[] = {IDC_VALUE_LEFT, IDC_VALUE_CENTRE, IDC_VALUE_RIGHT, IDC_CAPTION_LEFT, IDC_CAPTION_CENTRE,
    IDC_CAPTION_RIGHT};

} // namespace

CDlgMeasureInfo::CDlgMeasureInfo(CWnd* parent)
    : CDialog(IDD_MEASURE_INFO, parent)
{
}

CDlgMeasureInfo::~CDlgMeasureInfo()
{
    if (m_hBold)
        ::DeleteObject(m_hBold);
}

BOOL CDlgMeasureInfo::Create(CWnd* parent)
{
    return CDialog::Create(IDD_MEASURE_INFO, parent);
}

BOOL CDlgMeasureInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* left = GetDlgItem(IDC_VALUE_LEFT);
    // If the control reports no font, or its description cannot be read, no bold font is made and
    // the values keep the one they have.
    LOGFONTW font{};
    if (auto handle = reinterpret_cast<HFONT>(left->SendMessage(WM_GETFONT)); handle
        && ::GetObjectW(handle, sizeof font, &font) != 0) {
        // A negative height is a character height: 6 more makes the values larger.
        font.lfHeight -= 6;
        font.lfWeight = FW_BOLD;
        m_hBold = ::CreateFontIndirectW(&font);
    }
    if (m_hBold) {
        for (int id : kValues)
            GetDlgItem(id)->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hBold), TRUE);
    }
    // SetActive may have been called before the window existed and then stored just the flag; this
    // call brings the controls into line with it.
    SetActive(m_bActive);
    return TRUE;
}

void CDlgMeasureInfo::OnDestroy()
{
    // The values let go of the font before it is deleted with the panel.
    for (int id : kValues) {
        if (CWnd* value = GetDlgItem(id))
            value->SendMessage(WM_SETFONT, 0, FALSE);
    }
    CDialog::OnDestroy();
}

void CDlgMeasureInfo::SetLayout(bool single, const CString& title, const CString& second, const CString& third)
{
    if (!m_hWnd)
        return;
    for (int id : {IDC_VALUE_CENTRE, IDC_CAPTION_CENTRE})
        GetDlgItem(id)->ShowWindow(single ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_VALUE_LEFT, IDC_VALUE_RIGHT, IDC_CAPTION_LEFT, IDC_CAPTION_RIGHT})
        GetDlgItem(id)->ShowWindow(single ? SW_HIDE : SW_SHOW);
    // Visibility has already switched at this point, so an inactive panel still takes on the new
    // layout but keeps its placeholder texts.
    if (!m_bActive)
        return;
    GetDlgItem(IDC_INFO_TITLE)->SetWindowText(title);
    if (single) {
        GetDlgItem(IDC_CAPTION_CENTRE)->SetWindowText(second);
    } else {
        GetDlgItem(IDC_CAPTION_LEFT)->SetWindowText(second);
        GetDlgItem(IDC_CAPTION_RIGHT)->SetWindowText(third);
    }
}

void CDlgMeasureInfo::SetValue(int position, const CString& text)
{
    // Positions outside 1 to 3 are ignored, which keeps the index inside kValues. The active flag
    // is not checked here.
    if (m_hWnd && position >= Left && position <= Right)
        GetDlgItem(kValues[position - 1])->SetWindowText(text);
}

void CDlgMeasureInfo::SetActive(bool active)
{
    if (m_hWnd) {
        // Placeholders are written on deactivation only; activating leaves them in place until
        // SetLayout and SetValue supply new texts.
        if (!active) {
            for (int id : kFields)
                GetDlgItem(id)->SetWindowText("- - -");
        }
        for (int id : kFields)
            GetDlgItem(id)->EnableWindow(active);
        GetDlgItem(IDC_INFO_TITLE)->EnableWindow(active);
    }
    m_bActive = active;
}
