#pragma once
// A font owned by its wrapper. Face names are UTF-8 framework text.

#include "platform/framework/CGdiObject.h"

class CDC;

class CFont : public CGdiObject {
public:
    bool CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
        BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
        LPCTSTR face);
    // pointSize in tenths of a point, at the screen's (or the given context's) resolution.
    bool CreatePointFont(int pointSize, LPCTSTR face, CDC* dc = nullptr);
    bool GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font) != 0; }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
