#pragma once
// The distance unit of display chosen by the user ("Kilometer", "Miles" or "Kilofeet"): converts
// between metres, the system's base unit and its display unit, and formats distances. Distances
// travel in metres; this is the one place that turns them into kilometres, miles or kilofeet.

#include "app/Duve/core/CUnit.h"

#include <string>

class CDistanceUnit {
public:
    explicit CDistanceUnit(const std::string& systemName = "Kilometer");

    void SetSystem(const std::string& name);
    const std::string& GetSystemName() const { return m_systemName; }
    int GetSystem() const { return m_nSystem; }
    const std::string& GetBaseUnitText() const { return m_baseText; }

    double FromMeters(double v) const;
    double ToMeters(double v) const;
    double DisplayToMeters(double v) const;
    float MetersToDisplay(float v) const;
    double DisplayToFeet(double v) const;
    double FeetToDisplay(double v) const;

    void FormatDistance(double v, std::string& out, bool displayUnitAlways, bool fromMeters, bool allowShortForm,
        int precision) const;
    void FormatDistanceValue(double v, std::string& out, bool noShortForm, bool fromMeters, int precision) const;
    void GetUnitText(std::string& out) const { out = m_displayText; }
    static void GetDefaultPrecision(int& maxIntegerDigits, int& maxDecimals)
    {
        maxIntegerDigits = 4;
        maxDecimals = 4;
    }

    bool operator==(const CDistanceUnit&) const = default;

private:
    std::uint32_t displayCode() const;

    CUnit m_unit;
    std::string m_systemName;
    int m_nSystem = 1;
    int m_nQuantity = 10;
    int m_nBaseUnit = 100;
    std::string m_baseText = "m";
    std::string m_displayText = "km";
};
