#include "app/Duve/core/CUnit.h"

#include "platform/physics/Units.h"

#include <cmath>

namespace {

constexpr double kFeetPerMetre = 3.280839895013;

enum Quantity : unsigned {
    kDistance = 10,
    kTime = 11,
    kTemperature = 12,
    kUnconverted = 13,
    kFrequency = 14,
    kPower = 15,
    kRatio = 16,
    kWavelength = 17,
};

struct Scale {
    std::uint32_t code;
    double toBase;
    double fromBase;
};

// The units whose conversion is a factor each way.
constexpr Scale kScales[] = {
    {0x010A0064, 1.0, 1.0},
    {0x010A0065, 1000.0, 0.001},
    {0x010A0066, 1e-9, 1e9},
    {0x010A0067, 1e-6, 1e6},
    {0x020A0068, 1.0, 1.0},
    {0x020A0069, 5280.0, 0.0001893939393939394},
    {0x020A006A, 1000.0, 0.001},
    {0x020A006B, 0.08333333333333333, 12.0},
    {0x020A006C, 0.00008333333333333333, 12000.0},
    {0x010B00C8, 1.0, 1.0},
    {0x010B00C9, 0.001, 1000.0},
    {0x010B00CA, 1e-6, 1e6},
    {0x010B00CB, 1e-12, 1e12},
    {0x010B00CC, 1e-15, 1e15},
    {0x010B00CD, 60.0, 0.016666666666666666},
    {0x010B00CE, 3600.0, 0.0002777777777777778},
    {0x010B00CF, 86400.0, 0.000011574074074074073},
    {0x010E012C, 1.0, 1.0},
    {0x010E012D, 1e3, 0.001},
    {0x010E012E, 1e6, 1e-6},
    {0x010E012F, 1e9, 1e-9},
    {0x010E0130, 1e12, 1e-12},
    {0x010F025A, 1.0, 1.0},
    {0x010F025B, 0.001, 1000.0},
    {0x010F025C, 1e-6, 1e6},
    {0x010F025D, 1e-9, 1e9},
    {0x010F025E, 1e-12, 1e12},
    {0x010F025F, 1e-15, 1e15},
    {0x011002BC, 1.0, 1.0},
    {0x011002BD, 0.0009765625, 1024.0},
    {0x01110320, 1.0, 1.0},
    {0x01110321, 1000.0, 0.001},
};

const Scale* scaleOf(std::uint32_t code)
{
    for (const Scale& scale : kScales)
        if (scale.code == code)
            return &scale;
    return nullptr;
}

// A frequency in THz standing for its wavelength in metres, and back: the same formula.
double terahertzWavelength(double v) { return v == 0.0 ? 0.0 : physics::kSpeedOfLight / (v * 1e12); }

} // namespace

bool CUnit::IsCompatible(std::uint32_t target) const
{
    const unsigned system = SystemOf(target);
    if (system != 1 && system != 2)
        return false;
    const unsigned unit = UnitOf(target);
    switch (QuantityOf(target)) {
    case kDistance:
        if (system == 1 ? !((unit >= 100 && unit <= 103) || unit == 109) : !(unit >= 104 && unit <= 108))
            return false;
        break;
    case kTemperature:
        if (target != 0x010C0190 && target != 0x020C0191)
            return false;
        break;
    case kWavelength:
        if (target < 0x01110320 || target > 0x01110323)
            return false;
        break;
    case kTime:
    case kUnconverted:
    case kFrequency:
    case kPower:
    case kRatio:
        break;
    default:
        return false;
    }
    return QuantityOf(target) == QuantityOf(m_code);
}

int CUnit::Convert(double value, std::uint32_t target, double& out) const
{
    out = value;
    if (!IsCompatible(target))
        return 0;
    int r = ToBase(out);
    if (SystemOf(m_code) != SystemOf(target) && r == 1)
        r = ChangeSystem(out, SystemOf(target));
    if (r != 0)
        FromBase(out, target);
    return 1;
}

int CUnit::ToBase(double& value) const
{
    const unsigned quantity = QuantityOf(m_code);
    if (quantity == kTemperature || quantity == kUnconverted)
        return 1;
    if (const Scale* scale = scaleOf(m_code)) {
        value *= scale->toBase;
        return 1;
    }
    switch (m_code) {
    case 0x010A006D:
        value = terahertzWavelength(value);
        return 1;
    case 0x010F0258:
        value = std::pow(10.0, value * 0.1) * 0.001;
        return 1;
    case 0x010F0259:
        value = std::pow(10.0, value * 0.001) * 0.001;
        return 1;
    case 0x011002BE:
        // A linear ratio of 0 has no decibel value.
        if (value == 0.0)
            return 0;
        value = 10.0 * std::log10(value);
        return 1;
    case 0x01110322:
        if (value != 0.0)
            value = physics::kTerahertzNanometres / value;
        return 1;
    case 0x01110323:
        if (value != 0.0)
            value = (1.0 / value) * 1e7;
        return 1;
    default:
        return 0;
    }
}

int CUnit::ChangeSystem(double& value, unsigned targetSystem) const
{
    const unsigned from = SystemOf(m_code);
    if (targetSystem == from || (targetSystem != 1 && targetSystem != 2))
        return 1;
    switch (QuantityOf(m_code)) {
    case kDistance:
        value = targetSystem == 2 ? value * kFeetPerMetre : value / kFeetPerMetre;
        return 1;
    case kTemperature:
        value = targetSystem == 2 ? value * 1.8 + 32.0 : (value - 32.0) * 0.5555555555555556;
        return 1;
    default:
        return 1;
    }
}

int CUnit::FromBase(double& value, std::uint32_t target)
{
    if (QuantityOf(target) == kTemperature || QuantityOf(target) == kUnconverted)
        return 1;
    if (const Scale* scale = scaleOf(target)) {
        value *= scale->fromBase;
        return 1;
    }
    switch (target) {
    case 0x010A006D:
        value = terahertzWavelength(value);
        return 1;
    case 0x010F0258:
        value = value > 0.0 ? 10.0 * std::log10(value * 1000.0) : -100.0;
        return 1;
    case 0x010F0259:
        value = value > 0.0 ? 1000.0 * std::log10(value * 1000.0) : -10000.0;
        return 1;
    case 0x011002BE:
        value = std::pow(10.0, value * 0.1);
        return 1;
    case 0x01110322:
        if (value != 0.0)
            value = physics::kSpeedOfLight / value * 1e-3;
        return 1;
    case 0x01110323:
        if (value != 0.0)
            value = (1.0 / value) * 1e7;
        return 1;
    default:
        return 0;
    }
}

double RoundToDecimals(double value, int decimals)
{
    // Scaling up by the power of ten keeps decimal halves such as 2.375 exact where dividing by
    // the step (0.01) would land just below them.
    const double scale = std::pow(10.0, decimals);
    const double q = value * scale;
    if (value >= 0.0 || std::isnan(value))
        return std::floor(q + 0.5) / scale;
    return std::ceil(q - 0.5) / scale;
}
