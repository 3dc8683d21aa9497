/*
 * Turns the dialog template's buttons into two-face graphic buttons and lets the frame drive them
 * by index. InitBar must run once the dialog's controls exist: it attaches the button objects to
 * them, and until then GetButton gives null and the calls built on it do nothing. Modes, colours
 * and texts go straight to the button objects, which are redrawn only if they have a window. The
 * font is borrowed, never owned, and each resize ends by moving the last two buttons.
 */
#include "app/Duve/frame/CXQvtButtonBar.h"

#include "platform/framework/CRect.h"
#include "platform/win/WinApi.h"

BEGIN_MESSAGE_MAP(CXQvtButtonBar, CBasicBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXQvtButtonBar::CXQvtButtonBar()
{
    for (auto& b : m_buttons)
        b.SetAcceptFocus(FALSE);
}

CXQvtButtonBar::~CXQvtButtonBar()
{
    // The handle belongs to the window, so it is let go before CFont's destructor could delete it.
    m_windowFont.Detach();
}

void CXQvtButtonBar::InitBar()
{
    for (int index = 0; index < kButtonCount; ++index) {
        CButtonGraph2s& b = button(index);
        // The template's ids must run on without a gap, since index 0 is taken as 9002 and index
        // 10 as 9012.
        b.SubclassDlgItem(static_cast<int>(kFirstCommand) + index, this);
        // The template's caption stands on both faces until the frame gives a face its own text.
        if (const CString caption = b.GetFirstString(0); !caption.IsEmpty())
            b.AddString(1, caption, kCentred);
    }
    CFont* font = GetFont();
    for (auto& b : m_buttons) {
        b.SetFont(font, TRUE);
        b.SetMode(0);
    }
}

CButtonGraph2s* CXQvtButtonBar::GetButton(int index)
{
    if (!valid(index) || !button(index).m_hWnd)
        return nullptr;
    return &button(index);
}

int CXQvtButtonBar::GetState(int index)
{
    return valid(index) ? button(index).GetExState() : 0;
}

// The graphic button shows its other face at every SetState: only a change is passed on.
void CXQvtButtonBar::SetState(int index, int state)
{
    CButtonGraph2s* b = GetButton(index);
    // Any value but 0 counts as 1, so SetState(i, 5) on a button already showing face 1 does
    // nothing.
    if (!b || b->GetExState() == (state ? 1 : 0))
        return;
    b->SetState(state ? TRUE : FALSE, TRUE);
}

void CXQvtButtonBar::SetButtonMode(int index, int mode)
{
    if (valid(index))
        button(index).SetMode(mode);
}

int CXQvtButtonBar::GetButtonMode(int index)
{
    return valid(index) ? button(index).GetMode() : 0;
}

bool CXQvtButtonBar::IsPressed(int index)
{
    return valid(index) && (button(index).CBasicButton::GetState() & CBasicButton::kDown) != 0;
}

void CXQvtButtonBar::SetColours(int index, COLORREF first, COLORREF second)
{
    if (!valid(index))
        return;
    CButtonGraph2s& b = button(index);
    // The setters' numbers run against the states: the colour of state 0 goes to the "2" setters,
    // that of state 1 to the "1" setters.
    b.SetRgbBkColor2(first);
    b.SetRgbFgColor2(first);
    b.SetRgbBkColor1(second);
    b.SetRgbFgColor1(second);
    if (b.m_hWnd)
        b.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CXQvtButtonBar::SetButtonText(int index, const CString& text, int state, BOOL twoLines, UINT format)
{
    if (!valid(index))
        return;
    CButtonGraph2s& b = button(index);
    // Read before DelString, which would take the line that the two-line form keeps.
    const CString former = b.GetFirstString(state);
    b.DelString(state);
    if (!twoLines) {
        b.AddString(state, text, format, 0, 0);
    } else {
        // Both lines take the two-line code, so the caller's format counts for one line only. A
        // face "A" given "B" shows A over B; given "C" next, it shows A over C.
        b.AddString(state, former, kTwoLineFormat, 0, 0);
        b.AddString(state, text, kTwoLineFormat, 0, 1);
    }
    if (b.m_hWnd)
        b.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Drawn at once, as its face is: a command that goes on (a stop waiting for the instrument) must
// not leave a button drawn as taking taps it no longer takes.
void CXQvtButtonBar::EnableButton(int index, BOOL enable)
{
    auto* b = GetButton(index);
    if (!b)
        return;
    b->EnableWindow(enable);
    if (b->m_hWnd)
        b->UpdateWindow();
}

void CXQvtButtonBar::ShowButton(int index, BOOL show)
{
    if (auto* b = GetButton(index))
        b->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CXQvtButtonBar::SetWidth(int width)
{
    m_sizeDefault.cx = width;
}

void CXQvtButtonBar::SetFont(CFont* font, BOOL redraw)
{
    // Kept even without a window, so that InitBar finds it through GetFont. The caller keeps
    // ownership and must keep the font alive while the bar uses it.
    m_pFont = font;
    if (!m_hWnd)
        return;
    for (auto& b : m_buttons) {
        if (b.m_hWnd)
            b.SetFont(font, TRUE);
    }
    if (redraw == 1)
        Invalidate(TRUE);
}

CFont* CXQvtButtonBar::GetFont()
{
    if (m_pFont)
        return m_pFont;
    if (!m_hWnd)
        return nullptr;
    // Detached first so that the old handle is dropped, not deleted. The pointer returned is to
    // this one member, which the next call fills again.
    m_windowFont.Detach();
    m_windowFont.m_hObject = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    return m_windowFont.GetSafeHandle() ? &m_windowFont : nullptr;
}

void CXQvtButtonBar::OnSize(UINT type, int cx, int cy)
{
    CBasicBar::OnSize(type, cx, cy);
    keepLastButtonsAtTheBottom();
}

// The gap under Exit equals the gap above the top button.
void CXQvtButtonBar::keepLastButtonsAtTheBottom()
{
    // A resize that comes before InitBar finds no buttons and moves nothing.
    CWnd* about = GetButton(side_bar::kAbout);
    CWnd* exit = GetButton(side_bar::kExit);
    CWnd* start = GetButton(side_bar::kStart);
    if (!about || !exit || !start)
        return;
    auto placed = [this](CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    CRect bar;
    GetWindowRect(&bar);
    ScreenToClient(&bar);
    const CRect aboutRect = placed(about);
    const CRect exitRect = placed(exit);
    // With the bar's bottom at 600, Start's top at 8 and Exit's bottom at 500, dy is 92: Exit then
    // ends at 592, 8 above the edge, and a second pass gives 0. A shrinking bar gives a negative
    // dy and moves the buttons up.
    const int dy = bar.bottom - placed(start).top - exitRect.bottom;
    if (dy == 0)
        return;
    // About moves by the same amount as Exit, which keeps the distance between the two.
    for (auto [w, r] : {std::pair{about, aboutRect}, std::pair{exit, exitRect}})
        w->SetWindowPos(nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
