#pragma once
// The file-access library TraceFileIO, loaded on first use by its full path in the converter's
// own folder (never through a search path, so that no other library of that name is taken), and
// its exported functions bound by name. The function types come from the library's own header.

#include "files/TraceFileIO/TraceFileIO.h"

#include <string>

namespace transcoder {

// A value with both accessors: X(Name) binds data_GetName and data_SetName.
#define TRANSCODER_TFIO_VALUES(X)                                                                        \
    X(FileType) X(DeltaT) X(NumberOfAverages) X(LowNoiseFloorRMS) X(NormalNoiseFloorRMS)                 \
    X(HighNoiseFloorRMS) X(StitchPosLN) X(StitchPosNH) X(DisplayRange) X(DistanceRange) X(PulseWidth)   \
    X(WavelengthReal) X(AcqTimeMinutes) X(AcquisitionOffset) X(HelixFactor) X(IOR) X(RbsNorm1ns)         \
    X(OrlTotalInSpan) X(TotalLoss) X(TotalLength) X(SpliceLossThreshold) X(ReflectanceThreshold)         \
    X(EndOfFiberThreshold) X(HorizontalOffset) X(HorizontalZoom) X(MarkerA) X(MarkerB) X(MarkerC)        \
    X(MarkerD) X(VerticalOffset) X(VerticalZoom) X(AnalogPcbNumber) X(HardwareRevision)                  \
    X(ManufacturingDate) X(ModelNameA) X(ModelNumber) X(ModelType) X(PcbRevision) X(SerialNumberA)       \
    X(ExpectedInjection) X(InjLevelCorrection) X(LaserMode) X(ReflectCorrLow) X(ReflectanceCorrection)   \
    X(ReflectCorrHigh) X(SaturationLevel) X(MiddleSatLevel) X(LowSatLevel) X(CompanyName)                \
    X(CustomerName) X(JobNumber) X(MaintenanceReason) X(UsernameA) X(UsernameB) X(Comments)              \
    X(CommentsConstruction) X(CableId) X(ColorId) X(FiberId) X(FiberType) X(LocationA) X(LocationB)      \
    X(RibbonId) X(CableManufacturer) X(LinearAttMax) X(LinearAttMin) X(LinearBoundary)                   \
    X(LinearWndStart) X(LinearWndStep) X(LinearWndWidth) X(SubEventType) X(SubEventCursorInit)           \
    X(SubEventCursorPeak) X(SubEventReflectance) X(NbOfSubEvent) X(EventType) X(EventStatus)             \
    X(EventCursora) X(EventCursorA) X(EventCursorB) X(EventCursorb) X(EventLoss) X(EventAttenuation)     \
    X(EventReflectance) X(EventCurveLevel) X(EventNotes) X(NbOfEvent) X(PosEventBegin) X(PosEventEnd)    \
    X(NbOfAcquisition) X(AlignBidirEventTolerance)

// Every other function, bound under its own name.
#define TRANSCODER_TFIO_FUNCTIONS(X)                                                                     \
    X(file_SetCurrentIndex) X(file_FindNextAvailableIndex) X(file_ClearMemoryOfIndex)                    \
    X(file_SetGroupFilter) X(file_SetIsAllowToLoadBidirFile) X(file_SetIsAllowToLoadOldAndCompetitorFile) \
    X(file_Load) X(file_GetLastReadProblem) X(file_Save) X(file_GetGroupTypeOrigin) X(data_CreateNewFile) X(data_SetAcqIndex)       \
    X(data_AddAcquisition) X(data_SetBidirIndex) X(data_GetSamplesPTR) X(data_SetSamplesSize)            \
    X(data_GetNumberOfSamples) X(data_GetDateItemOfAcquisition) X(data_GetTimeItemOfAcquisition)         \
    X(data_SetDateAndTimeOfAcquisition) X(data_SetWavelength) X(data_SetAcquisitionMode)                 \
    X(data_SetSubEventIndex) X(data_CreateNewSubEvent) X(data_SetEventIndex) X(data_CreateNewEvent)      \
    X(data_ClearEventTable) X(data_SetEventPosition) X(data_SetEventLength)

struct TraceFileFunctions {
#define TRANSCODER_TFIO_VALUE_POINTERS(Name)                                                             \
    decltype(&::data_Get##Name) data_Get##Name = nullptr;                                                \
    decltype(&::data_Set##Name) data_Set##Name = nullptr;
    TRANSCODER_TFIO_VALUES(TRANSCODER_TFIO_VALUE_POINTERS)
#undef TRANSCODER_TFIO_VALUE_POINTERS
#define TRANSCODER_TFIO_POINTER(name) decltype(&::name) name = nullptr;
    TRANSCODER_TFIO_FUNCTIONS(TRANSCODER_TFIO_POINTER)
#undef TRANSCODER_TFIO_POINTER
};

// The library's file name beside the converter.
inline constexpr char kTraceFileLibraryName[] = "libTraceFileIO.so";

// The functions, the library loaded and its options set on the first call. Raises the converter's
// E_CANNOT_LOAD_LIBRARY naming the library when it cannot be loaded or lacks a function.
const TraceFileFunctions& TraceFileLibrary();

} // namespace transcoder
