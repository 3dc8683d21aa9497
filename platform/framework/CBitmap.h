#pragma once
// A bitmap owned by its wrapper.

#include "platform/framework/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    bool CreateCompatibleBitmap(CDC* dc, int width, int height);
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    // A bitmap resource, looked for along the resource chain (AfxFindResourceHandle).
    bool LoadBitmap(UINT id);
    bool LoadBitmap(LPCTSTR name);
    // A system bitmap: none are offered, so this fails.
    bool LoadOEMBitmap(UINT) { return false; }
    bool GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap) != 0; }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
