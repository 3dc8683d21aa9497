#pragma once
// The file-access library TraceFileIO, loaded on first use by its full path in the converter's
// own folder (never through a search path, so that no other library of that name is taken), and
// its exported functions bound by name.

#include <cstdint>
#include <string>

namespace transcoder {

// Function types of the exports the converter calls, as TraceFileIO.h declares them.
struct TraceFileFunctions {
#define TRANSCODER_TFIO_FUNCTIONS(X)                                                                    \
    X(std::int32_t, file_SetCurrentIndex, (std::int32_t))                                                \
    X(std::int32_t, file_FindNextAvailableIndex, (void))                                                 \
    X(std::int32_t, file_ClearMemoryOfIndex, (std::int32_t))                                             \
    X(void, file_SetGroupFilter, (std::uint32_t))                                                        \
    X(std::uint8_t, file_SetIsAllowToLoadBidirFile, (std::uint8_t))                                      \
    X(std::int32_t, file_SetIsAllowToLoadOldAndCompetitorFile, (std::int32_t))                           \
    X(std::uint32_t, file_Load, (const char*, std::uint32_t*))                                           \
    X(std::uint32_t, file_Save, (const char*, std::int32_t, std::uint8_t))                               \
    X(std::int32_t, data_CreateNewFile, (std::int32_t))                                                  \
    X(void, data_SetFileType, (std::uint32_t))                                                           \
    X(void, data_SetSoftwareVersionSave, (float))                                                        \
    X(std::uint16_t, data_GetNbOfAcquisition, (void))                                                    \
    X(void, data_SetAcqIndex, (std::int32_t))                                                            \
    X(std::int32_t, data_AddAcquisition, (std::int32_t))                                                 \
    X(std::int16_t, data_GetNbOfSubAcquisition, (void))                                                  \
    X(void, data_SetSubAcqIndex, (std::int32_t))                                                         \
    X(std::uint16_t*, data_GetSamplesPTR, (void))                                                        \
    X(std::uint16_t*, data_SetSamplesSize, (std::uint16_t))                                              \
    X(std::uint16_t, data_GetNumberOfSamples, (void))                                                    \
    X(std::int16_t, data_GetDateItemOfAcquisition, (std::int32_t))                                       \
    X(std::uint16_t, data_GetTimeItemOfAcquisition, (std::int32_t))                                      \
    X(void, data_SetDateAndTimeOfAcquisition,                                                            \
        (std::uint16_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t))          \
    X(float, data_GetPulseWidth, (void))                                                                 \
    X(void, data_SetPulseWidth, (float))                                                                 \
    X(float, data_GetDeltaT, (void))                                                                     \
    X(void, data_SetDeltaT, (float))                                                                     \
    X(std::int32_t, data_GetNumberOfAverages, (void))                                                    \
    X(void, data_SetNumberOfAverages, (std::int32_t))                                                    \
    X(std::int32_t, data_GetAcquisitionOffset, (void))                                                   \
    X(void, data_SetAcquisitionOffset, (std::int32_t))                                                   \
    X(float, data_GetWavelength, (void))                                                                 \
    X(void, data_SetWavelength, (float))                                                                 \
    X(float, data_GetWavelengthReal, (void))                                                             \
    X(void, data_SetWavelengthReal, (float))                                                             \
    X(void, data_SetAcquisitionMode, (std::uint8_t))                                                     \
    X(float, data_GetDistanceRange, (void))                                                              \
    X(void, data_SetDistanceRange, (float))                                                              \
    X(float, data_GetAcqTimeMinutes, (void))                                                             \
    X(void, data_SetAcqTimeMinutes, (float))                                                             \
    X(float, data_GetDisplayRange, (void))                                                               \
    X(void, data_SetDisplayRange, (float))                                                               \
    X(float, data_GetNormalNoiseFloorRMS, (void))                                                        \
    X(void, data_SetNormalNoiseFloorRMS, (float))                                                        \
    X(float, data_GetExpectedInjection, (void))                                                          \
    X(void, data_SetExpectedInjection, (float))                                                          \
    X(float, data_GetInjLevelCorrection, (void))                                                         \
    X(void, data_SetInjLevelCorrection, (float))                                                         \
    X(std::uint8_t, data_GetLaserMode, (void))                                                           \
    X(void, data_SetLaserMode, (std::uint8_t))                                                           \
    X(float, data_GetIOR, (void))                                                                        \
    X(void, data_SetIOR, (float))                                                                        \
    X(float, data_GetHelixFactor, (void))                                                                \
    X(void, data_SetHelixFactor, (float))                                                                \
    X(float, data_GetRbsNorm1ns, (void))                                                                 \
    X(void, data_SetRbsNorm1ns, (float))                                                                 \
    X(double, data_GetSpliceLossThreshold, (void))                                                       \
    X(void, data_SetSpliceLossThreshold, (double))                                                       \
    X(double, data_GetReflectanceThreshold, (void))                                                      \
    X(void, data_SetReflectanceThreshold, (double))                                                      \
    X(double, data_GetEndOfFiberThreshold, (void))                                                       \
    X(void, data_SetEndOfFiberThreshold, (double))                                                       \
    X(std::uint8_t, data_GetModelNumber, (void))                                                         \
    X(void, data_SetModelNumber, (std::uint8_t))                                                         \
    X(const char*, data_GetModelNameA, (void))                                                           \
    X(void, data_SetModelNameA, (const char*))                                                           \
    X(const char*, data_GetModelType, (void))                                                            \
    X(void, data_SetModelType, (const char*))                                                            \
    X(const char*, data_GetSerialNumberA, (void))                                                        \
    X(void, data_SetSerialNumberA, (const char*))                                                        \
    X(const char*, data_GetComments, (void))                                                             \
    X(void, data_SetComments, (const char*))                                                             \
    X(const char*, data_GetCableId, (void))                                                              \
    X(void, data_SetCableId, (const char*))                                                              \
    X(const char*, data_GetFiberId, (void))                                                              \
    X(void, data_SetFiberId, (const char*))                                                              \
    X(const char*, data_GetLocationA, (void))                                                            \
    X(void, data_SetLocationA, (const char*))                                                            \
    X(const char*, data_GetLocationB, (void))                                                            \
    X(void, data_SetLocationB, (const char*))                                                            \
    X(const char*, data_GetCustomerName, (void))                                                         \
    X(void, data_SetCustomerName, (const char*))                                                         \
    X(const char*, data_GetJobNumber, (void))                                                            \
    X(void, data_SetJobNumber, (const char*))                                                            \
    X(std::uint16_t, data_GetNbOfEvent, (void))                                                          \
    X(void, data_SetNbOfEvent, (std::uint16_t))                                                          \
    X(std::int32_t, data_SetEventIndex, (std::int32_t))                                                  \
    X(void, data_CreateNewEvent, (void))                                                                 \
    X(void, data_ClearEventTable, (void))                                                                \
    X(std::uint16_t, data_GetEventType, (void))                                                          \
    X(void, data_SetEventType, (std::uint16_t))                                                          \
    X(std::uint16_t, data_GetEventStatus, (void))                                                        \
    X(void, data_SetEventStatus, (std::uint16_t))                                                        \
    X(std::uint16_t, data_GetEventCursora, (void))                                                       \
    X(void, data_SetEventCursora, (std::uint16_t))                                                       \
    X(std::uint16_t, data_GetEventCursorA, (void))                                                       \
    X(void, data_SetEventCursorA, (std::uint16_t))                                                       \
    X(void, data_SetEventPosition, (std::uint16_t))                                                      \
    X(std::uint16_t, data_GetEventCursorB, (void))                                                       \
    X(void, data_SetEventCursorB, (std::uint16_t))                                                       \
    X(std::uint16_t, data_GetEventCursorb, (void))                                                       \
    X(void, data_SetEventCursorb, (std::uint16_t))                                                       \
    X(void, data_SetEventLength, (std::uint16_t))                                                        \
    X(float, data_GetEventLoss, (void))                                                                  \
    X(void, data_SetEventLoss, (float))                                                                  \
    X(float, data_GetEventReflectance, (void))                                                           \
    X(void, data_SetEventReflectance, (float))                                                           \
    X(float, data_GetEventCurveLevel, (void))                                                            \
    X(void, data_SetEventCurveLevel, (float))                                                            \
    X(void, data_SetNbOfSubEvent, (std::uint16_t))

#define TRANSCODER_TFIO_POINTER(result, name, parameters) result(*name) parameters = nullptr;
    TRANSCODER_TFIO_FUNCTIONS(TRANSCODER_TFIO_POINTER)
#undef TRANSCODER_TFIO_POINTER
};

// The library's file name beside the converter.
inline constexpr char kTraceFileLibraryName[] = "libTraceFileIO.so";

// The functions, the library loaded and its options set on the first call. Raises the converter's
// E_CANNOT_LOAD_LIBRARY naming the library when it cannot be loaded or lacks a function.
const TraceFileFunctions& TraceFileLibrary();

} // namespace transcoder
