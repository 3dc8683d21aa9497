#pragma once
// The file-access library's exported functions. The library holds traces of the older native
// formats (".qvt250" tree layout, ".qvt270" binary), SOR files of its own and Laser Precision and
// Tektronix files in ten slots; a client selects a slot, loads or creates a trace in it, reads and
// writes single values of it through the data_ accessors and saves it in one of its formats.
//
// Threads: every thread has its own ten slots and its own current slot and indices, so loads and
// saves on different threads never meet. The group filter and the two permission flags are
// options of the whole library, shared by all threads.
//
// Errors are Windows error codes or the library's own codes below; the result of a failing call
// is also left as the thread's last error (GetLastError of the platform's window layer).
//
// Accessors act on the calling thread's current slot and its current acquisition, pulse segment,
// event, sub-event and bidirectional pair. With no trace in the current slot, or a selection
// that addresses a place that holds nothing, getters answer 0, 0.0 or null and setters change
// nothing. Pointers and texts answered point into the held trace and stay valid until that
// record is freed or replaced.

#include "files/TraceFileIO/TraceFileRecords.h"

#include <cstdint>

#define TFIO_API extern "C" __attribute__((visibility("default")))

// Results of file_Load, file_Save and file_GetGroupTypeOrigin besides the system's error codes.
inline constexpr std::uint32_t TFIO_ERROR_UNKNOWN_FILE = 0x20000001;        // not recognised or refused
inline constexpr std::uint32_t TFIO_ERROR_VERSION_NOT_SUPPORTED = 0x20000002;
inline constexpr std::uint32_t TFIO_ERROR_KEEP_TRACE = 0x20000003;          // reserved; never produced
inline constexpr std::uint32_t TFIO_ERROR_NAME_TOO_LONG = 206;              // file name with extension over 80
inline constexpr std::uint32_t TFIO_ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint32_t TFIO_ERROR_WRITE_FAULT = 29;                 // ".qvt250" not written
inline constexpr std::uint32_t TFIO_ERROR_READ_FAULT = 30;                  // a reader met a format error
inline constexpr std::uint32_t TFIO_ERROR_FILE_EXISTS = 80;
inline constexpr std::uint32_t TFIO_ERROR_DISK_FULL = 112;                  // a binary or SOR writer failed

// Format groups answered by file_Load and file_GetGroupTypeOrigin.
inline constexpr std::uint32_t TFIO_GROUP_UNKNOWN = 0;
inline constexpr std::uint32_t TFIO_GROUP_QVT270 = 1;
inline constexpr std::uint32_t TFIO_GROUP_SOR_MAKER_EVENTS = 2;
inline constexpr std::uint32_t TFIO_GROUP_TEKTRONIX = 3;
inline constexpr std::uint32_t TFIO_GROUP_LASER_PRECISION = 4;
inline constexpr std::uint32_t TFIO_GROUP_QVT250 = 5;
inline constexpr std::uint32_t TFIO_GROUP_SOR_OTHERS = 6;
inline constexpr std::uint32_t TFIO_GROUP_SOR_100 = 7;
inline constexpr std::uint32_t TFIO_GROUP_SOR_200 = 8;

// Save formats of file_Save: 3 SOR revision 2.00; 5 ".qvt250"; 6 ".qvt270" by pairs of
// acquisitions; 7 and 8 SOR of the older revision layout; 0, 1, 2, 4 and above 8 ".qvt270".

// The in-memory acquisition of a trace (data_GetAcquisitionPTR); its content is the library's.
struct AcquisitionEntry;

// ---- Slots ----
TFIO_API std::int32_t file_SetCurrentIndex(std::int32_t slot);
TFIO_API std::int32_t file_GetCurrentIndex(void);
TFIO_API std::int32_t file_FindNextAvailableIndex(void);
TFIO_API std::int32_t file_ClearMemoryOfIndex(std::int32_t slot);
TFIO_API std::int32_t file_SwapIndex(std::int32_t slotA, std::int32_t slotB);
TFIO_API std::int32_t file_GetFileGroup(void);
TFIO_API std::int32_t file_IsModify(void);
TFIO_API void file_SetIsModifyState(std::int32_t flag);
TFIO_API std::int32_t file_IsOldFileVersion(void);
TFIO_API void file_SetIsOldFileVersion(std::int32_t flag);
TFIO_API const char* file_GetName(void);
TFIO_API const char* file_GetPath(void);
TFIO_API void file_SetName(const char* text);
TFIO_API void file_SetPath(const char* text);
TFIO_API std::int32_t file_TraceAllValue(void);

// ---- Options ----
TFIO_API void file_SetGroupFilter(std::uint32_t bits);
TFIO_API std::uint32_t file_GetGroupFilter(void);
TFIO_API std::uint8_t file_SetIsAllowToLoadBidirFile(std::uint8_t flag);
TFIO_API std::uint8_t file_IsAllowToLoadBidirFile(void);
TFIO_API std::int32_t file_SetIsAllowToLoadOldAndCompetitorFile(std::int32_t flag);
TFIO_API std::int32_t file_IsAllowToLoadOldAndCompetitorFile(void);

// ---- Files ----
// Examines a file without loading it: isKnown 1 when its type lies in 1..99.
TFIO_API std::uint32_t file_GetGroupTypeOrigin(const char* path, std::int32_t* isKnown, std::uint32_t* type,
    std::uint32_t* group);
// Loads a file into the current slot; group may be null.
TFIO_API std::uint32_t file_Load(const char* path, std::uint32_t* group);
// What the reader found wrong with the file the last load of this thread refused, as text (empty
// when it said nothing), into text of size bytes; the text's whole length.
TFIO_API std::int32_t file_GetLastReadProblem(char* text, std::int32_t size);
// Saves the current slot's trace; overwrite 0 refuses an existing file (80).
TFIO_API std::uint32_t file_Save(const char* path, std::int32_t format, std::uint8_t overwrite);
// Copies acquisition sourceAcquisition of slot source to place position of slot destination: 1 or 0.
TFIO_API std::int32_t file_AddAcquisitionInFile(std::int32_t destination, std::int32_t position, std::int32_t source,
    std::int32_t sourceAcquisition);

// ---- Trace structure ----
TFIO_API std::int32_t data_CreateNewFile(std::int32_t state);
TFIO_API std::int32_t data_CheckFilePresence(void);
TFIO_API const char* data_GetTraceName(void);
TFIO_API void data_SetTraceName(const char* text); // at most 13 characters, no terminator added

TFIO_API void data_SetAcqIndex(std::int32_t index);
TFIO_API std::int32_t data_GetAcqIndex(void);
TFIO_API std::int32_t data_AddAcquisition(std::int32_t position);
TFIO_API std::int32_t data_RemoveAcquisition(std::int32_t index);
TFIO_API AcquisitionEntry* data_GetAcquisitionPTR(void);
TFIO_API void data_GetPropInfo(PropertyRecord* destination);
TFIO_API void data_SetPropInfo(const PropertyRecord* source);

// Date and time of the current acquisition. The text getters answer the number of characters
// written before the NUL; a destination of 16 characters is always enough.
TFIO_API std::int32_t data_GetDateOfAcquisition(char* destination);
TFIO_API std::int32_t data_GetTimeOfAcquisition(char* destination);
TFIO_API std::int16_t data_GetDateItemOfAcquisition(std::int32_t item);  // 1 year, 2 month, 3 day
TFIO_API std::uint16_t data_GetTimeItemOfAcquisition(std::int32_t item); // 4 hour, 5 minute, 6 second
TFIO_API void data_SetDateAndTimeOfAcquisition(std::uint16_t year, std::uint8_t month, std::uint8_t day,
    std::uint8_t hour, std::uint8_t minute, std::uint8_t second);

TFIO_API std::int16_t data_GetNbOfSubAcquisition(void);
TFIO_API void data_SetNbOfSubAcquisition(std::int16_t count);
TFIO_API void data_SetSubAcqIndex(std::int32_t index);
TFIO_API std::int32_t data_AddSubAcquisition(void);
TFIO_API std::int32_t data_RemoveSubAcquisition(std::int32_t index);
TFIO_API std::uint16_t* data_GetSamplesPTR(void);
TFIO_API std::uint16_t* data_SetSamplesSize(std::uint16_t count);

// ---- Events ----
TFIO_API std::int32_t data_SetEventIndex(std::int32_t index);
TFIO_API void data_CreateNewEvent(void);
TFIO_API void data_ClearEventOfIndex(std::int32_t index);
TFIO_API void data_ClearEventTable(void);
TFIO_API EventRecord* data_GetEventPTR(void);
TFIO_API const char* data_GetEventNotes(void);
TFIO_API void data_SetEventNotes(const char* text);
TFIO_API void data_GetEventPosMeanAndThreshold(std::uint16_t* mean, std::uint16_t* threshold);
TFIO_API void data_SetEventPosMeanAndThreshold(std::uint16_t mean, std::uint16_t threshold);
TFIO_API void data_GetEventLossMeanAndThreshold(double* mean, double* threshold);
TFIO_API void data_SetEventLossMeanAndThreshold(float mean, float threshold);
TFIO_API void data_GetEventAttenuationMeanAndThreshold(double* mean, double* threshold);
TFIO_API void data_SetEventAttenuationMeanAndThreshold(float mean, float threshold);
TFIO_API void data_GetEventReflectanceMeanAndThreshold(double* mean, double* threshold);
TFIO_API void data_SetEventReflectanceMeanAndThreshold(float mean, float threshold);
TFIO_API void data_GetEventCumulLossMeanAndThreshold(double* mean, double* threshold);
TFIO_API void data_SetEventCumulLossMeanAndThreshold(float mean, float threshold);

TFIO_API std::int32_t data_SetSubEventIndex(std::int32_t index);
TFIO_API void data_CreateNewSubEvent(void);
TFIO_API void data_ClearSubEventOfIndex(std::int32_t index);
TFIO_API SubEventRecord* data_GetSubEventPTR(void);

// ---- Bidirectional pairs ----
TFIO_API void data_SetBidirIndex(std::int32_t index);
TFIO_API std::int32_t data_AddBidirectional(void);
TFIO_API std::int32_t data_RemoveBidirectional(std::int32_t index);
TFIO_API std::int32_t data_SetEventBidirIndex(std::int32_t index);
TFIO_API std::int32_t data_CreateNewEventBidir(void);
TFIO_API void data_ClearEventBidirOfIndex(std::int32_t index);
TFIO_API void data_ClearEventBidirTable(void);
TFIO_API BidirEventRecord* data_GetBidirEventPTR(void);
TFIO_API const char* data_GetEventBidirNotes(void);
TFIO_API void data_SetEventBidirNotes(const char* text);
TFIO_API std::int32_t data_SetSubEventBidirIndex(std::int32_t index);
TFIO_API std::int32_t data_CreateNewSubEventBidir(void);
TFIO_API void data_ClearSubEventBidirOfIndex(std::int32_t index);
TFIO_API void data_ClearSubEventBidirTable(void);
TFIO_API SubEventRecord* data_GetSubBidirEventPTR(void);
TFIO_API const char* data_GetSubEventBidirNotes(void);
TFIO_API void data_SetSubEventBidirNotes(const char* text);

// ---- Single values (generated from TraceFileFields.h) ----
// File level.
TFIO_API std::uint32_t data_GetFileType(void);
TFIO_API void data_SetFileType(std::uint32_t value);
TFIO_API std::uint16_t data_GetNbOfAcquisition(void);
TFIO_API void data_SetNbOfAcquisition(std::uint16_t value);
TFIO_API float data_GetSoftwareVersionSave(void);
TFIO_API void data_SetSoftwareVersionSave(float value);
TFIO_API std::uint16_t data_GetReleaseStatus(void);
TFIO_API void data_SetReleaseStatus(std::uint16_t value);
TFIO_API std::uint16_t data_GetNbOfBidir(void);
TFIO_API void data_SetNbOfBidir(std::uint16_t value);
// The current acquisition's header record.
TFIO_API std::int32_t data_GetAcquisitionOffset(void);
TFIO_API void data_SetAcquisitionOffset(std::int32_t value);
TFIO_API float data_GetWavelength(void);
TFIO_API void data_SetWavelength(float value);
TFIO_API float data_GetWavelengthReal(void);
TFIO_API void data_SetWavelengthReal(float value);
TFIO_API std::uint8_t data_GetAcquisitionMode(void);
TFIO_API void data_SetAcquisitionMode(std::uint8_t value);
TFIO_API float data_GetDistanceRange(void);
TFIO_API void data_SetDistanceRange(float value);
TFIO_API float data_GetExpectedInjection(void);
TFIO_API void data_SetExpectedInjection(float value);
TFIO_API float data_GetNormalNoiseFloorRMS(void);
TFIO_API void data_SetNormalNoiseFloorRMS(float value);
TFIO_API std::uint8_t data_GetLaserMode(void);
TFIO_API void data_SetLaserMode(std::uint8_t value);
TFIO_API float data_GetAcqTimeMinutes(void);
TFIO_API void data_SetAcqTimeMinutes(float value);
TFIO_API float data_GetSaturationLevel(void);
TFIO_API void data_SetSaturationLevel(float value);
TFIO_API float data_GetInjLevelCorrection(void);
TFIO_API void data_SetInjLevelCorrection(float value);
TFIO_API float data_GetLowNoiseFloorRMS(void);
TFIO_API void data_SetLowNoiseFloorRMS(float value);
TFIO_API float data_GetHighNoiseFloorRMS(void);
TFIO_API void data_SetHighNoiseFloorRMS(float value);
TFIO_API float data_GetTotalLoss(void);
TFIO_API void data_SetTotalLoss(float value);
TFIO_API float data_GetPosEventBegin(void);
TFIO_API void data_SetPosEventBegin(float value);
TFIO_API float data_GetPosEventEnd(void);
TFIO_API void data_SetPosEventEnd(float value);
TFIO_API std::uint16_t data_GetNbOfEvent(void);
TFIO_API void data_SetNbOfEvent(std::uint16_t value);
TFIO_API float data_GetOrlTotalInSpan(void);
TFIO_API void data_SetOrlTotalInSpan(float value);
TFIO_API float data_GetTotalLength(void);
TFIO_API void data_SetTotalLength(float value);
TFIO_API float data_GetAverSpliceLoss(void);
TFIO_API void data_SetAverSpliceLoss(float value);
TFIO_API float data_GetLinearWndWidth(void);
TFIO_API void data_SetLinearWndWidth(float value);
TFIO_API float data_GetLinearWndStep(void);
TFIO_API void data_SetLinearWndStep(float value);
TFIO_API float data_GetLinearWndStart(void);
TFIO_API void data_SetLinearWndStart(float value);
TFIO_API float data_GetIOR(void);
TFIO_API void data_SetIOR(float value);
TFIO_API float data_GetHelixFactor(void);
TFIO_API void data_SetHelixFactor(float value);
TFIO_API float data_GetCoreDiameter(void);
TFIO_API void data_SetCoreDiameter(float value);
TFIO_API float data_GetRbsNorm1ns(void);
TFIO_API void data_SetRbsNorm1ns(float value);
TFIO_API float data_GetReflectCorrHigh(void);
TFIO_API void data_SetReflectCorrHigh(float value);
TFIO_API float data_GetReflectCorrLow(void);
TFIO_API void data_SetReflectCorrLow(float value);
TFIO_API float data_GetLinearAttMin(void);
TFIO_API void data_SetLinearAttMin(float value);
TFIO_API float data_GetLinearAttMax(void);
TFIO_API void data_SetLinearAttMax(float value);
TFIO_API float data_GetLinearBoundary(void);
TFIO_API void data_SetLinearBoundary(float value);
TFIO_API float data_GetDisplayRange(void);
TFIO_API void data_SetDisplayRange(float value);
TFIO_API std::int32_t data_GetMarkerOrlA(void);
TFIO_API void data_SetMarkerOrlA(std::int32_t value);
TFIO_API std::int32_t data_GetMarkerOrlB(void);
TFIO_API void data_SetMarkerOrlB(std::int32_t value);
TFIO_API float data_GetOrlAB(void);
TFIO_API void data_SetOrlAB(float value);
TFIO_API std::uint16_t data_GetStitchPosNH(void);
TFIO_API void data_SetStitchPosNH(std::uint16_t value);
TFIO_API float data_GetMiddleSatLevel(void);
TFIO_API void data_SetMiddleSatLevel(float value);
TFIO_API float data_GetLowSatLevel(void);
TFIO_API void data_SetLowSatLevel(float value);
TFIO_API std::uint16_t data_GetStitchPosLN(void);
TFIO_API void data_SetStitchPosLN(std::uint16_t value);
// The current acquisition's info record.
TFIO_API float data_GetSoftwareVersionAcq(void);
TFIO_API void data_SetSoftwareVersionAcq(float value);
TFIO_API float data_GetAnalysisVersion(void);
TFIO_API void data_SetAnalysisVersion(float value);
TFIO_API std::uint8_t data_GetModelNumber(void);
TFIO_API void data_SetModelNumber(std::uint8_t value);
TFIO_API std::uint8_t data_GetPcbRevision(void);
TFIO_API void data_SetPcbRevision(std::uint8_t value);
TFIO_API std::uint8_t data_GetHardwareRevision(void);
TFIO_API void data_SetHardwareRevision(std::uint8_t value);
TFIO_API double data_GetSpliceLossThreshold(void);
TFIO_API void data_SetSpliceLossThreshold(double value);
TFIO_API double data_GetReflectanceThreshold(void);
TFIO_API void data_SetReflectanceThreshold(double value);
TFIO_API double data_GetEndOfFiberThreshold(void);
TFIO_API void data_SetEndOfFiberThreshold(double value);
TFIO_API std::int32_t data_GetMarkerA(void);
TFIO_API void data_SetMarkerA(std::int32_t value);
TFIO_API std::int32_t data_GetMarkerB(void);
TFIO_API void data_SetMarkerB(std::int32_t value);
TFIO_API std::int32_t data_GetMarkerC(void);
TFIO_API void data_SetMarkerC(std::int32_t value);
TFIO_API std::int32_t data_GetMarkerD(void);
TFIO_API void data_SetMarkerD(std::int32_t value);
TFIO_API float data_GetHorizontalZoom(void);
TFIO_API void data_SetHorizontalZoom(float value);
TFIO_API float data_GetVerticalZoom(void);
TFIO_API void data_SetVerticalZoom(float value);
TFIO_API float data_GetHorizontalOffset(void);
TFIO_API void data_SetHorizontalOffset(float value);
TFIO_API float data_GetVerticalOffset(void);
TFIO_API void data_SetVerticalOffset(float value);
// Its texts.
TFIO_API const char* data_GetModelNameA(void);
TFIO_API void data_SetModelNameA(const char* text);
TFIO_API const char* data_GetModelType(void);
TFIO_API void data_SetModelType(const char* text);
TFIO_API const char* data_GetSerialNumberA(void);
TFIO_API void data_SetSerialNumberA(const char* text);
TFIO_API const char* data_GetManufacturingDate(void);
TFIO_API void data_SetManufacturingDate(const char* text);
TFIO_API const char* data_GetAnalogPcbNumber(void);
TFIO_API void data_SetAnalogPcbNumber(const char* text);
TFIO_API const char* data_GetUsernameA(void);
TFIO_API void data_SetUsernameA(const char* text);
TFIO_API const char* data_GetUsernameB(void);
TFIO_API void data_SetUsernameB(const char* text);
TFIO_API const char* data_GetLocationA(void);
TFIO_API void data_SetLocationA(const char* text);
TFIO_API const char* data_GetLocationB(void);
TFIO_API void data_SetLocationB(const char* text);
TFIO_API const char* data_GetJobNumber(void);
TFIO_API void data_SetJobNumber(const char* text);
TFIO_API const char* data_GetCableId(void);
TFIO_API void data_SetCableId(const char* text);
TFIO_API const char* data_GetFiberType(void);
TFIO_API void data_SetFiberType(const char* text);
TFIO_API const char* data_GetCableManufacturer(void);
TFIO_API void data_SetCableManufacturer(const char* text);
TFIO_API const char* data_GetFiberId(void);
TFIO_API void data_SetFiberId(const char* text);
TFIO_API const char* data_GetCompanyName(void);
TFIO_API void data_SetCompanyName(const char* text);
TFIO_API const char* data_GetComments(void);
TFIO_API void data_SetComments(const char* text);
TFIO_API const char* data_GetCommentsConstruction(void);
TFIO_API void data_SetCommentsConstruction(const char* text);
TFIO_API const char* data_GetMaintenanceReason(void);
TFIO_API void data_SetMaintenanceReason(const char* text);
TFIO_API const char* data_GetCustomerName(void);
TFIO_API void data_SetCustomerName(const char* text);
TFIO_API const char* data_GetNetwork(void);
TFIO_API void data_SetNetwork(const char* text);
TFIO_API const char* data_GetTerritory(void);
TFIO_API void data_SetTerritory(const char* text);
TFIO_API const char* data_GetDistrict(void);
TFIO_API void data_SetDistrict(const char* text);
TFIO_API const char* data_GetRibbonId(void);
TFIO_API void data_SetRibbonId(const char* text);
TFIO_API const char* data_GetColorId(void);
TFIO_API void data_SetColorId(const char* text);
// The current pulse segment.
TFIO_API std::uint16_t data_GetNumberOfSamples(void);
TFIO_API void data_SetNumberOfSamples(std::uint16_t value);
TFIO_API float data_GetPulseWidth(void);
TFIO_API void data_SetPulseWidth(float value);
TFIO_API float data_GetDeltaT(void);
TFIO_API void data_SetDeltaT(float value);
TFIO_API std::int32_t data_GetNumberOfAverages(void);
TFIO_API void data_SetNumberOfAverages(std::int32_t value);
TFIO_API float data_GetTypicalRbs(void);
TFIO_API void data_SetTypicalRbs(float value);
TFIO_API float data_GetReflectanceCorrection(void);
TFIO_API void data_SetReflectanceCorrection(float value);
// The current event.
TFIO_API std::uint16_t data_GetEventType(void);
TFIO_API void data_SetEventType(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventStatus(void);
TFIO_API void data_SetEventStatus(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventCursora(void);
TFIO_API void data_SetEventCursora(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventCursorA(void);
TFIO_API void data_SetEventCursorA(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventPosition(void);
TFIO_API void data_SetEventPosition(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventCursorB(void);
TFIO_API void data_SetEventCursorB(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventCursorb(void);
TFIO_API void data_SetEventCursorb(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventLength(void);
TFIO_API void data_SetEventLength(std::uint16_t value);
TFIO_API float data_GetEventLoss(void);
TFIO_API void data_SetEventLoss(float value);
TFIO_API float data_GetEventAttenuation(void);
TFIO_API void data_SetEventAttenuation(float value);
TFIO_API float data_GetEventReflectance(void);
TFIO_API void data_SetEventReflectance(float value);
TFIO_API float data_GetEventCurveLevel(void);
TFIO_API void data_SetEventCurveLevel(float value);
TFIO_API std::int32_t data_GetEventNbSamplesStats(void);
TFIO_API void data_SetEventNbSamplesStats(std::int32_t value);
TFIO_API std::uint16_t data_GetNbOfSubEvent(void);
TFIO_API void data_SetNbOfSubEvent(std::uint16_t value);
TFIO_API double data_GetEventLocalNoise(void);
TFIO_API void data_SetEventLocalNoise(double value);
// The current event's current sub-event.
TFIO_API std::uint16_t data_GetSubEventType(void);
TFIO_API void data_SetSubEventType(std::uint16_t value);
TFIO_API std::int32_t data_GetSubEventCursorInit(void);
TFIO_API void data_SetSubEventCursorInit(std::int32_t value);
TFIO_API std::int32_t data_GetSubEventCursorPeak(void);
TFIO_API void data_SetSubEventCursorPeak(std::int32_t value);
TFIO_API double data_GetSubEventReflectance(void);
TFIO_API void data_SetSubEventReflectance(double value);
// The current bidirectional pair.
TFIO_API std::uint16_t data_GetAlignBidirNbOfFault(void);
TFIO_API void data_SetAlignBidirNbOfFault(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventAlignANum(void);
TFIO_API void data_SetAlignBidirEventAlignANum(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventAlignAIndex(void);
TFIO_API void data_SetAlignBidirEventAlignAIndex(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventAlignBNum(void);
TFIO_API void data_SetAlignBidirEventAlignBNum(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventAlignBIndex(void);
TFIO_API void data_SetAlignBidirEventAlignBIndex(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventSpanStartNum(void);
TFIO_API void data_SetAlignBidirEventSpanStartNum(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventSpanStartIndex(void);
TFIO_API void data_SetAlignBidirEventSpanStartIndex(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventSpanEndNum(void);
TFIO_API void data_SetAlignBidirEventSpanEndNum(std::uint16_t value);
TFIO_API std::uint16_t data_GetAlignBidirEventSpanEndIndex(void);
TFIO_API void data_SetAlignBidirEventSpanEndIndex(std::uint16_t value);
TFIO_API std::int32_t data_GetAlignBidirEventTolerance(void);
TFIO_API void data_SetAlignBidirEventTolerance(std::int32_t value);
// The current bidirectional event.
TFIO_API std::uint16_t data_GetEventBidirType(void);
TFIO_API void data_SetEventBidirType(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventBidirStatus(void);
TFIO_API void data_SetEventBidirStatus(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventBidirCursora(void);
TFIO_API void data_SetEventBidirCursora(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventBidirCursorA(void);
TFIO_API void data_SetEventBidirCursorA(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventBidirCursorB(void);
TFIO_API void data_SetEventBidirCursorB(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventBidirCursorb(void);
TFIO_API void data_SetEventBidirCursorb(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventBidirLength(void);
TFIO_API void data_SetEventBidirLength(std::uint16_t value);
TFIO_API std::uint16_t data_GetEventBidirAvgPos(void);
TFIO_API void data_SetEventBidirAvgPos(std::uint16_t value);
TFIO_API float data_GetEventBidirAvgLoss(void);
TFIO_API void data_SetEventBidirAvgLoss(float value);
TFIO_API float data_GetEventBidirLossAB(void);
TFIO_API void data_SetEventBidirLossAB(float value);
TFIO_API float data_GetEventBidirLossBA(void);
TFIO_API void data_SetEventBidirLossBA(float value);
TFIO_API float data_GetEventBidirAvgAtt(void);
TFIO_API void data_SetEventBidirAvgAtt(float value);
TFIO_API double data_GetEventBidirLocalNoise(void);
TFIO_API void data_SetEventBidirLocalNoise(double value);
TFIO_API std::uint16_t data_GetNbOfSubEventBidir(void);
TFIO_API void data_SetNbOfSubEventBidir(std::uint16_t value);
// The current bidirectional sub-event.
TFIO_API std::uint16_t data_GetSubEventBidirType(void);
TFIO_API void data_SetSubEventBidirType(std::uint16_t value);
TFIO_API std::int32_t data_GetSubEventBidirCursorInit(void);
TFIO_API void data_SetSubEventBidirCursorInit(std::int32_t value);
TFIO_API std::int32_t data_GetSubEventBidirCursorPeak(void);
TFIO_API void data_SetSubEventBidirCursorPeak(std::int32_t value);
TFIO_API double data_GetSubEventBidirReflectance(void);
TFIO_API void data_SetSubEventBidirReflectance(double value);
