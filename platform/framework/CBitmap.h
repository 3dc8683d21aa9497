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
    bool GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap) != 0; }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
