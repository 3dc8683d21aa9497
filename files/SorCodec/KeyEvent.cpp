#include "files/SorCodec/KeyEvent.h"

HRESULT CKeyEvent::get_MarkerLocation(SHORT Index, LONG* pVal)
{
    return frame([&] {
        requirePointer(pVal);
        *pVal = markerAt(Index);
    });
}

HRESULT CKeyEvent::put_MarkerLocation(SHORT Index, LONG newVal)
{
    return frame([&] { markerAt(Index) = newVal; });
}

// Only five markers have a place; any other index is refused rather than written past them.
LONG& CKeyEvent::markerAt(SHORT index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_markerLocations.size())
        throwError(E_INVALIDARG);
    return m_markerLocations[static_cast<std::size_t>(index)];
}
