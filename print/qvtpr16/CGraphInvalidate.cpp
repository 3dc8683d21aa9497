#include "print/qvtpr16/CGraphInvalidate.h"

#include "platform/win/WinApi.h"

namespace qpg {

HRESULT CGraphInvalidate::OnInvalidate(IGraphObject* sender)
{
    if (!IsWindow(m_window))
        return S_OK;
    if (m_mode == 1 && sender)
        sender->InvalidateIn(m_window, 0);
    else if (m_mode == 2)
        InvalidateRect(m_window, nullptr, FALSE);
    return S_OK;
}

HRESULT CMapperEvent::Redraw()
{
    if (IsWindow(m_window))
        InvalidateRect(m_window, nullptr, FALSE);
    return S_OK;
}

} // namespace qpg
