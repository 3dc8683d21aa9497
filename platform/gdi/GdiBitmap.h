#pragma once
// A bitmap: device-dependent (RGB32 pixels, or black and white when monochrome), or a DIB
// section whose bits the program writes directly and which is converted on each use.

#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiObject.h"

#include <vector>

class GdiBitmap : public GdiObject {
public:
    GdiBitmap(int width, int height, bool monochrome);
    static std::shared_ptr<GdiBitmap> dibSection(const DibCodec::Format& format);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    bool monochrome() const { return m_monochrome; }
    bool isDibSection() const { return m_dib.has_value(); }
    int bitsPerPixel() const { return m_dib ? m_dib->m_bitCount : (m_monochrome ? 1 : 32); }
    int stride() const { return m_dib ? m_dib->m_stride : DibCodec::strideFor(width(), bitsPerPixel()); }
    void* bits() { return m_dib ? m_bits.data() : nullptr; }

    // The pixels to draw into or read, brought up to date with the bits of a DIB section.
    QImage& image();
    // After drawing: monochrome bitmaps keep black and white, DIB sections get their bits back.
    void imageChanged();

    HDC m_selectedIn = nullptr;

private:
    QImage m_image;
    bool m_monochrome = false;
    std::optional<DibCodec::Format> m_dib;
    std::vector<std::uint8_t> m_bits;
};
