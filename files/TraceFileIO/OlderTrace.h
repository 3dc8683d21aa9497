#pragma once
// The single-trace structure of the older layout, into which the native binary files before
// version 10 and the other makers' files are read before they become a slot's trace.

#include "files/TraceFileIO/TraceFileData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

inline constexpr std::size_t kOlderSampleCapacity = 16000;
inline constexpr std::size_t kOlderMainRecordSize = 33160;       // versions 8 and 9
inline constexpr std::size_t kOldestMainRecordSize = 32517;      // versions 7 and below
inline constexpr std::size_t kOlderEventRecordSize = 352;

struct OlderDate {
    std::uint16_t year = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
};

struct OlderTime {
    std::uint8_t minute = 0;
    std::uint8_t hour = 0;
    std::uint8_t hundredths = 0;
    std::uint8_t second = 0;
};

struct OlderTraceRecord {
    std::vector<std::uint16_t> Samples; // at most 16000
    std::uint16_t SampleCount = 0;
    float PulseWidth = 0;
    float DistanceRange = 0;
    float Wavelength = 0;
    std::uint8_t LaserMode = 0;
    std::uint8_t AcquisitionMode = 0;
    float AcqTimeMinutes = 0;
    float DisplayRange = 0;
    float ExpectedInjection = 0;
    float TotalLoss = 0;
    float DeltaT = 0;
    float TypicalRbs = 0;
    float RbsNorm1ns = 0;
    float IOR = 0;
    float OrlTotalInSpan = 0;
    float SoftwareVersion = 0;
    std::uint16_t ReleaseStatus = 0;
    OlderDate Date;
    OlderTime Time;
    char ModelName[50] {};
    char ModelType[50] {};
    char SerialNumber[20] {};
    char ManufacturingDate[20] {};
    char AnalogPcbNumber[20] {};
    std::uint8_t ModelNumber = 0;
    std::uint8_t PcbRevision = 0;
    std::uint8_t HardwareRevision = 0;
    char UsernameA[25] {};
    char UsernameB[25] {};
    char LocationA[30] {};
    char LocationB[30] {};
    char JobNumber[10] {};
    char CableId[15] {};
    char FiberType[15] {};
    char FiberId[15] {};
    char ExtraId[15] {};
    char CompanyName[25] {};
    std::array<std::array<char, 81>, 4> CommentLines {};
    char MaintenanceReason[25] {};
    char CommentTail[87] {};
    std::int32_t MarkerA = 0;
    std::int32_t MarkerB = 0;
    std::int32_t MarkerC = 0;
    std::int32_t MarkerD = 0;
    float HorizontalZoom = 0;
    float VerticalZoom = 0;
    float HorizontalOffset = 0;
    float VerticalOffset = 0;
    float OffsetPercent = 0;
    char CustomerName[25] {};
    float SaturationLevel = 0;
    float NoiseFloorRms = 0;
    std::uint32_t PulseSpare = 0;
    char HeaderText[20] {};
    float InjLevelCorrection = 0;
    float ReflectanceCorrection = 0;
    char Extra[280] {};
};

#pragma pack(push, 1)
struct OlderEventRecord {
    std::uint16_t Type;
    std::uint16_t Status;
    std::uint16_t Cursora;
    std::uint16_t CursorA;
    std::uint16_t Position;
    std::uint16_t CursorB;
    std::uint16_t Cursorb;
    std::uint16_t Length;
    float Loss;
    float Attenuation;
    float Reflectance;
    char Notes[320];
    float CurveLevel;
};
#pragma pack(pop)
static_assert(sizeof(OlderEventRecord) == kOlderEventRecordSize);

struct OlderTrace {
    OlderTraceRecord Record;
    std::uint32_t FileType = 0;
    std::vector<OlderEventRecord> Events;
};

// The fields of the native header record that the older reads depend on.
struct OlderFileVersion {
    std::uint16_t version = 0;
    std::uint16_t savedVersion = 0; // the saving software's version × 1000
};

// The values the other makers' files do not carry, as their readers leave them: texts cleared
// over their whole width, markers 0, zooms 1, offsets and corrections 0.
void ClearForeignValues(OlderTraceRecord& record);

// Reads an older main record (33160 bytes for versions 8 and 9, 32517 below) and applies the
// corrections; false when its sample count exceeds the 16000 samples it holds.
bool ReadOlderMainRecord(std::span<const std::uint8_t> image, const OlderFileVersion& file, OlderTraceRecord& record);

// Builds a trace of one acquisition and one pulse segment from the older trace, then applies
// the fix-ups of versions 30 and 31 and converts its event table. The samples are taken over.
void ConvertOlderTrace(OlderTrace& older, TraceFileData& trace);
