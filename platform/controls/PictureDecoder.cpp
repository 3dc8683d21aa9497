/*
 * Turns PNG, BMP, packed DIB and icon bytes into QImages. PNG data is recognised by its signature
 * and handed to Qt; the rest ends in packedDib, which rebuilds a plain header and colour table for
 * DibCodec to decode. For an icon, the directory is searched first and the chosen entry's bytes go
 * to packedDib with the mask flag set, which halves the stored height and folds alpha or mask into
 * the pixels. The functions share no state, so calls need no order.
 */
#include "platform/controls/PictureDecoder.h"

#include "platform/gdi/DibCodec.h"

#include <cstring>
#include <limits>
#include <vector>

namespace {

template <class T>
bool readAt(std::span<const std::uint8_t> bytes, std::size_t offset, T& out)
{
    // Comparing by subtraction, after the offset itself is checked, keeps a huge offset from
    // wrapping round and passing the test.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return false;
    // Copied rather than cast, because an offset taken from the data need not be aligned for T.
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

constexpr std::size_t kBitmapFileHeader = 14;

struct IconDirEntry {
    std::uint8_t width;
    std::uint8_t height;
    std::uint8_t colors;
    std::uint8_t reserved;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t bytesInRes;
    std::uint32_t offset;
};
// Entries are copied straight from the bytes, so padding in this struct would shift the fields and
// the step between entries.
static_assert(sizeof(IconDirEntry) == 16);

// An entry's side in pixels: 0 stands for 256.
int sideOf(std::uint8_t stored)
{
    return stored ? stored : 256;
}

// Older tools write 32-bit icons with every alpha byte 0: those take their transparency from the
// mask, as on Windows, rather than vanish.
bool anyAlpha(const std::uint8_t* pixels, const DibCodec::Format& format)
{
    // Needs 4 bytes per pixel, alpha last; packedDib calls it only for 32-bit pictures.
    for (int row = 0; row < format.m_height; ++row) {
        const auto* line = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(format.m_stride);
        for (int x = 0; x < format.m_width; ++x) {
            if (line[static_cast<std::size_t>(x) * 4 + 3])
                return true;
        }
    }
    return false;
}

} // namespace

bool PictureDecoder::isPng(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

QImage PictureDecoder::bitmap(std::span<const std::uint8_t> bytes)
{
    if (isPng(bytes))
        return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
    // Without its file header a BMP is a packed DIB, so both share one path.
    if (bytes.size() >= kBitmapFileHeader && bytes[0] == 'B' && bytes[1] == 'M')
        bytes = bytes.subspan(kBitmapFileHeader);
    return packedDib(bytes, false);
}

// An icon's DIB is twice as tall as the picture: the colour rows, then a 1-bit AND mask in
// which set bits are transparent.
QImage PictureDecoder::packedDib(std::span<const std::uint8_t> bytes, bool withMask)
{
    BITMAPINFOHEADER header;
    if (!readAt(bytes, 0, header) || header.biSize < sizeof header || header.biSize > bytes.size())
        return {};
    // A negative height marks a top-down picture. The lowest LONG is refused because it has no
    // positive counterpart.
    if (header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == std::numeric_limits<LONG>::min())
        return {};
    // A count of 0 means the full table: 16 colours at 4 bits, 256 at 8.
    auto colors = header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount)) : 0u;
    if (header.biBitCount <= 8 && colors > (1u << header.biBitCount))
        return {};
    std::size_t tableEnd = header.biSize + static_cast<std::size_t>(colors) * sizeof(RGBQUAD);
    if (tableEnd > bytes.size())
        return {};
    // A longer header is cut to the basic one, so the colours must move up behind it: with biSize
    // 124 they are read at 124 and written at 40.
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
    std::memcpy(info.data(), &header, sizeof header);
    auto* infoHeader = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    infoHeader->biSize = sizeof(BITMAPINFOHEADER);
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bytes.data() + header.biSize, colors * sizeof(RGBQUAD));
    if (withMask)
        infoHeader->biHeight = header.biHeight / 2;
    auto format = DibCodec::formatOf(reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    // The tableEnd check above keeps this subtraction from wrapping. An icon of stored height 1
    // halves to 0 and is refused here.
    if (!format || format->m_height == 0 || format->imageSize() > bytes.size() - tableEnd)
        return {};
    const auto* pixels = bytes.data() + tableEnd;
    auto image = DibCodec::decode(*format, pixels).convertToFormat(QImage::Format_ARGB32);
    if (!withMask)
        return image;
    auto maskStride = static_cast<std::size_t>(DibCodec::strideFor(format->m_width, 1));
    auto maskSize = maskStride * static_cast<std::size_t>(format->m_height);
    const auto* mask = pixels + format->imageSize();
    // A missing or short mask does not fail the icon; without alpha it simply comes out opaque.
    bool hasMask = bytes.size() - tableEnd - format->imageSize() >= maskSize;
    bool hasAlpha = format->m_bitCount == 32 && anyAlpha(pixels, *format);
    for (int y = 0; y < format->m_height; ++y) {
        // The decoded image is addressed from the top, the raw bytes in stored order: in a
        // bottom-up picture 32 rows high, y 0 reads row 31.
        auto row = static_cast<std::size_t>(format->m_topDown ? y : format->m_height - 1 - y);
        for (int x = 0; x < format->m_width; ++x) {
            auto pixel = image.pixel(x, y);
            int alpha = 255;
            // Real alpha wins and the mask is then ignored. Otherwise the mask's leftmost pixel is
            // the high bit: x = 10 tests byte 1 with 0x20.
            if (hasAlpha)
                alpha = pixels[row * static_cast<std::size_t>(format->m_stride) + static_cast<std::size_t>(x) * 4 + 3];
            else if (hasMask && (mask[row * maskStride + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))))
                alpha = 0;
            image.setPixel(x, y, qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha));
        }
    }
    return image;
}

QImage PictureDecoder::icon(std::span<const std::uint8_t> bytes, QSize wanted)
{
    if (isPng(bytes))
        return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG").convertToFormat(QImage::Format_ARGB32);
    std::uint16_t reserved = 1;
    std::uint16_t type = 0;
    std::uint16_t count = 0;
    if (!readAt(bytes, 0, reserved) || !readAt(bytes, 2, type) || !readAt(bytes, 4, count) || reserved != 0 ||
        type != 1 || count == 0)
        return {};
    // The entry nearest the wanted size, the larger one on a tie, so that it shrinks rather than grows.
    std::optional<IconDirEntry> best;
    int bestDistance = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        IconDirEntry entry;
        // A directory cut short fails the whole icon, while an entry whose picture lies outside
        // the bytes is only passed over.
        if (!readAt(bytes, 6 + std::size_t(i) * sizeof entry, entry))
            return {};
        if (entry.offset > bytes.size() || entry.bytesInRes > bytes.size() - entry.offset)
            continue;
        // For a wanted 32x32, a 48x48 entry scores 32 and a 24x24 one 16, so the latter is nearer.
        int distance = std::abs(sideOf(entry.width) - wanted.width()) + std::abs(sideOf(entry.height) - wanted.height());
        if (!best || distance < bestDistance || (distance == bestDistance && entry.width > best->width)) {
            best = entry;
            bestDistance = distance;
        }
    }
    if (!best)
        return {};
    // The range was checked when the entry was picked. An entry may hold a whole PNG instead of a
    // DIB.
    auto picture = bytes.subspan(best->offset, best->bytesInRes);
    if (isPng(picture))
        return QImage::fromData(picture.data(), static_cast<int>(picture.size()), "PNG").convertToFormat(QImage::Format_ARGB32);
    return packedDib(picture, true);
}
