/*
 * Runs the two-list picker as a window with six children: two lists and four buttons. OnCreate
 * builds the children from the rectangles of layoutFor, and OnSize moves them with the same
 * function. Button commands arrive at OnMiddleButtons, which moves text between the lists and then
 * calls OnSelChangeSource and OnSelChangeDest. Those two set which buttons are enabled and tell
 * the parent. Calls that change a list from code go through selectionHandled to reach the same two
 * handlers, so buttons and parent follow both routes.
 */
#include "ruro/Ruro/CSelList.h"

#include "ruro/Ruro/CustomControlClass.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"

#include <algorithm>
#include <cstring>

// The literal ids must stay equal to kSourceId (100), kDestId (101) and the range kAddId to kAllId
// (106 to 109) in the header; otherwise the children's notifications reach no handler.
BEGIN_MESSAGE_MAP(CSelList, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_LBN_SELCHANGE(100, OnSelChangeSource)
    ON_LBN_SELCHANGE(101, OnSelChangeDest)
    ON_COMMAND_RANGE(106, 109, OnMiddleButtons)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CSelList::CSelList() : m_crBack(::GetSysColor(COLOR_BTNFACE))
{
    // Exactly one list takes the wheel. These two calls must agree with the initial
    // m_pWheelTarget, which is the source list, because SwitchMouseWheelTarget only flips the
    // state it finds.
    m_listSource.EnableMouseWheel(TRUE);
    m_listDest.EnableMouseWheel(FALSE);
}

CSelList::~CSelList() = default;

BOOL CSelList::RegisterWndClass(HINSTANCE instance)
{
    return registerCustomControlClass(u"SELLIST", instance, customControlProc<CSelList>);
}

BOOL CSelList::UnregisterWndClass(HINSTANCE instance) { return unregisterCustomControlClass(u"SELLIST", instance); }

// An object that never went through Create deletes itself once its window is gone, so it has to
// come from new. After Create the caller owns the object and it is left alone.
void CSelList::PostNcDestroy()
{
    if (!m_bCreated)
        delete this;
}

BOOL CSelList::Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwListStyle, CFont* pFont)
{
    // The font and the flag are set before CWnd::Create because OnCreate runs inside that call and
    // reads m_pFont. With the flag already set, a window destroyed during a failed creation
    // doesn't delete the caller's object. A null font keeps the one given earlier.
    if (pFont)
        m_pFont = pFont;
    m_dwListStyle = dwListStyle;
    m_bCreated = TRUE;
    return CWnd::Create(nullptr, "SelList", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, pParent, nID);
}

// Splits the client area into source list, button column and destination list. For a client of 710
// by 200, listWidth is 253, so after deflating the lists span 1 to 252 and 458 to 709. The gap is
// 206, which puts the buttons at 252 + 45 = 297 with width 117, each 50 high. The casts drop
// fractions, and heights not divisible by four leave up to three pixels free at the bottom.
CSelList::Layout CSelList::layoutFor(const CRect& client) const
{
    Layout layout;
    const int listWidth = static_cast<int>(client.right * 0.35714285714285715);
    layout.source = CRect(client.left, client.top, listWidth, client.bottom);
    layout.dest = CRect(client.right - listWidth, client.top, client.right, client.bottom);
    layout.source.DeflateRect(1, 1);
    layout.dest.DeflateRect(1, 1);
    const int gap = layout.dest.left - layout.source.right;
    const int left = layout.source.right + static_cast<int>(gap * 0.2222222222222222);
    const int width = static_cast<int>(gap * 0.5714285714285714);
    const int height = client.bottom / 4;
    for (int i = 0; i < 4; ++i)
        layout.buttons[i] = CRect(left, i * height, left + width, (i + 1) * height);
    return layout;
}

// Both lists and all four buttons must exist before the two handlers at the end run, since these
// enable buttons and set the focus. The parent therefore already receives kChanged messages while
// the control is being created.
int CSelList::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const Layout layout = layoutFor(client);
    // The lists take the selection list's own style, whatever style Create was given.
    m_dwListStyle = GetStyle() | 0x40000001;
    m_listSource.Create(layout.source, this, kSourceId, m_dwListStyle);
    m_listDest.Create(layout.dest, this, kDestId, m_dwListStyle);
    m_listSource.SetCaptionText("SOURCE");
    m_listDest.SetCaptionText("DESTINATION");
    // The array order fixes the ids: entry i gets kAddId + i, and layoutFor's rectangle i.
    // Reordering it would tie a button to another command in OnMiddleButtons.
    CButton* buttons[] = {&m_btnAdd, &m_btnRemove, &m_btnClear, &m_btnAll};
    const char* texts[] = {">>>", "<<<", "CLEAR", "ALL"};
    for (UINT i = 0; i < 4; ++i)
        buttons[i]->Create(texts[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP, layout.buttons[i], this, kAddId + i);
    if (m_pFont) {
        m_listSource.SetFont(m_pFont);
        m_listDest.SetFont(m_pFont);
    }
    OnSelChangeSource();
    OnSelChangeDest();
    return 0;
}

void CSelList::OnDestroy()
{
    CWnd::OnDestroy();
    // The handle test skips children that were never created, as happens when OnCreate gives up
    // early.
    for (CWnd* child : {static_cast<CWnd*>(&m_listSource), static_cast<CWnd*>(&m_listDest),
             static_cast<CWnd*>(&m_btnAdd), static_cast<CWnd*>(&m_btnRemove), static_cast<CWnd*>(&m_btnClear),
             static_cast<CWnd*>(&m_btnAll)})
        if (child->GetSafeHwnd())
            child->DestroyWindow();
}

void CSelList::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A size message can find the lists without windows; there is nothing to place then.
    if (!m_listSource.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const Layout layout = layoutFor(client);
    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    m_listSource.SetWindowPos(nullptr, layout.source.left, layout.source.top, layout.source.Width(),
        layout.source.Height(), flags);
    m_listDest.SetWindowPos(nullptr, layout.dest.left, layout.dest.top, layout.dest.Width(), layout.dest.Height(),
        flags);
    CButton* buttons[] = {&m_btnAdd, &m_btnRemove, &m_btnClear, &m_btnAll};
    for (int i = 0; i < 4; ++i)
        buttons[i]->SetWindowPos(nullptr, layout.buttons[i].left, layout.buttons[i].top, layout.buttons[i].Width(),
            layout.buttons[i].Height(), flags);
}

BOOL CSelList::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CPen pen(PS_SOLID, 1, m_crBack);
    CBrush brush(m_crBack);
    // The previous pen and brush go back into the device context before the local ones are
    // destroyed at the end of the function, because GDI objects must not be deleted while
    // selected.
    CPen* previousPen = dc->SelectObject(&pen);
    CBrush* previousBrush = dc->SelectObject(&brush);
    dc->Rectangle(&client);
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
    return CWnd::OnEraseBkgnd(dc);
}

// The control has no keyboard handling of its own, so focus given to it is passed on to the source
// list.
void CSelList::OnSetFocus(CWnd* previous)
{
    CWnd::OnSetFocus(previous);
    m_listSource.SetFocus();
}

// SendMessage is synchronous: the parent's handler has finished before this returns, and it may
// see a control that is still in the middle of a button command.
void CSelList::notifyParent(WPARAM kind, LPARAM code)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(kChanged, kind, code);
}

// An empty list disables "all" and a missing selection disables "add". Focus is moved away before
// a button is disabled, since a disabled window that holds the focus would swallow keyboard input.
// When the last source item has been moved, the count is 0 and the selection negative, so focus
// goes to m_btnClear and then ends on m_btnRemove.
void CSelList::OnSelChangeSource()
{
    if (m_listSource.GetCount() == 0)
        m_btnClear.SetFocus();
    enable(m_btnAll, m_listSource.GetCount() != 0);
    if (m_listSource.GetCurSel() < 0)
        m_btnRemove.SetFocus();
    enable(m_btnAdd, m_listSource.GetCurSel() >= 0);
    notifyParent(1, 0);
}

// Mirrors OnSelChangeSource for the destination, with the clear and remove buttons depending on
// it. The second argument of notifyParent tells the parent which list was handled.
void CSelList::OnSelChangeDest()
{
    if (m_listDest.GetCount() == 0)
        m_btnAll.SetFocus();
    enable(m_btnClear, m_listDest.GetCount() != 0);
    if (m_listDest.GetCurSel() < 0)
        m_btnAdd.SetFocus();
    enable(m_btnRemove, m_listDest.GetCurSel() >= 0);
    notifyParent(1, 1);
}

// List boxes send no LBN_SELCHANGE for changes made by code, so the handler is called directly. 0
// means the source and every other value the destination, as in list().
void CSelList::selectionHandled(int nList)
{
    if (nList == 0)
        OnSelChangeSource();
    else
        OnSelChangeDest();
}

void CSelList::moveSelected(CBigList& from, CBigList& to)
{
    const int selected = from.GetCurSel();
    // The button is disabled without a selection; a command sent anyway moves nothing.
    if (selected < 0)
        return;
    // The text is copied out before the item is deleted, because the index refers to another item,
    // or none, afterwards.
    CString text;
    from.GetText(selected, text);
    from.DeleteString(static_cast<UINT>(selected));
    // Selection stays at the same position so that repeated clicks walk through the list. With
    // three items and index 2 selected, two remain and min(2, 1) selects the new last one; an
    // emptied list gets no selection.
    if (from.GetCount() > 0)
        from.SetCurSel(std::min(selected, from.GetCount() - 1));
    // The index returned by AddString is used rather than the last position, since a sorted list
    // may insert the text elsewhere.
    to.SetCurSel(to.AddString(text));
}

void CSelList::moveAll(CBigList& from, CBigList& to)
{
    // Item 0 is taken each time because deleting it shifts the rest up, so items are added in
    // their old order. The count is read once, which bounds the loop even if a deletion should
    // fail.
    for (int remaining = from.GetCount(); remaining > 0; --remaining) {
        CString text;
        from.GetText(0, text);
        to.AddString(text);
        from.DeleteString(0);
    }
    to.SetCurSel(0);
}

// The parent gets three messages per click: one for each list's handling, then wParam 0 with the
// button's code. For kClearId that code is 108 - 106 = 2. The default branch stands for kAllId,
// the only other id the message map lets through.
void CSelList::OnMiddleButtons(UINT id)
{
    switch (id) {
    case kAddId:
        moveSelected(m_listSource, m_listDest);
        break;
    case kRemoveId:
        moveSelected(m_listDest, m_listSource);
        break;
    case kClearId:
        moveAll(m_listDest, m_listSource);
        break;
    default:
        moveAll(m_listSource, m_listDest);
        break;
    }
    OnSelChangeSource();
    OnSelChangeDest();
    notifyParent(0, static_cast<LPARAM>(id - kAddId));
}

BOOL CSelList::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // The event is repacked for the target list. The cast keeps a negative delta within the high
    // word, so -120 travels as 0xFF88. Returning TRUE marks the message as handled.
    m_pWheelTarget->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)),
        MAKELPARAM(point.x, point.y));
    return TRUE;
}

// The old target is disabled before the pointer changes and the new one enabled after it, so a
// single list has the wheel on when this returns.
void CSelList::SwitchMouseWheelTarget()
{
    m_pWheelTarget->EnableMouseWheel(FALSE);
    m_pWheelTarget = m_pWheelTarget == &m_listSource ? &m_listDest : &m_listSource;
    m_pWheelTarget->EnableMouseWheel(TRUE);
}

// The buffer needs room for the text and its terminating zero, as no size is passed or checked. A
// null buffer only asks for the length; a negative result leaves the buffer untouched.
int CSelList::GetText(int nList, int index, LPTSTR buffer) const
{
    CString text;
    const int length = list(nList).GetText(index, text);
    if (length >= 0 && buffer)
        std::memcpy(buffer, text.str().c_str(), text.str().size() + 1);
    return length;
}

// The list's result is saved before the handler runs and is returned unchanged. The handler runs
// whatever the result, so the parent is notified after a failed call too; the editing calls below
// work the same way.
int CSelList::SetCurSel(int nList, int index)
{
    const int result = list(nList).SetCurSel(index);
    selectionHandled(nList);
    return result;
}

int CSelList::AddString(int nList, LPCTSTR text)
{
    const int result = list(nList).AddString(text);
    selectionHandled(nList);
    return result;
}

int CSelList::InsertString(int nList, int index, LPCTSTR text)
{
    const int result = list(nList).InsertString(index, text);
    selectionHandled(nList);
    return result;
}

int CSelList::DeleteString(int nList, UINT index)
{
    const int result = list(nList).DeleteString(index);
    selectionHandled(nList);
    return result;
}

int CSelList::Dir(UINT attributes, LPCTSTR spec, int nList)
{
    const int result = list(nList).Dir(attributes, spec);
    selectionHandled(nList);
    return result;
}

// Each list is emptied before its handler runs, so that the handler sees a count of 0 and disables
// the buttons depending on it.
void CSelList::ResetContent()
{
    m_listSource.ResetContent();
    OnSelChangeSource();
    m_listDest.ResetContent();
    OnSelChangeDest();
}

// Lists and buttons all take the font, and the pointer is remembered for RefreshFont. The CFont is
// not copied here, so it must stay alive as long as the control may use it.
void CSelList::SetFont(CFont* pFont, BOOL bRedraw)
{
    m_listSource.SetFont(pFont, bRedraw);
    m_listDest.SetFont(pFont, bRedraw);
    for (CButton* button : {&m_btnAdd, &m_btnRemove, &m_btnClear, &m_btnAll})
        button->SetFont(pFont, bRedraw);
    m_pFont = pFont;
}

// Applies the remembered font again with a redraw; without one it does nothing.
void CSelList::RefreshFont()
{
    if (m_pFont)
        SetFont(m_pFont, TRUE);
}
