#pragma once
// The module's identity block and its calibration record, decoded from the 2048-byte calibration
// image in layout A (bus identifier 5084) or layout B (every other module). Per-setting tables are
// indexed [pulse index][wavelength slot]; levels are one-way dB.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace module_orca {

inline constexpr int kPulseCount = 10;
inline constexpr int kSlotCount = 4;
inline constexpr int kRangeCount = 12;
inline constexpr std::size_t kIdentitySize = 128;
inline constexpr std::size_t kImageSize = 2048;
inline constexpr std::uint16_t kLayoutABusIdentifier = 5084;
inline constexpr std::uint8_t kUnusedGainByte = 150;

struct SettingCalibration {
    float summaryLevel = 0;
    std::uint16_t repetitionA = 0; // km
    std::uint16_t repetitionB = 0; // km
    std::uint16_t startDelay = 0;  // 1/511 of a 20 MHz sample
    float expectedInjection = 0;
    std::uint8_t displayRange = 0;
    std::uint8_t windowLow = 0;
    std::uint8_t windowHigh = 0;
    std::array<std::uint8_t, 3> gain{}; // gain kinds 1, 2 and 4
    std::array<float, 3> reflection{};
    std::uint8_t sumBits = 0;
    std::uint8_t register13 = 0;
    std::uint8_t register14 = 0;
};

struct IdentityBlock {
    std::string serialNumber; // at most 10 characters
    std::string name;
    std::string type;
};

class CalibrationRecord {
public:
    // Decodes the image for a module with this bus identifier; nothing when a count or an index of
    // the image does not fit the tables it indexes.
    static std::optional<CalibrationRecord> decode(std::span<const std::uint8_t, kImageSize> image,
        std::uint16_t busIdentifier);
    static IdentityBlock decodeIdentity(std::span<const std::uint8_t, kIdentitySize> block);

    bool isReduced() const;
    bool isLayoutA() const { return m_layoutA; }

    // The laser behind a wavelength slot (a map entry 0xFFFF gives the default slot).
    int laserNumber(int slot) const;
    std::uint32_t range(int index) const;
    std::uint16_t pulse(int index) const;
    std::uint16_t wavelength(int slot) const { return slot >= 0 && slot < kSlotCount ? wavelengths[slot] : 0; }
    const SettingCalibration& setting(int pulse, int slot) const { return settings[pulse][slot]; }
    // The gain byte of (pulse, slot) for gain kind 1, 2 or 4; nothing for another kind.
    std::optional<std::uint8_t> gainByte(int pulse, int slot, int kind) const;
    // dB of a gain byte: gain-code gain at its low nibble plus bias gain at its high nibble; 0 for 150.
    double gainOf(std::uint8_t gainByte) const;
    double gainOfKind(int pulse, int slot, int kind) const;

    // The interleave exponent of a range in averaging mode (or for the reduced family).
    int averagingInterleave(std::uint32_t range) const;
    bool isValidRange(int slot, int rangeIndex, std::optional<int> pulseIndex) const;
    bool isValidPulse(int slot, int rangeIndex, int pulseIndex) const;

    std::uint16_t modelNumber = 0;
    std::uint8_t fibreCode = 0;
    std::string manufacturingDate;
    std::string analogBoardNumber;
    std::string hardwareRevision;
    char boardRevision = 0;
    int wavelengthCount = 0;
    int pulseCount = 0;
    int rangeCount = 0;
    int defaultSlot = 0;
    bool locatorFitted = false;
    std::array<std::uint32_t, kRangeCount> ranges{};
    std::array<std::uint16_t, kPulseCount> pulses{};
    std::uint16_t powerDownDelay = 0; // s
    std::uint16_t laserOffDelay = 0;  // s
    std::array<std::uint16_t, kSlotCount> wavelengths{};
    std::array<std::uint16_t, kSlotCount> laserMap{};
    std::array<bool, kSlotCount> laserFitted{};
    std::array<float, kSlotCount> injectionCorrection{};
    std::array<std::array<SettingCalibration, kSlotCount>, kPulseCount> settings{};
    std::array<float, 8> biasLevelGain{};
    std::array<std::uint16_t, 8> biasValues{};
    std::array<float, 5> gainCodeGain{};
    std::array<std::uint8_t, 5> gainCodes{};
    std::array<std::uint16_t, 5> saturationCounts{};
    std::uint16_t offsetTarget = 0;
    std::uint8_t offsetLoopGain = 0;
    std::uint8_t baseSumBits = 0;
    std::uint8_t liveFibreSecondIndex = 0;
    std::uint8_t liveFibreFirstIndex = 0;
    std::uint16_t liveFibreReference = 0; // 0.01 dB
    std::array<std::uint8_t, kRangeCount> defaultPulse{};
    std::uint16_t ditherSpan = 0;
    float laserCheckOffset = 0;
    std::array<float, kSlotCount> summaryE{}, summaryF{}, summaryG{}, summaryH{};

private:
    void compactSlots();
    void moveSlot(int from, int to);
    bool indicesFit() const;

    bool m_layoutA = false;
};

} // namespace module_orca
