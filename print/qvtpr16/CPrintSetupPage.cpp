/*
 * Runs the print setup page for one instrument: the user builds the print sequence from the
 * available sections and sets the printer, copies and title options. The constructor copies the
 * options into members, OnInitDialog turns them into control states, and the button handlers
 * reached from WindowProc change the lists. The lists hold translated names, so NameOf and CodeOf
 * translate between these and the stored section codes. Most choices reach the shared options only
 * in WriteBack, which runs when the window is destroyed and saving was asked for; the printer,
 * signature and some check boxes are also stored earlier.
 */
#include "print/qvtpr16/CPrintSetupPage.h"

#include "print/qvtpr16/CReportSetupDlg.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/ReportBlocks.h"

#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CFileDialog.h"
#include "platform/gdi/PrinterApi.h"

#include "ruro/Ruro/CPrinterDialogPortrait.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qvtp {
namespace {

enum Control : int {
    kCurrentPrinter = 1027,
    kPrinterSetup = 1028,
    kReportSetup = 1036,
    kPrintModeLabel = 1058,
    kPrintMode = 1030,
    kCopies = 1054,
    kSequenceFrame = 1016,
    kAddToTitle = 9028,
    kIncludeWavelength = 1034,
    kAvailablePlace = 1018,
    kSequencePlace = 1019,
    kAdd = 1022,
    kRemove = 1021,
    kClear = 1023,
    kAll = 1024,
    kFiberSpan = 9030,
    kZoomMarkers = 9031,
    kBothDirections = 1017,
    kFooter = 1061,
    kUseSignature = 1031,
    kSelectSignature = 1032,
    kLinearityErrors = 1033,
    kPrinterGroup = 1025,
    kCurrentPrinterLabel = 1026,
    kCopiesLabel = 1060,
    kAddToTitleLabel = 1015,
};

constexpr int kTemplate = 916;
// The two lists are created at run time, so their identifiers must not collide with those of the
// template's controls above.
constexpr UINT kAvailableId = 100;
constexpr UINT kSequenceId = 101;

// The section of each content code and the instruments (DUVE 1, OSA 2, MultiTest 4, WLM 8) that
// name it.
struct Section {
    int m_code;
    UINT m_text;
    // A sum of instrument bits, tested with a bitwise and.
    int m_instruments;
};
// For example, { 12, 15, 3 } is code 12 with text 15, for DUVE and OSA since 3 = 1 + 2, while a
// mask of 15 covers all four instruments. The row's position also indexes m_sectionNames.
constexpr Section kSections[] = {
    { 0, 11, 15 }, { 1, 1, 7 }, { 2, 9, 7 }, { 3, 12, 7 }, { 4, 13, 1 }, { 5, 10, 7 }, { 6, 14, 1 }, { 7, 16, 1 },
    { 8, 2, 15 }, { 10, 5, 7 }, { 11, 96, 15 }, { 12, 15, 3 }, { 15, 18, 8 }, { 16, 8, 8 }, { 17, 4, 8 }, { 18, 7, 8 },
    { 19, 6, 8 }, { 20, 3, 8 },
};

// Add-to-title fields in the list's order: code, text, only on platform 2.
struct TitleField {
    int m_code;
    UINT m_text;
    bool m_longList;
};
// Off platform 2 the six long-list fields are left out and six remain, so neither the code nor the
// index here equals a row in the combo box. Code 13, for instance, is entry 11 but the sixth field
// added.
constexpr TitleField kTitleFields[] = { { 0, 144, false }, { 1, 33, false }, { 2, 39, false }, { 3, 34, false }, { 4, 37, false },
    { 5, 38, true }, { 6, 45, true }, { 7, 46, true }, { 11, 44, true }, { 12, 43, true }, { 14, 35, true }, { 13, 32, false } };

// The DUVE's linearity sections, named alike in every language.
constexpr std::pair<int, const char*> kLinearityItems[] = { { 13, "Linearity Table" }, { 14, "Uniformity Graph" } };

const char* InstrumentName(int instrument)
{
    switch (instrument) {
    case InstrumentDuve: return "DUVE";
    case InstrumentOsa: return "OSA";
    case InstrumentMultiTest: return "MultiTest";
    case InstrumentWlm: return "WLM";
    default: return "";
    }
}

} // namespace

// Options may be null, in which case the members keep their initial values. The pointer is kept
// and not owned. The list objects are made here, their windows only in OnInitDialog, so code that
// may run in between has to check for a window.
CPrintSetupPage::CPrintSetupPage(int instrument, CPrintData* options, int screenWidth)
    : CCustomPage(UINT(kTemplate), nullptr), m_pPrintData(options), m_nInstrument(instrument), m_nScreenWidth(screenWidth)
{
    if (options) {
        m_zoom = options->GetZoomMarker(instrument);
        m_bothDirections = options->GetPrintABBA(instrument);
        m_fiberSpan = options->GetFiberSpan(instrument);
        m_includeWavelength = options->GetAddWaveLengthToTitle(instrument);
        options->GetSignatureFile(instrument, m_useSignature, m_signaturePath);
#if QVTP_BUILD == 14
        m_linearityErrorOnly = options->GetPrintLinearityTableErrorOnly(instrument);
#endif
        // The cover page, print mode and multi-trace section exist only in the DUVE record.
        if (instrument == InstrumentDuve) {
            m_coverPage = options->Duve().m_bCoverPage;
            m_printMode = options->Duve().m_nPrintMode;
            m_multiTraceSection = options->Duve().m_nMultiTraceInfo;
        }
    }
    m_pAvailableList = std::make_unique<CBigList>(0, 20, 0, 0xFF0000, 0xFFFFFF);
    m_pPrintList = std::make_unique<CBigList>(0, 20, 0, 0xFF0000, 0xFFFFFF);
}

CPrintSetupPage::CPrintSetupPage() : CPrintSetupPage(0, nullptr, 0) { }

// Detaches the page from its options; from then on WriteBack does nothing.
void CPrintSetupPage::Init()
{
    m_nInstrument = 0;
    m_pPrintData = nullptr;
    m_zoom = m_bothDirections = m_fiberSpan = m_useSignature = m_includeWavelength = 0;
    if (GetSafeHwnd())
        SetDlgItemText(kPrintMode, "");
}

#if QVTP_BUILD == 14
CPrintSetupPage::CPrintSetupPage(int instrument, CPrintData* options) : CPrintSetupPage(instrument, options, 0) { }

// Has to be called before the dialog is opened, because OnInitDialog reads both flags to show the
// check box and fill the lists.
void CPrintSetupPage::ShowOptionForLinear()
{
    m_showLinearityErrors = 1;
    m_linearityItems = 1;
}

void CPrintSetupPage::RefreshPrinter() { UpdatePrinterSettings(); }
#else
void CPrintSetupPage::RefreshPrinter(const char* name) { ShowPrinterName(name ? name : ""); }
#endif

// The window is destroyed here, while this class's WindowProc and members still exist, so the
// write-back on WM_DESTROY can still run. The options must therefore outlive the page.
CPrintSetupPage::~CPrintSetupPage()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPrintSetupPage::Create(CWnd* parent) { return CCustomPage::Create(UINT(kTemplate), parent); }

// Without a window the font is only remembered, and OnInitDialog applies it later. The font is not
// owned and has to live as long as the page uses it.
void CPrintSetupPage::SetPageFont(CFont* font)
{
    m_font = font;
    if (!GetSafeHwnd() || !font)
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
}

// Call it before the dialog opens: OnInitDialog reads the directions value to decide whether the
// DUVE shows its zoom and both-directions boxes.
void CPrintSetupPage::ShowOption(int first, int directions)
{
    m_first = first;
    m_directions = directions;
}

void CPrintSetupPage::ShowPrinterName(const std::string& name)
{
    m_printerName = name;
    if (GetSafeHwnd())
        SetDlgItemText(kCurrentPrinter, m_printerName.c_str());
}

// Both name vectors run parallel to their tables, entry i for entry i; NameOf, CodeOf,
// FillAddToTitle and WriteBack index them that way. It must run before any list is filled, and
// again if the language changes.
void CPrintSetupPage::LoadNames()
{
    m_sectionNames.clear();
    for (const auto& section : kSections)
        m_sectionNames.push_back(LibraryText(m_multLang, section.m_code == 17 && m_nInstrument != InstrumentWlm ? 20 : section.m_text));
    m_titleNames.clear();
    for (const auto& field : kTitleFields)
        m_titleNames.push_back(LibraryText(m_multLang, field.m_text));
}

// An empty result means the section is not offered for this instrument. Code 4 has mask 1, so an
// OSA page (2) gets an empty name for it; codes 13 and 14 need a DUVE page with the linearity
// items switched on.
std::string CPrintSetupPage::NameOf(int code) const
{
    for (const auto& [item, name] : kLinearityItems) {
        if (item == code)
            return m_linearityItems && m_nInstrument == InstrumentDuve ? name : "";
    }
    for (std::size_t i = 0; i < std::size(kSections); ++i) {
        if (kSections[i].m_code == code && (kSections[i].m_instruments & m_nInstrument) != 0)
            return m_sectionNames[i];
    }
    return {};
}

// The rows carry no codes, so saving depends on this reverse lookup, and the names must still be
// the ones the rows were filled with. The result is -1 when nothing matches.
int CPrintSetupPage::CodeOf(const std::string& name) const
{
    for (const auto& [item, itemName] : kLinearityItems) {
        if (NameOf(item) == name)
            return item;
    }
    for (std::size_t i = 0; i < std::size(kSections); ++i) {
        if ((kSections[i].m_instruments & m_nInstrument) != 0 && m_sectionNames[i] == name)
            return kSections[i].m_code;
    }
    return -1;
}

std::vector<std::string> CPrintSetupPage::Items(const CBigList& list)
{
    std::vector<std::string> items;
    // A list whose window does not exist yet gives no items.
    for (int i = 0; list.GetSafeHwnd() && i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        items.push_back(text.GetString());
    }
    return items;
}

std::vector<std::string> CPrintSetupPage::AvailableItems() const { return Items(*m_pAvailableList); }
std::vector<std::string> CPrintSetupPage::SequenceItems() const { return Items(*m_pPrintList); }

void CPrintSetupPage::PostSequence(int hasItems)
{
    // Posted, not sent, so the parent handles it after the current handler has returned; of
    // several posts in one handler the last one decides.
    if (CWnd* parent = GetParent())
        parent->PostMessage(UWM_PRINT_SEQUENCE, WPARAM(hasItems), 0);
}

void CPrintSetupPage::EnableButtons(bool addAll, bool remove)
{
    for (int id : { kAdd, kAll })
        GetDlgItem(id)->EnableWindow(addAll ? TRUE : FALSE);
    for (int id : { kRemove, kClear })
        GetDlgItem(id)->EnableWindow(remove ? TRUE : FALSE);
}

// Offers the sections for the instrument and print mode. The list is created with LBS_SORT, so a
// row does not tell the position in these vectors, and code that needs a section's row finds it by
// name.
void CPrintSetupPage::FillAvailable()
{
    m_pAvailableList->ResetContent();
    std::vector<int> codes;
    switch (m_nInstrument) {
    case InstrumentDuve:
        // A multi-trace report has fixed sections, so nothing is offered for choice.
        if (m_printMode == 2)
            return;
        codes = { 1, 2, 3, 4, 5, 6, 7, 8 };
        // Code 4 is in the list just assigned, so the search cannot fail. With wizard mode 3 and
        // print mode 0 the codes become 1, 2, 3, 5, 6, 7, 8 and 11.
        if (m_wizardMode == 3)
            codes.erase(std::find(codes.begin(), codes.end(), 4));
        if (m_printMode == 0)
            codes.push_back(11);
        if (m_linearityItems)
            codes.insert(codes.end(), { 13, 14 });
        break;
    case InstrumentOsa: codes = { 0, 1, 2, 3, 10, 12, 8, 11 }; break;
    case InstrumentMultiTest: codes = { 1, 2, 5, 10, 8, 11 }; break;
    case InstrumentWlm: codes = { 15, 16, 20, 17, 8, 18, 19 }; break;
    default: break;
    }
    for (int code : codes)
        m_pAvailableList->AddString(NameOf(code).c_str());
    m_pAvailableList->SetCurSel(0);
}

// The sequence of the stored content list, codes without a name here left out, then a blank.
void CPrintSetupPage::FillSequence()
{
    m_pPrintList->ResetContent();
    // Multi-trace ignores the stored list: it shows section 3 and then section 4 or 7, without a
    // closing blank row.
    if (m_nInstrument == InstrumentDuve && m_printMode == 2) {
        m_pPrintList->AddString(NameOf(3).c_str());
        m_pPrintList->AddString(NameOf(m_multiTraceSection == 1 ? 4 : 7).c_str());
        return;
    }
    for (int i = 0; m_pPrintData && i < m_pPrintData->GetItemCount(m_nInstrument); ++i) {
        const int code = m_pPrintData->GetItemToPrint(m_nInstrument, i);
        // Matches FillAvailable, which does not offer section 4 in this wizard mode.
        if (m_nInstrument == InstrumentDuve && code == 4 && m_wizardMode == 3)
            continue;
        const std::string name = NameOf(code);
        if (!name.empty())
            m_pPrintList->AddString(name.c_str());
    }
    // The blank row gives OnButtonAdd a place to insert before when adding at the end. It also
    // means that a count of 1 stands for an empty sequence.
    m_pPrintList->AddString(" ");
}

void CPrintSetupPage::FillAddToTitle()
{
    CComboBox combo;
    // The wrapper only borrows the template's control and has to be detached before it goes out of
    // scope, or its destructor would destroy the control.
    combo.Attach(GetDlgItem(kAddToTitle)->GetSafeHwnd());
    combo.ResetContent();
    const int stored = m_pPrintData ? m_pPrintData->GetAddToTitle(m_nInstrument) : 0;
    int selected = 0;
    for (std::size_t i = 0; i < std::size(kTitleFields); ++i) {
        if (kTitleFields[i].m_longList && m_platform != 2)
            continue;
        // The row comes from the control, since skipped fields shift the numbering. A stored code
        // that is not offered here leaves row 0 selected.
        const int row = combo.AddString(m_titleNames[i].c_str());
        if (kTitleFields[i].m_code == stored)
            selected = row;
    }
    combo.SetCurSel(selected);
    combo.Detach();
}

// The lists stand on the template's placeholder frames, which a resized page may have moved.
CRect CPrintSetupPage::Placeholder(int id)
{
    CRect rect;
    GetDlgItem(id)->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while the lists are positioned in the page's client
    // area.
    ScreenToClient(&rect);
    return rect;
}

// Puts the options into the controls. The order matters: the base call comes before any control is
// touched, the names before the lists, and the lists before the button states that depend on their
// counts.
BOOL CPrintSetupPage::OnInitDialog()
{
    const BOOL result = CCustomPage::OnInitDialog();
    LoadNames();
    SetWindowText(InstrumentName(m_nInstrument));
    m_pAvailableList->Create(Placeholder(kAvailablePlace), this, kAvailableId, WS_BORDER | WS_TABSTOP | LBS_SORT);
    m_pPrintList->Create(Placeholder(kSequencePlace), this, kSequenceId, WS_BORDER | WS_TABSTOP);
    m_pAvailableList->SetCaptionText(LibraryText(m_multLang, 97).c_str());
    m_pPrintList->SetCaptionText(LibraryText(m_multLang, 98).c_str());
    if constexpr (kBuild14)
        SetMultLangTexts();
    // Starts with all the optional controls hidden and then shows those the instrument and modes
    // need. The two placeholder frames stay hidden but keep their size and position, which
    // Placeholder reads for the lists.
    for (int id : { kReportSetup, kPrintModeLabel, kPrintMode, kSequenceFrame, kIncludeWavelength, kFiberSpan, kZoomMarkers,
             kBothDirections, kUseSignature, kSelectSignature, kAvailablePlace, kSequencePlace })
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    if (m_showSignature == 1) {
        GetDlgItem(kUseSignature)->ShowWindow(SW_SHOW);
        GetDlgItem(kSelectSignature)->ShowWindow(SW_SHOW);
        GetDlgItem(kSelectSignature)->EnableWindow(m_useSignature != 0);
    }
    if (m_nInstrument == InstrumentDuve) {
        // These two wizard modes do not offer multi-trace, so a stored multi-trace mode falls back
        // to normal.
        if ((m_wizardMode == 2 || m_wizardMode == 3) && m_printMode == 2)
            m_printMode = 0;
        // A signature goes only with a multi-trace report that has a cover page. In other cases it
        // is switched off in the options as well, with the path passed along unchanged.
        if (!(m_printMode == 2 && m_coverPage)) {
            m_showSignature = 0;
            m_useSignature = 0;
            GetDlgItem(kUseSignature)->ShowWindow(SW_HIDE);
            GetDlgItem(kSelectSignature)->ShowWindow(SW_HIDE);
            if (m_pPrintData)
                m_pPrintData->SetSignatureFile(InstrumentDuve, 0, m_signaturePath);
        }
        SetDuvePrintOption();
        const bool directions = m_directions && m_printMode != 2;
        GetDlgItem(kZoomMarkers)->ShowWindow(directions ? SW_SHOW : SW_HIDE);
        GetDlgItem(kBothDirections)->ShowWindow(directions ? SW_SHOW : SW_HIDE);
        if (m_traceCompare == 0) {
            GetDlgItem(kFiberSpan)->ShowWindow(SW_SHOW);
            GetDlgItem(kIncludeWavelength)->ShowWindow(SW_SHOW);
        }
        // These wizards fix the zoom and markers choice, on for 2 and off for 3. The box is shown
        // but disabled, and the check loop below gives it its value.
        if (m_wizardMode == 2 || m_wizardMode == 3) {
            m_zoom = m_wizardMode == 2 ? 1 : 0;
            GetDlgItem(kZoomMarkers)->ShowWindow(SW_SHOW);
            GetDlgItem(kZoomMarkers)->EnableWindow(FALSE);
        }
    } else if (m_nInstrument == InstrumentOsa || m_nInstrument == InstrumentWlm) {
        GetDlgItem(kZoomMarkers)->ShowWindow(SW_SHOW);
    }
    // InitList empties the sequence, so the stored one has to be filled in after it.
    InitList();
    FillSequence();
    if (m_nInstrument == InstrumentDuve)
        PostSequence(m_pPrintList->GetCount() == 1 && SequenceItems().front() == " " ? 0 : 1);
    FillAddToTitle();
    m_pAvailableList->SetCurSel(0);
    m_pPrintList->SetCurSel(0);
    SetPageFont(m_font);
    // The format and the limits of 1 to 3 copies are set before the text goes in.
    m_copies.SubclassDlgItem(kCopies, this);
    m_copies.SetFormat(CNumericEdit::Integer);
    m_copies.SetMaxInteger(3);
    m_copies.SetMinValue(1);
    SetDlgItemText(kCopies, Printf("%d", m_pPrintData ? m_pPrintData->GetNbOfCopies(m_nInstrument) : 1).c_str());
#if QVTP_BUILD != 14
    m_footer = m_pPrintData ? m_pPrintData->GetPrintFooter() : 0;
#else
    GetDlgItem(kLinearityErrors)->ShowWindow(m_showLinearityErrors ? SW_SHOW : SW_HIDE);
    ::CheckDlgButton(m_hWnd, kLinearityErrors, m_linearityErrorOnly ? BST_CHECKED : BST_UNCHECKED);
#endif
    const std::pair<int, int> checks[] = { { kZoomMarkers, m_zoom }, { kBothDirections, m_bothDirections }, { kFiberSpan, m_fiberSpan },
        { kUseSignature, m_useSignature }, { kIncludeWavelength, m_includeWavelength }, { kFooter, m_footer } };
    // Sets the boxes from the members, which is why the changes to the zoom and signature members
    // above had to come first.
    for (const auto& [id, value] : checks)
        ::CheckDlgButton(m_hWnd, id, value ? BST_CHECKED : BST_UNCHECKED);
    UpdatePrinterSettings();
    // The sequence's count includes its blank row. With 8 available sections and 3 chosen it is 4,
    // so both adding and removing are enabled; with all 8 chosen it is 9, and nothing is left to
    // add.
    const int printed = m_pPrintList->GetCount();
    const int available = m_pAvailableList->GetCount();
    if (printed == 1 || printed == available) {
        EnableButtons(true, false);
        PostSequence(0);
    } else if (printed < available) {
        EnableButtons(true, true);
        PostSequence(1);
    } else {
        EnableButtons(false, true);
        PostSequence(1);
    }
    return result;
}

void CPrintSetupPage::SetDuvePrintOption()
{
    for (int id : { kReportSetup, kPrintModeLabel, kPrintMode })
        GetDlgItem(id)->ShowWindow(SW_SHOW);
}

// Clears the print sequence for 1 and the available list for any other value.
void CPrintSetupPage::OnClearListReport(int which)
{
    CBigList& list = which == 1 ? *m_pPrintList : *m_pAvailableList;
    list.ResetContent();
    list.SetCurSel(0);
}

// Refills the available list but leaves the sequence empty except in multi-trace mode. Callers in
// the other modes have to fill it themselves or accept that it is cleared.
void CPrintSetupPage::InitList()
{
    const UINT modes[] = { 384, 385, 386 };
    // The range check guards the index into the three texts.
    if (m_nInstrument == InstrumentDuve && m_printMode >= 0 && m_printMode <= 2)
        SetDlgItemText(kPrintMode, LibraryText(m_multLang, modes[m_printMode]).c_str());
    FillAvailable();
    m_pPrintList->ResetContent();
    const bool multiTrace = m_nInstrument == InstrumentDuve && m_printMode == 2;
    EnableButtons(!multiTrace, !multiTrace);
    if (multiTrace)
        FillSequence();
}

void CPrintSetupPage::OnButtonPrinterSetup()
{
    CPrinterDialogPortrait dialog(TRUE, PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES, this);
    if (dialog.DoModal() == IDOK && dialog.GetDevMode()) {
        // The structure is copied, since the dialog that provides it ends with this function. The
        // choice is stored at once because UpdatePrinterSettings prefers the stored name and would
        // otherwise bring back the old one.
        m_printerSettings = *dialog.GetDevMode();
        m_printerName = dialog.GetDeviceName().GetString();
        SaveDevModeStruct();
    }
    CString shown;
    GetDlgItemText(kCurrentPrinter, shown);
    if (!m_printerSettings && shown.IsEmpty())
        m_printerName.clear();
    ShowPrinterName(m_printerName);
}

// Writes nothing until a printer was chosen in the dialog, so the stored printer and paper size
// survive a page that was merely opened. The printer is kept in the DUVE record whatever the
// instrument, and the orientation is set to portrait regardless of the dialog's.
void CPrintSetupPage::SaveDevModeStruct()
{
    if (!m_printerSettings || !m_pPrintData)
        return;
    auto& duve = m_pPrintData->Duve();
    duve.m_strPrinterName = m_printerName.c_str();
    duve.m_nPaperSize = static_cast<WORD>(m_printerSettings->dmPaperSize);
    duve.m_nOrientation = DMORIENT_PORTRAIT;
}

BOOL CPrintSetupPage::OnSetActive()
{
    UpdatePrinterSettings();
    return TRUE;
}

BOOL CPrintSetupPage::OnKillActive()
{
    SaveDevModeStruct();
    return TRUE;
}

// The stored name wins over the system's default printer, and the name already held is used when
// neither can be had. ShowPrinterName also replaces m_printerName, so the shown name is the one a
// later save uses.
void CPrintSetupPage::UpdatePrinterSettings()
{
    char16_t name[256] {};
    DWORD size = 256;
    std::string printer = ::GetDefaultPrinterW(name, &size) ? utf16ToUtf8(name) : m_printerName;
    const CString stored = m_pPrintData ? m_pPrintData->Duve().m_strPrinterName : CString();
    if (!stored.IsEmpty())
        printer = stored.GetString();
    ShowPrinterName(printer);
}

void CPrintSetupPage::OnChkUseSignature()
{
    m_useSignature = ::IsDlgButtonChecked(m_hWnd, kUseSignature) == BST_CHECKED ? 1 : 0;
    // The file can be chosen only while the box is checked.
    GetDlgItem(kSelectSignature)->EnableWindow(m_useSignature != 0);
}

void CPrintSetupPage::OnIncludeTestWavelength()
{
    m_includeWavelength = ::IsDlgButtonChecked(m_hWnd, kIncludeWavelength) == BST_CHECKED ? 1 : 0;
    // Stored at once, ahead of WriteBack, which reads the box again.
    if (m_pPrintData)
        m_pPrintData->SetAddWaveLengthToTitle(m_nInstrument, m_includeWavelength);
}

#if QVTP_BUILD != 14
void CPrintSetupPage::OnChkPrintFooter()
{
    m_footer = ::IsDlgButtonChecked(m_hWnd, kFooter) == BST_CHECKED ? 1 : 0;
    if (m_pPrintData)
        m_pPrintData->SetPrintFooter(m_footer);
}
#endif

// The template's texts in the host's language.
void CPrintSetupPage::SetMultLangTexts()
{
    SetControlTexts(*this, m_multLang, "MLQVT", "PRINT_SETUP",
        { { kUseSignature, { "USE_SIGNATURE", "Use signature file" } }, { kSelectSignature, { "BTN_SIGNATURE_SELECT", "Select..." } },
            { kSequenceFrame, { "REPORT_FORMAT", "Print Sequence" } }, { kCopiesLabel, { "PRINTER_COPIES", "Copies" } },
            { kCurrentPrinterLabel, { "CURRENT_PRINTER", "Current Printer" } }, { kPrinterSetup, { "PRINTER_SETUP", "Printer Setup..." } },
            { kPrinterGroup, { "PRINTER_TITLE", "Printer" } }, { kClear, { "BTN_CLEAR", "Clear" } }, { kAll, { "BTN_ALL", "All" } },
            { kAddToTitleLabel, { "ADD_TO_TITLE", "Add to title" } }, { kZoomMarkers, { "ZOOM_AND_MARKER", "Print zoom and markers" } },
            { kBothDirections, { "PRINT_AB_BA", "Print traces A->B and B->A" } }, { kFiberSpan, { "FIBER_SPAN", "Print fiber span only" } },
            { kIncludeWavelength, { "INCLUDE_TEST_WAVELEN", "Include test wavelength" } } });
    SetControlTexts(*this, m_multLang, "MLQVT", "IDD_PRINT_SETUP",
        { { kReportSetup, { "BTN_REPORT_SETUP", "Report Setup..." } }, { kPrintModeLabel, { "STATIC_MODE", "Current print mode" } } });
}

void CPrintSetupPage::OnBtnSignatureFileSelect()
{
    CFileDialog dialog(TRUE, ".BMP", m_signaturePath, OFN_HIDEREADONLY, "Image Files (*.bmp)|*.bmp||", this);
    // Cancelling keeps the previous path. The new one reaches the options when the page is written
    // back.
    if (dialog.DoModal() == IDOK)
        m_signaturePath = dialog.GetPathName();
}

// Opens the report setup and adapts the page to its result. The signature controls at the end are
// updated after a cancel too, from the modes still in force.
void CPrintSetupPage::OnDisplaySetup()
{
    if (!m_pPrintData)
        return;
    CReportSetupDlg dialog(this, m_pPrintData, m_wizardMode, m_font, m_nScreenWidth);
    dialog.SetMultLang(m_multLang);
    if (dialog.DoModal() == IDOK) {
        m_coverPage = dialog.CoverPage();
        m_printMode = dialog.PrintMode();
        m_multiTraceSection = dialog.Section();
        InitList();
        // The chosen sections may not exist in the new mode, so accepting the dialog clears the
        // sequence, even if the mode is the same as before.
        OnButtonRemoveAll();
        if (m_printMode == 2) {
            GetDlgItem(kBothDirections)->ShowWindow(SW_HIDE);
            GetDlgItem(kZoomMarkers)->ShowWindow(SW_HIDE);
            SetDuvePrintOption();
            // Needed a second time: the removal above also cleared the two fixed multi-trace
            // sections and changed the button states.
            InitList();
        } else if (m_wizardMode == 0 || m_wizardMode == 1 || m_wizardMode == 3) {
            GetDlgItem(kBothDirections)->ShowWindow(SW_SHOW);
            GetDlgItem(kZoomMarkers)->ShowWindow(SW_SHOW);
        }
    }
    const bool signature = m_printMode == 2 && m_coverPage;
    GetDlgItem(kUseSignature)->ShowWindow(signature ? SW_SHOW : SW_HIDE);
    GetDlgItem(kSelectSignature)->ShowWindow(signature ? SW_SHOW : SW_HIDE);
    if (signature) {
        // Takes the flag and path back from the options, as the members may have been switched off
        // while no cover page was set.
        m_pPrintData->GetSignatureFile(InstrumentDuve, m_useSignature, m_signaturePath);
        GetDlgItem(kSelectSignature)->EnableWindow(m_useSignature != 0);
    } else {
        m_showSignature = 0;
        m_useSignature = 0;
        m_pPrintData->SetSignatureFile(InstrumentDuve, 0, m_signaturePath);
    }
    ::CheckDlgButton(m_hWnd, kUseSignature, m_useSignature ? BST_CHECKED : BST_UNCHECKED);
}

// Inserts the selected section before the current row of the sequence, so its place depends on the
// selection there.
void CPrintSetupPage::OnButtonAdd()
{
    GetDlgItem(kClear)->EnableWindow(TRUE);
    GetDlgItem(kRemove)->EnableWindow(TRUE);
    const int before = m_pPrintList->GetCount();
    if (before > 0)
        PostSequence(1);
    const int selected = m_pAvailableList->GetCurSel();
    if (selected < 0)
        return;
    CString text;
    m_pAvailableList->GetText(selected, text);
    // A section already in the sequence is not added twice.
    if (m_pPrintList->FindString(-1, text) != LB_ERR)
        return;
    // A count of 1 means that just the blank row is there. The section goes in at 0 and the
    // selection moves to the blank, now row 1, so the next section lands after the first.
    const int at = before == 1 ? 0 : m_pPrintList->GetCurSel();
    m_pPrintList->InsertString(at, text);
    if (before == 1)
        m_pPrintList->SetCurSel(1);
}

// The DUVE's sections in the order its reports have them, by wizard and print mode.
void CPrintSetupPage::InitPrintListOrder()
{
    // In the other modes the order is left as it is, and OnButtonAddAll completes it from the
    // available list.
    if ((m_wizardMode < 1 || m_wizardMode > 3) || (m_printMode != 0 && m_printMode != 1))
        return;
    // For wizard mode 1 and print mode 0 the result is 1, 2, 7, 3, 11, 6, 4, 5, 8.
    std::vector<int> codes { 1, 2, 7, 3 };
    if (m_printMode == 0)
        codes.push_back(11);
    codes.push_back(6);
    if (m_wizardMode != 3)
        codes.push_back(4);
    codes.push_back(5);
    codes.push_back(8);
    m_aListOrder.clear();
    // The order holds rows of the available list, not codes, because OnButtonAddAll fetches the
    // texts by row.
    for (int code : codes)
        m_aListOrder.push_back(m_pAvailableList->FindString(-1, NameOf(code).c_str()));
}

void CPrintSetupPage::OnButtonAddAll()
{
    m_pPrintList->ResetContent();
    EnableButtons(false, true);
    PostSequence(1);
    if (m_nInstrument == InstrumentDuve)
        InitPrintListOrder();
    // The items the order leaves out follow in the list's order, each once.
    const int available = m_pAvailableList->GetCount();
    // With the linearity items on, wizard mode 1 and print mode 0 have 11 available rows while the
    // order names 9; the rows of sections 13 and 14 are then appended. For an instrument without a
    // set order this yields the rows as they stand.
    for (int i = 0; i < available && int(m_aListOrder.size()) < available; ++i) {
        if (std::find(m_aListOrder.begin(), m_aListOrder.end(), i) == m_aListOrder.end())
            m_aListOrder.push_back(i);
    }
    for (int i = 0; i < available; ++i) {
        CString text;
        m_pAvailableList->GetText(m_aListOrder[std::size_t(i)], text);
        m_pPrintList->AddString(text);
    }
}

void CPrintSetupPage::OnButtonRemove()
{
    // Without a selection the first row is removed.
    if (m_pPrintList->GetCurSel() < 0)
        m_pPrintList->SetCurSel(0);
    m_pPrintList->DeleteString(UINT(m_pPrintList->GetCurSel()));
    m_pPrintList->SetCurSel(0);
    GetDlgItem(kAll)->EnableWindow(TRUE);
    GetDlgItem(kAdd)->EnableWindow(TRUE);
    // Any row still there, a blank one included, keeps the remove buttons enabled.
    if (m_pPrintList->GetCount() == 0) {
        GetDlgItem(kRemove)->EnableWindow(FALSE);
        GetDlgItem(kClear)->EnableWindow(FALSE);
        PostSequence(0);
    }
}

void CPrintSetupPage::OnButtonRemoveAll()
{
    EnableButtons(true, false);
    // Multi-trace still reports a sequence to the parent, as its sections are fixed.
    PostSequence(m_printMode == 2 ? 1 : 0);
    m_pPrintList->ResetContent();
    // Leaves one empty row, so that OnButtonAdd finds the count of 1 it takes for an empty
    // sequence.
    m_pPrintList->InsertString(0, "");
    m_pPrintList->SetCurSel(0);
}

// What the page shows becomes the options, and the settings files are saved.
void CPrintSetupPage::WriteBack()
{
    if (!m_pPrintData)
        return;
    const auto checked = [this](int id) { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0; };
    auto& data = *m_pPrintData;
    // Settles the printer name first, because SaveDevModeStruct stores the name this call leaves
    // behind.
    UpdatePrinterSettings();
    SaveDevModeStruct();
    if (m_nInstrument == InstrumentDuve) {
        data.Duve().m_nPrintMode = m_printMode;
        data.Duve().m_nMultiTraceInfo = m_multiTraceSection;
    }
    // Flushed first so that the rows on the page replace the stored sequence; they are added from
    // top to bottom, which is the printing order.
    data.FlushList(m_nInstrument);
    for (const auto& item : SequenceItems()) {
        const int code = CodeOf(item);
        if (code >= 0)
            data.AddItemToPrint(m_nInstrument, code);
    }
    CString title;
    GetDlgItemText(kAddToTitle, title);
    // The title is matched by its text, as combo rows do not correspond to table entries. A text
    // that matches none gives code 0.
    int code = 0;
    for (std::size_t i = 0; i < std::size(kTitleFields); ++i) {
        if (title.GetString() == m_titleNames[i])
            code = kTitleFields[i].m_code;
    }
    data.SetAddToTitle(m_nInstrument, code);
    data.SetZoomMarker(m_nInstrument, checked(kZoomMarkers));
    data.SetPrintABBA(m_nInstrument, checked(kBothDirections));
    data.SetFiberSpan(m_nInstrument, checked(kFiberSpan));
    data.SetAddWaveLengthToTitle(m_nInstrument, checked(kIncludeWavelength));
    data.SetSignatureFile(m_nInstrument, checked(kUseSignature), m_signaturePath);
#if QVTP_BUILD != 14
    data.SetPrintFooter(checked(kFooter));
#else
    data.SetPrintLinearityTableErrorOnly(m_nInstrument, checked(kLinearityErrors));
#endif
    CString copies;
    GetDlgItemText(kCopies, copies);
    const int number = std::atoi(copies.GetString());
    // An empty text or one without a leading number converts to 0 and is stored as one copy, like
    // a negative number.
    data.SetNbOfCopies(m_nInstrument, number > 0 ? number : 1);
    // The DUVE's record is saved directly to its own file; the other instruments are saved through
    // the options object.
    if (m_nInstrument == InstrumentDuve)
        data.Duve().SaveFile();
    else
        data.SaveData();
}

LRESULT CPrintSetupPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A click handled here returns at once and does not reach the base class; other commands go on
    // to it.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kAdd: OnButtonAdd(); return 0;
        case kAll: OnButtonAddAll(); return 0;
        case kRemove: OnButtonRemove(); return 0;
        case kClear: OnButtonRemoveAll(); return 0;
        case kReportSetup: OnDisplaySetup(); return 0;
        case kPrinterSetup: OnButtonPrinterSetup(); return 0;
        case kSelectSignature: OnBtnSignatureFileSelect(); return 0;
        case kUseSignature: OnChkUseSignature(); return 0;
        case kIncludeWavelength: OnIncludeTestWavelength(); return 0;
#if QVTP_BUILD != 14
        case kFooter: OnChkPrintFooter(); return 0;
#endif
        default: break;
        }
    }
    if (message == WM_SIZE) {
        // The base class goes first so that any change it makes to the frames is in effect before
        // the lists are placed on them. The window check is needed because a size message can
        // arrive before OnInitDialog has created the lists.
        const LRESULT result = CCustomPage::WindowProc(message, wParam, lParam);
        if (m_pAvailableList->GetSafeHwnd() && m_pPrintList->GetSafeHwnd()) {
            m_pAvailableList->MoveWindow(Placeholder(kAvailablePlace));
            m_pPrintList->MoveWindow(Placeholder(kSequencePlace));
        }
        return result;
    }
    // At WM_DESTROY the child windows still exist, so the lists and boxes can be read; afterwards
    // they would be gone. Saving happens only if it was asked for.
    if (message == WM_DESTROY && m_saveOnDestroy == 1)
        WriteBack();
    return CCustomPage::WindowProc(message, wParam, lParam);
}

} // namespace qvtp
