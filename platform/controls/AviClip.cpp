/*
 * Parses an AVI file held in memory into a list of ready-to-draw images. ReadAviClip checks the
 * outer RIFF header, splits the body into chunks, and passes the header list to readHeaders and
 * then the movie list to readFrames, which needs the VideoFormat that the first one filled in.
 * Chunks are views into the caller's bytes, while the finished images hold their own pixels. Every
 * helper reports bad input by throwing Failure, which ReadAviClip turns into a reason and an empty
 * result.
 */
#include "platform/controls/AviClip.h"

#include "platform/com/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Beyond any clip a dialog shows; refuses garbage before it costs memory.
constexpr std::int32_t kMaxSide = 4096;
// This and kMaxPixels are both checked before each frame is added. At 4096 by 4096 the pixel limit
// bites first, after 16 frames; small frames reach the count of 10000 first.
constexpr std::size_t kMaxFrames = 10000;
// The pixels of all frames together: a quarter of a gigapixel.
constexpr std::size_t kMaxPixels = std::size_t(1) << 28;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;

// Thrown by the helpers and caught in ReadAviClip, so the parsing code needs no error returns. The
// reason is worded to be shown as it stands.
struct Failure {
    std::string reason;
};

// The checked way to read a header field: a field that would run past the end ends the parse
// instead of reading outside the span.
std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        throw Failure{"a header is cut short"};
    return readU32(bytes, at);
}

std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 2 > bytes.size())
        throw Failure{"a header is cut short"};
    return readU16(bytes, at);
}

// Too few bytes count as no match, not as a failure, so it can be asked about data of any length.
bool isCode(std::span<const std::uint8_t> bytes, std::size_t at, const char* code)
{
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, code, 4) == 0;
}

// A view of one chunk. The data points into the file's bytes, so a Chunk must not outlive them.
struct Chunk {
    std::array<char, 4> id{};
    std::span<const std::uint8_t> data;
};

// The chunks of a list's body, each within it.
std::vector<Chunk> chunksOf(std::span<const std::uint8_t> body)
{
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (at + 8 <= body.size()) {
        Chunk chunk;
        std::memcpy(chunk.id.data(), body.data() + at, 4);
        const std::uint32_t size = u32(body, at + 4);
        // The loop condition keeps the subtraction from wrapping, and comparing this way round
        // avoids a sum that a huge size could overflow.
        if (size > body.size() - at - 8)
            throw Failure{"a chunk runs past the end of the file"};
        chunk.data = body.subspan(at + 8, size);
        chunks.push_back(chunk);
        // Chunks start at even offsets, and the pad byte is not part of the size: 5 bytes of data
        // take 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// A match proves that the data holds at least the 4-byte type, which is why callers may take
// subspan(4) of a list without a check.
bool isList(const Chunk& chunk, const char* type)
{
    return std::memcmp(chunk.id.data(), "LIST", 4) == 0 && isCode(chunk.data, 0, type);
}

bool is(const Chunk& chunk, const char* id)
{
    return std::memcmp(chunk.id.data(), id, 4) == 0;
}

struct VideoFormat {
    int stream = -1;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool bottomUp = true;
    std::uint16_t bits = 0;
    std::uint32_t compression = 0;
    std::vector<QRgb> palette;
    int frameMilliseconds = 100;
};

// Takes a BITMAPINFOHEADER followed by its palette. Once the size check has passed, the fixed
// fields read here lie within the span.
void readFormat(std::span<const std::uint8_t> format, VideoFormat& video)
{
    const std::uint32_t headerSize = u32(format, 0);
    if (headerSize < 40 || headerSize > format.size())
        throw Failure{"the video format is cut short"};
    const auto width = static_cast<std::int32_t>(u32(format, 4));
    const auto height = static_cast<std::int32_t>(u32(format, 8));
    video.bits = u16(format, 14);
    video.compression = u32(format, 16);
    // Limiting negative heights as well means that negating the height below cannot overflow.
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide)
        throw Failure{"the frames' size is out of bounds"};
    video.width = width;
    // A positive height means that the rows are stored from the bottom up, a negative one from the
    // top down. The sign is kept here and the height itself becomes positive.
    video.bottomUp = height > 0;
    video.height = height > 0 ? height : -height;
    const bool indexed = video.bits == 8 && (video.compression == kRgb || video.compression == kRle8);
    const bool direct = (video.bits == 24 || video.bits == 32) && video.compression == kRgb;
    if (!indexed && !direct)
        throw Failure{"frames of " + std::to_string(video.bits) + " bits in compression "
            + std::to_string(video.compression) + " are not supported"};
    if (!indexed)
        return;
    std::uint32_t colours = u32(format, 32);
    // Zero stands for the full palette. The count is then cut to the entries really present: 64
    // bytes after the header give 16 colours, whatever the header claims.
    if (colours == 0 || colours > 256)
        colours = 256;
    colours = std::min<std::uint32_t>(colours, static_cast<std::uint32_t>((format.size() - headerSize) / 4));
    // Always 256 entries, the missing ones black, so that any pixel byte is a valid index in
    // indexedImage.
    video.palette.assign(256, qRgb(0, 0, 0));
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = headerSize + 4 * i;
        // Palette entries are stored blue, green, red, with a fourth byte that is not used.
        video.palette[i] = qRgb(format[at + 2], format[at + 1], format[at]);
    }
}

void readHeaders(const Chunk& headers, VideoFormat& video)
{
    int stream = 0;
    for (const Chunk& chunk : chunksOf(headers.data.subspan(4))) {
        if (is(chunk, "avih")) {
            const std::uint32_t microseconds = u32(chunk.data, 0);
            // The file gives microseconds per frame: 66667 becomes 66 ms. A value of 0 keeps the
            // default of 100 ms, and the upper limit is one minute.
            if (microseconds > 0)
                video.frameMilliseconds = static_cast<int>(std::min<std::uint32_t>(microseconds / 1000, 60000));
        }
        if (!isList(chunk, "strl"))
            continue;
        const auto parts = chunksOf(chunk.data.subspan(4));
        const auto header = std::find_if(parts.begin(), parts.end(), [](const Chunk& c) { return is(c, "strh"); });
        const auto format = std::find_if(parts.begin(), parts.end(), [](const Chunk& c) { return is(c, "strf"); });
        // Only the first video stream counts. If its format is refused, readFormat throws and no
        // later stream is tried.
        if (video.stream < 0 && header != parts.end() && format != parts.end() && isCode(header->data, 0, "vids")) {
            video.stream = stream;
            readFormat(format->data, video);
        }
        // Streams of every kind are counted, since the chunk names in the movie list carry this
        // number: with sound first, the video is stream 1.
        ++stream;
    }
    if (video.stream < 0)
        throw Failure{"the file has no video stream"};
}

// The frame's pixels as 8-bit indexes, top row first, drawn over the frame before.
void decodeRle8(std::span<const std::uint8_t> data, const VideoFormat& video, std::vector<std::uint8_t>& pixels)
{
    std::int32_t x = 0;
    std::int32_t row = 0;
    // Pixels beyond the frame are dropped, but x still advances. A run does not wrap to the next
    // row; only an end-of-line code or a jump changes the row.
    auto put = [&](std::uint8_t index) {
        if (x < video.width && row < video.height) {
            const std::int32_t y = video.bottomUp ? video.height - 1 - row : row;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(video.width) + static_cast<std::size_t>(x)] = index;
        }
        ++x;
    };
    std::size_t at = 0;
    while (at + 2 <= data.size()) {
        const std::uint8_t count = data[at];
        const std::uint8_t value = data[at + 1];
        at += 2;
        // A pair with a count is a run: 3, 7 sets three pixels to index 7. A count of 0 makes the
        // second byte a code: 0 ends the line, 1 ends the frame, 2 jumps, and from 3 up that many
        // literal pixels follow.
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(value);
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > data.size())
                throw Failure{"a frame's run-length data is cut short"};
            // The jump leaves the skipped pixels as the previous frame had them.
            x += data[at];
            row += data[at + 1];
            at += 2;
        } else {
            if (at + value > data.size())
                throw Failure{"a frame's run-length data is cut short"};
            for (int i = 0; i < value; ++i)
                put(data[at + static_cast<std::size_t>(i)]);
            // Literal pixels are padded to an even length: three of them take four bytes.
            at += value + (value & 1);
        }
    }
}

QImage indexedImage(const std::vector<std::uint8_t>& pixels, const VideoFormat& video)
{
    QImage image(video.width, video.height, QImage::Format_ARGB32);
    for (std::int32_t y = 0; y < video.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::int32_t x = 0; x < video.width; ++x)
            line[x] = video.palette[pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(video.width)
                + static_cast<std::size_t>(x)]];
    }
    return image;
}

QImage directImage(std::span<const std::uint8_t> data, const VideoFormat& video)
{
    const std::size_t pixelBytes = video.bits / 8;
    // Stored rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 9 bytes and take
    // 12.
    const std::size_t stride = (static_cast<std::size_t>(video.width) * pixelBytes + 3) & ~std::size_t(3);
    if (data.size() < stride * static_cast<std::size_t>(video.height))
        throw Failure{"a frame is cut short"};
    QImage image(video.width, video.height, QImage::Format_ARGB32);
    for (std::int32_t row = 0; row < video.height; ++row) {
        const std::int32_t y = video.bottomUp ? video.height - 1 - row : row;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* source = data.data() + static_cast<std::size_t>(row) * stride;
        for (std::int32_t x = 0; x < video.width; ++x, source += pixelBytes)
            line[x] = qRgb(source[2], source[1], source[0]);
    }
    return image;
}

void readFrames(const Chunk& movie, const VideoFormat& video, AviClip& clip)
{
    // Movie chunks are named by two decimal digits of the stream and a kind, so stream 1 has
    // "01db" and "01dc".
    const char digits[2] = {char('0' + video.stream / 10), char('0' + video.stream % 10)};
    // Lives across the loop because a run-length frame changes only part of it. The first frame is
    // drawn over index 0, and an empty run-length chunk repeats the frame before.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(video.width) * static_cast<std::size_t>(video.height), 0);
    std::vector<Chunk> chunks = chunksOf(movie.data.subspan(4));
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        // Records group chunks; their chunks follow in place.
        if (isList(chunk, "rec ")) {
            const auto inner = chunksOf(chunk.data.subspan(4));
            // The insertion may move the vector's storage and leave the chunk reference dangling,
            // so the inner chunks are taken out first and the loop goes straight on. A record
            // inside a record is unfolded the same way on a later pass.
            chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(i) + 1, inner.begin(), inner.end());
            continue;
        }
        if (chunk.id[0] != digits[0] || chunk.id[1] != digits[1] || chunk.id[2] != 'd'
            || (chunk.id[3] != 'b' && chunk.id[3] != 'c'))
            continue;
        if (clip.frames.size() >= kMaxFrames || (clip.frames.size() + 1) * pixels.size() > kMaxPixels)
            throw Failure{"the clip is larger than " + std::to_string(kMaxFrames) + " frames or "
                + std::to_string(kMaxPixels) + " pixels"};
        if (video.bits != 8) {
            clip.frames.push_back(directImage(chunk.data, video));
            continue;
        }
        if (video.compression == kRle8) {
            decodeRle8(chunk.data, video, pixels);
        } else {
            const std::size_t stride = (static_cast<std::size_t>(video.width) + 3) & ~std::size_t(3);
            if (chunk.data.size() < stride * static_cast<std::size_t>(video.height))
                throw Failure{"a frame is cut short"};
            for (std::int32_t row = 0; row < video.height; ++row) {
                const std::int32_t y = video.bottomUp ? video.height - 1 - row : row;
                std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(video.width),
                    chunk.data.data() + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(video.width));
            }
        }
        clip.frames.push_back(indexedImage(pixels, video));
    }
}

} // namespace

bool LooksLikeAvi(std::span<const std::uint8_t> bytes)
{
    return isCode(bytes, 0, "RIFF") && isCode(bytes, 8, "AVI ");
}

std::optional<AviClip> ReadAviClip(std::span<const std::uint8_t> bytes, std::string& reason)
{
    try {
        if (!LooksLikeAvi(bytes))
            throw Failure{"it is not an AVI file"};
        const std::uint32_t size = u32(bytes, 4);
        // The RIFF size counts from byte 8 and includes the "AVI " code: a 1000-byte file may
        // claim up to 992, which leaves 988 bytes of chunks from byte 12. Bytes after the claimed
        // size are ignored.
        if (size < 4 || size > bytes.size() - 8)
            throw Failure{"the file is cut short"};
        const auto chunks = chunksOf(bytes.subspan(12, size - 4));
        const auto headers = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return isList(c, "hdrl"); });
        const auto movie = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return isList(c, "movi"); });
        if (headers == chunks.end() || movie == chunks.end())
            throw Failure{"the file has no headers or no frames"};
        VideoFormat video;
        readHeaders(*headers, video);
        AviClip clip;
        clip.frameMilliseconds = video.frameMilliseconds;
        readFrames(*movie, video, clip);
        if (clip.frames.empty())
            throw Failure{"the clip has no frames"};
        return clip;
    } catch (const Failure& failure) {
        // The reason is written only on failure; after a success it holds what the caller left in
        // it.
        reason = failure.reason;
        return std::nullopt;
    }
}
