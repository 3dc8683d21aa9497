/*
 * Draws a white framed box over the plot and then a second graph inside it. The setters only take
 * references; the work is in Draw, which gets the box from Rect, paints it, fits the inset's own
 * mapper to the inside and lastly has the graph draw itself.
 */
#include "platform/plotter/CInset.h"

#include "platform/gdi/GdiApi.h"
#include "platform/plotter/CStyle.h"

namespace qpg {

HRESULT CInset::SetMapper(IMapper* mapper)
{
    m_mapper.Reset(mapper);
    return S_OK;
}

HRESULT CInset::SetStyle(IUnknown* style)
{
    m_style.Reset(style);
    return S_OK;
}

HRESULT CInset::SetOwnMapper(IMapper* mapper)
{
    m_ownMapper.Reset(mapper);
    return S_OK;
}

HRESULT CInset::SetGraph(IGraph* graph)
{
    m_graph.Reset(graph);
    return S_OK;
}

void CInset::Draw(HDC dc)
{
    const RECT rect = Rect();
    // An empty or inverted box draws nothing and leaves the own mapper's extent as it was.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    {
        SelectedPen pen(dc, CStyle::PenOf(m_style.get()));
        // Opaque: the main plot's lines must not show through the inset.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
        SelectObject(dc, oldBrush);
    }
    // This comes before the graph's Draw, so that whatever maps through this mapper lands in the
    // current box. The extent stays one pixel inside the frame: a box from 100 to 200 gives 101 to
    // 199.
    if (m_ownMapper)
        m_ownMapper->SetDeviceExtent(rect.left + 1, rect.right - 1, rect.top + 1, rect.bottom - 1);
    if (m_graph)
        m_graph->Draw(dc);
}

} // namespace qpg
