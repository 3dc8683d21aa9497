/*
 * Keeps pixels in a QImage, backed for a DIB section by a byte buffer that holds the lasting copy.
 * Callers draw into image() and then call imageChanged(), or the next image() decodes the old bits
 * over a DIB section's drawing.
 */
#include "platform/gdi/GdiBitmap.h"

GdiBitmap::GdiBitmap(int width, int height, bool monochrome)
    : GdiObject(GdiKind::Bitmap),
      m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32),
      m_monochrome(monochrome)
{
    // New device bitmaps are black on Windows, whatever their format.
    m_image.fill(Qt::black);
}

std::shared_ptr<GdiBitmap> GdiBitmap::dibSection(const DibCodec::Format& format)
{
    auto bitmap = std::make_shared<GdiBitmap>(format.m_width, format.m_height, false);
    bitmap->m_bits.assign(format.imageSize(), 0);
    bitmap->m_dib = format;
    return bitmap;
}

QImage& GdiBitmap::image()
{
    if (m_dib)
        m_image = DibCodec::decode(*m_dib, m_bits.data());
    return m_image;
}

void GdiBitmap::imageChanged()
{
    if (m_dib) {
        DibCodec::encode(m_image, *m_dib, m_bits.data());
        return;
    }
    if (!m_monochrome)
        return;
    // Gray 128 and up turns white: 200 becomes 255, 127 becomes 0.
    for (int y = 0; y < m_image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x)
            row[x] = qGray(row[x]) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
}
