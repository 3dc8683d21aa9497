/*
 * Fills a grid with the events of a bidirectional pair and keeps comment box, graph markers and
 * zoom in step with the selected row. SetBidirDataManager picks the pair's current entry and hands
 * its event collection to the grid; FillTable then reads the events back through Item and lets
 * AddBidirRow write one row each. Every such row stores its event index as cell data in column 0,
 * and selection, comment editing and zoom go through that index to find the event. Formatter and
 * event table setup have to be set before FillTable for the rows to appear as configured.
 */
#include "app/Duve/pages/CPropertyPageBidirTable.h"

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/ChildRect.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/results/CEventAcceptanceCheck.h"
#include "app/Duve/results/CEventBitmap.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/Bstr.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DataExchange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

using object_calls::Query;
using object_calls::Require;

BEGIN_MESSAGE_MAP(CPropertyPageBidirTable, CDuveCustomPage)
    ON_WM_SIZE()
    ON_MESSAGE(CPropertyPageBidirTable::kSelectionChanged, OnGridSelection)
    ON_EN_KILLFOCUS(IDC_BIDIR_COMMENT, OnCommentKillFocus)
END_MESSAGE_MAP()

namespace {

using E = CSerializableSetupEventTable;

// The position in this array is the column number that AddBidirRow writes to, so both must change
// together. Entries 6 and 7 get the word for loss appended in OnInitDialog.
constexpr UINT kHeaders[CPropertyPageBidirTable::kColumnCount] = {IDS_COLUMN_TYPE, IDS_COLUMN_NUMBER,
    IDS_COLUMN_LOCATION, IDS_COLUMN_ATTENUATION, IDS_BIDIR_AVERAGE_LOSS, IDS_COLUMN_CUMULATIVE, IDS_BIDIR_A_TO_B,
    IDS_BIDIR_B_TO_A};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kSelection = RGB(0, 0, 128);

// The format must take an int and then a double, as "%.*f" does. NaN and infinity become "- - -",
// which is why callers start their values as NAN. With 3 decimals 0.1234 gives "0.123", while
// -0.0001 leaves snprintf as "-0.000" before DropNegativeZero sees it.
CString Value(const char* format, int decimals, double value)
{
    if (!std::isfinite(value))
        return "- - -";
    char text[64];
    std::snprintf(text, sizeof text, format, decimals, value);
    std::string shown = text;
    DropNegativeZero(shown);
    return CString(shown);
}

// The span of one direction: positions of its span start and end events.
std::pair<double, double> SpanOf(ITrace* trace)
{
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    // Both ends stay 0.0 without an event table, and each end stays 0.0 when its span event is not
    // set, so a caller can't tell a missing span start from one at position 0.
    std::pair<double, double> span{0.0, 0.0};
    if (!table)
        return span;
    ComPtr<IPhysicalEvent> start, end;
    throwIfFailed(table->get_SpanStartEvent(start.put()), table.get());
    throwIfFailed(table->get_SpanEndEvent(end.put()), table.get());
    if (start)
        throwIfFailed(comQuery<IEvent>(start.get())->get_Position(&span.first), start.get());
    if (end)
        throwIfFailed(comQuery<IEvent>(end.get())->get_Position(&span.second), end.get());
    return span;
}

} // namespace

// The grid object exists from here on, so SetBidirDataManager can reach it before the dialog is
// created; its window follows only in OnInitDialog.
CPropertyPageBidirTable::CPropertyPageBidirTable(CWnd* parent)
    : CDuveCustomPage(IDD_BIDIR_TABLE_PAGE, parent), m_pGrid(std::make_unique<CDuveBidirEventGrid>())
{
}

CPropertyPageBidirTable::~CPropertyPageBidirTable() = default;

BOOL CPropertyPageBidirTable::Create(CWnd* parent)
{
    return CDialog::Create(IDD_BIDIR_TABLE_PAGE, parent);
}

void CPropertyPageBidirTable::DoDataExchange(CDataExchange* dx)
{
    CDuveCustomPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_BIDIR_COMMENT, m_comment);
    DDX_Control(dx, IDC_BIDIR_COMMENT_LABEL, m_commentLabel);
}

BOOL CPropertyPageBidirTable::OnInitDialog()
{
    CDuveCustomPage::OnInitDialog();
    CWnd* placeholder = GetDlgItem(IDC_BIDIR_GRID);
    // The area has to be read before the placeholder is destroyed, and the placeholder has to go
    // before the grid is created, because the grid takes over its control id.
    const CRect area = ChildRect(*placeholder);
    placeholder->DestroyWindow();
    m_pGrid->Create(this, area, kColumnCount, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDC_BIDIR_GRID, TRUE);
    m_pGrid->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    if (HFONT font = GetFontHandle()) {
        m_pGrid->GetList()->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        CClientDC dc(m_pGrid->GetList());
        // The previous font is selected back after measuring, so that the dialog's font is no
        // longer in use by the device context when dc is released.
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &metrics);
        ::SelectObject(dc.GetSafeHdc(), old);
        m_nLineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    }
    m_pGrid->SetListOption(FALSE);
    m_pGrid->SetColors(kBlack, kWhite, kWhite, kSelection, kBlack);
    // The grid's own header names the direction of the last two loss columns.
    for (int column = 0; column < kColumnCount; ++column) {
        CString header = LoadResultString(kHeaders[column]);
        if (column >= 6)
            header += " " + LoadResultString(IDS_COLUMN_LOSS);
        m_pGrid->SetCell(column, 0, header);
    }
    UpdateLayout();
    m_comment.SetTitle((LoadResultString(IDS_COMMENTS) + ":").GetString());
    m_autoMove.Add(&m_comment, CXAutoMoveList::KeepBottom);
    m_autoMove.Add(&m_commentLabel, CXAutoMoveList::KeepBottom);
    return TRUE;
}

// Places the grid 11 units from the left and top and 12 from the right. In a client area of 400 by
// 300 its right edge is 388; its bottom is 288 without comments, or 228 when the comment box
// starts at 240. The handle test lets OnSize call this before the grid has a window.
void CPropertyPageBidirTable::UpdateLayout()
{
    if (!m_pGrid->GetSafeHwnd())
        return;
    m_pGrid->ShowWindow(SW_SHOW);
    CRect client;
    GetClientRect(&client);
    CRect grid = ChildRect(*m_pGrid);
    grid.left = client.left + 11;
    grid.top = client.top + 11;
    grid.right = client.right - 12;
    // A missing setup counts as comments switched off, and the grid then takes the room of the
    // box.
    const bool comments = m_pEventTableSetup && m_pEventTableSetup->Get(E::InsertEventComments) == 1;
    m_comment.ShowWindow(comments ? SW_SHOW : SW_HIDE);
    m_commentLabel.ShowWindow(comments ? SW_SHOW : SW_HIDE);
    m_comment.EnableWindow(comments ? TRUE : FALSE);
    CRect edit = ChildRect(m_comment);
    grid.bottom = comments ? edit.top - 12 : client.bottom - 12;
    m_pGrid->MoveWindow(&grid);
    // Only the right edge of the box is changed here; its top and bottom come from m_autoMove.
    edit.right = grid.right;
    m_comment.MoveWindow(&edit);
}

void CPropertyPageBidirTable::OnSize(UINT type, int cx, int cy)
{
    // The comment box has to be moved first, because UpdateLayout takes the grid's bottom from the
    // box's top edge.
    m_autoMove.Apply();
    CDuveCustomPage::OnSize(type, cx, cy);
    UpdateLayout();
}

// Takes the entry that is current at this moment; a later change of the current pair is noticed
// only by another call. Without a manager, pair, entry or trace the grid is handed a null
// collection. Existing rows are left alone although their stored indices refer to the previous
// collection, so FillTable or ClearTable has to follow.
void CPropertyPageBidirTable::SetBidirDataManager(CBidirDataManager* manager)
{
    m_pDataManager = manager;
    CBidirInfo* pair = manager ? manager->GetCurrentBidirInfo() : nullptr;
    m_pEntry = SharedRecord(pair ? pair->GetCurrentBidirTrace() : nullptr);
    ComPtr<IBidirectionalEventCollection> events;
    if (m_pEntry && m_pEntry->trace)
        throwIfFailed(m_pEntry->trace->get_EventTable(events.put()), m_pEntry->trace.get());
    m_pGrid->SetBidirEvents(events.get());
}

IBidirectionalTrace* CPropertyPageBidirTable::Trace() const
{
    return m_pEntry ? m_pEntry->trace.get() : nullptr;
}

LONG CPropertyPageBidirTable::ItemCount() const
{
    IBidirectionalEventCollection* events = m_pGrid->GetBidirEvents();
    LONG count = 0;
    if (events)
        throwIfFailed(events->get_Count(&count), events);
    return count;
}

// Returns an empty pointer for a missing collection or an index outside 0 to ItemCount() - 1, so
// callers that take the index from the grid test the result before using it.
ComPtr<IBidirectionalEvent> CPropertyPageBidirTable::Item(int index) const
{
    ComPtr<IBidirectionalEvent> item;
    IBidirectionalEventCollection* events = m_pGrid->GetBidirEvents();
    if (events && index >= 0 && index < ItemCount())
        throwIfFailed(events->get_Item(index, item.put()), events);
    return item;
}

bool CPropertyPageBidirTable::ShowsFiberSections() const
{
    return m_pEventTableSetup && m_pEventTableSetup->Get(E::ShowFiberSections) == 1;
}

// Row 0 holds the headers. With sections shown, row 3 is event 2; without them, row 3 is event 4.
// The second formula relies on physical events and sections alternating, with a physical event at
// index 0.
int CPropertyPageBidirTable::RowToEventIndex(int row) const
{
    return ShowsFiberSections() ? row - 1 : 2 * row - 2;
}

void CPropertyPageBidirTable::ClearTable()
{
    m_pGrid->SetRedraw(FALSE);
    m_pGrid->DeleteAllRows();
    m_pGrid->SetRedraw(TRUE);
    m_pGrid->Invalidate();
}

void CPropertyPageBidirTable::FillTable()
{
    // The selection is turned into an event index before the rows are deleted, since row numbers
    // mean nothing afterwards. With no event row selected, index 0 is used and the first event
    // gets selected.
    const int selected = m_pGrid->GetCurSel() >= 1 ? RowToEventIndex(m_pGrid->GetCurSel()) : 0;
    m_pGrid->SetRedraw(FALSE);
    m_pGrid->DeleteAllRows();
    // AddBidirRow dereferences the records of both directions and the formatter without testing
    // them, so no row is added unless all of them are present.
    if (m_pEntry && m_pEntry->traceAB && m_pEntry->traceBA && m_pFormatter) {
        // The wavelength slot is taken from the A->B trace and parked in the formatter;
        // AddBidirRow reads it back and uses it for the verdicts of both directions.
        m_pFormatter->SetThresholdIndex(WavelengthSlotOf(m_pEntry->traceAB->GetTrace()));
        int number = 1;
        const LONG count = ItemCount();
        for (LONG i = 0; i < count; ++i)
            AddBidirRow(Item(i).get(), i, number);
    }
    m_pGrid->SetRedraw(TRUE);
    m_pGrid->Invalidate();
    SelectEvent(selected);
}

// An item that is not a physical event is treated as a section and skipped while sections are
// hidden. The running number is passed by reference and goes to the formatter for physical events
// only, so sections do not take part in the numbering.
void CPropertyPageBidirTable::AddBidirRow(IBidirectionalEvent* item, int index, int& number)
{
    auto physical = Query<IBidirectionalPhysicalEvent>(item);
    if (!physical && !ShowsFiberSections())
        return;
    const int slot = m_pFormatter->GetThresholdIndex();
    m_pGrid->InsertRow(-1);
    const int row = m_pGrid->GetRowCount() - 1;
    m_pGrid->SetRowHeight(row, kRowHeight);
    auto& pictures = CEventBitmap::Shared();
    pictures.SetBackgroundColor(kWhite);
    m_pGrid->SetCell(0, row, "", pictures.GetBidirEventBitmap(item));

    std::string text;
    if (physical) {
        m_pFormatter->FormatBidirEventNumber(item, number, text);
    } else {
        // A section shows its length in brackets where an event shows its number. Without a
        // distance unit the value stays empty and the cell reads "()".
        double length = 0.0;
        throwIfFailed(item->get_MeanLength(&length), item);
        std::string value;
        if (const CDistanceUnit* unit = m_pFormatter->GetDistanceUnit())
            unit->FormatDistanceValue(length, value, true, true, m_pFormatter->DistanceDecimals());
        text = "(" + value + ")";
    }
    m_pGrid->SetCell(1, row, text.c_str());
    m_pFormatter->FormatBidirEventLocation(item, text);
    m_pGrid->SetCell(2, row, text.c_str());

    CSrzSetupGeneral* general = m_pFormatter->GetGeneralSetup();
    CSerializableSetupAcceptance* acceptance = m_pFormatter->GetAcceptanceSetup();
    CEventAcceptanceCheck check(general, acceptance, m_pEventTableSetup);
    // One evaluation supplies both verdicts used below, the attenuation state for column 3 and the
    // loss state for column 4.
    check.EvaluateBidir(item, slot);
    double attenuation = NAN, meanLoss = NAN;
    if (auto section = Query<IBidirectionalFiberSection>(item)) {
        throwIfFailed(section->get_MeanAttenuation(&attenuation), section.get());
        throwIfFailed(section->get_MeanLoss(&meanLoss), section.get());
        // The model gives attenuation per metre and the table shows it per kilometre: 0.0002
        // becomes 0.2.
        SetCellWithStatus(3, row, Value("%.*f", m_pFormatter->AttenuationDecimals(), attenuation * 1000.0),
            check.GetAttenuationState());
    } else {
        throwIfFailed(physical->get_MeanLoss(&meanLoss), physical.get());
        SetCellWithStatus(3, row, "", 0);
    }
    SetCellWithStatus(4, row, Value("%.*f", m_pFormatter->LossDecimals(), meanLoss), check.GetLossState());
    // Stays NAN without a measurements object, so the cell shows "- - -" instead of a misleading
    // zero.
    double cumulative = NAN;
    if (m_spMeasurements)
        throwIfFailed(m_spMeasurements->CumulativeLoss(item, &cumulative), m_spMeasurements.get());
    m_pGrid->SetCell(5, row, Value("%.*f", m_pFormatter->LossDecimals(), cumulative));

    const struct {
        int column;
        ITrace* trace;
        bool ab;
    } sides[] = {{6, m_pEntry->traceAB->GetTrace(), true}, {7, m_pEntry->traceBA->GetTrace(), false}};
    for (const auto& side : sides) {
        ComPtr<IEvent> event;
        throwIfFailed(side.ab ? item->get_EventAB(event.put()) : item->get_EventBA(event.put()), item);
        // An event seen from one end only leaves the other direction's cell blank and without a
        // verdict.
        if (!event || !side.trace) {
            m_pGrid->SetCell(side.column, row, "");
            continue;
        }
        // Each direction is judged against the span of its own trace and with its own check
        // object, so the verdict of one side can't carry over to the other.
        const auto span = SpanOf(side.trace);
        CEventAcceptanceCheck sideCheck(general, acceptance, m_pEventTableSetup);
        sideCheck.Evaluate(event.get(), span.first, span.second, slot);
        m_pFormatter->FormatEventAndSection(event.get(), text);
        SetCellWithStatus(side.column, row, text.c_str(), sideCheck.GetLossState());
    }
    // The row number alone would not identify the event while sections are hidden, so the index is
    // kept with the row. SelectEvent, OnGridSelection, OnCommentKillFocus and ZoomOnSelection
    // depend on it.
    m_pGrid->SetCellData(0, row, static_cast<DWORD>(index));
}

// State 0 sets only the text colours and leaves the background as it is. State 1 gives black on
// yellow and any other value white on red, for the selected look as well, so that a verdict stays
// visible in the selected row.
void CPropertyPageBidirTable::SetCellWithStatus(int column, int row, const CString& text, int state)
{
    m_pGrid->SetCell(column, row, text);
    const COLORREF back = state == 1 ? kYellow : kRed;
    if (state == 0) {
        m_pGrid->SetCellTextColor(column, row, kBlack);
        m_pGrid->SetCellSelTextColor(column, row, kWhite);
        return;
    }
    m_pGrid->SetCellBkColor(column, row, back);
    m_pGrid->SetCellSelBkColor(column, row, back);
    m_pGrid->SetCellTextColor(column, row, state == 1 ? kBlack : kWhite);
    m_pGrid->SetCellSelTextColor(column, row, state == 1 ? kBlack : kWhite);
}

// Looks for the row by its stored index. With sections hidden the rows hold 0, 2, 4 and so on, so
// index 4 selects row 3, while index 3 is not found and changes nothing. The handler is called
// directly so that comment and markers follow at once.
void CPropertyPageBidirTable::SelectEvent(int index)
{
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        if (static_cast<int>(m_pGrid->GetCellData(0, row)) == index) {
            m_pGrid->SetCurSel(row);
            OnGridSelection(static_cast<WPARAM>(row), 0);
            return;
        }
    }
}

// Both message arguments are ignored and the selection is read from the grid, which is what allows
// SelectEvent and OnActivatePage to call this like a plain function.
LRESULT CPropertyPageBidirTable::OnGridSelection(WPARAM, LPARAM)
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph || m_pGrid->GetRowCount() < 2 || m_pGrid->GetCurSel() < 1 || !Trace())
        return 0;
    auto item = Item(static_cast<int>(m_pGrid->GetCellData(0, m_pGrid->GetCurSel())));
    if (!item)
        return 0;
    Bstr comment;
    throwIfFailed(item->get_Comment(comment.put()), item.get());
    m_comment.SetWindowText(comment.utf8().c_str());

    ComPtr<ITrace> ab;
    throwIfFailed(Trace()->get_TraceAB(ab.put()), Trace());
    // Positions are turned into sample indices on the A->B trace, so the measurements object must
    // be given that trace before DistanceToIndex is called.
    auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_Trace(ab.get()), measurements.get());
    double position = 0.0, length = 0.0;
    throwIfFailed(item->get_MeanPosition(&position), item.get());
    throwIfFailed(item->get_MeanLength(&length), item.get());
    LONG start = 0, end = 0;
    throwIfFailed(measurements->DistanceToIndex(position, &start), measurements.get());
    throwIfFailed(measurements->DistanceToIndex(position + length, &end), measurements.get());
    // Keeps marker 1 at or before marker 2 even if the converted end comes out lower than the
    // start.
    if (end < start)
        std::swap(start, end);
    // Both indices are shifted by cursor A of the first event's A->B side: with that cursor at
    // 120, a computed index of 500 puts the marker at 620. The shift stays 0 when there is no such
    // physical event.
    LONG offset = 0;
    if (auto first = Item(0)) {
        ComPtr<IEvent> firstAB;
        throwIfFailed(first->get_EventAB(firstAB.put()), first.get());
        if (auto physical = Query<IPhysicalEvent>(firstAB.get()))
            throwIfFailed(physical->get_CursorA(&offset), physical.get());
    }
    const bool section = !Query<IBidirectionalPhysicalEvent>(item.get());
    graph->SetMarkerPosition(1, start + offset, 0, TRUE);
    graph->SetMarkerPosition(2, end + offset, 0, section ? TRUE : FALSE);
    if (m_pHost && m_pHost->IsZoomOnEvent())
        ZoomOnSelection();
    if (graph->GetSafeHwnd())
        graph->Invalidate();
    return 0;
}

// Writes the text to whichever event is selected at this moment. An empty text is written too,
// which is how a comment is removed.
void CPropertyPageBidirTable::OnCommentKillFocus()
{
    if (m_pGrid->GetCurSel() < 1)
        return;
    auto item = Item(static_cast<int>(m_pGrid->GetCellData(0, m_pGrid->GetCurSel())));
    if (!item)
        return;
    CString text;
    m_comment.GetWindowText(text);
    throwIfFailed(item->put_Comment(Bstr::fromUtf8(text.GetString()).get()), item.get());
    if (m_pHost)
        m_pHost->RefreshTitle();
}

void CPropertyPageBidirTable::EnableComment()
{
    // Row 0 is the header, so a count above 1 means there is at least one event to comment on.
    m_comment.EnableWindow(m_pGrid->GetRowCount() > 1 ? TRUE : FALSE);
}

int CPropertyPageBidirTable::CanZoomOnSelection()
{
    return ItemCount() >= 1 ? 1 : 0;
}

int CPropertyPageBidirTable::OnActivatePage()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(kPageShown, kPageMode, 0);
    // Selection handling is repeated on each activation because it sets the graph's markers 1 and
    // 2, which CPropertyPageMeasure also moves.
    OnGridSelection(0, 0);
    EnableComment();
    return 1;
}

void CPropertyPageBidirTable::ZoomOnSelection()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph || !Trace() || !m_pEntry->traceAB || m_pGrid->GetCurSel() < 1)
        return;
    auto item = Item(static_cast<int>(m_pGrid->GetCellData(0, m_pGrid->GetCurSel())));
    if (!item)
        return;
    ComPtr<IPhysicalEvent> spanStart;
    ComPtr<IEventCollection> tableAB;
    throwIfFailed(m_pEntry->traceAB->GetTrace()->get_EventTable(tableAB.put()), m_pEntry->traceAB->GetTrace());
    if (!tableAB)
        return;
    throwIfFailed(tableAB->get_SpanStartEvent(spanStart.put()), tableAB.get());
    // The cursors below are shifted by the A->B span start, or not at all when no span start is
    // set.
    LONG base = 0;
    if (spanStart)
        throwIfFailed(spanStart->get_CursorA(&base), spanStart.get());
    ComPtr<IEvent> ab, ba;
    throwIfFailed(item->get_EventAB(ab.put()), item.get());
    throwIfFailed(item->get_EventBA(ba.put()), item.get());
    LONG start = 0, end = 0, centre = 0;
    auto sectionAB = Query<IFiberSection>(ab.get());
    auto sectionBA = Query<IFiberSection>(ba.get());
    auto physicalAB = Query<IPhysicalEvent>(ab.get());
    auto physicalBA = Query<IPhysicalEvent>(ba.get());
    if (sectionAB && sectionBA) {
        LONG a1 = 0, a2 = 0, b1 = 0, b2 = 0;
        throwIfFailed(sectionAB->get_CursorA(&a1), sectionAB.get());
        throwIfFailed(sectionBA->get_CursorA(&a2), sectionBA.get());
        throwIfFailed(sectionAB->get_CursorB(&b1), sectionAB.get());
        throwIfFailed(sectionBA->get_CursorB(&b2), sectionBA.get());
        // The window covers the section as seen from both ends. With starts 100 and 110, ends 300
        // and 290 and a base of 50, it runs from 150 to 350 around 250.
        start = std::min(a1, a2);
        end = std::max(b1, b2);
        // The centre has to be computed before base is added to start and end; afterwards base
        // would be counted twice.
        centre = start + (end - start) / 2 + base;
        start += base;
        end += base;
    } else if (physicalAB && physicalBA) {
        LONG a1 = 0, a2 = 0, b1 = 0, b2 = 0;
        throwIfFailed(physicalAB->get_SubCursorA(&a1), physicalAB.get());
        throwIfFailed(physicalBA->get_SubCursorA(&a2), physicalBA.get());
        throwIfFailed(physicalAB->get_SubCursorB(&b1), physicalAB.get());
        throwIfFailed(physicalBA->get_SubCursorB(&b2), physicalBA.get());
        // A physical event is centred on its A->B cursor, not on the middle of the window, while
        // the sub-cursors of both directions set the width.
        throwIfFailed(physicalAB->get_CursorA(&centre), physicalAB.get());
        start = std::min(a1, a2) + base;
        end = std::max(b1, b2) + base;
        centre += base;
    } else {
        // With one direction missing, or an event on one side and a section on the other, the
        // graph keeps its present view.
        return;
    }
    graph->ZoomToSpan(centre, start, end, 0, 0, 0);
}
