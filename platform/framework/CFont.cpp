#include "platform/framework/CFont.h"

#include "platform/framework/CDC.h"

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
    BYTE pitchAndFamily, LPCTSTR face)
{
    return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
        outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

bool CFont::CreatePointFont(int pointSize, LPCTSTR face, CDC* dc)
{
    HDC hdc = dc ? dc->GetSafeHdc() : ::GetDC(nullptr);
    int pixelsPerInch = ::GetDeviceCaps(hdc, LOGPIXELSY);
    if (!dc)
        ::ReleaseDC(nullptr, hdc);
    if (pixelsPerInch <= 0)
        pixelsPerInch = 96;
    // Tenths of a point: 720 per inch.
    int height = -((pointSize * pixelsPerInch + 360) / 720);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH, face);
}
