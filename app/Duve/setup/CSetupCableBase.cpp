/*
 * Moves the identification texts between the page's edits and the current cable of the sheet's
 * working setup, and redraws the read-only fibre, subset and colour texts. Typed texts stay in the
 * controls until StoreToCable copies them, while the fibre, subset and colour dialogs are given
 * parts of the cable itself. The handlers that need the cable fetch it through CurrentCable, which
 * also mends a bad index. After a change they call UpdateFileNamePreview, a hook that does nothing
 * here and is filled in by a derived page.
 */
#include "app/Duve/setup/CSetupCableBase.h"

#include "app/Duve/setup/COTDRCommonListBox.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupColor.h"
#include "app/Duve/setup/CSetupFiber.h"
#include "app/Duve/setup/CSetupLocation.h"
#include "app/Duve/setup/CSetupRibbon.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSrzSetup.h"
#include "platform/controls/DialogApi.h"

namespace {

struct Limit {
    int id;
    int characters;
};

// EM_LIMITTEXT restricts what the user types, not what SetDlgItemText puts in, so a longer text
// already in the record is still shown whole.
constexpr Limit kLimits[] = {
    { IDC_CABLE_ID, 24 },
    { IDC_LOCATION_A, 29 },
    { IDC_LOCATION_B, 29 },
    { IDC_CABLE_MFR, 25 },
    { IDC_FIBER_TYPE, 14 },
};


// An empty result from LoadText counts as a missing string, so the page always has a word to show.
CString loadedOr(UINT id, const CString& fallback)
{
    const CString text = CSetupPage::LoadText(id);
    return text.IsEmpty() ? fallback : text;
}

} // namespace

BEGIN_MESSAGE_MAP(CSetupCableBase, CSetupPage)
    ON_BN_CLICKED(IDC_SWAP_LOCATIONS, OnSwapLocations)
    ON_BN_CLICKED(IDC_DEFAULT_CABLE, OnDefaultCable)
    ON_EN_CHANGE(IDC_LOCATION_A, OnLocationChanged)
    ON_EN_CHANGE(IDC_LOCATION_B, OnLocationChanged)
    ON_BN_CLICKED(IDC_LOCATION_A_PICK, OnPickLocationA)
    ON_BN_CLICKED(IDC_LOCATION_B_PICK, OnPickLocationB)
    ON_BN_CLICKED(IDC_FIBER_PICK, OnFiber)
    ON_BN_CLICKED(IDC_SUBSET_PICK, OnRibbon)
    ON_BN_CLICKED(IDC_COLOR_PICK, OnColor)
    ON_BN_CLICKED(IDC_CABLE_MFR_PICK, OnPickCableMfr)
    ON_BN_CLICKED(IDC_FIBER_TYPE_PICK, OnPickFiberType)
END_MESSAGE_MAP()

CSetupCableBase::CSetupCableBase(UINT templateId, CPropertySheetSetup* sheet) : CSetupPage(templateId, sheet) { }

// The cast is unchecked: the part kept under Cables must be a CSerializableMultipleSetupCable. The
// result can be null, which callers test directly or through CurrentCable.
CSerializableMultipleSetupCable* CSetupCableBase::cableList() const
{
    return static_cast<CSerializableMultipleSetupCable*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::Cables));
}

CSerializableSetupCable* CSetupCableBase::CurrentCable()
{
    auto* list = cableList();
    if (!list || list->GetCount() == 0)
        return nullptr;
    // An index outside the list is reset to the first cable: with three cables, -1 and 3 both
    // become 0. The pointer returned refers to the list's own cable, so fetch it again after
    // cables are added, removed or switched.
    if (list->GetCurrentIndex() < 0 || list->GetCurrentIndex() >= list->GetCount())
        list->SetCurrentIndex(0);
    return &list->GetCurrentCable();
}

BOOL CSetupCableBase::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    // InitControls must come before ReloadFromRecord, which describes fibres and subsets with the
    // words loaded there.
    InitControls();
    // An empty list gets one blank cable, so the page has a record to edit. Opening the page is
    // thus enough to change the working setup.
    if (auto* list = cableList(); list && list->GetCount() == 0) {
        list->AddCable(CSerializableSetupCable(list->GetColourCodeListPath()));
        list->SetCurrentIndex(0);
    }
    ReloadFromRecord();
    return TRUE;
}

void CSetupCableBase::InitControls()
{
    m_touchFields.Attach(*this, {{IDC_LOCATION_A, "Locations:"}, {IDC_LOCATION_B, "Locations:"}, {IDC_CABLE_MFR},
        {IDC_FIBER_TYPE}});
    for (const auto& limit : kLimits)
        SendDlgItemMessage(limit.id, EM_LIMITTEXT, static_cast<WPARAM>(limit.characters), 0);
    // A pick button without a list behind it stays disabled, which keeps its handler from opening
    // a dialog on a null list.
    enable(IDC_CABLE_MFR_PICK, m_pSheet->GetCableMfrList() != nullptr);
    enable(IDC_FIBER_TYPE_PICK, m_pSheet->GetFiberTypeList() != nullptr);
    enable(IDC_LOCATION_A_PICK, m_pSheet->GetLocationList() != nullptr);
    enable(IDC_LOCATION_B_PICK, m_pSheet->GetLocationList() != nullptr);
    // A default-constructed Words supplies the English fallback for each text that the resources
    // lack.
    cable_texts::Words english;
    m_words.none = loadedOr(IDS_CABLE_NONE, english.none);
    m_words.noIncrement = loadedOr(IDS_NO_INCREMENT, english.noIncrement);
    m_words.increment = loadedOr(IDS_INCREMENT, english.increment);
    m_words.decrement = loadedOr(IDS_DECREMENT, english.decrement);
    m_words.continuous = loadedOr(IDS_CONTINUOUS, english.continuous);
    m_words.bySubset = loadedOr(IDS_BY_SUBSET, english.bySubset);
    m_words.subsetNotInUse = loadedOr(IDS_SUBSET_NOT_IN_USE, english.subsetNotInUse);
    m_words.namingOff = loadedOr(IDS_AUTONAMING_OFF, english.namingOff);
    m_words.fiber = loadedOr(IDS_FIBER_WORD, english.fiber);
    m_words.subset = loadedOr(IDS_SUBSET_WORD, english.subset);
    m_words.colorCode = loadedOr(IDS_COLOR_CODE_LABEL, english.colorCode);
    m_words.noColorCode = loadedOr(IDS_NO_COLOR_CODE, english.noColorCode);
}

CString CSetupCableBase::text(int id) const
{
    CString value;
    GetDlgItemText(id, value);
    return value;
}

// Overwrites the edits with the record, so typed texts not yet stored are lost. A handler that
// wants to keep them calls StoreToCable first.
void CSetupCableBase::ReloadFromRecord()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    const auto& info = cable->GetInfo();
    SetDlgItemText(IDC_CABLE_ID, info.m_cableId);
    SetDlgItemText(IDC_LOCATION_A, info.m_locationA);
    SetDlgItemText(IDC_LOCATION_B, info.m_locationB);
    SetDlgItemText(IDC_CABLE_MFR, info.m_cableMaker);
    SetDlgItemText(IDC_FIBER_TYPE, info.m_fiberType);
    showFiber(*cable);
    showSubset(*cable);
    SetDlgItemText(IDC_COLOR_CODE, cable_texts::ColorCodeDescription(info, m_words));
    // The preview comes last because a derived page may build it from the controls filled above.
    UpdateFileNamePreview();
}

void CSetupCableBase::showFiber(CSerializableSetupCable& cable)
{
    SetDlgItemText(IDC_FIBER_ID, cable_texts::FiberId(cable.GetFiber(), m_words));
    SetDlgItemText(IDC_FIBER_NUMBERING, cable_texts::FiberNumbering(cable.GetFiber(), m_words));
    SetDlgItemText(IDC_COLOR_ID, cable_texts::FiberColor(cable, m_words));
}

void CSetupCableBase::showSubset(CSerializableSetupCable& cable)
{
    SetDlgItemText(IDC_SUBSET_ID, cable_texts::SubsetId(cable.GetRibbon(), m_words));
    SetDlgItemText(IDC_SUBSET_NUMBERING, cable_texts::SubsetNumbering(cable.GetRibbon(), m_words));
}

void CSetupCableBase::StoreToCable(CSerializableSetupCable& cable)
{
    // The guard looks at the working list, not at the cable passed in: with no list or an empty
    // one, nothing is stored.
    if (!cableList() || cableList()->GetCount() == 0)
        return;
    auto& info = cable.GetInfo();
    info.m_cableId = text(IDC_CABLE_ID);
    info.m_locationA = text(IDC_LOCATION_A);
    info.m_locationB = text(IDC_LOCATION_B);
    info.m_cableMaker = text(IDC_CABLE_MFR);
    info.m_fiberType = text(IDC_FIBER_TYPE);
}

void CSetupCableBase::CommitToRecord()
{
    if (CSerializableSetupCable* cable = CurrentCable())
        StoreToCable(*cable);
}

// Location A is tested before B and the check stops at the first bad one, so the user gets one
// message and the focus lands in the edit to mend.
bool CSetupCableBase::CheckEntries()
{
    for (const int id : { IDC_LOCATION_A, IDC_LOCATION_B }) {
        if (!cable_texts::HasInvalidCharacters(text(id)))
            continue;
        ask(loadedOr(IDS_INVALID_CHARACTERS, "Invalid characters.\r\n\\ / : * ? \" < > |"), MB_OK | MB_ICONERROR);
        GetDlgItem(id)->SetFocus();
        return false;
    }
    return true;
}

// Returning FALSE keeps the sheet on this page until the locations are acceptable.
BOOL CSetupCableBase::OnKillActive() { return CheckEntries() ? TRUE : FALSE; }

void CSetupCableBase::OnSwapLocations()
{
    // A is saved first, since the next call overwrites its edit. Only the controls are swapped;
    // the cable gets the new order with the next StoreToCable.
    const CString a = text(IDC_LOCATION_A);
    SetDlgItemText(IDC_LOCATION_A, text(IDC_LOCATION_B));
    SetDlgItemText(IDC_LOCATION_B, a);
}

// The dialog is handed the edit itself and its result is not used. Whatever the edit then holds
// reaches the cable only through StoreToCable.
void CSetupCableBase::pickLocation(int edit)
{
    CSetupLocation dialog(this, m_pSheet->GetLocationList(), GetDlgItem(edit));
    dialog.SetWarning([this](const CString& warning) { ask(warning, MB_OK | MB_ICONERROR); });
    dialog.DoModal();
}

void CSetupCableBase::OnPickLocationA() { pickLocation(IDC_LOCATION_A); }

void CSetupCableBase::OnPickLocationB() { pickLocation(IDC_LOCATION_B); }

// Windows also sends EN_CHANGE when a program sets the text of a single-line edit, so swapping the
// locations or reloading the record comes through here as well as typing.
void CSetupCableBase::OnLocationChanged() { UpdateFileNamePreview(); }

void CSetupCableBase::OnDefaultCable()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    const CString path = cable->GetInfo().GetColourCodeListPath();
    // The stored identifier decides, not the typed one. A named cable first takes the typed texts
    // and is kept, and a blank cable is added. A nameless one is replaced where it stands, and its
    // typed texts are dropped. Either way the new cable inherits the colour code list path.
    if (!cable->GetInfo().m_cableId.IsEmpty()) {
        StoreToCable(*cable);
        cableList()->AddCable(CSerializableSetupCable(path));
    } else {
        *cable = CSerializableSetupCable(path);
    }
    ReloadFromRecord();
}

void CSetupCableBase::OnFiber()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    CSetupFiber dialog(this, cable->GetFiber(), m_fiberOption);
    dialog.SetWarning([this](const CString& warning) { ask(warning, MB_OK | MB_ICONERROR); });
    dialog.DoModal();
    // Redrawn however the dialog was closed, as its result is not looked at.
    showFiber(*cable);
    UpdateFileNamePreview();
}

// Without subsets the file name can no longer hold one.
void CSetupCableBase::OnRibbon()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    CSetupRibbon dialog(this, cable->GetRibbon());
    dialog.SetWarning([this](const CString& warning) { ask(warning, MB_OK | MB_ICONERROR); });
    dialog.DoModal();
    // This tests the cable's state and not the dialog's result, so the flag is also cleared after
    // Cancel if subsets are not in use.
    if (!cable->GetRibbon().m_inUse)
        cable->GetAutoNaming().m_includeSubsetId = 0;
    showSubset(*cable);
    UpdateFileNamePreview();
}

// Without a colour for the current fibre, the file name can hold none either.
void CSetupCableBase::OnColor()
{
    CSerializableSetupCable* cable = CurrentCable();
    if (!cable)
        return;
    auto& info = cable->GetInfo();
    CString listPath = info.GetColourCodeListPath();
    // A cable without a colour code list of its own uses the path of the whole cable list.
    if (listPath.IsEmpty())
        listPath = cableList()->GetColourCodeListPath();
    CSetupColor dialog(this, info, listPath);
    dialog.SetQuestion([this](const CString& text, const CString& caption, UINT style) {
        return m_pSheet->AskUser(text, style, caption);
    });
    if (m_importChoice)
        dialog.SetImportChoice(m_importChoice);
    if (m_exportChoice)
        dialog.SetExportChoice(m_exportChoice);
    dialog.DoModal();
    // Must run before the preview is redrawn. An extension of "Color" falls back to "trc", while
    // any other extension is left as it is.
    if (info.GetColorAbbreviation(cable->GetFiber().m_number).IsEmpty()) {
        auto& naming = cable->GetAutoNaming();
        if (naming.m_extension == "Color")
            naming.m_extension = "trc";
        naming.m_includeColorId = 0;
    }
    showFiber(*cable);
    SetDlgItemText(IDC_COLOR_CODE, cable_texts::ColorCodeDescription(info, m_words));
    UpdateFileNamePreview();
}

void CSetupCableBase::pickFromList(CSerializableSetup* list, UINT title, int edit, int longest)
{
    COTDRCommonListBox dialog(this, list, GetDlgItem(edit), LoadText(title), longest);
    dialog.SetWarning([this](const CString& warning) { ask(warning, MB_OK | MB_ICONERROR); });
    dialog.DoModal();
}

void CSetupCableBase::OnPickCableMfr()
{
    pickFromList(m_pSheet->GetCableMfrList(), IDS_CABLE_MFR_TITLE, IDC_CABLE_MFR, kLongestCableMfr);
}

void CSetupCableBase::OnPickFiberType()
{
    pickFromList(m_pSheet->GetFiberTypeList(), IDS_FIBER_TYPE_TITLE, IDC_FIBER_TYPE, kLongestFiberType);
}
