#include "ruro/Ruro/CButtonGraph.h"

#include "ruro/Ruro/UtilDrawing.h"

#include "platform/controls/ImageApi.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRgn.h"
#include "platform/resources/ResourceApi.h"

#include <algorithm>
#include <cctype>
#include <string>

IMPLEMENT_DYNCREATE(CButtonGraph, CBasicButton)

BEGIN_MESSAGE_MAP(CButtonGraph, CBasicButton)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCentred = 0x12;
constexpr COLORREF kNoColour = 0xFFFFFFFF;
const COLORREF kLight = RGB(255, 255, 255);
const COLORREF kDark = RGB(64, 64, 64);

bool endsWithIco(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".ico";
}

void line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void arc(CDC& dc, const CRect& box, POINT from, POINT to)
{
    ::Arc(dc.GetSafeHdc(), box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
}

// Every colour rgbMask of the bitmap becomes the button face.
void mapColour(CBitmap& bitmap, COLORREF rgbMask)
{
    BITMAP info{};
    if (!bitmap.GetBitmap(&info))
        return;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            if (memory.GetPixel(x, y) == rgbMask)
                memory.SetPixel(x, y, face);
        }
    }
    memory.SelectObject(old);
}

CSize iconSize()
{
    return {::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
}

} // namespace

std::unique_ptr<CButtonIcon> makeButtonIcon(LPCTSTR name, UINT flags, int x, int y)
{
    if (IS_INTRESOURCE(name)) {
        auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        if (id >= 32512 && id <= 32516)
            return std::make_unique<CButtonIcon>(::LoadIconW(nullptr, MAKEINTRESOURCEW(id)), x, y, flags, FALSE);
        return std::make_unique<CButtonIcon>(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)), x, y,
            flags, TRUE);
    }
    std::u16string wide = CString(name).toUtf16();
    if (endsWithIco(name)) {
        auto icon = static_cast<HICON>(::LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
        return std::make_unique<CButtonIcon>(icon, x, y, flags, TRUE);
    }
    return std::make_unique<CButtonIcon>(::LoadIconW(::GetModuleHandleW(nullptr), wide.c_str()), x, y, flags, TRUE);
}

std::unique_ptr<CButtonBitmap> makeButtonBitmap(UINT idBitmap, UINT flags, int x, int y, COLORREF rgbMask,
    UINT idDisabled)
{
    auto bitmap = std::make_unique<CBitmap>();
    if (bitmap->LoadBitmap(idBitmap) && rgbMask != kNoColour)
        mapColour(*bitmap, rgbMask);
    std::unique_ptr<CBitmap> disabled;
    if (idDisabled != kNoColour) {
        disabled = std::make_unique<CBitmap>();
        disabled->LoadBitmap(idDisabled);
    }
    return std::make_unique<CButtonBitmap>(bitmap.release(), x, y, flags, TRUE, disabled.release());
}

CButtonGraph::CButtonGraph()
    : m_pLists(&m_ownLists), m_rgbFaceDown(::GetSysColor(COLOR_BTNFACE)), m_rgbFaceUp(::GetSysColor(COLOR_BTNFACE)),
      m_rgbTextDown(::GetSysColor(COLOR_BTNTEXT)), m_rgbTextUp(::GetSysColor(COLOR_BTNTEXT))
{
}

BOOL CButtonGraph::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_pLists->strings.push_front(std::make_unique<CButtonString>(CString(caption), 0, 0, kCentred));
    return Create(kPushMode, caption, style, rect, parent, id, 1, 0);
}

BOOL CButtonGraph::Create(int nMode, LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    UINT sizeOfButton, UINT nStyle)
{
    m_nStyle = nStyle;
    return CBasicButton::Create(nMode, caption, style, rect, parent, id, sizeOfButton);
}

void CButtonGraph::PreSubclassWindow()
{
    if (!m_bCreating)
        m_pLists->strings.push_front(std::make_unique<CButtonString>(GetWindowText(), 0, 0, kCentred));
    CBasicButton::PreSubclassWindow();
}

void CButtonGraph::AddString(const CString& text, UINT flags, int x, int y, CFont* font)
{
    auto item = std::make_unique<CButtonString>(text, x, y, flags);
    item->m_pFont = font;
    m_pLists->strings.push_front(std::move(item));
}

void CButtonGraph::DelString()
{
    m_pLists->strings.clear();
    if (m_hWnd)
        Invalidate(TRUE);
}

CString CButtonGraph::GetFirstString() const
{
    return m_pLists->strings.empty() ? CString() : m_pLists->strings.front()->m_text;
}

void CButtonGraph::AddBitmap(UINT idBitmap, UINT flags, int x, int y, COLORREF rgbMask, UINT idDisabled)
{
    m_pLists->bitmaps.push_front(makeButtonBitmap(idBitmap, flags, x, y, rgbMask, idDisabled));
}

void CButtonGraph::AddBitmap(CBitmap* pBitmap, UINT flags, int x, int y, CBitmap* pDisabled)
{
    m_pLists->bitmaps.push_front(std::make_unique<CButtonBitmap>(pBitmap, x, y, flags, FALSE, pDisabled));
}

void CButtonGraph::DelBitmap()
{
    m_pLists->bitmaps.clear();
    if (m_hWnd)
        Invalidate(TRUE);
}

void CButtonGraph::AddIcon(LPCTSTR name, UINT flags, int x, int y)
{
    m_pLists->icons.push_front(makeButtonIcon(name, flags, x, y));
}

void CButtonGraph::AddIcon(HICON hIcon, UINT flags, int x, int y)
{
    m_pLists->icons.push_front(std::make_unique<CButtonIcon>(hIcon, x, y, flags, FALSE));
}

void CButtonGraph::AddDIB(UINT idBitmap, UINT flags, int x, int y)
{
    m_pLists->dibs.push_front(std::make_unique<CButtonDIB>(std::make_unique<CDib>(idBitmap), x, y, flags));
}

void CButtonGraph::SetFont(CFont* pFont, BOOL bRedraw)
{
    m_pFont = pFont;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? static_cast<HFONT>(*pFont) : nullptr), bRedraw);
}

CPoint CButtonGraph::PicturePosition(const CRect& r, CSize size, UINT flags, int x, int y)
{
    CPoint at(0, 0);
    if (flags & 4)
        at.x = r.right - size.cx - 2;
    else if (flags & 1)
        at.x = r.left + 2;
    else if (flags & 2)
        at.x = r.left + (r.right - r.left - size.cx) / 2;
    else if (flags & 0x40)
        at.x = r.left + x + 2;
    if (flags & 0x20)
        at.y = r.bottom - size.cy - 2;
    else if (flags & 8)
        at.y = r.top + 2;
    else if (flags & 0x10)
        at.y = r.top + (r.bottom - r.top - size.cy) / 2;
    else if (flags & 0x40)
        at.y = r.top + y + 2;
    return at;
}

CPoint CButtonGraph::TextPosition(const CRect& r, CSize size, UINT flags, int x, int y)
{
    const int middleY = r.top + (r.bottom - r.top - size.cy) / 2;
    const int middleX = r.left + (r.right - r.left - size.cx) / 2;
    CPoint at(0, 0);
    // Each rule that applies replaces the ones before it.
    if (flags & 0x40) {
        at.y = r.top + size.cy * y + 4;
        at.x = r.left + x + 4;
    }
    if (flags & 0x10)
        at.y = middleY;
    if (flags & 2)
        at.x = middleX;
    if (flags & 0x80)
        at.y = middleY + size.cy * y;
    if (flags & 0x100)
        at.x = middleX + size.cx * x;
    if (flags & 0x200)
        at.y = middleY + size.cy * y - (size.cy >> 1);
    if (flags & 0x400)
        at.x = middleX + size.cx * x - (size.cx >> 1);
    if (flags & 8)
        at.y = r.top + 4;
    if (flags & 1)
        at.x = (flags & 0x800) ? r.left + x + 4 : r.left + 4;
    if (flags & 0x20)
        at.y = r.bottom - size.cy - 4;
    if (flags & 4)
        at.x = r.right - size.cx - 4;
    return at;
}

CString CButtonGraph::WithoutMnemonics(const CString& text)
{
    std::string in = text.GetString();
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '&') {
            out += in[i];
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return CString(out.c_str());
}

void CButtonGraph::DrawItem(DRAWITEMSTRUCT* item)
{
    if (m_bDrawLocked || !item || !::RectVisible(item->hDC, &item->rcItem))
        return;
    CDC* dc = duveTemporaryDC(item->hDC);
    CFont* oldFont = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
    if (m_nState & kDown) {
        BorderDown(item);
        BmpDown(item);
        DibDown(item);
        IconDown(item);
        TexteDown(item);
    } else {
        BorderUp(item);
        BmpUp(item);
        DibUp(item);
        IconUp(item);
        TexteUp(item);
    }
    if ((item->itemState & ODS_FOCUS) && m_bShowFocus)
        DrawFocus(item);
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CButtonGraph::drawBorder(DRAWITEMSTRUCT* item, bool down)
{
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect r(item->rcItem);
    if (m_nStyle == 0) {
        CBrush face(down ? m_rgbFaceDown : m_rgbFaceUp);
        dc.FillRect(&r, &face);
        dc.DrawEdge(&r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        return;
    }
    drawShapedFace(dc, r, down);
}

void CButtonGraph::drawShapedFace(CDC& dc, const CRect& whole, bool down)
{
    const int L = whole.left;
    const int Rt = whole.right;
    const int l = whole.left + 1;
    const int t = whole.top + 1;
    const int r = whole.right - 2;
    const int b = whole.bottom - 2;
    const int m = l + (r - l) / 2;

    CRgn left;
    CRgn right;
    CRgn face;
    CRgn part;
    face.CreateRectRgn(0, 0, 0, 0);
    if (m_nStyle & (kRoundLeft | kShallowLeft)) {
        int boxRight = (m_nStyle & kRoundLeft) ? l + (b - t) : l + (r - l) / 6;
        int g = (m_nStyle & kRoundLeft) ? l + (b - t) / 2 : l + (r - l) / 12;
        left.CreateEllipticRgn(l, t, boxRight, b);
        part.CreateRectRgn(g, t, m, b);
        left.CombineRgn(&left, &part, RGN_OR);
    } else {
        left.CreateRectRgn(l, t, l + (Rt - l - 2) / 2, b);
    }
    CRgn rightPart;
    if (m_nStyle & (kRoundRight | kShallowRight)) {
        int boxLeft = (m_nStyle & kRoundRight) ? r - (b - t) : r - (r - l) / 6;
        int f = (m_nStyle & kRoundRight) ? r - (b - t) / 2 : r - (r - l) / 12;
        right.CreateEllipticRgn(boxLeft, t, r, b);
        rightPart.CreateRectRgn(m, t, f, b);
        right.CombineRgn(&right, &rightPart, RGN_OR);
    } else {
        right.CreateRectRgn(L + (Rt - L - 3) / 2 + 1, t, Rt - 2, b);
    }
    face.CombineRgn(&left, &right, RGN_OR);
    CBrush brush(down ? m_rgbFaceDown : m_rgbFaceUp);
    dc.FillRgn(&face, &brush);

    CPen light(PS_SOLID, 2, kLight);
    CPen dark(PS_SOLID, 2, kDark);
    CPen* first = down ? &dark : &light;
    CPen* second = down ? &light : &dark;
    CPen* oldPen = dc.SelectObject(first);
    if (m_nStyle & kRoundLeft) {
        int g = l + (b - t) / 2;
        CRect box(l, t, l + (b - t), b);
        line(dc, m + 1, t, g, t);
        arc(dc, box, {g, t}, {l, b});
        dc.SelectObject(second);
        arc(dc, box, {l, b}, {g, b});
        line(dc, g, b, m, b);
    } else if (m_nStyle & kShallowLeft) {
        int g = l + (r - l) / 12;
        CRect box(l, t, l + (r - l) / 6, b);
        line(dc, m + 1, t, g, t);
        arc(dc, box, {g, t}, {g, b});
        dc.SelectObject(second);
        line(dc, g, b, m, b);
    } else {
        int n = l + (Rt - l - 2) / 2;
        line(dc, n, t, l, t);
        dc.LineTo(l, b);
        dc.SelectObject(second);
        dc.LineTo(n, b);
    }
    dc.SelectObject(first);
    if (m_nStyle & kRoundRight) {
        int f = r - (b - t) / 2;
        CRect box(r - (b - t), t, r, b);
        line(dc, m, t, f, t);
        arc(dc, box, {r, t}, {f, t});
        dc.SelectObject(second);
        arc(dc, box, {f, b}, {r, t});
        line(dc, f, b, m, b);
    } else if (m_nStyle & kShallowRight) {
        int f = r - (r - l) / 12;
        CRect box(r - (r - l) / 6, t, r, b);
        line(dc, m, t, f, t);
        dc.SelectObject(second);
        arc(dc, box, {f, b}, {f, t});
        line(dc, f, b, m, b);
    } else {
        int n = L + (Rt - L - 3) / 2 + 1;
        line(dc, n, t, Rt - 2, t);
        dc.SelectObject(second);
        dc.LineTo(Rt - 2, b);
        dc.LineTo(n, b);
    }
    dc.SelectObject(oldPen);
}

void CButtonGraph::drawTexts(DRAWITEMSTRUCT* item, bool down)
{
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect r(item->rcItem);
    int oldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF oldColour = dc.SetTextColor(down ? m_rgbTextDown : m_rgbTextUp);
    const bool disabled = showsDisabled();
    for (const auto& text : m_pLists->strings) {
        if (text->m_text.IsEmpty())
            continue;
        CFont* oldFont = text->m_pFont ? dc.SelectObject(text->m_pFont) : nullptr;
        CString shown = WithoutMnemonics(text->m_text);
        CPoint at = TextPosition(r, dc.GetTextExtent(shown), text->m_flags, text->m_x, text->m_y);
        if (disabled) {
            util_DrawDisableState(&dc, shown.GetString(), CRect(at.x, at.y, r.right, r.bottom), 0);
        } else {
            if (down)
                at.Offset(1, 1);
            CRect place(at.x, at.y, r.right, r.bottom);
            dc.DrawText(text->m_text, &place, DT_SINGLELINE | DT_NOCLIP);
        }
        if (oldFont)
            dc.SelectObject(oldFont);
    }
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void CButtonGraph::drawIcons(DRAWITEMSTRUCT* item, bool down)
{
    CRect r(item->rcItem);
    for (const auto& icon : m_pLists->icons) {
        if (!icon->m_hIcon)
            continue;
        CSize size = iconSize();
        CPoint at = PicturePosition(r, size, icon->m_flags, icon->m_x, icon->m_y);
        if (down)
            at.Offset(1, 1);
        ::DrawIconEx(item->hDC, at.x, at.y, icon->m_hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    }
}

void CButtonGraph::drawBitmaps(DRAWITEMSTRUCT* item, bool down)
{
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect r(item->rcItem);
    const bool disabled = showsDisabled();
    for (const auto& bitmap : m_pLists->bitmaps) {
        BITMAP info{};
        if (!bitmap->m_pBitmap || !bitmap->m_pBitmap->GetSafeHandle() || !bitmap->m_pBitmap->GetBitmap(&info))
            continue;
        CPoint at = PicturePosition(r, {info.bmWidth, info.bmHeight}, bitmap->m_flags, bitmap->m_x, bitmap->m_y);
        if (down)
            at.Offset(1, 1);
        if (disabled) {
            CBitmap* shown = bitmap->m_pDisabled && bitmap->m_pDisabled->GetSafeHandle() ? bitmap->m_pDisabled
                                                                                         : bitmap->m_pBitmap;
            ::DrawStateW(dc.GetSafeHdc(), ::GetSysColorBrush(COLOR_BTNTEXT), nullptr,
                reinterpret_cast<LPARAM>(static_cast<HBITMAP>(*shown)), 0, at.x, at.y, 0, 0, DST_BITMAP | DSS_DISABLED);
            continue;
        }
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(bitmap->m_pBitmap);
        dc.BitBlt(at.x, at.y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
}

void CButtonGraph::drawDibs(DRAWITEMSTRUCT* item, bool down)
{
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect r(item->rcItem);
    const bool disabled = showsDisabled();
    for (const auto& dib : m_pLists->dibs) {
        if (!dib->m_pDib)
            continue;
        dib->m_pDib->ChangeLastPaletteEntry(down ? m_rgbFaceDown : m_rgbFaceUp);
        CSize size = dib->m_pDib->GetDimensions();
        CRect place;
        if (dib->m_flags == kCentred) {
            place = down ? CRect(r.left + 4, r.top + 4, r.right - 3, r.bottom - 3)
                         : CRect(r.left + 3, r.top + 3, r.right - 4, r.bottom - 4);
        } else {
            CPoint at = PicturePosition(r, size, dib->m_flags, dib->m_x, dib->m_y);
            if (down)
                at.Offset(1, 1);
            place = CRect(at, size);
        }
        if (!disabled) {
            dib->m_pDib->Draw(&dc, place);
            continue;
        }
        HGDIOBJ oldBrush = dc.SelectObject(::GetSysColorBrush(COLOR_BTNTEXT));
        dib->m_pDib->DrawDisabled(&dc, place);
        dc.SelectObject(oldBrush);
    }
}

void CButtonGraph::FocusRect(CDC* dc, CRect rect)
{
    for (int x = rect.left; x <= rect.right; x += 2) {
        dc->SetPixel(x, rect.top, kDark);
        dc->SetPixel(x, rect.bottom, kDark);
    }
    for (int y = rect.top; y <= rect.bottom; y += 2) {
        dc->SetPixel(rect.left, y, kDark);
        dc->SetPixel(rect.right, y, kDark);
    }
    dc->SetPixel(rect.right, rect.bottom, kDark);
}

void CButtonGraph::DrawFocus(DRAWITEMSTRUCT* item)
{
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    if (m_nStyle == 0) {
        FocusRect(&dc, CRect(3, 3, W - 4, H - 4));
        return;
    }
    CPen pen(PS_SOLID, 1, kDark);
    CPen* oldPen = dc.SelectObject(&pen);
    const int mid = W / 2;
    if (m_nStyle & (kRoundLeft | kShallowLeft)) {
        int b = (m_nStyle & kRoundLeft) ? 4 + (mid - 4) / 2 : 4 + (mid - 4) / 6;
        line(dc, b, 4, mid, 4);
        line(dc, b, H - 5, mid, H - 5);
        arc(dc, CRect(4, 4, 2 * b - 4, H - 5), {b, 4}, {b, H - 5});
    } else {
        POINT points[] = {{mid, 4}, {4, 4}, {4, H - 5}, {mid, H - 5}};
        dc.Polyline(points, 4);
    }
    if (m_nStyle & (kRoundRight | kShallowRight)) {
        int d = (m_nStyle & kRoundRight) ? mid + (W - 6 - mid) / 2
                                         : mid + static_cast<int>(static_cast<float>(W - 6 - mid) * 0.86956525F);
        line(dc, mid, 4, d, 4);
        line(dc, mid, H - 5, d, H - 5);
        arc(dc, CRect(2 * d - (W - 6), 4, W - 6, H - 5), {d, H - 5}, {d, 4});
    } else {
        POINT points[] = {{mid, 4}, {W - 6, 4}, {W - 6, H - 5}, {mid, H - 5}};
        dc.Polyline(points, 4);
    }
    dc.SelectObject(oldPen);
}
