/*
 * Edits the colour-code list and picks one code and label form for the cable. OnInitDialog loads
 * the list and fills the combo and the grid, which are only views: the edit handlers change the
 * list or the cable record in memory and then refill them. The grid shows the code named in the
 * record, while the row actions find their code through the combo's text, so handlers bring the
 * record's name up to date before they call fillGrid. OnOK copies the chosen code's labels into
 * the record and writes the list file.
 */
#include "app/Duve/setup/CSetupColor.h"

#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/OpenFileTypes.h"
#include "app/Duve/setup/CAddColorCode.h"
#include "app/Duve/setup/CAddModifyColor.h"
#include "app/Duve/setup/CImportExportColorCode.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/ColorCodeTransfer.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupCableInfo.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include "platform/framework/CRect.h"

#include <string>

namespace {

struct ColorColumn {
    UINT title;
    int width;
};

// The order is the grid's column order: placeGrid takes the widths and fillGrid the titles by the
// same index, and fillGrid writes number, full name and abbreviation to columns 0, 1 and 2.
constexpr ColorColumn kColorColumns[] = { { IDS_COLOR_NUMBER, 50 }, { IDS_COLOR_FULL_NAME, 150 },
    { IDS_COLOR_ABBREVIATION, 100 } };
constexpr int kHeaderHeight = 40;
constexpr auto kColorCodeFormat = static_cast<ESaveFormat>(5);

CString browseToImport(CWnd* parent, const CString& folder)
{
    CBrowserOpenFilePreviewDuve browser(parent, open_file_types::kAll | open_file_types::kColourCodes, false, false);
    browser.SetFolder(folder);
    browser.SetTitle(CSetupPage::LoadText(IDS_IMPORT_TITLE));
    // OK without a selected file counts as cancelled, so path 0 is read only when there is one;
    // the empty result makes OnImport stop.
    if (browser.DoModal() != IDOK || browser.GetSelectedCount() == 0)
        return {};
    return browser.GetSelectedPath(0);
}

CString browseToExport(CWnd* parent, const CString& folder)
{
    CBrowserSaveFileDuve browser(parent, true, false, kColorCodeFormat, false, false);
    browser.SetFolder(folder);
    browser.SetTitle(CSetupPage::LoadText(IDS_EXPORT_TITLE));
    browser.SetFormatLabel(CSetupPage::LoadText(IDS_COLOR_FILES));
    browser.SetNameAndFilter("Color", "*.clr");
    return browser.DoModal() == IDOK ? browser.GetFullPath() : CString();
}

// The last part of a path, whichever separator it uses.
CString fileNameOf(const CString& path)
{
    const std::string text = path.GetString();
    const auto slash = text.find_last_of("\\/");
    // "C:\data\Color.clr" gives "Color.clr", a text without a separator is returned whole, and a
    // path that ends in a separator gives an empty name.
    return CString(slash == std::string::npos ? text.c_str() : text.substr(slash + 1).c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CSetupColor, CDialog)
    ON_BN_CLICKED(IDC_COLOR_FULL_NAMES, OnFullNames)
    ON_BN_CLICKED(IDC_COLOR_ABBREVIATIONS, OnAbbreviations)
    ON_CBN_SELCHANGE(IDC_COLOR_CODE_COMBO, OnCodeChanged)
    ON_BN_CLICKED(IDC_NEW_CODE, OnNewCode)
    ON_BN_CLICKED(IDC_DELETE_CODE, OnDeleteCode)
    ON_BN_CLICKED(IDC_ADD_COLOR, OnAddColor)
    ON_BN_CLICKED(IDC_INSERT_COLOR, OnInsertColor)
    ON_BN_CLICKED(IDC_MODIFY_COLOR, OnModifyColor)
    ON_BN_CLICKED(IDC_DELETE_COLOR, OnDeleteColor)
    ON_BN_CLICKED(IDC_IMPORT_CODES, OnImport)
    ON_BN_CLICKED(IDC_EXPORT_CODES, OnExport)
END_MESSAGE_MAP()

CSetupColor::CSetupColor(CWnd* parent, CSerializableSetupCableInfo& cable, CString listPath)
    : CDialog(IDD_SETUP_COLOR, parent), m_cable(cable), m_listPath(std::move(listPath)), m_folder(FolderOf(m_listPath))
{
    // The browsers are only defaults, which SetImportChoice and SetExportChoice replace. m_folder
    // is worked out from the member m_listPath, not from the moved parameter, so m_listPath must
    // stay declared before m_folder.
    m_importChoice = [this](const CString& folder) { return browseToImport(this, folder); };
    m_exportChoice = [this](const CString& folder) { return browseToExport(this, folder); };
}

CSetupColor::~CSetupColor() = default;

CString CSetupColor::FolderOf(const CString& listPath)
{
    std::string path = listPath.GetString();
    // Each pass cuts the last separator and what follows: "C:\App\Lists\codes.clr" becomes
    // "C:\App\Lists", then "C:\App". A path that runs out of separators ends up empty.
    for (int part = 0; part < 2; ++part) {
        const auto slash = path.find_last_of("\\/");
        path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    return CString(path.c_str());
}

BOOL CSetupColor::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The combo must be attached and the list created before fillCombo, which uses both.
    m_combo.SubclassDlgItem(IDC_COLOR_CODE_COMBO, this);
    placeGrid();
    m_pList = std::make_unique<CColorCodeList>(m_listPath, CColorCode::Default());
    m_pList->Load("");
    fillCombo();
    if (m_cable.m_colourForm == CSerializableSetupCableInfo::NoColourCode)
        m_combo.SetCurSel(0);
    // A form that is none of these values leaves m_labelForm at its initial 0, which means full
    // names.
    if (m_cable.m_colourForm == CSerializableSetupCableInfo::NoColourCode
        || m_cable.m_colourForm == CSerializableSetupCableInfo::FullNames)
        m_labelForm = 0;
    else if (m_cable.m_colourForm == CSerializableSetupCableInfo::Abbreviations)
        m_labelForm = 1;
    fillGrid();
    ::CheckRadioButton(m_hWnd, IDC_COLOR_FULL_NAMES, IDC_COLOR_ABBREVIATIONS,
        m_labelForm == 0 ? IDC_COLOR_FULL_NAMES : IDC_COLOR_ABBREVIATIONS);
    return TRUE;
}

CFont* CSetupColor::dialogFont()
{
    // The font is copied from the dialog's own on the first call and kept in m_font for later
    // ones. If the dialog has no font or the copy fails, the result is null and the next call
    // tries again.
    if (!static_cast<HFONT>(m_font)) {
        const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        LOGFONTW logFont{};
        if (!font || !::GetObjectW(font, sizeof logFont, &logFont) || !m_font.CreateFontIndirect(&logFont))
            return nullptr;
    }
    return &m_font;
}

// The grid takes the placeholder's place, size, id and turn in the tab order.
void CSetupColor::placeGrid()
{
    HWND placeholder = ::GetDlgItem(m_hWnd, IDC_COLOR_GRID);
    if (!placeholder)
        return;
    // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    CRect place;
    ::GetWindowRect(placeholder, &place);
    ScreenToClient(&place);
    // The neighbour has to be read while the placeholder still exists. It is null when the
    // placeholder came first, and the grid then goes to the top of the order.
    HWND before = ::GetWindow(placeholder, GW_HWNDPREV);
    ::DestroyWindow(placeholder);
    // On failure m_grid has no window; fillGrid, setButtons and selectedColor test for that, so
    // the rest of the dialog goes on working without a grid.
    if (!m_grid.Create(this, place, 3, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDC_COLOR_GRID, TRUE))
        return;
    m_grid.ModifyStyleEx(0, WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    ::SetWindowPos(m_grid.GetSafeHwnd(), before ? before : HWND_TOP, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_grid.SetFont(dialogFont());
    for (int column = 0; column < 3; ++column)
        m_grid.SetColumnWidth(column, kColorColumns[column].width);
    m_grid.SetRowHeight(0, kHeaderHeight);
}

CString CSetupColor::comboText() const
{
    CString text;
    // Without a selection GetCurSel is negative and the text stays empty.
    if (m_combo.GetCurSel() >= 0)
        m_combo.GetLBText(m_combo.GetCurSel(), text);
    return text;
}

// The pointer leads into the list itself, so it holds only until codes are added or erased;
// callers look the code up afresh instead of keeping it.
CColorCode* CSetupColor::codeNamed(const CString& name)
{
    for (auto& code : m_pList->Codes()) {
        if (code.m_name == name)
            return &code;
    }
    return nullptr;
}

void CSetupColor::nameRecordCode(const CString& text)
{
    // A text that names no code, such as a deleted one, clears the record's name instead of
    // leaving it pointing at nothing.
    m_cable.m_colourCodeName = m_pList->Find(text) >= 0 ? text : CString();
}

void CSetupColor::fillCombo()
{
    m_combo.ResetContent();
    // This entry has to stay at index 0, because codeSelected takes every index above 0 for a real
    // code.
    m_combo.AddString(CSetupPage::LoadText(IDS_NO_COLOR_CODE));
    for (const auto& code : m_pList->Codes())
        m_combo.AddString(code.m_name);
    // The search starts at the top of the list; when the record's name is not found, the "no code"
    // entry is selected.
    if (m_combo.SelectString(-1, m_cable.m_colourCodeName) < 0)
        m_combo.SetCurSel(0);
    // The buttons depend on the selection, so they are set after it.
    setButtons();
}

void CSetupColor::fillGrid()
{
    if (!m_grid.GetSafeHwnd())
        return;
    // The selected row is read before the rows go and is restored only if it still exists. With
    // five colours and row 5 selected, deleting that colour leaves rows 0 to 4, so 5 is not
    // restored.
    const int remembered = m_grid.GetCurSel();
    m_grid.DeleteAllRows();
    for (int column = 0; column < 3; ++column)
        m_grid.SetCell(column, 0, CSetupPage::LoadText(kColorColumns[column].title));
    // The name comes from the record, not from the combo, so a caller that changes the selection
    // must update the record first. An empty or unknown name leaves just the header row.
    if (const CColorCode* code = codeNamed(m_cable.m_colourCodeName)) {
        int number = 0;
        for (const auto& colour : code->m_colors) {
            m_grid.InsertRow(-1);
            // The new row is the last one. As row 0 is the header, the first colour gets row 1 and
            // number 1, and number and row stay equal.
            const int row = m_grid.GetRowCount() - 1;
            CString text;
            text.Format("%d", ++number);
            m_grid.SetCell(0, row, text);
            m_grid.SetCell(1, row, colour.m_fullName);
            m_grid.SetCell(2, row, colour.m_abbreviation);
        }
    }
    // The grid's list selects its first row as rows arrive: without a row chosen before, the row
    // buttons act on the first colour.
    if (remembered >= 1 && remembered < m_grid.GetRowCount())
        m_grid.SetCurSel(remembered);
    setButtons();
}

void CSetupColor::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

void CSetupColor::setButtons()
{
    // The header counts as a row and "no code" as a combo entry, so both counts must exceed 1
    // before there is something to act on.
    const bool colours = m_grid.GetSafeHwnd() && m_grid.GetRowCount() > 1;
    const bool codes = m_combo.GetCount() > 1;
    for (const int id : { IDC_COLOR_FULL_NAMES, IDC_COLOR_ABBREVIATIONS, IDC_MODIFY_COLOR, IDC_DELETE_COLOR })
        enable(id, colours);
    // These need a chosen code as well: with three codes in the list but "no code" selected they
    // are off, while export stays on.
    for (const int id : { IDC_DELETE_CODE, IDC_ADD_COLOR, IDC_INSERT_COLOR })
        enable(id, codes && codeSelected());
    enable(IDC_EXPORT_CODES, codes);
}

// Rows below the header are the code's colours in order.
int CSetupColor::selectedColor()
{
    const CColorCode* code = codeNamed(comboText());
    const int row = m_grid.GetSafeHwnd() ? m_grid.GetCurSel() : 0;
    // The upper check keeps the index inside the code's colours when grid and combo differ; row 3
    // is colour index 2.
    if (!code || row < 1 || row - 1 >= static_cast<int>(code->m_colors.size()))
        return -1;
    return row - 1;
}

int CSetupColor::ask(const CString& text, const CString& caption, UINT style)
{
    // A question function set from outside replaces the message box for warnings too, since warn
    // goes through here.
    if (m_question)
        return m_question(text, caption, style);
    CMultlangMessageBox box(text.GetString(), caption.GetString(), style, 0, dialogFont(), nullptr);
    return box.DoModal(this);
}

void CSetupColor::warn(const CString& text, const CString& caption)
{
    ask(text, caption.IsEmpty() ? CSetupPage::LoadText(IDS_COLOR_ERROR_CAPTION) : caption, MB_OK);
}

CString CSetupColor::buttonText(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CSetupColor::OnFullNames()
{
    // The choice is kept apart from the record because OnOK writes the form again from
    // m_labelForm, or "no colour code" when none is selected.
    m_labelForm = 0;
    m_cable.m_colourForm = CSerializableSetupCableInfo::FullNames;
}

void CSetupColor::OnAbbreviations()
{
    m_labelForm = 1;
    m_cable.m_colourForm = CSerializableSetupCableInfo::Abbreviations;
}

void CSetupColor::OnCodeChanged()
{
    // The record goes first, since fillGrid reads the code's name from it.
    nameRecordCode(comboText());
    fillGrid();
}

void CSetupColor::OnNewCode()
{
    CAddColorCode dialog(this);
    dialog.SetWarning([this](const CString& text) { warn(text); });
    if (dialog.DoModal() != IDOK)
        return;
    // Names must stay unique, because codeNamed returns the first match and could never reach a
    // second code of the same name.
    if (m_pList->Find(dialog.m_name) >= 0) {
        warn(CSetupPage::LoadText(IDS_CODE_EXISTS));
        return;
    }
    m_pList->Codes().emplace_back(dialog.m_name);
    // AddString returns the index the entry really got. Selecting it from code sends no change
    // notification, so the record and the grid are updated here by hand.
    m_combo.SetCurSel(m_combo.AddString(dialog.m_name));
    m_cable.m_colourCodeName = dialog.m_name;
    fillGrid();
}

void CSetupColor::OnDeleteCode()
{
    const CString text = comboText();
    if (text.IsEmpty() || !codeSelected())
        return;
    if (ask(CSetupPage::LoadText(IDS_DELETE_CODE_QUESTION), buttonText(IDC_DELETE_CODE), MB_YESNO) != IDYES)
        return;
    auto& codes = m_pList->Codes();
    for (auto code = codes.begin(); code != codes.end(); ++code) {
        // The loop must end after the erase, which invalidates the iterator.
        if (code->m_name == text) {
            codes.erase(code);
            break;
        }
    }
    // The combo is rebuilt first and loses the deleted name, then the record takes over whatever
    // is selected now, and the grid follows the record.
    fillCombo();
    nameRecordCode(comboText());
    fillGrid();
}

// Insert goes in front of the selected row's colour: without a selected row it does nothing.
void CSetupColor::addColor(bool insert)
{
    if (!codeSelected())
        return;
    // The index is taken before the dialog opens and used after it; plain adding ignores it, so -1
    // matters only for inserting.
    const int before = selectedColor();
    if (insert && before < 0)
        return;
    CAddModifyColor dialog(this);
    dialog.SetWarning([this](const CString& text) { warn(text); });
    if (dialog.DoModal() != IDOK)
        return;
    CColorCode* code = codeNamed(comboText());
    if (!code)
        return;
    // Both texts must be new within the code, ignoring case: with "Red"/"RD" present, "red" is
    // refused, and so is another name with "rd". The first clash found gives the message, and the
    // code stays unchanged.
    for (const auto& colour : code->m_colors) {
        UINT refusal = 0;
        if (colour.m_fullName.CompareNoCase(dialog.m_fullName) == 0)
            refusal = IDS_COLOR_NAME_EXISTS;
        else if (colour.m_abbreviation.CompareNoCase(dialog.m_abbreviation) == 0)
            refusal = IDS_COLOR_ABBREVIATION_EXISTS;
        if (refusal) {
            warn(CSetupPage::LoadText(refusal));
            return;
        }
    }
    const CColorCode::CColor colour(dialog.m_fullName, dialog.m_abbreviation);
    // With the third row selected, `before` is 2: the new colour takes index 2, the old one moves
    // to 3, and fillGrid numbers the rows again.
    if (insert)
        code->m_colors.insert(code->m_colors.begin() + before, colour);
    else
        code->m_colors.push_back(colour);
    fillGrid();
}

void CSetupColor::OnModifyColor()
{
    const int index = selectedColor();
    CColorCode* code = codeNamed(comboText());
    if (index < 0 || !code)
        return;
    // The reference stays good across the modal dialog, as nothing changes the code's colours
    // before the assignment below.
    auto& colour = code->m_colors[static_cast<std::size_t>(index)];
    CAddModifyColor dialog(this);
    dialog.SetWarning([this](const CString& text) { warn(text); });
    dialog.m_fullName = colour.m_fullName;
    dialog.m_abbreviation = colour.m_abbreviation;
    dialog.m_title = CSetupPage::LoadText(IDS_MODIFY_COLOR);
    if (dialog.DoModal() != IDOK)
        return;
    colour = CColorCode::CColor(dialog.m_fullName, dialog.m_abbreviation);
    fillGrid();
}

void CSetupColor::OnDeleteColor()
{
    const int index = selectedColor();
    CColorCode* code = codeNamed(comboText());
    if (index < 0 || !code)
        return;
    if (ask(CSetupPage::LoadText(IDS_DELETE_COLOR_QUESTION), buttonText(IDC_DELETE_COLOR), MB_YESNO) != IDYES)
        return;
    code->m_colors.erase(code->m_colors.begin() + index);
    fillGrid();
}

// Imported codes reach the list file when the dialog ends, with every other change.
void CSetupColor::OnImport()
{
    const CString path = m_importChoice ? m_importChoice(m_folder) : CString();
    if (path.IsEmpty())
        return;
    const auto codes = color_code_transfer::ReadCodes(path);
    if (codes.empty()) {
        warn(CSetupPage::LoadText(IDS_NO_CODE_IN_FILE));
        return;
    }
    const CString title = CSetupPage::LoadText(IDS_IMPORT_TITLE);
    CImportExportColorCode choice(this);
    for (const auto& code : codes)
        choice.m_names.push_back(code.m_name);
    // The check marks match the names by index, so both must have one entry for each code in the
    // order of `codes`, which Import receives along with them.
    choice.m_checked.assign(codes.size(), false);
    choice.m_title = title;
    if (choice.DoModal() != IDOK)
        return;
    const auto imported = color_code_transfer::Import(*m_pList, codes, choice.m_checked);
    // Each chosen code that the list already had gets its own message; the others are still
    // imported.
    for (const auto& name : imported.existing) {
        CString text;
        text.Format(CSetupPage::LoadText(IDS_NAMED_CODE_EXISTS).GetString(), name);
        warn(text);
    }
    fillCombo();
    fillGrid();
    // When nothing was added, the messages above have said it all and no success is reported.
    if (imported.added.empty())
        return;
    CString text;
    text.Format(CSetupPage::LoadText(IDS_IMPORTED).GetString(), color_code_transfer::JoinedNames(imported.added));
    ask(text, title, MB_OK);
}

void CSetupColor::OnExport()
{
    const CString title = CSetupPage::LoadText(IDS_EXPORT_TITLE);
    CImportExportColorCode choice(this);
    for (const auto& code : m_pList->Codes())
        choice.m_names.push_back(code.m_name);
    // As on import, the marks follow the list's order; nothing is checked at the start.
    choice.m_checked.assign(m_pList->Codes().size(), false);
    choice.m_title = title;
    choice.m_label = CSetupPage::LoadText(IDS_EXPORT_LABEL);
    choice.m_button = CSetupPage::LoadText(IDS_EXPORT_BUTTON);
    if (choice.DoModal() != IDOK)
        return;
    const CString path = m_exportChoice ? m_exportChoice(m_folder) : CString();
    if (path.IsEmpty())
        return;
    // Export receives the question as a function and can ask it when needed; an answer other than
    // Yes counts as no.
    const auto overwrite = [&] {
        CString text;
        text.Format(CSetupPage::LoadText(IDS_OVERWRITE_QUESTION).GetString(), fileNameOf(path));
        return ask(text, CSetupPage::LoadText(IDS_COLOR_ERROR_CAPTION), MB_YESNO) == IDYES;
    };
    switch (color_code_transfer::Export(*m_pList, choice.m_checked, path, overwrite)) {
    case color_code_transfer::Exported::Written: ask(CSetupPage::LoadText(IDS_EXPORTED), title, MB_OK); break;
    case color_code_transfer::Exported::Failed: warn(CSetupPage::LoadText(IDS_EXPORT_FAILED)); break;
    case color_code_transfer::Exported::Kept: break;
    }
}

// The list is saved before the last check, so that a refused close still keeps every change.
void CSetupColor::OnOK()
{
    const bool selected = codeSelected();
    if (selected) {
        const CString text = comboText();
        nameRecordCode(text);
        m_cable.m_colourForm = m_labelForm == 0 ? CSerializableSetupCableInfo::FullNames
                                                : CSerializableSetupCableInfo::Abbreviations;
        if (const CColorCode* code = codeNamed(text)) {
            // The record holds the label texts themselves, so they are rebuilt for the chosen
            // form: "Blue"/"BL" is stored as "BL" when m_labelForm is 1. Without the clear, the
            // labels would pile up with each close.
            m_cable.m_colours.clear();
            for (const auto& colour : code->m_colors)
                m_cable.m_colours.push_back(m_labelForm == 0 ? colour.m_fullName : colour.m_abbreviation);
        }
    } else {
        // Without a code the form, the name and the labels are reset together, so no labels of an
        // earlier code remain.
        m_cable.m_colourForm = CSerializableSetupCableInfo::NoColourCode;
        m_cable.m_colourCodeName.Empty();
        m_cable.m_colours.clear();
    }
    if (m_pList)
        m_pList->Save("");
    // Only a chosen code needs colours. As OnCancel comes through here too, Escape is also refused
    // until a colour is added or another entry is selected.
    if (selected && m_cable.m_colours.empty()) {
        warn(CSetupPage::LoadText(IDS_NEEDS_A_COLOR));
        return;
    }
    EndDialog(IDOK);
}
