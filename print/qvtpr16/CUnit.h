#pragma once
// A unit code: system in bits 24-31 (1 metric, 2 imperial), quantity in bits 16-23, unit in bits
// 0-15. Distances convert between metres, kilometres, feet, miles and kilofeet; metric and
// imperial lengths meet through 3.280839895013 feet per metre. Powers go through watts (dBm and
// W to fW), wavelengths through nanometres (µm, THz, cm-1; the value 0 stays 0).

namespace qvtp {

constexpr long kMetre = 0x010A0064;
constexpr long kKilometre = 0x010A0065;
constexpr long kFoot = 0x020A0068;
constexpr long kMile = 0x020A0069;
constexpr long kKilofoot = 0x020A006A;
constexpr long kDbm = 0x010F0258;
constexpr long kWatt = 0x010F025A;
constexpr long kMilliwatt = 0x010F025B;
constexpr long kMicrowatt = 0x010F025C;
constexpr long kNanowatt = 0x010F025D;
constexpr long kPicowatt = 0x010F025E;
constexpr long kFemtowatt = 0x010F025F;
constexpr long kNanometre = 0x01110320;
constexpr long kMicrometre = 0x01110321;
constexpr long kTerahertz = 0x01110322;
constexpr long kWavenumber = 0x01110323;

class CUnit {
public:
    CUnit() = default;
    explicit CUnit(long code) : m_code(code) { }
    virtual ~CUnit() = default;

    long Code() const { return m_code; }
    // Out first receives the value; 0 (out unchanged) when the two are not both distances, both
    // powers or both wavelengths known here.
    int Convert(double value, long target, double* out) const;
    int Convert(double value, int system, int quantity, int unit, double* out) const
    {
        return Convert(value, (long(system) << 24) | (long(quantity) << 16) | long(unit), out);
    }

private:
    long m_code = kMetre;
};

} // namespace qvtp
