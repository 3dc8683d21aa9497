#pragma once
// Device-independent bitmap pixels to and from RGB32 images: 1, 4 and 8 bits with a colour
// table, 16 (5-5-5), 24 and 32 bits; rows bottom-up unless the height is negative, each padded
// to four bytes.

#include "platform/gdi/GdiTypes.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

class DibCodec {
public:
    struct Format {
        int m_width = 0;
        int m_height = 0;
        bool m_topDown = false;
        int m_bitCount = 0;
        int m_stride = 0;
        std::vector<RGBQUAD> m_palette;

        std::size_t imageSize() const { return static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_height); }
    };

    // Checks the header: sizes, bit count, compression and colour table. Null when unusable.
    static std::optional<Format> formatOf(const BITMAPINFO* info, UINT usage);
    static Format formatFor(int width, int height, int bitCount);
    static int strideFor(int width, int bitCount);

    static QImage decode(const Format& format, const std::uint8_t* bits);
    // Pixels that are not in the colour table take the nearest entry.
    static void encode(const QImage& image, const Format& format, std::uint8_t* bits);
};
