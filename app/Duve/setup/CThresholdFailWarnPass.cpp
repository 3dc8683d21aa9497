/*
 * Builds and shows a modal dialog of threshold violations, with one tab per wavelength that has
 * any and summary lines for fail, warning and pass. ShowFor finds the traces behind a COM object,
 * the constructors turn the result table into rows, and OnInitDialog makes the pages and then
 * closes up the lines that have nothing to say. m_wavelengths, m_rows and m_pages share the trace
 * index, but m_rows can be shorter than m_wavelengths. Rows and wavelengths must be in place
 * before DoModal, because the window is laid out from them once.
 */
#include "app/Duve/setup/CThresholdFailWarnPass.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/results/CDuveResultTable.h"
#include "app/Duve/setup/CThresholdFailWarnPassGrid.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/ComError.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ImageApi.h"
#include "platform/framework/CRect.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Selects which of the user's decimal settings a value is printed with.
enum Decimals { Losses, Reflectance, Attenuation, Distance, Orl };

struct Kind {
    const char* name;
    bool total; // a value of the whole span, not of an event
    // Null marks a length: MakeRow then takes the unit text and the scaling from the user's
    // distance unit.
    const char* unit;
    Decimals decimals;
};

// Indexed directly by CDuveResultItem's kind, so the order must follow that numbering, with
// SpanOrlBA as the last entry.
constexpr Kind kKinds[] = {
    { "Splice Loss", false, "dB", Losses },
    { "Connector loss", false, "dB", Losses },
    { "Reflectance", false, "dB", Reflectance },
    { "Section attenuation", false, "dB/km", Attenuation },
    { "Span loss", true, "dB", Losses },
    { "Span length", true, nullptr, Distance },
    { "Span ORL", true, "dB", Orl },
    { "ORL A->B", true, "dB", Orl },
    { "ORL B->A", true, "dB", Orl },
};

struct Column {
    const char* title;
    int width;
};

// The order must match the cell numbers fillPage writes; the untitled first column holds the fail
// or warning mark.
constexpr Column kColumns[CThresholdFailWarnPassGrid::kColumns] = {
    { "", 20 }, { "Event", 80 }, { "Type", 180 }, { "Measurement", 110 }, { "Threshold", 110 },
};

constexpr int kFailLine[] = { IDC_FAIL_ICON, IDC_FAIL_LABEL, IDC_FAIL_LIST };
constexpr int kWarningLine[] = { IDC_WARNING_ICON, IDC_WARNING_LABEL, IDC_WARNING_LIST };
constexpr int kPassLine[] = { IDC_PASS_ICON, IDC_PASS_LABEL, IDC_PASS_LIST };
constexpr COLORREF kFailColour = RGB(220, 40, 40);
constexpr COLORREF kWarningColour = RGB(240, 170, 0);

int decimalsOf(Decimals which, const CSrzSetupGeneral& general)
{
    switch (which) {
    case Losses: return general.GetLossDecimals();
    case Reflectance: return general.GetReflectanceDecimals();
    case Attenuation: return general.GetAttenuationDecimals();
    case Distance: return general.GetDistanceDecimals();
    default: return general.GetOrlDecimals();
    }
}

// For example, 0.257 with two decimals and "dB" gives "0.26 dB".
CString formatted(double value, int decimals, const std::string& unit)
{
    CString text;
    text.Format("%.*f %s", decimals, value, unit.c_str());
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CThresholdFailWarnPass, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CThresholdFailWarnPass::CThresholdFailWarnPass(const CDistanceUnit& unit, const CSrzSetupGeneral& general,
    bool showPass, CWnd* parent)
    : CDialog(IDD_THRESHOLD_RESULT, parent), m_unit(unit), m_general(general), m_bShowPass(showPass)
{
}

// A null subject, or one that is neither fibre, trace collection nor trace, shows nothing and
// raises no error. A fibre that fails to hand over its traces causes a throw.
void CThresholdFailWarnPass::ShowFor(IUnknown* subject, const CDuveResultTable& table, const CDistanceUnit& unit,
    const CSrzSetupGeneral& general, CWnd* parent)
{
    if (!subject)
        return;
    ComPtr<ITraceCollection> traces;
    // A fibre's verdict is that of its traces.
    ComPtr<IFiber> fiber;
    if (SUCCEEDED(subject->QueryInterface(IFiber::iid, fiber.putVoid())))
        throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
    // Traces already obtained from a fibre are used as they are; the subject is asked for a
    // collection only if there are none.
    if (traces || SUCCEEDED(subject->QueryInterface(ITraceCollection::iid, traces.putVoid()))) {
        CThresholdFailWarnPass dialog(traces.get(), table, unit, general, true, parent);
        dialog.DoModal();
        return;
    }
    ComPtr<ITrace> trace;
    if (SUCCEEDED(subject->QueryInterface(ITrace::iid, trace.putVoid()))) {
        CThresholdFailWarnPass dialog(trace.get(), table, unit, general, true, parent);
        dialog.DoModal();
    }
}

// Trace i of the collection is paired with row i of the result table, so both must be in the same
// order. A null collection is thrown as E_POINTER.
CThresholdFailWarnPass::CThresholdFailWarnPass(ITraceCollection* traces, const CDuveResultTable& table,
    const CDistanceUnit& unit, const CSrzSetupGeneral& general, bool showPass, CWnd* parent)
    : CThresholdFailWarnPass(unit, general, showPass, parent)
{
    if (!traces)
        throw ComError(E_POINTER);
    LONG count = 0;
    throwIfFailed(traces->get_Count(&count), traces);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        throwIfFailed(traces->get_Item(i, trace.put()), traces);
        addTrace(static_cast<int>(i), trace.get(), table, static_cast<int>(i));
    }
}

CThresholdFailWarnPass::CThresholdFailWarnPass(ITrace* trace, const CDuveResultTable& table, const CDistanceUnit& unit,
    const CSrzSetupGeneral& general, bool showPass, CWnd* parent)
    : CThresholdFailWarnPass(unit, general, showPass, parent)
{
    // A single trace is matched with the table's first row.
    addTrace(0, trace, table, 0);
}

CThresholdFailWarnPass::~CThresholdFailWarnPass() = default;

void CThresholdFailWarnPass::addTrace(int index, ITrace* trace, const CDuveResultTable& table, int tableRow)
{
    ComPtr<IAcquisitionSettings> settings;
    if (!trace || FAILED(trace->QueryInterface(IAcquisitionSettings::iid, settings.putVoid())) || !settings)
        throw ComError(E_POINTER);
    double wavelength = 0;
    throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
    // Adding a half rounds to the nearest nanometre: a product of 1549.9999 gives 1550, where
    // plain truncation would give 1549.
    const int nm = static_cast<int>(wavelength * 1e9 + 0.5);
    // Recorded before the table is looked at, so that a trace without a result row still has a
    // wavelength and can count as passed.
    SetWavelength(index, nm);
    if (tableRow >= table.GetRowCount())
        return;
    for (int n = 0; n < table.GetItemCount(tableRow); ++n) {
        if (const CDuveResultItem* item = table.GetItemAt(tableRow, n))
            AddItem(index, nm, *item);
    }
}

// Grows the list as needed and fills gaps with 0: index 2 on an empty list leaves 0, 0 and the
// given wavelength. A negative index is ignored.
void CThresholdFailWarnPass::SetWavelength(int index, int wavelengthNm)
{
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= m_wavelengths.size())
        m_wavelengths.resize(static_cast<std::size_t>(index) + 1, 0);
    m_wavelengths[static_cast<std::size_t>(index)] = wavelengthNm;
}

CThresholdFailWarnPass::Row CThresholdFailWarnPass::MakeRow(const CDuveResultItem& item, const CDistanceUnit& unit,
    const CSrzSetupGeneral& general)
{
    // A kind outside the table falls back to entry 0, the splice loss, instead of reading past the
    // array.
    const Kind& kind = kKinds[item.kind >= 0 && item.kind <= CDuveResultItem::SpanOrlBA ? item.kind : 0];
    Row row;
    // Any state but 2 becomes a warning; AddItem has already dropped state 0, which gets no row.
    row.status = item.state == 2 ? Fail : Warning;
    row.kind = kind.name;
    row.event = kind.total ? CString("Total") : CString(item.label.c_str());
    const int decimals = decimalsOf(kind.decimals, general);
    if (kind.unit) {
        row.measurement = formatted(item.value, decimals, kind.unit);
        row.threshold = formatted(item.threshold, decimals, kind.unit);
        return row;
    }
    // Lengths arrive in metres: kilometres or kilofeet, miles as they are.
    std::string abbreviation;
    unit.GetUnitText(abbreviation);
    // A unit text containing "mi" is printed unscaled; other units are divided by 1000. With
    // metres as the unit, 12300 m and two decimals print as 12.30 followed by the unit text.
    const double scale = abbreviation.find("mi") != std::string::npos ? 1.0 : 0.001;
    row.measurement = formatted(unit.FromMeters(item.value) * scale, decimals, abbreviation);
    row.threshold = formatted(unit.FromMeters(item.threshold) * scale, decimals, abbreviation);
    return row;
}

void CThresholdFailWarnPass::AddItem(int index, int wavelengthNm, const CDuveResultItem& item)
{
    // Recorded before the state is tested, so a wavelength whose items are all within their
    // thresholds is still known to PassList.
    SetWavelength(index, wavelengthNm);
    if (item.state == 0 || index < 0)
        return;
    if (static_cast<std::size_t>(index) >= m_rows.size())
        m_rows.resize(static_cast<std::size_t>(index) + 1);
    m_rows[static_cast<std::size_t>(index)].push_back(MakeRow(item, m_unit, m_general));
}

// The size of m_rows is not enough: growing it to a later index leaves empty entries for the
// traces before.
bool CThresholdFailWarnPass::anyRows() const
{
    for (const auto& rows : m_rows) {
        if (!rows.empty())
            return true;
    }
    return false;
}

// Names a wavelength once however many of its rows have the status, as in "1310 nm, 1550 nm". One
// with both fails and warnings appears in both lists.
CString CThresholdFailWarnPass::wavelengthList(int status) const
{
    CString list;
    for (std::size_t i = 0; i < m_rows.size() && i < m_wavelengths.size(); ++i) {
        bool listed = false;
        for (const auto& row : m_rows[i])
            listed = listed || row.status == status;
        if (!listed)
            continue;
        CString entry;
        entry.Format(list.IsEmpty() ? "%d nm" : ", %d nm", m_wavelengths[i]);
        list += entry;
    }
    return list;
}

// A wavelength passes when it has no rows, including when its index lies beyond the end of m_rows.
// With 1310, 1550 and 1625 and rows for 1310 only, the result is "1550 nm, 1625 nm". If there are
// no rows at all the list stays empty, and arrange shows a single sentence instead.
CString CThresholdFailWarnPass::PassList() const
{
    CString list;
    if (!anyRows())
        return list;
    for (std::size_t i = 0; i < m_wavelengths.size(); ++i) {
        if (i < m_rows.size() && !m_rows[i].empty())
            continue;
        CString entry;
        entry.Format(list.IsEmpty() ? "%d nm" : ", %d nm", m_wavelengths[i]);
        list += entry;
    }
    return list;
}

BOOL CThresholdFailWarnPass::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect frame;
    GetDlgItem(IDC_THRESHOLD_FRAME)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    m_sheet.Create(WS_CHILD | WS_VISIBLE, frame, this);
    if (CFont* font = dialogFont()) {
        m_sheet.GetTabCtrl().SetFont(font);
        LOGFONTW logFont{};
        font->GetLogFont(&logFont);
        // lfHeight can be negative, hence abs: a height of -12 gives tabs 28 pixels high, as 28.8
        // is truncated.
        m_sheet.GetTabCtrl().SetItemSize(0, static_cast<int>(std::abs(logFont.lfHeight) * 2.4));
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        fillPage(i);
    // The sheet shows its first page itself only when it is already visible as the page arrives.
    if (CWnd* first = m_sheet.GetPageCount() > 0 ? m_sheet.GetPage(0) : nullptr) {
        first->EnableWindow(TRUE);
        first->ShowWindow(SW_SHOW);
    }
    SetDlgItemText(IDC_FAIL_LIST, FailList());
    SetDlgItemText(IDC_WARNING_LIST, WarningList());
    SetDlgItemText(IDC_PASS_LIST, PassList());
    arrange();
    setIcon(IDC_FAIL_ICON, IDI_ERROR);
    setIcon(IDC_WARNING_ICON, IDI_WARNING);
    setIcon(IDC_PASS_ICON, IDI_ASTERISK);
    // Centred only after arrange, which may have made the dialog lower.
    CenterWindow(GetParent());
    return TRUE;
}

// The row's mark in the first cell: a white cross on red for a fail, "!" on amber for a warning.
void CThresholdFailWarnPass::fillPage(std::size_t index)
{
    if (m_pages.size() <= index)
        m_pages.resize(index + 1);
    auto& page = m_pages[index];
    // A page object is made even for a trace without rows, to keep m_pages in step with the trace
    // index, but such a page gets no tab.
    if (!page) {
        page = std::make_unique<CThresholdFailWarnPassGrid>(&m_sheet);
        page->Create(IDD_THRESHOLD_GRID, &m_sheet);
    }
    CXGrid& grid = page->GetGrid();
    if (!grid.GetSafeHwnd())
        return;
    for (int column = 0; column < CThresholdFailWarnPassGrid::kColumns; ++column) {
        grid.SetColumnWidth(column, kColumns[column].width);
        grid.SetCell(column, 0, kColumns[column].title);
    }
    grid.SetFont(dialogFont());
    const auto& rows = m_rows[index];
    // The sheet's page numbers can therefore differ from the trace index: if only trace 1 has
    // rows, it is the sheet's page 0.
    if (!rows.empty()) {
        CString title;
        title.Format("%d nm", index < m_wavelengths.size() ? m_wavelengths[index] : 0);
        m_sheet.AddPage(page.get(), title);
    }
    for (const auto& row : rows) {
        // Row 0 holds the titles, so the new row is appended and its number read back from the
        // grid.
        grid.InsertRow(-1);
        const int r = grid.GetRowCount() - 1;
        const bool fail = row.status == Fail;
        const COLORREF colour = fail ? kFailColour : kWarningColour;
        const COLORREF mark = fail ? RGB(255, 255, 255) : RGB(0, 0, 0);
        grid.SetCell(0, r, fail ? " X " : " ! ");
        grid.SetCellBkColor(0, r, colour);
        // The selected colours equal the normal ones, so the mark keeps its meaning when the row
        // is selected.
        grid.SetCellSelBkColor(0, r, colour);
        grid.SetCellTextColor(0, r, mark);
        grid.SetCellSelTextColor(0, r, mark);
        grid.SetCell(1, r, row.event);
        grid.SetCell(2, r, row.kind);
        grid.SetCell(3, r, row.measurement);
        grid.SetCell(4, r, row.threshold);
    }
    grid.ShowWindow(rows.empty() ? SW_HIDE : SW_SHOW);
}

void CThresholdFailWarnPass::setIcon(int id, LPCWSTR icon)
{
    // With a null instance LoadIcon returns a shared system icon, which must not be destroyed.
    SendDlgItemMessage(id, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, icon)), 0);
}

// A font of its own like the dialog's, for the tab and the grids.
CFont* CThresholdFailWarnPass::dialogFont()
{
    // Made on first use and then reused. The controls only borrow the font, so m_font must last as
    // long as they do. Null is returned if the dialog has no font or the copy cannot be created.
    if (!static_cast<HFONT>(m_font)) {
        const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        LOGFONTW logFont{};
        if (!font || !::GetObjectW(font, sizeof logFont, &logFont) || !m_font.CreateFontIndirect(&logFont))
            return nullptr;
    }
    return &m_font;
}

// GetWindowRect gives screen coordinates while MoveWindow on a child expects the parent's, hence
// the conversion in between.
void CThresholdFailWarnPass::moveUp(int id, int distance)
{
    CWnd* control = GetDlgItem(id);
    if (!control)
        return;
    CRect place;
    control->GetWindowRect(&place);
    ScreenToClient(&place);
    place.OffsetRect(0, -distance);
    control->MoveWindow(&place);
}

void CThresholdFailWarnPass::shrinkBy(int distance)
{
    CRect window;
    GetWindowRect(&window);
    // Only the size: where the dialog stands is its owner's to decide.
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - distance, SWP_NOMOVE | SWP_NOZORDER);
}

// Closes the gap of one summary line: what stands below moves up and the dialog gets lower by the
// same distance. Calls add up, so "below" must name the lines under the hidden one, even those
// that are hidden later.
void CThresholdFailWarnPass::hideLine(std::initializer_list<int> line, int distance, std::initializer_list<int> below)
{
    for (const int id : line)
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    for (const int id : below)
        moveUp(id, distance);
    // These stand below all three lines and move whichever is hidden. The sheet lies over the
    // frame but is a window of its own, so it is moved separately.
    for (const int id : { IDC_THRESHOLD_HEADING, IDC_THRESHOLD_FRAME, IDOK })
        moveUp(id, distance);
    CRect sheet;
    m_sheet.GetWindowRect(&sheet);
    ScreenToClient(&sheet);
    sheet.OffsetRect(0, -distance);
    m_sheet.MoveWindow(&sheet);
    shrinkBy(distance);
}

void CThresholdFailWarnPass::arrange()
{
    CRect passLabel;
    CRect heading;
    GetDlgItem(IDC_PASS_LABEL)->GetWindowRect(&passLabel);
    GetDlgItem(IDC_THRESHOLD_HEADING)->GetWindowRect(&heading);
    // Measured before anything moves and used for every line, which relies on the lines being
    // evenly spaced in the template. With the pass label at 60 and the heading at 84 the step is
    // 24, and hiding two lines raises the heading by 48.
    const int step = heading.top - passLabel.top;
    const bool noFail = FailList().IsEmpty();
    const bool noWarning = WarningList().IsEmpty();
    if (noFail)
        hideLine({ kFailLine[0], kFailLine[1], kFailLine[2] }, step,
            { kWarningLine[0], kWarningLine[1], kWarningLine[2], kPassLine[0], kPassLine[1], kPassLine[2] });
    if (noWarning)
        hideLine({ kWarningLine[0], kWarningLine[1], kWarningLine[2] }, step, { kPassLine[0], kPassLine[1], kPassLine[2] });
    // With no rows at all PassList is empty, so this line goes too, and its icon is brought back
    // at the end.
    if (PassList().IsEmpty() || !m_bShowPass)
        hideLine({ kPassLine[0], kPassLine[1], kPassLine[2] }, step, {});
    // From here on there are neither fails nor warnings, so the sheet and its frame have nothing
    // to show; the OK button moves up by the frame's height and the dialog shrinks by as much.
    if (!noFail || !noWarning)
        return;
    CRect frame;
    GetDlgItem(IDC_THRESHOLD_FRAME)->GetWindowRect(&frame);
    m_sheet.ShowWindow(SW_HIDE);
    GetDlgItem(IDC_THRESHOLD_FRAME)->ShowWindow(SW_HIDE);
    moveUp(IDOK, frame.Height());
    shrinkBy(frame.Height());
    SetDlgItemText(IDC_THRESHOLD_HEADING, "All events of the fiber under test are below the predefined thresholds.");
    // The pass icon beside the heading, where the first line was.
    CRect icon;
    GetDlgItem(IDC_PASS_ICON)->GetWindowRect(&icon);
    ScreenToClient(&icon);
    CRect text;
    GetDlgItem(IDC_THRESHOLD_HEADING)->GetWindowRect(&text);
    ScreenToClient(&text);
    // Only the vertical position changes; the icon keeps its column.
    icon.OffsetRect(0, text.top - icon.top);
    GetDlgItem(IDC_PASS_ICON)->MoveWindow(&icon);
    GetDlgItem(IDC_PASS_ICON)->ShowWindow(SW_SHOW);
}

// The pages were created as children of the sheet, so their windows are destroyed and the objects
// released before the sheet goes, and the base class is called last. Clearing m_pages makes
// fillPage build new pages if the dialog is opened again.
void CThresholdFailWarnPass::OnDestroy()
{
    for (auto& page : m_pages) {
        if (page && page->GetSafeHwnd())
            page->DestroyWindow();
    }
    m_pages.clear();
    if (m_sheet.GetSafeHwnd())
        m_sheet.DestroyWindow();
    CDialog::OnDestroy();
}
