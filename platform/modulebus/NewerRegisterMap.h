#pragma once
// The registers of a newer-family module as its hardware answers them: byte ports, and numbered
// registers behind an index and a data port. The byte-index layout selects at port 23 and
// transfers at port 24; the word-index layout selects with a 16-bit word at port 20 and transfers
// at port 16, and moves the control lines, status, signature and FIFOs into numbered registers.

#include <cstdint>

namespace modulebus::newer {

// Ports of the byte-index layout.
inline constexpr std::uint32_t kPortControl = 0;      // bit 1 module power, 2 VAPD, 3 VLAS, 4 VFL, 5 receiver
inline constexpr std::uint32_t kPortStatus = 2;       // bit 2 FPGA running, bit 3 data ready
inline constexpr std::uint32_t kPortEepromFifo = 4;
inline constexpr std::uint32_t kPortEepromEnable = 5; // bit 3 write enable
inline constexpr std::uint32_t kPortSignature1 = 6;
inline constexpr std::uint32_t kPortSignature2 = 7;
inline constexpr std::uint32_t kPortFifoStatus = 9;   // bit 0 written: clear; bit 4 input half full, bit 6 output half full
inline constexpr std::uint32_t kPortFpgaControl = 10; // bit 0 stop, bit 1 start
inline constexpr std::uint32_t kPortFpgaVersionLow = 11;
inline constexpr std::uint32_t kPortFpgaVersionHigh = 12;
inline constexpr std::uint32_t kPortPlidLow = 13;
inline constexpr std::uint32_t kPortPlidHigh = 14;
inline constexpr std::uint32_t kPortSampleFifo = 16;
inline constexpr std::uint32_t kPortByteIndex = 23;
inline constexpr std::uint32_t kPortByteData = 24;
inline constexpr std::uint32_t kPortEepromControl = 28; // bit 0 read, 1 write, 2 overflow, 3 FIFO reset, 4 busy
inline constexpr std::uint32_t kPortCount = 29;

// Ports of the word-index layout.
inline constexpr std::uint32_t kPortWordData = 16;
inline constexpr std::uint32_t kPortWordIndex = 20;

// Numbered registers.
inline constexpr std::uint32_t kRegVflDac = 8;
inline constexpr std::uint32_t kRegTec2Dac = 10;
inline constexpr std::uint32_t kRegTec3Dac = 12;
inline constexpr std::uint32_t kRegVlasDac = 14;
inline constexpr std::uint32_t kRegVapdDac = 16;       // bit 14: VAPD scale 2
inline constexpr std::uint32_t kRegIdarkDac = 18;
inline constexpr std::uint32_t kRegDitherDac = 20;     // bit 15: counting up
inline constexpr std::uint32_t kRegThermistorControl = 26; // bit 1 request, bit 0 done
inline constexpr std::uint32_t kRegThermistor = 27;
inline constexpr std::uint32_t kRegApdTemperature = 29; // 0x8000 request, bit 14 done, bits 0-12 reading
inline constexpr std::uint32_t kRegPulser = 31;         // bits 0-2 pulser, bit 3 APD TEC, 4-7 laser TECs
inline constexpr std::uint32_t kRegPwc = 32;
inline constexpr std::uint32_t kRegPwf = 34;
inline constexpr std::uint32_t kRegTzCode = 36;        // bit 7: relay open
inline constexpr std::uint32_t kRegVampCode = 37;
inline constexpr std::uint32_t kRegDPaq = 38;
inline constexpr std::uint32_t kRegDEpp = 40;
inline constexpr std::uint32_t kRegEpp = 42;
inline constexpr std::uint32_t kRegEppd = 44;
inline constexpr std::uint32_t kRegDEp = 46;
inline constexpr std::uint32_t kRegEp = 48;
inline constexpr std::uint32_t kRegEpd = 52;
inline constexpr std::uint32_t kRegAverages = 56;
inline constexpr std::uint32_t kRegPhasesDec = 60;
inline constexpr std::uint32_t kRegPhases = 62;
inline constexpr std::uint32_t kRegMode = 64;           // bit 0 continuous, 1 ADC off, 5-6 selected APD
inline constexpr std::uint32_t kRegFpgaStatus = 65;     // 71: memory test
inline constexpr std::uint32_t kRegAddedSamples = 66;
inline constexpr std::uint32_t kRegApdTecDac = 67;
inline constexpr std::uint32_t kRegVapdDac16 = 71;      // bit 22: VAPD scale 2
inline constexpr std::uint32_t kRegDebugSelect = 75;
inline constexpr std::uint32_t kRegDebugData = 76;
inline constexpr std::uint32_t kRegDitherStep = 86;
inline constexpr std::uint32_t kRegDitherCount = 87;
inline constexpr std::uint32_t kRegLines = 89;          // word-index layout: the lines of port 0
inline constexpr std::uint32_t kRegStatus = 90;
inline constexpr std::uint32_t kRegSignature1 = 91;
inline constexpr std::uint32_t kRegSignature2 = 92;
inline constexpr std::uint32_t kRegFifoStatus = 94;
inline constexpr std::uint32_t kRegFpgaControl = 95;
inline constexpr std::uint32_t kRegPlid = 96;
inline constexpr std::uint32_t kRegEepromControl = 101;
inline constexpr std::uint32_t kRegEepromFifo = 123;
inline constexpr std::uint32_t kRegSampleFifo = 124;
inline constexpr std::uint32_t kRegisterCount = 128;

// Byte channel addresses of the word-index layout.
inline constexpr std::uint32_t kChannelEepromEnable = 32;
inline constexpr std::uint32_t kChannelFpgaVersionLow = 240;
inline constexpr std::uint32_t kChannelFpgaVersionHigh = 241;

inline constexpr std::uint8_t kMemoryTestMode = 71;

} // namespace modulebus::newer
