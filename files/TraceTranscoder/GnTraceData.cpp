/*
 * Decodes a trace from its raw bytes, a fixed header followed by 16-bit samples. Range code and
 * sampling value together select the end index, which in turn bounds the completeness check and
 * the scan for the display range. The word readers yield 0 beyond the buffer, so IsComplete is
 * what tells a short file from real zeros.
 */
#include "files/TraceTranscoder/GnTraceData.h"

#include "platform/com/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace transcoder {
namespace {

constexpr std::size_t kHeaderEnd = 0x1C80;

// Limits are tested from the first on, so they must not rise along a row. A limit of 1e300 is
// never exceeded and skips its end; -1 is always exceeded, so range 2 never reaches 16384.
struct RangeColumn {
    int range;
    double limits[3]; // the sampling value above which the end index is 2048, 4096, 8192
};

// Sampling values above limits[0] end at 2048 samples, above limits[1] at 4096, above
// limits[2] at 8192, the rest at 16384; -1 when that end does not occur for the range.
constexpr RangeColumn kEndIndexes[] = {
    { 2, { 0.6, 0.3, -1 } },
    { 4, { 1.1, 0.6, 0.3 } },
    { 8, { 3, 1.1, 0.6 } },
    { 16, { 5, 3, 1.1 } },
    { 32, { 9, 5, 3 } },
    { 64, { 1e300, 9, 5 } },
    { 128, { 1e300, 1e300, 15 } },
    { 256, { 1e300, 1e300, 1e300 } },
};

} // namespace

std::uint16_t CGNTraceData::u16(std::size_t at) const
{
    if (at + 2 > m_bytes.size())
        return 0;
    return readU16(m_bytes, at);
}

std::uint32_t CGNTraceData::u32(std::size_t at) const
{
    return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
}

float CGNTraceData::f32(std::size_t at) const
{
    return std::bit_cast<float>(u32(at));
}

// A write that does not fit whole is dropped silently.
void CGNTraceData::put16(std::size_t at, std::int16_t value)
{
    if (at + 2 > m_bytes.size())
        return;
    m_bytes[at] = static_cast<std::uint8_t>(value);
    m_bytes[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}

bool CGNTraceData::IsComplete() const
{
    if (m_bytes.size() < kHeaderEnd)
        return false;
    // An end index of 2048 needs 7296 + 4096 = 11392 bytes.
    const auto end = kHeaderEnd + 2 * static_cast<std::size_t>(std::max(GetEndIndex(), 0));
    return GetEndIndex() > GetFirstSampleIndex() && m_bytes.size() >= end;
}

double CGNTraceData::GetSamplingValue() const
{
    static constexpr double kMode0[] = { 8, 4, 2, 1, 0.5, 0.25 };
    const int code = static_cast<std::int8_t>(m_bytes.size() > 0x06 ? m_bytes[0x06] : 0);
    const int mode = static_cast<std::int8_t>(m_bytes.size() > 0x08 ? m_bytes[0x08] : 0);
    // Mode 1 ignores the code; an unknown mode or code gives 0.
    if (mode == 1)
        return 16 * 0.999975;
    if (mode == 0 && code >= 0 && code < 6)
        return kMode0[code] * 0.999975;
    return 0.0;
}

int CGNTraceData::GetDistanceRange() const
{
    const int code = s16(0x0A);
    // Codes 0 to 7 give 2 to 256, the ranges of kEndIndexes; 0 matches no row and makes the end
    // index 0.
    return code >= 0 && code <= 7 ? 2 << code : 0;
}

int CGNTraceData::GetEndIndex() const
{
    const int range = GetDistanceRange();
    const double x = GetSamplingValue();
    for (const auto& column : kEndIndexes) {
        if (column.range != range)
            continue;
        if (x > column.limits[0])
            return 2048;
        if (x > column.limits[1])
            return 4096;
        if (x > column.limits[2])
            return 8192;
        return 16384;
    }
    return 0;
}

std::int32_t CGNTraceData::GetAcquisitionTime() const
{
    // The fraction is cut off: 1000 averages give 1.80 and return 1.
    return static_cast<std::int32_t>(GetNumberOfAverages() * 3.0048077e-5 * 60);
}

double CGNTraceData::GetExpectedInjection() const
{
    const double level = f32(0x112) * (1.0 / 340);
    // A raw 680 gives 2.0 and is used; 170 gives 0.5, so the 16-bit field decides. NaN fails the
    // test too.
    if (level >= 1.0)
        return level;
    return s16(0x126) * (1.0 / 340);
}

int CGNTraceData::GetDisplayRange() const
{
    int highest = 0;
    for (int i = GetFirstSampleIndex(); i < GetEndIndex(); ++i)
        highest = std::max<int>(highest, GetRawSample(i));
    // A highest sample of 8000 scales to 24094 and gives 24, 10000 gives 32, 12000 gives 48.
    const auto scaled = static_cast<std::uint16_t>(static_cast<std::int64_t>(highest * 3.0117648f));
    if (scaled <= 0x6000)
        return 24;
    return scaled <= 0x8000 ? 32 : 48;
}

int CGNTraceData::GetEventType(int k) const
{
    switch (GetRawEventType(k)) {
    case 0:
        return 0;
    case 1:
        return 4;
    case 2:
        // The sign of the loss splits this type: raw 34 gives 2, while 0 or -34 gives 1.
        return GetRawLoss(k) > 0 ? 2 : 1;
    case 3:
        return 5;
    case 4:
        return GetRawReflectance(k) != 0 ? 4 : 2;
    default:
        return GetRawEventType(k);
    }
}

// The flag byte is indexed without a bounds check, so event k must lie within the buffer.
double CGNTraceData::GetEventLoss(int k) const
{
    // The splice-loss threshold stands for the loss; it is kept in 0.01 dB like everywhere else.
    if (m_bytes[eventAt(k) + 16] & 0x02)
        return s16(0xCA) * 0.01;
    // 0x7FFF marks no usable loss and reads as 0; a raw 170 is 0.5 dB.
    if (GetRawLoss(k) == 0x7FFF)
        return 0.0;
    return GetRawLoss(k) * (1.0 / 340);
}

double CGNTraceData::GetEventReflectance(int k) const
{
    // Either stored sign comes out non-positive: 4500 and -4500 both give -45.
    return -std::abs(GetRawReflectance(k) * -0.01);
}

} // namespace transcoder
