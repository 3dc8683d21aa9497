#pragma once
// One set of pass/fail thresholds, for one wavelength slot: fail or warning.

#include "app/SetupModel/COTDRSerialize.h"

#include <bit>
#include <cstdint>

class CSerializableSetupAcceptanceThreshold : public SetupRecord<CSerializableSetupAcceptanceThreshold> {
public:
    static constexpr WORD kVersion = 1;
    // 0.4 dB/km in thousandths as the original stored it, a float widened to double.
    static inline const double kDefaultAttenuation = std::bit_cast<double>(std::uint64_t{0x4079000006400000});

    CSerializableSetupAcceptanceThreshold();

    const char* RecordName() const override { return "CSerializableSetupAcceptanceThreshold"; }
    void VisitFields(FieldVisitor& fields) override;

    SHORT m_reserved = 0;
    double m_spliceLoss = 0.5;
    double m_connectorLoss = 1.0;
    double m_reflectance = -40.0;
    double m_sectionAttenuation = kDefaultAttenuation; // thousandths of dB/km
    double m_spanLoss = 45.0;
    double m_spanOrl = 15.0;
    double m_spanLength = 0.0; // metres
};
