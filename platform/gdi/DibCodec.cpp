/*
 * Converts between packed DIB rows and QImage's RGB32. A Format drives both directions: formatOf
 * builds it from a checked header, formatFor from plain sizes, and decode and encode then walk the
 * image from the top while rowOf finds the matching row in the buffer. Neither is told the
 * buffer's length, so the caller must supply at least Format::imageSize() bytes.
 */
#include "platform/gdi/DibCodec.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Larger images than this are refused rather than allocated.
constexpr std::int64_t kMaxPixels = 1 << 26;

QRgb rgbOf(const RGBQUAD& q)
{
    return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// Picks the entry with the smallest squared RGB distance: for (250, 10, 10) black scores 62700 and
// pure red 225, so red wins. On a tie the lower index stays, and an empty palette gives 0. The
// cache doesn't record its palette, so it must not be reused with another one.
int nearestIndex(const std::vector<RGBQUAD>& palette, QRgb pixel, std::unordered_map<QRgb, int>& cache)
{
    if (auto it = cache.find(pixel); it != cache.end())
        return it->second;
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        long dr = qRed(pixel) - palette[i].rgbRed;
        long dg = qGreen(pixel) - palette[i].rgbGreen;
        long db = qBlue(pixel) - palette[i].rgbBlue;
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    cache.emplace(pixel, best);
    return best;
}

// Takes y counted from the top of the image. In a bottom-up buffer 3 rows high, y 0 is stored row
// 2.
const std::uint8_t* rowOf(const DibCodec::Format& format, const std::uint8_t* bits, int y)
{
    auto row = format.m_topDown ? y : format.m_height - 1 - y;
    return bits + static_cast<std::size_t>(row) * static_cast<std::size_t>(format.m_stride);
}

} // namespace

// Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or 16
// bytes.
int DibCodec::strideFor(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// Leaves the palette empty. At 8 bits or fewer the caller has to fill it, or decode gives black
// and encode writes index 0.
DibCodec::Format DibCodec::formatFor(int width, int height, int bitCount)
{
    Format format;
    format.m_width = width;
    format.m_height = std::abs(height);
    format.m_topDown = height < 0;
    format.m_bitCount = bitCount;
    format.m_stride = strideFor(width, bitCount);
    return format;
}

std::optional<DibCodec::Format> DibCodec::formatOf(const BITMAPINFO* info, UINT usage)
{
    if (!info || usage != DIB_RGB_COLORS)
        return std::nullopt;
    const auto& header = info->bmiHeader;
    // The lowest LONG has no positive counterpart, so std::abs in formatFor could not make a
    // height of it.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biHeight == std::numeric_limits<LONG>::min())
        return std::nullopt;
    auto bitCount = header.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    // Widened to 64 bits first, as two large sides would overflow 32. 8192 by 8192 is exactly the
    // limit and passes.
    if (static_cast<std::int64_t>(header.biWidth) * std::abs(static_cast<std::int64_t>(header.biHeight)) > kMaxPixels)
        return std::nullopt;
    auto format = formatFor(header.biWidth, header.biHeight, bitCount);
    if (bitCount <= 8) {
        // Zero means a full table and larger counts are capped: at 4 bits, 0 and 300 both give 16
        // entries, 5 gives 5. The caller's info must really hold that many.
        auto entries = header.biClrUsed ? std::min<DWORD>(header.biClrUsed, 1u << bitCount) : (1u << bitCount);
        format.m_palette.assign(info->bmiColors, info->bmiColors + entries);
    }
    return format;
}

QImage DibCodec::decode(const Format& format, const std::uint8_t* bits)
{
    QImage image(format.m_width, format.m_height, QImage::Format_RGB32);
    const auto& palette = format.m_palette;
    // With a short table, an index past its end comes out black instead of reading beyond the
    // palette.
    auto colour = [&](unsigned index) { return index < palette.size() ? rgbOf(palette[index]) : qRgb(0, 0, 0); };
    for (int y = 0; y < format.m_height; ++y) {
        const auto* in = rowOf(format, bits, y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < format.m_width; ++x) {
            switch (format.m_bitCount) {
            case 1:
                out[x] = colour((in[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                out[x] = colour((in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F);
                break;
            case 8:
                out[x] = colour(in[x]);
                break;
            case 16: {
                unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
                // Repeats the top bits in the low ones to reach the full range: 31 becomes 255, 16
                // becomes 132.
                auto expand = [](unsigned c) { return static_cast<int>((c << 3) | (c >> 2)); };
                out[x] = qRgb(expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
                break;
            }
            case 24:
                out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default:
                out[x] = qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
                break;
            }
        }
    }
    return image;
}

// Covers the area the image and the format share. Pixels beyond a smaller image, and the padding
// at row ends, keep what the buffer held.
void DibCodec::encode(const QImage& source, const Format& format, std::uint8_t* bits)
{
    auto image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, int> cache;
    for (int y = 0; y < format.m_height && y < image.height(); ++y) {
        auto* out = const_cast<std::uint8_t*>(rowOf(format, bits, y));
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < format.m_width && x < image.width(); ++x) {
            auto pixel = in[x];
            switch (format.m_bitCount) {
            case 1: {
                auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
                if (nearestIndex(format.m_palette, pixel, cache))
                    out[x / 8] |= bit;
                else
                    out[x / 8] &= static_cast<std::uint8_t>(~bit);
                break;
            }
            case 4: {
                auto index = static_cast<std::uint8_t>(nearestIndex(format.m_palette, pixel, cache));
                // Two pixels share the byte, so the other half is kept. The index must be below
                // 16, which a palette from formatOf ensures.
                out[x / 2] = x % 2 ? static_cast<std::uint8_t>((out[x / 2] & 0xF0) | index)
                                   : static_cast<std::uint8_t>((out[x / 2] & 0x0F) | (index << 4));
                break;
            }
            case 8:
                out[x] = static_cast<std::uint8_t>(nearestIndex(format.m_palette, pixel, cache));
                break;
            case 16: {
                unsigned v = ((qRed(pixel) >> 3) << 10) | ((qGreen(pixel) >> 3) << 5) | (qBlue(pixel) >> 3);
                out[2 * x] = static_cast<std::uint8_t>(v & 0xFF);
                out[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case 24:
                out[3 * x] = static_cast<std::uint8_t>(qBlue(pixel));
                out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(pixel));
                out[3 * x + 2] = static_cast<std::uint8_t>(qRed(pixel));
                break;
            default:
                out[4 * x] = static_cast<std::uint8_t>(qBlue(pixel));
                out[4 * x + 1] = static_cast<std::uint8_t>(qGreen(pixel));
                out[4 * x + 2] = static_cast<std::uint8_t>(qRed(pixel));
                out[4 * x + 3] = 0;
                break;
            }
        }
    }
}
