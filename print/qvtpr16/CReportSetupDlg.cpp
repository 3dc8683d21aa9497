/*
 * Lets the user choose print mode, traces per sheet, cover page and a section entry, with sample
 * pictures of the result. The constructor copies the stored options into members, and clicks
 * arriving in WindowProc change those members and enable OK. ShowSamples then picks the bitmaps
 * and invalidates the window, so that Paint draws them on the next WM_PAINT. OnOK writes the
 * choices back to the options.
 */
#include "print/qvtpr16/CReportSetupDlg.h"

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/MultLangTexts.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CPaintDC.h"

#include <algorithm>

namespace qvtp {
namespace {

// kNormal to kMultiTrace must stay consecutive and in mode order, because OnInitDialog adds the
// mode (0 to 2) to kNormal to find the radio button.
enum ReportControl : int {
    kCoverPage = 1044,
    kSection = 1050,
    kFour = 1048,
    kSix = 1049,
    kEight = 1051,
    kNormal = 1037,
    kCompressed = 1038,
    kMultiTrace = 1039,
    kSampleGroup = 1057,
    kModeGroup = 1058,
    kSheetGroup = 1059,
};
constexpr UINT kReportTemplate = 3000;
constexpr UINT kNormalSample = 151;
constexpr UINT kCompressedSample = 149;
constexpr UINT kCoverSample = 150;
constexpr UINT kTraceSamples[] = { 153, 200, 155 };
constexpr int kLayoutFrame = 1055;
constexpr int kCoverFrame = 1056;
// The frames' etched edges, kept clear of the pictures.
constexpr LONG kFrameEdge = 2;

// Centres the picture in the frame and keeps its proportions; scale is an upper limit. A 100 x 100
// picture at scale 2 in a 204 x 104 frame has 200 x 100 of room, so the height holds it to factor
// 1 and it lands at left 52, top 2. An empty picture or a frame without room gives an empty
// rectangle.
RECT Fitted(const RECT& frame, SIZE picture, double scale)
{
    const double roomX = double(frame.right - frame.left - 2 * kFrameEdge);
    const double roomY = double(frame.bottom - frame.top - 2 * kFrameEdge);
    if (picture.cx <= 0 || picture.cy <= 0 || roomX <= 0 || roomY <= 0)
        return RECT {};
    const double fit = std::min({scale, roomX / picture.cx, roomY / picture.cy});
    const auto width = LONG(picture.cx * fit);
    const auto height = LONG(picture.cy * fit);
    const LONG left = frame.left + (frame.right - frame.left - width) / 2;
    const LONG top = frame.top + (frame.bottom - frame.top - height) / 2;
    return RECT {left, top, left + width, top + height};
}

} // namespace

SamplePlacement PlaceSamples(const RECT& layoutFrame, const RECT& coverFrame, SIZE picture, double scale, bool cover)
{
    return {Fitted(layoutFrame, picture, scale), cover ? Fitted(coverFrame, picture, scale) : RECT {}};
}

// options is read here and written later through the kept pointer, so it must not be null and must
// outlive the dialog. m_tracesChoice is an index, not a count: 6 becomes 1, 8 becomes 2, and any
// other stored number becomes 0, the choice for four.
CReportSetupDlg::CReportSetupDlg(CWnd*, CPrintData* options, int wizardMode, CFont* font, int screenWidth)
    : CQvtResizableDialog(kReportTemplate, nullptr), m_options(options), m_font(font), m_wizardMode(wizardMode), m_nScreenWidth(screenWidth)
{
    const auto& duve = options->Duve();
    m_coverPage = duve.m_bCoverPage;
    m_modeChoice = m_currentMode = duve.m_nPrintMode;
    m_section = duve.m_nMultiTraceInfo;
    m_tracesChoice = duve.m_nTracesPerSheet == 6 ? 1 : duve.m_nTracesPerSheet == 8 ? 2 : 0;
}

// The division is done in integers, so a given width scales in whole steps: 1024 gives 1.0 and
// 1280 gives 2.0. With width 0 the fractional m_scale applies.
double CReportSetupDlg::DrawingScale() const { return m_nScreenWidth ? double(m_nScreenWidth / 640) : m_scale; }

bool CReportSetupDlg::Checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

// The multi-trace radio button itself is left out, so the user can still switch to that mode while
// its settings are disabled.
void CReportSetupDlg::EnableMultiTrace(bool on)
{
    for (int id : { kCoverPage, kSection, kFour, kSix, kEight })
        GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

void CReportSetupDlg::EnableOk() { GetDlgItem(IDOK)->EnableWindow(TRUE); }

void CReportSetupDlg::ShowSamples()
{
    if (m_currentMode == 0)
        m_sample = kNormalSample;
    else if (m_currentMode == 1)
        m_sample = kCompressedSample;
    else
        m_sample = kTraceSamples[m_tracesChoice >= 0 && m_tracesChoice <= 2 ? m_tracesChoice : 0];
    // A ticked cover page has no effect on the samples outside mode 2, but the tick itself is
    // kept.
    m_withCover = m_currentMode == 2 && m_coverPage;
    // The second frame holds the cover page's sample and shows only with it.
    GetDlgItem(kCoverFrame)->ShowWindow(m_withCover ? SW_SHOW : SW_HIDE);
    Invalidate(TRUE);
}

BOOL CReportSetupDlg::OnInitDialog()
{
    CQvtResizableDialog::OnInitDialog();
    // A width passed by the caller replaces the base's centring and keeps the size: 1024 centres
    // the dialog in 1024 x 768.
    if (m_nScreenWidth) {
        RECT own {};
        GetWindowRect(&own);
        const int width = own.right - own.left;
        const int height = own.bottom - own.top;
        MoveWindow((m_nScreenWidth - width) / 2, (m_nScreenWidth * 3 / 4 - height) / 2, width, height, TRUE);
    }
    if constexpr (kBuild14) {
        SetControlTexts(*this, m_multLang, "MLQVT", "IDD_REPORT_SETUP",
            { { 0, { "REPORT_SETUP", "Report Setup" } }, { kSampleGroup, { "STATIC_SAMPLE", "Report sample" } },
                { kModeGroup, { "STATIC_MODE", "Print mode" } }, { IDOK, { "OK", "OK" } }, { IDCANCEL, { "CANCEL", "Cancel" } },
                { kSheetGroup, { "STATIC_SHEET", "Traces per sheet", "1" } }, { kCoverPage, { "CHECK_FRONT_PAGE", "Front page" } },
                { kFour, { "RADIO_FOUR", "four", "1" } }, { kSix, { "RADIO_SIX", "six", "1" } }, { kEight, { "RADIO_EIGHT", "eight", "1" } },
                { kNormal, { "RADIO_NORMAL", "Normal" } }, { kCompressed, { "RADIO_COMPRESSED", "Compressed" } },
                { kMultiTrace, { "RADIO_LIGHT", "Multi-Trace" } } });
    }
    CComboBox combo;
    combo.Attach(GetDlgItem(kSection)->GetSafeHwnd());
    combo.AddString(LibraryText(m_multLang, 32002).c_str());
    combo.AddString(LibraryText(m_multLang, 32003).c_str());
    combo.SetCurSel(m_section == 1 ? 1 : 0);
    // Detach has to come before combo goes out of scope, so that its destructor no longer holds
    // the dialog's own control.
    combo.Detach();
    // These wizard modes disable the multi-trace button before the check further down, which reads
    // the button's enabled state to decide whether a stored mode 2 may stay.
    if (m_wizardMode == 2 || m_wizardMode == 3) {
        GetDlgItem(kMultiTrace)->EnableWindow(FALSE);
        EnableMultiTrace(false);
    }
    if (m_currentMode == 2 && m_wizardMode != 2 && m_wizardMode != 3)
        EnableMultiTrace(true);
    // A stored multi-trace mode that this wizard cannot offer becomes normal at once.
    if (m_currentMode == 2 && !GetDlgItem(kMultiTrace)->IsWindowEnabled()) {
        m_modeChoice = m_currentMode = 0;
        // Unlike the other choices, this one reaches the options without OK, so cancelling does
        // not bring mode 2 back.
        m_options->Duve().m_nPrintMode = 0;
    }
    // WM_SETFONT hands over no ownership, so the font must live as long as the controls use it.
    if (m_font) {
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_font->GetSafeHandle()), TRUE);
    }
    // Setting checks from code sends no BN_CLICKED, so OK stays disabled until the user changes
    // something.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    ::CheckDlgButton(m_hWnd, kCoverPage, m_coverPage ? BST_CHECKED : BST_UNCHECKED);
    ::CheckRadioButton(m_hWnd, kNormal, kMultiTrace, kNormal + (m_modeChoice >= 0 && m_modeChoice <= 2 ? m_modeChoice : 0));
    // Set one by one because the ids are not consecutive: the range from kFour to kEight also
    // contains the kSection combo box.
    const int traces[] = { kFour, kSix, kEight };
    for (int i = 0; i < 3; ++i)
        ::CheckDlgButton(m_hWnd, traces[i], i == m_tracesChoice ? BST_CHECKED : BST_UNCHECKED);
    ShowSamples();
    return TRUE;
}

// Also serves the cover page box, which passes the current mode again so that its new tick is read
// and the samples follow.
void CReportSetupDlg::OnMode(int mode)
{
    m_currentMode = mode;
    EnableMultiTrace(mode == 2);
    m_coverPage = Checked(kCoverPage) ? 1 : 0;
    EnableOk();
    ShowSamples();
}

void CReportSetupDlg::OnTraces(int choice)
{
    m_tracesChoice = choice;
    EnableOk();
    ShowSamples();
}

// Stores everything before the base handles OK. No selection in the combo box is stored as section
// 0, and a traces index outside 0 to 2 as 0, which the constructor reads back as the first choice.
void CReportSetupDlg::OnOK()
{
    CComboBox combo;
    combo.Attach(GetDlgItem(kSection)->GetSafeHwnd());
    const int section = combo.GetCurSel();
    combo.Detach();
    auto& duve = m_options->Duve();
    const int traces[] = { 4, 6, 8 };
    duve.m_nPrintMode = m_currentMode;
    duve.m_bCoverPage = Checked(kCoverPage) ? 1 : 0;
    duve.m_nMultiTraceInfo = section < 0 ? 0 : section;
    duve.m_nTracesPerSheet = m_tracesChoice >= 0 && m_tracesChoice <= 2 ? traces[m_tracesChoice] : 0;
    m_coverPage = duve.m_bCoverPage;
    m_section = duve.m_nMultiTraceInfo;
    CQvtResizableDialog::OnOK();
}

// Converts the control's screen rectangle to client coordinates, in which Paint draws; the RECT is
// mapped as two points.
RECT CReportSetupDlg::FrameRect(int id) const
{
    RECT frame {};
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &frame);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    return frame;
}

// The pictures at their own size: a block larger than the bitmap would show black below it.
void CReportSetupDlg::Paint()
{
    // Must be created even if no picture loads: it validates the window, and without that Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    const auto draw = [this, &dc](UINT id, bool layout) {
        CBitmap bitmap;
        BITMAP info {};
        if (!bitmap.LoadBitmap(id) || !bitmap.GetBitmap(&info))
            return;
        const auto placement = PlaceSamples(FrameRect(kLayoutFrame), FrameRect(kCoverFrame),
            {info.bmWidth, info.bmHeight}, DrawingScale(), m_withCover);
        const RECT at = layout ? placement.m_layout : placement.m_cover;
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* before = memory.SelectObject(&bitmap);
        dc.StretchBlt(at.left, at.top, at.right - at.left, at.bottom - at.top, &memory, 0, 0, info.bmWidth,
            info.bmHeight, SRCCOPY);
        // A bitmap cannot be deleted while selected into a device context, so the old one goes
        // back in before the locals are destroyed.
        memory.SelectObject(before);
    };
    draw(m_sample, true);
    if (m_withCover)
        draw(kCoverSample, false);
}

// Handled messages return 0 here; everything else, including the OK and Cancel buttons, goes on to
// the base.
LRESULT CReportSetupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        Paint();
        return 0;
    }
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (code == BN_CLICKED) {
            switch (id) {
            case kNormal: OnMode(0); return 0;
            case kCompressed: OnMode(1); return 0;
            case kMultiTrace: OnMode(2); return 0;
            case kCoverPage: OnMode(m_currentMode); return 0;
            case kFour: OnTraces(0); return 0;
            case kSix: OnTraces(1); return 0;
            case kEight: OnTraces(2); return 0;
            default: break;
            }
        }
        if (id == kSection && code == CBN_SELCHANGE) {
            CComboBox combo;
            combo.Attach(GetDlgItem(kSection)->GetSafeHwnd());
            // No selection (-1) counts as the first entry. The samples do not depend on the
            // section, so nothing is redrawn.
            m_section = combo.GetCurSel() < 0 ? 0 : combo.GetCurSel();
            combo.Detach();
            EnableOk();
            return 0;
        }
    }
    return CQvtResizableDialog::WindowProc(message, wParam, lParam);
}

} // namespace qvtp
