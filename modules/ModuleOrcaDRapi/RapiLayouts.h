/*
 * Fixes where each value of a request or reply lies, how wide it is and in which order it is
 * handed over. The arrays in the fields namespace give name, type and offset; the layouts after
 * them join an array to a kind and a size. Callers pass and receive values by position in the
 * array, so reordering an array changes the meaning of every encode and decode call that uses it.
 * Desktop and agent must be built with the same definitions, because neither side sends a
 * description of the record.
 */
#pragma once
// The request and reply records of the "Rapi_" entry points, by name. Offsets are those the
// device reads; padding bytes are zero when sent and carry no meaning when received.

#include "modules/ModuleOrcaDRapi/RapiWire.h"

#include <array>

namespace module_orcad::rapi::layouts {

namespace fields {
// Single-value records, all at offset 0. They serve as whole requests or replies and also as the
// element type of the lists further down.
inline constexpr std::array<WireField, 1> kU8 {{{"value", WireType::U8, 0}}};
inline constexpr std::array<WireField, 1> kFlag {{{"value", WireType::Flag, 0}}};
inline constexpr std::array<WireField, 1> kI16 {{{"value", WireType::I16, 0}}};
inline constexpr std::array<WireField, 1> kU16 {{{"value", WireType::U16, 0}}};
inline constexpr std::array<WireField, 1> kI32 {{{"value", WireType::I32, 0}}};
inline constexpr std::array<WireField, 1> kF64 {{{"value", WireType::F64, 0}}};

inline constexpr std::array<WireField, 4> kInitialize {{
    {"a", WireType::I16, 0}, {"b", WireType::I16, 2}, {"c", WireType::I16, 4}, {"d", WireType::I16, 6}}};
inline constexpr std::array<WireField, 4> kLocation {{
    {"p0", WireType::I16, 0}, {"p1", WireType::I16, 2}, {"p2", WireType::I16, 4}, {"p3", WireType::I16, 6}}};
// Covers the same 16 bytes as kFpgaVersionI32 but reads them as unsigned numbers. 0xFFFFFFFF is
// 4294967295 here and -1 in the signed form.
inline constexpr std::array<WireField, 4> kFpgaVersionU32 {{
    {"w", WireType::U32, 0}, {"x", WireType::U32, 4}, {"y", WireType::U32, 8}, {"z", WireType::U32, 12}}};
inline constexpr std::array<WireField, 4> kFpgaVersionI32 {{
    {"Major", WireType::I32, 0}, {"Minor", WireType::I32, 4}, {"Revision", WireType::I32, 8},
    {"Build", WireType::I32, 12}}};
// The year takes 2 bytes and the month and day one each, which fills the 4 bytes without padding.
inline constexpr std::array<WireField, 3> kProductionDate {{
    {"year", WireType::U16, 0}, {"month", WireType::U8, 2}, {"day", WireType::U8, 3}}};
// The fibre code ends at offset 20 and the next double starts at 24, so 4 bytes of padding lie
// between them. The two flags end at 42 and the record is padded to 48, a multiple of 8.
inline constexpr std::array<WireField, 7> kTraceValues {{
    {"date", WireType::F64, 0}, {"wavelength", WireType::F64, 8}, {"fiberCode", WireType::I32, 16},
    {"range", WireType::F64, 24}, {"pulse", WireType::F64, 32}, {"realTime", WireType::Flag, 40},
    {"highResolution", WireType::Flag, 41}}};
inline constexpr std::array<WireField, 3> kSettings {{
    {"Wavelength", WireType::F64, 0}, {"Range", WireType::F64, 8}, {"Pulse", WireType::F64, 16}}};
inline constexpr std::array<WireField, 2> kWavelengthRange {{
    {"Wavelength", WireType::F64, 0}, {"Range", WireType::F64, 8}}};
inline constexpr std::array<WireField, 2> kWavelengthPulse {{
    {"Wavelength", WireType::F64, 0}, {"Pulse", WireType::F64, 8}}};
// The code ends at offset 12, while the record has 16 bytes; the last 4 are padding.
inline constexpr std::array<WireField, 2> kWavelengthFiberCode {{
    {"Wavelength", WireType::F64, 0}, {"FiberCode", WireType::I32, 8}}};
inline constexpr std::array<WireField, 2> kRangeLimits {{
    {"Minimum", WireType::F64, 0}, {"Maximum", WireType::F64, 8}}};
// The offsets are all 0 and the layout's size is 0 as well: these fields give the columns, their
// order and their element types, not places in a fixed record.
inline constexpr std::array<WireField, 2> kWavelengthsFiberCodes {{
    {"Wavelengths", WireType::F64, 0}, {"FiberCodes", WireType::I32, 0}}};
inline constexpr std::array<WireField, 3> kWavelengthsFiberCodesPorts {{
    {"Wavelengths", WireType::F64, 0}, {"FiberCodes", WireType::I32, 0}, {"OutputPorts", WireType::I32, 0}}};
// The value follows the 16-bit address at offset 2; the byte at 3 is padding that brings the
// record to 4.
inline constexpr std::array<WireField, 2> kAddressValue {{{"Address", WireType::I16, 0}, {"Value", WireType::U8, 2}}};
// The order here is the argument order of SetAcquisitionParameters, which passes its values by
// position. The two must be changed together.
inline constexpr std::array<WireField, 10> kAcquisitionParameters {{
    {"dPAQ", WireType::I32, 0}, {"dEPP", WireType::I32, 4}, {"EPP", WireType::I32, 8}, {"EPPd", WireType::I32, 12},
    {"dEP", WireType::I32, 16}, {"EP", WireType::I32, 20}, {"EPd", WireType::I32, 24},
    {"Averages", WireType::I32, 28}, {"Phases", WireType::U8, 32}, {"AddedSamples", WireType::U8, 33}}};
inline constexpr std::array<WireField, 2> kTecOn {{{"Index", WireType::U8, 0}, {"On", WireType::Flag, 1}}};
inline constexpr std::array<WireField, 2> kDitherLimits {{{"Minimum", WireType::I16, 0}, {"Maximum", WireType::I16, 2}}};
// The position is a single byte here and in kApdGain, but a 16-bit integer in kSetVApd and
// kApdChain. Callers of the first two cut the position to its low byte before encoding.
inline constexpr std::array<WireField, 2> kSelectApd {{{"ApdPosition", WireType::U8, 0}, {"VapdScale", WireType::U8, 1}}};
// The gain is aligned to 8, which leaves 7 padding bytes after the one-byte position.
inline constexpr std::array<WireField, 2> kApdGain {{{"ApdPosition", WireType::U8, 0}, {"Gain", WireType::F64, 8}}};
inline constexpr std::array<WireField, 2> kSetVApd {{{"ApdPosition", WireType::I16, 0}, {"Tension", WireType::F64, 8}}};
// The two codes sit side by side at 16 and 17, and 6 padding bytes bring the last double to 24.
// The first four fields are also used alone by kApdChainOffset, so inserting a field among them
// changes that record too.
inline constexpr std::array<WireField, 5> kApdChain {{
    {"ApdPosition", WireType::I16, 0}, {"Gain", WireType::F64, 8}, {"TzCode", WireType::U8, 16},
    {"VampCode", WireType::U8, 17}, {"Power", WireType::F64, 24}}};
// The gain mode ends at offset 28 and the record is padded to 32.
inline constexpr std::array<WireField, 4> kDbDuve {{
    {"Value", WireType::F64, 0}, {"Wavelength", WireType::F64, 8}, {"PulseWidth", WireType::F64, 16},
    {"GainMode", WireType::I32, 24}}};
inline constexpr std::array<WireField, 5> kStartPwm {{
    {"Wavelength", WireType::F64, 0}, {"PulseWidth", WireType::F64, 8}, {"LaserDutyCycle", WireType::F64, 16},
    {"Modulation", WireType::F64, 24}, {"ModulationDutyCycle", WireType::F64, 32}}};
inline constexpr std::array<WireField, 2> kPulsorPulse {{{"PulsorPosition", WireType::I16, 0}, {"PulseWidth", WireType::F64, 8}}};
// The one-byte flag comes first and the double is aligned to 8, so 7 bytes of padding separate
// them.
inline constexpr std::array<WireField, 2> kOutputConnectorOffset {{
    {"MinimumFiberLength", WireType::Flag, 0}, {"newVal", WireType::F64, 8}}};
inline constexpr std::array<WireField, 2> kCustomPhases {{
    {"NumberOfPhases", WireType::I32, 0}, {"NumberOfAddedSamples", WireType::I32, 4}}};
// The offsets start behind the 2000 bytes of the file name, which has no field of its own. The
// flag ends at 2005 and the record is padded to 2008.
inline constexpr std::array<WireField, 2> kSavePgrFile {{{"ModuleId", WireType::I32, 2000}, {"Overwrite", WireType::Flag, 2004}}};
inline constexpr std::array<WireField, 1> kNotificationCode {{{"code", WireType::U32, 0}}};
// Offsets count from the start of the payload, not of the message; in the stream the 4-byte code
// comes before them.
inline constexpr std::array<WireField, 3> kAutoSettingsCompleted {{
    {"range", WireType::F64, 0}, {"pulse", WireType::F64, 8}, {"time", WireType::I32, 16}}};
} // namespace fields

// For rows that send or receive no bytes.
inline constexpr WireLayout kNone {};
// The layouts repeat the names of their field arrays, so the fields:: qualifier is what keeps a
// layout from naming itself in its own initializer.
inline constexpr WireLayout kU8 {LayoutKind::Fixed, 1, fields::kU8};
inline constexpr WireLayout kFlag {LayoutKind::Fixed, 1, fields::kFlag};
inline constexpr WireLayout kI16 {LayoutKind::Fixed, 2, fields::kI16};
inline constexpr WireLayout kU16 {LayoutKind::Fixed, 2, fields::kU16};
inline constexpr WireLayout kI32 {LayoutKind::Fixed, 4, fields::kI32};
inline constexpr WireLayout kF64 {LayoutKind::Fixed, 8, fields::kF64};
// "Rapi_GetIdentifier": a u16 in a 4-byte area.
inline constexpr WireLayout kIdentifier {LayoutKind::Fixed, 4, fields::kU16};

inline constexpr WireLayout kInitialize {LayoutKind::Fixed, 8, fields::kInitialize};
inline constexpr WireLayout kLocation {LayoutKind::Fixed, 8, fields::kLocation};
// Two layouts for the same 16 bytes: this one with unsigned fields, the next with the signed ones
// that GetFpgaVersion decodes into LONG values.
inline constexpr WireLayout kFpgaVersionText {LayoutKind::Fixed, 16, fields::kFpgaVersionU32};
inline constexpr WireLayout kFpgaVersionNumbers {LayoutKind::Fixed, 16, fields::kFpgaVersionI32};
inline constexpr WireLayout kProductionDate {LayoutKind::Fixed, 4, fields::kProductionDate};
inline constexpr WireLayout kTraceValues {LayoutKind::Fixed, 48, fields::kTraceValues};
// Text has no fields; 100 is the size given for the whole text area.
inline constexpr WireLayout kModelText {LayoutKind::Text, 100, {}};

inline constexpr WireLayout kSettings {LayoutKind::Fixed, 24, fields::kSettings};
inline constexpr WireLayout kWavelengthRange {LayoutKind::Fixed, 16, fields::kWavelengthRange};
inline constexpr WireLayout kWavelengthPulse {LayoutKind::Fixed, 16, fields::kWavelengthPulse};
inline constexpr WireLayout kWavelengthFiberCode {LayoutKind::Fixed, 16, fields::kWavelengthFiberCode};
inline constexpr WireLayout kRangeLimits {LayoutKind::Fixed, 16, fields::kRangeLimits};
// A list names one field, the type of its elements, and its length follows from the bytes
// received: 24 bytes of doubles are 3 values. The size of 0 sets no bound, in contrast to the 100
// bytes of the next layout.
inline constexpr WireLayout kValueList {LayoutKind::List, 0, fields::kF64};
// The fibre-code lists of ranges and pulses stage their reply in 100 bytes: at most 12 values.
inline constexpr WireLayout kShortValueList {LayoutKind::List, 100, fields::kF64};
inline constexpr WireLayout kFiberCodeList {LayoutKind::List, 0, fields::kI32};
// Samples in this list take 2 bytes each and those of kAcquisitionSampleList take 4, so the same
// reply read through the wrong one would give a different count and different values.
inline constexpr WireLayout kSampleList {LayoutKind::List, 0, fields::kU16};
inline constexpr WireLayout kAcquisitionSampleList {LayoutKind::List, 0, fields::kI32};
inline constexpr WireLayout kWavelengthsFiberCodes {LayoutKind::Columns, 0, fields::kWavelengthsFiberCodes};
inline constexpr WireLayout kWavelengthsFiberCodesPorts {LayoutKind::Columns, 0, fields::kWavelengthsFiberCodesPorts};

inline constexpr WireLayout kAddressValue {LayoutKind::Fixed, 4, fields::kAddressValue};
// The last field ends at offset 34; the size of 36 rounds this up to a multiple of 4.
inline constexpr WireLayout kAcquisitionParameters {LayoutKind::Fixed, 36, fields::kAcquisitionParameters};
// Two single bytes need no alignment, so the size is exactly the sum of the fields, as in
// kSelectApd.
inline constexpr WireLayout kTecOn {LayoutKind::Fixed, 2, fields::kTecOn};
inline constexpr WireLayout kDitherLimits {LayoutKind::Fixed, 4, fields::kDitherLimits};
inline constexpr WireLayout kSelectApd {LayoutKind::Fixed, 2, fields::kSelectApd};
inline constexpr WireLayout kApdGain {LayoutKind::Fixed, 16, fields::kApdGain};
// The file name (1000 UTF-16 code units from offset 0) is written by encodeSavePgrFile.
inline constexpr WireLayout kSavePgrFile {LayoutKind::Fixed, 2008, fields::kSavePgrFile};

inline constexpr WireLayout kSetVApd {LayoutKind::Fixed, 16, fields::kSetVApd};
// The last double starts at 24 and ends at 32, so the record has no padding at its end.
inline constexpr WireLayout kApdChain {LayoutKind::Fixed, 32, fields::kApdChain};
// AdjustAmplificationChainOffset: the first 24 bytes, without the power.
inline constexpr WireLayout kApdChainOffset {LayoutKind::Fixed, 24, std::span(fields::kApdChain).first(4)};
inline constexpr WireLayout kDbDuve {LayoutKind::Fixed, 32, fields::kDbDuve};
inline constexpr WireLayout kStartPwm {LayoutKind::Fixed, 40, fields::kStartPwm};
inline constexpr WireLayout kPulsorPulse {LayoutKind::Fixed, 16, fields::kPulsorPulse};
inline constexpr WireLayout kOutputConnectorOffset {LayoutKind::Fixed, 16, fields::kOutputConnectorOffset};
inline constexpr WireLayout kCustomPhases {LayoutKind::Fixed, 8, fields::kCustomPhases};

// Images: the calibration and identification memories travel whole, bounded by the stream the
// desktop reads them into; the trace stream likewise.
inline constexpr WireLayout kEepromImage {LayoutKind::Image, 16384, {}};
// An image has no fields; the number is the upper bound in bytes for what may arrive, not the
// length expected.
inline constexpr WireLayout kTraceStream {LayoutKind::Image, 2000000, {}};

// The notification stream: a u32 code, then the code's payload.
inline constexpr WireLayout kNotificationCode {LayoutKind::Fixed, 4, fields::kNotificationCode};
// Code 9's payload: no alignment, 20 bytes.
inline constexpr WireLayout kAutoSettingsCompleted {LayoutKind::Fixed, 20, fields::kAutoSettingsCompleted};

} // namespace module_orcad::rapi::layouts
