// PrintDlgW and PageSetupDlgW: one dialog in three forms (print, print setup, page setup) over
// the spooler's printers, laid out with the standard templates' control ids.

#include "platform/controls/PrintDialogApi.h"

#include "platform/controls/CommonDialogError.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PageFormat.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/win/ModalLoops.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Shared by every print dialog in the process. It is loaded afresh at each use, so it can change
// while a dialog is open.
std::atomic<PrintDialogHook> g_printHook{nullptr};

// Posted by the dialog to itself during WM_INITDIALOG, so that the hook is asked from the message
// loop once set-up has finished.
constexpr UINT kAskPrintHook = WM_APP + 0x3FF1;

// Print shows page range and copies; Setup and PageSetup both show paper and orientation, and
// PageSetup adds margins. Print and Setup work on a PRINTDLGW, PageSetup on a PAGESETUPDLGW.
enum class Form { Print, Setup, PageSetup };

struct Paper {
    SHORT m_code;
    const char16_t* m_name;
};
// The order here is the order in the paper list. The code travels as the list item's data, so
// names can change without affecting what commit reads back.
constexpr Paper kPapers[] = {{DMPAPER_A4, u"A4"},         {DMPAPER_LETTER, u"Letter"}, {DMPAPER_LEGAL, u"Legal"},
                             {DMPAPER_A3, u"A3"},         {DMPAPER_A5, u"A5"},         {DMPAPER_B5, u"B5"},
                             {DMPAPER_EXECUTIVE, u"Executive"}};

DialogItemTemplate item(WORD classOrdinal, std::u16string text, int id, DWORD style, short x, short y, short cx,
                        short cy)
{
    return DialogItemTemplate::child(classOrdinal, std::move(text), id, style, x, y, cx, cy);
}

// Predefined class ordinals that a dialog template accepts in place of a class name.
constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kStatic = 0x82;
constexpr WORD kCombo = 0x85;
// For labels and group boxes, which no code looks up; several items share it.
constexpr int kNoId = 0xFFFF;

std::optional<DEVMODEW> devModeOf(HGLOBAL block)
{
    // A block smaller than a DEVMODEW counts as none, so the copy below stays inside it.
    if (!block || GlobalSize(block) < sizeof(DEVMODEW))
        return std::nullopt;
    DEVMODEW mode;
    std::memcpy(&mode, GlobalLock(block), sizeof mode);
    GlobalUnlock(block);
    return mode;
}

std::u16string deviceOf(HGLOBAL names)
{
    if (!names || GlobalSize(names) < sizeof(DEVNAMES))
        return {};
    auto* base = static_cast<const char16_t*>(GlobalLock(names));
    const auto* header = reinterpret_cast<const DEVNAMES*>(base);
    // Offsets in DEVNAMES count characters, not bytes, so the block's size is converted to the
    // same unit before it bounds the loop. A name without a terminator ends with the block, and an
    // offset past the end gives an empty name.
    auto chars = GlobalSize(names) / sizeof(char16_t);
    std::u16string device;
    for (auto i = std::size_t{header->wDeviceOffset}; i < chars && base[i]; ++i)
        device += base[i];
    GlobalUnlock(names);
    return device;
}

std::vector<std::u16string> printerNames()
{
    DWORD needed = 0;
    DWORD count = 0;
    // The first call has no buffer and serves only to learn the size; the second fills the buffer.
    // An empty list results if that one fails.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(std::max<DWORD>(needed, 1));
    std::vector<std::u16string> names;
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count))
        return names;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    // The name pointers lead into the buffer, so the names are copied out before it goes.
    for (DWORD i = 0; i < count; ++i)
        names.emplace_back(printers[i].pPrinterName);
    return names;
}

std::u16string defaultPrinter()
{
    WCHAR name[256];
    DWORD size = 256;
    return GetDefaultPrinterW(name, &size) ? std::u16string(name) : std::u16string();
}

// The printer's device mode with what `asked` marks merged in; none for an unknown printer.
std::optional<DEVMODEW> deviceModeOf(const std::u16string& printer, const DEVMODEW* asked)
{
    DEVMODEW mode;
    // Without `asked` there is nothing to merge, and the result is the printer's own settings.
    auto flags = DM_OUT_BUFFER | (asked ? DM_IN_BUFFER : 0);
    if (DocumentPropertiesW(nullptr, nullptr, printer.c_str(), &mode, asked, flags) < 0)
        return std::nullopt;
    return mode;
}

// Asks the spooler for the printer's port, sizing the buffer with a first call as printerNames
// does. A printer that cannot be opened or queried gives an empty port, which storeChoice still
// writes as an empty string.
std::u16string portOf(const std::u16string& printer)
{
    HANDLE handle = nullptr;
    if (!OpenPrinterW(printer.c_str(), &handle, nullptr))
        return {};
    DWORD needed = 0;
    GetPrinterW(handle, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(std::max<DWORD>(needed, 1));
    std::u16string port;
    if (GetPrinterW(handle, 2, buffer.data(), needed, &needed))
        port = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->pPortName;
    // Reached whether or not the query succeeded, so the handle is closed on both paths.
    ClosePrinter(handle);
    return port;
}

// Replaces the caller's blocks with the chosen printer's device mode and names.
void storeChoice(HGLOBAL& devMode, HGLOBAL& devNames, const std::u16string& printer, const DEVMODEW& mode)
{
    // The handles are references to the fields of the caller's structure: the old block is freed
    // and the new handle lands there directly. Ownership of the new block passes to the caller,
    // and handles the caller copied earlier are no longer valid.
    if (devMode)
        GlobalFree(devMode);
    devMode = GlobalAlloc(GHND, sizeof mode);
    std::memcpy(GlobalLock(devMode), &mode, sizeof mode);
    GlobalUnlock(devMode);

    std::u16string driver = u"winspool";
    auto port = portOf(printer);
    // Three strings, each with its own terminator, packed behind the header; the offsets below
    // rely on this order.
    std::u16string strings = driver + u'\0' + printer + u'\0' + port + u'\0';
    constexpr auto kHeaderChars = sizeof(DEVNAMES) / sizeof(char16_t);
    if (devNames)
        GlobalFree(devNames);
    devNames = GlobalAlloc(GHND, sizeof(DEVNAMES) + strings.size() * sizeof(char16_t));
    auto* block = static_cast<char16_t*>(GlobalLock(devNames));
    DEVNAMES header;
    header.wDriverOffset = static_cast<WORD>(kHeaderChars);
    // Each offset skips the previous string and its terminator. The header takes 4 characters and
    // "winspool" 8, so the device starts at 4 + 8 + 1 = 13; a 6-character printer name then puts
    // the port at 20.
    header.wDeviceOffset = static_cast<WORD>(kHeaderChars + driver.size() + 1);
    header.wOutputOffset = static_cast<WORD>(header.wDeviceOffset + printer.size() + 1);
    header.wDefault = printer == defaultPrinter() ? DN_DEFAULTPRN : 0;
    std::memcpy(block, &header, sizeof header);
    std::memcpy(block + kHeaderChars, strings.data(), strings.size() * sizeof(char16_t));
    GlobalUnlock(devNames);
}

// Runs one modal dialog over the caller's blocks and structure. run builds the template,
// WM_INITDIALOG fills the controls through fill, and OK writes them back through commit; Cancel
// writes nothing. It holds references to the two handles, so the caller's structure must outlive
// it.
class PrintDialog {
public:
    PrintDialog(Form form, HGLOBAL& devMode, HGLOBAL& devNames, LPPRINTHOOKPROC hook, LPARAM hookData)
        : m_form(form), m_devMode(devMode), m_devNames(devNames), m_hook(hook), m_hookData(hookData)
    {
    }

    // One of these two must be set before run, to match the form: m_print for Print and Setup,
    // m_pageSetup for PageSetup. Layout, filling and commit use the matching one without a check,
    // and commit tells by them which structure to write.
    PRINTDLGW* m_print = nullptr;
    PAGESETUPDLGW* m_pageSetup = nullptr;

    INT_PTR run(HWND owner)
    {
        // A hook answers the dialog: its loop waits for nobody.
        const win::ExpectedModalLoops answered(g_printHook.load() != nullptr);
        // `this` travels as the init parameter and is kept by the window, so the object has to
        // live until the dialog ends.
        return DialogBoxFromTemplate(layout(), nullptr, owner, &PrintDialog::procedure, reinterpret_cast<LPARAM>(this));
    }

    // The printer asked for (its names, else its device mode) or the default one.
    std::u16string startingPrinter() const
    {
        auto named = deviceOf(m_devNames);
        auto mode = devModeOf(m_devMode);
        // The device mode's name is used only when the names block is missing or holds no device.
        if (named.empty() && mode)
            named = mode->dmDeviceName;
        return named.empty() ? defaultPrinter() : named;
    }

private:
    DialogTemplate layout() const
    {
        DialogTemplate box;
        box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
        box.title = m_form == Form::Print ? u"Print" : m_form == Form::Setup ? u"Print Setup" : u"Page Setup";
        box.hasFont = true;
        box.pointSize = 8;
        box.weight = FW_NORMAL;
        box.faceName = u"MS Shell Dlg";
        box.cx = 270;
        auto& items = box.items;
        items.push_back(item(kButton, u"Printer", kNoId, BS_GROUPBOX, 7, 7, 256, 34));
        items.push_back(item(kStatic, u"&Name:", kNoId, 0, 14, 21, 34, 8));
        items.push_back(item(kCombo, {}, kPrinterNameCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 50,
                             19, 140, 80));
        items.push_back(item(kButton, u"&Properties...", kPropertiesButton, WS_TABSTOP | WS_DISABLED, 196, 18, 60, 14));
        if (m_form == Form::Print)
            addPrintItems(items);
        else
            addPaperItems(items);
        // The button row sits below each form's lowest control: the margins box ends at 87 + 34 =
        // 121, so page setup puts it at 130.
        short bottom = m_form == Form::PageSetup ? 130 : m_form == Form::Setup ? 90 : 122;
        items.push_back(item(kButton, u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, bottom, 50, 14));
        items.push_back(item(kButton, u"Cancel", IDCANCEL, WS_TABSTOP, 206, bottom, 50, 14));
        // The buttons are 14 high, which leaves 7 units beneath them.
        box.cy = static_cast<short>(bottom + 21);
        return box;
    }

    void addPrintItems(std::vector<DialogItemTemplate>& items) const
    {
        auto flags = m_print->Flags;
        items.push_back(item(kButton, u"Print range", kNoId, BS_GROUPBOX, 7, 47, 150, 52));
        items.push_back(item(kButton, u"&All", kAllPagesRadio, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 58, 60, 10));
        // The page-range radio button and both of its edits are disabled together, so the numbers
        // cannot be typed when the caller rules out a range.
        auto pages = (flags & PD_NOPAGENUMS) ? WS_DISABLED : 0;
        items.push_back(item(kButton, u"Pa&ges", kPageRangeRadio, BS_AUTORADIOBUTTON | pages, 14, 71, 36, 10));
        items.push_back(item(kEdit, {}, kFromPageEdit, ES_NUMBER | WS_BORDER | WS_TABSTOP | pages, 52, 70, 28, 12));
        items.push_back(item(kStatic, u"to", kNoId, 0, 84, 72, 10, 8));
        items.push_back(item(kEdit, {}, kToPageEdit, ES_NUMBER | WS_BORDER | WS_TABSTOP | pages, 98, 70, 28, 12));
        auto selection = (flags & PD_NOSELECTION) ? WS_DISABLED : 0;
        items.push_back(item(kButton, u"&Selection", kSelectionRadio, BS_AUTORADIOBUTTON | selection, 14, 84, 60, 10));
        items.push_back(item(kButton, u"Copies", kNoId, BS_GROUPBOX, 163, 47, 100, 52));
        items.push_back(item(kStatic, u"Number of &copies:", kNoId, 0, 170, 59, 64, 8));
        items.push_back(item(kEdit, {}, kCopiesEdit, ES_NUMBER | WS_BORDER | WS_TABSTOP, 234, 57, 22, 12));
        items.push_back(item(kButton, u"C&ollate", kCollateCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 170, 76, 60, 10));
        // Hiding leaves the check box out altogether, while PD_DISABLEPRINTTOFILE keeps it visible
        // but greyed.
        if (!(flags & PD_HIDEPRINTTOFILE)) {
            auto disabled = (flags & PD_DISABLEPRINTTOFILE) ? WS_DISABLED : 0;
            items.push_back(item(kButton, u"Print to fi&le", kPrintToFileCheck, BS_AUTOCHECKBOX | WS_TABSTOP | disabled,
                                 14, 106, 70, 10));
        }
    }

    void addPaperItems(std::vector<DialogItemTemplate>& items) const
    {
        items.push_back(item(kButton, u"Paper", kNoId, BS_GROUPBOX, 7, 47, 150, 34));
        items.push_back(item(kStatic, u"Si&ze:", kNoId, 0, 14, 61, 30, 8));
        items.push_back(
            item(kCombo, {}, kPaperSizeCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 44, 59, 106, 80));
        items.push_back(item(kButton, u"Orientation", kNoId, BS_GROUPBOX, 163, 47, 100, 34));
        items.push_back(
            item(kButton, u"P&ortrait", kPortraitRadio, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 170, 57, 60, 10));
        items.push_back(item(kButton, u"L&andscape", kLandscapeRadio, BS_AUTORADIOBUTTON, 170, 68, 60, 10));
        // Print setup stops here: it has no margins, and its m_pageSetup is null.
        if (m_form != Form::PageSetup)
            return;
        items.push_back(item(kButton, u"Margins (millimetres)", kNoId, BS_GROUPBOX, 7, 87, 256, 34));
        const char16_t* labels[] = {u"&Left:", u"&Top:", u"&Right:", u"&Bottom:"};
        for (int i = 0; i < 4; ++i) {
            // Each label and edit pair takes 62 units: the last label starts at 14 + 3 * 62 = 200
            // and its edit at 228, ending at 256 inside the box.
            auto x = static_cast<short>(14 + i * 62);
            items.push_back(item(kStatic, labels[i], kNoId, 0, x, 101, 26, 8));
            // The four edits have consecutive ids in the order left, top, right, bottom.
            // fillMargins and commitPageSetup index them the same way, so the order must change in
            // all three places.
            items.push_back(item(kEdit, {}, kMarginLeftEdit + i, ES_NUMBER | WS_BORDER | WS_TABSTOP,
                                 static_cast<short>(x + 28), 99, 28, 12));
        }
    }

    void fill(HWND hwnd)
    {
        auto combo = GetDlgItem(hwnd, kPrinterNameCombo);
        auto wanted = startingPrinter();
        // Stays 0 when the wanted printer is not in the list, which selects the first entry.
        int chosen = 0;
        for (const auto& name : printerNames()) {
            auto index = static_cast<int>(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
            if (name == wanted)
                chosen = index;
        }
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
        auto mode = devModeOf(m_devMode);
        // The caller's device mode is passed through the printer, so the controls start from
        // settings the printer has merged with its own.
        auto defaults = deviceModeOf(wanted, mode ? &*mode : nullptr);
        // An unknown printer still gets a dialog, filled from a default DEVMODEW.
        if (!defaults)
            defaults = DEVMODEW{};
        if (m_form == Form::Print)
            fillPrint(hwnd, *defaults);
        else
            fillPaper(hwnd, *defaults);
    }

    void fillPrint(HWND hwnd, const DEVMODEW& mode)
    {
        auto flags = m_print->Flags;
        // If the caller sets both flags, the page range wins over the selection.
        int range = (flags & PD_PAGENUMS) ? kPageRangeRadio : (flags & PD_SELECTION) ? kSelectionRadio : kAllPagesRadio;
        CheckRadioButton(hwnd, kAllPagesRadio, kPageRangeRadio, range);
        SetDlgItemInt(hwnd, kFromPageEdit, m_print->nFromPage, FALSE);
        SetDlgItemInt(hwnd, kToPageEdit, m_print->nToPage, FALSE);
        // The device mode's count is used only when the caller asks for it and it is positive;
        // otherwise nCopies counts. Either way at least 1 is shown, so an nCopies of 0 appears as
        // 1.
        auto copies = (flags & PD_USEDEVMODECOPIES) && mode.dmCopies > 0 ? mode.dmCopies : m_print->nCopies;
        SetDlgItemInt(hwnd, kCopiesEdit, std::max<UINT>(1, static_cast<UINT>(copies)), FALSE);
        CheckDlgButton(hwnd, kCollateCheck, (flags & PD_COLLATE) ? BST_CHECKED : 0);
        CheckDlgButton(hwnd, kPrintToFileCheck, (flags & PD_PRINTTOFILE) ? BST_CHECKED : 0);
    }

    void fillPaper(HWND hwnd, const DEVMODEW& mode)
    {
        auto combo = GetDlgItem(hwnd, kPaperSizeCombo);
        for (const auto& paper : kPapers) {
            auto index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.m_name));
            // The item data holds the DMPAPER code that commit reads back for the chosen entry.
            SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), paper.m_code);
            // A paper outside kPapers leaves the list without a selection; commit then asks for no
            // paper size and the printer's own stays.
            if (paper.m_code == mode.dmPaperSize)
                SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
        bool landscape = mode.dmOrientation == DMORIENT_LANDSCAPE;
        CheckRadioButton(hwnd, kPortraitRadio, kLandscapeRadio, landscape ? kLandscapeRadio : kPortraitRadio);
        if (m_form == Form::PageSetup)
            fillMargins(hwnd);
    }

    // Converts from the caller's unit to the whole millimetres that the edits show. With
    // thousandths of an inch, 1000 gives 25.4 and so 25; with hundredths of a millimetre, 2500
    // gives 25. It reads m_pageSetup, so it serves only the page setup form.
    int toMillimetres(LONG value) const
    {
        if (m_pageSetup->Flags & PSD_INTHOUSANDTHSOFINCHES)
            return static_cast<int>(std::lround(value * 0.0254));
        return static_cast<int>(std::lround(value / 100.0));
    }

    // The reverse of toMillimetres, in the same unit. Since the edits hold whole millimetres, a
    // round trip can shift a value: 1000 thousandths of an inch shows as 25 and comes back as 984.
    LONG fromMillimetres(double value) const
    {
        if (m_pageSetup->Flags & PSD_INTHOUSANDTHSOFINCHES)
            return std::lround(value / 0.0254);
        return std::lround(value * 100);
    }

    void fillMargins(HWND hwnd)
    {
        const auto& margin = m_pageSetup->rtMargin;
        // Without PSD_MARGINS the caller's rectangle is ignored and each edit starts at 25
        // millimetres.
        bool given = m_pageSetup->Flags & PSD_MARGINS;
        const LONG values[] = {margin.left, margin.top, margin.right, margin.bottom};
        for (int i = 0; i < 4; ++i)
            SetDlgItemInt(hwnd, kMarginLeftEdit + i, given ? static_cast<UINT>(toMillimetres(values[i])) : 25, FALSE);
    }

    std::u16string chosenPrinter(HWND hwnd) const
    {
        auto combo = GetDlgItem(hwnd, kPrinterNameCombo);
        auto index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (index < 0)
            return {};
        auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        // One character more than the reported length makes room for the terminator; a failed
        // length query counts as 0.
        std::u16string name(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name.data()));
        // Cuts the string at its terminator, since a stray null at the end would make comparisons
        // with other printer names fail.
        name.resize(std::char_traits<char16_t>::length(name.c_str()));
        return name;
    }

    // Turns the controls into a device mode, lets the printer merge it, and stores the result in
    // the caller's blocks and structure. It must run while the window still exists, because
    // everything is read from the controls.
    void commit(HWND hwnd)
    {
        auto printer = chosenPrinter(hwnd);
        DEVMODEW asked;
        if (auto current = devModeOf(m_devMode); current && printer == current->dmDeviceName)
            asked = *current;
        // deviceModeOf merges only the fields marked here, so every value set below also needs its
        // DM_ flag.
        asked.dmFields = 0;
        if (m_form == Form::Print) {
            // An empty or unreadable field reads as 0 and becomes 1; 5000 becomes 999.
            asked.dmCopies = static_cast<SHORT>(std::clamp<UINT>(GetDlgItemInt(hwnd, kCopiesEdit, nullptr, FALSE), 1, 999));
            asked.dmFields |= DM_COPIES;
        } else {
            asked.dmOrientation = IsDlgButtonChecked(hwnd, kLandscapeRadio) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            auto combo = GetDlgItem(hwnd, kPaperSizeCombo);
            auto index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
            if (index >= 0) {
                asked.dmPaperSize = static_cast<SHORT>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
                asked.dmFields |= DM_PAPERSIZE;
            }
            asked.dmFields |= DM_ORIENTATION;
        }
        auto mode = deviceModeOf(printer, &asked);
        // Leaving before storeChoice keeps the caller's blocks and structure as they were.
        if (!mode)
            return;
        // From here on the merged mode is used rather than the one asked for, so the caller sees
        // what the printer accepted.
        storeChoice(m_devMode, m_devNames, printer, *mode);
        if (m_print)
            commitPrint(hwnd, *mode);
        if (m_pageSetup)
            commitPageSetup(hwnd, *mode);
    }

    void commitPrint(HWND hwnd, const DEVMODEW& mode)
    {
        auto& pd = *m_print;
        pd.nCopies = static_cast<WORD>(mode.dmCopies);
        // These flags were input for fillPrint and are now output, so the old answers go before
        // the new ones are set.
        pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE | PD_PRINTTOFILE);
        // The setup form has no range, collate or file controls to read.
        if (pd.Flags & PD_PRINTSETUP)
            return;
        // The page numbers are written only for a chosen range; otherwise the caller's own remain.
        if (IsDlgButtonChecked(hwnd, kPageRangeRadio)) {
            pd.Flags |= PD_PAGENUMS;
            pd.nFromPage = static_cast<WORD>(GetDlgItemInt(hwnd, kFromPageEdit, nullptr, FALSE));
            pd.nToPage = static_cast<WORD>(GetDlgItemInt(hwnd, kToPageEdit, nullptr, FALSE));
        } else if (IsDlgButtonChecked(hwnd, kSelectionRadio)) {
            pd.Flags |= PD_SELECTION;
        }
        if (IsDlgButtonChecked(hwnd, kCollateCheck))
            pd.Flags |= PD_COLLATE;
        if (IsDlgButtonChecked(hwnd, kPrintToFileCheck))
            pd.Flags |= PD_PRINTTOFILE;
    }

    void commitPageSetup(HWND hwnd, const DEVMODEW& mode)
    {
        auto& ps = *m_pageSetup;
        LONG values[4];
        for (int i = 0; i < 4; ++i)
            values[i] = fromMillimetres(static_cast<int>(GetDlgItemInt(hwnd, kMarginLeftEdit + i, nullptr, FALSE)));
        // The same left, top, right, bottom order as the edits' ids.
        ps.rtMargin = {values[0], values[1], values[2], values[3]};
        auto format = PageFormat{}.with(mode);
        auto size = format.m_paper.size(QPageSize::Millimeter);
        // The paper's own size is upright, so landscape swaps the sides: A4 in hundredths of a
        // millimetre becomes 29700 by 21000 instead of 21000 by 29700.
        if (format.m_orientation == QPageLayout::Landscape)
            size.transpose();
        ps.ptPaperSize = {fromMillimetres(size.width()), fromMillimetres(size.height())};
    }

    // Handles the dialog's messages. The caller's hook sees each one after WM_INITDIALOG first,
    // and a nonzero return ends its handling here: a hook that claims the OK command also prevents
    // the commit and the closing.
    static INT_PTR procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<PrintDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
        if (message == WM_INITDIALOG) {
            // Stored before anything else, because filling the controls can already send messages
            // back to this procedure.
            SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
            self = reinterpret_cast<PrintDialog*>(lParam);
            self->fill(hwnd);
            // Posted rather than called, so the caller's hook below has had its WM_INITDIALOG
            // before the answer arrives.
            if (g_printHook.load())
                PostMessageW(hwnd, kAskPrintHook, 0, 0);
            if (self->m_hook)
                return static_cast<INT_PTR>(self->m_hook(hwnd, WM_INITDIALOG, 0, self->m_hookData));
            return TRUE;
        }
        // Messages that arrive before WM_INITDIALOG have no object yet.
        if (!self)
            return FALSE;
        if (self->m_hook && self->m_hook(hwnd, message, wParam, lParam))
            return TRUE;
        if (message == kAskPrintHook) {
            self->askHook(hwnd);
            return TRUE;
        }
        if (message != WM_COMMAND)
            return FALSE;
        if (LOWORD(wParam) == IDOK) {
            // Must come before EndDialog, while the controls can still be read.
            self->commit(hwnd);
            EndDialog(hwnd, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }

    void askHook(HWND hwnd) const
    {
        // Loaded again because the hook may have been removed since the message was posted.
        auto hook = g_printHook.load();
        if (!hook)
            return;
        auto answer = hook(hwnd, m_form == Form::PageSetup);
        // The answer is given by clicking the button, so it takes the same WM_COMMAND path as a
        // user's click, including the caller's hook and commit. Any other answer leaves the dialog
        // open.
        if (answer == IDOK || answer == IDCANCEL)
            SendMessageW(GetDlgItem(hwnd, answer), BM_CLICK, 0, 0);
    }

    Form m_form;
    HGLOBAL& m_devMode;
    HGLOBAL& m_devNames;
    LPPRINTHOOKPROC m_hook;
    LPARAM m_hookData;
};

using commondialog::fail;

// PD_RETURNDEFAULT and PSD_RETURNDEFAULT: the default printer's blocks, without a dialog.
BOOL returnDefault(HGLOBAL& devMode, HGLOBAL& devNames)
{
    // Both handles must be null on entry; existing blocks are refused and left untouched.
    if (devMode || devNames)
        return fail(PDERR_RETDEFFAILURE);
    auto printer = defaultPrinter();
    auto mode = deviceModeOf(printer, nullptr);
    if (printer.empty() || !mode)
        return fail(PDERR_NODEFAULTPRN);
    storeChoice(devMode, devNames, printer, *mode);
    return TRUE;
}

// Opens a context for the printer named in the device mode, with that mode's settings. Without a
// usable block it returns null, which PrintDlgW reports as PDERR_PRINTERNOTFOUND.
HDC contextFor(HGLOBAL devMode, bool informationOnly)
{
    auto mode = devModeOf(devMode);
    if (!mode)
        return nullptr;
    return informationOnly ? CreateICW(u"WINSPOOL", mode->dmDeviceName, nullptr, &*mode)
                           : CreateDCW(u"WINSPOOL", mode->dmDeviceName, nullptr, &*mode);
}

} // namespace

BOOL PrintDlgW(PRINTDLGW* pd)
{
    // Cleared first, so that an error from an earlier call is not taken for this one's; a
    // cancelled dialog returns FALSE with no error set.
    commondialog::clearError();
    if (!pd || pd->lStructSize != sizeof(PRINTDLGW))
        return fail(CDERR_STRUCTSIZE);
    if (pd->Flags & PD_RETURNDEFAULT) {
        // returnDefault has already recorded the reason for its failure.
        if (!returnDefault(pd->hDevMode, pd->hDevNames))
            return FALSE;
    } else {
        bool setup = pd->Flags & PD_PRINTSETUP;
        // Each form has its own enable flag and its own hook field; a hook whose flag is not set
        // is ignored.
        auto useHook = setup ? (pd->Flags & PD_ENABLESETUPHOOK) : (pd->Flags & PD_ENABLEPRINTHOOK);
        auto hook = useHook ? (setup ? pd->lpfnSetupHook : pd->lpfnPrintHook) : nullptr;
        PrintDialog dialog(setup ? Form::Setup : Form::Print, pd->hDevMode, pd->hDevNames, hook,
                           reinterpret_cast<LPARAM>(pd));
        dialog.m_print = pd;
        auto answer = dialog.run(pd->hwndOwner);
        // A negative answer means that the dialog could not be shown, which unlike Cancel is
        // recorded as an error.
        if (answer < 0)
            return fail(CDERR_INITIALIZATION);
        if (answer != IDOK)
            return FALSE;
    }
    // Runs for the default printer as well as after OK, since both paths have stored a device mode
    // by now.
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        // With both flags set PD_RETURNDC wins: an information context is made only when it is
        // absent.
        pd->hDC = contextFor(pd->hDevMode, !(pd->Flags & PD_RETURNDC));
        if (!pd->hDC)
            return fail(PDERR_PRINTERNOTFOUND);
    }
    return TRUE;
}

BOOL PageSetupDlgW(PAGESETUPDLGW* ps)
{
    commondialog::clearError();
    if (!ps || ps->lStructSize != sizeof(PAGESETUPDLGW))
        return fail(CDERR_STRUCTSIZE);
    // Ends here with only the two blocks filled in; margins and paper size are not written.
    if (ps->Flags & PSD_RETURNDEFAULT)
        return returnDefault(ps->hDevMode, ps->hDevNames);
    auto hook = (ps->Flags & PSD_ENABLEPAGESETUPHOOK) ? ps->lpfnPageSetupHook : nullptr;
    PrintDialog dialog(Form::PageSetup, ps->hDevMode, ps->hDevNames, hook, reinterpret_cast<LPARAM>(ps));
    dialog.m_pageSetup = ps;
    auto answer = dialog.run(ps->hwndOwner);
    if (answer < 0)
        return fail(CDERR_INITIALIZATION);
    return answer == IDOK ? TRUE : FALSE;
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook)
{
    // Returns the previous hook, so a caller can put it back afterwards. A null hook turns
    // automatic answering off.
    return g_printHook.exchange(hook);
}
