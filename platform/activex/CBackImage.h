#pragma once
// The persistent back image of a control: a bitmap as large as the window, into which the control
// draws when something changes, and from which a paint copies.

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

class CBackImage {
public:
    CBackImage() = default;
    ~CBackImage();
    CBackImage(const CBackImage&) = delete;
    CBackImage& operator=(const CBackImage&) = delete;

    // The image's DC, its bitmap made (or remade, blank) for the size; null when it cannot be.
    HDC Prepare(SIZE size);
    SIZE Size() const { return m_size; }
    // Copies the image to the DC at (0, 0); nothing before the first Prepare.
    void Paint(HDC target) const;

private:
    void release();

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    SIZE m_size{};
};
