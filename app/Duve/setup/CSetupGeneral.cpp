/*
 * Moves settings between the dialog controls, the working general record and the data storage, and
 * keeps a list of saved setups in step with a folder. The records are reached through the sheet:
 * ReloadFromRecord fills the controls and CommitToRecord writes them back. Saving commits the
 * pages first, writes the file and then rereads the folder; loading reads into copies, assigns
 * them to the working records and ends in a refresh of the pages. List rows double as stored
 * values in several places, so the order in which lists are filled matters.
 */
#include "app/Duve/setup/CSetupGeneral.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/setup/COTDREditBox.h"
#include "app/Duve/setup/CDlgMeasurementMethod.h"
#include "app/Duve/setup/CDlgSetResolution.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/SetupNames.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/WorkingSetup.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/registry/OemId.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Indexed by the row of the distance unit list, so the order must match fillLists: row 1 is
// "Miles" in both.
constexpr const char* kUnitNames[] = { "Kilometer", "Miles", "Kilofeet" };

// One row of the default format list. The format number travels as item data because rows and
// numbers differ.
struct SaveFormat {
    UINT textId;
    LONG format;
    // Such a row is left out when registry::isMakersOwnBrand() is false.
    bool ownBrandOnly;
};

// Listed in display order. Without the own-brand rows, the third entry added is
// IDS_SAVE_BELLCORE_100 with format 4, so a row number must never be taken for a format.
constexpr SaveFormat kSaveFormats[] = {
    { IDS_SAVE_NATIVE, 5, false },
    { IDS_SAVE_CRATE, 0, true },
    { IDS_SAVE_BELLCORE_200, 1, false },
    { IDS_SAVE_BELLCORE_100, 4, false },
    { IDS_SAVE_QVT250, 2, true },
    { IDS_SAVE_QVT270, 3, true },
    { IDS_SAVE_ASCII, 6, false },
    { IDS_SAVE_ASCII_PLUS, 7, false },
};

} // namespace

BEGIN_MESSAGE_MAP(CSetupGeneral, CSetupPage)
    ON_CBN_SELCHANGE(IDC_DISTANCE_UNIT, OnDistanceUnitChanged)
    ON_CBN_SELCHANGE(IDC_CONFIGURE_USING, OnConfigureUsingChanged)
    ON_CBN_SELCHANGE(IDC_SAVED_SETUP, OnSavedSetupChanged)
    ON_BN_CLICKED(IDC_SAVE_SETUP, OnSave)
    ON_BN_CLICKED(IDC_DELETE_SETUP, OnDelete)
    ON_BN_CLICKED(IDC_MEASUREMENT_METHOD, OnMeasurementMethod)
    ON_BN_CLICKED(IDC_RESOLUTION_CONFIGURE, OnConfigureResolution)
END_MESSAGE_MAP()

CSetupGeneral::CSetupGeneral(CPropertySheetSetup* sheet, const CString& setupFolder, CDataStorageDuve* storage)
    : CSetupPage(IDD_SETUP_GENERAL, sheet), m_strSetupFolder(setupFolder), m_pStorage(storage)
{
    // An empty string is not indexed. "D:/Setups" becomes "D:/Setups\", which lets setupPath
    // append a name directly.
    const char last = m_strSetupFolder.IsEmpty() ? '\0' : m_strSetupFolder[m_strSetupFolder.GetLength() - 1];
    if (last != '\\' && last != '/')
        m_strSetupFolder += '\\';
    // Read once at construction; without a mode part m_nMode stays 0.
    if (auto* mode = static_cast<CSrzSetupMode*>(sheet->GetWorkingSetup().GetPart(CSrzSetup::Mode)))
        m_nMode = mode->GetMode();
}

// Null when the working setup has no general part; reloading and committing then do nothing.
CSrzSetupGeneral* CSetupGeneral::record() const
{
    return static_cast<CSrzSetupGeneral*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::General));
}

// The lists must be filled before ReloadFromRecord, which selects by row number and would find no
// rows to select.
BOOL CSetupGeneral::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    fillLists();
    if (m_nMode == CSrzSetupMode::Bidirectional) {
        enable(IDC_ZOOM_WINDOW, false);
        for (int id : { IDC_CONFIGURE_USING_LABEL, IDC_CONFIGURE_USING, IDC_SAVED_SETUP_LABEL, IDC_SAVED_SETUP,
                 IDC_SAVE_SETUP, IDC_DELETE_SETUP, IDC_SETUP_MANAGEMENT, IDC_MEASUREMENT_METHOD })
            show(id, false);
    }
    // Only hidden: the list is still filled below, so ChosenSaveFormat and CommitToRecord can go
    // on reading its row.
    if (!m_pSheet->IsInstrumentUsable()) {
        show(IDC_DEFAULT_FORMAT, false);
        show(IDC_DEFAULT_FORMAT_LABEL, false);
    }
    CComboBox* formats = &combo(IDC_DEFAULT_FORMAT);
    const bool own = registry::isMakersOwnBrand();
    for (const auto& format : kSaveFormats) {
        if (format.ownBrandOnly && !own)
            continue;
        const int row = formats->AddString(LoadText(format.textId));
        formats->SetItemData(row, static_cast<DWORD_PTR>(format.format));
        // Matched by format number. If the remembered format is not offered here, no row is
        // selected and a commit keeps the remembered one.
        if (m_pStorage && m_pStorage->m_saveFormat == format.format)
            formats->SetCurSel(row);
    }
    if (m_pStorage) {
        check(IDC_CONFIRM_SAVE, m_pStorage->m_confirmOnSave != 0);
        check(IDC_PROMPT_DISCARD, m_pStorage->m_promptBeforeDiscarding != 0);
    }
    ReloadFromRecord();
    return TRUE;
}

// The row numbers are what the record stores, so reordering items would change the meaning of
// existing settings. For IDC_CONFIGURE_USING, row 0 is a saved setup and row 1 the current one.
void CSetupGeneral::fillLists()
{
    auto fill = [this](int id, std::initializer_list<CString> items) {
        CComboBox* list = &combo(id);
        list->ResetContent();
        for (const auto& item : items)
            list->AddString(item);
    };
    fill(IDC_DISTANCE_UNIT,
        { CSetupPage::LoadText(IDS_KILOMETERS), CSetupPage::LoadText(IDS_MILES), CSetupPage::LoadText(IDS_KILOFEET) + " (" + CSetupPage::LoadText(IDS_KILOFEET_SHORT) + ")" });
    fill(IDC_PULSE_WIDTH, { CSetupPage::LoadText(IDS_TIME), CSetupPage::LoadText(IDS_DISTANCE) });
    fill(IDC_TRACE_DISPLAY, { CSetupPage::LoadText(IDS_COMPLETE_TRACE), CSetupPage::LoadText(IDS_OPTIMUM), CSetupPage::LoadText(IDS_SPAN) });
    fill(IDC_CONFIGURE_USING, { CSetupPage::LoadText(IDS_SAVED_SETUP), CSetupPage::LoadText(IDS_CURRENT_SETUP) });
}

void CSetupGeneral::ReloadFromRecord()
{
    auto* general = record();
    if (!general)
        return;
    // Outside Advanced mode the box shows clear, whatever the record holds.
    check(IDC_ZOOM_WINDOW, m_nMode == CSrzSetupMode::Advanced && general->GetZoomWindow() != 0);
    check(IDC_GRID, general->GetGrid() != 0);
    check(IDC_INVERT_COLOR, general->GetInvertedColours() != 0);
    SendDlgItemMessage(IDC_TRACE_DISPLAY, CB_SETCURSEL, static_cast<WPARAM>(general->GetTraceDisplayMode()));
    SendDlgItemMessage(IDC_DISTANCE_UNIT, CB_SETCURSEL, static_cast<WPARAM>(general->GetDistanceUnit()));
    SendDlgItemMessage(IDC_PULSE_WIDTH, CB_SETCURSEL, static_cast<WPARAM>(general->GetPulseWidthDisplay()));
    SendDlgItemMessage(IDC_CONFIGURE_USING, CB_SETCURSEL, static_cast<WPARAM>(general->GetConfigurationSource()));
    applyDistanceUnit(general->GetDistanceUnit());
    enableSavedSetup(general->GetConfigurationSource() == 0);
    // Refilling drops the selection, so the stored name is selected afterwards.
    fillSavedSetups();
    selectSavedSetup(general->GetSavedSetupName());
}

ESaveFormat CSetupGeneral::ChosenSaveFormat() const
{
    const auto row = SendDlgItemMessage(IDC_DEFAULT_FORMAT, CB_GETCURSEL);
    if (row >= 0)
        return static_cast<ESaveFormat>(
            SendDlgItemMessage(IDC_DEFAULT_FORMAT, CB_GETITEMDATA, static_cast<WPARAM>(row)));
    // With no row chosen, the remembered format counts; without storage, TraceStoreFormat does.
    return m_pStorage ? static_cast<ESaveFormat>(m_pStorage->m_saveFormat) : TraceStoreFormat;
}

void CSetupGeneral::CommitToRecord()
{
    auto* general = record();
    if (!general)
        return;
    auto selection = [this](int id) { return static_cast<SHORT>(SendDlgItemMessage(id, CB_GETCURSEL)); };
    general->SetDistanceUnit(selection(IDC_DISTANCE_UNIT));
    general->SetTraceDisplayMode(selection(IDC_TRACE_DISPLAY));
    general->SetPulseWidthDisplayChoice(selection(IDC_PULSE_WIDTH));
    general->SetConfigurationSource(selection(IDC_CONFIGURE_USING));
    general->SetZoomWindow(checked(IDC_ZOOM_WINDOW) ? 1 : 0);
    general->SetGrid(checked(IDC_GRID) ? 1 : 0);
    general->SetInvertedColours(checked(IDC_INVERT_COLOR) ? 1 : 0);
    general->SetSavedSetupName(savedSetupText());
    if (!m_pStorage)
        return;
    // No row chosen: the format stays as remembered.
    const int row = static_cast<int>(SendDlgItemMessage(IDC_DEFAULT_FORMAT, CB_GETCURSEL));
    if (row >= 0)
        m_pStorage->m_saveFormat = static_cast<LONG>(SendDlgItemMessage(IDC_DEFAULT_FORMAT, CB_GETITEMDATA, row));
    m_pStorage->SaveFile();
    m_pStorage->m_confirmOnSave = checked(IDC_CONFIRM_SAVE) ? 1 : 0;
    m_pStorage->SaveFile();
    m_pStorage->m_promptBeforeDiscarding = checked(IDC_PROMPT_DISCARD) ? 1 : 0;
    m_pStorage->SaveFile();
}

void CSetupGeneral::applyDistanceUnit(int index)
{
    // An index outside 0 to 2, such as the -1 of a list without a selection, leaves the sheet's
    // unit as it was.
    if (index >= 0 && index < 3)
        m_pSheet->GetDistanceUnit().SetSystem(kUnitNames[index]);
}

// The order matters: both pages are committed while the old unit is in force, then the unit
// switches, then they are refreshed. Committing after the switch would read fields still showing
// the old unit with the new one set. The general record's own unit is written by CommitToRecord,
// not here.
void CSetupGeneral::OnDistanceUnitChanged()
{
    m_pSheet->SendMessage(WM_SETUP_COMMIT, IDD_SETUP_THRESHOLDS);
    m_pSheet->SendMessage(WM_SETUP_COMMIT, IDD_SETUP_ACQUISITION);
    applyDistanceUnit(static_cast<int>(SendDlgItemMessage(IDC_DISTANCE_UNIT, CB_GETCURSEL)));
    m_pSheet->SendMessage(WM_SETUP_REFRESH, IDD_SETUP_THRESHOLDS);
    m_pSheet->SendMessage(WM_SETUP_REFRESH, IDD_SETUP_ACQUISITION);
}

void CSetupGeneral::OnMeasurementMethod()
{
    CDlgMeasurementMethod dialog(record(), this);
    dialog.DoModal();
}

// The acquisition and thresholds pages show values with these decimals.
void CSetupGeneral::OnConfigureResolution()
{
    CDlgSetResolution dialog(record(), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_pSheet->SendMessage(WM_SETUP_REFRESH, IDD_SETUP_ACQUISITION);
    m_pSheet->SendMessage(WM_SETUP_REFRESH, IDD_SETUP_THRESHOLDS);
}

// The save button is not among these, so saving does not depend on the chosen source.
void CSetupGeneral::enableSavedSetup(bool on)
{
    for (int id : { IDC_SAVED_SETUP_LABEL, IDC_SAVED_SETUP, IDC_DELETE_SETUP })
        enable(id, on);
}

void CSetupGeneral::OnConfigureUsingChanged()
{
    const bool saved = SendDlgItemMessage(IDC_CONFIGURE_USING, CB_GETCURSEL) == 0;
    if (!saved) {
        enableSavedSetup(false);
        return;
    }
    if (SendDlgItemMessage(IDC_SAVED_SETUP, CB_GETCOUNT) == 0) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so this handler does not run again and the controls
        // are switched off by hand.
        SendDlgItemMessage(IDC_CONFIGURE_USING, CB_SETCURSEL, 1);
        enableSavedSetup(false);
        ask(IDS_NO_SAVED_SETUP, MB_OK);
        return;
    }
    enableSavedSetup(true);
    // This only selects the first name; nothing is loaded, again because no change notification
    // follows.
    if (SendDlgItemMessage(IDC_SAVED_SETUP, CB_GETCURSEL) < 0)
        SendDlgItemMessage(IDC_SAVED_SETUP, CB_SETCURSEL, 0);
}

void CSetupGeneral::fillSavedSetups()
{
    CComboBox* list = &combo(IDC_SAVED_SETUP);
    list->ResetContent();
    // When the folder gives no usable path, the list stays empty.
    const auto folder = FileSystemPath(m_strSetupFolder);
    if (!folder)
        return;
    std::error_code error;
    // An existing folder is no error. If the folder cannot be opened, the iterator starts at its
    // end and the loop is skipped.
    std::filesystem::create_directories(*folder, error);
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const auto name = entry.path().filename().string();
        // The length test must come before the substr below: for a name of 3 characters, size() -
        // 4 would wrap to a huge unsigned value and substr would throw.
        if (entry.is_directory(error) || name.size() < 4)
            continue;
        std::string extension = name.substr(name.size() - 4);
        // Compared in lower case, so "Route7.STP" is listed as "Route7". The unsigned char
        // parameter keeps negative values away from std::tolower.
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (extension == ".stp")
            list->AddString(CString(name.substr(0, name.size() - 4).c_str()));
    }
}

// An empty name clears the selection instead of starting a search.
void CSetupGeneral::selectSavedSetup(const CString& prefix)
{
    CComboBox* list = &combo(IDC_SAVED_SETUP);
    list->SetCurSel(prefix.IsEmpty() ? -1 : list->SelectString(-1, prefix));
}

CString CSetupGeneral::savedSetupText() { return selectedText(IDC_SAVED_SETUP); }

// Relies on the separator the constructor adds: "D:\Setups\" and "Route7" give
// "D:\Setups\Route7.stp".
CString CSetupGeneral::setupPath(const CString& name) const { return m_strSetupFolder + name + ".stp"; }

std::optional<CString> CSetupGeneral::askName(const CString& offered)
{
    // A function set through SetNameEntry replaces the dialog. No value means cancelled, which
    // OnSave keeps apart from an entered name that is invalid.
    if (m_nameEntry)
        return m_nameEntry(offered);
    COTDREditBox dialog(this);
    dialog.SetOkCaption("OK");
    dialog.SetCancelCaption("Cancel");
    dialog.SetIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SAVE_SETUP)));
    dialog.SetPrompt(CSetupPage::LoadText(IDS_FILENAME_PROMPT));
    dialog.SetText(offered);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetText();
}

void CSetupGeneral::OnSave()
{
    const auto name = askName(savedSetupText());
    if (!name)
        return;
    if (!setup_names::IsValidSetupName(*name)) {
        ask(IDS_INVALID_SETUP_NAME, MB_OK);
        return;
    }
    CComboBox* list = &combo(IDC_SAVED_SETUP);
    // Duplicates are looked up in the list as last filled, not in the folder itself.
    if (list->FindStringExact(-1, *name) >= 0 && ask(IDS_SETUP_EXISTS, MB_YESNO) != IDYES)
        return;
    // Must precede Save, so that edits still sitting in the controls reach the records being
    // written.
    m_pSheet->CommitAllPages();
    // A file that cannot be written is skipped: the list shows what the folder holds.
    m_pSheet->GetWorkingSetup().Save(setupPath(*name));
    fillSavedSetups();
    selectSavedSetup(*name);
}

void CSetupGeneral::OnDelete()
{
    if (ask(IDS_DELETE_SETUP_QUESTION, MB_YESNO) != IDYES)
        return;
    if (const auto path = FileSystemPath(setupPath(savedSetupText()))) {
        std::error_code error;
        // A failed removal raises nothing; the refilled list then still shows the file.
        std::filesystem::remove(*path, error);
    }
    fillSavedSetups();
    if (SendDlgItemMessage(IDC_SAVED_SETUP, CB_GETCOUNT) == 0) {
        SendDlgItemMessage(IDC_CONFIGURE_USING, CB_SETCURSEL, 1);
        // Called directly because setting the row sends no notification. With row 1 selected it
        // just disables the saved setup controls.
        OnConfigureUsingChanged();
        return;
    }
    SendDlgItemMessage(IDC_SAVED_SETUP, CB_SETCURSEL, 0);
    // The first remaining setup is loaded too, so the records follow the name now selected.
    LoadSetup(savedSetupText());
}

void CSetupGeneral::OnSavedSetupChanged()
{
    const CString name = savedSetupText();
    if (ask(IDS_LOAD_SETUP_QUESTION, MB_YESNO) != IDYES)
        return;
    LoadSetup(name);
    // The refresh at the end of LoadSetup can refill the list and select the name stored in the
    // loaded record, so the user's choice is selected again.
    selectSavedSetup(name);
}

bool CSetupGeneral::LoadSetup(const CString& name)
{
    // Read into copies: a file that fails half way leaves the working records whole, and the
    // pages keep editing the records they hold.
    CSrzSetup& working = m_pSheet->GetWorkingSetup();
    // Indexed by part number; a part the working setup lacks stays null in its slot. The copies
    // are declared before the setup built over them and so outlive it.
    std::vector<std::unique_ptr<COTDRSerialize>> copies(CSrzSetup::PartCount);
    for (int part = 0; part < CSrzSetup::PartCount; ++part) {
        if (auto* record = working.GetPart(static_cast<CSrzSetup::Part>(part)))
            copies[part] = record->CloneRecord();
    }
    SetupParts parts{};
    for (int part = 0; part < CSrzSetup::PartCount; ++part)
        parts[part] = copies[part].get();
    const auto loaded = MakeSetupOver(parts);
    // Nothing has been assigned to the working records at this point, so returning here leaves
    // them unchanged.
    if (!loaded->Load(setupPath(name))) {
        ask(IDS_SETUP_NOT_LOADED, MB_OK);
        return false;
    }
    for (int each = 0; each < CSrzSetup::PartCount; ++each) {
        auto* record = working.GetPart(static_cast<CSrzSetup::Part>(each));
        auto* read = loaded->GetPart(static_cast<CSrzSetup::Part>(each));
        if (record && read)
            record->AssignRecord(*read);
    }
    m_pSheet->SendMessage(WM_SETUP_REFRESH, CPropertySheetSetup::kEveryPage);
    return true;
}
