/*
 * Recognises a trace by its tag and decodes it into an older trace record. Detection leaves the
 * tag's position and the variant in the object, and reading takes both from there, so it needs a
 * successful detection on the same bytes first. The variant picks a table of offsets from the tag.
 * Fields are read through a byte reader that gives 0 outside the file, so a short file yields zero
 * fields and fewer samples instead of a failure.
 */
#include "files/TraceFileIO/LaserPrecisionFile.h"

#include "platform/physics/Units.h"
#include "files/TraceFileIO/TraceFileHelpers.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::size_t kSearchedBytes = 10000;
// Bounds the decoding whatever count the file claims: in the "<T4>" form a stored count of 0
// becomes 65535 after the subtraction of one, and decoding then stops here.
constexpr std::size_t kMaxDecoded = 16000;
constexpr std::uint16_t kFixedSampleCount = 7778;

struct Layout {
    std::int64_t wavelength;
    std::int64_t laserModeCode;
    std::int64_t rangeCode; // -1: the range is stored in thousands at rangeThousands
    std::int64_t rangeThousands;
    std::int64_t pulseSet;
    std::int64_t groupIndex;
    std::int64_t acquisitionMode;
    std::int64_t pulseCode;
};

// Offsets from the tag, by form.
constexpr Layout kT4 { 4, 6, 16, -1, 17, 18, 48, 50 };
constexpr Layout kT3 { 4, 6, 16, -1, 7, 18, 32, 34 };
// The zero offsets address the tag's own "<", which is 60. This form therefore ends in the default
// acquisition case and, for single-mode lasers, in the short pulse set.
constexpr Layout kT1 { 92, 85, -1, 76, 0, 78, 0, 130 };

std::int64_t findTag(std::span<const std::uint8_t> buffer, std::string_view tag)
{
    return FindBytes(buffer, { reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size() });
}

// Low byte first: 0x1E 0x05 gives 0x051E, which is 1310.
std::uint16_t wordAt(std::span<const std::uint8_t> file, std::int64_t offset)
{
    return static_cast<std::uint16_t>(ReadByteAt(file, offset) | (ReadByteAt(file, offset + 1) << 8));
}

void setDateTime(std::time_t fileTime, OlderTraceRecord& record)
{
    std::tm utc {};
    gmtime_r(&fileTime, &utc);
    // The initialiser order is year, day, month. The C library counts years from 1900 and months
    // from 0, hence the two additions.
    record.Date = { static_cast<std::uint16_t>(utc.tm_year + 1900), static_cast<std::uint8_t>(utc.tm_mday),
        static_cast<std::uint8_t>(utc.tm_mon + 1) };
    record.Time.minute = static_cast<std::uint8_t>(utc.tm_min);
    record.Time.hour = static_cast<std::uint8_t>(utc.tm_hour);
    record.Time.second = static_cast<std::uint8_t>(utc.tm_sec);
}

// Code 0 leaves the record's mode and time as they were. Code 2 alone gives mode 0; a code without
// a case gives mode 1 with a time of 0.
void setAcquisitionMode(std::uint8_t code, OlderTraceRecord& record)
{
    if (code == 0)
        return;
    record.AcquisitionMode = code == 2 ? 0 : 1;
    switch (code) {
    case 2:
        record.AcqTimeMinutes = 0.024f;
        break;
    case 3:
        record.AcqTimeMinutes = 0.5f;
        break;
    case 4:
        record.AcqTimeMinutes = 1.0f;
        break;
    case 5:
        record.AcqTimeMinutes = 3.0f;
        break;
    default:
        record.AcqTimeMinutes = 0;
        break;
    }
}

// Depends on the final LaserMode, so it runs after the wavelength has settled it. Code 1 gives 40
// when the mode is not 0, otherwise 630 for pulse set 0 and 175 for another set. Codes above 2
// leave the width alone.
void setPulseWidth(std::uint8_t code, std::uint8_t pulseSet, OlderTraceRecord& record)
{
    constexpr float multimode[] = { 5, 40, 150 };
    constexpr float longSet[] = { 100, 630, 4000 };
    constexpr float shortSet[] = { 35, 175, 1000 };
    if (code > 2)
        return;
    if (record.LaserMode != 0)
        record.PulseWidth = multimode[code];
    else
        record.PulseWidth = pulseSet == 0 ? longSet[code] : shortSet[code];
}

double backscatterFactor(std::int64_t wavelength)
{
    switch (wavelength) {
    case 1300:
        return 5.75e-8;
    case 850:
        return 3.2434e-7;
    case 1310:
        return 1.046e-8;
    case 1550:
        return 5.9e-9;
    default:
        return 0.0;
    }
}

// Decoded values beyond 16 bits are held at the largest sample.
std::vector<std::uint16_t> decodeSamples(std::span<const std::uint8_t> file, std::int64_t start, std::size_t wanted,
    double scale)
{
    std::vector<std::uint16_t> samples;
    // The first word is the starting level for the differences that follow and is not itself
    // output as a sample.
    std::int32_t value = wordAt(file, start);
    auto q = start + 2;
    const auto size = static_cast<std::int64_t>(file.size());
    while (samples.size() < wanted && q <= size && samples.size() < kMaxDecoded) {
        const auto code = ReadByteAt(file, q);
        // This code and the byte after it produce no sample.
        if (code == 110) {
            q += 2;
            continue;
        }
        // Codes from 192 raise the level by 64 down to 1 (250 adds 6); codes 128 to 191 lower it
        // by 0 to 63 (130 subtracts 2).
        if (code >= 192) {
            value += 256 - code;
            q += 1;
        } else if (code >= 128) {
            value -= code - 128;
            q += 1;
        } else if (code >= 117) {
            value = ReadByteAt(file, q + 1);
            q += 2;
        } else {
            // Lower codes are the high byte of an absolute level: 3 followed by 232 gives 1000.
            value = code * 256 + ReadByteAt(file, q + 1);
            q += 2;
        }
        // The clamped level is also the base of the next difference, so a dip below zero does not
        // carry over.
        value = std::max(value, 0);
        const float decoded = static_cast<float>(value * scale * 1024.0);
        samples.push_back(static_cast<std::uint16_t>(std::min(decoded, 65535.0f)));
    }
    return samples;
}

} // namespace

std::uint8_t ReadByteAt(std::span<const std::uint8_t> file, std::int64_t offset)
{
    if (offset < 0 || offset >= static_cast<std::int64_t>(file.size()))
        return 0;
    return file[static_cast<std::size_t>(offset)];
}

bool LaserPrecisionFile::IsLaserPrecisionFile(std::span<const std::uint8_t> file)
{
    const auto buffer = file.first(std::min(file.size(), kSearchedBytes));
    auto tag = findTag(buffer, "<T4>");
    TagPosition = static_cast<std::int32_t>(tag);
    if (tag >= 0) {
        // Keeps q + 1 inside the buffer: with 50 bytes the last start is 48.
        const auto last = std::min<std::int64_t>(9996, static_cast<std::int64_t>(buffer.size()) - 2);
        for (auto q = tag + 22; q <= last; ++q) {
            if (buffer[static_cast<std::size_t>(q)] == 0xDE && buffer[static_cast<std::size_t>(q + 1)] == 0x00) {
                Variant = 0;
                return true;
            }
        }
    }
    // Reached also when "<T4>" was found without the bytes DE 00 after it. "<T3>" wins over "<T1>"
    // if both occur.
    for (auto [name, variant] : { std::pair { "<T3>", 3u }, std::pair { "<T1>", 2u } }) {
        tag = findTag(buffer, name);
        TagPosition = static_cast<std::int32_t>(tag);
        if (tag >= 0) {
            Variant = variant;
            return true;
        }
    }
    return false;
}

void LaserPrecisionFile::ReadLaserPrecisionTrace(std::span<const std::uint8_t> file, std::time_t fileTime,
    OlderTraceRecord& r) const
{
    const std::int64_t p = TagPosition;
    const auto& layout = Variant == 0 ? kT4 : Variant == 3 ? kT3 : kT1;
    setDateTime(fileTime, r);
    r.SampleCount = Variant == 0 ? static_cast<std::uint16_t>(wordAt(file, p + 54) - 1) : kFixedSampleCount;
    const auto laserCode = ReadByteAt(file, p + layout.laserModeCode);
    if (laserCode == 0)
        r.LaserMode = 2;
    else if (laserCode == 1 || laserCode == 7)
        r.LaserMode = 0;
    r.IOR = static_cast<float>(wordAt(file, p + layout.groupIndex) * 0.0001);
    r.Wavelength = wordAt(file, p + layout.wavelength);
    const auto pulseSet = ReadByteAt(file, p + layout.pulseSet);
    if (layout.rangeCode >= 0) {
        constexpr float ranges[] = { 2000, 4000, 8000, 16000, 32000, 64000, 128000 };
        const auto code = ReadByteAt(file, p + layout.rangeCode);
        if (code < 7)
            r.DistanceRange = ranges[code];
    } else {
        r.DistanceRange = static_cast<float>(wordAt(file, p + layout.rangeThousands) * 1000);
    }
    setAcquisitionMode(ReadByteAt(file, p + layout.acquisitionMode), r);
    r.DisplayRange = 24;
    r.SaturationLevel = 22;
    r.NoiseFloorRms = 0;
    r.ModelNumber = Variant == 0 ? 255 : Variant == 2 ? 253 : 254;
    const auto start = Variant == 0 ? p + 2 * ReadByteAt(file, p - 2) + 2 : Variant == 3 ? p + 40 : p + 155;
    r.Samples = decodeSamples(file, start, r.SampleCount, Variant == 2 ? 0.005882353 : 0.0029411765);
    // The count so far was the number wanted; from here it is the number decoded, which the
    // spacing below divides by.
    r.SampleCount = static_cast<std::uint16_t>(r.Samples.size());
    // Without a group index or samples the spacing is unknown; it stays 0.
    r.DeltaT = r.IOR != 0 && r.SampleCount != 0
        ? static_cast<float>(r.DistanceRange * 1.534976 / r.IOR * r.IOR * 2 / (r.SampleCount * physics::kSpeedOfLight))
        : 0.0f;
    // A known wavelength overrides the mode taken from the laser code.
    const auto wavelength = static_cast<std::int64_t>(r.Wavelength);
    if (wavelength == 1310 || wavelength == 1550)
        r.LaserMode = 0;
    else if (wavelength == 850 || wavelength == 1300)
        r.LaserMode = 2;
    setPulseWidth(ReadByteAt(file, p + layout.pulseCode), pulseSet, r);
    // Without a factor the logarithm is skipped. For 1550 nm and 4000 ns it gives 10 *
    // log10(2.36e-5), about -46.3 dB.
    if (const auto k = backscatterFactor(wavelength); k != 0.0)
        r.TypicalRbs = static_cast<float>(10.0 * std::log10(r.PulseWidth * k));
    ClearForeignValues(r);
}
