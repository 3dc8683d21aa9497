#include "app/Duve/results/CDuveEventGrid.h"

#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"

using object_calls::Query;

BEGIN_MESSAGE_MAP(CDuveEventGrid, CXGrid)
    ON_WM_TIMER()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

namespace {


bool IsChanged(IUnknown* event)
{
    VARIANT_BOOL changed = VARIANT_FALSE;
    if (auto state = Query<IEventState>(event))
        throwIfFailed(state->get_EventChanged(&changed), state.get());
    return changed != VARIANT_FALSE;
}

ComPtr<IEvent> TableItem(CTraceInfo* record, int index)
{
    ITrace* trace = record ? record->GetTrace() : nullptr;
    if (!trace || index < 0)
        return {};
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    LONG count = 0;
    if (table)
        throwIfFailed(table->get_Count(&count), table.get());
    if (index >= count)
        return {};
    ComPtr<IEvent> item;
    throwIfFailed(table->get_Item(index, item.put()), table.get());
    return item;
}

} // namespace

CDuveEventGrid::~CDuveEventGrid()
{
    CloseNote();
}

void CDuveEventGrid::SetTraceInfo(CTraceInfo* trace)
{
    m_pTrace = SharedRecord(trace);
}

int CDuveEventGrid::EventIndexOfListRow(int listRow) const
{
    return static_cast<int>(GetList()->GetCellData(0, listRow));
}

CString CDuveEventGrid::GetRowTip(int eventIndex)
{
    auto item = TableItem(m_pTrace.get(), eventIndex);
    if (!item)
        return {};
    auto physical = Query<IPhysicalEvent>(item.get());
    if (!physical) {
        CString text = LoadResultString(IDS_FIBER_SECTION);
        if (IsChanged(item.get()))
            text += "\r\n" + LoadResultString(IDS_MARK_MODIFIED);
        return text;
    }
    LONG status = 0;
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Status(&status), physical.get());
    throwIfFailed(physical->get_Type(&type), physical.get());
    CString text = LoadResultString(EventTypeNameId(type, status, true));
    const bool added = (status & kAddedEventStatus) != 0;
    const bool changed = IsChanged(item.get());
    const UINT mark = added && changed ? IDS_MARK_ADDED_MODIFIED : added ? IDS_MARK_ADDED : changed ? IDS_MARK_MODIFIED : 0;
    if (mark)
        text += "\r\n" + LoadResultString(mark);
    return text;
}

DWORD CDuveEventGrid::GetRowHelpId(int eventIndex)
{
    auto item = TableItem(m_pTrace.get(), eventIndex);
    auto physical = Query<IPhysicalEvent>(item.get());
    if (!physical)
        return kHelpBase;
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Type(&type), physical.get());
    return kHelpBase + EventTypeSymbol(type);
}

BOOL CDuveEventGrid::PreTranslateMessage(MSG* msg)
{
    if (!GetList() || msg->hwnd != GetList()->GetSafeHwnd())
        return CXGrid::PreTranslateMessage(msg);
    const int x = static_cast<short>(LOWORD(msg->lParam));
    const int y = static_cast<short>(HIWORD(msg->lParam));
    const UINT flags = static_cast<UINT>(msg->wParam);
    switch (msg->message) {
    case WM_MOUSEMOVE:
        OnListMouseMove(flags, x, y);
        break;
    case WM_LBUTTONDOWN:
        OnListButtonDown(flags, x, y);
        break;
    case WM_LBUTTONUP:
        OnListButtonUp(flags, x, y);
        break;
    case WM_MOUSEWHEEL:
        // The list never scrolls by itself: the wheel steps the selection.
        StepSelection(static_cast<short>(HIWORD(msg->wParam)));
        return TRUE;
    default:
        break;
    }
    return CXGrid::PreTranslateMessage(msg);
}

void CDuveEventGrid::StepSelection(short delta)
{
    CXGridListBox* list = GetList();
    if (list->GetRowCount() <= 1 || delta == 0)
        return;
    const int selected = list->GetCurSel();
    if (delta < 0 && selected < list->GetRowCount() - 1)
        list->SelectNext();
    else if (delta > 0 && selected >= 1)
        list->SelectPrevious();
    else
        return;
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageW(parent, DUVE_WM_GRID_SELCHANGE, static_cast<WPARAM>(GetCurSel()), 0);
}

void CDuveEventGrid::OnListButtonDown(UINT, int, int)
{
    if (GetList()->GetRowCount() > 0)
        SetTimer(kNoteTimer, kNoteDelay);
}

void CDuveEventGrid::OnListButtonUp(UINT, int, int)
{
    KillTimer(kNoteTimer);
    CloseNote();
}

void CDuveEventGrid::OnListMouseMove(UINT, int x, int y)
{
    if (!m_pNote)
        return;
    const int row = GetList()->RowFromPoint(CPoint(x, y));
    if (row < 0)
        return;
    const int index = EventIndexOfListRow(row);
    if (index == m_nNoteEventIndex)
        return;
    m_nNoteEventIndex = index;
    m_pNote->SetText(GetRowTip(index));
    m_pNote->Invalidate();
}

void CDuveEventGrid::OnTimer(UINT_PTR id)
{
    if (id != kNoteTimer) {
        Default();
        return;
    }
    KillTimer(kNoteTimer);
    ShowNote();
}

void CDuveEventGrid::ShowNote()
{
    CWnd* main = AfxGetMainWnd();
    if (!m_pNote) {
        m_pNote = std::make_unique<CStickyNoteDlg>(main);
        if (!m_pNote->Create(nullptr)) {
            m_pNote.reset();
            return;
        }
        m_pNote->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetList()->GetFontHandle()), TRUE);
    }
    CRect list, frame, parent;
    GetList()->GetWindowRect(&list);
    (main ? main : GetTopLevelParent())->GetWindowRect(&frame);
    GetParent()->GetWindowRect(&parent);
    m_pNote->MoveWindow(list.right + 6, list.top, frame.right - list.right - 12, parent.bottom - list.top, FALSE);
    const int selected = GetList()->GetCurSel();
    m_nNoteEventIndex = selected >= 0 ? EventIndexOfListRow(selected) : -1;
    m_pNote->SetText(GetRowTip(m_nNoteEventIndex));
    m_pNote->Invalidate();
    m_pNote->ShowWindow(SW_SHOWNOACTIVATE);
}

void CDuveEventGrid::CloseNote()
{
    if (!m_pNote)
        return;
    if (m_pNote->GetSafeHwnd())
        m_pNote->DestroyWindow();
    m_pNote.reset();
}

LRESULT CDuveEventGrid::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    ClientToScreen(&point);
    CXGridListBox* list = GetList();
    list->ScreenToClient(&point);
    CRect client;
    list->GetClientRect(&client);
    DWORD help = 0;
    if (client.PtInRect(point)) {
        const int row = list->RowFromPoint(point);
        if (row >= 0)
            help = GetRowHelpId(EventIndexOfListRow(row));
    }
    if (help == 0)
        help = GetWindowContextHelpId();
    if (CWinApp* app = AfxGetApp()) {
        app->WinHelp(help, HELP_CONTEXTPOPUP);
        app->m_bHelpMode = FALSE;
    }
    return 0;
}
