/*
 * Numbers the engine's failures in two families that differ in sign: the validation codes are
 * negative once cast, the edit codes positive. No code is 0, which AnalyseTrace takes as a passed
 * validation, so a check for failure has to compare with 0 and not merely look for a negative
 * value.
 */
#pragma once
// Result codes of the engine. The validation codes are the server's HRESULTs, so the COM layer
// raises them unchanged; the edit codes are the engine's own and go through TranslateEngineResult.

#include <cstdint>

namespace DuveSignalProcessing {

// The literals exceed the largest int32, so they are cast explicitly with their bits kept:
// 0xC0047000 becomes -1073451008, whose set top bit marks a failure in an HRESULT.
constexpr std::int32_t EngineCode(std::uint32_t value) { return static_cast<std::int32_t>(value); }

inline constexpr std::int32_t kInvalidExpectedInjection = EngineCode(0xC0047000);
inline constexpr std::int32_t kInvalidInjectionLevel = EngineCode(0xC0047001);
inline constexpr std::int32_t kInvalidRmsNoise = EngineCode(0xC0047002);
inline constexpr std::int32_t kInvalidDisplayRange = EngineCode(0xC0047003);
inline constexpr std::int32_t kInvalidRangeStart = EngineCode(0xC0047004);
inline constexpr std::int32_t kInvalidRangeEnd = EngineCode(0xC0047005);
inline constexpr std::int32_t kInvalidDeltaT = EngineCode(0xC0047006);
inline constexpr std::int32_t kInvalidSaturationLevel = EngineCode(0xC0047007);
// The codes above concern the trace as a whole, such as its noise or range; from here on they turn
// to settings of an acquisition, such as BaseClockPeriod and UsedPortionEnd.
inline constexpr std::int32_t kInvalidBaseClockPeriod = EngineCode(0xC0047008);
inline constexpr std::int32_t kInvalidPulseWidth = EngineCode(0xC0047009);
inline constexpr std::int32_t kInvalidPulseRiseTime = EngineCode(0xC004700A);
inline constexpr std::int32_t kInvalidPulseFallTime = EngineCode(0xC004700B);
inline constexpr std::int32_t kInvalidBandwidth = EngineCode(0xC004700C);
inline constexpr std::int32_t kInvalidWavelength = EngineCode(0xC004700D);
inline constexpr std::int32_t kInvalidNumberOfAverages = EngineCode(0xC004700E);
inline constexpr std::int32_t kInvalidUsedPortionStart = EngineCode(0xC004700F);
inline constexpr std::int32_t kInvalidUsedPortionEnd = EngineCode(0xC0047010);
inline constexpr std::int32_t kInvalidFresnelCorrection = EngineCode(0xC0047011);
inline constexpr std::int32_t kInvalidNumberOfPhases = EngineCode(0xC0047012);
inline constexpr std::int32_t kInvalidDecimation = EngineCode(0xC0047013);
inline constexpr std::int32_t kInvalidPulseSamplingDelay = EngineCode(0xC0047014);
inline constexpr std::int32_t kInvalidHighBandwidthFilter = EngineCode(0xC0047015);
inline constexpr std::int32_t kInvalidLowBandwidthFilter = EngineCode(0xC0047016);
inline constexpr std::int32_t kInvalidSpeckleNoise = EngineCode(0xC0047017);

// These stay plain positive ints, 0xF002 being 61442, so a test for a failed HRESULT would let
// them through untranslated.
inline constexpr int kCannotInsertEvent = 0xF002;
inline constexpr int kCannotDeleteEvent = 0xF003;
inline constexpr int kNotEnoughEvents = 0xF005;

} // namespace DuveSignalProcessing
