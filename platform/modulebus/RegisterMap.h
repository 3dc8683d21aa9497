#pragma once
// The register map of an older-family module as its hardware answers it. Registers 0 to 15 are
// 8 bits wide; 16 to 26 (even) are the 16-bit sequencer boundaries; a 32-bit read of register 16
// reads the acquisition memory, one word after the other from where the last cycle start or the
// last read of the status register left the memory pointer.

#include <cstdint>

namespace modulebus::registers {

inline constexpr std::uint32_t kPower = 0;          // 4, 20, 148, 149 at power-up: powered while bits 2, 4, 7 are set
inline constexpr std::uint32_t kBiasSerial = 3;     // bit 0 data, bit 1 clock, bit 3 load; bits are shifted in MSB first
inline constexpr std::uint32_t kPulseLow = 5;
inline constexpr std::uint32_t kPulseHigh = 6;
inline constexpr std::uint32_t kSource = 7;         // bit 0 laser 1 (models below 150), 1 laser 0 on, 2 laser 1 on, 3 source path
inline constexpr std::uint32_t kGainCode = 8;
inline constexpr std::uint32_t kAveraging = 9;      // (m << 3) | k
inline constexpr std::uint32_t kCycleControl = 10;  // bits 0-3 dither exponent, bit 6 start (rising edge), bit 7 abort
inline constexpr std::uint32_t kOffsetLow = 11;
inline constexpr std::uint32_t kOffsetHigh = 12;    // bits 0-3: offset bits 8-11
inline constexpr std::uint32_t kPulseSetting = 13;
inline constexpr std::uint32_t kLaserSelect = 14;   // models 150 and above: bits 0-3 laser number
inline constexpr std::uint32_t kStatus = 15;        // bit 0 data ready, bit 1 cycle running; read-only
inline constexpr std::uint32_t kSequencerFirst = 16;
inline constexpr std::uint32_t kSequencerLast = 26;
inline constexpr std::uint32_t kMemoryPort = 16;

inline constexpr std::uint8_t kStatusDataReady = 0x01;
inline constexpr std::uint8_t kStatusRunning = 0x02;
inline constexpr std::uint8_t kCycleStart = 0x40;
inline constexpr std::uint8_t kCycleAbort = 0x80;
inline constexpr std::uint8_t kPoweredBits = 0x94;
inline constexpr std::uint8_t kSerialData = 0x01;
inline constexpr std::uint8_t kSerialClock = 0x02;
inline constexpr std::uint8_t kSerialLoad = 0x08;

} // namespace modulebus::registers
