#pragma once
// Bitmaps and icons to and from Qt images, for the layers that read pictures from files and
// resources and for tests that look at pixels.

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

#include <QImage>

// A device bitmap (or a DIB section of 32 bits, top-down) with the image's pixels; alpha is dropped.
HBITMAP bitmapFromImage(const QImage& image, bool dibSection);
// An icon showing the image; its alpha is the icon's mask.
HICON iconFromImage(const QImage& image);
// An icon that DestroyIcon and DeleteObject leave alone, as LoadIcon's shared icons are.
HICON sharedIconFromImage(const QImage& image);
// What an icon or a bitmap shows; a null image for another handle.
QImage imageOfIcon(HICON icon);
QImage imageOfBitmap(HBITMAP bitmap);
