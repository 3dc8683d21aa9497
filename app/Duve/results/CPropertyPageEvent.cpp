/*
 * Runs the event page of a trace: it lists the events, and on request the fibre sections between
 * them, in a grid and keeps the graph markers, the comment box and the buttons in step with the
 * selected row. FillTable rebuilds the rows from the trace's event collection, and
 * OnSelectionChanged turns the selected row into a collection index, which the zoom, the markers
 * and the dialogs then use. Deleting and analysing change the trace first, then refill the table
 * and tell the host. The host's working and measurement modes decide which controls are shown.
 */
#include "app/Duve/results/CPropertyPageEvent.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/TraceSpans.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/results/CDuveResultTable.h"
#include "app/Duve/results/CEventAcceptanceCheck.h"
#include "app/Duve/results/CEventBitmap.h"
#include "app/Duve/results/CEventPageGraph.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/framework/DataExchange.h"

#include <cmath>
#include <cstdio>
#include <chrono>
#include <initializer_list>
#include <thread>

using object_calls::Query;
using object_calls::Require;

// The grid reports a new selection with its own message, while the buttons and the comment box use
// ordinary control notifications. OnSize can arrive before the grid has a window, which is why it
// tests for one.
BEGIN_MESSAGE_MAP(CPropertyPageEvent, CDuveCustomPage)
    ON_WM_SIZE()
    ON_MESSAGE(CPropertyPageEvent::kSelectionChanged, OnGridSelection)
    ON_BN_CLICKED(IDC_EVENT_CHANGE, OnChange)
    ON_BN_CLICKED(IDC_EVENT_INSERT, OnInsert)
    ON_BN_CLICKED(IDC_EVENT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_EVENT_ANALYZE, OnAnalyze)
    ON_BN_CLICKED(IDC_EVENT_ADD_TO_REF, OnAddToReference)
    ON_EN_SETFOCUS(IDC_EVENT_COMMENT, OnCommentSetFocus)
    ON_EN_CHANGE(IDC_EVENT_COMMENT, OnCommentChange)
    ON_EN_KILLFOCUS(IDC_EVENT_COMMENT, OnCommentKillFocus)
END_MESSAGE_MAP()

namespace {

using E = CSerializableSetupEventTable;

constexpr int kColumnCount = 7;
// The order is the grid's column order. AddEventRow writes its cells by these positions, 0 for the
// picture up to 6 for the cumulative value, so moving a header means moving the cell number there
// too.
constexpr UINT kHeaders[kColumnCount] = {IDS_COLUMN_TYPE, IDS_COLUMN_NUMBER, IDS_COLUMN_LOCATION, IDS_COLUMN_LOSS,
    IDS_COLUMN_REFLECTANCE, IDS_COLUMN_ATTENUATION, IDS_COLUMN_CUMULATIVE};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr LONG kModelWithoutEditing = 45;
// Trace permission bits.
constexpr long kPermitNothing = 1, kPermitAnalyse = 2, kPermitEdit = 4, kPermitInsert = 8, kPermitDelete = 16;
constexpr auto kUpdateNoticePause = std::chrono::milliseconds(3000);

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf, not
// written past the buffer.
CString Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The child's rectangle in its parent's client coordinates, the ones MoveWindow expects for a
// child window. GetWindowRect alone gives screen coordinates, which would shift the controls by
// the page's place on the screen.
CRect ChildRect(CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    child.GetParent()->ScreenToClient(&rect);
    return rect;
}

} // namespace

CPropertyPageEvent::CPropertyPageEvent(BYTE reversed, CWnd* parent)
    : CDuveCustomPage(IDD_EVENT_PAGE, parent), m_pGrid(std::make_unique<CDuveEventGrid>()), m_bReversed(reversed)
{
}

// The event pictures stay cached: the other event tables still draw from them.
CPropertyPageEvent::~CPropertyPageEvent() = default;

// Makes the page a modeless child of the given window, so the call returns at once and the page
// lives until its window is destroyed.
BOOL CPropertyPageEvent::Create(CWnd* parent)
{
    return CDialog::Create(IDD_EVENT_PAGE, parent);
}

void CPropertyPageEvent::DoDataExchange(CDataExchange* dx)
{
    CDuveCustomPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_EVENT_COMMENT, m_comment);
    DDX_Control(dx, IDC_EVENT_COMMENT_LABEL, m_commentLabel);
    DDX_Control(dx, IDC_EVENT_INSERT, m_insert);
    DDX_Control(dx, IDC_EVENT_DELETE, m_delete);
    DDX_Control(dx, IDC_EVENT_CHANGE, m_change);
    DDX_Control(dx, IDC_EVENT_ANALYZE, m_analyze);
    DDX_Control(dx, IDC_EVENT_ADD_TO_REF, m_addToReference);
}

BOOL CPropertyPageEvent::OnInitDialog()
{
    // The base call comes first because the control members are attached through DoDataExchange;
    // the layout and the resize list below work on those members.
    CDuveCustomPage::OnInitDialog();
    CWnd* placeholder = GetDlgItem(IDC_EVENT_GRID);
    // A placeholder in the dialog template marks where the grid goes. Its rectangle is read before
    // it is destroyed, and it is destroyed before the grid takes over the same control id.
    CRect area = ChildRect(*placeholder);
    placeholder->DestroyWindow();
    m_pGrid->Create(this, area, kColumnCount, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDC_EVENT_GRID, TRUE);
    m_pGrid->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    ::SetWindowPos(m_pGrid->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (HFONT font = GetFontHandle()) {
        m_pGrid->GetList()->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        CClientDC dc(m_pGrid->GetList());
        // Text metrics describe the font selected in the device context, so the grid's font is
        // selected first and the old one put back before the context goes. The height found here
        // sets the height of rows with sub-events; without a font the line height keeps its
        // earlier value.
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &metrics);
        ::SelectObject(dc.GetSafeHdc(), old);
        m_nLineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    }
    m_pGrid->SetListOption(FALSE);
    // Row 0 holds the headers, so events start at row 1. The code below therefore treats a row
    // count under 2 as an empty table and a selection under 1 as none.
    m_pGrid->SetRowHeight(0, kRowHeight);
    for (int column = 0; column < kColumnCount; ++column)
        m_pGrid->SetCell(column, 0, LoadResultString(kHeaders[column]));
    // The layout runs once before the controls are added to the resize list, so they are added at
    // their laid-out places.
    UpdateLayout();
    for (CWnd* button : std::initializer_list<CWnd*>{&m_change, &m_insert, &m_delete, &m_addToReference, &m_analyze})
        m_autoMove.Add(button, CXAutoMoveList::KeepRight);
    m_comment.SetTitle((LoadResultString(IDS_COMMENTS) + ":").GetString());
    m_autoMove.Add(&m_comment, CXAutoMoveList::KeepBottom);
    m_autoMove.Add(&m_commentLabel, CXAutoMoveList::KeepBottom);
    return TRUE;
}

void CPropertyPageEvent::SetTraceInfo(CTraceInfo* record)
{
    // Grid and page get the same record. No rows are rebuilt here: the table shows the new trace
    // once FillTable runs, directly or through OnActivatePage.
    m_pGrid->SetTraceInfo(record);
    m_pTraceInfo = SharedRecord(record);
}

bool CPropertyPageEvent::SwitchOn(int field) const
{
    // A switch counts as on only when its value is exactly 1. Without an event table setup every
    // switch reads as off.
    return m_pEventTableSetup && m_pEventTableSetup->Get(static_cast<E::Field>(field)) == 1;
}

bool CPropertyPageEvent::ShowsFiberSections() const
{
    return SwitchOn(E::ShowFiberSections);
}

int CPropertyPageEvent::RowToEventIndex(int row) const
{
    // With sections shown, rows and items match one to one: row 3 is item 2. With them hidden,
    // events are taken to sit at the even indexes with a section between each two, so row 3 is
    // item 4. Row 0 gives -1 or -2, which Item answers with null.
    return ShowsFiberSections() ? row - 1 : 2 * row - 2;
}

ComPtr<IEventCollection> CPropertyPageEvent::EventTable() const
{
    // The result is null when there is no trace or when the trace has no event table yet, so
    // callers test it before use.
    ComPtr<IEventCollection> table;
    ITrace* trace = m_pTraceInfo ? m_pTraceInfo->GetTrace() : nullptr;
    if (trace)
        throwIfFailed(trace->get_EventTable(table.put()), trace);
    return table;
}

LONG CPropertyPageEvent::ItemCount() const
{
    auto table = EventTable();
    LONG count = 0;
    if (table)
        throwIfFailed(table->get_Count(&count), table.get());
    return count;
}

ComPtr<IEvent> CPropertyPageEvent::Item(int index) const
{
    auto table = EventTable();
    ComPtr<IEvent> item;
    // An index outside the collection gives null instead of a COM error. Callers rely on this when
    // no row is selected or when a stored index no longer fits the table.
    if (table && index >= 0 && index < ItemCount())
        throwIfFailed(table->get_Item(index, item.put()), table.get());
    return item;
}

LONG CPropertyPageEvent::SampleCount() const
{
    // Stays 0 without a trace or for one that is not a single-pulse trace.
    LONG count = 0;
    auto trace = Query<ISinglePulseTrace>(m_pTraceInfo ? m_pTraceInfo->GetTrace() : nullptr);
    if (trace)
        throwIfFailed(trace->get_NumberOfSamples(&count), trace.get());
    return count;
}

CString CPropertyPageEvent::Location(double position) const
{
    std::string text;
    m_pFormatter->FormatDistanceText(position, text);
    return text.c_str();
}

void CPropertyPageEvent::FillTable()
{
    if (ItemCount() > 0) {
        auto table = EventTable();
        // Drawing is off while the rows are replaced, so the user does not see them appear one by
        // one. It goes back on before the selection is restored.
        m_pGrid->SetRedraw(FALSE);
        m_pGrid->DeleteAllRows();
        // The running number is passed by reference through all the rows. The formatter advances
        // it only for numbered events, so sections and events outside the span leave no gaps in
        // the numbering.
        int number = 1;
        ComPtr<IPhysicalEvent> start, end;
        throwIfFailed(table->get_SpanStartEvent(start.put()), table.get());
        throwIfFailed(table->get_SpanEndEvent(end.put()), table.get());
        double spanStart = 0.0, spanEnd = 0.0;
        if (start)
            throwIfFailed(start->get_Position(&spanStart), start.get());
        if (end)
            throwIfFailed(end->get_Position(&spanEnd), end.get());
        // The formatter chooses its thresholds by wavelength slot, so the slot must be set before
        // the first row is formatted.
        m_pFormatter->SetThresholdIndex(WavelengthSlotOf(m_pTraceInfo->GetTrace()));
        // For a reversed trace the distance of the last sample is worked out before the rows,
        // because AddEventRow subtracts positions from it. Without a graph or a unit the previous
        // mirror length stays in use.
        if (m_bReversed && m_pGraph && m_pUnit) {
            std::string unit;
            m_pUnit->GetUnitText(unit);
            const double last = m_pUnit->ToMeters(m_pGraph->GetLastSampleDistance(m_pTraceInfo->GetIndex()));
            m_dMirrorLength = unit == "mi" ? last : last * 1000.0;
        }
        const LONG count = ItemCount();
        for (LONG i = 0; i < count; ++i) {
            auto item = Item(i);
            // A trailing fibre section is never listed.
            if (i == count - 1 && !Query<IPhysicalEvent>(item.get()))
                break;
            AddEventRow(item.get(), i, spanStart, spanEnd, number);
        }
        m_pGrid->SetRedraw(TRUE);
        m_pGrid->GetList()->Invalidate(FALSE);
        // The selection comes from the trace record, not from the old grid row, so it survives the
        // rebuild. If that item has no row, SelectEvent changes nothing.
        SelectEvent(m_pTraceInfo->GetEventTableSelectedItemIndex());
    }
    // This also runs for an empty table, where it clears the rows, the graph's event marks and the
    // comment box.
    OnSelectionChanged(true);
    UpdateButtons();
}

void CPropertyPageEvent::AddEventRow(IEvent* item, int index, double spanStart, double spanEnd, int& number)
{
    auto physical = Query<IPhysicalEvent>(item);
    // A section is skipped when sections are hidden, yet FillTable still counts its index. The
    // index stored with each row thus stays the item's place in the collection.
    if (!physical && !ShowsFiberSections())
        return;
    const int slot = WavelengthSlotOf(m_pTraceInfo->GetTrace());
    m_pGrid->InsertRow(-1);
    const int row = m_pGrid->GetRowCount() - 1;
    ComPtr<ISubEventCollection> subEvents;
    LONG subCount = 0;
    // Sub-events are read only when merged events are to be shown. Otherwise the count stays 0,
    // the row keeps its normal height and the loops over sub-events do nothing.
    if (physical && SwitchOn(E::ShowMergedEvents)) {
        throwIfFailed(physical->get_SubEvents(subEvents.put()), physical.get());
        if (subEvents)
            throwIfFailed(subEvents->get_Count(&subCount), subEvents.get());
    }
    // One text line for the event and one for each sub-event, less 2 pixels: two sub-events at a
    // line height of 15 give 3 * 15 - 2 = 43. The result is used only if it exceeds the normal row
    // height.
    const int height = static_cast<int>(subCount + 1) * m_nLineHeight - 2;
    m_pGrid->SetRowHeight(row, subCount >= 1 && height > kRowHeight ? height : kRowHeight);

    auto& pictures = CEventBitmap::Shared();
    pictures.SetBackgroundColor(kWhite);
    m_pGrid->SetCell(0, row, "", pictures.GetEventBitmap(item));

    std::string text;
    double position = 0.0;
    throwIfFailed(item->get_Position(&position), item);
    CString numberCell, location, loss, reflectance, attenuation, cumulative;
    // The number column serves two purposes: a physical event shows its number, a section its
    // length without the unit.
    if (physical) {
        m_pFormatter->FormatEventNumber(item, spanStart, spanEnd, number, text);
        numberCell = text.c_str();
    } else {
        double length = 0.0;
        throwIfFailed(item->get_Length(&length), item);
        m_pFormatter->FormatSectionLength(length, false, text);
        numberCell = text.c_str();
    }
    // Seen from the far end, a position is counted back from the mirror length. With a mirror
    // length of 10000 m and the first event at 0, an event at 2500 m is listed at 7500 m and the
    // first event at 10000 m.
    if (m_bReversed) {
        auto first = Item(0);
        double firstPosition = 0.0;
        if (first)
            throwIfFailed(first->get_Position(&firstPosition), first.get());
        location = Location(firstPosition - position + m_dMirrorLength);
    } else {
        m_pFormatter->FormatEventLocation(item, text);
        location = text.c_str();
    }
    m_pFormatter->FormatEventAndSection(item, text);
    loss = text.c_str();
    m_pFormatter->FormatThresholdValue(item, text);
    reflectance = text.c_str();
    // Each sub-event adds one line to the number, location, loss and reflectance cells, so the
    // lines of one sub-event stand level across the columns. The loss line is blank. The second of
    // three sub-events with status bit 1 set adds "e(2/3)" to the number cell.
    for (LONG k = 0; k < subCount; ++k) {
        ComPtr<ISubEvent> sub;
        throwIfFailed(subEvents->get_Item(k, sub.put()), subEvents.get());
        LONG status = 0;
        double subPosition = 0.0;
        throwIfFailed(sub->get_Status(&status), sub.get());
        throwIfFailed(sub->get_Position(&subPosition), sub.get());
        CString line = "\r\n";
        if (status & 1)
            line += "e";
        if (status & 2)
            line += "pe";
        char counter[32];
        std::snprintf(counter, sizeof counter, "(%d/%d)", static_cast<int>(k + 1), static_cast<int>(subCount));
        numberCell += line + counter;
        location += "\r\n" + Location(m_bReversed ? -subPosition + m_dMirrorLength : subPosition);
        loss += "\r\n";
        m_pFormatter->FormatSubEventThreshold(sub.get(), text);
        reflectance += CString("\r\n") + text.c_str();
    }
    LONG status = 0;
    if (physical)
        throwIfFailed(physical->get_Status(&status), physical.get());
    // An event carrying the launch level shows that level in place of an attenuation, for example
    // "@12.3dB". A level of 0 or less, or of 64 or more, leaves the cell empty.
    if (physical && SwitchOn(E::ShowInjectionLevel) && (status & LaunchLevel)) {
        double level = 0.0;
        throwIfFailed(physical->get_CurveLevel(&level), physical.get());
        if (level > 0.0 && level < 64.0)
            attenuation = Printf("@%.1fdB", level);
    } else {
        m_pFormatter->FormatSectionValue(item, text);
        attenuation = text.c_str();
    }
    m_pFormatter->FormatTraceMeasurement(item, m_spMeasurements.get(), text);
    cumulative = text.c_str();
    for (LONG k = 0; k < subCount; ++k)
        cumulative += "\r\n";

    // The verdicts are worked out from the event itself, not from the cell texts, so rounding for
    // display does not decide a colour. The loss, reflectance and attenuation cells each get their
    // own state.
    CEventAcceptanceCheck check(m_pFormatter->GetGeneralSetup(), m_pAcceptance, m_pEventTableSetup);
    check.Evaluate(item, spanStart, spanEnd, slot);
    m_pGrid->SetCell(1, row, numberCell);
    m_pGrid->SetCell(2, row, location);
    SetCellWithStatus(3, row, loss, check.GetLossState());
    SetCellWithStatus(4, row, reflectance, check.GetReflectanceState());
    SetCellWithStatus(5, row, attenuation, check.GetAttenuationState());
    m_pGrid->SetCell(6, row, cumulative);
    // The collection index travels with the row. SelectEvent and DeleteSelectedEvent read it back,
    // so they do not depend on whether sections are shown.
    m_pGrid->SetCellData(0, row, static_cast<DWORD>(index));
}

// Writes a cell and colours it by its acceptance state: 0 is plain, 1 yellow, 2 red. For 1 and 2
// the selected colours equal the normal ones, so a warning or a failure stays visible on the
// selected row. Any other state leaves the grid's colours alone.
void CPropertyPageEvent::SetCellWithStatus(int column, int row, const CString& text, int state)
{
    m_pGrid->SetCell(column, row, text);
    switch (state) {
    case 0:
        m_pGrid->SetCellTextColor(column, row, kBlack);
        m_pGrid->SetCellSelTextColor(column, row, kWhite);
        break;
    case 1:
        m_pGrid->SetCellBkColor(column, row, kYellow);
        m_pGrid->SetCellSelBkColor(column, row, kYellow);
        m_pGrid->SetCellTextColor(column, row, kBlack);
        m_pGrid->SetCellSelTextColor(column, row, kBlack);
        break;
    case 2:
        m_pGrid->SetCellBkColor(column, row, kRed);
        m_pGrid->SetCellSelBkColor(column, row, kRed);
        m_pGrid->SetCellTextColor(column, row, kWhite);
        m_pGrid->SetCellSelTextColor(column, row, kWhite);
        break;
    default:
        break;
    }
}

void CPropertyPageEvent::ClearTable()
{
    m_pGrid->DeleteAllRows();
    // Markers A and B are hidden only when the host's current page mode is 1 or 2, the two values
    // GetPageMode gives for this page. On other pages the markers are left as they are.
    if (m_pGraph && m_pHost && (m_pHost->GetCurrentPageMode() == 1 || m_pHost->GetCurrentPageMode() == 2)) {
        m_pGraph->SetMarkerVisible(CEventPageGraph::MarkerA, false);
        m_pGraph->SetMarkerVisible(CEventPageGraph::MarkerB, false);
    }
    if (m_pGraph)
        m_pGraph->Repaint();
    UpdateButtons();
}

// Finds the row by its stored collection index, not by counting: with sections hidden, item 4 is
// found at row 3. If no row carries the index, for example that of a hidden section, the present
// selection stays.
void CPropertyPageEvent::SelectEvent(int eventIndex)
{
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        if (static_cast<int>(m_pGrid->GetCellData(0, row)) == eventIndex) {
            m_pGrid->SetCurSel(row);
            return;
        }
    }
}

void CPropertyPageEvent::SelectEventAndNotify(int eventIndex)
{
    SelectEvent(eventIndex);
    // The grid's handler is called directly, so the markers, the comment, the stored index and the
    // host follow as they do after a click.
    OnGridSelection(static_cast<WPARAM>(m_pGrid->GetCurSel()), 0);
}

int CPropertyPageEvent::OnActivatePage()
{
    FillTable();
    // FillTable has already passed through OnSelectionChanged, which takes its index from the
    // grid, so the stored index is read again here and selected once more.
    m_nCurrentEventIndex = m_pTraceInfo ? m_pTraceInfo->GetEventTableSelectedItemIndex() : 0;
    SelectEvent(m_nCurrentEventIndex);
    if (CWnd* parent = GetParent())
        parent->SendMessage(kPageShown, static_cast<WPARAM>(GetPageMode()), 0);
    // The old markers are hidden first; OnSelectionChanged then places those of the selected
    // event. It is called with false, so showing the page does not move the graph's zoom.
    if (m_pGraph && m_pGraph->HasCurves()) {
        m_pGraph->SetMarkerVisible(CEventPageGraph::MarkerA, false);
        m_pGraph->SetMarkerVisible(CEventPageGraph::MarkerB, false);
        m_pGraph->Repaint();
    }
    OnSelectionChanged(false);
    UpdateButtons();
    return 1;
}

int CPropertyPageEvent::GetPageMode() const
{
    return m_pHost && m_pHost->GetWorkingMode() == 3 ? 1 : 2;
}

int CPropertyPageEvent::CanZoomOnSelection()
{
    // While an event dialog is open the zoom is refused, since the page is locked and hidden until
    // the dialog ends.
    return ItemCount() > 0 && !m_bEventDialogOpen ? 1 : 0;
}

LRESULT CPropertyPageEvent::OnGridSelection(WPARAM, LPARAM)
{
    // The message's parameters are not used; the row is read from the grid. This call must come
    // before the index is stored, because it is what updates m_nCurrentEventIndex.
    OnSelectionChanged(true);
    if (m_pTraceInfo)
        m_pTraceInfo->SetEventTableSelectedItemIndex(m_nCurrentEventIndex);
    if (m_pHost)
        m_pHost->RefreshCurrentDocument();
    return 0;
}

void CPropertyPageEvent::OnSelectionChanged(bool updateGraph)
{
    // With no events, no graph or nothing below the header row, everything tied to a selection is
    // cleared. The comment box is tested for a window because this can run before the dialog's
    // controls exist.
    if (ItemCount() == 0 || !m_pGraph || m_pGrid->GetRowCount() < 2) {
        m_pGrid->DeleteAllRows();
        if (m_pGraph)
            m_pGraph->RemoveEventMarks();
        if (m_comment.GetSafeHwnd())
            m_comment.SetWindowText("");
        return;
    }
    m_nCurrentEventIndex = RowToEventIndex(m_pGrid->GetCurSel());
    auto item = Item(m_nCurrentEventIndex);
    if (updateGraph && m_pHost) {
        // In working mode 2 the trace record decides whether the zoom follows the selection; in
        // the other modes the host does.
        const bool follow = m_pHost->GetWorkingMode() == 2 ? m_pTraceInfo->GetZoomOnEvent() != 0
                                                            : m_pHost->IsZoomOnEvent();
        if (follow)
            ZoomOnSelection();
    }
    if (m_pHost && m_pHost->GetWorkingMode() == 3)
        ShowTemplateButtons();
    PlaceMarkersOnEvent(m_nCurrentEventIndex);
    m_pGraph->Repaint();
    Bstr comment;
    if (item)
        throwIfFailed(item->get_Comment(comment.put()), item.get());
    // An item without a comment, or no item at all, empties the box, so the text of the previous
    // event cannot be saved to the new one.
    m_comment.SetWindowText(toUtf8(comment.get()).c_str());
}

bool CPropertyPageEvent::IsNewWhileTemplating(int index) const
{
    // The first item (collection index 0) is never offered.
    if (index <= 0)
        return false;
    // A section or a missing item leaves the status at 0 and therefore counts as not new.
    LONG status = 0;
    if (auto physical = Query<IPhysicalEvent>(Item(index).get()))
        throwIfFailed(physical->get_Status(&status), physical.get());
    return (status & NewWhileTemplating) != 0;
}

void CPropertyPageEvent::ShowTemplateButtons()
{
    const bool isNew = IsNewWhileTemplating(m_nCurrentEventIndex);
    // While the reference is being updated, both buttons are shown and are enabled only for an
    // event found new against the template. Otherwise Delete follows the same test if the host
    // keeps new events, and adding stays disabled while only the setup asks for an update.
    if (m_pHost->IsReferenceUpdateOn()) {
        Show(m_addToReference, true, isNew);
        Show(m_delete, true, isNew);
        return;
    }
    if (m_pHost->KeepsNewEvents())
        m_delete.EnableWindow(isNew);
    if (m_pHost->IsReferenceUpdateSetup())
        m_addToReference.EnableWindow(FALSE);
}

void CPropertyPageEvent::OnAddToReference()
{
    if (!m_pHost || !m_pTraceInfo || !m_pTraceInfo->GetTrace())
        return;
    // Without a selected row the first item, index 0, is passed on.
    const int index = m_pGrid->GetCurSel() >= 1 ? RowToEventIndex(m_pGrid->GetCurSel()) : 0;
    try {
        // The analysed files are updated only if the host reports that the event was added. A COM
        // error is shown to the user, and the data views are refreshed in either case.
        if (m_pHost->AddEventToReference(index, m_pTraceInfo->GetTrace()))
            UpdateAnalysedFilesWithNotice();
    } catch (const ComError& error) {
        m_pHost->ShowComError(error.code());
    }
    NotifyDataChanged();
}

// The box stays up while the files are analysed again; the pause lets the user read it.
void CPropertyPageEvent::UpdateAnalysedFilesWithNotice()
{
    CDialog notice(IDD_UPDATING_TRACES, this);
    notice.Create(IDD_UPDATING_TRACES, this);
    notice.CenterWindow(this);
    notice.ShowWindow(SW_SHOW);
    // Painting is forced now because the pause below blocks this thread's message loop; without it
    // the box could stay blank until it is closed.
    notice.UpdateWindow();
    CWaitCursor wait;
    std::this_thread::sleep_for(kUpdateNoticePause);
    m_pHost->UpdateAnalysedFiles();
    notice.DestroyWindow();
}

// The four cursors of an item in graph order: a, A, B, b. A section has no sub-cursors, so a
// repeats A and b repeats B. For a reversed trace each index is mirrored and the order turned
// round, because what was rightmost is now leftmost; mirroring alone would leave A to the right of
// B.
CPropertyPageEvent::CursorIndexes CPropertyPageEvent::CursorsOf(IEvent* item) const
{
    CursorIndexes cursors;
    LONG a = 0, A = 0, B = 0, b = 0;
    if (auto physical = Query<IPhysicalEvent>(item)) {
        throwIfFailed(physical->get_SubCursorA(&a), physical.get());
        throwIfFailed(physical->get_CursorA(&A), physical.get());
        throwIfFailed(physical->get_CursorB(&B), physical.get());
        throwIfFailed(physical->get_SubCursorB(&b), physical.get());
    } else if (auto section = Query<IFiberSection>(item)) {
        throwIfFailed(section->get_CursorA(&A), section.get());
        throwIfFailed(section->get_CursorB(&B), section.get());
        a = A;
        b = B;
    }
    cursors = {static_cast<int>(a), static_cast<int>(A), static_cast<int>(B), static_cast<int>(b)};
    if (m_bReversed)
        cursors = {Mirror(cursors.b), Mirror(cursors.B), Mirror(cursors.A), Mirror(cursors.a)};
    return cursors;
}

void CPropertyPageEvent::PlaceMarkersOnEvent(int index)
{
    if (ItemCount() == 0 || !m_pGraph || !m_pGraph->HasCurves())
        return;
    auto item = Item(index);
    if (!item)
        return;
    const bool physical = Query<IPhysicalEvent>(item.get()) != nullptr;
    const CursorIndexes c = CursorsOf(item.get());
    const int trace = m_pTraceInfo->GetIndex();
    // A physical event shows only the marker at its own position.
    const bool showA = !physical || !m_bReversed;
    // After the swap in CursorsOf, the event's own position is in B for a reversed trace and in A
    // otherwise, so that marker is shown. A section shows both, one at each end. The sub-markers
    // are moved as well but stay hidden; ShowEditMarkers makes them visible.
    const bool showB = !physical || m_bReversed;
    m_pGraph->SetMarkerPosition(CEventPageGraph::MarkerA, trace, c.A, showA);
    m_pGraph->SetMarkerPosition(CEventPageGraph::SubMarkerA, trace, c.a, false);
    m_pGraph->SetMarkerPosition(CEventPageGraph::MarkerB, trace, c.B, showB);
    m_pGraph->SetMarkerPosition(CEventPageGraph::SubMarkerB, trace, c.b, false);
}

void CPropertyPageEvent::ZoomOnSelection()
{
    if (!m_pHost || !m_pTraceInfo || ItemCount() == 0)
        return;
    auto item = Item(m_nCurrentEventIndex);
    if (!item)
        return;
    LONG a = 0, A = 0, B = 0, b = 0, status = 0;
    int centre = 0, start = 0, end = 0;
    if (auto physical = Query<IPhysicalEvent>(item.get())) {
        throwIfFailed(physical->get_SubCursorA(&a), physical.get());
        throwIfFailed(physical->get_CursorA(&A), physical.get());
        throwIfFailed(physical->get_CursorB(&B), physical.get());
        throwIfFailed(physical->get_SubCursorB(&b), physical.get());
        throwIfFailed(physical->get_Status(&status), physical.get());
        const bool launch = (status & LaunchLevel) != 0;
        centre = A;
        // A launch event is framed by its main cursors, other events by the wider sub-cursors. The
        // view centres on cursor A, the event's position.
        start = launch ? A : a;
        end = launch ? B : b;
    } else if (auto section = Require<IFiberSection>(item.get())) {
        throwIfFailed(section->get_CursorA(&A), section.get());
        throwIfFailed(section->get_CursorB(&B), section.get());
        // A section gets sub-cursors one sample outside its ends, but not below 0. With A = 100
        // and B = 300 these are 99 and 301, the view runs from 100 to 300 and the centre is 200.
        // Halving the difference also avoids adding two large indexes.
        a = A > 0 ? A - 1 : A;
        b = B + 1;
        centre = A + (B - A) / 2;
        start = A;
        end = B;
    }
    if (m_bReversed) {
        centre = Mirror(centre);
        // Mirroring swaps the ends, so the new start comes from the old end. It is held in a
        // temporary because the old start is still needed for the new end.
        const int mirroredStart = Mirror(end);
        end = Mirror(start);
        start = mirroredStart;
    }
    double distances[4] = {0, 0, 0, 0};
    // The stored distances use the indexes as the item gives them, before mirroring. Without
    // measurements all four are 0.
    const LONG indexes[4] = {a, A, B, b};
    if (m_spMeasurements) {
        for (int i = 0; i < 4; ++i)
            throwIfFailed(m_spMeasurements->IndexToDistance(indexes[i], &distances[i]), m_spMeasurements.get());
    }
    m_pHost->StoreMarkerPositions(distances[0], distances[1], distances[2], distances[3]);
    m_pHost->ZoomGraphOnPositions(centre, start, end, m_pTraceInfo->GetIndex());
}

bool CPropertyPageEvent::IsEditable() const
{
    // Editing needs a trace and a host that is not busy. It is also refused for the one module
    // model excluded above and for a real-time acquisition; a trace without acquisition settings
    // counts as not real-time.
    if (!m_pTraceInfo || !m_pTraceInfo->GetTrace() || (m_pHost && m_pHost->IsBusy()))
        return false;
    ITrace* trace = m_pTraceInfo->GetTrace();
    ComPtr<IModuleInformation> module;
    throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
    if (auto orca = Query<IModuleOrcaInformation>(module.get())) {
        LONG model = 0;
        throwIfFailed(orca->get_ModelNumber(&model), orca.get());
        if (model == kModelWithoutEditing)
            return false;
    }
    VARIANT_BOOL realTime = VARIANT_FALSE;
    if (auto settings = Query<IAcquisitionSettings>(trace))
        throwIfFailed(settings->get_RealTime(&realTime), settings.get());
    return realTime == VARIANT_FALSE;
}

int CPropertyPageEvent::TracePermission() const
{
    ITrace* trace = m_pTraceInfo ? m_pTraceInfo->GetTrace() : nullptr;
    // Without a host or a trace the answer is 30 = 2 + 4 + 8 + 16: analyse, edit, insert and
    // delete are permitted and the bit that forbids everything is clear.
    return m_pHost && trace ? static_cast<int>(m_pHost->GetTracePermission(trace)) : 30;
}

void CPropertyPageEvent::Show(CWnd& control, bool shown, bool enabled)
{
    control.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    control.EnableWindow(enabled);
}

void CPropertyPageEvent::PlaceGrid(int bottom)
{
    const CRect change = ChildRect(m_change);
    // The grid keeps 11 pixels from the left and top and ends 12 pixels before the button column.
    // With the Change button at x = 400 the width is 377, so the right edge is at 388. The height
    // is chosen so that the lower edge falls on the given bottom.
    m_pGrid->MoveWindow(11, 11, change.left - 12 - 11, bottom - 11, TRUE);
}

// Chooses one of three arrangements: working mode 3 with the template buttons, measurement mode 2
// with the grid filling the page, and the normal page with the edit buttons. The enabling done
// here is provisional, since UpdateButtons at the end narrows it by mode, trace state and
// permissions.
void CPropertyPageEvent::UpdateLayout()
{
    if (!m_pGrid->GetSafeHwnd())
        return;
    CRect page;
    GetClientRect(&page);
    const bool comments = SwitchOn(E::InsertEventComments);
    const int working = m_pHost ? m_pHost->GetWorkingMode() : 0;
    const int measuring = m_pHost ? m_pHost->GetMeasurementMode() : 0;
    const CRect comment = ChildRect(m_comment);
    if (working == 3) {
        for (CWnd* button : std::initializer_list<CWnd*>{&m_change, &m_insert, &m_analyze})
            Show(*button, false, false);
        const bool isNew = IsNewWhileTemplating(m_nCurrentEventIndex);
        const bool update = m_pHost && m_pHost->IsReferenceUpdateSetup();
        Show(m_addToReference, update, update && isNew);
        Show(m_delete, update || (m_pHost && m_pHost->KeepsNewEvents()), isNew);
        PlaceGrid(comment.top - 12);
        Show(m_commentLabel, true, true);
        Show(m_comment, true, comments);
    } else if (measuring == 2) {
        for (CWnd* button : std::initializer_list<CWnd*>{&m_change, &m_insert, &m_delete, &m_analyze, &m_addToReference, &m_comment})
            Show(*button, false, false);
        m_pGrid->MoveWindow(0, 0, page.Width(), page.Height(), TRUE);
    } else {
        for (CWnd* button : std::initializer_list<CWnd*>{&m_change, &m_insert, &m_delete, &m_analyze})
            Show(*button, true, true);
        m_addToReference.ShowWindow(SW_HIDE);
        m_addToReference.EnableWindow(TRUE);
        Show(m_commentLabel, comments, true);
        Show(m_comment, comments, comments);
        // The space of the comment box goes to the grid when comments are switched off.
        PlaceGrid(comments ? comment.top - 12 : page.bottom - 12);
    }
    const CRect grid = ChildRect(*m_pGrid);
    CRect edit = ChildRect(m_comment);
    // The comment box takes its right edge from the grid, so the grid must be placed first.
    m_comment.MoveWindow(edit.left, edit.top, grid.right - edit.left, edit.Height(), TRUE);
    UpdateButtons();
}

void CPropertyPageEvent::UpdateButtons()
{
    if (!m_change.GetSafeHwnd())
        return;
    const int working = m_pHost ? m_pHost->GetWorkingMode() : 0;
    if (working == 3) {
        for (CWnd* button : std::initializer_list<CWnd*>{&m_change, &m_insert, &m_analyze})
            Show(*button, false, false);
        // Returning here leaves Delete and Add to reference as UpdateLayout or ShowTemplateButtons
        // set them.
        return;
    }
    if (m_pHost && m_pHost->GetMeasurementMode() == 2) {
        for (CWnd* control : std::initializer_list<CWnd*>{&m_change, &m_insert, &m_delete, &m_analyze, &m_addToReference, &m_comment})
            Show(*control, false, false);
        m_commentLabel.ShowWindow(SW_HIDE);
        CRect page;
        GetClientRect(&page);
        m_pGrid->MoveWindow(0, 0, page.Width(), page.Height(), TRUE);
        return;
    }
    if (!IsEditable()) {
        for (CWnd* control : std::initializer_list<CWnd*>{&m_comment, &m_change, &m_insert, &m_delete, &m_analyze})
            control->EnableWindow(FALSE);
        return;
    }
    // Two rows mean the header and at least one event. Changing, inserting, deleting and
    // commenting need an event, but analysing does not: a trace without a table can still get its
    // first analysis.
    const bool events = m_pGrid->GetRowCount() >= 2;
    const long permission = TracePermission();
    m_comment.EnableWindow(events && !(permission & kPermitNothing));
    m_change.EnableWindow(events && (permission & kPermitEdit));
    m_insert.EnableWindow(events && (permission & kPermitInsert));
    m_delete.EnableWindow(events && (permission & kPermitDelete));
    m_analyze.EnableWindow((permission & kPermitAnalyse) != 0);
}

void CPropertyPageEvent::NotifyDataChanged()
{
    if (m_pHost)
        m_pHost->UpdateDataViews(0);
}

void CPropertyPageEvent::ChangeSelectedEvent()
{
    if (m_pGrid->GetCurSel() < 1)
        return;
    auto item = Item(RowToEventIndex(m_pGrid->GetCurSel()));
    auto physical = Query<IPhysicalEvent>(item.get());
    bool editable = Query<IFiberSection>(item.get()) != nullptr;
    if (physical) {
        EEventType type = PositiveSplice;
        LONG status = 0;
        throwIfFailed(physical->get_Type(&type), physical.get());
        throwIfFailed(physical->get_Status(&status), physical.get());
        // A section can be edited. A physical event can be unless its type has bit 4 set or it
        // marks the fibre end or the launch level.
        editable = !(type & 4) && !(status & (EndOfFiber | LaunchLevel));
    }
    if (!editable) {
        if (m_pHost)
            m_pHost->MessageBox(IDS_CANNOT_EDIT, IDS_ERROR_CAPTION, MB_OK);
        return;
    }
    if (m_pHost)
        m_pHost->OpenEventDialog(*this, 1, m_nCurrentEventIndex);
}

void CPropertyPageEvent::InsertNewEvent()
{
    if (m_pGrid->GetCurSel() < 1 || !m_pHost)
        return;
    m_pHost->OpenEventDialog(*this, 2, m_nCurrentEventIndex);
}

void CPropertyPageEvent::DeleteSelectedEvent()
{
    if (m_pGrid->GetCurSel() < 1)
        return;
    const int index = static_cast<int>(m_pGrid->GetCellData(0, m_pGrid->GetCurSel()));
    auto physical = Query<IPhysicalEvent>(Item(index).get());
    bool deletable = false;
    if (physical) {
        EEventType type = PositiveSplice;
        LONG status = 0;
        throwIfFailed(physical->get_Type(&type), physical.get());
        throwIfFailed(physical->get_Status(&status), physical.get());
        // Stricter than the test for editing: the events at the span's start and end cannot be
        // deleted either, and a section is refused because it is not a physical event.
        deletable = !(type & 4) && !(status & (EndOfFiber | LaunchLevel | SpanStart | SpanEnd));
    }
    if (!deletable) {
        if (m_pHost)
            m_pHost->MessageBox(IDS_CANNOT_DELETE, IDS_ERROR_CAPTION, MB_OK);
        return;
    }
    if (!m_pHost || m_pHost->MessageBox(IDS_CONFIRM_DELETE, 0, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    try {
        auto management = object_calls::Create<IEventManagement>(CLSID_EventManagement);
        throwIfFailed(management->put_Trace(m_pTraceInfo->GetTrace()), management.get());
        throwIfFailed(management->DeleteEvent(index), management.get());
    } catch (const ComError& error) {
        m_pHost->ShowComError(error.code());
        // After a failed deletion the table and the stored selection stay as they were.
        return;
    }
    // Deleting shifts the indexes of later items, so the selection goes back to the first one. It
    // is set before FillTable, which selects whatever index the record holds.
    m_pTraceInfo->SetEventTableSelectedItemIndex(0);
    FillTable();
    NotifyDataChanged();
}

// Analyses the trace again and shows the result. The options are set before Analyse runs, and the
// steps after it build on each other: span, table, other views, then the acceptance dialog.
void CPropertyPageEvent::AnalyzeTrace()
{
    if (!m_pTraceInfo || !m_pTraceInfo->GetTrace())
        return;
    ITrace* trace = m_pTraceInfo->GetTrace();
    ComPtr<IEventCollection> before;
    // The table is fetched before the analysis because its absence is the sign of a first
    // analysis. Only then is the setup's span applied, so a later run does not override a span
    // already in place; it happens before FillTable, which numbers the rows by the span.
    throwIfFailed(trace->get_EventTable(before.put()), trace);
    auto analysis = object_calls::Create<IEventAnalysis>(CLSID_EventAnalysis);
    throwIfFailed(analysis->put_KeepSpanStart(SwitchOn(E::SpanStartMemory) ? 1 : 0), analysis.get());
    throwIfFailed(analysis->put_KeepSpanEnd(SwitchOn(E::SpanEndMemory) ? 1 : 0), analysis.get());
    throwIfFailed(analysis->put_Trace(trace), analysis.get());
    throwIfFailed(analysis->Analyse(), analysis.get());
    if (!before)
        applySetupSpan(trace);
    FillTable();
    NotifyDataChanged();
    CheckAcceptanceAfterAnalysis();
    m_pGrid->SetFocus();
}

// A first analysis takes the span the setup asks for, measured from the fibre end.
void CPropertyPageEvent::applySetupSpan(ITrace* trace)
{
    if (!m_pHost)
        return;
    SetSpansFromFiberEnd(trace, [this](double fiberEnd, double* start, double* end) {
        return m_pHost->ComputeSpanLimits(fiberEnd, start, end);
    });
}

void CPropertyPageEvent::CheckAcceptanceAfterAnalysis()
{
    using S = CSerializableSetupAcceptance;
    if (!m_pAcceptance || !m_pHost || m_pAcceptance->NoTestActive())
        return;
    CDuveResultTable table(m_pAcceptance, m_pFormatter, m_pTraceInfo->GetTrace(), m_pEventTableSetup, m_pUnit,
        m_pFormatter->GetGeneralSetup());
    // Each outcome has its own switch. An empty result list counts as a pass; with no failures and
    // two warnings the dialog appears only if it is wanted on warnings. Failures and warnings are
    // tested separately, so either can bring it up.
    const bool show = (table.GetItemCount(0) == 0 && m_pAcceptance->Get(S::ShowOnPass))
        || (table.GetFailCount(0) > 0 && m_pAcceptance->Get(S::ShowOnFail))
        || (table.GetWarningCount(0) > 0 && m_pAcceptance->Get(S::ShowOnWarning));
    if (show)
        m_pHost->ShowPassFailDialog(m_pTraceInfo->GetTrace(), table);
}

void CPropertyPageEvent::OnCommentChange()
{
    // OnSelectionChanged also writes to the box, which can raise the same notification. The focus
    // flag lets only changes made while the user is in the box refresh the title.
    if (m_bCommentFocus && m_pHost)
        m_pHost->RefreshTitle();
}

void CPropertyPageEvent::OnCommentKillFocus()
{
    // The text is saved when the box loses the focus, not with each key. It goes to the item of
    // the row selected at that moment; without a selection it is not stored.
    if (m_pGrid->GetCurSel() >= 1) {
        if (auto item = Item(RowToEventIndex(m_pGrid->GetCurSel()))) {
            throwIfFailed(item->put_Comment(Bstr::fromUtf8(m_comment.GetWindowText().GetString()).get()), item.get());
            if (m_pHost)
                m_pHost->RefreshTitle();
        }
    }
    m_bCommentFocus = FALSE;
}

void CPropertyPageEvent::OnSize(UINT type, int cx, int cy)
{
    CDuveCustomPage::OnSize(type, cx, cy);
    // The buttons and the comment box move first, because UpdateLayout places the grid by their
    // new rectangles.
    m_autoMove.Apply();
    if (m_pGrid->GetSafeHwnd())
        UpdateLayout();
}

// The base class is not called, so Escape does not close the page as it would a dialog; it only
// sets the graph's marker mode.
void CPropertyPageEvent::OnCancel()
{
    if (m_pGraph)
        m_pGraph->SetMarkerMode(1);
}

CString CPropertyPageEvent::GetSelectedNumberText() const
{
    const int row = m_pGrid->GetCurSel();
    if (row < 1)
        return {};
    CString text;
    // The text is the whole cell: for an event with listed sub-events it includes their lines, for
    // a section it is the length.
    m_pGrid->GetCell(1, row, &text, nullptr, nullptr);
    return text;
}

// Shows all four cursors for editing, where PlaceMarkersOnEvent keeps the sub-markers hidden. The
// graph is not repainted here, which is left to the caller.
void CPropertyPageEvent::ShowEditMarkers(int index)
{
    auto item = Item(index);
    if (!item || !m_pGraph || !m_pTraceInfo)
        return;
    const CursorIndexes c = CursorsOf(item.get());
    const int trace = m_pTraceInfo->GetIndex();
    m_pGraph->SetMarkerPosition(CEventPageGraph::MarkerA, trace, c.A, true);
    m_pGraph->SetMarkerPosition(CEventPageGraph::SubMarkerA, trace, c.a, true);
    m_pGraph->SetMarkerPosition(CEventPageGraph::MarkerB, trace, c.B, true);
    m_pGraph->SetMarkerPosition(CEventPageGraph::SubMarkerB, trace, c.b, true);
}

// Builds a negative splice at the position of the given item, as the starting point for an
// insertion. The event is only returned, not added to the trace's table. If the item is a section,
// the status starts at 0 and ends up as AddedByUser alone.
ComPtr<IPhysicalEvent2> CPropertyPageEvent::MakeNewEvent(int index) const
{
    auto item = Require<IEvent>(Item(index).get());
    double position = 0.0;
    LONG status = 0;
    throwIfFailed(item->get_Position(&position), item.get());
    if (auto physical = Query<IPhysicalEvent>(item.get()))
        throwIfFailed(physical->get_Status(&status), physical.get());
    auto event = object_calls::Create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    throwIfFailed(event->put_Type(NegativeSplice), event.get());
    throwIfFailed(event->put_Position(position), event.get());
    // The neighbour's own roles (fibre end, launch level, span ends, new in a template) are not
    // the new event's; added with OR so that an already user-added neighbour does not carry into
    // the span-start bit.
    constexpr LONG kNeighbourRoles = EndOfFiber | LaunchLevel | SpanStart | SpanEnd | NewWhileTemplating;
    // For example, a neighbour marked SpanStart and AddedByUser gives a new event marked
    // AddedByUser only.
    throwIfFailed(event->put_Status((status & ~kNeighbourRoles) | AddedByUser), event.get());
    return event;
}

void CPropertyPageEvent::LockForEventDialog()
{
    // The flag also makes CanZoomOnSelection answer 0 until RestoreAfterEventDialog clears it.
    m_bEventDialogOpen = true;
    ShowWindow(SW_HIDE);
}

void CPropertyPageEvent::RestoreAfterEventDialog()
{
    // Without a preceding lock this does nothing, so a second call is harmless. The table is
    // refilled while the page is still hidden, and the page reappears with its rows and buttons up
    // to date.
    if (!m_bEventDialogOpen)
        return;
    m_bEventDialogOpen = false;
    FillTable();
    UpdateButtons();
    ShowWindow(SW_SHOW);
}
