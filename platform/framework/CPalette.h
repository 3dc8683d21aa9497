#pragma once
// A logical palette owned by its wrapper.

#include "platform/framework/CGdiObject.h"

class CPalette : public CGdiObject {
public:
    bool CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
    {
        return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
    }
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
    {
        return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
    }
    UINT GetNearestPaletteIndex(COLORREF color) const
    {
        return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), color);
    }
    BOOL ResizePalette(UINT count) { return ::ResizePalette(static_cast<HPALETTE>(m_hObject), count); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
