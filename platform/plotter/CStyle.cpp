/*
 * Turns a kind, a width and a colour into a GDI pen, and keeps a pen selected in a context for the
 * length of a scope.
 */
#include "platform/plotter/CStyle.h"

#include "platform/gdi/GdiApi.h"

namespace qpg {

HRESULT CStyle::SetKind(long kind)
{
    m_kind = kind;
    return S_OK;
}

HRESULT CStyle::SetWidth(long width)
{
    m_width = width;
    return S_OK;
}

HRESULT CStyle::SetColor(COLORREF color)
{
    m_color = color;
    return S_OK;
}

HPEN CStyle::PenOf(IUnknown* style)
{
    auto* own = dynamic_cast<CStyle*>(style);
    if (!own)
        return CreatePen(PS_SOLID, 0, 0);
    // GDI draws dots and dashes only for pens up to one pixel wide; a wider pen comes out solid.
    const int kind = own->m_kind == 1 ? PS_DOT : own->m_kind == 2 ? PS_DASH : PS_SOLID;
    return CreatePen(kind, int(own->m_width), own->m_color);
}

SelectedPen::SelectedPen(HDC dc, HPEN pen) : m_dc(dc), m_pen(pen), m_old(SelectObject(dc, pen)) { }

SelectedPen::~SelectedPen()
{
    // The old pen goes back first, since a pen must not be deleted while it is selected.
    SelectObject(m_dc, m_old);
    DeleteObject(m_pen);
}

} // namespace qpg
