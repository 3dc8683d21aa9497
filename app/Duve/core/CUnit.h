#pragma once
// A unit code of the whole program: measurement system (bits 31-24), quantity (23-16) and unit
// word (15-0), with exact conversions between the units of one quantity, also across the metric
// and imperial systems. The report library compiles the same class.

#include <cstdint>

class CUnit {
public:
    static constexpr std::uint32_t kMetre = 0x010A0064;

    CUnit() = default;
    CUnit(unsigned system, unsigned quantity, unsigned unit) : m_code(MakeCode(system, quantity, unit)) { }
    explicit CUnit(std::uint32_t code) : m_code(code) { }
    virtual ~CUnit() = default;
    CUnit(const CUnit&) = default;
    CUnit& operator=(const CUnit&) = default;
    bool operator==(const CUnit& other) const { return m_code == other.m_code; }

    static std::uint32_t MakeCode(unsigned system, unsigned quantity, unsigned unit)
    {
        return ((system & 0xFFu) << 24) + (quantity << 16) + unit;
    }

    std::uint32_t GetCode() const { return m_code; }
    void CopyCode(const CUnit& other) { m_code = other.m_code; }

    bool IsCompatible(std::uint32_t target) const;
    // 1 when the target was acceptable (out converted as far as rules go), 0 when not (out = value).
    int Convert(double value, std::uint32_t target, double& out) const;
    int Convert(double value, unsigned system, unsigned quantity, unsigned unit, double& out) const
    {
        return Convert(value, MakeCode(system, quantity, unit), out);
    }

    int ToBase(double& value) const;
    int ChangeSystem(double& value, unsigned targetSystem) const;
    static int FromBase(double& value, std::uint32_t target);

    static unsigned SystemOf(std::uint32_t code) { return code >> 24; }
    static unsigned QuantityOf(std::uint32_t code) { return (code >> 16) & 0xFFu; }
    static unsigned UnitOf(std::uint32_t code) { return code & 0xFFFFu; }

private:
    std::uint32_t m_code = kMetre;
};

// Rounds to a number of decimals, halves away from zero.
double RoundToDecimals(double value, int decimals);
