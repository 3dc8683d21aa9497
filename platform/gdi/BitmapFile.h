#pragma once
// A picture file read as a device bitmap: BMP and DIB, JPEG, GIF, PNG, ICO and CUR (the first
// image of the file), as a picture-choosing dialog offers them.

#include "platform/gdi/GdiTypes.h"

#include <string_view>

// The caller deletes the bitmap; null when the file cannot be read or decoded.
HBITMAP LoadBitmapFile(std::u16string_view path);
