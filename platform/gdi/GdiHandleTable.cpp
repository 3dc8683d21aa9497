/*
 * Maps handle values to shared objects and device contexts, and makes stock objects and system
 * colour brushes on first request. Objects and DCs sit in separate maps but draw their numbers
 * from one counter, so a value found in one is absent from the other. One mutex guards the maps
 * and the counter; lookups hand out shared_ptr copies, which stay valid after the lock is released
 * and after the handle is removed.
 */
#include "platform/gdi/GdiHandleTable.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiFont.h"

#include <cstring>

namespace {

LOGFONTW stockFont(const char16_t* face, LONG height, BYTE pitch)
{
    // The default members zero the face array, which supplies the terminator that copy() leaves
    // out, so a face may have at most 31 characters.
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = pitch;
    std::char_traits<char16_t>::copy(font.lfFaceName, face, std::char_traits<char16_t>::length(face));
    return font;
}

// The twenty static colours of the system palette.
std::shared_ptr<GdiObject> defaultPalette()
{
    static constexpr COLORREF kStatic[] = {
        RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128), RGB(128, 0, 128),
        RGB(0, 128, 128), RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240),
        RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255),
        RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    std::vector<PALETTEENTRY> entries;
    // COLORREF keeps red in its low byte, so RGB(166, 202, 240), stored as 0x00F0CAA6, becomes the
    // entry {166, 202, 240, 0}.
    for (auto color : kStatic)
        entries.push_back({GetRValue(color), GetGValue(color), GetBValue(color), 0});
    return std::make_shared<GdiPalette>(std::move(entries));
}

// Runs under the table's lock, called from stock(), so it must build objects without calling back
// into the table. An index without a case, such as 9, gives null.
std::shared_ptr<GdiObject> makeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH:
        return std::make_shared<GdiBrush>(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return std::make_shared<GdiBrush>(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return std::make_shared<GdiBrush>(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return std::make_shared<GdiBrush>(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return std::make_shared<GdiBrush>(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return std::make_shared<GdiBrush>(BS_NULL, 0);
    case WHITE_PEN:
        return std::make_shared<GdiPen>(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN:
        return std::make_shared<GdiPen>(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN:
        return std::make_shared<GdiPen>(PS_NULL, 0, 0);
    case GdiHandleTable::kDefaultBitmap: {
        auto bitmap = std::make_shared<GdiBitmap>(1, 1, true);
        bitmap->image().fill(Qt::white);
        return bitmap;
    }
    case DEFAULT_PALETTE:
        return defaultPalette();
    case DC_BRUSH: {
        auto brush = std::make_shared<GdiBrush>(BS_SOLID, RGB(255, 255, 255));
        brush->m_fromDc = true;
        return brush;
    }
    case DC_PEN: {
        auto pen = std::make_shared<GdiPen>(PS_SOLID, 0, RGB(0, 0, 0));
        pen->m_fromDc = true;
        return pen;
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return std::make_shared<GdiFont>(stockFont(u"Courier New", 16, FIXED_PITCH | FF_MODERN));
    case DEFAULT_GUI_FONT:
        // A negative height asks for an 11-pixel em at scale 1; the positive 16 of the other stock
        // fonts is a cell height.
        return std::make_shared<GdiFont>(stockFont(u"MS Shell Dlg", -11, VARIABLE_PITCH | FF_SWISS));
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return std::make_shared<GdiFont>(stockFont(u"System", 16, VARIABLE_PITCH | FF_SWISS));
    default:
        return nullptr;
    }
}

} // namespace

GdiHandleTable::GdiHandleTable() = default;

// Never destroyed: DCs may be released by threads that end while the process exits.
GdiHandleTable& GdiHandleTable::instance()
{
    static auto* table = new GdiHandleTable;
    return *table;
}

// The caller must hold m_mutex. Handles run 0x30000, 0x30004, 0x30008, whichever map they land in.
HGDIOBJ GdiHandleTable::addLocked(std::shared_ptr<GdiObject> object)
{
    auto handle = m_next;
    m_next += 4;
    m_objects.emplace(handle, std::move(object));
    return reinterpret_cast<HGDIOBJ>(handle);
}

HGDIOBJ GdiHandleTable::add(std::shared_ptr<GdiObject> object)
{
    if (!object)
        return nullptr;
    std::lock_guard lock(m_mutex);
    return addLocked(std::move(object));
}

std::shared_ptr<GdiObject> GdiHandleTable::find(HGDIOBJ handle) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_objects.find(reinterpret_cast<ULONG_PTR>(handle));
    return it == m_objects.end() ? nullptr : it->second;
}

bool GdiHandleTable::remove(HGDIOBJ handle)
{
    std::lock_guard lock(m_mutex);
    auto it = m_objects.find(reinterpret_cast<ULONG_PTR>(handle));
    if (it == m_objects.end())
        return false;
    // A stock object reports success but stays, since m_stock and m_sysBrushes keep its handle for
    // later calls. Erasing drops just the table's reference.
    if (!it->second->m_stock)
        m_objects.erase(it);
    return true;
}

HGDIOBJ GdiHandleTable::stock(int index)
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_stock.find(index); it != m_stock.end())
        return it->second;
    auto object = makeStock(index);
    if (!object)
        return nullptr;
    // Set before the move below empties the pointer.
    object->m_stock = true;
    // add() would lock m_mutex a second time, and std::mutex is not recursive.
    auto handle = addLocked(std::move(object));
    m_stock.emplace(index, handle);
    return handle;
}

HBRUSH GdiHandleTable::sysColorBrush(int index)
{
    std::lock_guard lock(m_mutex);
    // Kept apart from m_stock because the indexes overlap: 5 is both NULL_BRUSH and COLOR_WINDOW.
    // The colour is the one GetSysColor() gives on the first request.
    if (auto it = m_sysBrushes.find(index); it != m_sysBrushes.end())
        return handleCast<HBRUSH>(it->second);
    auto brush = std::make_shared<GdiBrush>(BS_SOLID, GetSysColor(index));
    brush->m_stock = true;
    auto handle = addLocked(std::move(brush));
    m_sysBrushes.emplace(index, handle);
    return handleCast<HBRUSH>(handle);
}

HDC GdiHandleTable::addDc(std::shared_ptr<DeviceContext> dc)
{
    std::lock_guard lock(m_mutex);
    auto handle = m_next;
    m_next += 4;
    m_dcs.emplace(handle, std::move(dc));
    return reinterpret_cast<HDC>(handle);
}

std::shared_ptr<DeviceContext> GdiHandleTable::findDc(HDC hdc) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_dcs.find(reinterpret_cast<ULONG_PTR>(hdc));
    return it == m_dcs.end() ? nullptr : it->second;
}

std::shared_ptr<DeviceContext> GdiHandleTable::removeDc(HDC hdc)
{
    std::lock_guard lock(m_mutex);
    auto it = m_dcs.find(reinterpret_cast<ULONG_PTR>(hdc));
    if (it == m_dcs.end())
        return nullptr;
    // Moved out before the erase so that, when this was the last reference, the DC is destroyed in
    // the caller after the lock is gone.
    auto dc = std::move(it->second);
    m_dcs.erase(it);
    return dc;
}
