#pragma once
// Image lists: same-sized images drawn by index, for tab controls, list views and tree views.
// The handle is checked before use; a destroyed list's handle is refused.

#include "platform/controls/ControlTypes.h"
#include "platform/gdi/GdiApi.h"

#include <vector>

class ImageList {
public:
    ImageList(int width, int height, UINT flags) : m_width(width), m_height(height), m_flags(flags) { }
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    static ImageList* from(HIMAGELIST handle);
    HIMAGELIST handle() { return reinterpret_cast<HIMAGELIST>(this); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return static_cast<int>(m_images.size()); }
    // Cuts a strip into images of the list's width; returns the first new index or -1. With
    // ILC_MASK, the mask strip's set (white) pixels are transparent.
    int addStrip(HBITMAP strip, COLORREF transparent, HBITMAP maskStrip = nullptr);
    int addIcon(HICON icon);
    int replaceIcon(int index, HICON icon);
    bool remove(int index);
    bool draw(int index, HDC dc, int x, int y) const;

private:
    struct Image {
        HBITMAP bitmap = nullptr;
        HICON icon = nullptr;
        // An icon the list made from an image and its mask, destroyed with the image.
        bool ownsIcon = false;
        COLORREF transparent = CLR_NONE;
    };
    static void release(Image& image);
    static HBITMAP cut(HDC source, HDC target, int x, HBITMAP piece, int width, int height);

    int m_width = 16;
    int m_height = 16;
    UINT m_flags = 0;
    std::vector<Image> m_images;
};
