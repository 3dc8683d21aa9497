#pragma once
// One decompressed trace record of a GN Nettest trace file. Every read is checked against the
// bytes there are: a record too short for what is read is refused, never read as zeros.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace transcoder {

class CGNTraceData {
public:
    static constexpr int kMaxEvents = 63;

    void SetData(std::span<const std::uint8_t> bytes) { m_bytes.assign(bytes.begin(), bytes.end()); }
    // The header, the event records announced and the samples up to the end index are there.
    bool IsComplete() const;

    std::int32_t GetAcquisitionSeconds() const { return s32(0x02); }
    double GetSamplingValue() const; // the sampling period in 10 ns
    double GetSamplingPeriod() const { return GetSamplingValue() * 1e-8; }
    int GetDistanceRange() const;    // km
    int GetEndIndex() const;
    int GetFirstSampleIndex() const { return u16(0x1C7E); }
    int GetSampleCount() const { return std::max(GetEndIndex() - GetFirstSampleIndex(), 0); }
    std::uint16_t GetRawSample(int index) const { return u16(0x1C80 + 2 * static_cast<std::size_t>(index)); }
    double GetGroupIndex() const { return s16(0x0C) * 0.0001; }
    int GetWavelength() const { return s16(0x0E); }
    int GetFiberMode() const { return GetWavelength() == 850 || GetWavelength() == 1300 ? 1 : 0; }
    int GetPulseWidth() const { return s16(0x18); }
    std::uint32_t GetNumberOfAverages() const { return u32(0x2C); }
    std::int32_t GetAcquisitionTime() const;
    double GetSpliceLossThreshold() const { return s16(0xCA) * 0.01; }
    double GetReflectanceThreshold() const { return s16(0xCC) * -0.1; }
    double GetEndOfFiberThreshold() const { return s16(0xCE) * 0.1; }
    double GetBackscatter() const { return s16(0xD0) * -0.1; }
    int GetNumberOfEvents() const { return std::min<int>(s16(0xFC), kMaxEvents); }
    double GetExpectedInjection() const;
    int GetDisplayRange() const;

    // Event record k.
    int GetRawEventType(int k) const { return s16(eventAt(k)); }
    int GetEventType(int k) const;
    int GetCursorA(int k) const { return s16(eventAt(k) + 4); }
    int GetCursorB(int k) const { return s16(eventAt(k) + 8); }
    std::int16_t GetRawLoss(int k) const { return s16(eventAt(k) + 10); }
    std::int16_t GetRawReflectance(int k) const { return s16(eventAt(k) + 12); }
    bool HasStatusMark(int k) const { return m_bytes[eventAt(k) + 16] & 0x01; }
    bool HasEndMark(int k) const { return m_bytes[eventAt(k) + 17] & 0x02; }
    double GetEventLoss(int k) const;
    double GetEventReflectance(int k) const;

    // The record's own setters, used when two event records are merged.
    void SetEventType(int k, std::int16_t type) { put16(eventAt(k), type); }
    void SetCursorA(int k, std::int16_t cursor) { put16(eventAt(k) + 4, cursor); }
    void SetRawLoss(int k, std::int16_t loss) { put16(eventAt(k) + 10, loss); }
    void SetRawReflectance(int k, std::int16_t value) { put16(eventAt(k) + 12, value); }
    void SetStatusMark(int k) { m_bytes[eventAt(k) + 16] |= 0x01; }

private:
    static std::size_t eventAt(int k) { return 0x11A + 110 * static_cast<std::size_t>(k); }
    std::uint16_t u16(std::size_t at) const;
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const;
    std::int32_t s32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    float f32(std::size_t at) const;
    void put16(std::size_t at, std::int16_t value);

    std::vector<std::uint8_t> m_bytes;
};

} // namespace transcoder
