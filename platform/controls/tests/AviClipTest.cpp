// AVI clips for the animation control: frames of 8 bits (plain and run-length encoded, each frame
// drawn over the one before), 24 and 32 bits, rows bottom-up or top-down; files cut short or out
// of bounds refused with a reason; and a clip file played by the control.

#include "platform/controls/AviClip.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlsApi.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Least significant byte first, as RIFF files store numbers: 0x01020304 becomes 04 03 02 01.
void put32(Bytes& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put16(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The size field counts the data alone. Odd data gets a zero byte after it so that the next chunk
// starts at an even offset: 3 bytes of data give size 3 and 12 bytes in all.
Bytes chunk(const char* id, const Bytes& data)
{
    Bytes bytes(id, id + 4);
    put32(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (data.size() & 1)
        bytes.push_back(0);
    return bytes;
}

// A list is a chunk whose data begins with its four-letter type, so the size counts the type too.
Bytes list(const char* type, const std::vector<Bytes>& chunks)
{
    Bytes body(type, type + 4);
    for (const auto& part : chunks)
        body.insert(body.end(), part.begin(), part.end());
    return chunk("LIST", body);
}

// A clip of one video stream: the frames' size, bits, compression and palette, its frames' data.
struct ClipLayout {
    std::int32_t width = 2;
    // A negative height marks rows stored top first.
    std::int32_t height = 2;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    // Written low byte first, each entry lands as blue, green, red, zero, the order of a bitmap's
    // palette. Index 1 is red, 2 green and 3 blue.
    std::vector<std::uint32_t> palette{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<Bytes> frames;
    std::uint32_t microsecondsPerFrame = 50000;
};

// Nests the chunks as an AVI file does: RIFF holds the header list, with the stream's list inside
// it, and then the list of frames.
Bytes aviOf(const ClipLayout& layout)
{
    Bytes mainHeader;
    put32(mainHeader, layout.microsecondsPerFrame);
    // The frame count is among these zeroed fields, so a reader has to find the frames in the
    // "movi" list itself.
    for (int i = 0; i < 7; ++i)
        put32(mainHeader, 0);
    put32(mainHeader, static_cast<std::uint32_t>(layout.width));
    put32(mainHeader, static_cast<std::uint32_t>(layout.height));
    Bytes streamHeader{'v', 'i', 'd', 's'};
    for (int i = 0; i < 12; ++i)
        put32(streamHeader, 0);
    Bytes format;
    // 40 is the size of the bitmap header that the palette follows.
    put32(format, 40);
    put32(format, static_cast<std::uint32_t>(layout.width));
    put32(format, static_cast<std::uint32_t>(layout.height));
    put16(format, 1);
    put16(format, layout.bits);
    put32(format, layout.compression);
    for (int i = 0; i < 3; ++i)
        put32(format, 0);
    put32(format, static_cast<std::uint32_t>(layout.palette.size()));
    put32(format, 0);
    for (std::uint32_t colour : layout.palette)
        put32(format, colour);
    std::vector<Bytes> frames;
    // Chunk names end in "dc" for compressed frames and "db" for plain ones.
    for (const auto& frame : layout.frames)
        frames.push_back(chunk(layout.compression ? "00dc" : "00db", frame));
    Bytes body{'A', 'V', 'I', ' '};
    for (const auto& part :
        {list("hdrl", {chunk("avih", mainHeader), list("strl", {chunk("strh", streamHeader), chunk("strf", format)})}),
            list("movi", frames)})
        body.insert(body.end(), part.begin(), part.end());
    return chunk("RIFF", body);
}

// The frames' pixels as text, a frame per entry, rows top first: "RG/BK" is red, green over blue, black.
std::vector<std::string> pixelsOf(const AviClip& clip)
{
    std::vector<std::string> frames;
    for (const auto& image : clip.frames) {
        std::string text;
        for (int y = 0; y < image.height(); ++y) {
            if (y)
                text += '/';
            for (int x = 0; x < image.width(); ++x) {
                // The mask drops alpha; a colour outside the four shows as '?' and fails the
                // comparison.
                switch (image.pixel(x, y) & 0xFFFFFF) {
                case 0xFF0000: text += 'R'; break;
                case 0x00FF00: text += 'G'; break;
                case 0x0000FF: text += 'B'; break;
                case 0x000000: text += 'K'; break;
                default: text += '?';
                }
            }
        }
        frames.push_back(text);
    }
    return frames;
}

TEST(AviClip, FramesOfEachKindAreDrawnAsTheFileHoldsThem)
{
    ClipLayout plain;
    // Bottom-up: the first row in the file is the bottom one; rows padded to four bytes.
    plain.frames = {{3, 0, 0, 0, 1, 2, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0}};
    ClipLayout topDown = plain;
    // The same bytes now start with the top row, so "RG/BK" turns into "BK/RG".
    topDown.height = -2;
    ClipLayout encoded;
    // Compression 1 is 8-bit run-length encoding. In the first frame 2,3 paints two blue pixels,
    // 0,0 ends the row, 2,1 paints two red ones above and 0,1 ends the frame. In the second,
    // 0,2,1,1 moves one right and one up and 1,2 paints one green pixel; the other three stay from
    // the first frame.
    encoded.compression = 1;
    // Frame 1: each row a run; frame 2: skips to the top right pixel and paints it green.
    encoded.frames = {{2, 3, 0, 0, 2, 1, 0, 1}, {0, 2, 1, 1, 1, 2, 0, 1}};
    ClipLayout wide;
    // Pixels are blue, green, red; a row of two takes 6 bytes and is padded to 8. The bottom row
    // is thus blue, black and the top one black, blue.
    wide.bits = 24;
    wide.palette.clear();
    wide.frames = {{0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0}};
    ClipLayout deep;
    deep.bits = 32;
    deep.width = 1;
    deep.palette.clear();
    // Four bytes a pixel, the last one unused: red below, green above.
    deep.frames = {{0, 0, 0xFF, 0, 0, 0xFF, 0, 0}};
    const struct {
        const char* name;
        ClipLayout layout;
        std::vector<std::string> expected;
    } cases[] = {
        {"8 bits, bottom-up", plain, {"RG/BK", "RR/KK"}},
        {"8 bits, top-down", topDown, {"BK/RG", "KK/RR"}},
        {"run-length encoded", encoded, {"RR/BB", "RG/BB"}},
        {"24 bits", wide, {"KB/BK"}},
        {"32 bits", deep, {"G/R"}},
    };
    for (const auto& test : cases) {
        std::string reason;
        const auto clip = ReadAviClip(aviOf(test.layout), reason);
        ASSERT_TRUE(clip) << test.name << ": " << reason;
        EXPECT_EQ(pixelsOf(*clip), test.expected) << test.name;
        // 50000 microseconds a frame are 50 milliseconds.
        EXPECT_EQ(clip->frameMilliseconds, 50) << test.name;
    }
}

TEST(AviClip, FilesCutShortOrOutOfBoundsAreRefusedWithAReason)
{
    ClipLayout good;
    good.frames = {{3, 0, 0, 0, 1, 2, 0, 0}};
    const Bytes whole = aviOf(good);
    ClipLayout huge = good;
    huge.width = 100000;
    ClipLayout compressed = good;
    compressed.compression = 0x47504A4D; // MJPG
    ClipLayout shortFrame = good;
    // A 2 by 2 frame of 8 bits needs 8 bytes, two padded rows of 4.
    shortFrame.frames = {{1, 2, 3}};
    ClipLayout brokenRun = good;
    brokenRun.compression = 1;
    // 0,5 announces five literal pixels, but only one byte follows.
    brokenRun.frames = {{0, 5, 1}};
    ClipLayout runsOff = good;
    // A run of 200 in a row of two, a move by 50,50 out of the frame and a run of 9 there; the
    // clip must still be readable.
    runsOff.compression = 1;
    // Runs past the row and the rows past the frame are dropped, never written.
    runsOff.frames = {{200, 1, 0, 2, 50, 50, 9, 1, 0, 1}};
    const struct {
        const char* name;
        Bytes bytes;
        bool readable;
    } cases[] = {
        {"cut in the headers", Bytes(whole.begin(), whole.begin() + 60), false},
        {"a chunk past the end", [&] {
             Bytes bytes = whole;
             // Byte 17 is the second byte of the header list's size, which follows the 12 bytes of
             // the RIFF header and the "LIST" tag. The size grows from 188 to 65468, far past the
             // end of the file.
             bytes[17] = 0xFF;
             return bytes;
         }(),
            false},
        {"no AVI", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
        {"frames too wide", aviOf(huge), false},
        {"another compression", aviOf(compressed), false},
        {"a frame cut short", aviOf(shortFrame), false},
        {"a run-length frame cut short", aviOf(brokenRun), false},
        {"runs beyond the frame", aviOf(runsOff), true},
        {"no frames", aviOf(ClipLayout{}), false},
    };
    for (const auto& test : cases) {
        std::string reason;
        const auto clip = ReadAviClip(test.bytes, reason);
        EXPECT_EQ(clip.has_value(), test.readable) << test.name;
        if (!test.readable) {
            EXPECT_FALSE(reason.empty()) << test.name;
        }
    }
}

TEST(AviClip, TheAnimationControlPlaysAClipFile)
{
    ClipLayout layout;
    layout.frames = {{3, 0, 0, 0, 1, 2, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0}};
    // The process id keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("duve-clip-" + std::to_string(::getpid()) + ".avi");
    {
        const Bytes bytes = aviOf(layout);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the control opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    }
    HWND animation = CreateWindowExW(0, u"SysAnimate32", u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
        nullptr, nullptr);
    ASSERT_TRUE(animation);
    const auto name = QString::fromStdString(path.string()).toStdU16String();
    EXPECT_TRUE(SendMessageW(animation, ACM_OPENW, 0, reinterpret_cast<LPARAM>(name.c_str())));
    // -1 repeats without end and 0 to 0xFFFF means from the first frame to the last, so the clip
    // cannot have run out when the next line asks whether it plays.
    EXPECT_TRUE(SendMessageW(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF)));
    EXPECT_TRUE(SendMessageW(animation, ACM_ISPLAYING, 0, 0));
    // With the file gone, the same path serves as the missing file below.
    std::filesystem::remove(path);
    const auto missing = QString::fromStdString(path.string()).toStdU16String();
    EXPECT_FALSE(SendMessageW(animation, ACM_OPENW, 0, reinterpret_cast<LPARAM>(missing.c_str())))
        << "no file, no clip";
    DestroyWindow(animation);
}

} // namespace
