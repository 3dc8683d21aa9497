#pragma once
// The version in which each calibration class is written, one byte per class, and the header
// version at index 20. A new table holds the latest versions; tables 1 to 7 are the predefined
// layouts of older software (7 equals the latest).

#include "platform/com/Types.h"

#include <array>

namespace module_orcad {

enum CalibrationClassIndex : int {
    kSupplyCurrentIndex = 0, kThermistorIndex = 1, kNumericIndex = 2, kTzIndex = 3, kVampIndex = 4,
    kTemperatureCalibrationIndex = 5, kApdGainIndex = 6, kApdIndex = 7, kRxSectionIndex = 8, kVflIndex = 9,
    kRxGainModeIndex = 10, kPulseIndex = 11, kFresnelCorrectionIndex = 12, kLaserIndex = 13, kPulsorIndex = 14,
    kTxSectionIndex = 15, kOpticalIndex = 16, kAdcPatchIndex = 17, kTailingCorrectionIndex = 18,
    kCalibrationIndex = 19, kHeaderIndex = 20,
};

class CEepromVersionTable {
public:
    static constexpr int kEntries = 21;
    static constexpr int kPredefinedTables = 7;

    CEepromVersionTable();

    BYTE operator[](int index) const { return m_versions[index]; }
    BYTE& operator[](int index) { return m_versions[index]; }
    // Table 1 to 7 over the latest versions; E_INVALIDARG for another number.
    void ApplyPredefined(int table);

    bool operator==(const CEepromVersionTable&) const = default;

private:
    std::array<BYTE, kEntries> m_versions;
};

} // namespace module_orcad
