#include "ruro/Ruro/CDib.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/resources/ResourceApi.h"

#include <cstring>

namespace {

// The dithered state effect, which the platform's DrawState does not name.
constexpr UINT kStateUnion = 0x0010;

} // namespace

CDib::~CDib() = default;

void CDib::LoadBitmap(UINT nResID)
{
    // A missing new resource must not leave the previous picture half in place.
    m_info.clear();
    m_pColors = nullptr;
    m_pBits = nullptr;
    m_pResData = nullptr;
    m_nColors = 0;
    m_nResID = nResID;
    LoadResource();
}

int CDib::ComputePaletteSize(int bitCount)
{
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

BOOL CDib::LoadResource()
{
    LPCWSTR name = MAKEINTRESOURCEW(static_cast<WORD>(m_nResID & 0xFFFF));
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    HRSRC resource = ::FindResourceW(module, name, RT_BITMAP);
    if (!resource)
        return FALSE;
    DWORD size = ::SizeofResource(module, resource);
    const auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, resource)));
    BITMAPINFOHEADER header{};
    if (!data || size < sizeof header)
        return FALSE;
    std::memcpy(&header, data, sizeof header);
    if (header.biSize < sizeof header || header.biSize > size)
        return FALSE;
    int colors = header.biClrUsed ? static_cast<int>(header.biClrUsed) : ComputePaletteSize(header.biBitCount);
    // The table must lie inside the resource (a PNG picture or a damaged header has none).
    std::size_t infoSize = header.biSize + static_cast<std::size_t>(colors) * sizeof(RGBQUAD);
    if (colors < 0 || colors > 256 || infoSize > size)
        return FALSE;
    m_pResData = data;
    m_info.assign(data, data + infoSize);
    m_nColors = colors;
    m_pColors = reinterpret_cast<RGBQUAD*>(m_info.data() + header.biSize);
    m_pBits = data + infoSize;
    if (m_nColors > 0)
        MakePalette();
    return TRUE;
}

BOOL CDib::MakePalette()
{
    std::vector<BYTE> block(sizeof(LOGPALETTE) + static_cast<std::size_t>(m_nColors) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(m_nColors);
    for (int i = 0; i < m_nColors; ++i)
        palette->palPalEntry[i] = {m_pColors[i].rgbRed, m_pColors[i].rgbGreen, m_pColors[i].rgbBlue, 0};
    m_palette.DeleteObject();
    return m_palette.CreatePalette(palette);
}

void CDib::drawPicture(CDC* pDC, const CRect& rect, CPalette* palette)
{
    CPalette* previous = palette->GetSafeHandle() ? pDC->SelectPalette(palette, FALSE) : nullptr;
    if (previous)
        pDC->RealizePalette();
    const auto& header = info()->bmiHeader;
    int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    ::StretchDIBits(pDC->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, header.biWidth,
        height, m_pBits, info(), DIB_RGB_COLORS, SRCCOPY);
    if (previous)
        pDC->SelectPalette(previous, FALSE);
}

BOOL CDib::Draw(CDC* pDC, const CRect& rect)
{
    if (!hasPicture())
        return FALSE;
    drawPicture(pDC, rect, &m_palette);
    return TRUE;
}

BOOL CDib::DrawDisabled(CDC* pDC, const CRect& rect)
{
    if (!hasPicture())
        return FALSE;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap mono;
    mono.CreateCompatibleBitmap(&memory, rect.Width(), rect.Height());
    CBitmap* previousBitmap = memory.SelectObject(&mono);
    if (pDC->GetDeviceCaps(NUMCOLORS) == 16) {
        CBrush grey(RGB(192, 192, 192));
        CBrush* previousBrush = pDC->SelectObject(&grey);
        drawPicture(pDC, rect, &m_palette);
        memory.BitBlt(0, 0, rect.Width(), rect.Height(), pDC, rect.left, rect.top, SRCCOPY);
        memory.SelectObject(previousBitmap);
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(mono)), 0,
            rect.left, rect.top, rect.Width(), rect.Height(), DST_BITMAP | kStateUnion);
        pDC->SelectObject(previousBrush);
        return TRUE;
    }
    drawPicture(&memory, CRect(0, 0, rect.Width(), rect.Height()), &m_palette);
    memory.SelectObject(previousBitmap);
    ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(mono)), 0,
        rect.left, rect.top, rect.Width(), rect.Height(), DST_BITMAP | DSS_DISABLED);
    return TRUE;
}

COLORREF CDib::ChangePaletteEntry(UINT index, COLORREF color)
{
    // Pictures of 16 bits and more have no table to change.
    if (index >= static_cast<UINT>(m_nColors))
        return CLR_INVALID;
    RGBQUAD& entry = m_pColors[index];
    COLORREF old = RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    entry.rgbRed = GetRValue(color);
    entry.rgbGreen = GetGValue(color);
    entry.rgbBlue = GetBValue(color);
    return old;
}

COLORREF CDib::ChangeLastPaletteEntry(COLORREF color)
{
    if (m_nColors == 0)
        return CLR_INVALID;
    return ChangePaletteEntry(static_cast<UINT>(m_nColors - 1), color);
}

CSize CDib::GetDimensions() const
{
    if (!hasPicture())
        return CSize(0, 0);
    const auto& header = info()->bmiHeader;
    return CSize(header.biWidth, header.biHeight < 0 ? -header.biHeight : header.biHeight);
}

BOOL CDib::GetDimensions(UINT* pWidth, UINT* pHeight) const
{
    if (!hasPicture())
        return FALSE;
    CSize size = GetDimensions();
    *pWidth = static_cast<UINT>(size.cx);
    *pHeight = static_cast<UINT>(size.cy);
    return TRUE;
}
