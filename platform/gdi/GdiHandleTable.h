#pragma once
// GDI handles: objects and device contexts by handle. Handles are never reused, so a stale one
// is refused; an object deleted while selected lives on until the DC lets it go.

#include "platform/gdi/GdiObject.h"

#include <map>
#include <memory>
#include <mutex>

class DeviceContext;

class GdiHandleTable {
public:
    static GdiHandleTable& instance();
    // The stock bitmap of new memory DCs (not one of GetStockObject's indexes on Windows).
    static constexpr int kDefaultBitmap = 21;

    HGDIOBJ add(std::shared_ptr<GdiObject> object);
    std::shared_ptr<GdiObject> find(HGDIOBJ handle) const;
    bool remove(HGDIOBJ handle);
    HGDIOBJ stock(int index);
    // The brush of a system colour, made once and never deleted.
    HBRUSH sysColorBrush(int index);

    HDC addDc(std::shared_ptr<DeviceContext> dc);
    std::shared_ptr<DeviceContext> findDc(HDC hdc) const;
    std::shared_ptr<DeviceContext> removeDc(HDC hdc);

    template <class T>
    std::shared_ptr<T> findAs(HGDIOBJ handle, GdiKind kind) const
    {
        auto object = find(handle);
        if (!object || object->kind() != kind)
            return nullptr;
        return std::static_pointer_cast<T>(object);
    }

private:
    GdiHandleTable();
    HGDIOBJ addLocked(std::shared_ptr<GdiObject> object);

    mutable std::mutex m_mutex;
    std::map<ULONG_PTR, std::shared_ptr<GdiObject>> m_objects;
    std::map<ULONG_PTR, std::shared_ptr<DeviceContext>> m_dcs;
    std::map<int, HGDIOBJ> m_stock;
    std::map<int, HGDIOBJ> m_sysBrushes;
    ULONG_PTR m_next = 0x30000;
};

template <class H>
H handleCast(HGDIOBJ object)
{
    return reinterpret_cast<H>(object);
}
