/*
 * Lets the user pick a measuring mode and shows the matching settings panel inside one group
 * frame. The choice lives in `m_nMode` and the panels' own controls, and goes to the working
 * record only in `CommitToRecord`. Each panel is made and filled the first time its mode is shown,
 * then merely hidden and shown again. Whenever a panel appears or the page is resized, panel and
 * group are laid out together.
 */
#include "app/Duve/setup/CSetupMode.h"

#include "app/Duve/setup/CDlgAutoModeSettings.h"
#include "app/Duve/setup/CDlgConsTemplateSettings.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSetupMode, CSetupPage)
    ON_BN_CLICKED(IDC_MODE_ADVANCED, OnAdvanced)
    ON_BN_CLICKED(IDC_MODE_AUTO, OnAuto)
    ON_BN_CLICKED(IDC_MODE_TEMPLATE, OnTemplate)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSetupMode::CSetupMode(CPropertySheetSetup* sheet, bool documentsOpen)
    : CSetupPage(IDD_SETUP_MODE, sheet), m_bDocumentsOpen(documentsOpen)
{
    // Without a mode record both modes keep their default of 0. The start mode is held apart
    // because `m_nMode` follows the user's clicks.
    if (auto* mode = record())
        m_nMode = mode->GetMode();
    m_nStartMode = m_nMode;
}

// Defined here, where the panel classes are complete; the header only declares them, and
// `unique_ptr` needs the full type to delete.
CSetupMode::~CSetupMode() = default;

// Looks the part up in the working setup at each call and may give null, which the callers test
// for.
CSrzSetupMode* CSetupMode::record() const
{
    return static_cast<CSrzSetupMode*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::Mode));
}

BOOL CSetupMode::OnInitDialog()
{
    // The base runs first so that the controls exist. The reload must come before the test of the
    // template panel below, because it is what creates that panel.
    CSetupPage::OnInitDialog();
    enable(IDC_MODE_TEMPLATE, m_bDocumentsOpen);
    ReloadFromRecord();
    // In Template Mode proper the reference is fixed: building it again is not offered.
    auto* mode = record();
    if (m_pTemplateSettings && m_nStartMode == CSrzSetupMode::Template && mode && mode->GetTemplateSubMode() == 0)
        m_pTemplateSettings->GetDlgItem(IDC_TEMPLATE_REFERENCE_UPDATE)->EnableWindow(FALSE);
    return TRUE;
}

void CSetupMode::ReloadFromRecord()
{
    auto* mode = record();
    if (!mode)
        return;
    m_nMode = mode->GetMode();
    // Runs ahead of the Bidirectional return, so that mode hides both panels and the group while
    // the three radio buttons stay as they were.
    ShowSettings(m_nMode);
    if (m_nMode == CSrzSetupMode::Bidirectional)
        return;
    check(IDC_MODE_ADVANCED, m_nMode == CSrzSetupMode::Advanced);
    check(IDC_MODE_AUTO, m_nMode == CSrzSetupMode::Auto);
    check(IDC_MODE_TEMPLATE, m_nMode == CSrzSetupMode::Template);
}

void CSetupMode::chooseMode(SHORT mode)
{
    m_nMode = mode;
    ShowSettings(mode);
}

void CSetupMode::ShowSettings(SHORT mode)
{
    // Everything is hidden first, then at most one panel is shown again. Template has its own
    // method; any mode but Auto ends at the test after it.
    show(IDC_SETTINGS_GROUP, false);
    if (m_pAutoSettings)
        m_pAutoSettings->ShowWindow(SW_HIDE);
    if (m_pTemplateSettings)
        m_pTemplateSettings->ShowWindow(SW_HIDE);
    if (mode == CSrzSetupMode::Template)
        showTemplateSettings();
    if (mode != CSrzSetupMode::Auto)
        return;
    // The check boxes are set from the record only when the panel is made, so ticks not yet
    // committed survive a change to another mode and back.
    if (!m_pAutoSettings) {
        m_pAutoSettings = std::make_unique<CDlgAutoModeSettings>(this);
        m_pAutoSettings->Create(this);
        if (auto* record = this->record()) {
            ::CheckDlgButton(m_pAutoSettings->GetSafeHwnd(), IDC_EDIT_CURRENT_TRACE,
                record->GetEditCurrentTraceSettings() ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(m_pAutoSettings->GetSafeHwnd(), IDC_ALWAYS_START_AUTO,
                record->GetAlwaysStartInAuto() ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    CString caption;
    caption.LoadString(IDS_AUTO_SETTINGS);
    SetDlgItemText(IDC_SETTINGS_GROUP, caption);
    placeInSettingsGroup(*m_pAutoSettings);
    show(IDC_SETTINGS_GROUP, true);
    m_pAutoSettings->ShowWindow(SW_SHOW);
}

void CSetupMode::OnSize(UINT type, int width, int height)
{
    // Sizing can arrive before any panel exists, hence the null and handle tests. A hidden panel
    // is skipped because it is placed anyway when it is next shown.
    CSetupPage::OnSize(type, width, height);
    for (CWnd* panel : {static_cast<CWnd*>(m_pAutoSettings.get()), static_cast<CWnd*>(m_pTemplateSettings.get())}) {
        if (panel && panel->GetSafeHwnd() && (panel->GetStyle() & WS_VISIBLE))
            placeInSettingsGroup(*panel);
    }
}

namespace {

// The bottom of the panel's lowest control, in the panel's client coordinates.
int contentBottom(CWnd& panel)
{
    // Stays 0 for a panel without controls.
    int bottom = 0;
    for (HWND child = ::GetWindow(panel.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rect;
        ::GetWindowRect(child, &rect);
        // Child rectangles come in screen coordinates and must be converted before they are
        // compared.
        panel.ScreenToClient(&rect);
        bottom = std::max(bottom, static_cast<int>(rect.bottom));
    }
    return bottom;
}

} // namespace

// Inside the group's frame, under its caption, the frame as tall as the panel's controls need: the
// page's fitting to the sheet scales the group but not the panel's own controls, and a panel laid
// over the whole group would hide its frame and caption.
void CSetupMode::placeInSettingsGroup(CWnd& panel)
{
    CWnd* group = GetDlgItem(IDC_SETTINGS_GROUP);
    CRect frame;
    group->GetWindowRect(&frame);
    ScreenToClient(&frame);
    // These are dialog units, turned into pixels for the page's font: `right` then serves as the
    // margin and `bottom` as the height of the caption.
    CRect caption(0, 0, 4, 10);
    ::MapDialogRect(GetSafeHwnd(), &caption);
    // With a lowest control at 100, a margin of 6 and a caption of 16 pixels, the panel is 106
    // high and the group 16 + 106 + 6 = 128.
    const int content = contentBottom(panel) + caption.right;
    panel.MoveWindow(frame.left + caption.right, frame.top + caption.bottom, frame.Width() - 2 * caption.right, content,
        TRUE);
    // Only the height changes, and it comes from the panel rather than from the old frame, so
    // repeated calls give the same layout.
    group->MoveWindow(frame.left, frame.top, frame.Width(), caption.bottom + content + caption.right, TRUE);
}

// Filled from the record once, when first made; later reloads show what it holds.
void CSetupMode::showTemplateSettings()
{
    if (!m_pTemplateSettings) {
        m_pTemplateSettings = std::make_unique<CDlgConsTemplateSettings>(this);
        m_pTemplateSettings->Create(this);
        if (auto* record = this->record()) {
            CString unit;
            unit.LoadString(m_pSheet->IsInstrumentUsable() ? IDS_ACQUISITIONS : IDS_FILES_LOADED);
            m_pTemplateSettings->Fill(*record, unit, record->GetTemplateEnabled() != 0);
        }
    }
    CString caption;
    caption.LoadString(IDS_TEMPLATE_SETTINGS);
    SetDlgItemText(IDC_SETTINGS_GROUP, caption);
    placeInSettingsGroup(*m_pTemplateSettings);
    show(IDC_SETTINGS_GROUP, true);
    m_pTemplateSettings->ShowWindow(SW_SHOW);
}

void CSetupMode::CommitToRecord()
{
    auto* mode = record();
    if (!mode)
        return;
    mode->SetMode(m_nMode);
    // A panel that was never shown has nothing to say, and its fields in the record stay
    // untouched.
    if (m_pAutoSettings && m_pAutoSettings->GetSafeHwnd()) {
        const HWND settings = m_pAutoSettings->GetSafeHwnd();
        mode->SetEditCurrentTraceSettings(::IsDlgButtonChecked(settings, IDC_EDIT_CURRENT_TRACE) == BST_CHECKED);
        mode->SetAlwaysStartInAuto(::IsDlgButtonChecked(settings, IDC_ALWAYS_START_AUTO) == BST_CHECKED);
    }
    if (m_pTemplateSettings && m_pTemplateSettings->GetSafeHwnd())
        m_pTemplateSettings->Store(*mode);
}

void CSetupMode::OnDestroy()
{
    // Each window is destroyed while its object still exists. The pointers are then empty, so a
    // later commit skips the panels.
    if (m_pAutoSettings && m_pAutoSettings->GetSafeHwnd())
        m_pAutoSettings->DestroyWindow();
    m_pAutoSettings.reset();
    if (m_pTemplateSettings && m_pTemplateSettings->GetSafeHwnd())
        m_pTemplateSettings->DestroyWindow();
    m_pTemplateSettings.reset();
    Default();
}
