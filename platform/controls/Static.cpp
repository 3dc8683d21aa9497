/*
 * Shows a text, picture, rectangle, frame or line, chosen by the kind in the window style, or lets
 * the parent draw it. A picture comes either from a resource at creation, through loadImage, or
 * later by message, through setImage; both then fit the window to it. m_ownsImage records whether
 * the control must delete the picture itself. paint finishes the simple shapes at once and passes
 * the rest to paintText or paintImage after filling the background.
 */
#include "platform/controls/Static.h"

#include "platform/controls/ClassicLook.h"
#include "platform/controls/ImageApi.h"

LRESULT Static::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        loadImage(reinterpret_cast<const CREATESTRUCTW*>(lParam));
        // Creation goes on even when the picture could not be loaded; the control is then just
        // empty.
        return 0;
    case WM_DESTROY:
        // A bitmap the control loaded itself is its own; icons are shared.
        if (m_ownsImage && m_image)
            DeleteObject(m_image);
        m_image = nullptr;
        return handleDefault(message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // Without SS_NOTIFY the mouse passes through to the window beneath, so a label does not
        // swallow clicks.
        return (style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (style() & SS_NOTIFY)
            notifyCommand(STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (style() & SS_NOTIFY)
            notifyCommand(STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (style() & SS_NOTIFY)
            notifyCommand(wParam ? STN_ENABLE : STN_DISABLE);
        invalidate();
        return 0;
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(setImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return m_imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_image) : 0;
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(setImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        // Asking for another type than the one held gives 0, so a bitmap is not handed out as an
        // icon.
        return wParam == m_imageType ? reinterpret_cast<LRESULT>(m_image) : 0;
    case WM_SETTEXT: {
        // The default procedure stores the new text first; the repaint then shows it.
        auto result = DefWindowProcW(hwnd(), message, wParam, lParam);
        invalidate();
        return result;
    }
    default:
        return handleDefault(message, wParam, lParam);
    }
}

// SS_ICON and SS_BITMAP made with a resource's name or ordinal (0xFFFF and the ordinal, as a
// dialog template gives it) show that picture of the creating module, and take its size.
void Static::loadImage(const CREATESTRUCTW* create)
{
    // An ordinal passed as a bare pointer is turned away here, before name[0] is read, because it
    // does not point to memory.
    if (!create || (kind() != SS_ICON && kind() != SS_BITMAP) || !create->lpszName || IS_INTRESOURCE(create->lpszName))
        return;
    LPCWSTR name = create->lpszName;
    // The name {0xFFFF, 101} stands for resource number 101.
    if (name[0] == 0xFFFF)
        name = MAKEINTRESOURCEW(name[1]);
    else if (!name[0])
        return;
    bool icon = kind() == SS_ICON;
    auto image = icon ? LoadImageW(create->hInstance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED)
                      : LoadImageW(create->hInstance, name, IMAGE_BITMAP, 0, 0, 0);
    if (!image)
        return;
    m_image = image;
    m_imageType = icon ? IMAGE_ICON : IMAGE_BITMAP;
    // The icon was loaded with LR_SHARED and belongs to the system; the bitmap is a private copy
    // that WM_DESTROY has to delete.
    m_ownsImage = !icon;
    fitToImage();
}

// An icon or bitmap static takes the size of its picture, unless it centres the picture in itself.
void Static::fitToImage()
{
    if ((kind() != SS_ICON && kind() != SS_BITMAP) || !m_image || (style() & SS_CENTERIMAGE))
        return;
    auto size = classic::imageSize(m_image, m_imageType);
    SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HANDLE Static::setImage(UINT type, HANDLE image)
{
    if (m_ownsImage && m_image && m_image != image)
        DeleteObject(m_image);
    // A picture set by message remains the caller's, so WM_DESTROY will not delete it.
    m_ownsImage = false;
    auto old = m_image;
    m_image = image;
    m_imageType = type;
    fitToImage();
    invalidate();
    return old;
}

void Static::paint(HDC dc)
{
    auto client = clientRect();
    auto brush = controlColor(dc, WM_CTLCOLORSTATIC);
    RECT edge = client;
    switch (kind()) {
    case SS_BLACKRECT:
        classic::fill(dc, client, COLOR_WINDOWFRAME);
        return;
    case SS_GRAYRECT:
        classic::fill(dc, client, COLOR_BTNSHADOW);
        return;
    case SS_WHITERECT:
        classic::fill(dc, client, COLOR_3DHILIGHT);
        return;
    case SS_BLACKFRAME:
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        return;
    case SS_GRAYFRAME:
        FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    case SS_WHITEFRAME:
        FrameRect(dc, &client, GetSysColorBrush(COLOR_3DHILIGHT));
        return;
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
        return;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
        return;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
        return;
    // The parent draws the whole control, background included. The structure can live on the stack
    // because SendMessageW returns only after the parent has handled it; without a parent nothing
    // is drawn.
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_STATIC;
        item.CtlID = static_cast<UINT>(id());
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = isEnabled() ? 0 : ODS_DISABLED;
        item.hwndItem = hwnd();
        item.hDC = dc;
        item.rcItem = client;
        if (auto owner = parent())
            SendMessageW(owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return;
    }
    default:
        break;
    }
    FillRect(dc, &client, brush);
    if (style() & SS_SUNKEN)
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    if (kind() == SS_ICON || kind() == SS_BITMAP)
        paintImage(dc, client);
    else
        paintText(dc, client);
}

void Static::paintText(HDC dc, const RECT& client)
{
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    switch (kind()) {
    case SS_CENTER:
        format |= DT_CENTER;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        // Replaces the flags instead of adding to them, which drops DT_WORDBREAK so the text stays
        // on one line.
        format = DT_SINGLELINE | DT_EXPANDTABS;
        break;
    default:
        break;
    }
    if (style() & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if (style() & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style() & SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    classic::text(dc, text(), client, format, isEnabled());
}

void Static::paintImage(HDC dc, const RECT& client)
{
    if (!m_image)
        return;
    auto size = classic::imageSize(m_image, m_imageType);
    int x = client.left;
    int y = client.top;
    if (style() & SS_CENTERIMAGE) {
        // A 32-pixel picture in a client 100 wide starts at 34. In one 20 wide it starts at -6, so
        // it is cut evenly on both sides.
        x = (client.left + client.right - size.cx) / 2;
        y = (client.top + client.bottom - size.cy) / 2;
    }
    classic::drawImage(dc, m_image, m_imageType, x, y);
}
