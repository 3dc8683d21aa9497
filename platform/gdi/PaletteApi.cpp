// Logical palettes. Surfaces are true colour: a palette selected into a DC gives the colours of
// DIB_PAL_COLORS colour tables, and realising it maps its entries without changing any pixel.

#include "platform/gdi/GdiInternals.h"

#include <algorithm>
#include <cstring>

namespace gdi {

// Sets the last error itself, so callers only have to return their own failure value.
std::shared_ptr<GdiPalette> paletteOf(HPALETTE palette)
{
    auto found = GdiHandleTable::instance().findAs<GdiPalette>(palette, GdiKind::Palette);
    if (!found)
        SetLastError(ERROR_INVALID_HANDLE);
    return found;
}

// A DC that has had no palette selected uses the stock one.
std::shared_ptr<GdiPalette> selectedPalette(DeviceContext& dc)
{
    if (dc.state().m_palette)
        return dc.state().m_palette;
    auto& table = GdiHandleTable::instance();
    return table.findAs<GdiPalette>(table.stock(DEFAULT_PALETTE), GdiKind::Palette);
}

// A DIB_PAL_COLORS table holds WORD indexes into the DC's palette: it becomes an RGB table.
std::optional<DibCodec::Format> dibFormatOf(HDC hdc, const BITMAPINFO* info, UINT usage)
{
    if (usage != DIB_PAL_COLORS || !info)
        return DibCodec::formatOf(info, usage);
    auto dc = dcOf(hdc);
    if (!dc)
        return std::nullopt;
    auto bitCount = info->bmiHeader.biBitCount;
    // Only depths up to 8 bits look pixels up in a colour table, so deeper formats have no indexes
    // to translate.
    if (bitCount > 8)
        return DibCodec::formatOf(info, DIB_RGB_COLORS);
    auto used = info->bmiHeader.biClrUsed;
    // A biClrUsed of 0 means a full table: 16 entries at 4 bits, 256 at 8. A larger count is cut
    // to what the depth can address.
    auto entries = used ? std::min<DWORD>(used, 1u << bitCount) : (1u << bitCount);
    const auto& palette = selectedPalette(*dc)->m_entries;
    // The table is built in a copy because the caller's is const and each 2-byte index grows to a
    // 4-byte RGBQUAD: 16 entries need 40 + 64 bytes.
    std::vector<std::byte> copy(sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD));
    std::memcpy(copy.data(), &info->bmiHeader, sizeof(BITMAPINFOHEADER));
    // The indexes follow the caller's header, which may be longer than BITMAPINFOHEADER, so biSize
    // gives their place.
    auto* indexes = reinterpret_cast<const WORD*>(reinterpret_cast<const std::byte*>(info) + info->bmiHeader.biSize);
    auto* colors = reinterpret_cast<RGBQUAD*>(copy.data() + sizeof(BITMAPINFOHEADER));
    for (DWORD i = 0; i < entries; ++i) {
        // An index past the palette's end takes its first entry, as Windows does.
        const auto& entry = palette[indexes[i] < palette.size() ? indexes[i] : 0];
        colors[i] = {entry.peBlue, entry.peGreen, entry.peRed, 0};
    }
    auto* rgb = reinterpret_cast<BITMAPINFO*>(copy.data());
    // Only the basic header was copied. Keeping a longer biSize would have the colours looked for
    // past their real start.
    rgb->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    return DibCodec::formatOf(rgb, DIB_RGB_COLORS);
}

} // namespace gdi

// Copies the entries, so the caller may release its LOGPALETTE afterwards. Refusing an empty
// palette matters to the lookups that fall back on entry 0.
HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palNumEntries == 0 || palette->palVersion != 0x300) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return handleCast<HPALETTE>(GdiHandleTable::instance().add(std::make_shared<GdiPalette>(std::move(entries))));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto found = gdi::paletteOf(palette);
    if (!found)
        return 0;
    auto size = static_cast<UINT>(found->m_entries.size());
    // Without a buffer the call asks for the palette's size, whatever start and count say.
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    // The check on start comes first because the unsigned subtraction would wrap. With 16 entries,
    // start 10 and count 20 give 6.
    count = std::min(count, size - start);
    std::copy_n(found->m_entries.begin() + start, count, entries);
    return count;
}

// Writes into the shared palette object, so a DC that has it selected sees the new colours without
// selecting it again. Stock palettes are refused.
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    auto found = gdi::paletteOf(palette);
    if (!found || !entries || found->m_stock)
        return 0;
    auto size = static_cast<UINT>(found->m_entries.size());
    if (start >= size)
        return 0;
    count = std::min(count, size - start);
    std::copy_n(entries, count, found->m_entries.begin() + start);
    return count;
}

BOOL ResizePalette(HPALETTE palette, UINT count)
{
    auto found = gdi::paletteOf(palette);
    if (!found || found->m_stock || count == 0)
        return FALSE;
    // Shrinking drops entries from the end; growing appends zeroed ones, which are black. A count
    // of 0 is refused above so that entry 0 exists.
    found->m_entries.resize(count);
    return TRUE;
}

// Compares squared RGB distances, which rank like real ones without a root. For RGB(200, 200,
// 200), black is 120000 away and white 9075, so white's index is returned.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
    auto found = gdi::paletteOf(palette);
    if (!found)
        return CLR_INVALID;
    UINT best = 0;
    long bestDistance = -1;
    for (UINT i = 0; i < found->m_entries.size(); ++i) {
        const auto& e = found->m_entries[i];
        long dr = long(e.peRed) - GetRValue(color);
        long dg = long(e.peGreen) - GetGValue(color);
        long db = long(e.peBlue) - GetBValue(color);
        long distance = dr * dr + dg * dg + db * db;
        // The negative start value lets the first entry in; the strict comparison then keeps the
        // lowest index among equals.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    auto dc = gdi::dcOf(hdc);
    if (!dc)
        return CLR_INVALID;
    // A true-colour device shows every colour as asked; a palette index names its entry.
    if ((color & 0xFF000000u) == 0x01000000u) {
        const auto& entries = gdi::selectedPalette(*dc)->m_entries;
        // The low word is the index: 0x01000005 names entry 5.
        auto index = color & 0xFFFFu;
        const auto& e = entries[index < entries.size() ? index : 0];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    // Drops the high byte, which holds a flag and no colour.
    return color & 0x00FFFFFFu;
}

// Both handles are resolved before anything changes, so a failure leaves the DC's palette as it
// was.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL)
{
    auto dc = gdi::dcOf(hdc);
    auto found = gdi::paletteOf(palette);
    if (!dc || !found)
        return nullptr;
    auto& state = dc->state();
    // A first selection returns the stock handle, which the caller can select again to restore the
    // DC.
    auto old = state.m_paletteHandle ? state.m_paletteHandle
                                     : handleCast<HPALETTE>(GdiHandleTable::instance().stock(DEFAULT_PALETTE));
    state.m_paletteHandle = palette;
    // The DC holds the object as well as the handle, so the entries stay alive while selected.
    state.m_palette = std::move(found);
    return old;
}

UINT RealizePalette(HDC hdc)
{
    auto dc = gdi::dcOf(hdc);
    if (!dc)
        return GDI_ERROR;
    return static_cast<UINT>(gdi::selectedPalette(*dc)->m_entries.size());
}
