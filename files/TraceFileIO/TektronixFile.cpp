/*
 * Recognises one kind of binary trace by walking its chain of length-prefixed blocks, then turns
 * it into an OlderTraceRecord. IsTektronixFile checks the opening bytes, tries candidate layouts
 * in turn and leaves the positions of the last one tried in ParamsPosition and SamplesPosition.
 * ReadTektronixTrace takes both positions from there and does not check them again, so it is meant
 * to run after IsTektronixFile has returned true for the same bytes. Reads go through byteAt,
 * which gives 0 beyond the end, so a wrong layout leads to a failed trailer check instead of a
 * read outside the span.
 */
#include "files/TraceFileIO/TektronixFile.h"

#include "platform/physics/Units.h"
#include "files/TraceFileIO/TraceFileHelpers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>

namespace {


// The bound is tested on the 64-bit offset before indexing, so an offset built from lengths found
// in the file may point anywhere.
std::uint8_t byteAt(std::span<const std::uint8_t> file, std::uint64_t offset)
{
    return offset < file.size() ? file[offset] : 0;
}

// Byte offsets from the start of the file: the parameter block, and the word holding the sample
// count, which the samples follow directly.
struct Positions {
    std::uint64_t params = 0;
    std::uint64_t samples = 0;
};

// Follows the length words from the one at offset 4; the layouts differ in the number of blocks
// and in the fixed gaps between them. For layout 1 with w(4) = 10, a is 15; if w(15) = 20, params
// is 36; if w(36) = 60, b is 96; and if w(96) = 8, samples is 104. Nothing is validated here: a
// length beyond the file reads as 0, and trailerHolds judges the result.
Positions layoutPositions(std::span<const std::uint8_t> file, int layout)
{
    const auto w = [&](std::uint64_t x) -> std::uint64_t { return ReadWordBE(file, x); };
    const std::uint64_t first = w(4);
    Positions at;
    switch (layout) {
    case 1: {
        const auto a = first + 5;
        at.params = a + w(a) + 1;
        const auto b = at.params + w(at.params);
        at.samples = b + w(b);
        break;
    }
    case 2: {
        const auto a = first + 4;
        at.params = a + w(a) + 24;
        const auto b = at.params + w(at.params);
        at.samples = b + w(b);
        break;
    }
    case 3: {
        const auto a = first + 6;
        at.params = a + w(a) + 1;
        at.samples = at.params + w(at.params) + 2;
        break;
    }
    case 4: {
        const auto a = first + 4;
        const auto b = a + w(a) + 23;
        at.params = b + w(b) + 1;
        at.samples = at.params + w(at.params) + 2;
        break;
    }
    case 5: {
        const auto a = first + 6;
        at.params = a + w(a) + 1;
        const auto b = at.params + w(at.params);
        at.samples = b + w(b);
        break;
    }
    // Layout 6 lands here; it has one more block before the parameters than layout 4.
    default: {
        const auto a = first + 4;
        const auto b = a + w(a);
        const auto g = b + w(b) + 2;
        at.params = g + w(g) + 1;
        const auto d = at.params + w(at.params);
        at.samples = d + w(d);
        break;
    }
    }
    return at;
}

// The closing code helps to tell layouts apart: 256 ends layouts 1 and 2, 257 only layout 6, and
// 85 layout 1 and those that fall to the default.
bool closes(int layout, std::uint16_t code)
{
    switch (layout) {
    case 1:
        return code == 85 || code == 256;
    case 2:
        return code == 256;
    case 6:
        return code == 257;
    default:
        return code == 85;
    }
}

// The trailer lies wholly inside the file: words read beyond it count as missing.
bool trailerHolds(std::span<const std::uint8_t> file, std::uint64_t samples, int layout)
{
    const std::uint64_t count = ReadWordBE(file, samples);
    // Two bytes for the count, then two per sample. With samples = 104 and a count of 100 the
    // trailer starts at 306; if its length word is 6, end is 312, the words at 308 and 310 must be
    // 0xFFFF, the closing code stands at 312, and the file needs at least 314 bytes.
    const auto trailer = samples + 2 + 2 * count;
    const auto end = trailer + ReadWordBE(file, trailer);
    if (end < 4 || end + 2 > file.size())
        return false;
    return ReadWordBE(file, end - 4) == 0xFFFF && ReadWordBE(file, end - 2) == 0xFFFF && closes(layout, ReadWordBE(file, end));
}

// The samples before the start of the fibre, from the acquisition offset; held within the block.
std::int64_t skippedSamples(std::span<const std::uint8_t> file, std::uint64_t params, const OlderTraceRecord& r,
    std::uint16_t count)
{
    // Both are divisors below. The caller must have filled IOR and DeltaT before this call.
    if (r.IOR == 0 || r.DeltaT == 0)
        return 0;
    const auto coarse = static_cast<std::int16_t>(ReadWordBE(file, params + 2));
    const auto fine = ReadWordBE(file, params + 4);
    // 1.6384e-7 is 65536 times 2.5e-12, so the two words act as the high and low halves of one
    // signed count of 2.5e-12 steps.
    const double d = coarse * 1.6384e-7 * physics::kSpeedOfLight / r.IOR + fine * 2.5e-12 * physics::kSpeedOfLight / r.IOR;
    // Only a negative offset yields samples to skip. With coarse = -1 and fine = 65136 the offset
    // is -400 steps, or -1e-9; doubled and divided by a DeltaT of 8e-10 this gives 2.5, which
    // rounds up to 3.
    const double k = std::ceil(d * r.IOR * -2.0 / (r.DeltaT * physics::kSpeedOfLight));
    if (!std::isfinite(k))
        return 0;
    // The upper bound keeps the caller's stored count minus the skip from going below zero.
    return static_cast<std::int64_t>(std::clamp(k, 0.0, static_cast<double>(count)));
}

} // namespace

std::uint16_t ReadWordBE(std::span<const std::uint8_t> file, std::uint64_t offset)
{
    // A word that begins on the last byte of the file keeps that byte as its high half, with 0 as
    // the low half.
    return static_cast<std::uint16_t>((byteAt(file, offset) << 8) | byteAt(file, offset + 1));
}

float ReadFloatBE(std::span<const std::uint8_t> file, std::uint64_t offset)
{
    // The bytes 00 00 3F 80 give 0x3F800000, which is 1.0.
    const std::uint32_t bits = (static_cast<std::uint32_t>(byteAt(file, offset + 2)) << 24)
        | (static_cast<std::uint32_t>(byteAt(file, offset + 3)) << 16) | (static_cast<std::uint32_t>(byteAt(file, offset)) << 8)
        | byteAt(file, offset + 1);
    return std::bit_cast<float>(bits);
}

bool TektronixFile::IsTektronixFile(std::span<const std::uint8_t> file)
{
    // Read ahead of the size check, which works because byteAt gives 0 for a shorter file.
    const auto form = static_cast<std::int8_t>(byteAt(file, 1));
    if (file.size() < 6 || file[0] != 1 || ReadWordBE(file, 2) != 2)
        return false;
    std::span<const int> layouts;
    static constexpr int form6[] = { 1, 2 };
    static constexpr int form7[] = { 3 };
    static constexpr int form9[] = { 3, 4, 5, 6 };
    if (form == 6)
        layouts = form6;
    else if (form == 7)
        layouts = form7;
    else if (form == 9)
        layouts = form9;
    else
        return false;
    // Order matters: the first layout whose trailer holds wins, and its positions stay in the
    // members. After a false result they may hold those of a rejected layout.
    for (int layout : layouts) {
        const auto at = layoutPositions(file, layout);
        ParamsPosition = static_cast<std::uint32_t>(at.params);
        SamplesPosition = static_cast<std::uint32_t>(at.samples);
        if (trailerHolds(file, at.samples, layout))
            return true;
    }
    return false;
}

std::uint32_t TektronixFile::ReadTektronixTrace(std::span<const std::uint8_t> file, OlderTraceRecord& r) const
{
    const std::uint64_t p = ParamsPosition;
    const std::uint64_t s = SamplesPosition;
    // Two words form one count of seconds since 1970, high word first: 1 and 0 give 65536, which
    // is 18:12:16 UTC on the first day.
    const std::time_t seconds = static_cast<std::time_t>(ReadWordBE(file, p + 46)) * 65536 + ReadWordBE(file, p + 48);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    // Date takes year, day, month in that order; tm_year counts from 1900 and tm_mon from 0.
    r.Date = { static_cast<std::uint16_t>(utc.tm_year + 1900), static_cast<std::uint8_t>(utc.tm_mday),
        static_cast<std::uint8_t>(utc.tm_mon + 1) };
    r.Time.minute = static_cast<std::uint8_t>(utc.tm_min);
    r.Time.hour = static_cast<std::uint8_t>(utc.tm_hour);
    r.Time.second = static_cast<std::uint8_t>(utc.tm_sec);
    const auto stored = ReadWordBE(file, s);
    r.SampleCount = stored;
    switch (ReadWordBE(file, p + 22)) {
    case 1:
        r.Wavelength = 850;
        r.LaserMode = 2;
        break;
    case 2:
        r.Wavelength = 1300;
        r.LaserMode = 2;
        break;
    case 3:
        r.Wavelength = 1310;
        r.LaserMode = 0;
        break;
    case 4:
        r.Wavelength = 1550;
        r.LaserMode = 0;
        break;
    // By now the date, the time and the unshortened SampleCount are already in the record; Samples
    // and the remaining fields keep what they held.
    default:
        return 2;
    }
    // Scaled integers: 14685 becomes an index of 1.4685, and below, a pulse word of 1000 becomes
    // 100.
    r.IOR = static_cast<float>(ReadWordBE(file, p + 12) * 0.0001);
    r.PulseWidth = static_cast<float>(ReadWordBE(file, p + 34) * 0.1);
    r.DistanceRange = ReadWordBE(file, p + 30);
    r.AcquisitionMode = 1;
    r.DisplayRange = 45;
    r.SaturationLevel = 43;
    r.NoiseFloorRms = 0;
    r.ModelNumber = 254;
    r.AcqTimeMinutes = ReadWordBE(file, p + 44) * 0.016666668f;
    r.DeltaT = static_cast<float>(ReadWordBE(file, p + 8) * 5e-12);
    // Has to follow the assignments of IOR and DeltaT, which it reads from the record.
    const auto skip = skippedSamples(file, p, r, stored);
    r.SampleCount = static_cast<std::uint16_t>(stored - skip);
    r.Samples.assign(r.SampleCount, 0);
    for (std::size_t i = 0; i < r.SampleCount; ++i) {
        // The 2 steps over the count word; skip then moves the start, so Samples[0] is the first
        // sample kept.
        const auto sample = static_cast<std::int16_t>(ReadWordBE(file, s + 2 + 2 * (static_cast<std::uint64_t>(skip) + i)));
        // Zero and negative samples become 0. The largest input, 32767, scales to 58516, which
        // still fits 16 bits.
        r.Samples[i] = sample > 0 ? static_cast<std::uint16_t>(sample * 1.7858387) : 0;
    }
    const auto adjustment = ReadWordBE(file, p + 58);
    // The division by 13107 is between integers, giving 0 to 5, so 0 to 0.5 is taken off in steps
    // of 0.1. A pulse width of 100 adds 20.
    r.TypicalRbs = static_cast<float>(ReadFloatBE(file, p + 54) - 0.1 * (adjustment / 13107) + 10.0 * std::log10(r.PulseWidth));
    ClearForeignValues(r);
    return 0;
}
