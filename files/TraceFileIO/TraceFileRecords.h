#pragma once
// The packed records of a trace held by the file-access library. The native binary format stores
// them byte for byte, so every field keeps its order, width and offset; the sizes are checked
// below. Texts are single-byte and end at their first NUL inside the field unless noted.

#include <cstdint>

#pragma pack(push, 1)

struct FileHeaderRecord {
    std::uint32_t FileType;          // 6 multi-acquisition, 7 bidirectional
    std::uint16_t AcquisitionCount;
    float SoftwareVersionSave;
    std::uint16_t ReleaseStatus;
    std::uint16_t BidirCount;
    char TraceName[13];              // a 13-character name has no terminator
    std::uint8_t reserved27[85];
};

struct AcquisitionInfoRecord {
    // Files of versions 10 and 11 keep a copy of the file header here.
    std::uint32_t LegacyFileType;
    std::uint16_t LegacyAcquisitionCount;
    float SoftwareVersionAcq;
    float LegacySoftwareVersionSave;
    float AnalysisVersion;
    std::uint16_t LegacyReleaseStatus;
    std::uint8_t reserved20[20];
    char ModelName[50];
    char ModelType[50];
    char SerialNumber[20];
    char ManufacturingDate[20];
    char AnalogPcbNumber[20];
    std::uint8_t ModelNumber;
    std::uint8_t PcbRevision;
    std::uint8_t HardwareRevision;
    double SpliceLossThreshold;
    double ReflectanceThreshold;
    double EndOfFiberThreshold;
    std::uint8_t reserved227[26];
    char UsernameA[25];
    char UsernameB[25];
    char LocationA[30];
    char LocationB[30];
    char JobNumber[10];
    char CableId[15];
    char FiberType[15];
    char CableManufacturer[31];
    char FiberId[15];
    std::uint8_t reserved449[15];
    char CompanyName[25];
    char Comments[1761];
    char CommentsConstruction[240];
    char MaintenanceReason[25];
    char CustomerName[25];
    char Network[30];
    char Territory[30];
    char District[30];
    char RibbonId[15];
    std::uint8_t reserved2645[2];
    char ColorId[30];
    std::uint8_t reserved2677[63];
    std::int32_t MarkerA;
    std::int32_t MarkerB;
    std::int32_t MarkerC;
    std::int32_t MarkerD;
    float HorizontalZoom;
    float VerticalZoom;
    float HorizontalOffset;
    float VerticalOffset;
    std::uint8_t OriginCode;         // 2 for a trace converted from the older model
    std::uint8_t reserved2773[20];
};

struct AcquisitionHeaderRecord {
    std::int32_t AcquisitionOffset;
    // The old DOS order: year, day, month, then minute, hour, hundredths, second.
    std::uint16_t Year;
    std::uint8_t Day;
    std::uint8_t Month;
    std::uint8_t Minute;
    std::uint8_t Hour;
    std::uint8_t Hundredths;
    std::uint8_t Second;
    std::uint16_t PulseSegmentCount;
    float Wavelength;                // nm
    float WavelengthReal;            // nm
    std::uint8_t AcquisitionMode;
    float DistanceRange;
    float ExpectedInjection;
    float NormalNoiseFloorRMS;
    std::uint8_t LaserMode;
    float AcqTimeMinutes;
    float SaturationLevel;
    float InjLevelCorrection;
    float LowNoiseFloorRMS;
    float HighNoiseFloorRMS;
    std::uint8_t reserved56[4];
    float TotalLoss;
    std::uint8_t reserved64[2];
    float PosEventBegin;
    float PosEventEnd;
    std::uint16_t EventCount;
    float OrlTotalInSpan;
    float TotalLength;
    float AverSpliceLoss;
    float LinearWndWidth;
    float LinearWndStep;
    float LinearWndStart;
    float IOR;
    float HelixFactor;
    float CoreDiameter;
    float RbsNorm1ns;
    float ReflectCorrHigh;
    float ReflectCorrLow;
    float LinearAttMin;
    float LinearAttMax;
    float LinearBoundary;
    float DisplayRange;
    std::int32_t MarkerOrlA;
    std::int32_t MarkerOrlB;
    float OrlAB;
    char HeaderText[20];             // carried over from the older model, else zero
    std::uint16_t StitchPosNH;
    float MiddleSatLevel;
    float LowSatLevel;
    std::uint8_t reserved182[4];
    std::uint16_t StitchPosLN;
    std::uint8_t reserved188[4];
};

struct PulseInfoRecord {
    std::uint16_t SampleCount;
    float PulseWidth;
    float DeltaT;
    std::int32_t NumberOfAverages;
    float TypicalRbs;
    // The older model's spare word; files before version 30 hold the offset time here.
    std::uint8_t OffsetTime[4];
    float ReflectanceCorrection;
    std::uint8_t reserved26[20];
};

struct EventRecord {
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
    char Notes[2001];
    float CurveLevel;
    std::uint16_t PosMean;
    std::uint16_t PosThreshold;
    float LossMean;
    float LossThreshold;
    float AttenuationMean;
    float AttenuationThreshold;
    float ReflectanceMean;
    float ReflectanceThreshold;
    float CumulLossMean;
    float CumulLossThreshold;
    std::int32_t NbSamplesStats;
    std::uint16_t SubEventCount;
    // Places of the sub-event references of the original memory layout: written as zeros and
    // ignored on reading; the sub-events are held beside the record.
    std::uint8_t SubEventPlaces[80];
    double LocalNoise;
    std::uint8_t reserved2163[70];
};

struct SubEventRecord {
    std::uint16_t Type;
    std::int32_t CursorInit;
    std::int32_t CursorPeak;
    double Reflectance;
    char Notes[2001];
    std::uint8_t reserved2019[160];
};

struct BidirAlignRecord {
    std::uint16_t NbOfFault;         // also the number of the pair's events
    std::uint16_t AlignANum;
    std::uint16_t AlignAIndex;
    std::uint16_t AlignBNum;
    std::uint16_t AlignBIndex;
    std::uint16_t SpanStartNum;
    std::uint16_t SpanStartIndex;
    std::uint16_t SpanEndNum;
    std::uint16_t SpanEndIndex;
    std::int32_t Tolerance;
    std::uint8_t reserved22[196];
};

struct BidirEventRecord {
    std::uint16_t Type;
    std::uint16_t Status;
    std::uint16_t Cursora;
    std::uint16_t CursorA;
    std::uint16_t CursorB;
    std::uint16_t Cursorb;
    std::uint16_t Length;
    std::uint16_t AvgPos;
    float AvgLoss;
    float LossAB;
    float LossBA;
    float AvgAtt;
    char Notes[2001];
    std::uint16_t SubEventCount;
    std::uint8_t SubEventPlaces[80]; // as in EventRecord
    double LocalNoise;
    std::uint8_t reserved2123[110];
};

// The main values of the current acquisition and pulse segment as one block
// (data_GetPropInfo, data_SetPropInfo).
struct PropertyRecord {
    std::uint16_t ModelNumber;
    float DistanceRange;
    float PulseWidth;
    float Wavelength;                // WavelengthReal
    float ExpectedInjection;
    float TypicalRbs;
    float SaturationLevel;
    std::uint16_t SampleCount;
    float DeltaT;
    float NormalNoiseFloor;
    std::int32_t NumberOfAverages;
    std::int32_t AcquisitionSeconds;
    float InjLevelCorrection;
    float ReflectanceCorrection;
    std::int32_t AcquisitionOffset;
    std::uint8_t LaserMode;
    float ReflectCorrHigh;
    float ReflectCorrLow;
    std::uint16_t StitchPosNH;
    float MiddleSatLevel;
    float LowSatLevel;
    std::uint8_t reserved75[4];
    float LowNoiseFloor;
    float HighNoiseFloor;
    std::uint16_t StitchPosLN;
    std::uint8_t reserved89[111];
};

#pragma pack(pop)

static_assert(sizeof(FileHeaderRecord) == 112);
static_assert(sizeof(AcquisitionInfoRecord) == 2793);
static_assert(sizeof(AcquisitionHeaderRecord) == 192);
static_assert(sizeof(PulseInfoRecord) == 46);
static_assert(sizeof(EventRecord) == 2233);
static_assert(sizeof(SubEventRecord) == 2179);
static_assert(sizeof(BidirAlignRecord) == 218);
static_assert(sizeof(BidirEventRecord) == 2233);
static_assert(sizeof(PropertyRecord) == 200);
