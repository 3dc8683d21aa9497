#include "app/Duve/frame/CSideButtonBar.h"

#include "platform/framework/CDC.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/CRect.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CButtonGraph.h"

namespace {

// The format code of each line of a two-line face: centred, one line above the other.
constexpr UINT kTwoLineFormat = 0x202;

} // namespace

BEGIN_MESSAGE_MAP(CSideButtonBar, CDialogBar)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

BOOL CSideButtonBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(LOWORD(wParam)) - static_cast<int>(kFirstCommand);
    if (valid(index) && HIWORD(wParam) == BN_DOUBLECLICKED)
        wParam = MAKEWPARAM(LOWORD(wParam), BN_CLICKED);
    return CDialogBar::OnCommand(wParam, lParam);
}

CWnd* CSideButtonBar::GetButton(int index)
{
    if (!valid(index) || !m_hWnd)
        return nullptr;
    return GetDlgItem(static_cast<int>(kFirstCommand) + index);
}

int CSideButtonBar::GetState(int index) const
{
    return valid(index) ? at(index).state : 0;
}

void CSideButtonBar::SetState(int index, int state)
{
    if (!valid(index))
        return;
    at(index).state = state ? 1 : 0;
    showFace(index);
}

void CSideButtonBar::SetButtonText(int index, const CString& text, int state, bool twoLines, UINT format)
{
    if (!valid(index))
        return;
    auto& face = at(index).faces[state ? 1 : 0];
    const CString first = face.empty() ? CString() : face.front().text;
    face.clear();
    if (twoLines) {
        face.push_back({first, kTwoLineFormat, 0});
        face.push_back({text, kTwoLineFormat, 1});
    } else {
        face.push_back({text, format, 0});
    }
    showFace(index);
}

std::vector<CString> CSideButtonBar::GetFaceTexts(int index, int state) const
{
    std::vector<CString> texts;
    if (valid(index)) {
        for (const Line& line : at(index).faces[state ? 1 : 0])
            texts.push_back(line.text);
    }
    return texts;
}

void CSideButtonBar::SetColours(int index, COLORREF first, COLORREF second)
{
    if (!valid(index))
        return;
    at(index).colours = {first, second};
    showFace(index);
}

COLORREF CSideButtonBar::GetColour(int index, int state) const
{
    return valid(index) ? at(index).colours[state ? 1 : 0] : kNoColour;
}

void CSideButtonBar::SetMode(int index, int mode)
{
    if (valid(index))
        at(index).mode = mode;
}

int CSideButtonBar::GetMode(int index) const
{
    return valid(index) ? at(index).mode : 0;
}

void CSideButtonBar::SetPressed(int index, bool pressed)
{
    if (!valid(index))
        return;
    at(index).pressed = pressed;
    showFace(index);
}

bool CSideButtonBar::IsPressed(int index) const
{
    return valid(index) && at(index).pressed;
}

void CSideButtonBar::EnableButton(int index, BOOL enable)
{
    if (auto* button = GetButton(index))
        button->EnableWindow(enable);
}

void CSideButtonBar::ShowButton(int index, BOOL show)
{
    if (auto* button = GetButton(index))
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSideButtonBar::SetWidth(int width)
{
    m_sizeDefault.cx = width;
}

const std::vector<CSideButtonBar::Line>& CSideButtonBar::shownLines(int index) const
{
    const Button& button = at(index);
    const auto& face = button.faces[static_cast<std::size_t>(button.state)];
    return face.empty() ? button.faces[0] : face;
}

void CSideButtonBar::showFace(int index)
{
    auto* button = GetButton(index);
    if (!button)
        return;
    // The window text is the face's last line, so that a reader of the button finds its label;
    // a button given no text keeps its caption.
    const auto& lines = shownLines(index);
    if (!lines.empty())
        button->SetWindowText(lines.back().text);
    button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSideButtonBar::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    const int index = id - static_cast<int>(kFirstCommand);
    if (!valid(index) || !item) {
        Default();
        return;
    }
    const Button& button = at(index);
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect r(item->rcItem);
    const bool down = button.pressed || (item->itemState & ODS_SELECTED);
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    const COLORREF colour = button.colours[static_cast<std::size_t>(button.state)];
    dc.FillSolidRect(&r, colour == kNoColour ? GetSysColor(COLOR_BTNFACE) : colour);
    CRect edge = r;
    dc.DrawEdge(&edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const HFONT font = GetFontHandle();
    const HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
    std::vector<Line> lines = shownLines(index);
    // A button given no text shows its template caption.
    if (lines.empty())
        lines.push_back({CString(GetButton(index) ? GetButton(index)->GetWindowText() : CString()), 0x12, 0});
    for (const Line& line : lines) {
        if (line.text.IsEmpty())
            continue;
        const CString shown = CButtonGraph::WithoutMnemonics(line.text);
        CPoint at = CButtonGraph::TextPosition(r, dc.GetTextExtent(shown), line.format, 0, line.row);
        if (down)
            at.Offset(1, 1);
        CRect place(at.x, at.y, r.right, r.bottom);
        dc.DrawText(shown, &place, DT_SINGLELINE | DT_NOCLIP);
    }
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
    if (oldFont)
        dc.SelectObject(oldFont);
}
