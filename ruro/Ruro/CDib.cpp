/*
 * Loads a bitmap resource and draws it stretched to a rectangle, in its own colours or embossed as
 * disabled. The header and colour table are copied into m_info, where entries can be changed
 * without touching the resource; the pixels are read in place from the resource through m_pBits.
 * LoadBitmap clears the old state before it loads, and the drawing and size calls first check that
 * there is a picture.
 */
#include "ruro/Ruro/CDib.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/resources/ResourceApi.h"

#include <cstring>

namespace {

// Pattern where the source is black, destination where it is white.
constexpr DWORD kPatternWhereBlack = 0x00B8074A;

} // namespace

CDib::~CDib() = default;

void CDib::LoadBitmap(UINT nResID)
{
    // A missing new resource must not leave the previous picture half in place.
    m_info.clear();
    // This points into m_info, so it must not survive the clearing.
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
        // Other depths, such as 24 bits, carry their colours in the pixels and need no table.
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
    // Longer headers are accepted, but the old 12-byte core header is refused because its fields
    // are laid out differently.
    if (header.biSize < sizeof header || header.biSize > size)
        return FALSE;
    // A count of 0 means the full table for the depth: an 8-bit picture with a 40-byte header has
    // 256 entries, so its pixels start at 40 + 1024 = 1064. A count too large for an int turns
    // negative and is refused below.
    int colors = header.biClrUsed ? static_cast<int>(header.biClrUsed) : ComputePaletteSize(header.biBitCount);
    // The table must lie inside the resource (a PNG picture or a damaged header has none).
    std::size_t infoSize = header.biSize + static_cast<std::size_t>(colors) * sizeof(RGBQUAD);
    if (colors < 0 || colors > 256 || infoSize > size)
        return FALSE;
    // The members are set only after every check has passed, so a refused resource leaves them as
    // they were.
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
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the channels are copied by name.
    for (int i = 0; i < m_nColors; ++i)
        palette->palPalEntry[i] = {m_pColors[i].rgbRed, m_pColors[i].rgbGreen, m_pColors[i].rgbBlue, 0};
    m_palette.DeleteObject();
    return m_palette.CreatePalette(palette);
}

void CDib::drawPicture(CDC* pDC, const CRect& rect, CPalette* palette)
{
    CPalette* previous = palette->GetSafeHandle() ? pDC->SelectPalette(palette, FALSE) : nullptr;
    // Selecting a palette does not map its colours to the device; realizing it does, and that must
    // come before drawing.
    if (previous)
        pDC->RealizePalette();
    const auto& header = info()->bmiHeader;
    // A negative height marks a picture stored from the top row down; the source height passed on
    // must be positive.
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
    const int width = rect.Width();
    const int height = rect.Height();
    CDC colour;
    colour.CreateCompatibleDC(pDC);
    CBitmap picture;
    picture.CreateCompatibleBitmap(pDC, width, height);
    CBitmap* previousPicture = colour.SelectObject(&picture);
    drawPicture(&colour, CRect(0, 0, width, height), &m_palette);
    // The monochrome shape: the picture's background (its last colour) white, the rest black.
    CDC mono;
    // A memory DC made from no other DC starts out monochrome, so the bitmap made compatible with
    // it has one bit per pixel.
    mono.CreateCompatibleDC(nullptr);
    CBitmap shape;
    shape.CreateCompatibleBitmap(&mono, width, height);
    CBitmap* previousShape = mono.SelectObject(&shape);
    // A copy from colour to monochrome turns pixels of the source's background colour white and
    // all others black, so this must be set before the copy.
    colour.SetBkColor(backgroundColour());
    mono.BitBlt(0, 0, width, height, &colour, 0, 0, SRCCOPY);
    // The bitmap is declared after its DC and so destroyed first; it must be out of the DC by
    // then.
    colour.SelectObject(previousPicture);
    // The embossed look of a disabled picture, which the platform's DrawState leaves to us: the
    // shape in the highlight colour one pixel down and right, then in the shadow colour.
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    // Copying back from monochrome paints black bits in the text colour and white bits in the
    // background colour; pure black and white keep the mask exact for the raster operation.
    const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CBrush* previousBrush = pDC->SelectObject(&highlight);
    // One pixel less each way keeps the shifted copy inside the rectangle. The shadow comes second
    // and covers the overlap, leaving the highlight as a rim.
    pDC->BitBlt(rect.left + 1, rect.top + 1, width - 1, height - 1, &mono, 0, 0, kPatternWhereBlack);
    pDC->SelectObject(&shadow);
    pDC->BitBlt(rect.left, rect.top, width, height, &mono, 0, 0, kPatternWhereBlack);
    pDC->SelectObject(previousBrush);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    mono.SelectObject(previousShape);
    return TRUE;
}

COLORREF CDib::backgroundColour() const
{
    if (m_nColors == 0)
        return RGB(255, 255, 255);
    const RGBQUAD& last = m_pColors[m_nColors - 1];
    // In a 16-colour picture this is entry 15. It reflects changes made to the table since
    // loading.
    return RGB(last.rgbRed, last.rgbGreen, last.rgbBlue);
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
    // The last entry is also the one DrawDisabled treats as background.
    return ChangePaletteEntry(static_cast<UINT>(m_nColors - 1), color);
}

CSize CDib::GetDimensions() const
{
    if (!hasPicture())
        return CSize(0, 0);
    const auto& header = info()->bmiHeader;
    // The height is given as positive whichever way the rows are stored.
    return CSize(header.biWidth, header.biHeight < 0 ? -header.biHeight : header.biHeight);
}

BOOL CDib::GetDimensions(UINT* pWidth, UINT* pHeight) const
{
    // On FALSE neither output is written.
    if (!hasPicture())
        return FALSE;
    CSize size = GetDimensions();
    *pWidth = static_cast<UINT>(size.cx);
    *pHeight = static_cast<UINT>(size.cy);
    return TRUE;
}
