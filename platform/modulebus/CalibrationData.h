#pragma once
// What an older-family module keeps in its calibration memory, as values. Per-setting tables are
// indexed [pulse index][wavelength slot]; levels are in dB of the trace axis (5·log10).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modulebus {

inline constexpr int kMaxPulses = 10;
inline constexpr int kMaxSlots = 4;
inline constexpr int kMaxRanges = 12;
inline constexpr std::uint8_t kUnusedGainByte = 150;
inline constexpr std::uint16_t kNoLaser = 0xFFFF;

// Gain kinds 1, 2 and 4 (low, normal, high) in that order.
enum GainKindIndex { kLowGain = 0, kNormalGain = 1, kHighGain = 2 };

struct CalibrationSetting {
    double summaryLevel = 0.0;      // dB
    std::uint16_t repetitionA = 0;  // km
    std::uint16_t repetitionB = 0;  // km
    std::uint16_t startDelay = 0;   // 1/511 of a 20 MHz sample from the memory start to the connector
    double expectedInjection = 0.0; // dB
    std::uint8_t displayRange = 0;
    std::uint8_t windowLow = 0;     // lowest and highest valid range index
    std::uint8_t windowHigh = 0;
    std::array<std::uint8_t, 3> gain{}; // high nibble: bias entry, low nibble: gain-code entry
    std::array<double, 3> reflection{}; // dB
    std::uint8_t sumBits = 0;
    std::uint8_t register13 = 0;
    std::uint8_t register14 = 0;
};

struct CalibrationData {
    std::uint16_t modelNumber = 0;
    std::uint8_t fibreCode = 0;
    std::string manufacturingDate;   // at most 20 characters
    std::string analogBoardNumber;   // at most 20
    std::string hardwareRevision;    // at most 5
    char boardRevision = 'A';
    std::uint8_t defaultWavelengthSlot = 0;
    bool locatorFitted = false;
    std::vector<std::uint32_t> ranges;  // m, at most 12
    std::vector<std::uint16_t> pulses;  // ns, at most 10
    std::array<std::uint16_t, kMaxSlots> wavelengths{}; // nm; 0: empty slot
    std::array<std::uint16_t, kMaxSlots> laserNumbers{kNoLaser, kNoLaser, kNoLaser, kNoLaser};
    std::array<bool, kMaxSlots> laserFitted{};
    std::array<double, kMaxSlots> injectionCorrection{}; // dB
    std::uint16_t powerDownDelay = 60; // s
    std::uint16_t laserOffDelay = 30;  // s
    std::array<std::array<CalibrationSetting, kMaxSlots>, kMaxPulses> settings{};
    std::array<double, 8> biasLevelGain{};      // dB
    std::array<std::uint16_t, 8> biasValues{};  // 12-bit converter values
    std::array<double, 5> gainCodeGain{};       // dB
    std::array<std::uint8_t, 5> gainCodes{};    // register 8 values
    std::array<std::uint16_t, 5> saturationCounts{}; // per shot, above the dark level
    std::uint16_t offsetTarget = 0;  // dark level per shot the offset loop aims at
    std::uint8_t offsetLoopGain = 0;
    std::uint8_t baseSumBits = 0;
    std::uint8_t liveFibreSecondIndex = 0;
    std::uint8_t liveFibreFirstIndex = 0;
    std::uint16_t liveFibreReference = 0; // 0.01 dB
    std::array<std::uint8_t, kMaxRanges> defaultPulse{};
    std::uint16_t ditherSpan = 0;
    double laserCheckOffset = 0.0; // dB
    std::array<double, kMaxSlots> summaryE{}, summaryF{}, summaryG{}, summaryH{};

    int wavelengthCount() const;
    // dB of a gain byte: gain-code gain at the low nibble plus bias gain at the high nibble.
    double gainOf(std::uint8_t gainByte) const;
};

} // namespace modulebus
