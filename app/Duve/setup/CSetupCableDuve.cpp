/*
 * Adds the automatic file name to the cable page, built anew at each use from the cable's naming
 * choices and the texts now in the controls. UpdateFileNamePreview shortens the name to fit its
 * field, while CheckEntries, which the base page calls when the page is left, measures it whole.
 * Since the parts come from the controls, the read-only texts must be redrawn before the preview
 * is.
 */
#include "app/Duve/setup/CSetupCableDuve.h"

#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupCableID.h"
#include "app/Duve/setup/CSetupFileAutoNaming.h"
#include "app/Duve/setup/CSetupJobCommentsDuve.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupCable.h"

BEGIN_MESSAGE_MAP(CSetupCableDuve, CSetupCableBase)
    ON_BN_CLICKED(IDC_CABLE_ID_PICK, OnCableId)
    ON_BN_CLICKED(IDC_FILENAME_PICK, OnAutoNaming)
    ON_BN_CLICKED(IDC_JOB_COMMENTS, OnJobComments)
END_MESSAGE_MAP()

CSetupCableDuve::CSetupCableDuve(CPropertySheetSetup* sheet) : CSetupCableBase(IDD_SETUP_CABLE, sheet) { }

// The typed texts reach the current cable before another may become current.
void CSetupCableDuve::OnCableId()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    StoreToCable(*cable);
    CSetupCableID dialog(this, *cableList(), [this](const CString& text, UINT style) { return ask(text, style); });
    dialog.DoModal();
    // Reloaded even after Cancel, because that dialog adds and deletes cables at once and another
    // cable may now be current.
    ReloadFromRecord();
}

CString CSetupCableDuve::FileNamePreview()
{
    const CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return {};
    // Reading the controls lets the preview follow typing that has not been stored in the cable
    // yet.
    cable_texts::NameParts parts;
    parts.locationA = text(IDC_LOCATION_A);
    parts.locationB = text(IDC_LOCATION_B);
    parts.cableId = text(IDC_CABLE_ID);
    parts.subsetId = text(IDC_SUBSET_ID);
    parts.fiberId = text(IDC_FIBER_ID);
    parts.color = text(IDC_COLOR_ID);
    return cable_texts::FileNamePreview(*cable, parts, words(), m_pSheet->GetDefaultSaveFormat());
}

void CSetupCableDuve::UpdateFileNamePreview()
{
    HWND field = ::GetDlgItem(m_hWnd, IDC_FILENAME);
    if (!field)
        return;
    std::string shown = FileNamePreview().GetString();
    RECT client{};
    ::GetClientRect(field, &client);
    // The width is that of the field's client area, in pixels, so how much of the name fits
    // depends on the field and its text, not on a character count.
    EllipsizeLeft(shown, WindowTextMeasure(field), client.right - client.left);
    SetDlgItemText(IDC_FILENAME, shown.c_str());
}

// The whole name is checked: the field shows only what fits.
bool CSetupCableDuve::CheckEntries()
{
    if (!CSetupCableBase::CheckEntries())
        return false;
    // A name of exactly 80 characters passes, one of 81 is refused.
    if (FileNamePreview().GetLength() <= kLongestFileName)
        return true;
    ask(IDS_FILENAME_TOO_LONG, MB_OK | MB_ICONERROR);
    return false;
}

// The sheets give the fibre-dialog option 0. The page's own preview follows what OK stored.
void CSetupCableDuve::OnAutoNaming()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    // The typed identifier and locations are passed separately, as the cable may still hold older
    // ones.
    CSetupFileAutoNaming dialog(this, *cable, 0, text(IDC_CABLE_ID), text(IDC_LOCATION_A), text(IDC_LOCATION_B));
    dialog.SetSaveFormat(m_pSheet->GetDefaultSaveFormat());
    dialog.SetWarning([this](const CString& warning) { ask(warning, MB_OK | MB_ICONERROR); });
    dialog.DoModal();
    UpdateFileNamePreview();
}

// The general page's format may have changed since the preview was drawn.
BOOL CSetupCableDuve::OnSetActive()
{
    UpdateFileNamePreview();
    return CSetupCableBase::OnSetActive();
}

void CSetupCableDuve::OnJobComments()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    CSetupJobCommentsDuve dialog(this);
    // The dialog gets a pointer to the cable's own comments, so nothing is copied back afterwards.
    dialog.SetJobComments(&cable->GetJobComments());
    dialog.DoModal();
}
