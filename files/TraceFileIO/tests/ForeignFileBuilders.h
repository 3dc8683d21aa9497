#pragma once
// Synthetic files of the other makers' layouts, built from the layouts as their readers know them.

#include <cstdint>
#include <cstring>
#include <vector>

namespace tfio_test {

// A Laser Precision file: some lead-in bytes, the tag, fields at their distances from it, then
// the sample code.
struct LaserPrecisionBuilder {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(600, 0x20);
    std::size_t tag = 100;

    void put8(std::size_t offset, std::uint8_t value) { bytes.at(tag + offset) = value; }
    void put16(std::size_t offset, std::uint16_t value)
    {
        bytes.at(tag + offset) = static_cast<std::uint8_t>(value);
        bytes.at(tag + offset + 1) = static_cast<std::uint8_t>(value >> 8);
    }

    // "<T4>": count + 1 at 54, the 0xDE 0x00 pair behind the tag, samples after the header whose
    // length the byte before the tag gives.
    static LaserPrecisionBuilder t4(std::uint16_t wavelength, const std::vector<std::uint8_t>& code, std::uint16_t count)
    {
        LaserPrecisionBuilder b;
        std::memcpy(b.bytes.data() + b.tag, "<T4>", 4);
        b.put16(4, wavelength);
        b.put8(6, 1);   // laser-mode code: single-mode
        b.put8(16, 3);  // range code: 16000 m
        b.put8(17, 0);  // pulse set
        b.put16(18, 14677);
        b.put8(48, 3);  // acquisition mode: half a minute
        b.put8(50, 1);  // pulse-width code
        b.put16(54, static_cast<std::uint16_t>(count + 1));
        b.put8(60, 0xDE);
        b.put8(61, 0x00);
        b.bytes[b.tag - 2] = 40; // samples start at tag + 82
        b.put16(82, 1000);
        b.bytes.resize(b.tag + 84);
        b.bytes.insert(b.bytes.end(), code.begin(), code.end());
        return b;
    }
};

// A Tektronix file of one of the six block layouts: head, the leading blocks the layout has, the
// parameter block, the blocks between it and the samples, the sample block and the trailer, all
// big-endian.
struct TektronixBuilder {
    std::vector<std::uint8_t> bytes;

    void put16(std::size_t offset, std::uint16_t value)
    {
        bytes.at(offset) = static_cast<std::uint8_t>(value >> 8);
        bytes.at(offset + 1) = static_cast<std::uint8_t>(value);
    }

    std::size_t params = 0;
    std::size_t samples = 0;

    // The closing code a layout's trailer ends with when none is given.
    static std::uint16_t closingOf(int layout) { return layout == 2 ? 256 : layout == 6 ? 257 : 85; }

    // Closing 0: the layout's own.
    static TektronixBuilder layout(int layout, std::uint8_t form, std::uint16_t wavelengthCode,
        const std::vector<std::int16_t>& values, std::int16_t coarseOffset = 0, std::uint16_t closing = 0)
    {
        constexpr std::uint16_t kFirst = 10;     // W(4)
        constexpr std::uint16_t kLeading = 20;   // the block at a
        constexpr std::uint16_t kBetween = 6;    // every other block of the chain
        constexpr std::uint16_t kParams = 70;    // the parameter block, 60 bytes of fields
        TektronixBuilder b;
        b.bytes.assign(400 + 2 * values.size(), 0);
        b.bytes[0] = 1;
        b.bytes[1] = form;
        b.put16(2, 2);
        b.put16(4, kFirst);
        const auto block = [&b](std::size_t at, std::uint16_t length) {
            b.put16(at, length);
            return at + length;
        };
        switch (layout) {
        case 1:
            b.params = block(kFirst + 5, kLeading) + 1;
            b.samples = block(block(b.params, kParams), kBetween);
            break;
        case 2:
            b.params = block(kFirst + 4, kLeading) + 24;
            b.samples = block(block(b.params, kParams), kBetween);
            break;
        case 3:
            b.params = block(kFirst + 6, kLeading) + 1;
            b.samples = block(b.params, kParams) + 2;
            break;
        case 4:
            b.params = block(block(kFirst + 4, kLeading) + 23, kBetween) + 1;
            b.samples = block(b.params, kParams) + 2;
            break;
        case 5:
            b.params = block(kFirst + 6, kLeading) + 1;
            b.samples = block(block(b.params, kParams), kBetween);
            break;
        default:
            b.params = block(block(block(kFirst + 4, kLeading), kBetween) + 2, kBetween) + 1;
            b.samples = block(block(b.params, kParams), kBetween);
            break;
        }
        b.put16(b.params + 2, static_cast<std::uint16_t>(coarseOffset));
        b.put16(b.params + 8, 2000);    // 10 ns
        b.put16(b.params + 12, 14677);
        b.put16(b.params + 22, wavelengthCode);
        b.put16(b.params + 30, 25000);
        b.put16(b.params + 34, 1000);   // 100 ns
        b.put16(b.params + 44, 30);
        b.put16(b.params + 46, 1); // 86400 s: one day after 1970-01-01
        b.put16(b.params + 48, 86400 - 65536);
        b.put16(b.params + 58, 65535);
        b.put16(b.samples, static_cast<std::uint16_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            b.put16(b.samples + 2 + 2 * i, static_cast<std::uint16_t>(values[i]));
        const auto trailer = b.samples + 2 + 2 * values.size();
        b.put16(trailer, 8);            // E = trailer + 8
        b.put16(trailer + 4, 0xFFFF);
        b.put16(trailer + 6, 0xFFFF);
        b.put16(trailer + 8, closing ? closing : closingOf(layout));
        b.bytes.resize(trailer + 10);
        return b;
    }

    static TektronixBuilder form7(std::uint16_t wavelengthCode, const std::vector<std::int16_t>& values,
        std::int16_t coarseOffset = 0, std::uint16_t closing = 85)
    {
        return layout(3, 7, wavelengthCode, values, coarseOffset, closing);
    }
};

} // namespace tfio_test
