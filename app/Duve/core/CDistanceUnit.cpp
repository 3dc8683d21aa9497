/*
 * Converts and prints distances for the system chosen by SetSystem, which sets the unit numbers
 * and texts that the other methods depend on. Two scales must be kept apart: the base unit (m, ft
 * or mi) and the display unit (km, kft or mi). FromMeters and ToMeters work on the base unit,
 * while the methods with Display in their name work on the other. The formatters take base units,
 * or metres on request, and scale to the display unit themselves.
 */
#include "app/Duve/core/CDistanceUnit.h"

#include <cstdio>

namespace {

// The bytes repeat the numbers used with FromMeters: 0x02 is the system, 0x0A is quantity 10 and
// 0x68 is 104, the base unit set for Kilofeet.
constexpr std::uint32_t kFoot = 0x020A0068;
constexpr std::uint32_t kMile = 0x020A0069;
constexpr std::uint32_t kKilofoot = 0x020A006A;
constexpr std::uint32_t kKilometre = 0x010A0065;
// The single-precision values of 0.001 and 0.01: smaller magnitudes print as zero.
constexpr double kSmallestDistance = static_cast<double>(0.001F);
constexpr double kSmallestValue = static_cast<double>(0.01F);

double convert(std::uint32_t from, std::uint32_t to, double v)
{
    // Starts as the input, so a conversion that leaves the output untouched returns the value
    // unchanged.
    double out = v;
    CUnit(from).Convert(v, to, out);
    return out;
}

template <class... Args>
std::string print(const char* pattern, Args... args)
{
    // Longer text is cut to 1023 characters by snprintf. The arguments must match the pattern, as
    // nothing here checks them.
    char text[1024];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

} // namespace


CDistanceUnit::CDistanceUnit(const std::string& systemName) { SetSystem(systemName); }

// A name other than the two tested selects metres and kilometres, yet is stored as given. ToMeters
// compares that stored name and so agrees with the choice made here.
void CDistanceUnit::SetSystem(const std::string& name)
{
    m_systemName = name;
    if (name == "Kilofeet") {
        m_nSystem = 2;
        m_nBaseUnit = 104;
        m_baseText = "ft";
        m_displayText = "kft";
    } else if (name == "Miles") {
        m_nSystem = 2;
        m_nBaseUnit = 105;
        m_baseText = "mi";
        m_displayText = "mi";
    } else {
        m_nSystem = 1;
        m_nBaseUnit = 100;
        m_baseText = "m";
        m_displayText = "km";
    }
}

std::uint32_t CDistanceUnit::displayCode() const
{
    if (m_displayText == "kft")
        return kKilofoot;
    if (m_displayText == "mi")
        return kMile;
    return kKilometre;
}

double CDistanceUnit::FromMeters(double v) const
{
    double out = v;
    m_unit.Convert(v, static_cast<unsigned>(m_nSystem), static_cast<unsigned>(m_nQuantity),
        static_cast<unsigned>(m_nBaseUnit), out);
    return out;
}

// Expects the base unit, so under Kilofeet the input is in feet; a value in kilofeet belongs in
// DisplayToMeters.
double CDistanceUnit::ToMeters(double v) const
{
    if (m_systemName == "Kilofeet")
        return convert(kFoot, CUnit::kMetre, v);
    if (m_systemName == "Miles")
        return convert(kMile, CUnit::kMetre, v);
    return v;
}

double CDistanceUnit::DisplayToMeters(double v) const { return convert(displayCode(), CUnit::kMetre, v); }

float CDistanceUnit::MetersToDisplay(float v) const
{
    return static_cast<float>(convert(CUnit::kMetre, displayCode(), static_cast<double>(v)));
}

double CDistanceUnit::DisplayToFeet(double v) const { return convert(displayCode(), kFoot, v); }

double CDistanceUnit::FeetToDisplay(double v) const { return convert(kFoot, displayCode(), v); }

void CDistanceUnit::FormatDistance(double v, std::string& out, bool displayUnitAlways, bool fromMeters,
    bool allowShortForm, int precision) const
{
    double x = fromMeters ? FromMeters(v) : v;
    // Done before printing so that a tiny negative such as -0.0005 gives "0.00" and not "-0.00".
    if (x > -kSmallestDistance && x < kSmallestDistance)
        x = 0.0;
    // For miles the base and display units are the same, so there is no factor of 0.001 and no
    // short form.
    if (m_nBaseUnit == 105) {
        out = print("%-.*f %s", precision, x, m_displayText.c_str());
        return;
    }
    // With the short form allowed and precision 3, 1500 m prints as "1.500 km" and 250 m as
    // "250.00 m": the short form has two decimals whatever the precision. Exactly 1000 already
    // takes the long form.
    if (displayUnitAlways || !allowShortForm || x >= 1000.0 || x <= -1000.0) {
        out = print("%-.*f %s", precision, x * 0.001, m_displayText.c_str());
        return;
    }
    out = print("%-.2f %s", x, m_baseText.c_str());
}

void CDistanceUnit::FormatDistanceValue(double v, std::string& out, bool, bool fromMeters, int precision) const
{
    double x = fromMeters ? FromMeters(v) : v;
    // The limit is compared in the base unit, before the scaling below: 0.005 m becomes 0, while 4
    // m still prints as "0.004" at precision 3.
    if (x > -kSmallestValue && x < kSmallestValue)
        x = 0.0;
    out = print("%-.*f", precision, m_nBaseUnit == 105 ? x : x * 0.001);
}
