#pragma once
// One section of a linearity check: a measured window (kind 37) with its attenuation and two
// verdicts, or a row listed with its start only (kind 2).

#include <cstdint>

namespace qvtp {

constexpr std::int16_t kMeasuredSection = 37;
constexpr std::int16_t kStartOnlySection = 2;

class CLinearSection {
public:
    CLinearSection() = default;
    CLinearSection(std::int16_t kind, std::uint16_t flags, std::int32_t start, std::int32_t end, float value,
        int valueFailed)
        : m_kind(kind), m_flags(flags), m_start(start), m_end(end), m_value(value), m_valueFailed(valueFailed)
    {
    }
    virtual ~CLinearSection() = default;
    CLinearSection(const CLinearSection&) = default;
    CLinearSection& operator=(const CLinearSection&) = default;

    std::int16_t GetKind() const { return m_kind; }
    // dB/km.
    float GetValue() const { return m_value; }
    // The attenuation out of its limits (the uniformity test).
    int IsValueFailed() const { return m_valueFailed; }
    // The linearity test.
    bool IsFailed() const { return (m_flags & 0x4000) != 0; }
    std::int32_t GetStart() const { return m_start; }
    std::int32_t GetEnd() const { return m_end; }

private:
    std::int16_t m_kind = 0;
    std::uint16_t m_flags = 0;
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
    float m_value = 0.0f;
    int m_valueFailed = 0;
};

} // namespace qvtp
